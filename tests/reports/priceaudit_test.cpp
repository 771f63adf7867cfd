// RST026 price amendment audit and RST027 missing prices through their
// forms on the demo: the audit rows of the stock branch worked back from
// prices including VAT, and the items without a price row of a code.
#include "support/ReportFormFixture.h"

#include "../core/support/DemoFiles.h"
#include "core/SysServerDate.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/SysLogIn.h"
#include "core/SysParams.h"

#include <cmath>

namespace {

class PriceAudit : public ReportFormTest {
protected:
    // Prices and promotions are valid by the workstation's clock.
    PriceAudit() { demoToday_ = demofiles::workstationToday(); }
    void SetUp() override {
        ReportFormTest::SetUp();
        ASSERT_TRUE(par_LoadSystemParameters("01", "01"));
    }
    static double round2(double v) { return std::nearbyint(v * 100) / 100; }
};

TEST_F(PriceAudit, Rst026ListsThePriceChangesOfTheStockBranchInTheRange) {
    struct Case {
        int fromDaysAgo, toDaysAgo;
    } cases[] = {{0, 0}, {3, 0}, {45, 1}, {400, 0}};
    for (const Case& c : cases) {
        const QString from = sg_GetDate(-c.fromDaysAgo), to = sg_GetDate(-c.toDaysAgo);
        SCOPED_TRACE((from + " - " + to).toStdString());
        auto form = open("RST026");
        form->Edit("edFromDate")->setText(from);
        form->Edit("edToDate")->setText(to);
        const bool ran = print(*form);
        const QStringList expected = sorted(lines(
            "SELECT StockCode, DTODate, NewValue FROM SYSAudit WHERE CO = '01' AND Branch = '01' AND ModCode = 'STK' AND "
            "FormCode LIKE 'STKPR%' AND FieldName = 'Incl' AND DTODate BETWEEN " + sg_Quoted(from) + " AND " + sg_Quoted(to)));
        if (expected.isEmpty()) {
            EXPECT_FALSE(ran);
            EXPECT_EQ(sg_StatusMessage(1).text, "No Data Found for Date Range");
            continue;
        }
        ASSERT_TRUE(ran) << sg_RecordedDialogs().join("\n").toStdString();
        EXPECT_EQ(sorted(reported({"StockCode", "DTODate", "NewPriceIncl"})), expected)
            << "price fields of the stock branch only; discounts and other branches stay out";
        EXPECT_TRUE(criteria.contains("Price Change Dates=" + from + " - " + to));
        EXPECT_TRUE(criteria.contains("Prices Printed=Prices printed are INCLUSIVE"));
    }
}

TEST_F(PriceAudit, Rst026WorksPricesBackAtTodaysRateAndItemsNoLongerStockedAtNone) {
    auto form = open("RST026");
    form->Edit("edFromDate")->setText(sg_GetDate(-400));
    ASSERT_TRUE(print(*form));
    int gone = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString item = value(rows, r, "StockCode");
        const double rate = rows.value(r, "VATRate").toDouble();
        if (item == "GONE999") {
            ++gone;
            EXPECT_EQ(rate, 0.0);
            EXPECT_EQ(value(rows, r, "PackSize"), "");
        } else {
            EXPECT_EQ(rate, 15.0) << item.toStdString() << ": the standard rate of today, not of 2010";
        }
        EXPECT_DOUBLE_EQ(rows.value(r, "OldPriceExcl").toDouble(), round2(rows.value(r, "OldPriceIncl").toDouble() / (1 + rate / 100)));
        EXPECT_DOUBLE_EQ(rows.value(r, "NewPriceExcl").toDouble(), round2(rows.value(r, "NewPriceIncl").toDouble() / (1 + rate / 100)));
    }
    EXPECT_EQ(gone, 1);
    const QStringList codes = column(rows, "StockCode");
    QStringList ordered = codes;
    ordered.sort();
    EXPECT_EQ(codes, ordered) << "ordered by stock code";
}

TEST_F(PriceAudit, Rst026RefusesAReversedRangeBeforeTheQuestion) {
    auto form = open("RST026");
    form->Edit("edFromDate")->setText(sg_GetDate(1));
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "From Date CANNOT be After To Date");
    EXPECT_FALSE(sg_RecordedDialogs().join("\n").contains("Begin Printing Report")) << "no question asked";
}

TEST_F(PriceAudit, Rst027ListsTheItemsWithoutThePriceCode) {
    struct Case {
        const char* branch;
        const char* code;
    } cases[] = {{"01", "03"}, {"02", "RETL"}, {"*ALL*", "03"}, {"01", "TRADE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, code %2").arg(c.branch, c.code).toStdString());
        auto form = open("RST027");
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edMissingPrice")->setText(c.code);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        QString q = "SELECT M.Branch, M.StockCode, M.LinkCode FROM STKMaster M WHERE M.CO = '01' AND M.StockType <> 'P' AND "
                    "M.Status <> 'X' AND NOT EXISTS (SELECT 1 FROM STKPrice P WHERE P.CO = M.CO AND P.Branch = M.Branch AND "
                    "P.StockCode = M.StockCode AND P.PriceCode = " + sg_Quoted(c.code) + ")";
        if (QString(c.branch) != "*ALL*") q += " AND M.Branch = " + sg_Quoted(c.branch);
        const QStringList expected = sorted(lines(q));
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(sorted(reported({"Branch", "StockCode", "LinkCode"})), expected)
            << "an item counts as priced when any link code of its stock code has the code";
        EXPECT_TRUE(criteria.contains("Missing Price Code=" + QString(c.code))) << criteria.join(",").toStdString();
        EXPECT_TRUE(criteria.contains("Branch=" + form->Combo("cmbBranch")->currentText())) << criteria.join(",").toStdString();
    }
}

TEST_F(PriceAudit, Rst027OnTheBranchsDefaultPriceCodeListsOnlyTheItemsWithoutIt) {
    // The form opens on the log-in branch's default price code, which the
    // branch's items carry: only the few without it are missing.
    logIn("01");
    sli_LoadCompanyParams();
    auto form = open("RST027");
    form->show();
    const QString code = form->Edit("edMissingPrice")->text();
    EXPECT_FALSE(code.isEmpty());
    EXPECT_EQ(code, gPriceCode) << "the branch's default price code";
    EXPECT_GT(company("SELECT COUNT(*) FROM STKPrice WHERE CO = '01' AND Branch = '01' AND PriceCode = " + sg_Quoted(code))
                  .value(0, 0).toInt(), 0)
        << "the code " << code.toStdString() << " has prices behind it";
    ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
    const QString items = "FROM STKMaster M WHERE M.CO = '01' AND M.Branch = '01' AND M.StockType <> 'P' AND M.Status <> 'X'";
    const QStringList expected = sorted(lines("SELECT M.Branch, M.StockCode, M.LinkCode " + items +
                                              " AND NOT EXISTS (SELECT 1 FROM STKPrice P WHERE P.CO = M.CO AND P.Branch = M.Branch "
                                              "AND P.StockCode = M.StockCode AND P.PriceCode = " + sg_Quoted(code) + ")"));
    EXPECT_EQ(sorted(reported({"Branch", "StockCode", "LinkCode"})), expected);
    EXPECT_LT(expected.size(), company("SELECT COUNT(*) " + items).value(0, 0).toInt() / 2) << "most items are priced";
}

TEST_F(PriceAudit, PdfsShowHeadingCriteriaRowAndTotal) {
    auto audit = open("RST026");
    audit->Edit("edFromDate")->setText(sg_GetDate(-400));
    ASSERT_TRUE(print(*audit, true));
    EXPECT_TRUE(pdfText.contains("Selling Price Amendment Audit"));
    EXPECT_TRUE(pdfText.contains("Prices printed are INCLUSIVE"));
    EXPECT_TRUE(pdfText.contains("HWR3004"));
    EXPECT_TRUE(pdfText.contains("Price changes:"));
    auto missing = open("RST027");
    missing->Edit("edMissingPrice")->setText("03");
    ASSERT_TRUE(print(*missing, true));
    EXPECT_TRUE(pdfText.contains("Missing Prices Report"));
    EXPECT_TRUE(pdfText.contains("Items without the price:"));
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "StockCode")));
}

}  // namespace
