#pragma once
#include "core/db/ResultSet.h"
#include "core/sql/Schema.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace brt::db {

class Connection;

// One argument of an EXEC: "@name = value" (name without "@", upper-case
// comparison) or positional (empty name). OUTPUT arguments are marked.
struct ProcArg {
    QString name;
    QVariant value;
    bool output = false;
};
using ProcArgs = std::vector<ProcArg>;

// Finds an argument by name, else by position; a null QVariant when absent.
QVariant procArg(const ProcArgs& args, const QString& name, int position);

// The stored procedures and scalar functions that the suite's database
// provides and this program only calls, implemented for the embedded engine.
// A procedure runs on the caller's connection (inside the caller's
// transaction) and returns its result set (empty when it returns none).
using ProcedureFn = std::function<ResultSet(Connection& conn, const ProcArgs& args)>;
// A scalar function may read through the connection; it must not write.
using ScalarFn = std::function<QVariant(Connection& conn, const QVariantList& args)>;

class ProcedureRegistry {
public:
    static ProcedureRegistry& instance();

    // Names compare case-insensitively and without a "dbo." prefix.
    void addProcedure(const QString& name, ProcedureFn fn);
    void addScalarFunction(const QString& name, int argCount, ScalarFn fn);
    // A scalar function given as one SELECT of one value over its
    // parameters, written as SQL Server text with "@name" for each
    // parameter: "SELECT ISNULL(SUM(Qty), 0) FROM T WHERE CO = @co".
    // The embedded engine runs it as a correlated sub-query of the
    // statement that calls it (no call back into C++ per row); `result`
    // is its SQL Server type ("float", "nvarchar(20)").
    void addScalarQuery(const QString& name, const QStringList& parameters, const QString& select, const QString& result);

    const ProcedureFn* procedure(const QString& name) const;
    struct Scalar {
        QString name;
        int argCount;
        ScalarFn fn;
    };
    const std::vector<Scalar>& scalarFunctions() const { return scalars_; }
    // The function of that name given as a query, or null.
    const brt::sql::InlineFunction* scalarQuery(const QString& name) const;
    // Changes whenever a function given as a query is added or replaced.
    quint64 scalarQueriesStamp() const { return queriesStamp_; }
    // Procedures and functions, for INFORMATION_SCHEMA.ROUTINES.
    QStringList procedureNames() const;
    QStringList functionNames() const;

    static QString normalise(const QString& name);

private:
    std::vector<std::pair<QString, ProcedureFn>> procs_;
    std::vector<Scalar> scalars_;
    std::vector<brt::sql::InlineFunction> queries_;
    quint64 queriesStamp_ = 0;
};

// Each layer registers its procedures from an explicit function called at
// start-up (static registrars would be dropped from static libraries).

}  // namespace brt::db
