#pragma once
// What one T-SQL statement of the demo does to which tables, read from its
// text without running it: the builder orders the scripts by it, checks each
// generator against what it declared, and refuses a table defined twice.
#include <QString>
#include <QStringList>

namespace brt::demo {

struct StatementTables {
    enum class Kind { Other, CreateTable, CreateIndex, CreateOther, AlterTable, DropTable, Insert, Update, Delete, Select };
    Kind kind = Kind::Other;
    // The table created, altered, dropped, inserted into, updated or deleted
    // from (an alias of an UPDATE or DELETE resolved); an index's table.
    QString target;
    // Every name after FROM or JOIN, once each, in order of appearance (also
    // names of common table expressions and work tables: the caller keeps
    // those it knows as tables). The target of an UPDATE or DELETE is read
    // too: the statement changes rows that are there already.
    QStringList reads;
    // The columns a CREATE TABLE defines, in order (constraints left out).
    QStringList columns;
    // An ALTER TABLE anywhere in the statement (inside IF ... as well).
    bool alters = false;

    bool writes() const { return kind == Kind::Insert || kind == Kind::Update || kind == Kind::Delete; }
};

StatementTables scanStatement(const QString& sql);

// "CREATE TABLE T (SUITE COLUMNS [NOT NULL] [DEFAULT (Column value, ...)]
// [, own column, ...])": the table as the till catalogue defines it (its
// identity column first, its columns in order, its primary key T_idx00),
// followed by the columns of the statement's own. With NOT NULL every text
// column is NOT NULL DEFAULT '' (the suite's programs write every column of
// a row, so its rows hold blanks), numbers keep their DEFAULT 0 NOT NULL and
// pictures stay nullable. A column named under DEFAULT keeps its type and
// width and takes the demo's default for the rows it writes. Any other statement comes back as it is. Throws ScriptError
// for a table the catalogue does not hold.
QString expandSuiteTable(const QString& statement);
// Whether the statement is such a CREATE TABLE.
bool isSuiteTable(const QString& statement);

}  // namespace brt::demo
