#pragma once
// Data-definition primitives of the local till database. Each asks the
// connection's catalogue whether its object exists and, only when the answer
// calls for a change, sends one DDL statement as a batch of its own. Running
// a primitive twice therefore changes nothing.
#include "core/db/Connection.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace brt::tilldb {

// Where the schema statements go: a connection whose catalogue answers the
// questions, and an executor that runs one batch in a transaction of its own.
class SchemaTarget {
public:
    virtual ~SchemaTarget() = default;
    virtual brt::db::Connection& connection() = 0;
    // One batch in a transaction of its own; false on failure, with the
    // reason in gLastError.
    virtual bool execBatch(const QString& sql) = 0;
    // Several batches in one transaction: all of them or none.
    virtual bool execTogether(const QStringList& batches);
    // Whether the last failure was the connection itself going away.
    virtual bool connectionLost() const { return lost_; }

protected:
    bool lost_ = false;
};

// Runs the batches straight on a connection (tests, tools, benchmarks).
class ConnectionTarget : public SchemaTarget {
public:
    explicit ConnectionTarget(brt::db::Connection& conn) : conn_(conn) {}
    brt::db::Connection& connection() override { return conn_; }
    bool execBatch(const QString& sql) override;

private:
    brt::db::Connection& conn_;
};

// A statement or catalogue question that failed.
struct SchemaFailure {
    int step = 0;     // pass step (0 outside the pass)
    QString what;     // the statement, or the question asked
    QString reason;   // the engine's message
};

class SysDBGen {
public:
    explicit SysDBGen(SchemaTarget& target) : target_(target) {}

    // Left by sdb_FindColumn: the column's lower-case type and its width
    // (-1 for max, 0 when not found or not a text type).
    QString gColumnDataType;
    int gColumnMaxLength = 0;

    // A query on the till connection: true when it returns a row; with mode
    // "FC" the first row's DATA_TYPE and CHARACTER_MAXIMUM_LENGTH are kept as
    // by sdb_FindColumn. Throws DbError with the query's text in it.
    bool sdb_Local_Query(const QString& sql, const QString& mode);

    bool sdb_FindTable(const QString& table);
    bool sdb_FindColumn(const QString& table, const QString& column);
    // Creates a missing table from its CREATE text and adds its primary key
    // (table + "_idx00" on RecID). True when the table existed or both
    // statements ran.
    bool sdb_CreateTable(const QString& table, const QString& createText);
    bool sdb_DropTable(const QString& table);
    // False when the column exists already; otherwise whether it was added.
    bool sdb_AddColumn(const QString& table, const QString& column, const QString& dataType,
                       const QString& length, const QString& defaultValue);
    // True when nothing had to be done; length is a number or "max".
    bool sdb_AlterColumn(const QString& table, const QString& column, const QString& dataType,
                         const QString& length);
    bool sdb_DropColumn(const QString& table, const QString& column);
    // Throws DbError when the catalogue cannot answer.
    void sdb_GetDefaultConstraint(const QString& table, const QString& column, QString& constraintName);
    // True when a secondary (not key, not unique) index of the table uses the
    // column; a mode other than "N" drops each such index first. Throws
    // DbError when the catalogue cannot answer.
    bool sdb_CheckIndexDependency(const QString& table, const QString& column, const QString& mode);
    // True when the table has an index of that name already; columns are
    // written "[A], [B]".
    bool sdb_CreateIndex(const QString& table, const QString& index, const QString& columns,
                         const QString& includedColumns);
    bool sdb_DropIndex(const QString& table, const QString& index);
    bool sdb_DropProcedure(const QString& name);

    // Bookkeeping for the pass, its callers and the benchmarks.
    void setStep(int step) { step_ = step; }
    int step() const { return step_; }
    const std::vector<SchemaFailure>& failures() const { return failures_; }
    void recordFailure(const QString& what, const QString& reason);
    const QStringList& statementsSent() const { return sent_; }
    int catalogueQuestions() const { return questions_; }
    int failedStatements() const { return failedStatements_; }
    // Set once the connection itself failed: the pass stops asking.
    bool connectionLost() const { return lost_; }
    // Runs one batch through the target and records it.
    bool run(const QString& sql);
    bool runTogether(const QStringList& batches);
    brt::db::Catalogue& catalogue();
    SchemaTarget& target() { return target_; }

private:
    void noteError(const brt::db::DbError& e);

    SchemaTarget& target_;
    bool lost_ = false;
    int step_ = 0;
    std::vector<SchemaFailure> failures_;
    QStringList sent_;
    int questions_ = 0;
    int failedStatements_ = 0;
};

// The SQL quoting rule: in single quotes, inner quotes doubled.
QString sdb_Quoted(const QString& value);
// A name between square brackets, inner "]" doubled.
QString sdb_Bracketed(const QString& name);

}  // namespace brt::tilldb
