// RST029 selling prices by supplier through its form on the demo: items
// with today's on-hand, price and GP rule; parents broken into whole packs
// of their children, priced at the branch the report reads.
#include "support/ReportFormFixture.h"

#include "../core/support/DemoFiles.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/SysParams.h"
#include "reporting/lookups/SysSTK.h"

#include <QRadioButton>
#include <QTimer>

#include <cmath>

namespace {

class Rst029 : public ReportFormTest {
protected:
    // Prices and promotions are valid by the workstation's clock.
    Rst029() { demoToday_ = demofiles::workstationToday(); }
    void SetUp() override {
        ReportFormTest::SetUp();
        ASSERT_TRUE(par_LoadSystemParameters("01", "01"));
        gPriceCode = QStringLiteral("P1");
        gAllowViewCost = QStringLiteral("Y");
        gAllowViewProfit = QStringLiteral("Y");
    }
    double onhand(const QString& branch, const QString& code, const QString& wh = QString()) {
        QString q = "SELECT ISNULL(SUM(Onhand), 0) FROM STKBalance WHERE CO = '01' AND StockCode = " + sg_Quoted(code);
        if (branch != "*ALL*") q += " AND Branch = " + sg_Quoted(branch);
        if (!wh.isEmpty()) q += " AND WH = " + sg_Quoted(wh);
        return company(q).value(0, 0).toDouble();
    }
    int row(const QString& code, const QString& link) const {
        for (int r = 0; r < rows.rowCount(); ++r)
            if (value(rows, r, "StockCode") == code && value(rows, r, "LinkCode") == link) return r;
        return -1;
    }
    static double gp(double sell, double cost) {
        return sell == 0 || sell - cost == 0 ? 0 : std::nearbyint((sell - cost) / sell * 10000) / 100;
    }
};

TEST_F(Rst029, ItemsOfTheBranchWithOnhandPriceAndGp) {
    struct Case {
        const char* wh;
        const char* select;
        bool average;
    } cases[] = {{"*ALL*", "A", false}, {"011", "B", false}, {"*ALL*", "F", true}, {"01", "G", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("wh %1 select %2 %3").arg(c.wh, c.select).arg(c.average).toStdString());
        auto form = open("RST029");
        choose(*form, "cmbWH", c.wh);
        choose(*form, "cmbSelectItems", c.select);
        if (c.average) qobject_cast<QRadioButton*>(form->Control("rbAvgCost"))->setChecked(true);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_GT(rows.rowCount(), 0);
        const QString wh = QString(c.wh) == "*ALL*" ? QString() : QString(c.wh);
        // Every normal item of a priced supplier passing the on-hand test is listed.
        const auto items = company("SELECT M.StockCode FROM STKMaster M INNER JOIN CRDMaster C ON C.CO = M.CO AND C.Account = "
                                   "M.Supplier WHERE M.CO = '01' AND M.Branch = '01' AND M.StockType NOT IN ('C','X','M','K','P') "
                                   "AND M.Status <> 'X'");
        int expected = 0;
        for (int i = 0; i < items.rowCount(); ++i) {
            const QString code = value(items, i, "StockCode");
            const double q = onhand("01", code, wh);
            const QString s = c.select;
            const bool passes = s == "A" || (s == "B" && q > 0) || (s == "F" && q == 0) || (s == "G" && q != 0);
            const int r = row(code, "");
            if (!passes) {
                EXPECT_EQ(r, -1) << code.toStdString() << " on-hand " << q;
                continue;
            }
            ++expected;
            ASSERT_GE(r, 0) << code.toStdString() << " on-hand " << q << " is missing";
            EXPECT_DOUBLE_EQ(rows.value(r, "Onhand").toDouble(), q) << code.toStdString();
            const bool priced = sk_GetSellPrice(code, "", "P1", "01", "01");
            const double sell = priced ? gSellExcl : 0;
            EXPECT_DOUBLE_EQ(rows.value(r, "SellExcl").toDouble(), sell) << code.toStdString();
            const double cost = rows.value(r, c.average ? "AvgCostExcl" : "LastCostExcl").toDouble();
            EXPECT_DOUBLE_EQ(rows.value(r, "GP").toDouble(), gp(sell, cost)) << code.toStdString();
            const double nett = std::nearbyint((cost - rows.value(r, "RebAmntExcl").toDouble()) * 10000) / 10000;
            EXPECT_DOUBLE_EQ(rows.value(r, "NetGP").toDouble(), gp(sell, nett)) << code.toStdString();
        }
        EXPECT_GT(expected, 0);
        EXPECT_TRUE(criteria.contains(QString("Costs Used=") + (c.average ? "AVERAGE COST" : "LAST COST")));
        EXPECT_TRUE(criteria.contains("Selling Price=P1"));
    }
}

TEST_F(Rst029, ParentsBecomeWholePacksOfTheirChildrenLargestFirst) {
    auto form = open("RST029");
    ASSERT_TRUE(print(*form));
    const auto parents = company("SELECT StockCode FROM STKMaster WHERE CO = '01' AND Branch = '01' AND StockType = 'P' AND "
                                 "Status <> 'X' AND StockCode NOT LIKE '%-%'");
    ASSERT_GT(parents.rowCount(), 0);
    for (int p = 0; p < parents.rowCount(); ++p) {
        const QString code = value(parents, p, "StockCode");
        EXPECT_EQ(row(code, ""), -1) << "parent " << code.toStdString() << " is listed itself";
        const auto kids = company("SELECT LinkCode, Units FROM STKMaster WHERE CO = '01' AND Branch = '01' AND StockType = 'C' "
                                  "AND Status <> 'X' AND StockCode = " + sg_Quoted(code) + " ORDER BY Units DESC");
        qint64 remaining = std::llround(onhand("01", code) * 10000);
        for (int k = 0; k < kids.rowCount(); ++k) {
            const qint64 units = std::llround(kids.value(k, "Units").toDouble());
            const qint64 packs = units ? remaining / units / 10000 : 0;
            remaining -= units * packs * 10000;
            const int r = row(code, value(kids, k, "LinkCode"));
            ASSERT_GE(r, 0) << "child " << value(kids, k, "LinkCode").toStdString();
            EXPECT_DOUBLE_EQ(rows.value(r, "Onhand").toDouble(), double(packs)) << value(kids, k, "LinkCode").toStdString();
            EXPECT_EQ(rows.value(r, "BuyCostExcl").toDouble(), 0.0);
        }
    }
}

TEST_F(Rst029, AllBranchesListsAnItemOnceWithItsOnhandSummed) {
    auto form = open("RST029");
    choose(*form, "cmbBranch", "*ALL*");
    ASSERT_TRUE(print(*form));
    const auto keys = sorted(reported({"StockCode", "LinkCode"}));
    EXPECT_EQ(keys.size(), QSet<QString>(keys.begin(), keys.end()).size()) << "one row per stock and link code";
    const int r = row("BLD1002", "");
    ASSERT_GE(r, 0);
    EXPECT_DOUBLE_EQ(rows.value(r, "Onhand").toDouble(), onhand("*ALL*", "BLD1002")) << "on-hand summed over the branches";
}

TEST_F(Rst029, ChildrenArePricedAtTheBranchTheReportReads) {
    gPriceCode = QStringLiteral("P2");  // Riverside's own price code; Millbrook, the log-in's stock branch, has none
    auto form = open("RST029");
    choose(*form, "cmbBranch", "02");
    ASSERT_TRUE(print(*form));
    int priced = 0;
    for (int k = 0; k < rows.rowCount(); ++k) {
        const QString link = value(rows, k, "LinkCode");
        if (link.isEmpty()) continue;
        const double want = sk_GetSellPrice(value(rows, k, "StockCode"), link, "P2", "01", "02") ? gSellExcl : 0;
        EXPECT_DOUBLE_EQ(rows.value(k, "SellExcl").toDouble(), want) << link.toStdString();
        if (want > 0) ++priced;
    }
    EXPECT_GT(priced, 0) << "the demo has child packs with a Riverside price";
}

TEST_F(Rst029, TheRunSaysWhatItIsDoing) {
    // Every message panel 1 shows while the run paints its status bar.
    QStringList seen;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&seen] {
        const QString now = sg_StatusMessage(1).text;
        if (seen.isEmpty() || seen.last() != now) seen << now;
    });
    watch.start();
    auto form = open("RST029");
    ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
    watch.stop();
    const int counting = int(seen.indexOf("Counting Extracted Data....."));
    ASSERT_GE(counting, 0) << seen.join(" | ").toStdString();
    ASSERT_LT(counting + 1, seen.size());
    EXPECT_TRUE(seen[counting + 1].startsWith("Processing : ") && seen[counting + 1].endsWith(" Records....")) << seen.join(" | ").toStdString();
}

TEST_F(Rst029, CostColumnsFollowTheRightsAndThePdfRenders) {
    gAllowViewCost = QStringLiteral("N");
    gAllowViewProfit = QStringLiteral("N");
    auto form = open("RST029");
    ASSERT_TRUE(print(*form, true)) << sg_RecordedDialogs().join("\n").toStdString();
    for (int r = 0; r < rows.rowCount(); ++r) {
        ASSERT_TRUE(rows.value(r, "LastCostExcl").isNull());
        ASSERT_TRUE(rows.value(r, "GP").isNull());
    }
    EXPECT_TRUE(pdfText.contains("Selling Prices by Supplier")) << result.errorText.toStdString();
    EXPECT_TRUE(pdfText.contains("LAST COST"));
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "PrintCode")));
    EXPECT_TRUE(pdfText.contains("Items:"));
}

}  // namespace
