#pragma once
// The viewer's grid and sending tests: RST013 printed through its form on a
// copy of the demo, the run made for real, and the viewer built on the
// result (not shown modally) and handed to the test. The desktop's shell and
// file launcher are recorders; the grid dialogs and the viewer's two send
// forms are driven by the test.
#include "reports/support/ReportFormFixture.h"
#include "core/ui/ModalRunner.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "reporting/run/ReportRunner.h"
#include "reporting/run/SysReport.h"
#include "reporting/viewer/TfrmBRT930.h"
#include "reporting/viewer/TfrmREP000.h"
#include "reporting/viewer/TfrmREP000A.h"
#include "support/PlatformFixture.h"

#include <QFile>
#include <QProcess>
#include <functional>
#include <set>

namespace viewertest {

// Records the files the program opens with their desktop program.
struct RecordingLauncher {
    QStringList opened;
};

class ViewerTest : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        sg_RecordedErrors().clear();
        sr_ReportServices().run = [this](const ReportRequest& r) {
            ++runs;
            request = adjusted(r);
            result = sr_RunReport(request);
            return result;
        };
        sr_ReportServices().present = [this](const ReportRequest& r, ReportResult& res) {
            if (!res.ok()) {
                sr_PresentReport(r, res);
                return;
            }
            ++views;
            TfrmREP000 viewer(adjusted(r), res);
            if (onViewer) onViewer(viewer);
        };
        sr_ReportServices().shell = [this](const QString& verb, const QString& path) {
            shell << verb + " " + path;
            return true;
        };
        fixture::editPlatform([this](PlatformServices& p) { p.openFile = [this](const QString& path) { launcher.opened << path; }; });
    }
    void TearDown() override {
        fixture::editPlatform([](PlatformServices& p) { p.openFile = {}; });
        sg_SetModalRunner({});
        sg_SetModalRunner({});
        sg_SetModalRunner({});
        ReportFormTest::TearDown();
    }

    ReportRequest adjusted(const ReportRequest& r) const {
        ReportRequest out = r;
        if (adjust) adjust(out);
        return out;
    }

    // RST013 for branch 01, every warehouse, with the warehouse lines; the
    // viewer of its result goes to `check`.
    void viewRst013(const std::function<void(TfrmREP000&)>& check) {
        onViewer = check;
        auto form = open("RST013");
        ASSERT_NE(form, nullptr);
        choose(*form, "cmbBranch", "01");
        choose(*form, "cmbWHDetail", "Y");
        const int before = views;
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_EQ(views, before + 1) << "no viewer: " << sg_RecordedDialogs().join("\n").toStdString();
    }

    // The stock codes RST013 lists for branch 01 in a warehouse, from the
    // balances themselves; with positiveOnly those with stock on hand there.
    std::set<QString> itemsInWarehouse(const QString& wh, bool positiveOnly) {
        const auto rs = company(QStringLiteral(
            "SELECT B.StockCode, SUM(B.Onhand) AS Qty FROM STKBalance B INNER JOIN STKMaster M ON M.CO = B.CO "
            "AND M.Branch = B.Branch AND M.StockCode = B.StockCode AND M.LinkCode = '' WHERE B.CO = '01' "
            "AND B.Branch = '01' AND B.WH = ") + sg_Quoted(wh) +
                                QStringLiteral(" AND M.Status <> 'X' AND M.StockType NOT IN ('C','X','M') GROUP BY B.StockCode"));
        std::set<QString> out;
        for (int r = 0; r < rs.rowCount(); ++r)
            if (!positiveOnly || rs.value(r, "Qty").toDouble() > 0) out.insert(rs.value(r, "StockCode").toString());
        return out;
    }

    static std::set<QString> columnSet(const brt::db::ResultSet& rs, const QString& name) {
        std::set<QString> out;
        for (int r = 0; r < rs.rowCount(); ++r) out.insert(rs.value(r, name).toString());
        return out;
    }

    std::function<void(ReportRequest&)> adjust;
    std::function<void(TfrmREP000&)> onViewer;
    int views = 0;
    QStringList shell;
    RecordingLauncher launcher;
};

}  // namespace viewertest
