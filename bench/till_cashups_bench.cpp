// The heaviest extraction of the cash-up reports: the archived day-end
// status (RPS034 through repPOS504) of every branch and till with no date,
// whose slip counts group a year of every till's slips by branch, till and
// day, on the demo built at a large scale (BRT_BENCH_SCALE, default 50).
// The unit's whole run (cash-ups with pick-ups, slip counts, work-table
// fill, data set opened), the slip counts read through the database layer,
// and the same translated statement stepped through SQLite directly.
#include "BenchReports.h"

#include "core/DataModules.h"
#include "reports/sales/repPOS504.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Made in main and gone before the application object.
std::unique_ptr<BenchDemo> gDemo;
const Pos504Job kJob{"01", "*ALL*", "*ALL*", "", "Y", "*ALL* - All Branches", ""};
bool gHasPickups = false;

void RPS034_UnitRun(benchmark::State& state) {
    // A demo built before the cash-ups' pick-ups were there has no day-end status to print.
    if (!gHasPickups) {
        state.SkipWithError("the demo has no POSTillPickups");
        return;
    }
    for (auto _ : state)
        if (!repPOS504_Run(kJob)) state.SkipWithError("repPOS504 printed nothing");
    state.counters["rows"] = bench_LastRows();
}

void RPS034_SlipCounts_ThroughTheLayer(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) rows = gData.Brantel.OpenDataSet(repPOS504_SlipCountSql(kJob)).rowCount();
    state.counters["rows"] = rows;
}

void RPS034_SlipCounts_SqliteDirect(benchmark::State& state) {
    const SqliteFile db(gDemo->companyFile(), SqliteFile::ReadOnly);
    const QByteArray sql = sqlite_TranslatedFor(gDemo->companyFile(), {repPOS504_SlipCountSql(kJob)}).at(0);
    long rows = 0;
    for (auto _ : state) rows = sqlite_StepThroughText(db, sql, state);
    state.counters["rows"] = double(rows);
}

BENCHMARK(RPS034_UnitRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPS034_SlipCounts_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPS034_SlipCounts_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(2024, 3, 15), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"));
            bench_OwnSiteFolder(*gDemo);
            try {
                gHasPickups = bench_Count(QStringLiteral("SELECT COUNT(*) FROM POSTillPickups")) > 0;
            } catch (...) {
                gHasPickups = false;
            }
            std::printf("till_cashups_bench: demo at scale %d built in %.1f s; %ld slips, %ld cash-ups\n", gDemo->scale,
                        gDemo->buildSeconds, bench_Count(QStringLiteral("SELECT COUNT(*) FROM DOCHeader")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM POSTillHistory")));
        },
        [] { gDemo.reset(); });
}
