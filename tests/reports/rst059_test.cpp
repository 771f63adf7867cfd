// RST059 request for pick-up slips, on a demo built for today: every line
// (item and balance row of the stock branch) against the movements, daily
// costs and prices read independently, for both cost choices, a chosen
// warehouse, today and past dates; items without daily costs listed and
// marked.
#include "support/ReportFormFixture.h"
#include "support/ValuationCheck.h"

#include "../core/support/DemoFiles.h"
#include "core/Dialogs.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

class Rst059 : public ReportFormTest {
protected:
    Rst059() { demoToday_ = demofiles::workstationToday(); }
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = "Y";
        gPriceCode = "P1";
    }
    static QString lineOf(const QString& code, double q, double cost, double reb, double sell, const QString& flag) {
        return QString("%1|%2|%3|%4|%5|%6").arg(code).arg(q, 0, 'f', 4).arg(cost, 0, 'f', 4).arg(reb, 0, 'f', 4).arg(sell, 0, 'f', 4).arg(flag);
    }
    QStringList expected(const QDate& date, const QString& wh, bool lastCost, const QString& option) {
        const bool now = date >= QDate::currentDate();
        const int ap = valuation::periodOf(date);
        const QString d = valuation::day2(date);
        // Balance rows from the movements: every key that moved by the period.
        QString sql = "SELECT StockCode, WH, SUM(CASE WHEN TxDate <= '" + sg_FormatDate(date) + "' " +
                      (now ? "OR 1 = 1 " : "") + "THEN CASE WHEN DrCr = 'D' THEN Qty ELSE -Qty END ELSE 0 END) FROM STKTxan WHERE CO = '01' AND Branch = '01' AND AP <= " +
                      QString::number(ap);
        if (!wh.isEmpty()) sql += " AND WH = '" + wh + "'";
        sql += " GROUP BY StockCode, WH";
        const auto balances = company(sql);
        const auto prices = valuation::prices(gPriceCode);
        QStringList out;
        const auto masters = company("SELECT StockCode, LinkCode, StockType, LastCostExcl, AvgCostExcl, RebateAvgExcl FROM "
                                     "STKMaster WHERE CO = '01' AND Branch = '01' AND StockType IN ('P','N')");
        for (int m = 0; m < masters.rowCount(); ++m) {
            const QString code = masters.value(m, 0).toString(), link = masters.value(m, 1).toString();
            double cost = masters.value(m, lastCost ? 3 : 4).toDouble(), reb = masters.value(m, 5).toDouble();
            QString flag = "N";
            if (!now) {
                const auto dc = company("SELECT LastCost" + d + ", AvgCost" + d + ", RebAvg" + d + " FROM STKDailyCosts WHERE "
                                        "CO = '01' AND Branch = '01' AND StockCode = '" + code + "' AND LinkCode = '" + link +
                                        "' AND Period = " + QString::number(ap));
                cost = dc.rowCount() ? dc.value(0, lastCost ? 0 : 1).toDouble() : 0;
                reb = dc.rowCount() ? dc.value(0, 2).toDouble() : 0;
                flag = dc.rowCount() ? "N" : "Y";
            }
            QString sellCode = code, sellLink = link;
            if (masters.value(m, 2).toString() == "P") {
                const auto first = company("SELECT StockCode, LinkCode FROM STKMaster WHERE CO = '01' AND Branch = '01' AND "
                                           "StockCode = '" + code + "' AND StockType <> 'P' ORDER BY Units, LinkCode");
                sellCode = first.rowCount() ? first.value(0, 0).toString() : QString();
                sellLink = first.rowCount() ? first.value(0, 1).toString() : QString();
            }
            const double sell = prices.value("01|" + sellCode + "|" + sellLink);
            for (int b = 0; b < balances.rowCount(); ++b) {
                if (balances.value(b, 0).toString() != code) continue;
                const double q = balances.value(b, 2).toDouble();
                if (!valuation::passes(option, q)) continue;
                out << lineOf(code, q, cost, reb, sell, flag);
            }
        }
        out.sort();
        return out;
    }
    QStringList reported() {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const auto n = [&](const char* c) { return rows.value(r, c).toDouble(); };
            valuation::expectRowValues(rows, r);
            out << lineOf(value(rows, r, "StockCode"), n("Onhand"), n("CostExcl"), n("RebAmnt"), n("SellExcl"),
                          value(rows, r, "NoDailyCost"));
        }
        out.sort();
        return out;
    }
};

TEST_F(Rst059, LinesAgainstTheMovementsCostsAndPrices) {
    const QDate today = QDate::currentDate();
    const QDate past = QDate(today.year(), today.month(), 1).addMonths(-3).addDays(19);
    const struct {
        QDate date;
        const char* wh;
        bool last;
        const char* option;
    } cases[] = {{past, "*ALL*", false, "A"}, {past, "011", true, "A"}, {today, "*ALL*", false, "B"},
                 {today, "01", true, "E"},    {past, "*ALL*", true, "G"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3 %4").arg(sg_FormatDate(c.date), c.wh, c.last ? "last" : "average", c.option).toStdString());
        auto form = open("RST059");
        choose(*form, "cmbWH", c.wh);
        choose(*form, "cmbSelectItems", c.option);
        qobject_cast<QRadioButton*>(form->Control(c.last ? "rbLastCost" : "rbAvgCost"))->setChecked(true);
        form->Edit("edDate")->setText(sg_FormatDate(c.date));
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        EXPECT_EQ(reported(), expected(c.date, QString(c.wh) == "*ALL*" ? QString() : c.wh, c.last, c.option));
        EXPECT_TRUE(criteria.contains(QString("Cost Used=") + (c.last ? "Last Cost Excl" : "Average Cost Excl")));
    }
}

TEST_F(Rst059, AnItemWithoutDailyCostsIsListedAndMarked) {
    const QDate d = QDate::currentDate().addMonths(-3);
    auto form = open("RST059");
    form->Edit("edDate")->setText(sg_FormatDate(QDate(d.year(), d.month(), 20)));
    ASSERT_TRUE(print(*form));
    bool bolts = false;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "StockCode") == "HWR3002") {
            bolts = true;
            EXPECT_EQ(value(rows, r, "NoDailyCost"), "Y");
            EXPECT_EQ(rows.value(r, "CostExcl").toDouble(), 0.0);
        }
    EXPECT_TRUE(bolts) << "the bolts are listed";
}

TEST_F(Rst059, AdditionalCriteriaNarrowTheItemsAndPrintTheirLines) {
    answerCriteria([](const CriteriaSpec& spec) {
        EXPECT_EQ(QString(spec.alias), "T0");
        return CriteriaChoice{true, " AND T0.DEPTCODE = 'TIM'", "", {{"Department", "TIM"}}};
    });
    auto form = open("RST059");
    form->dxSTKCriteriaClick();
    ASSERT_TRUE(print(*form));
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_TRUE(value(rows, r, "StockCode").startsWith("TIM"));
    EXPECT_TRUE(criteria.contains("Department=TIM"));
}

TEST_F(Rst059, RendersToPdfWithHeadingCriteriaAndTotals) {
    auto form = open("RST059");
    ASSERT_TRUE(print(*form, true));
    for (const char* s : {"Request for Pick-Up Slips", "Cost Used", "BLD1001", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST059 PDF lacks \"" << s << "\"";
}

}  // namespace
