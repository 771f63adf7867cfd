// RST010 transaction and balance audit: the variances of a branch (or every
// branch), warehouse and period against an independent comparison of the
// stored balances and the movements; the demo's three deliberately wrong
// balances are found, and nothing else.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/ui/MessageStatusBar.h"
#include "demo/DemoStockDocs.h"

#include <QCheckBox>
#include <cmath>
#include <set>

namespace {

class Rst010 : public ReportFormTest {
protected:
    // branch|code of the P and N items whose stored balance differs from the
    // previous one plus the period's movements.
    std::set<QString> expected(const QString& branch, const QString& wh, int ap) {
        const auto stored = [&](int period) {
            QString sql = period == gAP ? "SELECT Branch, StockCode, SUM(Onhand) FROM STKBalance WHERE CO = '01'"
                                        : "SELECT Branch, StockCode, SUM(Onhand) FROM STKBalHist WHERE CO = '01' AND AP = " +
                                              QString::number(period);
            if (!wh.isEmpty()) sql += " AND WH = '" + wh + "'";
            std::map<QString, double> out;
            const auto rs = company(sql + " GROUP BY Branch, StockCode");
            for (int r = 0; r < rs.rowCount(); ++r) out[value(rs, r, "Branch") + "|" + rs.value(r, 1).toString()] = rs.value(r, 2).toDouble();
            return out;
        };
        auto now = stored(ap), before = stored(ap - 1);
        QString tx = "SELECT Branch, StockCode, SUM(CASE WHEN DrCr = 'D' THEN Qty ELSE -Qty END) FROM STKTxan WHERE CO = '01' AND AP = " + QString::number(ap);
        if (!wh.isEmpty()) tx += " AND WH = '" + wh + "'";
        std::map<QString, double> moved;
        const auto rs = company(tx + " GROUP BY Branch, StockCode");
        for (int r = 0; r < rs.rowCount(); ++r) moved[value(rs, r, "Branch") + "|" + rs.value(r, 1).toString()] = rs.value(r, 2).toDouble();
        QString sql = "SELECT Branch, StockCode FROM STKMaster WHERE CO = '01' AND StockType IN ('P','N')";
        if (branch != "*ALL*") sql += " AND Branch = '" + branch + "'";
        std::set<QString> out;
        const auto ms = company(sql);
        for (int r = 0; r < ms.rowCount(); ++r) {
            const QString key = value(ms, r, "Branch") + "|" + value(ms, r, "StockCode");
            if (std::abs(now[key] - before[key] - moved[key]) >= 0.005) out.insert(key);
        }
        return out;
    }
    std::set<QString> reported() {
        std::set<QString> out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const auto n = [&](const char* c) { return rows.value(r, c).toDouble(); };
            EXPECT_NEAR(n("CalcBal"), n("OpenBal") + n("Plus") - n("Minus"), 1e-6);
            if (std::abs(n("Variance")) >= 0.005) out.insert(value(rows, r, "Branch") + "|" + value(rows, r, "StockCode"));
        }
        return out;
    }
    void run(const QString& branch, const QString& wh, int ap, bool variancesOnly = true) {
        auto f = open("RST010");
        choose(*f, "cmbBranch", branch);
        choose(*f, "cmbWH", wh);
        f->Edit("edAP")->setText(QString::number(ap));
        qobject_cast<QCheckBox*>(f->Control("chkPrtVariance"))->setChecked(variancesOnly);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
    }
};

TEST_F(Rst010, FindsTheDeliberateVariancesAndNothingElse) {
    const int p = brt::demo::kDemoAuditVariancePeriod;
    const struct {
        const char* login;
        const char* branch;
        const char* wh;
        int ap;
        int found;  // the deliberate variances the period shows
    } cases[] = {{"01", "01", "01", p, 3},     {"01", "01", "*ALL*", p, 3}, {"01", "01", "01", p + 1, 3},
                 {"HO", "*ALL*", "*ALL*", p, 3}, {"01", "01", "011", p, 0},  {"HO", "02", "*ALL*", p + 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.branch, c.wh).arg(c.ap).toStdString());
        logIn(c.login);
        const auto want = expected(c.branch, QString(c.wh) == "*ALL*" ? QString() : c.wh, c.ap);
        EXPECT_EQ(int(want.size()), c.found);
        if (c.found == 0) {
            auto f = open("RST010");
            choose(*f, "cmbBranch", c.branch);
            choose(*f, "cmbWH", c.wh);
            f->Edit("edAP")->setText(QString::number(c.ap));
            print(*f);
            EXPECT_EQ(rows.rowCount(), 0) << "variances where the balances agree with the movements";
            continue;
        }
        run(c.branch, c.wh, c.ap);
        EXPECT_EQ(reported(), want);
        EXPECT_EQ(rows.rowCount(), c.found);
    }
}

TEST_F(Rst010, EveryItemWithoutVariancesOnlyAndTheBranchLine) {
    logIn("HO");
    run("02", "*ALL*", gAP, false);
    const auto items = company("SELECT COUNT(*) FROM STKMaster WHERE CO = '01' AND Branch = '02' AND StockType IN ('P','N')");
    EXPECT_EQ(rows.rowCount(), items.value(0, 0).toInt());
    EXPECT_TRUE(reported().empty()) << "the current period agrees with its movements";
    bool branchLine = false;
    for (const QString& c : criteria) branchLine = branchLine || c.startsWith("Branch=02");
    EXPECT_TRUE(branchLine) << "the Branch line names the branch reported: " << criteria.join(", ").toStdString();
}

TEST_F(Rst010, APeriodIsRequired) {
    auto f = open("RST010");
    f->Edit("edAP")->setText("0");
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "Enter the Period");
}

TEST_F(Rst010, RendersToPdfWithHeadingCriteriaAndTotals) {
    logIn("01");
    auto f = open("RST010");
    choose(*f, "cmbWH", "01");
    f->Edit("edAP")->setText(QString::number(brt::demo::kDemoAuditVariancePeriod));
    ASSERT_TRUE(print(*f, true)) << sg_RecordedDialogs().join("\n").toStdString();
    for (const char* s : {"Stock Transaction / Balance Audit", "Variances Only", "Variance", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST010 PDF lacks \"" << s << "\"";
}

}  // namespace
