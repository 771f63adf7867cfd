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

// A database file with the SQL Server functions and the table `create`
// (SQL Server text) made as the embedded engine makes it.
inline sqlite3* openSqliteDirect(const QString& file, const QString& create) {
    const QByteArray path = file.toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open(path.constData(), &db);
    brt::sql::registerSqlServerFunctions(db, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; DROP TABLE IF EXISTS \"STKTransactions\"",
                 nullptr, nullptr, nullptr);
    const QByteArray ddl = brt::sql::translate(create)->steps.at(0).sql.toUtf8();
    sqlite3_exec(db, ddl.constData(), nullptr, nullptr, nullptr);
    return db;
}

// One batch of SQLite text in one transaction, as sqlite3_exec runs it.
inline bool runSqliteBatch(sqlite3* db, const QByteArray& text) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const bool ok = sqlite3_exec(db, text.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

inline void runSqliteDirect(benchmark::State& state, const QString& file, const QString& create, const QByteArray& text,
                            int statements) {
    sqlite3* db = openSqliteDirect(file, create);
    for (auto _ : state) {
        if (!runSqliteBatch(db, text)) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM STKTransactions", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * statements);
    sqlite3_close(db);
}
