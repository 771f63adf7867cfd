// The heaviest adjustment reports on the demo built at a large scale
// (BRT_BENCH_SCALE, default 50): RST052 (every adjustment of every branch,
// grouped and copied into its work table) and RST054 (every open adjustment
// document with three years of history per supplier or per line), each run
// through the form, against a plain scan of the adjustments stepped through
// SQLite directly.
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
    std::unique_ptr<TfrmReportBase> rst052, rst054;
    int rows = 0;

    std::unique_ptr<TfrmReportBase> open(const char* code) {
        std::unique_ptr<TfrmReportBase> f(qobject_cast<TfrmReportBase*>(sg_FindReportForm(QLatin1String(code))->create()));
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->FormShow();
        return f;
    }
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
        gAP = gData.Brantel.Execute(QStringLiteral("SELECT MAX(AP) FROM SysAP WHERE CO = '01'")).value(0, 0).toInt();
        gUserCode = QStringLiteral("SYSTEM");
        gRootDir = dir.filePath("site") + QLatin1Char('/');
        QDir().mkpath(gRootDir);
        gWorkTableSession = QStringLiteral("1");
        sg_SetRecordedAnswer(true);
        sr_ReportServices().run = [this](const ReportRequest& r) {
            ReportResult result = sr_OpenReportData(r);
            rows = result.data[0] ? result.data[0]->rowCount() : 0;
            return result;
        };
        rst052 = open("RST052");
        rst052->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2000/01/01"));
        rst052->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2100/12/31"));
        rst052->Combo(QStringLiteral("cmbDetails"))->setCurrentIndex(1);
        rst054 = open("RST054");
        rst054->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2100/12/31"));
    }
};

std::unique_ptr<Demo> gDemo;

void run(benchmark::State& state, TfrmReportBase& form) {
    for (auto _ : state)
        if (!form.dxPrintClick()) state.SkipWithError("the report did not run");
    state.counters["rows"] = gDemo->rows;
}
void RST052_ThroughTheForm(benchmark::State& state) { run(state, *gDemo->rst052); }
void RST054_ThroughTheForm(benchmark::State& state) { run(state, *gDemo->rst054); }

void Adjustments_SqliteDirect(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QDir(gDemo->dir.filePath("demo")).filePath(QStringLiteral("KestrelHW.db")).toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    brt::sql::registerSqlServerFunctions(db, nullptr);
    const QByteArray sql = brt::sql::translate(QStringLiteral(
                                                   "SELECT T1.TxTp, T1.TranDate, T1.StockCode, T1.LinkCode, T1.WH, T1.Qty, T1.Amount, "
                                                   "T1.DTOUser, T1.Branch FROM STKTxan T1 WHERE T1.CO = '01' AND T1.TxTp IN "
                                                   "('STKADC','STKADD')"))
                               ->steps.at(0)
                               .sql.toUtf8();
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++rows;
        }
        sqlite3_finalize(st);
    }
    state.counters["rows"] = double(rows);
    sqlite3_close(db);
}

BENCHMARK(RST052_ThroughTheForm)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RST054_ThroughTheForm)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Adjustments_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    gDemo = std::make_unique<Demo>();
    const long adjustments =
        gData.Brantel.Execute(QStringLiteral("SELECT COUNT(*) FROM STKTxan WHERE TxTp IN ('STKADD','STKADC')")).value(0, 0).toLongLong();
    std::printf("adjustment_reports_bench: demo at scale %d built in %.1f s; %ld adjustments\n", gDemo->scale, gDemo->buildSeconds,
                adjustments);
    std::fflush(stdout);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gDemo.reset();
    return 0;
}
