// RPS008 daily department detail and RPS009 department summary, driven
// through their forms on the demo: rows against the sales lines they add
// up, returns against sales, for each criteria case; average prices, rebates
// per unit and quantity; profit only for users who may see it.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"

#include <QCheckBox>
#include <cmath>
#include <map>

using namespace tilltest;

namespace {

struct Case {
    const char* login;
    const char* branch;
    const char* from;
    const char* to;
    const char* dept;
    const char* rep;
    bool misc, vas;
};

const Case kCases[] = {{"HO", "*ALL*", "2024/03/01", "2024/03/15", "*ALL*", "*ALL*", false, false},
                       {"01", "01", "2024/01/01", "2024/02/29", "HWR", "*ALL*", true, false},
                       {"01", "01", "2023/12/01", "2024/01/31", "*ALL*", "R01", false, false},
                       {"HO", "*ALL*", "2023/06/01", "2024/03/15", "*ALL*", "*ALL*", true, true},
                       {"HO", "02", "", "2023/09/30", "TIM", "*ALL*", false, false}};

struct Sums {
    double qty = 0, excl = 0, incl = 0, cost = 0, profit = 0, rebate = 0;
};

class DepartmentSales : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = gAllowViewProfit = "Y";
    }
    // Per key of the case's lines; RPS009 only lines with a stock record.
    std::map<QString, Sums> expected(const Case& c, bool perItem) {
        std::map<QString, Sums> out;
        // An item's categories are those of its master row at the branch it
        // sold from (none where that branch keeps no row): a row per item and
        // categories.
        for (const Row& l : rowsOf("SELECT D.*, CASE WHEN M.RecID IS NULL THEN 0 ELSE 1 END AS Known, ISNULL(M.Food, '') AS MCat0, "
                                   "ISNULL(M.Category1, '') AS MCat1, ISNULL(M.Category2, '') AS MCat2, ISNULL(M.Category3, '') "
                                   "AS MCat3, ISNULL(M.Category4, '') AS MCat4 FROM DOCDetails D LEFT JOIN STKMaster M ON M.CO = D.CO "
                                   "AND M.Branch = D.SourceBranch AND M.StockCode = D.StockCode AND M.LinkCode = D.LinkCode WHERE "
                                   "D.CO = '01' AND D.TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART')")) {
            const QString type = l.s("StockType");
            if (QString(c.branch) != "*ALL*" && l.s("SourceBranch") != c.branch) continue;
            if (!inRange(l.s("TranDate"), c.from, c.to) || type == "H" || (!c.misc && (type == "M" || type == "X"))) continue;
            if ((QString(c.dept) != "*ALL*" && l.s("Dept") != c.dept) || (QString(c.rep) != "*ALL*" && l.s("Salesrep") != c.rep)) continue;
            if ((c.vas && !isVAS(l.s("SapDocNo"))) || (!perItem && l.d("Known") == 0)) continue;
            const double s = saleSign(l.s("TxTp"));
            const QString dept = l.s("Dept") + "|" + l.s("SubDept");
            Sums& e = out[perItem ? dept + "|" + l.s("StockCode") + "|" + l.s("LinkCode") + "|" + l.s("Description1") + "|" +
                                        QStringList{l.s("MCat0"), l.s("MCat1"), l.s("MCat2"), l.s("MCat3"), l.s("MCat4")}.join('/')
                                  : dept];
            e.qty += s * l.d("Quantity");
            e.excl += s * l.d("LineTotalExcl");
            e.incl += s * l.d("LineTotalIncl");
            e.cost += s * l.d("TotalCostExcl");
            e.profit += s * l.d("Profit");
            e.rebate += s * l.d("RebAmnt") * l.d("Quantity");
        }
        return out;
    }
    void run(const char* code, const Case& c, bool pdf = false) {
        logIn(c.login);
        auto form = open(code);
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        choose(*form, "cmbDept", c.dept);
        choose(*form, QString(code) == "RPS008" ? "cmbSalesRep" : "cmbSalesrep", c.rep);
        form->findChild<QCheckBox*>("chkMiscItem")->setChecked(c.misc);
        form->findChild<QCheckBox*>("chkVAS")->setChecked(c.vas);
        ASSERT_TRUE(print(*form, pdf)) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    }
};

TEST_F(DepartmentSales, Rps008ItemsAreTheSignedSumsOfTheirLines) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(QStringLiteral("%1 %2..%3 dept %4 rep %5 misc %6 vas %7").arg(c.branch, c.from, c.to, c.dept, c.rep).arg(c.misc).arg(c.vas).toStdString());
        const auto exp = expected(c, true);
        run("RPS008", c);
        ASSERT_EQ(rows.rowCount(), int(exp.size()));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = value(rows, r, "Dept") + "|" + value(rows, r, "SubDept") + "|" + value(rows, r, "StockCode") + "|" +
                                value(rows, r, "LinkCode") + "|" + value(rows, r, "Description1") + "|" +
                                QStringList{value(rows, r, "Category0"), value(rows, r, "Category1"), value(rows, r, "Category2"),
                                            value(rows, r, "Category3"), value(rows, r, "Category4")}.join('/');
            ASSERT_TRUE(exp.count(key)) << key.toStdString();
            const Sums& e = exp.at(key);
            EXPECT_NEAR(rows.value(r, "Quantity").toDouble(), e.qty, 1e-6);
            EXPECT_NEAR(rows.value(r, "LineTotalExcl").toDouble(), e.excl, 0.006);
            EXPECT_NEAR(rows.value(r, "TotalCostExcl").toDouble(), e.cost, 0.006);
            // Both prices are averages; nothing nets to no units without an empty price.
            EXPECT_NEAR(rows.value(r, "PriceExcl").toDouble(), e.qty != 0 ? e.excl / e.qty : 0, 0.006) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "PriceIncl").toDouble(), e.qty != 0 ? e.incl / e.qty : 0, 0.006) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "Rebate").toDouble(), e.rebate, 0.006) << "rebate per unit times quantity";
            EXPECT_NEAR(rows.value(r, "NetProfit").toDouble(), e.profit + e.rebate, 0.01);
            const double gp = e.profit != 0 && e.excl != 0 ? std::round(e.profit / e.excl * 10000) / 100 : 0;
            EXPECT_NEAR(rows.value(r, "GP").toDouble(), gp, 0.011);
            if (r) { EXPECT_LE(value(rows, r - 1, "Dept") + value(rows, r - 1, "SubDept"), value(rows, r, "Dept") + value(rows, r, "SubDept")); }
        }
        EXPECT_EQ(criteria.join(",").contains("Dept Code="), QString(c.dept) != "*ALL*");
        EXPECT_EQ(criteria.join(",").contains("Salesrep="), QString(c.rep) != "*ALL*");
    }
}

TEST_F(DepartmentSales, Rps009DepartmentsAreTheSignedSumsOfTheirLines) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(QStringLiteral("%1 %2..%3 dept %4 rep %5").arg(c.branch, c.from, c.to, c.dept, c.rep).toStdString());
        const auto exp = expected(c, false);
        run("RPS009", c);
        ASSERT_EQ(rows.rowCount(), int(exp.size()));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = value(rows, r, "DeptCode") + "|" + value(rows, r, "SubDept");
            ASSERT_TRUE(exp.count(key)) << key.toStdString();
            const Sums& e = exp.at(key);
            EXPECT_NEAR(rows.value(r, "LineTotalExcl").toDouble(), e.excl, 0.01);
            EXPECT_NEAR(rows.value(r, "Profit").toDouble(), e.profit, 0.01);
            EXPECT_NEAR(rows.value(r, "RebAvgAmnt").toDouble(), e.rebate, 0.01);
        }
        EXPECT_EQ(criteria.join(",").contains("Department Code="), QString(c.dept) != "*ALL*");
        EXPECT_EQ(criteria.join(",").contains("Sales Start Date="), *c.from != 0);
    }
}

TEST_F(DepartmentSales, ProfitAndCostFollowTheRights) {
    gAllowViewProfit = gAllowViewCost = "N";
    run("RPS008", kCases[0]);
    EXPECT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) {
        EXPECT_EQ(value(rows, r, "PrntProfit"), "N");
        EXPECT_EQ(rows.value(r, "Profit").toDouble(), 0);
        EXPECT_EQ(rows.value(r, "TotalCostExcl").toDouble(), 0);
    }
    logIn("HO");
    auto form = open("RPS009");
    EXPECT_FALSE(form->findChild<QCheckBox*>("chkPrintProfit")->isEnabled());
    EXPECT_FALSE(form->findChild<QCheckBox*>("chkPrintProfit")->isChecked());
    form = open("RPS008");
    EXPECT_FALSE(form->Combo("cmbProfit")->isEnabled());
}

TEST_F(DepartmentSales, Rps008PrintProfitsChoosesWhatPrintsNotWhatIsCarried) {
    // Profit not printed is still the grid's and Excel's for a user who may see it.
    const Case& c = kCases[0];
    double want = 0;
    for (const auto& [k, e] : expected(c, true)) want += e.profit;
    ASSERT_NE(want, 0);
    logIn(c.login);
    auto form = open("RPS008");
    choose(*form, "cmbBranch", c.branch);
    form->Edit("edFromDate")->setText(c.from);
    form->Edit("edToDate")->setText(c.to);
    choose(*form, "cmbProfit", "N");
    ASSERT_TRUE(print(*form));
    double got = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        EXPECT_EQ(value(rows, r, "PrntProfit"), "N");
        got += rows.value(r, "Profit").toDouble();
    }
    EXPECT_NEAR(got, want, 0.05);
}

TEST_F(DepartmentSales, NoSalesIsSaidAndNoReportRuns) {
    logIn("HO");
    auto form = open("RPS009");
    form->Edit("edFromDate")->setText("2030/01/01");
    form->Edit("edToDate")->setText("2030/01/31");
    print(*form);
    EXPECT_EQ(sg_StatusMessage(1).text, QString("NO SALES DATA FOUND"));
    EXPECT_FALSE(result.ok() && rows.rowCount() > 0);
}

TEST_F(DepartmentSales, ThePdfsShowHeadingCriteriaRowsAndTotals) {
    const Case c{"HO", "01", "2024/03/01", "2024/03/15", "*ALL*", "*ALL*", false, false};
    run("RPS008", c, true);
    EXPECT_TRUE(pdfText.contains("Daily Department Sales Values")) << pdfText.left(300).toStdString();
    EXPECT_TRUE(pdfText.contains("From Date"));
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "StockCode")));
    EXPECT_TRUE(pdfText.contains("Total " + value(rows, 0, "Dept")));
    run("RPS009", c, true);
    EXPECT_TRUE(pdfText.contains("Department / Sub Department Sales Summary"));
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "DeptName")));
}

}  // namespace
