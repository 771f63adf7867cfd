#pragma once
#include "core/db/Connection.h"

#include <functional>
#include <memory>

namespace brt::db {

class NativeSession;

// Catalogue questions answered from a real SQL Server's own catalogue
// (INFORMATION_SCHEMA, sys.indexes, sys.objects). Names may come as
// "T", "dbo.T" or "[dbo].[T]"; every name is bound, never spliced.
class SqlServerCatalogue : public Catalogue {
public:
    using Query = std::function<ResultSet(const QString& sql, const Params& params)>;
    explicit SqlServerCatalogue(Query query) : query_(std::move(query)) {}

    bool tableExists(const QString& table) override;
    std::vector<ColumnInfo> columns(const QString& table) override;
    bool indexExists(const QString& table, const QString& index) override;
    bool constraintExists(const QString& table, const QString& constraint) override;
    bool procedureExists(const QString& name) override;
    QStringList tables() override;
    std::vector<IndexInfo> indexes(const QString& table) override;
    QString defaultConstraint(const QString& table, const QString& column) override;

private:
    bool any(const QString& sql, const Params& params);
    Query query_;
};

// A catalogue that asks through `session` or `connection` (which must
// outlive it).
std::unique_ptr<Catalogue> makeSqlServerCatalogue(NativeSession& session);
std::unique_ptr<Catalogue> makeSqlServerCatalogue(Connection& connection);

// "[dbo].[StkMaster]" -> {"dbo", "StkMaster"}; the schema is empty when not
// given. Brackets are removed with "]]" read as "]".
struct ObjectName {
    QString schema;
    QString name;
};
ObjectName splitObjectName(const QString& text);

// SQL Server keeps a column default as "((0))" or "('')"; the catalogue
// gives it as declared: "0", "''".
QString unwrapDefault(QString text);

}  // namespace brt::db
