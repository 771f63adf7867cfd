// The heaviest adjustment reports on the demo built at a large scale
// (BRT_BENCH_SCALE, default 50): RST052 (every adjustment of every branch,
// grouped and copied into its work table) and RST054 (every open adjustment
// document with three years of history per supplier or per line), each run
// through the form, against a plain scan of the adjustments stepped through
// SQLite directly.
#include "BenchReports.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Made in main and gone before the application object.
std::unique_ptr<BenchDemo> gDemo;
std::unique_ptr<TfrmReportBase> gRST052, gRST054;

void RST052_ThroughTheForm(benchmark::State& state) {
    bench_PrintRounds(state, *gRST052, QStringLiteral("RST052"));
    state.counters["rows"] = bench_LastRows();
}
void RST054_ThroughTheForm(benchmark::State& state) {
    bench_PrintRounds(state, *gRST054, QStringLiteral("RST054"));
    state.counters["rows"] = bench_LastRows();
}

void Adjustments_SqliteDirect(benchmark::State& state) {
    const SqliteFile db(gDemo->companyFile(), SqliteFile::ReadOnly);
    const QByteArray sql = sqlite_Translated(QStringLiteral(
        "SELECT T1.TxTp, T1.TranDate, T1.StockCode, T1.LinkCode, T1.WH, T1.Qty, T1.Amount, T1.DTOUser, T1.Branch FROM "
        "STKTxan T1 WHERE T1.CO = '01' AND T1.TxTp IN ('STKADC','STKADD')"));
    long rows = 0;
    for (auto _ : state) {
        rows = sqlite_StepThroughText(db, sql, state);
        if (state.error_occurred()) break;
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK(RST052_ThroughTheForm)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RST054_ThroughTheForm)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Adjustments_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"));
            bench_OwnSiteFolder(*gDemo);
            gCreditorBranch = QStringLiteral("HO");
            gAP = int(bench_Count(QStringLiteral("SELECT MAX(AP) FROM SysAP WHERE CO = '01'")));
            gRST052 = bench_OpenForm(QStringLiteral("RST052"));
            gRST052->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2000/01/01"));
            gRST052->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2100/12/31"));
            gRST052->Combo(QStringLiteral("cmbDetails"))->setCurrentIndex(1);
            gRST054 = bench_OpenForm(QStringLiteral("RST054"));
            gRST054->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2100/12/31"));
            std::printf("adjustment_reports_bench: demo at scale %d built in %.1f s; %ld adjustments\n", gDemo->scale,
                        gDemo->buildSeconds,
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM STKTxan WHERE TxTp IN ('STKADD','STKADC')")));
        },
        [] {
            gRST052.reset();
            gRST054.reset();
            gDemo.reset();
        });
}
