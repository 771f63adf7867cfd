#pragma once
// A connection with a hand-set catalogue for the schema primitives: it
// answers catalogue questions from the state a test gives it, records every
// statement and transaction step, and fails the statements a test names. It
// does not interpret DDL.
#include "core/db/Connection.h"

#include <QHash>
#include <QStringList>

namespace tilltest {

struct FakeTable {
    QString name;
    std::vector<brt::db::ColumnInfo> columns;
    std::vector<brt::db::IndexInfo> indexes;
    QHash<QString, QString> defaultConstraints;  // upper-case column -> constraint name
};

class FakeCatalogue : public brt::db::Catalogue {
public:
    QHash<QString, FakeTable> schema;  // upper-case name -> table
    QStringList procedures;
    bool listsIndexes = true;     // false: indexes() is unsupported
    QString failQuestionsOn;      // a table whose questions fail
    int questions = 0;

    FakeTable& add(const QString& table);
    void addColumn(const QString& table, const QString& column, const QString& type, int width,
                   bool nullable = true, const QString& dflt = QString());
    void addIndex(const QString& table, const QString& index, const QStringList& columns,
                  bool primaryKey = false, bool unique = false);

    bool tableExists(const QString& table) override;
    std::vector<brt::db::ColumnInfo> columns(const QString& table) override;
    bool indexExists(const QString& table, const QString& index) override;
    bool constraintExists(const QString& table, const QString& constraint) override;
    bool procedureExists(const QString& name) override;
    QStringList tables() override;
    std::vector<brt::db::IndexInfo> indexes(const QString& table) override;
    QString defaultConstraint(const QString& table, const QString& column) override;

private:
    const FakeTable* find(const QString& table);
};

class FakeConnection : public brt::db::Connection {
public:
    explicit FakeConnection(brt::db::DialectKind dialect = brt::db::DialectKind::PassThrough);

    FakeCatalogue cat;
    QStringList log;        // "BEGIN", statements, "COMMIT", "ROLLBACK"
    QStringList failOn;     // a statement that contains one of these fails
    QStringList statements() const;  // the statements only

    void open() override { open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    brt::db::ResultSet execute(const QString& sql, const brt::db::Params& params = {}) override;
    void beginTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return inTrans_; }
    QString sessionId() override { return QStringLiteral("51"); }
    brt::db::Catalogue& catalogue() override { return cat; }

private:
    bool open_ = true;
    bool inTrans_ = false;
};

}  // namespace tilltest
