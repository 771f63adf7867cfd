// The movement reports RST056 (fast movers of branch 01 over a year, the
// top 100) and RST064 (every warehouse of branch 01 over four periods) on
// the demo built at a large scale (BRT_BENCH_SCALE, default 50): the run
// through the program's layers (each query translated and run, the work
// table filled through the SQL batch and read back) against the SELECTs
// that run sent, translated the same way and run on SQLite directly, every
// cell read. No report is laid out.
#include "BenchReports.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

// Made in main and gone before the application object.
std::unique_ptr<BenchDemo> gDemo;
// The reads of the last run, so the baseline runs the same texts.
QStringList gReads;
bool gRecording = false;

std::unique_ptr<TfrmReportBase> form(const char* code, const char* from, const char* to) {
    auto f = bench_OpenForm(QLatin1String(code));
    f->Edit(QStringLiteral("edFromDate"))->setText(QLatin1String(from));
    f->Edit(QStringLiteral("edToDate"))->setText(QLatin1String(to));
    return f;
}

void throughTheLayers(benchmark::State& state, const char* code, const char* from, const char* to) {
    auto f = form(code, from, to);
    bench_PrintRounds(state, *f, QLatin1String(code));
    state.counters["lines"] = bench_LastRows();
    state.counters["scale"] = gDemo->scale;
}

// The run's own reads, translated as the engine translates them, on SQLite.
void sqliteDirect(benchmark::State& state, const char* code, const char* from, const char* to) {
    gReads.clear();
    gRecording = true;
    form(code, from, to)->dxPrintClick();
    gRecording = false;
    sqlite_ReadsEachRound(state, gDemo->companyFile(), gReads);
}

void RST056_ThroughTheLayers(benchmark::State& s) { throughTheLayers(s, "RST056", "2023/04/01", "2024/03/15"); }
void RST056_SqliteDirect(benchmark::State& s) { sqliteDirect(s, "RST056", "2023/04/01", "2024/03/15"); }
void RST064_ThroughTheLayers(benchmark::State& s) { throughTheLayers(s, "RST064", "2023/12/01", "2024/03/15"); }
void RST064_SqliteDirect(benchmark::State& s) { sqliteDirect(s, "RST064", "2023/12/01", "2024/03/15"); }

BENCHMARK(RST056_ThroughTheLayers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RST056_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RST064_ThroughTheLayers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RST064_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(2024, 3, 15));
            bench_SeeStatements([](const QString& sql) {
                if (gRecording && sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) gReads << sql;
            });
            bench_SignOn(*gDemo, QStringLiteral("01"), QStringLiteral("T"));
            gAP = 113;
            std::printf("movement_bench: demo at scale %d built in %.0f ms\n", gDemo->scale, gDemo->buildSeconds * 1000);
        },
        [] { gDemo.reset(); });
}
