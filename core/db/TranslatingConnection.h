#pragma once
#include "core/db/Connection.h"
#include "core/db/NativeSession.h"

#include <memory>

namespace brt::db {

// A connection that takes SQL Server text, translates it for SQLite and runs
// the steps on a session that speaks SQLite (the embedded engine, or the
// SQLite ODBC driver in tests).
std::unique_ptr<Connection> makeTranslatingConnection(const ConnectParams& params,
                                                      std::unique_ptr<NativeSession> session);

// The server's wording of an SQLite error text, for the messages the
// program shows. `statement` is the SQLite statement that failed.
QString sqlServerMessage(NativeSession& session, const QString& sqliteMessage, const QString& statement);

// Session numbers start above the server's system sessions.
constexpr int kFirstSpid = 50;

}  // namespace brt::db
