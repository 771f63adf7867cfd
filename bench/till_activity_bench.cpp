// The heaviest extractions of the store summaries and till activity
// reports on the demo built at a large scale (BRT_BENCH_SCALE, default 50):
// RPS061, every trading store's month of daily statistics with each item's
// on-hand and price in force, and RPS029, a year of till lines of every
// branch summed per till and day. The forms' whole runs, and RPS061's
// items extraction of one store read through the database layer beside
// the same translated statement stepped through SQLite directly.
#include "BenchReports.h"

#include "core/DataModules.h"
#include "reports/sales/StoreSummaries.h"

#include <QDate>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// Made in main and gone before the application object.
std::unique_ptr<BenchDemo> gDemo;
std::map<QString, std::unique_ptr<TfrmReportBase>> gForms;
QString gItemsSql;

void run(benchmark::State& state, const char* code) {
    bench_PrintRounds(state, *gForms[QString::fromLatin1(code)], QString::fromLatin1(code));
    state.counters["rows"] = bench_LastRows();
}
void RPS061_FormRun(benchmark::State& state) { run(state, "RPS061"); }
void RPS029_FormRun(benchmark::State& state) { run(state, "RPS029"); }

void RPS061_Items_ThroughTheLayer(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) rows = gData.Brantel.OpenDataSet(gItemsSql).rowCount();
    state.counters["rows"] = rows;
}

void RPS061_Items_SqliteDirect(benchmark::State& state) {
    const SqliteFile db(gDemo->companyFile(), SqliteFile::ReadOnly);
    const QByteArray sql = sqlite_TranslatedFor(gDemo->companyFile(), {gItemsSql}).at(0);
    long rows = 0;
    for (auto _ : state) rows = sqlite_StepThroughText(db, sql, state);
    state.counters["rows"] = double(rows);
}

BENCHMARK(RPS061_FormRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPS061_Items_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPS061_Items_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPS029_FormRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(2024, 3, 15), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"));
            bench_OwnSiteFolder(*gDemo);
            gAllowViewProfit = gAllowViewCost = QStringLiteral("Y");
            // The demo's last day of trading, whatever day it was built for.
            const QDate last = QDate::fromString(
                gData.Brantel.Execute(QStringLiteral("SELECT MAX(TranDate) FROM DOCHeader")).value(0, 0).toString(),
                QStringLiteral("yyyy/MM/dd"));
            const QString to = last.toString(QStringLiteral("yyyy/MM/dd"));
            const QString month = last.addDays(-30).toString(QStringLiteral("yyyy/MM/dd"));
            const QString year = last.addDays(-364).toString(QStringLiteral("yyyy/MM/dd"));
            for (const auto& [code, from] : {std::pair{"RPS061", month}, std::pair{"RPS029", year}}) {
                auto f = bench_OpenForm(QString::fromLatin1(code));
                f->Combo(QStringLiteral("cmbBranch"))->setCurrentIndex(0);  // every branch
                f->cmbBranchChange();
                f->Edit(QStringLiteral("edFromDate"))->setText(from);
                f->Edit(QStringLiteral("edToDate"))->setText(to);
                gForms[QString::fromLatin1(code)] = std::move(f);
            }
            gItemsSql = sto_ItemsSoldSql(QStringLiteral("01"), month, to, QStringLiteral("P1"));
            std::printf("till_activity_bench: demo at scale %d built in %.1f s; %ld document lines, %ld statistics rows, %s to %s\n",
                        gDemo->scale, gDemo->buildSeconds, bench_Count(QStringLiteral("SELECT COUNT(*) FROM DOCDetails")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM STKDailyStats")), qPrintable(month), qPrintable(to));
        },
        [] {
            gForms.clear();
            gDemo.reset();
        });
}
