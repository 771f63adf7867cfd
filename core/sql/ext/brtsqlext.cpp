// Loadable SQLite extension: registers the SQL Server functions and the
// text collation on a connection opened by another library (the SQLite ODBC
// driver loads it through its LoadExt attribute).
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "core/sql/SqlServerFunctions.h"

extern "C" int sqlite3_brtsqlext_init(sqlite3* db, char** errMsg, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    return brt::sql::registerSqlServerFunctions(db, errMsg);
}
