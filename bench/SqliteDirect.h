#pragma once
// The baseline of the batch benchmarks: the same statements sent straight to
// SQLite in one transaction, on a table made as the engine makes it (widths
// checked, collation), emptied between rounds.
#include "core/sql/SqlServerFunctions.h"
#include "core/sql/TsqlTranslator.h"

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

inline void runSqliteDirect(benchmark::State& state, const QString& file, const QString& create, const QByteArray& text,
                            int statements) {
    const QByteArray path = file.toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open(path.constData(), &db);
    brt::sql::registerSqlServerFunctions(db, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; DROP TABLE IF EXISTS \"STKTransactions\"",
                 nullptr, nullptr, nullptr);
    const QByteArray ddl = brt::sql::translate(create)->steps.at(0).sql.toUtf8();
    if (sqlite3_exec(db, ddl.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (sqlite3_exec(db, text.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM STKTransactions", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * statements);
    sqlite3_close(db);
}

// Every row and column of a translated statement, as the layer fetches them;
// the number of rows.
inline int sqlite_StepThrough(sqlite3* db, const QString& tsql, benchmark::State& state) {
    const QByteArray sql = brt::sql::translate(tsql)->steps.at(0).sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return 0;
    }
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}
