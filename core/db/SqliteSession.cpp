// The SQLite transport: one database file opened through SQLite's C API,
// with the SQL Server functions and collation registered on the handle.
#include "core/db/NativeSession.h"
#include "core/sql/SqlServerFunctions.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace brt::db {

namespace {

// SQLite counts every allocation under one process-wide mutex unless told
// not to; sessions on several threads (the demo builder's databases, a
// report beside a log-in) then queue on it. Nothing reads the counts. The
// setting must come before SQLite initialises itself: after that the call
// is refused and changes nothing.
void configureSqliteOnce() {
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

ColumnType typeFromDecl(const char* decl) {
    if (!decl || !*decl) return ColumnType::Unknown;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.startsWith("BIT")) return ColumnType::Boolean;
    if (d.contains("DATE") || d.contains("TIME")) return ColumnType::Date;
    if (d.contains("INT")) return ColumnType::Integer;
    if (d.contains("CHAR") || d.contains("TEXT") || d.contains("CLOB") || d.contains("VARIANT"))
        return ColumnType::Text;
    if (d.contains("BLOB") || d.contains("IMAGE") || d.contains("BINARY")) return ColumnType::Blob;
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB") || d.contains("DEC") ||
        d.contains("NUMERIC") || d.contains("MONEY"))
        return ColumnType::Float;
    return ColumnType::Unknown;
}

int widthFromDecl(const char* decl) {
    if (!decl) return 0;
    const QByteArray d(decl);
    const int open = d.indexOf('(');
    if (open < 0) return 0;
    const int close = d.indexOf(')', open);
    const QByteArray inner = d.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed();
    if (inner.compare("max", Qt::CaseInsensitive) == 0) return -1;
    const int comma = inner.indexOf(',');
    bool ok = false;
    const int w = inner.left(comma < 0 ? inner.size() : comma).trimmed().toInt(&ok);
    return ok ? w : 0;
}

ColumnType typeFromValue(int sqliteType) {
    switch (sqliteType) {
    case SQLITE_INTEGER: return ColumnType::Integer;
    case SQLITE_FLOAT: return ColumnType::Float;
    case SQLITE_TEXT: return ColumnType::Text;
    case SQLITE_BLOB: return ColumnType::Blob;
    default: return ColumnType::Unknown;
    }
}

// The handles of closed connections, kept a while for the next open of the
// same file with the same settings, as the server's client library keeps
// its connections: SQLite's reading of the schema (the parse of every table
// and index, most of an open's work on a company database) and the
// statements prepared on the handle go on serving. A handle is put back
// reset: no transaction, the session's temporary objects dropped (the
// engine's own "brt_" bookkeeping kept), its functions registered afresh
// when taken; its file's committed pages checkpointed, so that the file is
// whole on its own. Handles idle past a minute are closed.
struct ParkedHandle {
    QString key;
    sqlite3* db = nullptr;
    QHash<QString, sqlite3_stmt*> cache;
    qint64 since = 0;
};

void closeHandle(ParkedHandle& h) {
    for (sqlite3_stmt* st : std::as_const(h.cache)) sqlite3_finalize(st);
    h.cache.clear();
    sqlite3_close_v2(h.db);
    h.db = nullptr;
}

class HandlePool {
public:
    static HandlePool& instance() {
        // Never destroyed: connections of static objects close after exit's
        // own clean-up, which has closed the kept handles by then.
        static HandlePool* pool = [] {
            auto* p = new HandlePool;
            std::atexit([] { instance().drain(); });
            return p;
        }();
        return *pool;
    }

    bool take(const QString& key, ParkedHandle& out) {
        std::lock_guard<std::mutex> lock(mutex_);
        expire();
        for (auto it = parked_.begin(); it != parked_.end(); ++it) {
            if (it->key != key) continue;
            out = std::move(*it);
            parked_.erase(it);
            return true;
        }
        return false;
    }

    // False when the pool keeps no more (the caller closes the handle).
    bool put(ParkedHandle h) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) return false;
        expire();
        h.since = clock_.elapsed();
        parked_.push_back(std::move(h));
        while (parked_.size() > kMax) {
            closeHandle(parked_.front());
            parked_.erase(parked_.begin());
        }
        return true;
    }

    void drain() {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
        for (ParkedHandle& h : parked_) closeHandle(h);
        parked_.clear();
    }

private:
    HandlePool() { clock_.start(); }

    void expire() {
        const qint64 now = clock_.elapsed();
        for (auto it = parked_.begin(); it != parked_.end();) {
            if (now - it->since > kIdleMs) {
                closeHandle(*it);
                it = parked_.erase(it);
            } else {
                ++it;
            }
        }
    }

    static constexpr size_t kMax = 8;
    static constexpr qint64 kIdleMs = 60000;
    std::mutex mutex_;
    std::vector<ParkedHandle> parked_;
    QElapsedTimer clock_;
    bool closed_ = false;
};

// What a kept handle must match: the file itself (its path, device and
// inode: a file made anew at the path is another file) and the settings the
// open gave the handle. Empty: not kept (a memory database, a file that
// cannot be told apart, and an open that may make its file: a tool that
// makes databases, as the demo builder, renames or removes them after, and
// a kept handle would keep their log files open under the old name).
QString poolKey(const QString& file, const ConnectParams& params) {
    if (params.createFile) return QString();
    struct stat st;
    const QByteArray path = QFile::encodeName(QFileInfo(file).absoluteFilePath());
    if (::stat(path.constData(), &st) != 0) return QString();
    return QStringLiteral("%1|%2:%3|%4|%5")
        .arg(QString::fromLocal8Bit(path))
        .arg(qulonglong(st.st_dev))
        .arg(qulonglong(st.st_ino))
        .arg(params.cacheMegabytes)
        .arg(QStringLiteral("%1%2").arg(params.durable ? 1 : 0).arg(params.checkRows ? 1 : 0));
}

class SqliteSession final : public NativeSession {
public:
    ~SqliteSession() override { close(); }

    void open(const ConnectParams& params) override {
        close();
        QString file = params.database.trimmed();
        if (file.isEmpty()) file = QStringLiteral(":memory:");
        const bool memory = file == QLatin1String(":memory:");
        if (!memory) {
            const QFileInfo fi(file);
            if (!params.createFile && !fi.isFile())
                throw DbError(DbError::Kind::Connect,
                              QStringLiteral("Cannot open database \"%1\": there is no such database file").arg(file));
            if (params.createFolder && params.createFile) QDir().mkpath(fi.absolutePath());
        }
        // The busy time-out: several programs share one file; wait for a
        // lock as long as a server connection would wait to connect.
        const int timeout = params.connectTimeoutSeconds > 0 ? params.connectTimeoutSeconds : 15;
        const QString key = memory ? QString() : poolKey(file, params);
        if (!key.isEmpty()) {
            ParkedHandle kept;
            if (HandlePool::instance().take(key, kept)) {
                char* err = nullptr;
                if (brt::sql::registerSqlServerFunctions(kept.db, &err) == SQLITE_OK) {
                    db_ = kept.db;
                    cache_ = std::move(kept.cache);
                    key_ = key;
                    sqlite3_busy_timeout(db_, timeout * 1000);
                    return;
                }
                sqlite3_free(err);
                closeHandle(kept);
            }
        }
        configureSqliteOnce();
        sqlite3* db = nullptr;
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (params.createFile ? SQLITE_OPEN_CREATE : 0);
        const int rc = sqlite3_open_v2(file.toUtf8().constData(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            const QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
            if (db) sqlite3_close_v2(db);
            throw DbError(DbError::Kind::Connect,
                          QStringLiteral("Cannot open database \"%1\": %2").arg(file, why));
        }
        db_ = db;
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, timeout * 1000);
        char* err = nullptr;
        if (brt::sql::registerSqlServerFunctions(db_, &err) != SQLITE_OK) {
            const QString why = err ? QString::fromUtf8(err) : QStringLiteral("function registration failed");
            sqlite3_free(err);
            close();
            throw DbError(DbError::Kind::Connect, why);
        }
        try {
            if (!memory && params.durable) {
                runText(QStringLiteral("PRAGMA journal_mode=WAL"), {});
                runText(QStringLiteral("PRAGMA synchronous=NORMAL"), {});
            } else if (!memory) {
                // Each page is written once, straight into the file (the
                // log would take it first and copy it over later), and no
                // other connection asks for the file's locks meanwhile.
                runText(QStringLiteral("PRAGMA journal_mode=OFF"), {});
                runText(QStringLiteral("PRAGMA synchronous=OFF"), {});
                runText(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"), {});
            }
            if (params.cacheMegabytes > 0)
                runText(QStringLiteral("PRAGMA cache_size=-%1").arg(qint64(params.cacheMegabytes) * 1024), {});
            if (!params.checkRows) runText(QStringLiteral("PRAGMA ignore_check_constraints=1"), {});
        } catch (const DbError& e) {
            close();
            throw DbError(DbError::Kind::Connect,
                          QStringLiteral("Cannot open database \"%1\": %2").arg(file, e.message()));
        }
        // Keyed once the file surely exists (an open may have made it).
        key_ = memory ? QString() : poolKey(file, params);
    }

    void close() override {
        if (!db_) return;
        const QString key = std::exchange(key_, QString());
        if (!key.isEmpty() && resetForReuse()) {
            ParkedHandle h{key, db_, std::move(cache_), 0};
            cache_.clear();
            db_ = nullptr;
            if (HandlePool::instance().put(std::move(h))) return;
            closeHandle(h);
            return;
        }
        clearCache();
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    bool isOpen() const override { return db_ != nullptr; }

    ResultSet run(const QString& sql, const Params& params) override { return runText(sql, params); }
    ResultSet runBatch(const QString& sql, const Params& params) override { return runText(sql, params); }

    long long changes() override { return changes_; }

    void begin() override {
        requireOpen();
        runText(QStringLiteral("BEGIN IMMEDIATE"), {});
    }
    void commit() override {
        requireOpen();
        if (!sqlite3_get_autocommit(db_)) runText(QStringLiteral("COMMIT"), {});
    }
    void rollback() override {
        requireOpen();
        // A failed statement may already have ended the transaction.
        if (!sqlite3_get_autocommit(db_)) runText(QStringLiteral("ROLLBACK"), {});
    }

    sqlite3* sqliteHandle() override { return db_; }

private:
    void requireOpen() const {
        if (!db_) throw DbError(DbError::Kind::NotOpen, QStringLiteral("The connection is not open."));
    }

    // The handle as a new connection finds it, but for the schema read and
    // the statements prepared; false when it cannot be (a statement still
    // running, one its owner has not finalized, an error on the way).
    bool resetForReuse() {
        for (sqlite3_stmt* st = sqlite3_next_stmt(db_, nullptr); st; st = sqlite3_next_stmt(db_, st)) {
            if (sqlite3_stmt_busy(st)) return false;
            bool cached = false;
            for (sqlite3_stmt* c : std::as_const(cache_)) cached = cached || c == st;
            if (!cached) return false;
        }
        try {
            if (!sqlite3_get_autocommit(db_)) runText(QStringLiteral("ROLLBACK"), {});
            const ResultSet temp = runText(QStringLiteral("SELECT type, name FROM temp.sqlite_master WHERE type IN ('table', 'view') "
                                                          "AND substr(name, 1, 4) <> 'brt_' AND substr(name, 1, 7) <> 'sqlite_'"),
                                           {});
            for (int r = 0; r < temp.rowCount(); ++r) {
                const QString name = temp.value(r, 1).toString().replace(QLatin1Char('"'), QLatin1String("\"\""));
                runText(QStringLiteral("DROP %1 IF EXISTS temp.\"%2\"")
                            .arg(temp.value(r, 0).toString() == QLatin1String("view") ? QStringLiteral("VIEW") : QStringLiteral("TABLE"), name),
                        {});
            }
            runText(QStringLiteral("PRAGMA ignore_check_constraints = 0"), {});
            runText(QStringLiteral("PRAGMA legacy_alter_table = OFF"), {});
            if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK) return false;
        } catch (const DbError&) {
            return false;
        }
        return true;
    }

    [[noreturn]] void fail() { throw DbError(DbError::Kind::Sql, QString::fromUtf8(sqlite3_errmsg(db_))); }

    void clearCache() {
        for (sqlite3_stmt* st : std::as_const(cache_)) sqlite3_finalize(st);
        cache_.clear();
    }

    static bool onlyBlanks(const char* p, const char* end) {
        for (; p < end; ++p)
            if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';' && *p != '\0') return false;
        return true;
    }

    // Runs a prepared statement and leaves it reset for its next use.
    ResultSet runPrepared(sqlite3_stmt* st, const Params& params) {
        try {
            bind(st, params);
            ResultSet rs = step(st);
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            return rs;
        } catch (...) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            throw;
        }
    }

    // Runs every statement of the text in order (SQLite's own language).
    ResultSet runText(const QString& sql, const Params& params) {
        requireOpen();
        // Statements with parameters are the ones run again and again
        // (look-ups, the catalogue, row-by-row writes): keep them prepared.
        if (!params.isEmpty()) {
            const auto it = cache_.constFind(sql);
            if (it != cache_.constEnd()) return runPrepared(it.value(), params);
        }
        const QByteArray utf8 = sql.toUtf8();
        const char* start = utf8.constData();
        const char* p = start;
        const char* end = p + utf8.size();
        ResultSet last;
        bool haveResult = false;
        while (p < end) {
            sqlite3_stmt* st = nullptr;
            const char* tail = nullptr;
            if (sqlite3_prepare_v2(db_, p, int(end - p), &st, &tail) != SQLITE_OK) {
                sqlite3_finalize(st);
                fail();
            }
            const bool whole = p == start && onlyBlanks(tail, end);
            if (!st && tail == p) {
                // SQLite reads text only to a NUL: what follows it is never
                // read, and would be met again and again.
                if (onlyBlanks(p + 1, end) && *p == '\0') break;
                throw DbError(DbError::Kind::Sql, QStringLiteral("Incorrect syntax near '%1'.")
                                                      .arg(QString::fromUtf8(p, int(std::min<ptrdiff_t>(end - p, 20)))
                                                               .replace(QChar(0), QStringLiteral("\\0"))));
            }
            p = tail;
            if (!st) continue;  // only blanks or a comment were left
            ResultSet rs;
            if (whole && !params.isEmpty() && sqlite3_bind_parameter_count(st) > 0) {
                if (cache_.size() >= kCacheSize) clearCache();
                cache_.insert(sql, st);
                rs = runPrepared(st, params);
            } else {
                try {
                    bind(st, params);
                    rs = step(st);
                } catch (...) {
                    sqlite3_finalize(st);
                    throw;
                }
                sqlite3_finalize(st);
            }
            if (rs.columnCount() > 0 || !haveResult) {
                haveResult = rs.columnCount() > 0;
                last = std::move(rs);
            }
        }
        return last;
    }

    void bind(sqlite3_stmt* st, const Params& params) {
        const int n = sqlite3_bind_parameter_count(st);
        for (int i = 1; i <= n; ++i) {
            const char* raw = sqlite3_bind_parameter_name(st, i);
            if (!raw) {
                throw DbError(QStringLiteral("Unnamed statement parameter %1: parameters are written \":name\".").arg(i));
            }
            const QString name = QString::fromUtf8(raw + 1);
            auto it = params.constFind(name);
            if (it == params.constEnd()) {
                for (auto j = params.constBegin(); j != params.constEnd(); ++j)
                    if (j.key().compare(name, Qt::CaseInsensitive) == 0) {
                        it = j;
                        break;
                    }
            }
            if (it == params.constEnd()) {
                throw DbError(QStringLiteral("No value was given for the parameter \"%1\".").arg(QString::fromUtf8(raw)));
            }
            if (bindValue(st, i, it.value()) != SQLITE_OK) fail();
        }
    }

    static int bindValue(sqlite3_stmt* st, int i, const QVariant& v) {
        if (!v.isValid() || v.isNull()) return sqlite3_bind_null(st, i);
        switch (v.typeId()) {
        case QMetaType::Bool: return sqlite3_bind_int(st, i, v.toBool() ? 1 : 0);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar: return sqlite3_bind_int64(st, i, v.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float: return sqlite3_bind_double(st, i, v.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            return sqlite3_bind_blob64(st, i, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        }
        case QMetaType::QDate: {
            const QByteArray t = v.toDate().toString(QStringLiteral("yyyy/MM/dd")).toUtf8();
            return sqlite3_bind_text64(st, i, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        case QMetaType::QDateTime: {
            const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss.zzz")).toUtf8();
            return sqlite3_bind_text64(st, i, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            return sqlite3_bind_text64(st, i, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        }
    }

    ResultSet step(sqlite3_stmt* st) {
        const int ncol = sqlite3_column_count(st);
        std::vector<ColumnDef> cols(size_t(ncol > 0 ? ncol : 0));
        for (int c = 0; c < ncol; ++c) {
            const char* decl = sqlite3_column_decltype(st, c);
            cols[size_t(c)].name = QString::fromUtf8(sqlite3_column_name(st, c));
            cols[size_t(c)].type = typeFromDecl(decl);
            if (cols[size_t(c)].type == ColumnType::Text) cols[size_t(c)].width = widthFromDecl(decl);
        }
        ResultSet rs(std::move(cols));
        const bool readOnly = sqlite3_stmt_readonly(st) != 0;
        const sqlite3_int64 before = sqlite3_total_changes64(db_);
        // Per column: whether its type is known yet, and whether it is read
        // as floating point (a decimal column keeps whole numbers as
        // integers; the program reads decimals as floating point).
        enum : uint8_t { Untyped, Typed, Real };
        std::vector<uint8_t> how(size_t(ncol > 0 ? ncol : 0), Typed);
        int untyped = 0;
        for (int c = 0; c < ncol; ++c) {
            const ColumnType ct = rs.columns()[size_t(c)].type;
            how[size_t(c)] = ct == ColumnType::Unknown ? Untyped : ct == ColumnType::Float ? Real : Typed;
            if (ct == ColumnType::Unknown) ++untyped;
        }
        for (;;) {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) fail();
            for (int c = 0; c < ncol; ++c) {
                // One look-up of the cell, then its value as it is held.
                sqlite3_value* v = sqlite3_column_value(st, c);
                const int t = sqlite3_value_type(v);
                switch (t) {
                case SQLITE_NULL: rs.appendNull(); break;
                case SQLITE_INTEGER:
                    if (how[size_t(c)] == Real) rs.appendReal(double(sqlite3_value_int64(v)));
                    else rs.appendInteger(sqlite3_value_int64(v));
                    break;
                case SQLITE_FLOAT: rs.appendReal(sqlite3_value_double(v)); break;
                case SQLITE_BLOB: {
                    const void* p = sqlite3_value_blob(v);
                    rs.appendBlob(static_cast<const char*>(p), sqlite3_value_bytes(v));
                    break;
                }
                default: {
                    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
                    rs.appendText(p, sqlite3_value_bytes(v));
                }
                }
                if (untyped && how[size_t(c)] == Untyped && t != SQLITE_NULL) {
                    rs.setColumnType(c, typeFromValue(t));
                    how[size_t(c)] = Typed;
                    --untyped;
                }
            }
        }
        changes_ = readOnly ? rs.rowCount() : (sqlite3_total_changes64(db_) - before);
        return rs;
    }

    static constexpr int kCacheSize = 64;
    sqlite3* db_ = nullptr;
    QString key_;  // where the handle is kept when closed (empty: not kept)
    long long changes_ = 0;
    QHash<QString, sqlite3_stmt*> cache_;
};

}  // namespace

std::unique_ptr<NativeSession> makeSqliteSession() { return std::make_unique<SqliteSession>(); }

}  // namespace brt::db
