#pragma once
#include "core/db/Connection.h"
#include "core/db/NativeSession.h"

#include <QString>
#include <QStringList>

namespace brt::db {

// Catalogue answers from SQLite's own catalogue (sqlite_master,
// pragma_table_info, pragma_index_list) and the bookkeeping table
// brt_constraints. Works over any session that speaks SQLite, also the
// SQLite ODBC driver.
class SqliteCatalogue final : public Catalogue {
public:
    explicit SqliteCatalogue(NativeSession& session) : session_(session) {}

    bool tableExists(const QString& table) override;
    std::vector<ColumnInfo> columns(const QString& table) override;
    bool indexExists(const QString& table, const QString& index) override;
    bool constraintExists(const QString& table, const QString& constraint) override;
    bool procedureExists(const QString& name) override;

    // A table name as the program writes it ("[dbo].[T]", "dbo.T", "##x")
    // reduced to the name SQLite knows.
    static QString plainName(const QString& name);
    // The SQLite name of index `index` on `table`: index names are per table
    // on the server but per database in SQLite.
    static QString sqliteIndexName(const QString& table, const QString& index);
    // "NVARCHAR(30)" -> ("nvarchar", 30); "(max)" -> -1.
    static void parseType(const QString& declared, QString& base, int& width);

private:
    NativeSession& session_;
};

// The names of the columns that a CREATE TABLE text declares and the
// constraint names it carries (column and table constraints).
QStringList constraintNamesInCreate(const QString& createSql);

}  // namespace brt::db
