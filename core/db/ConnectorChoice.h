#pragma once
#include "core/db/Connection.h"

#include <QString>

namespace brt::db {

// The workstation configuration file names a provider per connection in its
// Connector key ([Common], [Local]; the company rows carry their own). The
// suite's other programs share that file, so its values stay as they are and
// this is where they are given a meaning on this platform:
//
//   "SQLOLEDB.1", "SQLNCLI11", "MSOLEDBSQL", blank, or any other provider
//       a SQL Server reached over ODBC with the driver "FreeTDS", SQL Server
//       text passed through. Host "server,port" sets the port; Host
//       "server\instance" leaves the port to the driver's instance look-up.
//   "ODBC:<driver>"      the same with that ODBC driver (name from
//                        odbcinst.ini, or the full path of its library)
//   "ODBC:DSN=<name>"    the same through a DSN of odbc.ini
//   "SQLITE"             the embedded engine (SQLite, translated)
//
// The embedded engine is also chosen, whatever the connector, when Host is
// blank and DBName is a file path (has a "/" or ends in ".db").
//
// For the embedded engine Host is the data folder: blank means the
// environment variable BRT_DATA_DIR, else `defaultDataDir` (the program
// folder's "Data" sub-folder, supplied by the caller). The database file is
// <folder>/<DBName>.db; a DBName that is an absolute path is taken as it is,
// and one that already ends in ".db" gets no second suffix. The file must
// exist: neither it nor its folder is made.
ConnectParams paramsFromConnector(const QString& connector, const QString& host, const QString& database,
                                  const QString& user, const QString& password,
                                  const QString& defaultDataDir = {});

// The ODBC driver used when the connector names none.
inline constexpr const char* kDefaultOdbcDriver = "FreeTDS";

}  // namespace brt::db
