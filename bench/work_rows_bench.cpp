// A report form's fill of its work table against the reads it fills it
// from: RCR011 (the purchasing stats, one work-table row per creditor
// invoice of the year) on the demo company at a large scale
// (BRT_BENCH_SCALE, default 50; BRT_BENCH_DEMO names a demo built before).
//
// Its rows go as values bound to one prepared INSERT (WorkRows): the fill
// (ReportPrintFlow::AddWorkValues and the commit of EndWorkTable) should
// cost at most twice the reads of its sources (crd_OpenWith: the invoices,
// the claims and the journals, through the database layer). For
// callgrind: `--instructions` runs the form once; bench/instructions.py
// counts each side with its own --toggle-collect and gives the ratio.
#include "BenchReports.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

std::unique_ptr<BenchDemo> gDemo;
std::unique_ptr<TfrmReportBase> gForm;

void RCR011_ThroughTheLayer(benchmark::State& state) {
    bench_PrintRounds(state, *gForm, QStringLiteral("RCR011"));
    state.counters["rows"] = bench_LastRows();
}
BENCHMARK(RCR011_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    const bool once = argc > 1 && std::strcmp(argv[1], "--instructions") == 0;
    if (once) argc = 1;
    return bench_ReportMain(
        argc, argv,
        [once] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"));
            bench_OwnSiteFolder(*gDemo);
            gCreditorBranch = QStringLiteral("HO");
            gForm = bench_OpenForm(QStringLiteral("RCR011"));
            // Every invoice of the demo.
            gForm->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2000/01/01"));
            gForm->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2100/12/31"));
            if (once) {
                gForm->dxPrintClick();
                std::printf("work_rows_bench: RCR011 wrote %d rows\n", bench_LastRows());
                gForm.reset();
                gDemo.reset();
                std::exit(0);
            }
            std::printf("work_rows_bench: demo at scale %d built in %.1f s; %ld creditor invoices\n", gDemo->scale, gDemo->buildSeconds,
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM CRDTxans WHERE TxTp = 'CRDINV' AND BaseDocNo <> ''")));
        },
        [] {
            gForm.reset();
            gDemo.reset();
        });
}
