// The company batch path end to end: 10,000 INSERT statements added with
// sg_AddSQL and run by gData.brt_ExecSQL on the embedded engine, against the
// same text run by sqlite3_exec in one transaction on the same schema.
//
// The two run in interleaved rounds (each round one batch on each side), so
// that the machine's load falls on both alike. `--instructions brt|sqlite`
// runs one batch of one side, for callgrind: bench/instructions.py gives the
// ratio of instructions, the figure that guards this path (target: the
// engine at most half of sqlite3_exec).
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/sql/TsqlTranslator.h"
#include "BatchStatements.h"
#include "QtBenchmarkMain.h"
#include "SqliteDirect.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>

namespace {

QStringList statements() {
    QStringList out;
    for (int i = 0; i < kBatchStatements; ++i) out << batch_Insert(i);
    return out;
}

struct Sides {
    QTemporaryDir dir;
    QStringList lines = statements();
    QByteArray text;
    sqlite3* direct = nullptr;

    Sides() {
        for (const auto& l : lines) text += (l + kBatchSeparator).toUtf8();
        gRootDir = dir.path() + "/";
        // The program opens only databases that are there.
        sqlite3_close(openSqliteDirect(dir.filePath("batch.db"), kBatchCreate));
        if (!gData.ConnectDB_BRT("SQLITE", dir.path(), "N", "", "", "batch")) std::fprintf(stderr, "no connection\n");
        gData.Brantel.Execute("DROP TABLE IF EXISTS STKTransactions");
        gData.Brantel.Execute(kBatchCreate);
        direct = openSqliteDirect(dir.filePath("direct.db"), kBatchCreate);
    }
    ~Sides() {
        sqlite3_close(direct);
        gData.CloseDB_BRT();
    }
    void empty() {
        gData.Brantel.Execute("DELETE FROM STKTransactions");
        sqlite3_exec(direct, "DELETE FROM STKTransactions", nullptr, nullptr, nullptr);
    }
};

Sides& sides() {
    static Sides s;
    return s;
}

}  // namespace

namespace {

bool brtBatch() {
    // Each run is new text, as the program's batches are.
    brt::sql::clearTranslationCache();
    sg_ClearSQL();
    for (const auto& l : sides().lines) sg_AddSQL(l);
    return gData.brt_ExecSQL(1);
}

bool sqliteBatch() { return runSqliteBatch(sides().direct, sides().text); }

}  // namespace

// The measured calls, apart, for callgrind's --toggle-collect.
extern "C" __attribute__((noinline)) bool brtBatchOnce() { return brtBatch(); }
extern "C" __attribute__((noinline)) bool sqliteBatchOnce() { return sqliteBatch(); }

namespace {

void BM_InterleavedRounds(benchmark::State& state) {
    Sides& s = sides();
    double brt = 0, direct = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!brtBatchOnce()) {
            state.SkipWithError("batch failed");
            break;
        }
        brt += double(t.nsecsElapsed());
        t.restart();
        if (!sqliteBatchOnce()) {
            state.SkipWithError("sqlite3_exec failed");
            break;
        }
        direct += double(t.nsecsElapsed());
        state.PauseTiming();
        s.empty();
        state.ResumeTiming();
    }
    state.counters["brt_ms"] = brt / 1e6 / double(state.iterations());
    state.counters["sqlite3_exec_ms"] = direct / 1e6 / double(state.iterations());
    state.counters["ratio"] = direct > 0 ? brt / direct : 0;
    state.SetItemsProcessed(state.iterations() * kBatchStatements * 2);
}
BENCHMARK(BM_InterleavedRounds)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--instructions") != 0) continue;
        Sides& s = sides();
        // A first round of each warms both databases alike.
        brtBatch();
        sqliteBatch();
        s.empty();
        const bool ok = std::strcmp(argv[i + 1], "brt") == 0 ? brtBatchOnce() : sqliteBatchOnce();
        std::printf("%s: %s\n", argv[i + 1], ok ? "ran" : "failed");
        return ok ? 0 : 1;
    }
    return bench_RunSpecified(argc, argv);
}
