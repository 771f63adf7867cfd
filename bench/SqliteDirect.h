#pragma once
// The baselines: the same statements sent straight to SQLite. For the batch
// benchmarks in one transaction, on a table made as the engine makes it
// (widths checked, collation), emptied between rounds; for the report
// benchmarks the translated reads stepped through on the company database.
#include "core/db/Connection.h"
#include "core/db/EmbeddedSchema.h"
#include "core/db/NativeSession.h"
#include "core/sql/BoundLiterals.h"
#include "core/sql/SqlServerFunctions.h"
#include "core/sql/TsqlTranslator.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <vector>

// SQLite opened as the program's own connection opens it: without its
// mutex (one connection is used by one thread at a time), so that the
// baseline does not pay for locking the program does not do.
constexpr int kSqliteDirectFlags = SQLITE_OPEN_NOMUTEX;

// A database file with the SQL Server functions and the table `create`
// (SQL Server text) made as the embedded engine makes it.
inline sqlite3* openSqliteDirect(const QString& file, const QString& create) {
    const QByteArray path = file.toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.constData(), &db, kSqliteDirectFlags | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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

// A database file opened on SQLite itself, with the SQL Server functions.
class SqliteFile {
public:
    enum Mode { ReadWrite, ReadOnly };
    explicit SqliteFile(const QString& file, Mode mode = ReadWrite) {
        const QByteArray path = file.toUtf8();
        sqlite3_open_v2(path.constData(), &db_,
                        kSqliteDirectFlags | (mode == ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), nullptr);
        brt::sql::registerSqlServerFunctions(db_, nullptr);
    }
    ~SqliteFile() { sqlite3_close(db_); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;
    operator sqlite3*() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// Whether a step-through reads each column of each row or only counts rows.
enum class Cells { Read, Skip };

// Every row (and, read, every column as text, as the layer fetches them) of
// SQLite text, prepared for this call; the number of rows.
inline int sqlite_StepThroughText(sqlite3* db, const QByteArray& sql, benchmark::State& state, Cells cells = Cells::Read) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return 0;
    }
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (cells == Cells::Read)
            for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

// The first step of a statement's translation, as SQLite text.
inline QByteArray sqlite_Translated(const QString& tsql) { return brt::sql::translate(tsql)->steps.at(0).sql.toUtf8(); }

// Every row and column of a translated statement; the number of rows.
inline int sqlite_StepThrough(sqlite3* db, const QString& tsql, benchmark::State& state) {
    return sqlite_StepThroughText(db, sqlite_Translated(tsql), state);
}

// A translated batch run on SQLite as the engine runs it: its statements
// executed, its bound steps (statements of one shape, their literals lifted
// out) through their template, prepared once for the call, each step's
// literals bound as the server reads them. False (the benchmark skipped
// with SQLite's message) at the first step that fails; other kinds of step
// are refused, this runner knowing none of them.
inline bool sqlite_RunProgram(sqlite3* db, const brt::sql::Program& p, benchmark::State& state) {
    using brt::sql::Step;
    std::map<const brt::sql::BoundTemplate*, sqlite3_stmt*> prepared;
    const auto fail = [&](const char* why) {
        state.SkipWithError(why);
        for (auto& [tpl, st] : prepared) sqlite3_finalize(st);
        return false;
    };
    for (const Step& step : p.steps) {
        if (step.kind == Step::Kind::Sql) {
            if (sqlite3_exec(db, step.sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                return fail(sqlite3_errmsg(db));
            continue;
        }
        if (step.kind != Step::Kind::Bound) return fail("a step kind the direct runner does not run");
        sqlite3_stmt*& st = prepared[step.bound.get()];
        if (!st && sqlite3_prepare_v2(db, step.bound->sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return fail(sqlite3_errmsg(db));
        for (int k = 0; k < step.count; ++k) {
            const auto c = brt::sql::boundValue(p, p.literals[size_t(step.first + k)], step.bound->conversions[size_t(k)]);
            if (!c.ok()) return fail(qPrintable(c.error));
            using K = brt::sql::Value::Kind;
            const brt::sql::Value& v = c.value;
            const QByteArray text = v.kind == K::Text ? v.s.toUtf8() : QByteArray();
            switch (v.kind) {
            case K::Null: sqlite3_bind_null(st, k + 1); break;
            case K::Int: sqlite3_bind_int64(st, k + 1, v.i); break;
            case K::Real: sqlite3_bind_double(st, k + 1, v.d); break;
            case K::Text: sqlite3_bind_text64(st, k + 1, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8); break;
            case K::Blob: sqlite3_bind_blob64(st, k + 1, v.b.constData(), sqlite3_uint64(v.b.size()), SQLITE_TRANSIENT); break;
            }
        }
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(sqlite3_errmsg(db));
    }
    for (auto& [tpl, st] : prepared) sqlite3_finalize(st);
    return true;
}

// SQLite text prepared once, every round stepping through its rows (without
// reading them) and reset; the rows of the last round.
inline int sqlite_RowsEachRound(benchmark::State& state, sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* source = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &source, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return 0;
    }
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        while (sqlite3_step(source) == SQLITE_ROW) ++rows;
        sqlite3_reset(source);
    }
    sqlite3_finalize(source);
    return rows;
}

// A form's statements translated once and each round stepped through in
// turn on the database file opened read-only; counter rows (of a round).
inline void sqlite_StepThroughEachRound(benchmark::State& state, const QString& file, std::initializer_list<const char*> statements) {
    const SqliteFile db(file, SqliteFile::ReadOnly);
    std::vector<QByteArray> sql;
    for (const char* s : statements) sql.push_back(sqlite_Translated(QString::fromLatin1(s)));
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

// Statements translated as the engine translates them for this database:
// for its shapes and functions as the engine's own schema reads them (a
// function given as a query becomes a sub-query).
inline std::vector<QByteArray> sqlite_TranslatedFor(const QString& file, const QStringList& statements) {
    brt::db::ConnectParams p;
    p.database = file;
    p.createFolder = false;
    auto session = brt::db::makeSqliteSession();
    session->open(p);
    brt::db::EmbeddedSchema schema(*session);
    schema.refresh();
    std::vector<QByteArray> out;
    for (const QString& q : statements) out.push_back(brt::sql::translate(q, &schema)->steps.at(0).sql.toUtf8());
    schema.reset();
    session->close();
    return out;
}

// A report run's recorded reads (its work-table reads left out), translated
// for the database, all stepped through each round with every cell read;
// counter reads. A read SQLite cannot prepare (one of the common database)
// is passed over.
inline void sqlite_ReadsEachRound(benchmark::State& state, const QString& file, const QStringList& recorded) {
    QStringList reads;
    for (const QString& q : recorded)
        if (!q.contains(QLatin1String("##tmp_"))) reads << q;
    const std::vector<QByteArray> texts = sqlite_TranslatedFor(file, reads);
    const SqliteFile db(file, SqliteFile::ReadOnly);
    long long cells = 0;
    for (auto _ : state) {
        for (const QByteArray& sql : texts) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) continue;
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c) cells += sqlite3_column_bytes(st, c) ? 1 : 0;
            sqlite3_finalize(st);
        }
    }
    state.counters["reads"] = double(texts.size());
    benchmark::DoNotOptimize(cells);
}

// The engine's read and SQLite's read of the same statement in turn, round
// after round: counters rows, engine_ms and sqlite_ms (per round) and ratio
// (engine over SQLite); skipped where the two read different row counts.
template <typename Engine, typename Direct>
void bench_InTurn(benchmark::State& state, Engine engineRows, Direct sqliteRows) {
    double engine = 0, direct = 0;
    long long rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        rows = engineRows();
        engine += double(t.nsecsElapsed());
        t.restart();
        if (sqliteRows() != rows) state.SkipWithError("the two sides read different row counts");
        direct += double(t.nsecsElapsed());
    }
    state.counters["rows"] = double(rows);
    state.counters["engine_ms"] = engine / 1e6 / double(state.iterations());
    state.counters["sqlite_ms"] = direct / 1e6 / double(state.iterations());
    state.counters["ratio"] = direct > 0 ? engine / direct : 0;
}
