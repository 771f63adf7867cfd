// RST024 price list and RST025 minimum GP through their forms on the demo:
// the price rows of each criteria case against independent reads of the
// price rows, today's VAT rate and the balances.
#include "support/ReportFormFixture.h"

#include "../core/support/DemoFiles.h"
#include "core/SysServerDate.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

namespace {

class PriceLists : public ReportFormTest {
protected:
    // Prices and promotions are valid by the workstation's clock.
    PriceLists() { demoToday_ = demofiles::workstationToday(); }
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = QStringLiteral("Y");
        gAllowViewProfit = QStringLiteral("Y");
    }
    // The price rows (item, branch, price code) of the demo that a filter keeps.
    QStringList priceRows(const QString& branch, const QString& priceCode, const QString& gpCondition) {
        QString q = QStringLiteral(
            "SELECT M.StockCode, M.Branch, P.PriceCode FROM STKMaster M INNER JOIN STKPrice P ON P.CO = M.CO AND P.Branch = "
            "M.Branch AND P.StockCode = M.StockCode AND P.LinkCode = M.LinkCode WHERE M.CO = '01' AND M.StockType <> 'P' AND "
            "M.Status <> 'X'");
        if (branch != "*ALL*") q += " AND M.Branch = " + sg_Quoted(branch);
        if (priceCode != "*ALL*") q += " AND P.PriceCode = " + sg_Quoted(priceCode);
        q += gpCondition;
        return sorted(lines(q));
    }
};

TEST_F(PriceLists, Rst024ListsEachPriceRowOnceForEachCriteriaCase) {
    struct Case {
        const char* branch;
        const char* price;
        const char* aboveBelow;
        const char* gp;
        const char* condition;  // on the stored GP, as the independent read puts it
    } cases[] = {
        {"01", "*ALL*", "*ALL*", "0.00", ""},          {"02", "RETL", "*ALL*", "0.00", ""},
        {"01", "03", "A", "20", " AND P.GP > 20"},      {"01", "*ALL*", "B", "0.00", " AND P.GP < 0"},
        {"*ALL*", "TRADE", "A", "25.5", " AND P.GP > 25.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, price %2, %3 %4").arg(c.branch, c.price, c.aboveBelow, c.gp).toStdString());
        auto form = open("RST024");
        ASSERT_TRUE(form);
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbPrice", c.price);
        choose(*form, "cmbAboveBelow", c.aboveBelow);
        form->Edit("edGP")->setText(c.gp);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        QStringList got;
        for (const QString& r : reported({"StockCode", "Branch", "PriceCode"}))
            if (!r.endsWith('|')) got << r;  // items without a price row
        EXPECT_EQ(sorted(got), priceRows(c.branch, c.price, c.condition))
            << "one row per price row, whatever rates the VAT code had before";
        if (QString(c.aboveBelow) == "A") { EXPECT_TRUE(criteria.contains(QString("GP > =") + c.gp)) << criteria.join(", ").toStdString(); }
    }
}

TEST_F(PriceLists, Rst024PrintsTodaysVatRateAndItemsWithoutPrices) {
    auto form = open("RST024");
    ASSERT_TRUE(print(*form));
    const auto today = company("SELECT TaxRate FROM SysTax WHERE TaxCode = 'S' AND FromDate <= " + sg_Quoted(sg_GetDate(0)) +
                               " ORDER BY FromDate DESC");
    ASSERT_GT(today.rowCount(), 1) << "the demo's standard rate changed once";
    bool unpriced = false;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (rows.value(r, "PriceCode").isNull()) unpriced = true;
        const auto vat = company("SELECT VATCode FROM STKMaster WHERE CO = '01' AND Branch = '01' AND StockCode = " +
                                 sg_Quoted(value(rows, r, "StockCode")) + " AND LinkCode = " + sg_Quoted(value(rows, r, "LinkCode")));
        if (value(vat, 0, "VATCode") == "S") {
            EXPECT_DOUBLE_EQ(rows.value(r, "TaxRate").toDouble(), today.value(0, 0).toDouble()) << value(rows, r, "StockCode").toStdString();
        }
    }
    EXPECT_TRUE(unpriced) << "items without a price row are listed once with empty price columns";
    EXPECT_TRUE(criteria.join("\n").contains("Branch=01 - ")) << criteria.join(", ").toStdString();
}

TEST_F(PriceLists, CostColumnsFollowTheViewCostRight) {
    gAllowViewCost = QStringLiteral("N");
    gAllowViewProfit = QStringLiteral("N");
    for (const char* code : {"RST024", "RST025"}) {
        auto form = open(code);
        ASSERT_TRUE(print(*form));
        ASSERT_GT(rows.rowCount(), 0) << code;
        for (const char* column : {"AvgCostExcl", "LastCostExcl"})
            for (int r = 0; r < rows.rowCount(); ++r)
                ASSERT_TRUE(rows.value(r, column).isNull()) << code << " shows " << column << " to a user who may not view cost";
        if (QString(code) == "RST025") {
            for (int r = 0; r < rows.rowCount(); ++r) ASSERT_TRUE(rows.value(r, "PROFIT").isNull());
        }
    }
}

TEST_F(PriceLists, Rst025GpOnAverageCostPerWarehouseWithinTheRange) {
    struct Case {
        const char* range;
        const char* gp1;
        const char* gp2;
        const char* wh;
        const char* option;
        const char* condition;  // on g, the computed GP, and q, the warehouse on-hand
    } cases[] = {
        {"R", "0.00", "0.00", "*ALL*", "A", "g = 0"},
        {"B", "0", "", "*ALL*", "A", "g < 0"},
        {"A", "30", "", "01", "A", "g > 30"},
        {"R", "10", "40", "011", "B", "g BETWEEN 10 AND 40 AND q > 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2-%3 wh %4 option %5").arg(c.range, c.gp1, c.gp2, c.wh, c.option).toStdString());
        auto form = open("RST025");
        choose(*form, "cmbAboveBelowRange", c.range);
        form->Edit("edGP1")->setText(c.gp1);
        if (*c.gp2) form->Edit("edGP2")->setText(c.gp2);
        choose(*form, "cmbWH", c.wh);
        choose(*form, "cmbOptions", c.option);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        QString whCondition = QString(c.wh) == "*ALL*" ? QString() : QString(" AND B.WH = ") + sg_Quoted(c.wh);
        const QString q =
            "SELECT StockCode, PriceCode, WH FROM (SELECT M.StockCode, P.PriceCode, B.WH, CASE WHEN P.Excl > 0 THEN (P.Excl - "
            "M.AvgCostExcl) / P.Excl * 100 ELSE 0 END AS g, SUM(B.Onhand) AS q FROM STKMaster M LEFT JOIN STKPrice P ON "
            "P.CO = M.CO AND P.Branch = M.Branch AND P.StockCode = M.StockCode AND P.LinkCode = M.LinkCode LEFT JOIN STKBalance "
            "B ON B.CO = M.CO AND B.Branch = M.Branch AND B.StockCode = M.StockCode WHERE M.CO = '01' AND M.Branch = '01' AND "
            "M.StockType NOT IN ('P','M','X') AND M.Status <> 'X'" + whCondition +
            " GROUP BY M.StockCode, M.LinkCode, P.PriceCode, P.Excl, M.AvgCostExcl, B.WH) X WHERE " + QString(c.condition);
        EXPECT_EQ(sorted(reported({"STOCKCODE", "PRICECODE", "WH"})), sorted(lines(q)));
        EXPECT_GT(rows.rowCount(), 0) << "the demo has rows for this case";
    }
    // A contract price at the average cost has GP 0, one below it a negative GP.
    auto form = open("RST025");
    choose(*form, "cmbPrice", "03");
    choose(*form, "cmbAboveBelowRange", "B");
    form->Edit("edGP1")->setText("0.01");
    ASSERT_TRUE(print(*form));
    QStringList items = column(rows, "STOCKCODE");
    EXPECT_TRUE(items.contains("HWR3002") && items.contains("HWR3005")) << items.join(",").toStdString();
    EXPECT_TRUE(criteria.contains("GP <=0.01")) << criteria.join(", ").toStdString();
}

TEST_F(PriceLists, Rst025RefusesAGpThatIsNoNumberAndTheAdditionalCriteriaStandInWhere) {
    auto form = open("RST025");
    form->Edit("edGP1")->setText("10; DROP TABLE STKPrice");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(runs, 0);
    answerCriteria([](const CriteriaSpec&) {
        CriteriaChoice c;
        c.selected = true;
        c.sql = " AND T0.SubDept = 'HWR1'";
        c.lines = {{"Sub Department", "HWR1"}};
        return c;
    });
    auto again = open("RST025");
    again->dxSTKCriteriaClick();
    again->Edit("edGP1")->setText("-1000");
    again->Edit("edGP2")->setText("1000");
    ASSERT_TRUE(print(*again)) << sg_RecordedDialogs().join("\n").toStdString();
    ASSERT_GT(rows.rowCount(), 0);
    EXPECT_LT(sql.indexOf("SubDept"), sql.indexOf("GROUP BY")) << "ungrouped criteria belong in WHERE: " << sql.toStdString();
    EXPECT_TRUE(criteria.contains("Sub Department=HWR1"));
}

TEST_F(PriceLists, PdfsShowHeadingCriteriaRowAndTotal) {
    for (const char* code : {"RST024", "RST025"}) {
        auto form = open(code);
        ASSERT_TRUE(print(*form, true)) << code;
        EXPECT_TRUE(pdfText.contains(QString(code) == "RST024" ? "Stock Price List" : "Minimum GP Report")) << pdfText.left(400).toStdString();
        EXPECT_TRUE(pdfText.contains("Branch")) << code;
        EXPECT_TRUE(pdfText.contains("Price rows:")) << code;
        EXPECT_TRUE(pdfText.contains(value(rows, 0, QString(code) == "RST024" ? "StockCode" : "STOCKCODE"))) << code;
    }
}

}  // namespace
