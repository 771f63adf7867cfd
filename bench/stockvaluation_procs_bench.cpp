// The valuation procedures of the embedded engine (repproc_RST018 and
// repproc_RST019 GenerateReport) on the demo at a chosen scale (default 50;
// BRT_BENCH_SCALE=1000 for the large figure): the EXEC through the database
// layer, every branch, at a day of a closed period, against the
// procedures' two reads (the valuation query and the prices) translated
// once and stepped through on SQLite directly; and the detail's CSV
// export on its thread while the event loop of the caller keeps answering.
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/procedures/EmbeddedProcedures.h"
#include "reporting/procedures/StockValuations.h"
#include "reports/stock/ValuationCsvExport.h"
#include "BenchDemo.h"
#include "QtBenchmarkMain.h"
#include "SqliteDirect.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

QString gFolder;
QTemporaryDir* gDir = nullptr;
QDate gDay;

void connect() {
    sg_ResetSession();
    sg_CreateDataModules();
    gData.ConnectDB_BRT("SQLITE", gFolder, "N", "", "", "KestrelHW");
}

// Every branch at the day, as the forms ask; an error row is the error.
brt::db::ResultSet valuation(const char* procedure, QString* error) {
    const QString period = sg_FormatDate(gDay).remove('/').left(6), day = sg_FormatDate(gDay).right(2);
    auto rs = gData.Brantel.OpenDataSet(
        QString("EXEC %1 :CO, :Branch, :WH, :Period, :Day, :CostType, :SelectItem, :PRCode, :ExcludeArchivedItems, "
                ":CriteriaSQL")
            .arg(procedure),
        {{"CO", "01"}, {"Branch", "*ALL*"}, {"WH", "*ALL*"}, {"Period", period}, {"Day", day}, {"CostType", "A"},
         {"SelectItem", "A"}, {"PRCode", "P1"}, {"ExcludeArchivedItems", "Y"}, {"CriteriaSQL", ""}});
    if (rs.rowCount() == 1 && rs.value(0, 0).toString() == "ERROR") *error = rs.value(0, 1).toString();
    return rs;
}

void runProcedure(benchmark::State& state, const char* procedure) {
    connect();
    int rows = 0;
    for (auto _ : state) {
        QString error;
        const auto rs = valuation(procedure, &error);
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        rows = rs.rowCount();
    }
    state.counters["rows"] = rows;
}

// The detail's rows written by the export thread while this thread's event
// loop runs a 1 ms timer, as the form's window does: the time to the file's
// completion, and the longest the loop waited between two of its ticks.
void BM_RST019CsvExportOnItsThread(benchmark::State& state) {
    connect();
    QString error;
    auto rows = std::make_shared<const brt::db::ResultSet>(valuation("repproc_RST019_GenerateReport", &error));
    if (!error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    gLogsDir = gDir->filePath("LOGS") + '/';
    const QString file = gDir->filePath("valuation.csv");
    qint64 longestWait = 0, ticks = 0, bytes = 0;
    for (auto _ : state) {
        TExportCSVThread thread(file, rows, "RST019");
        bool done = false, failed = false;
        QObject::connect(&thread, &TExportCSVThread::completed, [&] { done = true; });
        QObject::connect(&thread, &TExportCSVThread::failed, [&] { done = failed = true; });
        QElapsedTimer gap;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (thread.isRunning()) {
                longestWait = std::max(longestWait, gap.elapsed());
                ++ticks;
            }
            gap.restart();
        });
        timer.start(1);
        gap.start();
        thread.start();
        while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        thread.wait();
        if (failed) {
            state.SkipWithError("the export failed");
            break;
        }
        bytes = QFileInfo(file).size();
    }
    state.counters["rows"] = rows->rowCount();
    state.counters["ticks while writing"] = double(ticks) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["longest wait ms"] = double(longestWait);
    state.counters["MB"] = double(bytes) / 1e6;
}

void BM_RST019DetailThroughTheLayer(benchmark::State& state) { runProcedure(state, "repproc_RST019_GenerateReport"); }
void BM_RST018SummaryThroughTheLayer(benchmark::State& state) { runProcedure(state, "repproc_RST018_GenerateReport"); }

void BM_ValuationReadsOnSqliteDirectly(benchmark::State& state) {
    connect();
    StockAtDate at;
    at.co = "01";
    at.branch = "*ALL*";
    at.day = sg_FormatDate(gDay).right(2);
    at.ap = gData.Brantel.Execute("SELECT AP FROM SysAP WHERE CO = '01' AND FromDate <= '" + sg_FormatDate(gDay) +
                                  "' AND ToDate >= '" + sg_FormatDate(gDay) + "'")
                .value(0, 0)
                .toInt();
    const QString valuation = stk_ValuationSQL(
        at,
        "T0.Branch, T0.StockCode, T0.LinkCode, T0.Description1, T0.Supplier, T0.Units, T0.PackCase, T0.CasePall, "
        "T0.BuyCostExcl, T0.LastCostExcl, T0.AvgCostExcl, T0.RebateLastExcl, T0.RebateAvgExcl",
        "", " AND T0.StockType NOT IN ('C','X','M') AND T0.Status <> 'X'", " ORDER BY T0.Branch, T0.StockCode, T0.LinkCode");
    const QString prices = "SELECT Branch, StockCode, LinkCode, FromDate, ToDate, Excl FROM STKPrice WITH (NOLOCK) WHERE "
                           "CO = '01' AND PriceCode = 'P1' ORDER BY RecID";
    gData.CloseDB_BRT();
    const SqliteFile db(gFolder + "/KestrelHW.db");
    int rows = 0;
    for (auto _ : state) rows = sqlite_StepThrough(db, valuation, state) + sqlite_StepThrough(db, prices, state);
    state.counters["rows read"] = rows;
}

BENCHMARK(BM_RST019DetailThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RST018SummaryThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ValuationReadsOnSqliteDirectly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RST019CsvExportOnItsThread)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int scale = bench_Scale(50);
    QTemporaryDir dir;
    gDir = &dir;
    // The valuations read masters, balances, daily costs and prices: the
    // year of till sales and the movement cases are left out.
    gFolder = bench_BuildDemo(dir.path(), scale, "stockvaluation_procs_bench", {"sales", "sales_reports", "movement"});
    brt_RegisterEmbeddedProcedures();
    gDay = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 14).addMonths(-4);
    return bench_RunSpecified(argc, argv);
}
