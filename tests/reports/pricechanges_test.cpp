// RST067 price-change list and RST069 price list by percentage through
// their forms on the demo: the sheets with their item counts, and today's
// prices raised and rounded by the company's method.
#include "support/ReportFormFixture.h"

#include "../core/support/DemoFiles.h"
#include "core/SysServerDate.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/SysParams.h"
#include "reporting/lookups/SysSTK.h"

#include <QCheckBox>

#include <cmath>

namespace {

class PriceChanges : public ReportFormTest {
protected:
    // Prices and promotions are valid by the workstation's clock.
    PriceChanges() { demoToday_ = demofiles::workstationToday(); }
    void SetUp() override {
        ReportFormTest::SetUp();
        ASSERT_TRUE(par_LoadSystemParameters("01", "01"));
    }
};

TEST_F(PriceChanges, Rst067ListsTheSheetsWithTheirItemLines) {
    struct Case {
        const char* branch;
        int fromDaysAgo;  // -1: no date
        const char* costStatus;
        const char* sellStatus;
        const char* account;
        const char* condition;
    } cases[] = {
        {"*ALL*", -1, "*ALL*", "*ALL*", "", ""},
        {"01", -1, "*ALL*", "*ALL*", "", " AND H.Branch = '01'"},
        {"*ALL*", 5, "*ALL*", "*ALL*", "", " AND H.DTODate >= '%1'"},
        {"*ALL*", -1, "C", "A", "", " AND H.CostStatus = 'C' AND H.SellStatus = 'A'"},
        {"*ALL*", -1, "*ALL*", "*ALL*", "BOL001", " AND H.Account = 'BOL001'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4 %5").arg(c.branch).arg(c.fromDaysAgo).arg(c.costStatus, c.sellStatus, c.account).toStdString());
        auto form = open("RST067");
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbCostStatus", c.costStatus);
        choose(*form, "cmbSellStatus", c.sellStatus);
        form->Edit("edAccount")->setText(c.account);
        const QString from = c.fromDaysAgo < 0 ? QString() : sg_GetDate(-c.fromDaysAgo);
        form->Edit("edFromDate")->setText(from);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        const QStringList expected = lines(
            "SELECT H.PrChgNo, (SELECT COUNT(*) FROM STKPRCHGDET L WHERE L.CO = H.CO AND L.Branch = H.Branch AND L.PrChgNo = "
            "H.PrChgNo) FROM STKPRCHGHDR H WHERE H.CO = '01'" + QString(c.condition).arg(from) + " ORDER BY H.DTODate");
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(reported({"PRCHGNO", "ITEMSCNT"}), expected) << "one line per sheet, counting its item lines, by create date";
        if (*c.account) { EXPECT_TRUE(criteria.contains(QString("Account=") + c.account)); }
        if (QString(c.costStatus) == "C") { EXPECT_TRUE(criteria.contains("COST STATUS =Complete")) << criteria.join(", ").toStdString(); }
    }
}

TEST_F(PriceChanges, Rst069RaisesTodaysPricesAndRoundsThem) {
    const QString rounding = sfbrt_GetParamValue("CO", 45);
    ASSERT_FALSE(rounding.isEmpty());
    for (const char* perc : {"0.00", "10"}) {
        SCOPED_TRACE(perc);
        auto form = open("RST069");
        EXPECT_EQ(form->Edit("edPriceCode")->text(), "RETL") << "preset from the company's parameter";
        form->Edit("edPerc")->setText(perc);
        choose(*form, "cmbItemType", "4");
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_GT(rows.rowCount(), 0);
        const double p = QString(perc).toDouble();
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString code = value(rows, r, "StockCode"), link = value(rows, r, "LinkCode");
            const bool priced = sk_GetSellPrice(code, link, "RETL", "01", "01");
            const double incl = priced ? gSellIncl : 0;
            const double want = p > 0 && incl != 0 ? sld_RoundPrice(rounding, std::nearbyint((p / 100 + 1) * incl * 100) / 100) : incl;
            EXPECT_NEAR(rows.value(r, "SellIncl").toDouble(), want, 0.001) << code.toStdString() << "/" << link.toStdString();
        }
    }
}

TEST_F(PriceChanges, Rst069PackSizeChoiceAndOnhandOnly) {
    struct Case {
        const char* type;
        const char* expectedLink;  // of the parent TIM2003 in branch 02
    } cases[] = {{"1", "TIM2003/6"}, {"4", ""}};
    for (const Case& c : cases) {
        logIn("02");
        ASSERT_TRUE(par_LoadSystemParameters("01", "02"));
        auto form = open("RST069");
        choose(*form, "cmbItemType", c.type);
        ASSERT_TRUE(print(*form));
        QStringList links;
        for (int r = 0; r < rows.rowCount(); ++r)
            if (value(rows, r, "StockCode") == "TIM2003") links << value(rows, r, "LinkCode");
        ASSERT_EQ(links.size(), 1) << c.type;
        const auto largest = company("SELECT LinkCode FROM STKMaster WHERE CO = '01' AND Branch = '02' AND StockCode = 'TIM2003' AND "
                                     "StockType <> 'P' AND Status <> 'X' ORDER BY Units DESC");
        EXPECT_EQ(links.first(), QString(c.type) == "1" ? value(largest, 0, "LinkCode") : QString())
            << "the chosen branch's packs stand for the parent";
    }
    auto form = open("RST069");
    qobject_cast<QCheckBox*>(form->Control("chkOnhandOnly"))->setChecked(true);
    ASSERT_TRUE(print(*form));
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_GT(rows.value(r, "Onhand").toDouble(), 0.0);
    EXPECT_TRUE(criteria.contains("Selected Items=Items with ONHAND Only"));
    form->Edit("edPriceCode")->clear();
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "Select the Price Code");
}

TEST_F(PriceChanges, PdfsShowHeadingCriteriaRowAndTotal) {
    auto list = open("RST067");
    choose(*list, "cmbCostStatus", "C");
    ASSERT_TRUE(print(*list, true));
    EXPECT_TRUE(pdfText.contains("Price Change List"));
    EXPECT_TRUE(pdfText.contains("Complete"));
    EXPECT_TRUE(pdfText.contains("PC000001"));
    EXPECT_TRUE(pdfText.contains("Price change sheets:"));
    auto perc = open("RST069");
    qobject_cast<QCheckBox*>(perc->Control("chkOnhandOnly"))->setChecked(true);
    ASSERT_TRUE(print(*perc, true));
    EXPECT_TRUE(pdfText.contains("Price List by % Increase"));
    EXPECT_TRUE(pdfText.contains("Items with ONHAND Only"));
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "StockCode")));
    EXPECT_TRUE(pdfText.contains("Items:"));
}

}  // namespace
