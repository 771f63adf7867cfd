// RST017 overstock and understock, driven through its form on the demo:
// each item's on-hand, period sales, stock level, excess and days against
// an independent computation from the balances and daily statistics, for
// each criteria case; one row per item however many branches hold its
// supplier's creditor record; the selected accounts are suppliers.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"

#include <QDate>
#include <QLabel>
#include <cmath>
#include <map>
#include <set>

using namespace tilltest;

namespace {

struct Case {
    const char* login;
    const char* branch;
    const char* type;
    const char* dc;
    const char* onhand;
    const char* buyer;
    const char* supplier;
    int days;
};

struct Item {
    QString branch, code, supplier, buyer;
    double oh = 0, q = 0, avgCost = 0;
    bool hasOh = false, hasQ = false;
    std::map<int, double> perPeriod;
};

class Rst017 : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = gAllowViewProfit = "Y";
        gCreditorBranch = "HO";
    }
    // 2023/09 to 2024/02: periods 107 to 112.
    std::vector<Item> items(const Case& c) {
        std::map<QString, Item> out;
        for (const Row& m : rowsOf("SELECT M.*, C.Buyer FROM STKMaster M LEFT OUTER JOIN CRDMaster C ON C.CO = M.CO AND C.Account = "
                                   "M.Supplier AND C.Branch = 'HO' WHERE M.CO = '01' AND M.Status <> 'X' AND M.StockType IN ('P', 'N')")) {
            if (QString(c.branch) != "*ALL*" && m.s("Branch") != c.branch) continue;
            if (QString(c.dc) != "A" && m.s("DCItem") != c.dc) continue;
            if (*c.supplier && m.s("Supplier") != c.supplier) continue;
            if (QString(c.buyer) != "*ALL*" && m.s("Buyer") != c.buyer) continue;
            out[m.s("Branch") + "|" + m.s("StockCode")] = {m.s("Branch"), m.s("StockCode"), m.s("Supplier"), m.s("Buyer"), 0, 0,
                                                             m.d("AvgCostExcl"), false, false, {}};
        }
        for (const Row& b : rowsOf("SELECT Branch, StockCode, SUM(Onhand) AS OH FROM STKBalance WHERE CO = '01' GROUP BY Branch, StockCode"))
            if (auto it = out.find(b.s("Branch") + "|" + b.s("StockCode")); it != out.end()) {
                it->second.oh = b.d("OH");
                it->second.hasOh = true;
            }
        for (const Row& s : rowsOf("SELECT Branch, StockCode, Period, SUM(LinkQty) AS Q FROM STKDailyStats WHERE CO = '01' AND Period >= "
                                   "202309 AND Period <= 202402 GROUP BY Branch, StockCode, Period"))
            if (auto it = out.find(s.s("Branch") + "|" + s.s("StockCode")); it != out.end()) {
                it->second.q += s.d("Q");
                it->second.hasQ = true;
                it->second.perPeriod[s.s("Period").toInt()] = s.d("Q");
            }
        std::vector<Item> kept;
        const double pd = QDate(2023, 9, 1).daysTo(QDate(2024, 2, 29));
        for (auto& [k, i] : out) {
            const bool known = i.hasOh && i.hasQ;
            const double diff = std::round(i.oh - i.q / pd * c.days);
            if (QString(c.type) == "O" && !(known && diff > 0)) continue;
            if (QString(c.type) == "U" && !(known && diff < 0)) continue;
            if (QString(c.onhand) == "B" && !(i.oh > 0)) continue;
            if (QString(c.onhand) == "F" && i.oh != 0) continue;
            kept.push_back(i);
        }
        return kept;
    }
    std::unique_ptr<TfrmReportBase> run(const Case& c, bool pdf = false) {
        logIn(c.login);
        auto form = open("RST017");
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbType", c.type);
        choose(*form, "cmbDcItems", c.dc);
        choose(*form, "cmbSelectItems", c.onhand);
        choose(*form, "cmbBuyer", c.buyer);
        form->Edit("edAccount")->setText(c.supplier);
        form->Edit("edCycleDay")->setText(QString::number(c.days));
        form->Edit("edAPFrom")->setText("107");
        form->Edit("edAPTo")->setText("112");
        EXPECT_TRUE(print(*form, pdf)) << sg_RecordedDialogs().join("\n").toStdString();
        return form;
    }
};

const Case kCases[] = {{"HO", "*ALL*", "A", "A", "A", "*ALL*", "", 30}, {"HO", "01", "O", "A", "A", "*ALL*", "", 30},
                       {"HO", "01", "U", "A", "A", "*ALL*", "", 60},    {"HO", "02", "A", "Y", "B", "*ALL*", "", 30},
                       {"HO", "*ALL*", "A", "A", "A", "B01", "", 45},   {"HO", "03", "A", "A", "F", "*ALL*", "", 30}};

TEST_F(Rst017, ItemFiguresAgainstBalancesAndStatistics) {
    const double pd = 181, periods = 6;
    for (const Case& c : kCases) {
        SCOPED_TRACE(QStringLiteral("%1 type %2 dc %3 onhand %4 buyer %5 days %6").arg(c.branch, c.type, c.dc, c.onhand, c.buyer).arg(c.days).toStdString());
        const auto exp = items(c);
        if (QString(c.onhand) != "F") { ASSERT_FALSE(exp.empty()); }
        run(c);
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        ASSERT_EQ(rows.rowCount(), int(exp.size()));
        std::map<QString, const Item*> byKey;
        for (const Item& i : exp) byKey[i.branch + "|" + i.code] = &i;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = value(rows, r, "Branch") + "|" + value(rows, r, "StockCode");
            ASSERT_TRUE(byKey.count(key)) << key.toStdString();
            const Item& i = *byKey[key];
            const bool known = i.hasOh && i.hasQ;
            EXPECT_NEAR(rows.value(r, "Onhand").toDouble(), i.oh, 1e-6) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "SalAvg").toDouble(), i.hasQ ? std::round(i.q / periods) : 0, 1e-6) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "StkLevel").toDouble(), i.hasQ ? std::round(i.q / pd * c.days) : 0, 1e-6);
            const double excess = i.oh - i.q / pd * c.days;
            EXPECT_NEAR(rows.value(r, "DiffQty").toDouble(), known ? std::round(excess) : 0, 1e-6) << key.toStdString();
            const double varDays = known && excess != 0 && i.q != 0 ? std::round(excess / (i.q / periods) * c.days) : 9999;
            EXPECT_NEAR(rows.value(r, "VarDays").toDouble(), varDays, 1e-6) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "STKValue").toDouble(), i.oh * i.avgCost, 0.01);
            const int months[] = {202309, 202310, 202311, 202312, 202401, 202402};
            for (int s = 0; s < 6; ++s) {
                const auto p = i.perPeriod.find(months[s]);
                EXPECT_NEAR(rows.value(r, QStringLiteral("SalMth%1").arg(s + 1)).toDouble(), p == i.perPeriod.end() ? 0 : p->second, 1e-6);
                EXPECT_EQ(rows.value(r, QStringLiteral("AP%1").arg(s + 1)).toInt(), 107 + s);
            }
        }
        EXPECT_TRUE(criteria.contains("Sales Period=107 - 112  [181 Days]")) << criteria.join(",").toStdString();
        EXPECT_EQ(criteria.contains("Report Type=Over-Stock Report"), QString(c.type) == "O");
    }
}

TEST_F(Rst017, ACreditorHeldByTwoBranchesRepeatsNothingAndAccountsAreSuppliers) {
    const Case c{"HO", "01", "A", "A", "A", "*ALL*", "", 30};
    run(c);
    const int before = rows.rowCount();
    double sold = 0;
    for (int r = 0; r < rows.rowCount(); ++r) sold += rows.value(r, "SalAvg").toDouble();
    // The supplier of the first item also has a creditor record at a branch.
    const QString supplier = value(rows, 0, "Account");
    company("INSERT INTO CRDMaster (CO, Branch, Account, Name, Buyer) SELECT CO, '01', Account, Name, 'B04' FROM CRDMaster WHERE CO = "
            "'01' AND Branch = 'HO' AND Account = '" + supplier + "'");
    auto form = run(c);
    EXPECT_EQ(rows.rowCount(), before);
    double again = 0;
    for (int r = 0; r < rows.rowCount(); ++r) again += rows.value(r, "SalAvg").toDouble();
    EXPECT_NEAR(again, sold, 1e-6) << "no sales counted once per creditor branch";
    std::set<QString> suppliers;
    for (const Item& i : items(c)) suppliers.insert(i.supplier);
    EXPECT_EQ(form->findChild<QLabel*>("lblCrdCnt")->text(), QStringLiteral("Selected Accounts : %1").arg(suppliers.size()));
}

TEST_F(Rst017, StockDaysAreNeededAndCostFollowsTheRight) {
    logIn("HO");
    auto form = open("RST017");
    form->Edit("edCycleDay")->setText("0");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, QString("Enter Stock Days"));
    gAllowViewCost = "N";
    run(kCases[1]);
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(rows.value(r, "STKValue").toDouble(), 0);
}

TEST_F(Rst017, ThePdfShowsHeadingCriteriaRowsAndTotals) {
    run(kCases[1], true);
    EXPECT_TRUE(pdfText.contains("OverStock / UnderStock Report")) << pdfText.left(300).toStdString();
    EXPECT_TRUE(pdfText.contains("Sales Period"));
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "StockCode")));
    EXPECT_TRUE(pdfText.contains("Diff Value"));
}

}  // namespace
