#pragma once
#include "core/db/Connection.h"

struct sqlite3;

namespace brt::db {

// A transport's own session: it sends text that its server understands as
// written. Connections put a dialect on top of one of these.
class NativeSession {
public:
    virtual ~NativeSession() = default;
    virtual void open(const ConnectParams& params) = 0;  // throws DbError(Connect)
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // One statement; its rows when it returns any.
    virtual ResultSet run(const QString& sql, const Params& params = {}) = 0;
    // A whole batch in the server's own language (pass-through).
    virtual ResultSet runBatch(const QString& sql, const Params& params = {}) = 0;
    // Rows changed by the last statement.
    virtual long long changes() = 0;

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // The SQLite handle when the session runs in this process (functions and
    // collations are registered on it); null otherwise.
    virtual sqlite3* sqliteHandle() { return nullptr; }
};

std::unique_ptr<NativeSession> makeSqliteSession();
std::unique_ptr<NativeSession> makeOdbcSession();

}  // namespace brt::db
