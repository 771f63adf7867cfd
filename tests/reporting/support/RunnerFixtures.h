#pragma once
// The runner, definition and viewer tests: the test run's demo, copied for
// every test so that a test may change its rows, and a session logged in to
// the retailer's company 01, branch 01 on the copies.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/ConnectorChoice.h"
#include "core/support/DemoFiles.h"
#include "demo/DemoBuilder.h"
#include "demo/DemoCatalogue.h"
#include "reporting/run/ReportRunner.h"
#include "reporting/run/SysReport.h"
#include "reporting/viewer/TfrmREP000.h"

#include <functional>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace runnertest {

inline brt::db::ConnectParams demoParams(const QString& dir, const QString& name) {
    return brt::db::paramsFromConnector(QStringLiteral("SQLITE"), dir, name, QString(), QString());
}

// A fresh copy of the demo and a session on it.
class DemoSession : public ::testing::Test {
protected:
    QTemporaryDir site;
    QString dir;

    void SetUp() override {
        ASSERT_TRUE(site.isValid());
        dir = site.filePath(QStringLiteral("data"));
        QDir().mkpath(dir);
        ASSERT_NO_THROW(demofiles::copyDemoDatabases(dir));
        sg_ResetSession();
        sg_CreateDataModules();
        sg_RecordedDialogs().clear();
        sg_RecordedErrors().clear();
        gSuite = QStringLiteral("BRANTEL");
        gCO = QStringLiteral("01");
        gBranch = QStringLiteral("01");
        gCOName = QStringLiteral("Kestrel Hardware & Building Supplies");
        gUserCode = QStringLiteral("SYSTEM");
        gRootDir = site.path() + QLatin1Char('/');
        gPDFDir = gRootDir + QStringLiteral("PDF/");
        gReportPath = site.filePath(QStringLiteral("Reports")) + QLatin1Char('/');
        QDir().mkpath(gReportPath);
        gUserPrinter = QStringLiteral("Generic / Text Only");
        cData.BrantelCommon.Open(demoParams(dir, QLatin1String(brt::demo::kCommonDB)));
        gData.Brantel.Open(demoParams(dir, QLatin1String(brt::demo::kRetailDB)));
        // The cloud server of the copy is the copy's remote database.
        common(QStringLiteral("UPDATE vcControl SET Details = ") + sg_Quoted(dir) +
               QStringLiteral(" WHERE Code = 'CLOUDSVR'"));
        sr_ClearReportVars();
        sr_ClearExtraCriteria();
        gDirectPrint.clear();
        // The program's services, with the viewer built on each previewed
        // result (not shown modally) and handed to onPreview.
        sr_ReportServices() = ReportServices{};
        sr_InstallReportWindows();
        sr_ReportServices().present = [this](const ReportRequest& request, ReportResult& result) {
            if (result.status != ReportResult::Status::Previewable) {
                sr_PresentReport(request, result);
                return;
            }
            ++previews;
            TfrmREP000 viewer(request, result);
            if (onPreview) onPreview(viewer);
            if (!viewer.xPDFLocation.isEmpty()) result.pdfPath = viewer.xPDFLocation;
        };
    }

    void TearDown() override {
        sr_ReportServices() = ReportServices{};
        gData.RemoteDB.Close();
        gData.Brantel.Close();
        cData.BrantelCommon.Close();
        sg_ResetSession();
    }

    brt::db::ResultSet company(const QString& sql) { return gData.Brantel.Execute(sql); }
    brt::db::ResultSet common(const QString& sql) { return cData.BrantelCommon.Execute(sql); }
    brt::db::ResultSet remote(const QString& sql) {
        auto c = brt::db::makeConnection(demoParams(dir, QLatin1String(brt::demo::kRemoteDB)));
        c->open();
        return c->execute(sql);
    }

    static QString dialogs() { return sg_RecordedDialogs().join(QStringLiteral("\n")); }

    std::function<void(TfrmREP000&)> onPreview;
    int previews = 0;
};

// Rows of SysBranch multiplied four times over itself: 256 rows that fill
// several pages, each with the columns of the branch list.
inline QString manyBranchRows() {
    return QStringLiteral(
        "SELECT A.Branch, B.BRName, C.ShortName, D.BRTel, A.BREmail, A.TradingBranch "
        "FROM SysBranch A WITH (NOLOCK), SysBranch B WITH (NOLOCK), SysBranch C WITH (NOLOCK), SysBranch D WITH (NOLOCK) "
        "WHERE A.CO = '01' AND B.CO = '01' AND C.CO = '01' AND D.CO = '01' "
        "ORDER BY A.TradingBranch DESC, A.Branch, B.Branch, C.Branch, D.Branch");
}

// pdftotext -layout and pdfinfo of poppler-utils.
inline QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
inline QString pdfText(const QString& path) {
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}
inline int pdfPages(const QString& path) {
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

}  // namespace runnertest
