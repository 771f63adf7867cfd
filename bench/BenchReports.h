#pragma once
// What the report benchmarks share: the demo company signed on to, report
// forms opened and run up to their data (no layout, no viewer).
#include "BenchDemo.h"
#include "ForwardingConnection.h"
#include "QtBenchmarkMain.h"
#include "SqliteDirect.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/procedures/EmbeddedProcedures.h"
#include "reporting/run/ReportRunner.h"
#include "reports/ReportForms.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QString>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

// The common and company databases of a demo folder, connected.
inline void bench_ConnectCompany(const QString& folder) {
    sg_CreateDataModules();
    gCommonConnector = QStringLiteral("SQLITE");
    gCommonHost = folder;
    gCommonDBName = QStringLiteral("common");
    cData.ConnectDB_Common();
    gData.ConnectDB_BRT(QStringLiteral("SQLITE"), folder, QStringLiteral("N"), QString(), QString(), QStringLiteral("KestrelHW"));
}

// The rows of the first data set of the last run.
inline int& bench_LastRows() {
    static int rows = 0;
    return rows;
}

// A form's run stops at its data: the statements opened, nothing laid out
// or shown. `seen` also sees each run's request and data.
inline void bench_StopAtTheData(std::function<void(const ReportRequest&, const ReportResult&)> seen = {}) {
    sr_ReportServices() = ReportServices{};
    sr_ReportServices().run = [seen](const ReportRequest& r) {
        ReportResult result = sr_OpenReportData(r);
        bench_LastRows() = result.data[0] ? result.data[0]->rowCount() : 0;
        if (seen) seen(r, result);
        return result;
    };
}

// The forms and procedures registered, the demo company connected and the
// system user signed on to company 01 at a branch (its stock and look-up
// branch too), work-table session 1, the demo's own folder as the site's;
// every question answered yes, every run stopping at its data.
inline void bench_SignOn(const BenchDemo& demo, const QString& branch, const QString& category,
                         std::function<void(const ReportRequest&, const ReportResult&)> seen = {}) {
    brt_RegisterReportForms();
    brt_RegisterEmbeddedProcedures();
    bench_ConnectCompany(demo.folder());
    gSuite = QStringLiteral("BRANTEL");
    gCO = gLookupCO = QStringLiteral("01");
    gBranch = gStockBranch = gLookupBranch = branch;
    gBranchCategory = category;
    gUserCode = QStringLiteral("SYSTEM");
    gWorkTableSession = QStringLiteral("1");
    gRootDir = demo.dir.path() + QLatin1Char('/');
    gTempDir = gRootDir + QStringLiteral("Temp/");
    QDir().mkpath(gTempDir);
    sg_SetRecordedAnswer(true);
    bench_StopAtTheData(std::move(seen));
}

// A site folder of its own inside the demo's.
inline void bench_OwnSiteFolder(const BenchDemo& demo) {
    gRootDir = demo.dir.filePath(QStringLiteral("site")) + QLatin1Char('/');
    gTempDir = gRootDir + QStringLiteral("Temp/");  // files a form writes stay out of the working folder
    QDir().mkpath(gTempDir);
}

// The main of a report benchmark: forms need an application object (made
// before the demo, whose builder uses Qt's services); `setUp` builds and
// signs on and prints the set-up line, `tearDown` lets go of the forms and
// the demo before the application goes.
inline int bench_ReportMain(int argc, char** argv, const std::function<void()>& setUp,
                            const std::function<void()>& tearDown) {
    bench_OffscreenUnlessSet();
    QApplication app(argc, argv);
    setUp();
    const int rc = bench_RunSpecified(argc, argv);
    tearDown();
    return rc;
}

// A report form opened as the shell opens it, kept when closed.
inline std::unique_ptr<TfrmReportBase> bench_OpenForm(const QString& code) {
    std::unique_ptr<TfrmReportBase> form(qobject_cast<TfrmReportBase*>(sg_FindReportForm(code)->create()));
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->FormShow();
    return form;
}

// One run of a form; false (the benchmark skipped with what the run said)
// when it failed.
inline bool bench_Print(benchmark::State& state, TfrmReportBase& form, const QString& code) {
    if (form.dxPrintClick()) return true;
    const QString said = sg_RecordedDialogs().join(QStringLiteral(" | "));
    const std::string why =
        QStringLiteral("the %1 run failed%2").arg(code, said.isEmpty() ? QString() : QStringLiteral(": ") + said).toStdString();
    state.SkipWithError(why.c_str());
    return false;
}

// The form run once a round, until a run fails.
inline void bench_PrintRounds(benchmark::State& state, TfrmReportBase& form, const QString& code) {
    for (auto _ : state)
        if (!bench_Print(state, form, code)) return;
}

// A single figure of the company database (a count, for the set-up line).
inline long bench_Count(const QString& sql) { return gData.Brantel.Execute(sql).value(0, 0).toLongLong(); }

// A form's extraction read through the database layer, once a round.
inline void bench_ExtractThroughTheLayer(benchmark::State& state, const QString& sql) {
    int rows = 0;
    for (auto _ : state) rows = gData.Brantel.OpenDataSet(sql).rowCount();
    state.counters["rows"] = rows;
}

// The same statement, translated as the layer translates it, stepped
// through SQLite directly on the company file.
inline void bench_ExtractSqliteDirect(benchmark::State& state, const BenchDemo& demo, const QString& sql) {
    const SqliteFile db(demo.companyFile(), SqliteFile::ReadOnly);
    const QByteArray text = sqlite_TranslatedFor(demo.companyFile(), {sql}).at(0);
    long rows = 0;
    for (auto _ : state) rows = sqlite_StepThroughText(db, text, state);
    state.counters["rows"] = double(rows);
}
