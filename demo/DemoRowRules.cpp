/*
 * Reads the CHECK rules out of the CREATE TABLE texts a SQLite file stores and tests its rows
 * against them. Width rules get a cheap first pass, shared among threads, that compares byte
 * lengths and flags the columns with a longer value. The calling thread then runs the real rule
 * for the flagged columns and for rules of other kinds. The second pass relies on the first being
 * complete, so the threads are joined and their errors raised before it starts. Errors inside are
 * runtime_error and leave as ScriptError.
 */
#include "demo/DemoRowRules.h"

#include "core/db/SqliteTableRebuild.h"
#include "core/sql/SqlServerFunctions.h"
#include "demo/DemoSql.h"

#include <QFile>
#include <QStringList>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace brt::demo {

namespace {

// The end of the quoted run that starts at `i` ('...', "...", [...] or
// `...`), or `i` itself when nothing is quoted there.
qsizetype skipQuoted(const QString& s, qsizetype i) {
    // The caller must pass an index inside the text. For 'it''s' starting at 0 the doubled quote
    // at 3 and 4 is stepped over and 6 is returned. A bracketed name has no doubled form, so its
    // first ] ends it. A run that is never closed ends at the last character, which also ends the
    // caller's loop.
    const QChar open = s[i];
    const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
    if (open != QLatin1Char('\'') && open != QLatin1Char('"') && open != QLatin1Char('[') && open != QLatin1Char('`')) return i;
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        if (s[j] != close) continue;
        if (close != QLatin1Char(']') && j + 1 < s.size() && s[j + 1] == close) {
            ++j;  // a doubled quote
            continue;
        }
        return j;
    }
    return s.size() - 1;
}

bool wordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Owns a connection. SQLite can hand back a handle even when opening fails, and the destructor
// closes that one too when openReadOnly throws.
struct Handle {
    sqlite3* db = nullptr;
    ~Handle() {
        if (db) sqlite3_close_v2(db);
    }
};

// Owns a prepared statement; finalizing a null one does nothing, so a failed prepare needs no
// special case. Declare it after the Handle it belongs to, so that it goes first.
struct Statement {
    sqlite3_stmt* st = nullptr;
    ~Statement() { sqlite3_finalize(st); }
};

struct Table {
    QString name;
    std::vector<RowRule> widths, others;
    // Held through a pointer because atomics cannot be moved, while a Table is moved into its
    // vector. The index is that of the rule in widths.
    std::unique_ptr<std::atomic<bool>[]> exact;  // per width rule: a value too long in bytes to pass at a glance
};

// The rowids a task tests at most.
constexpr sqlite3_int64 kRun = 20000;

// A piece of work for scan: table is an index into the list of tables, and from and to are both
// included.
struct Task {
    size_t table = 0;
    sqlite3_int64 from = 0, to = 0;
    bool whole = false;  // a table without rowids
};

// The connection is opened without SQLite's own locking, so it must not be used by two threads at
// once. The SQL Server functions are registered because a rule in the schema may call them.
void openReadOnly(Handle& h, const QString& file) {
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throw std::runtime_error(h.db ? sqlite3_errmsg(h.db) : "cannot open the file");
    char* err = nullptr;
    if (brt::sql::registerSqlServerFunctions(h.db, &err) != SQLITE_OK) {
        const std::string why = err ? err : "function registration failed";
        sqlite3_free(err);
        throw std::runtime_error(why);
    }
}

void prepare(sqlite3* db, const QString& sql, Statement& s) {
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &s.st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// A value whose bytes are within the width is within it in characters
// too; any other is left to the rule itself.
void scan(sqlite3* db, Table& t, const Task& task) {
    // Columns are selected in the order of widths, so result column c belongs to widths[c] and
    // exact[c]. For a width of 5, 'café!' has five characters but six bytes: it is flagged here
    // and passes when the rule itself runs.
    QStringList columns;
    for (const RowRule& r : t.widths) columns << brt::db::quoteIdentifier(r.column);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), brt::db::quoteIdentifier(t.name));
    if (!task.whole) sql += QStringLiteral(" WHERE rowid BETWEEN %1 AND %2").arg(task.from).arg(task.to);
    Statement s;
    prepare(db, sql, s);
    const int n = int(t.widths.size());
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW)
        for (int c = 0; c < n; ++c)
            if (sqlite3_column_bytes(s.st, c) > t.widths[size_t(c)].width)  // (none for NULL)
                t.exact[size_t(c)].store(true, std::memory_order_relaxed);
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
}

// The first row that breaks `rule`, or 0.
sqlite3_int64 breaking(sqlite3* db, const QString& table, const QString& rule, bool withRowid) {
    // A rule that yields NULL passes, as it does in a CHECK, because NOT NULL is NULL and selects
    // nothing. The three texts go in with one arg call, so a % inside a rule is not taken for a
    // marker.
    Statement s;
    prepare(db, QStringLiteral("SELECT %1 FROM %2 WHERE NOT (%3) LIMIT 1")
                    .arg(withRowid ? QStringLiteral("rowid") : QStringLiteral("1"), brt::db::quoteIdentifier(table), rule),
            s);
    const int rc = sqlite3_step(s.st);
    // Zero means that no row breaks the rule, so a rowid of 0 or below is reported as 1.
    if (rc == SQLITE_ROW) return std::max<sqlite3_int64>(1, sqlite3_column_int64(s.st, 0));
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    return 0;
}

}  // namespace

std::vector<RowRule> demoRowRules(const QString& createTable) {
    // Matches a rule such as length("Name") <= 30 OR length(rtrim("Name")) <= 30, where both
    // halves must name the same column and number. A rule spelled in another way is still tested,
    // but as a general rule without the byte pass.
    static const QRegularExpression width(
        QStringLiteral("^length\\((\"(?:[^\"]|\"\")+\")\\) <= (\\d+) OR length\\(rtrim\\(\\1\\)\\) <= \\2$"));
    std::vector<RowRule> rules;
    const QString& s = createTable;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Skipping quoted runs keeps a column named "CHECK" or a default text holding that word
        // from being read as a rule.
        const qsizetype q = skipQuoted(s, i);
        if (q != i) {
            i = q;
            continue;
        }
        // The word must stand alone: CHECKED and PRECHECK do not count.
        if (QStringView(s).mid(i, 5).compare(QLatin1String("CHECK"), Qt::CaseInsensitive) != 0 || (i > 0 && wordChar(s[i - 1])) ||
            (i + 5 < s.size() && wordChar(s[i + 5])))
            continue;
        qsizetype open = i + 5;
        while (open < s.size() && s[open].isSpace()) ++open;
        if (open >= s.size() || s[open] != QLatin1Char('(')) continue;
        // Finds the parenthesis that closes the rule. In CHECK (A IN ('(', 'x') AND (B > 0)) the
        // quoted one is not counted, and the depth returns to 0 at the last.
        int depth = 0;
        qsizetype close = open;
        for (; close < s.size(); ++close) {
            const qsizetype e = skipQuoted(s, close);
            if (e != close) {
                close = e;
                continue;
            }
            if (s[close] == QLatin1Char('(')) ++depth;
            else if (s[close] == QLatin1Char(')') && --depth == 0)
                break;
        }
        RowRule r;
        r.text = s.mid(open + 1, close - open - 1).trimmed();
        // The column stays empty for other rules, which is how the caller tells the two kinds
        // apart. A number too large for int becomes 0, which merely sends non-empty values on to
        // the exact test.
        if (const auto m = width.match(r.text); m.hasMatch()) {
            r.column = brt::db::unquoteIdentifier(m.captured(1));
            r.width = m.captured(2).toInt();
        }
        rules.push_back(std::move(r));
        i = close;
    }
    return rules;
}

void demoCheckRowRules(const QString& file, const QString& key, int threads) {
    Handle main;
    try {
        openReadOnly(main, file);
    } catch (const std::exception& e) {
        throw ScriptError(QStringLiteral("%1: cannot test the rows of %2: %3").arg(key, file, QString::fromUtf8(e.what())));
    }
    // Called outside the try, so a ScriptError from the test is not wrapped a second time.
    demoCheckRowRules(main.db, file, key, threads);
}

void demoCheckRowRules(sqlite3* db, const QString& file, const QString& key, int threads) {
    const auto fail = [&](const QString& why) {
        throw ScriptError(QStringLiteral("%1: cannot test the rows of %2: %3").arg(key, file, why));
    };
    std::vector<Table> tables;
    std::vector<Task> tasks;
    try {
        Statement list;
        // An underscore is a wildcard in LIKE, so it is escaped to leave out just the names that
        // begin with sqlite_.
        prepare(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' "
                                   "ORDER BY name"),
                list);
        while (sqlite3_step(list.st) == SQLITE_ROW) {
            Table t;
            t.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list.st, 0)));
            const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list.st, 1)));
            for (RowRule& r : demoRowRules(sql)) (r.column.isEmpty() ? t.others : t.widths).push_back(std::move(r));
            if (t.widths.empty() && t.others.empty()) continue;
            t.exact.reset(new std::atomic<bool>[t.widths.size()]);
            for (size_t c = 0; c < t.widths.size(); ++c) t.exact[c] = false;
            tables.push_back(std::move(t));
        }
        // Each table in runs of rowids, so that a large one is shared out.
        for (size_t k = 0; k < tables.size(); ++k) {
            // Tables with general rules alone need no scan; they are tested at the end.
            if (tables[k].widths.empty()) continue;
            Statement range;
            try {
                // (one aggregate a sub-query: the engine reads the ends of the table
                // then, where MIN and MAX together scan it)
                const QString table = brt::db::quoteIdentifier(tables[k].name);
                prepare(db, QStringLiteral("SELECT (SELECT MIN(rowid) FROM %1), (SELECT MAX(rowid) FROM %1)").arg(table), range);
            } catch (const std::exception&) {
                tasks.push_back({k, 0, 0, true});  // no rowids
                continue;
            }
            if (sqlite3_step(range.st) != SQLITE_ROW || sqlite3_column_type(range.st, 0) == SQLITE_NULL) continue;
            const sqlite3_int64 lo = sqlite3_column_int64(range.st, 0), hi = sqlite3_column_int64(range.st, 1);
            // Rowids 1 to 45000 become 1 to 20000, 20001 to 40000 and 40001 to 45000. The split is
            // by rowid, so gaps make a run hold fewer rows. An empty table has a NULL minimum and
            // was passed over above.
            for (sqlite3_int64 from = lo; from <= hi; from += kRun) tasks.push_back({k, from, std::min(hi, from + kRun - 1), false});
        }
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
    }

    std::atomic<size_t> next{0};
    std::mutex failure;
    QString firstError;
    // An exception that left a thread would end the program, so it is caught here and the first is
    // kept for the caller. Tables and tasks no longer change at this point; threads share them
    // without a lock and take distinct indexes from next.
    const auto work = [&](sqlite3* own) {
        try {
            Handle h;
            if (!own) {
                openReadOnly(h, file);
                own = h.db;
            }
            for (size_t i; (i = next.fetch_add(1)) < tasks.size();) scan(own, tables[tasks[i].table], tasks[i]);
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> lock(failure);
            if (firstError.isEmpty()) firstError = QString::fromUtf8(e.what());
        }
    };
    // A thread of its own reads the file's schema first (tens of
    // milliseconds for a company's): one for each ten thousand rows at most.
    sqlite3_int64 rows = 0;
    for (const Task& t : tasks) rows += t.whole ? kRun : t.to - t.from + 1;
    std::vector<std::thread> pool;
    // For 45000 rowids there are three tasks and rows / 10000 is 4, so at most three threads run.
    // With 5000 the limit would be 0, and it is raised to 1 to keep the clamp's bounds in order:
    // the caller then works alone.
    const sqlite3_int64 most = std::min<sqlite3_int64>(sqlite3_int64(tasks.size()), rows / 10000);
    const int n = int(std::clamp<sqlite3_int64>(threads, 1, std::max<sqlite3_int64>(1, most)));
    for (int t = 1; t < n; ++t) pool.emplace_back(work, nullptr);
    work(db);
    for (std::thread& t : pool) t.join();
    // A failed scan may have left long values unflagged, so the flags cannot be used after an
    // error.
    if (!firstError.isEmpty()) fail(firstError);

    // What a glance did not pass, and every other rule, as the rule says.
    // A value a statement copied on breaks the rule in every table it went
    // to: each is named, in the order of the tables' names.
    QStringList broken;
    // The query without rowid is tried after any error in the first; if the rule itself is at
    // fault, the second attempt fails as well and is reported. The row number is then 1 for
    // whichever row it found.
    const auto test = [&](const Table& t, const RowRule& r) {
        sqlite3_int64 row = 0;
        try {
            row = breaking(db, t.name, r.text, true);
        } catch (const std::exception&) {
            try {
                row = breaking(db, t.name, r.text, false);  // no rowids
            } catch (const std::exception& e) {
                fail(QString::fromUtf8(e.what()));
            }
        }
        if (!row) return;
        broken << (r.column.isEmpty()
                       ? QStringLiteral("a row of table '%1' breaks its rule CHECK (%2) (row %3)").arg(t.name, r.text).arg(row)
                       : QStringLiteral("String or binary data would be truncated in table '%1', column '%2' (row %3)")
                             .arg(t.name, r.column)
                             .arg(row));
    };
    for (const Table& t : tables) {
        for (size_t c = 0; c < t.widths.size(); ++c)
            if (t.exact[c]) test(t, t.widths[c]);
        for (const RowRule& r : t.others) test(t, r);
    }
    // Breaches are gathered and raised together, so one run names them all.
    if (!broken.isEmpty()) throw ScriptError(QStringLiteral("%1: %2.").arg(key, broken.join(QStringLiteral("; "))));
}

}  // namespace brt::demo
