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
