#pragma once
#include "core/db/NativeSession.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace brt::db {

// A table's CREATE text taken apart: SQLite cannot alter a column or a
// constraint in place, so those changes rebuild the table from an edited
// copy of its definition.
struct TableDefinition {
    QString schema;     // "main" or "temp"
    QString name;       // as stored
    QString createSql;  // as stored in sqlite_master
    QStringList items;  // column definitions and table constraints, in order
    QString tail;       // text after the closing parenthesis (WITHOUT ROWID, ...)
};

// The definition of `table` (TEMP tables first, as the server's #names);
// empty when there is no such table.
std::optional<TableDefinition> loadTableDefinition(NativeSession& session, const QString& table);

QString quoteIdentifier(const QString& name);
QString unquoteIdentifier(const QString& token);

// The column an item defines; empty for a table constraint.
QString itemColumnName(const QString& item);
// Constraint names (after CONSTRAINT) in an item.
QStringList itemConstraintNames(const QString& item);
// The item with the named column constraint removed; the item unchanged
// when it has none of that name.
QString removeColumnConstraint(const QString& item, const QString& name);
// The DEFAULT clause of a column definition (with its CONSTRAINT name when
// it has one); empty when none.
QString defaultClause(const QString& item);
bool hasPrimaryKeyClause(const QString& item);
QString primaryKeyClause(const QString& item);  // "PRIMARY KEY [AUTOINCREMENT]" part

// Replaces the table by one defined by `items`, copying every row of the
// columns both definitions share and re-creating its indexes and triggers.
// Runs inside a savepoint: on any failure nothing changes and the error is
// thrown.
void rebuildTable(NativeSession& session, const TableDefinition& def, const QStringList& items);

}  // namespace brt::db
