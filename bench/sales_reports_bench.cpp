// The heaviest sales reports on the demo built at a large scale
// (BRT_BENCH_SCALE, default 50): RPS001, the daily summary procedure over a
// year of till documents of every branch and till, and RPS010, the sales
// analysis over a year of daily statistics into its work table; each run
// through the form (criteria, extraction, report data opened).
#include "BenchReports.h"

#include <QDate>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// Made in main and gone before the application object.
std::unique_ptr<BenchDemo> gDemo;
std::map<QString, std::unique_ptr<TfrmReportBase>> gForms;

void run(benchmark::State& state, const char* code) {
    bench_PrintRounds(state, *gForms[QString::fromLatin1(code)], QString::fromLatin1(code));
    state.counters["rows"] = bench_LastRows();
}
void RPS001_ThroughTheLayer(benchmark::State& state) { run(state, "RPS001"); }
void RPS010_ThroughTheLayer(benchmark::State& state) { run(state, "RPS010"); }

BENCHMARK(RPS001_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPS010_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(2024, 3, 15), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"));
            bench_OwnSiteFolder(*gDemo);
            gAllowViewProfit = gAllowViewCost = QStringLiteral("Y");
            for (const char* code : {"RPS001", "RPS010"}) {
                auto f = bench_OpenForm(QString::fromLatin1(code));
                f->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2023/03/16"));
                f->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2024/03/15"));
                gForms[QString::fromLatin1(code)] = std::move(f);
            }
            std::printf("sales_reports_bench: demo at scale %d built in %.1f s; %ld document lines, %ld statistics rows\n",
                        gDemo->scale, gDemo->buildSeconds, bench_Count(QStringLiteral("SELECT COUNT(*) FROM DOCDetails")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM STKDailyStats")));
        },
        [] {
            gForms.clear();
            gDemo.reset();
        });
}
