// The heaviest creditor report, RCR008 (the transaction statement: every
// creditor transaction of the year joined to its creditor, its type and the
// voucher behind it, read twice, by date and by type), on the demo built at
// a large scale (BRT_BENCH_SCALE, default 50): the form's run through the
// database layer (criteria, extraction, both data sets opened) against the
// same translated statements stepped through SQLite directly.
#include "BenchReports.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Made in main and gone before the application object.
std::unique_ptr<BenchDemo> gDemo;
std::unique_ptr<TfrmReportBase> gForm;
// The two statements of the last run and their rows.
QString gStatements[2];
int gRows[2] = {0, 0};

void RCR008_ThroughTheLayer(benchmark::State& state) {
    bench_PrintRounds(state, *gForm, QStringLiteral("RCR008"));
    state.counters["rows"] = gRows[0] + gRows[1];
}

void RCR008_SqliteDirect(benchmark::State& state) {
    if (gStatements[0].isEmpty()) gForm->dxPrintClick();
    const SqliteFile db(gDemo->companyFile(), SqliteFile::ReadOnly);
    QByteArray sql[2];
    for (int i = 0; i < 2; ++i) sql[i] = sqlite_Translated(gStatements[i]);
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const QByteArray& text : sql) {
            rows += sqlite_StepThroughText(db, text, state);
            if (state.error_occurred()) break;
        }
        if (state.error_occurred()) break;
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK(RCR008_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RCR008_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"),
                         [](const ReportRequest& r, const ReportResult& result) {
                             for (int i = 0; i < 2; ++i) {
                                 gStatements[i] = r.data[i].statement();
                                 gRows[i] = result.data[i] ? result.data[i]->rowCount() : 0;
                             }
                         });
            bench_OwnSiteFolder(*gDemo);
            gCreditorBranch = QStringLiteral("HO");
            gForm = bench_OpenForm(QStringLiteral("RCR008"));
            // The whole year of the demo.
            gForm->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2000/01/01"));
            gForm->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2100/12/31"));
            std::printf("creditor_reports_bench: demo at scale %d built in %.1f s; %ld creditor transactions\n", gDemo->scale,
                        gDemo->buildSeconds, bench_Count(QStringLiteral("SELECT COUNT(*) FROM CRDTxans")));
        },
        [] {
            gForm.reset();
            gDemo.reset();
        });
}
