/*
 * Answers catalogue questions from tables held in memory and logs statements where a real
 * connection would run them. Questions about one table go through find, which counts them and can
 * be told to throw; the procedure and table lists count for themselves. Names are upper-cased when
 * stored and when looked up, so their case does not matter. Executing a statement leaves the
 * catalogue as it was, so a test has to change the schema itself if later answers should differ.
 */
#include "FakeTill.h"

using brt::db::DbError;

namespace tilltest {

// Returns the existing entry or makes a new one. The spelling of the first call stays as the
// table's name, so adding "DebTxan" and then "DEBTXAN" gives one table named "DebTxan".
FakeTable& FakeCatalogue::add(const QString& table) {
    auto& t = schema[table.toUpper()];
    if (t.name.isEmpty()) t.name = table;
    return t;
}

void FakeCatalogue::addColumn(const QString& table, const QString& column, const QString& type, int width,
                              bool nullable, const QString& dflt) {
    add(table).columns.push_back({column, type, width, nullable, dflt});
}

void FakeCatalogue::addIndex(const QString& table, const QString& index, const QStringList& columns, bool primaryKey,
                             bool unique) {
    add(table).indexes.push_back({index, columns, primaryKey, unique});
}

const FakeTable* FakeCatalogue::find(const QString& table) {
    // Counted before the failure below, so a question that throws is in the count too.
    ++questions;
    if (!failQuestionsOn.isEmpty() && table.compare(failQuestionsOn, Qt::CaseInsensitive) == 0)
        throw DbError(QStringLiteral("catalogue unavailable for %1").arg(table));
    // constFind leaves the hash alone when the name is missing, whereas operator[] would add an
    // empty table and make it exist for the next question.
    auto it = schema.constFind(table.toUpper());
    return it == schema.constEnd() ? nullptr : &*it;
}

bool FakeCatalogue::tableExists(const QString& table) { return find(table) != nullptr; }

std::vector<brt::db::ColumnInfo> FakeCatalogue::columns(const QString& table) {
    const auto* t = find(table);
    return t ? t->columns : std::vector<brt::db::ColumnInfo>{};
}

bool FakeCatalogue::indexExists(const QString& table, const QString& index) {
    const auto* t = find(table);
    if (!t) return false;
    for (const auto& i : t->indexes)
        if (i.name.compare(index, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Constraints have no list of their own: a primary key or unique constraint is found by its name
// among the table's indexes.
bool FakeCatalogue::constraintExists(const QString& table, const QString& constraint) {
    return indexExists(table, constraint);
}

bool FakeCatalogue::procedureExists(const QString& name) {
    // This question names no table and bypasses find, so failQuestionsOn does not affect it.
    ++questions;
    return procedures.contains(name, Qt::CaseInsensitive);
}

QStringList FakeCatalogue::tables() {
    ++questions;
    QStringList out;
    // QHash has no defined order, so callers cannot rely on the sequence of the names.
    for (const auto& t : schema) out << t.name;
    return out;
}

std::vector<brt::db::IndexInfo> FakeCatalogue::indexes(const QString& table) {
    // Thrown ahead of find, so an unsupported list is not counted as a question.
    if (!listsIndexes) throw DbError(DbError::Kind::Unsupported, QStringLiteral("no index list"));
    const auto* t = find(table);
    return t ? t->indexes : std::vector<brt::db::IndexInfo>{};
}

QString FakeCatalogue::defaultConstraint(const QString& table, const QString& column) {
    const auto* t = find(table);
    // A column without an entry gives an empty string, the same answer as an unknown table.
    return t ? t->defaultConstraints.value(column.toUpper()) : QString();
}

// The base class needs its parameters before the body runs, so a lambda builds them in the
// initializer. PassThrough goes with the ODBC transport, any other dialect with SQLite.
FakeConnection::FakeConnection(brt::db::DialectKind dialect)
    : Connection([dialect] {
          brt::db::ConnectParams p;
          p.dialect = dialect;
          p.transport = dialect == brt::db::DialectKind::PassThrough ? brt::db::TransportKind::Odbc
                                                                      : brt::db::TransportKind::Sqlite;
          return p;
      }()) {}

QStringList FakeConnection::statements() const {
    QStringList out;
    for (const auto& l : log)
        if (l != QLatin1String("BEGIN") && l != QLatin1String("COMMIT") && l != QLatin1String("ROLLBACK")) out << l;
    return out;
}

brt::db::ResultSet FakeConnection::execute(const QString& sql, const brt::db::Params&) {
    // Logged before the check below, so a refused statement still appears in the log.
    log << sql;
    for (const auto& f : failOn)
        if (sql.contains(f, Qt::CaseInsensitive)) throw DbError(QStringLiteral("refused: %1").arg(f));
    return {};
}

void FakeConnection::beginTransaction() {
    log << QStringLiteral("BEGIN");
    inTrans_ = true;
}

void FakeConnection::commit() {
    log << QStringLiteral("COMMIT");
    inTrans_ = false;
}

void FakeConnection::rollback() {
    log << QStringLiteral("ROLLBACK");
    inTrans_ = false;
}

}  // namespace tilltest
