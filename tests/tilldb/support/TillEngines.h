#pragma once
// The engines the till schema tests run on: the embedded engine (SQLite's C
// API with the translation dialect) and, where the SQLite ODBC driver is
// installed, the ODBC transport with the same translation.
#include "core/db/Connection.h"

#include <QString>
#include <memory>

namespace tilltest {

enum class Engine { Sqlite, OdbcSqlite };

const char* engineName(Engine e);

// An open connection to the database file; null with `why` set when the
// engine cannot run here.
std::unique_ptr<brt::db::Connection> openEngine(Engine e, const QString& file, QString& why);

}  // namespace tilltest
