// The heaviest creditor report, RCR008 (the transaction statement: every
// creditor transaction of the year joined to its creditor, its type and the
// voucher behind it, read twice, by date and by type), on the demo built at
// a large scale (BRT_BENCH_SCALE, default 50): the form's run through the
// database layer (criteria, extraction, both data sets opened) against the
// same translated statements stepped through SQLite directly.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/sql/SqlServerFunctions.h"
#include "core/sql/TsqlTranslator.h"
#include "demo/DemoBuilder.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/procedures/EmbeddedProcedures.h"
#include "reporting/run/ReportRunner.h"
#include "reports/ReportForms.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

struct Demo {
    QTemporaryDir dir;
    int scale = qEnvironmentVariableIsSet("BRT_BENCH_SCALE") ? qEnvironmentVariableIntValue("BRT_BENCH_SCALE") : 50;
    double buildSeconds = 0;
    std::unique_ptr<TfrmReportBase> form;
    QString statements[2];
    int rows[2] = {0, 0};

    Demo() {
        QElapsedTimer t;
        t.start();
        brt::demo::BuildOptions o;
        o.outDir = dir.filePath("demo");
        o.configDir = dir.filePath("config");
        o.scale = scale;
        brt::demo::buildDemo(o);
        buildSeconds = t.nsecsElapsed() / 1e9;
        brt_RegisterReportForms();
        brt_RegisterEmbeddedProcedures();
        sg_CreateDataModules();
        gCommonConnector = QStringLiteral("SQLITE");
        gCommonHost = o.outDir;
        gCommonDBName = QStringLiteral("common");
        cData.ConnectDB_Common();
        gData.ConnectDB_BRT(QStringLiteral("SQLITE"), o.outDir, QStringLiteral("N"), QString(), QString(),
                            QStringLiteral("KestrelHW"));
        gSuite = QStringLiteral("BRANTEL");
        gCO = gLookupCO = QStringLiteral("01");
        gBranch = gLookupBranch = gStockBranch = gCreditorBranch = QStringLiteral("HO");
        gBranchCategory = QStringLiteral("H");
        gUserCode = QStringLiteral("SYSTEM");
        gRootDir = dir.filePath("site") + QLatin1Char('/');
        QDir().mkpath(gRootDir);
        gWorkTableSession = QStringLiteral("1");
        sg_SetRecordedAnswer(true);
        sr_ReportServices().run = [this](const ReportRequest& r) {
            ReportResult result = sr_OpenReportData(r);
            for (int i = 0; i < 2; ++i) {
                statements[i] = r.data[i].statement();
                rows[i] = result.data[i] ? result.data[i]->rowCount() : 0;
            }
            return result;
        };
        form.reset(qobject_cast<TfrmReportBase*>(sg_FindReportForm(QStringLiteral("RCR008"))->create()));
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->FormShow();
        // The whole year of the demo.
        form->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2000/01/01"));
        form->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2100/12/31"));
    }
};

// Made in main and gone before the application object.
std::unique_ptr<Demo> gDemo;
Demo& demo() { return *gDemo; }

void RCR008_ThroughTheLayer(benchmark::State& state) {
    Demo& d = demo();
    for (auto _ : state)
        if (!d.form->dxPrintClick()) state.SkipWithError("the report did not run");
    state.counters["rows"] = d.rows[0] + d.rows[1];
}

void RCR008_SqliteDirect(benchmark::State& state) {
    Demo& d = demo();
    if (d.statements[0].isEmpty()) d.form->dxPrintClick();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QDir(d.dir.filePath("demo")).filePath(QStringLiteral("KestrelHW.db")).toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    brt::sql::registerSqlServerFunctions(db, nullptr);
    QByteArray sql[2];
    for (int i = 0; i < 2; ++i) sql[i] = brt::sql::translate(d.statements[i])->steps.at(0).sql.toUtf8();
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const QByteArray& text : sql) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
                state.SkipWithError(sqlite3_errmsg(db));
                break;
            }
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                ++rows;
            }
            sqlite3_finalize(st);
        }
    }
    state.counters["rows"] = double(rows);
    sqlite3_close(db);
}

BENCHMARK(RCR008_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RCR008_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    gDemo = std::make_unique<Demo>();
    Demo& d = demo();
    const long txans = gData.Brantel.Execute(QStringLiteral("SELECT COUNT(*) FROM CRDTxans")).value(0, 0).toLongLong();
    std::printf("creditor_reports_bench: demo at scale %d built in %.1f s; %ld creditor transactions\n", d.scale,
                d.buildSeconds, txans);
    std::fflush(stdout);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gDemo.reset();
    return 0;
}
