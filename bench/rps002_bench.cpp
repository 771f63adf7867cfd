// The monthly sales audit (RPS002) on the demo built at a large scale
// (BRT_BENCH_SCALE, default 50): a year of documents of every branch and
// till, per day, through the form (criteria, extraction into its work
// table, report data opened), against the same translated query run on
// SQLite directly with its rows read.
#include "BenchReports.h"

#include <QDate>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Made in main and gone before the application object.
std::unique_ptr<BenchDemo> gDemo;
QString gSourceQuery;

// Every branch, a year, one line per day.
std::unique_ptr<TfrmReportBase> rps002() {
    auto form = bench_OpenForm(QStringLiteral("RPS002"));
    form->Combo(QStringLiteral("cmbBranch"))->setCurrentIndex(0);
    form->Combo(QStringLiteral("cmbReportType"))->setCurrentIndex(1);
    form->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2023/03/16"));
    form->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2024/03/15"));
    return form;
}

void RPS002_ThroughTheLayers(benchmark::State& state) {
    auto form = rps002();
    bench_PrintRounds(state, *form, QStringLiteral("RPS002"));
    state.counters["rows"] = bench_LastRows();
}

void RPS002_SqliteDirect(benchmark::State& state) {
    if (gSourceQuery.isEmpty()) rps002()->dxPrintClick();
    const SqliteFile db(gDemo->companyFile());
    state.counters["rows"] = sqlite_RowsEachRound(state, db, sqlite_Translated(gSourceQuery));
}

BENCHMARK(RPS002_ThroughTheLayers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPS002_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(2024, 3, 15));
            bench_SeeStatements([](const QString& sql) {
                if (sql.startsWith(QLatin1String("SELECT T0.TranDate AS [Key]"))) gSourceQuery = sql;
            });
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"));
            gAP = 113;
            gAllowViewProfit = gAllowViewCost = QStringLiteral("Y");
            std::printf("rps002_bench: demo at scale %d built in %.1f s; %ld documents\n", gDemo->scale, gDemo->buildSeconds,
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM DOCHeader")));
        },
        [] { gDemo.reset(); });
}
