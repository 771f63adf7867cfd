#pragma once
struct sqlite3;

namespace brt::sql {

// Registers on an SQLite connection the functions with SQL Server semantics
// (ISNULL, LEN, CHARINDEX, GETDATE, DATEADD, ...) and the collation "BRT"
// (case-insensitive, trailing blanks ignored). Returns an SQLite result code.
int registerSqlServerFunctions(sqlite3* db, char** errMsg);

}  // namespace brt::sql
