// The heaviest reports of the purchasing performance package on the demo
// built at a large scale (BRT_BENCH_SCALE, default 50): RPS014, every
// document line with a line discount of every branch over a year, into its
// work table; RPU008, the strike rate of every open order line; RPU011, the
// orders of a day against the suppliers' stock value over every branch and
// their sales of last period. Each run through the program's layers (the
// queries translated and run, the work tables filled through the SQL batch
// and read back) against the SELECTs that run sent, translated the same way
// and run on SQLite directly, every cell read. No report is laid out.
#include "BenchReports.h"

#include "core/ui/BrtComboBox.h"
#include "core/ui/SysFuncUi.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Made in main and gone before the application object.
std::unique_ptr<BenchDemo> gDemo;
// The reads of the last run, so the baseline runs the same texts.
QStringList gReads;
bool gRecording = false;

void choose(TfrmReportBase& f, const char* combo, const char* code) {
    BrtComboBox* c = f.Combo(QLatin1String(combo));
    c->setCurrentIndex(sg_FindComboItem(QLatin1String(code), c, true));
    if (QLatin1String(combo) == QLatin1String("cmbBranch")) f.cmbBranchChange();
}

std::unique_ptr<TfrmReportBase> form(const char* code) {
    auto f = bench_OpenForm(QLatin1String(code));
    if (QLatin1String(code) == QLatin1String("RPS014")) {
        choose(*f, "cmbBranch", "*ALL*");
        f->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2023/03/16"));
        f->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2024/03/15"));
    } else if (QLatin1String(code) == QLatin1String("RPU008")) {
        choose(*f, "cmbBranch", "*ALL*");
        f->Edit(QStringLiteral("edFromDate"))->clear();
        f->Edit(QStringLiteral("edToDate"))->clear();
    } else {
        choose(*f, "cmbBranch", "01");
        f->Edit(QStringLiteral("edDate"))->setText(QStringLiteral("2024/03/12"));
    }
    return f;
}

void throughTheLayers(benchmark::State& state, const char* code) {
    auto f = form(code);
    bench_PrintRounds(state, *f, QLatin1String(code));
    state.counters["rows"] = bench_LastRows();
    state.counters["scale"] = gDemo->scale;
}

// The run's own reads, translated as the engine translates them, on SQLite.
void sqliteDirect(benchmark::State& state, const char* code) {
    gReads.clear();
    gRecording = true;
    form(code)->dxPrintClick();
    gRecording = false;
    sqlite_ReadsEachRound(state, gDemo->companyFile(), gReads);
}

void RPS014_ThroughTheLayers(benchmark::State& s) { throughTheLayers(s, "RPS014"); }
void RPS014_SqliteDirect(benchmark::State& s) { sqliteDirect(s, "RPS014"); }
void RPU008_ThroughTheLayers(benchmark::State& s) { throughTheLayers(s, "RPU008"); }
void RPU008_SqliteDirect(benchmark::State& s) { sqliteDirect(s, "RPU008"); }
void RPU011_ThroughTheLayers(benchmark::State& s) { throughTheLayers(s, "RPU011"); }
void RPU011_SqliteDirect(benchmark::State& s) { sqliteDirect(s, "RPU011"); }

BENCHMARK(RPS014_ThroughTheLayers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPS014_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPU008_ThroughTheLayers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPU008_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPU011_ThroughTheLayers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPU011_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(2024, 3, 15));
            bench_SeeStatements([](const QString& sql) {
                if (gRecording && sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) gReads << sql;
            });
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"));
            gAP = 113;
            gAllowViewProfit = gAllowViewCost = QStringLiteral("Y");
            std::printf("purchasing_performance_bench: demo at scale %d built in %.1f s; %ld document lines, %ld order lines, "
                        "%ld stock balances\n",
                        gDemo->scale, gDemo->buildSeconds, bench_Count(QStringLiteral("SELECT COUNT(*) FROM DOCDetails")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM PURORDDet")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM STKBalance")));
        },
        [] { gDemo.reset(); });
}
