// RPS013 sales analysis history, driven through its form on the demo: each
// stock code's sales of the range and of the same dates a year before,
// debit lines for and other lines against it; ranges across a year end and
// from 29 February; the buyer chosen.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"

#include <map>

using namespace tilltest;

namespace {

// Compares each stock code's figures with sums added up here from the document lines, once for the
// chosen range and once for the year before. sums() does the adding for any range, while run()
// logs in, fills a new form and prints it. The printed outcome lands in the fixture members rows,
// result and criteria, which the next print replaces. The remaining tests drive the form directly,
// to see it refuse a missing date, accept a range without sales and fill the PDF.
struct Sums {
    double excl = 0, profit = 0;
};

class Rps013 : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = gAllowViewProfit = "Y";
    }
    // Per stock code of the stock record of the line's branch.
    std::map<QString, Sums> sums(const QString& branch, const QString& from, const QString& to, const QString& buyer) {
        std::map<QString, Sums> out;
        // All joins are left joins, so a line without a stock record still counts and gathers
        // under an empty code. The buyer is reached through the stock record's supplier, and
        // counts only when that buyer has type 'H'.
        for (const Row& l : rowsOf("SELECT D.SourceBranch, D.TranDate, D.DrCr, D.LineTotalExcl, D.Profit, M.StockCode AS Code, B.BuyerCode "
                                   "FROM DOCDetails D LEFT OUTER JOIN STKMaster M ON M.CO = D.CO AND M.Branch = D.SourceBranch AND "
                                   "M.StockCode = D.StockCode AND M.LinkCode = D.LinkCode LEFT OUTER JOIN CRDMaster C ON C.CO = M.CO AND "
                                   "C.Account = M.Supplier LEFT OUTER JOIN CRDBUYERS B ON B.CO = C.CO AND B.BuyerCode = C.Buyer AND "
                                   "B.BuyerType = 'H' WHERE D.CO = '01' AND D.TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART')")) {
            if ((branch != "*ALL*" && l.s("SourceBranch") != branch) || !inRange(l.s("TranDate"), from, to)) continue;
            // With a buyer chosen, lines whose supplier or buyer cannot be found drop out too, as
            // their BuyerCode does not match.
            if (!buyer.isEmpty() && l.s("BuyerCode") != buyer) continue;
            // Anything other than "D" counts against the sales, a blank value included. A debit of
            // 80 and a credit of 30 give 50.
            const double s = l.s("DrCr") == "D" ? 1 : -1;
            Sums& e = out[l.s("Code")];
            e.excl += s * l.d("LineTotalExcl");
            e.profit += s * l.d("Profit");
        }
        return out;
    }
    // EXPECT is used for the print because the ASSERT macros return without a value and so do not
    // compile in a function that returns one. A failed print is therefore recorded and the caller
    // carries on.
    std::unique_ptr<TfrmReportBase> run(const char* branch, const char* from, const char* to, const char* buyer = "*ALL*") {
        logIn("HO");
        auto form = open("RPS013");
        choose(*form, "cmbBranch", branch);
        choose(*form, "cmbBuyer", buyer);
        form->Edit("edFromDate")->setText(from);
        form->Edit("edToDate")->setText(to);
        EXPECT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        return form;
    }
};

TEST_F(Rps013, EachItemsRangeBesideTheSameDatesAYearBefore) {
    const struct {
        const char* branch;
        const char* from;
        const char* to;
        // The earlier range is written out by hand, so the expected dates do not rest on a date
        // calculation in the test.
        const char* prevFrom;
        const char* prevTo;
        const char* buyer;
    } cases[] = {{"*ALL*", "2024/03/01", "2024/03/10", "2023/03/01", "2023/03/10", ""},
                 // Across a year end the previous range is the same dates a year back.
                 {"01", "2023/12/15", "2024/01/15", "2022/12/15", "2023/01/15", ""},
                 // 29 February looks back to 28 February.
                 {"02", "2024/02/29", "2024/03/05", "2023/02/28", "2023/03/05", ""},
                 {"*ALL*", "2024/02/01", "2024/02/20", "2023/02/01", "2023/02/20", "B01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2..%3 buyer %4").arg(c.branch, c.from, c.to, c.buyer).toStdString());
        // The earlier sums are taken over all buyers. They are looked up only for codes sold in
        // the current range, so an item sold only a year before is expected in no row.
        const auto now = sums(c.branch, c.from, c.to, c.buyer), before = sums(c.branch, c.prevFrom, c.prevTo, "");
        // An empty buyer in the table means no choice, for which the combo needs "*ALL*". The
        // returned form is dropped at once, since the checks read the fixture's members.
        run(c.branch, c.from, c.to, *c.buyer ? c.buyer : "*ALL*");
        ASSERT_TRUE(result.ok());
        ASSERT_EQ(rows.rowCount(), int(now.size()));
        double prevTotal = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString code = value(rows, r, "StockCode");
            ASSERT_TRUE(now.count(code)) << code.toStdString();
            EXPECT_NEAR(rows.value(r, "LineTotExcl").toDouble(), now.at(code).excl, 0.01) << code.toStdString();
            EXPECT_NEAR(rows.value(r, "TotProfit").toDouble(), now.at(code).profit, 0.01) << code.toStdString();
            // The row without a stock code is expected to show zero for the earlier year even if
            // such lines existed then; a code not sold in that range also gets zeros.
            const Sums prev = !code.isEmpty() && before.count(code) ? before.at(code) : Sums{};
            EXPECT_NEAR(rows.value(r, "PrevLineTotExcl").toDouble(), prev.excl, 0.01) << code.toStdString();
            EXPECT_NEAR(rows.value(r, "PrevTotProfit").toDouble(), prev.profit, 0.01) << code.toStdString();
            // Absolute values keep refunds from cancelling sales. If the sum stayed zero, the
            // comparisons with the earlier year would have matched nothing but zeros.
            prevTotal += std::abs(rows.value(r, "PrevLineTotExcl").toDouble());
            if (*c.buyer) { EXPECT_EQ(value(rows, r, "BuyerCode"), QString(c.buyer)); }
        }
        EXPECT_GT(prevTotal, 0) << "the previous year sold some of the items";
        EXPECT_EQ(criteria.join(",").contains("Buyer="), *c.buyer != 0);
    }
}

// The two outcomes differ: a missing date makes print() return false, while a valid range without
// sales returns true with no rows and a status message. The same form is used for both, so a
// refusal must leave it usable.
TEST_F(Rps013, BothDatesAreNeededAndARangeWithoutSalesPrintsEmpty) {
    logIn("HO");
    auto form = open("RPS013");
    form->Edit("edFromDate")->setText("");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, QString("Please Enter The From Date!"));
    // Both dates are set now, as the refused attempt left the from date empty.
    form->Edit("edFromDate")->setText("2030/01/01");
    form->Edit("edToDate")->setText("2030/01/31");
    EXPECT_TRUE(print(*form));
    EXPECT_EQ(rows.rowCount(), 0);
    EXPECT_EQ(sg_StatusMessage(1).text, QString("No Details found for selected dates"));
}

TEST_F(Rps013, ThePdfShowsHeadingCriteriaRowsAndTotals) {
    logIn("HO");
    auto form = open("RPS013");
    choose(*form, "cmbBranch", "01");
    form->Edit("edFromDate")->setText("2024/03/01");
    form->Edit("edToDate")->setText("2024/03/10");
    ASSERT_TRUE(print(*form, true)) << result.errorText.toStdString() << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_TRUE(pdfText.contains("Sales Analysis History")) << pdfText.left(300).toStdString();
    EXPECT_TRUE(pdfText.contains("From Date"));
    // The code is taken from the printed rows, so the check follows the demo data instead of a
    // fixed item.
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "StockCode")));
    EXPECT_TRUE(pdfText.contains("Prev. Sales Excl"));
}

}  // namespace
