#pragma once
// The shapes of the embedded engine's tables as the translator needs them:
// each column's SQL Server type read back from its declaration, kept until
// the database's schema changes. The main schema's shapes are kept for the
// file, so that the connections to it (one after another, as at each
// log-in) read a table's declaration once between two schema changes.
#include "core/db/NativeSession.h"
#include "core/sql/Schema.h"

#include <QHash>

struct sqlite3_stmt;

namespace brt::db {

class EmbeddedSchema final : public brt::sql::Schema {
public:
    explicit EmbeddedSchema(NativeSession& session) : session_(session) {}
    ~EmbeddedSchema() override;

    // Drops the kept shapes of a schema (main or temp) that changed since
    // the last call. Called before each batch is translated.
    void refresh();
    // Forgets every shape (the session was closed or reopened).
    void reset();
    // The batch run since the last refresh made `made` indexes and did
    // nothing else: an index changes no table's shape, so the kept shapes
    // stand for the schema version that gives. When the version moved by
    // more (another connection changed the schema meanwhile), they are
    // dropped at the next refresh as before.
    void indexesMade(int made);

    brt::sql::TableShapePtr table(const QString& name) override;
    const brt::sql::InlineFunction* inlineFunction(const QString& name) override;
    quint64 functionsStamp() override;

private:
    brt::sql::TableShapePtr load(const QString& name, bool temp);
    long long version(bool temp);
    // Whether `column`, the table's INTEGER PRIMARY KEY, is AUTOINCREMENT.
    bool autoincrementOn(const QString& schema, const QString& table, const QString& column);

    // The database file as the shapes of every connection to it are kept
    // (empty: kept by this connection alone).
    QString fileKey();

    NativeSession& session_;
    QHash<QString, brt::sql::TableShapePtr> main_, temp_;  // upper name -> shape (null: not there)
    QString fileKey_;
    bool fileKeyRead_ = false;
    long long mainVersion_ = -1, tempVersion_ = -1;
    ::sqlite3_stmt* mainStmt_ = nullptr;
    ::sqlite3_stmt* tempStmt_ = nullptr;
};

// The shapes of some tables as a connection saw them, for translating on
// another thread: it asks nothing of the database. A table it was not given
// counts as not there; a translation that named one is checked on the
// connection before it runs (sql::stillValid).
class ShapeSnapshot final : public brt::sql::Schema {
public:
    void add(const QString& name, brt::sql::TableShapePtr shape);
    brt::sql::TableShapePtr table(const QString& name) override;
    const brt::sql::InlineFunction* inlineFunction(const QString& name) override;
    quint64 functionsStamp() override;

private:
    QHash<QString, brt::sql::TableShapePtr> shapes_;  // upper name -> shape
};

}  // namespace brt::db
