// What the SQL Server dialect layer adds to SQLite's own time: a batch of
// 10,000 INSERT statements in one transaction, through the translating
// connection and through sqlite3_exec on the same schema.
//
// Each batch is new text, as the program's batches are (their values
// differ), so the translation cache is cleared before every run; the cached
// figure is given too.
//
// Measured with callgrind (one batch each, instructions, setup included):
// sqlite3_exec 1,129 M, translating connection 1,250 M (+11%): about 8 points
// of it are the translation, the rest the runtime's own work per statement.
#include "core/db/Connection.h"
#include "core/sql/TsqlTranslator.h"
#include "BatchStatements.h"
#include "SqliteDirect.h"

#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace brt::db;

namespace {

// The whole batch as one text.
QString batch() {
    QString out;
    out.reserve(kBatchStatements * 150);
    for (int i = 0; i < kBatchStatements; ++i) out += batch_Insert(i) + kBatchSeparator;
    return out;
}

struct Files {
    QTemporaryDir dir;
    QString text = batch();
};
Files& files() {
    static Files f;
    return f;
}

void translated(benchmark::State& state, bool cached) {
    ConnectParams p;
    p.database = files().dir.filePath(cached ? "cached.db" : "translated.db");
    auto conn = makeConnection(p);
    conn->open();
    conn->execute(QStringLiteral("DROP TABLE IF EXISTS STKTransactions"));
    conn->execute(kBatchCreate);
    const QString& text = files().text;
    for (auto _ : state) {
        if (!cached) brt::sql::clearTranslationCache();
        conn->beginTransaction();
        conn->execute(text);
        conn->commit();
        state.PauseTiming();
        conn->execute(QStringLiteral("DELETE FROM STKTransactions"));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatchStatements);
}

void BM_TranslatingConnection(benchmark::State& state) { translated(state, false); }
void BM_TranslatingConnectionCached(benchmark::State& state) { translated(state, true); }

void BM_SqliteDirect(benchmark::State& state) {
    runSqliteDirect(state, files().dir.filePath("direct.db"), kBatchCreate, files().text.toUtf8(), kBatchStatements);
}

BENCHMARK(BM_SqliteDirect)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TranslatingConnection)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TranslatingConnectionCached)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
