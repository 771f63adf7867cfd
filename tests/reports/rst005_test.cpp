// RST005 kit structure: every component line of the branch's kits with the
// kit's cost as its components make it, its price, profit, mark-up and
// gross profit, checked against the components read independently; the
// stock master is revalued only when the user agrees, all kits together.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/ui/MessageStatusBar.h"

#include <cmath>
#include <map>

namespace {

// Yes to the print, and the test's answer to the revaluation.
class Host : public DialogHost {
public:
    bool revalue = false;
    QStringList asked;
    void showError(const ErrorDialogData& d) override { asked << "Error|" + d.xMessage; }
    void showInfo(const QString&, int) override {}
    void showMessage(const QString&, int) override {}
    void showWarning(const QString&, int) override {}
    bool askYesNo(const QString& title, const QString& m) override {
        asked << title + "|" + m;
        return revalue;
    }
    bool confirmPrint(const QString&) override { return true; }
    void showAccessDenied(const QString&, const QString&, const QString&, int) override {}
    bool showVersionMismatch(const QString&, const QString&) override { return true; }
    void showErrorBox(const QString& t) override { asked << "ErrorBox|" + t; }
};

class Rst005 : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = "Y";
        gPriceCode = "RETL";
        gUserCode = "SYSTEM";
        gMacID = "00-11-22-33-44-55";  // audit rows name the workstation
        sg_SetDialogHost(&host);
    }
    void TearDown() override {
        sg_SetDialogHost(nullptr);
        ReportFormTest::TearDown();
    }
    std::map<QString, double> masterAvgCosts() {
        std::map<QString, double> out;
        const auto rs = company("SELECT Branch, StockCode, AvgCostExcl FROM STKMaster WHERE CO = '01' AND StockType = 'K'");
        for (int r = 0; r < rs.rowCount(); ++r) out[value(rs, r, "Branch") + "|" + value(rs, r, "StockCode")] = rs.value(r, 2).toDouble();
        return out;
    }
    Host host;
};

TEST_F(Rst005, ComponentLinesAgainstTheKitStructure) {
    auto f = open("RST005");
    ASSERT_TRUE(print(*f)) << host.asked.join("\n").toStdString();
    // The component lines whose item is on file, kit by kit in component order.
    const auto want = company("SELECT K.StockCode, K.KITStockCode, K.KITQty, M.AvgCostExcl FROM STKKitMaster K INNER JOIN "
                              "STKMaster M ON M.CO = K.CO AND M.Branch = K.Branch AND M.StockCode = K.KITStockCode AND "
                              "M.LinkCode = K.KITLinkCode WHERE K.CO = '01' AND K.Branch = '01' ORDER BY K.StockCode, K.KITStockCode");
    QStringList w, g;
    for (int r = 0; r < want.rowCount(); ++r)
        w << QString("%1|%2|%3|%4").arg(value(want, r, "StockCode"), value(want, r, "KITStockCode")).arg(want.value(r, 2).toDouble()).arg(want.value(r, 3).toDouble(), 0, 'f', 4);
    for (int r = 0; r < rows.rowCount(); ++r) {
        g << QString("%1|%2|%3|%4").arg(value(rows, r, "StockCode"), value(rows, r, "KITStockCode")).arg(rows.value(r, "KITQty").toDouble()).arg(rows.value(r, "KITAvgCostExcl").toDouble(), 0, 'f', 4);
        const auto n = [&](const char* c) { return rows.value(r, c).toDouble(); };
        EXPECT_NEAR(n("Profit"), n("Excl") - n("AvgCostExcl"), 1e-6);
        if (n("AvgCostExcl") > 0 && n("Profit") != 0) {
            EXPECT_NEAR(n("MUP"), std::round(n("Profit") / n("AvgCostExcl") * 10000) / 100, 1e-6);
        }
        if (n("Excl") == 0 && n("AvgCostExcl") > 0) {
            EXPECT_EQ(n("MUP"), -100);
        }
    }
    EXPECT_FALSE(w.isEmpty());
    EXPECT_EQ(g, w);
    EXPECT_FALSE(column(rows, "KITStockCode").contains("PLB4099")) << "the component that is not on file";
}

TEST_F(Rst005, TheStockMasterIsRevaluedOnlyWhenTheUserAgrees) {
    const auto before = masterAvgCosts();
    host.revalue = false;
    auto f = open("RST005");
    ASSERT_TRUE(print(*f));
    EXPECT_EQ(masterAvgCosts(), before) << "a declined revaluation wrote costs";
    EXPECT_TRUE(host.asked.join("\n").contains("KIT Revaluation"));
    std::map<QString, double> reportedCost;
    for (int r = 0; r < rows.rowCount(); ++r) reportedCost["01|" + value(rows, r, "StockCode")] = rows.value(r, "AvgCostExcl").toDouble();
    const auto audits = company("SELECT COUNT(*) FROM SYSAudit WHERE FieldDesc LIKE 'Costs Update from KITS%'").value(0, 0).toInt();
    host.revalue = true;
    ASSERT_TRUE(print(*f));
    const auto after = masterAvgCosts();
    // Every kit that was revalued carries the cost the report showed; a kit
    // that cannot be recalculated keeps its cost.
    int changed = 0;
    for (const auto& [kit, cost] : reportedCost)
        if (std::abs(after.at(kit) - before.at(kit)) > 0.005) {
            ++changed;
            EXPECT_NEAR(after.at(kit), cost, 0.005) << kit.toStdString();
        }
    EXPECT_GE(changed, 3);
    EXPECT_GT(company("SELECT COUNT(*) FROM SYSAudit WHERE FieldDesc LIKE 'Costs Update from KITS%'").value(0, 0).toInt(), audits);
}

TEST_F(Rst005, AFailedWriteLeavesEveryKitAsItWas) {
    const auto before = masterAvgCosts();
    // The audit table refuses every row: the whole revaluation rolls back.
    company("DROP TABLE SYSAudit");
    host.revalue = true;
    auto f = open("RST005");
    EXPECT_FALSE(print(*f)) << "no report after a failed revaluation";
    EXPECT_EQ(masterAvgCosts(), before);
}

TEST_F(Rst005, TheChosenBranchAndSequenceApply) {
    logIn("HO");
    auto f = open("RST005");
    choose(*f, "cmbBranch", "02");
    choose(*f, "cmbSortSeq", "Description");
    ASSERT_TRUE(print(*f)) << host.asked.join("\n").toStdString();
    ASSERT_GT(rows.rowCount(), 0);
    QStringList kits;
    for (int r = 0; r < rows.rowCount(); ++r) {
        EXPECT_EQ(value(rows, r, "Branch"), "02");
        if (kits.isEmpty() || kits.last() != value(rows, r, "Description1")) kits << value(rows, r, "Description1");
    }
    QStringList sorted = kits;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(kits, sorted);
}

TEST_F(Rst005, RendersToPdfWithHeadingCriteriaAndTotals) {
    auto f = open("RST005");
    ASSERT_TRUE(print(*f, true));
    for (const char* s : {"Stock Master : KIT Structure", "Report Sequence", "KIT9001", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST005 PDF lacks \"" << s << "\"";
}

}  // namespace
