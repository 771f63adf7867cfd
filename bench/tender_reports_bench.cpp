// The heaviest extraction of the voucher, tender and rewards reports:
// RPS027, every sale line of a year of every branch's documents joined to
// its header and stock item, signed by its side, for the documents paid
// with any tender and with cash; and RPS064, the rewards reconciliation's
// four sums over the same year. On the demo built at a large scale
// (BRT_BENCH_SCALE, default 50): the forms' whole runs, and RPS027's
// extraction read through the database layer beside the same translated
// statement stepped through SQLite directly.
#include "BenchReports.h"

#include "core/DataModules.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Made in main and gone before the application object.
std::unique_ptr<BenchDemo> gDemo;
std::unique_ptr<TfrmReportBase> gRps027, gRps064;
QString gSql;

void RPS027_FormRun(benchmark::State& state) {
    bench_PrintRounds(state, *gRps027, QStringLiteral("RPS027"));
    state.counters["rows"] = bench_LastRows();
}

void RPS027_Extraction_ThroughTheLayer(benchmark::State& state) { bench_ExtractThroughTheLayer(state, gSql); }
void RPS027_Extraction_SqliteDirect(benchmark::State& state) { bench_ExtractSqliteDirect(state, *gDemo, gSql); }

void RPS064_SummaryFormRun(benchmark::State& state) { bench_PrintRounds(state, *gRps064, QStringLiteral("RPS064")); }

BENCHMARK(RPS027_FormRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPS027_Extraction_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPS027_Extraction_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPS064_SummaryFormRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(2024, 3, 15), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"));
            bench_OwnSiteFolder(*gDemo);
            gAllowViewProfit = gAllowViewCost = QStringLiteral("Y");
            gRps027 = bench_OpenForm(QStringLiteral("RPS027"));
            gRps027->Combo(QStringLiteral("cmbBranch"))->setCurrentIndex(0);  // every branch
            gRps027->cmbBranchChange();
            gRps027->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2023/03/16"));
            gRps027->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2024/03/15"));
            gRps027->Combo(QStringLiteral("cmbTenderType"))->setCurrentIndex(1);  // cash
            gRps027->dxPrintClick();
            gSql = gRps027->LastPlan().data[0].statement();
            const int lines = bench_LastRows();
            gRps064 = bench_OpenForm(QStringLiteral("RPS064"));
            gRps064->Combo(QStringLiteral("cmbBranch"))->setCurrentIndex(0);
            gRps064->cmbBranchChange();
            gRps064->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2023/03/16"));
            gRps064->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2024/03/15"));
            std::printf("tender_reports_bench: demo at scale %d built in %.1f s; %ld document lines, %d RPS027 lines paid in cash\n",
                        gDemo->scale, gDemo->buildSeconds, bench_Count(QStringLiteral("SELECT COUNT(*) FROM DOCDetails")), lines);
        },
        [] {
            gRps027.reset();
            gRps064.reset();
            gDemo.reset();
        });
}
