// The stock valuations of every branch of the demo at scale 50 (or
// BRT_BENCH_SCALE, or the demo BRT_BENCH_DEMO names). The
// heaviest, RST079 (valuation by bin location, a line per item and bin):
// the form's whole extraction through the database layer (the master and
// bin query, the lines merged, the work table filled in one transaction and
// read back) against the same statements, translated once, run on SQLite
// directly. RST023 (by supplier, at a day of a closed period) likewise
// against its three reads; RST022 through the layer for comparison.
#include "BenchReports.h"

#include "core/SysFuncText.h"
#include "reports/stock/StockValuation.h"

#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> gDir;
// The folder of the demo's databases: the benchmark's own, or the one
// BRT_BENCH_DEMO names.
QString gDemo;
ValuationDate gAt;

void signOn() {
    sg_ResetSession();
    bench_ConnectCompany(gDemo);
    gCO = "01";
    gBranch = gStockBranch = gLookupBranch = "HO";
    gLookupCO = "01";
    gBranchCategory = "H";
    gCreditorBranch = "HO";
    gAP = 113;
    gWorkTableSession = "77";
    gRootDir = gDemo + "/";
    gUserCode = "SYSTEM";
    gAllowViewCost = "Y";
    gPriceCode = "P1";
    sg_SetRecordedAnswer(true);
    bench_StopAtTheData();
}

QString closedDay() {
    return sg_FormatDate(QDate(QDate::currentDate().year(), QDate::currentDate().month(), 14).addMonths(-4));
}

void runForm(benchmark::State& state, const char* code) {
    signOn();
    for (auto _ : state) {
        auto form = bench_OpenForm(QLatin1String(code));
        form->Edit("edDate")->setText(closedDay());
        if (!bench_Print(state, *form, QLatin1String(code))) break;
    }
    state.counters["lines"] = bench_LastRows();
}

void BM_RST023ThroughTheLayer(benchmark::State& state) { runForm(state, "RST023"); }
// The other valuations of every branch, for comparison.
void BM_RST022ThroughTheLayer(benchmark::State& state) { runForm(state, "RST022"); }
void BM_RST079ThroughTheLayer(benchmark::State& state) { runForm(state, "RST079"); }

void BM_RST023ReadsOnSqliteDirectly(benchmark::State& state) {
    signOn();
    const QString valuation = stv_ValuationSQL(stv_SupplierQuery("*ALL*", QString()), gAt);
    const QString prices = ValuationPriceBook::sql("*ALL*", gPriceCode);
    const QString packs = ValuationPacks::sql("*ALL*", true);
    const SqliteFile db(gDemo + "/KestrelHW.db");
    int rows = 0;
    for (auto _ : state)
        rows = sqlite_StepThrough(db, valuation, state) + sqlite_StepThrough(db, prices, state) +
               sqlite_StepThrough(db, packs, state);
    state.counters["rows read"] = rows;
}

void BM_RST079OnSqliteDirectly(benchmark::State& state) {
    signOn();
    const QString query = stv_BinValuationSQL("*ALL*", QString(), QString());
    // The lines the form writes, as one batch of statement text, translated
    // once: its INSERTs become one bound template run once per line.
    const auto rows = gData.Brantel.OpenDataSet(query);
    QString inserts;
    for (const BinLine& l : stv_BinLines(rows, "A")) inserts += stv_BinLineInsert("RST079Bench", l) + " ;\n";
    gData.CloseDB_BRT();
    const SqliteFile db(gDemo + "/KestrelHW.db");
    const auto create = brt::sql::translate(
        "CREATE TABLE RST079Bench (RecID int IDENTITY(1,1) NOT NULL, StockCode nvarchar(25) NOT NULL, LinkCode "
        "nvarchar(25) NOT NULL, Description1 nvarchar(150) NOT NULL, Onhand float DEFAULT 0, AvgCostExcl float "
        "DEFAULT 0, TotalValue float DEFAULT 0, BinLoc nvarchar(20) NOT NULL, BinOnhand float DEFAULT 0)");
    const auto insert = brt::sql::translate(inserts);
    const auto drop = brt::sql::translate("DROP TABLE RST079Bench");
    int lines = 0;
    for (auto _ : state) {
        sqlite_StepThrough(db, query, state);
        if (!sqlite_RunProgram(db, *create, state)) break;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        const bool written = sqlite_RunProgram(db, *insert, state);
        sqlite3_exec(db, written ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
        lines = sqlite_StepThrough(db, "SELECT * FROM RST079Bench ORDER BY RecID", state);
        if (!sqlite_RunProgram(db, *drop, state) || !written) break;
    }
    state.counters["lines"] = lines;
}

BENCHMARK(BM_RST079ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RST079OnSqliteDirectly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RST023ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RST023ReadsOnSqliteDirectly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RST022ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDir = std::make_unique<QTemporaryDir>();
            gDemo = bench_BuildDemo(gDir->path(), bench_Scale(50), "stockvaluation_bench");
            brt_RegisterReportForms();
            signOn();
            gAt.date = closedDay();
            gAt.day = gAt.date.right(2);
            gAt.ap = 109;
            const auto masters = gData.Brantel.Execute("SELECT COUNT(*) FROM STKMaster WHERE CO = '01'").value(0, 0).toInt();
            std::printf("stockvaluation_bench: %d master rows, valuation at %s (period %d)\n", masters, qPrintable(gAt.date),
                        gAt.ap);
        },
        [] { gDir.reset(); });
}
