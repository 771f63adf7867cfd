// The supplier-return print's heaviest extraction on the demo built at a
// large scale (BRT_BENCH_SCALE, default 50; BRT_BENCH_DEMO a demo built
// beforehand): the lines of the branch's return with the most lines joined
// to their size rows, and its header joined to the creditor's address, read
// through the database layer against the same translated statements
// stepped through SQLite directly; and the whole print (reads, work tables
// filled and dropped, data sets opened) with the report's run stopping at
// its data, on a demo that holds the print's side tables (a demo built
// before them is only read).
#include "BenchReports.h"

#include "printing/GrvItemRows.h"
#include "printing/PrintRegistry.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<BenchDemo> gDemo;
GrvPrintInputs gInputs;
bool gHasSideTables = false, gHasAddress = false;

void BM_ReturnLines_ThroughTheLayer(benchmark::State& state) { bench_ExtractThroughTheLayer(state, grv_BreakdownLinesSQL(gInputs, QStringLiteral("T0.RecID"))); }
void BM_ReturnLines_SqliteDirect(benchmark::State& state) { bench_ExtractSqliteDirect(state, *gDemo, grv_BreakdownLinesSQL(gInputs, QStringLiteral("T0.RecID"))); }
bool addressed(benchmark::State& state) {
    if (!gHasAddress) state.SkipWithError("the demo's creditors have no business address");
    return gHasAddress;
}
void BM_ReturnHeader_ThroughTheLayer(benchmark::State& state) {
    if (addressed(state)) bench_ExtractThroughTheLayer(state, grv_AddressedHeadSQL(gInputs));
}
void BM_ReturnHeader_SqliteDirect(benchmark::State& state) {
    if (addressed(state)) bench_ExtractSqliteDirect(state, *gDemo, grv_AddressedHeadSQL(gInputs));
}

void BM_SupplierReturn_Print(benchmark::State& state) {
    if (!gHasSideTables) {
        state.SkipWithError("the demo has not the print's side tables");
        return;
    }
    for (auto _ : state)
        if (!prt_RunPrintUnit(QStringLiteral("repSTK213"), grv_Job(gInputs)).ok) {
            state.SkipWithError("the print did not run");
            break;
        }
    state.counters["rows"] = bench_LastRows();
}

BENCHMARK(BM_ReturnLines_ThroughTheLayer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReturnLines_SqliteDirect)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReturnHeader_ThroughTheLayer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReturnHeader_SqliteDirect)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SupplierReturn_Print)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50));
            bench_SignOn(*gDemo, QStringLiteral("01"), QStringLiteral("R"));
            bench_OwnSiteFolder(*gDemo);
            gCreditorBranch = QStringLiteral("HO");
            const auto has = [](const char* table) {
                try {
                    gData.Brantel.OpenDataSet(QStringLiteral("SELECT TOP 1 * FROM ") + QLatin1String(table));
                    return true;
                } catch (const brt::db::DbError&) {
                    return false;
                }
            };
            gHasSideTables = has("STKGRVHSupp");
            try {
                gData.Brantel.OpenDataSet(QStringLiteral("SELECT TOP 1 BusAddress1 FROM CRDMaster"));
                gHasAddress = true;
            } catch (const brt::db::DbError&) {
            }
            // The branch's return with the most lines.
            const brt::db::ResultSet largest = gData.Brantel.OpenDataSet(
                QStringLiteral("SELECT TOP 1 D.GRVNo, MAX(D.Account) AS Account, COUNT(*) AS Lines FROM STKGRVDetl D WHERE D.CO = '01' AND "
                               "D.Branch = '01' AND D.TxTp = 'STKRTD' GROUP BY D.GRVNo ORDER BY COUNT(*) DESC, D.GRVNo"));
            gInputs.branch = QStringLiteral("01");
            gInputs.txTp = QStringLiteral("STKRTD");
            // An older demo without size rows reads the lines alone.
            gInputs.sizeItems = has("STKGRVDSizes") ? QStringLiteral("Y") : QStringLiteral("N");
            gInputs.grvNo = largest.value(0, QStringLiteral("GRVNo")).toInt();
            gInputs.account = largest.value(0, QStringLiteral("Account")).toString();
            // A demo built beforehand (BRT_BENCH_DEMO) has its own scale.
            if (gDemo->existing.isEmpty())
                std::printf("supplier_return_bench: demo at scale %d built in %.1f s\n", gDemo->scale, gDemo->buildSeconds);
            std::printf("supplier_return_bench: %ld GRV lines in branch 01; return %d of %s with %d lines%s\n",
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM STKGRVDetl WHERE CO = '01' AND Branch = '01'")), gInputs.grvNo, qPrintable(gInputs.account), largest.value(0, QStringLiteral("Lines")).toInt(),
                        gInputs.sizeBreakdown() ? " by size" : " (no size rows in this demo)");
        },
        [] { gDemo.reset(); });
}
