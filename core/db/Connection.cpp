#include "core/db/Connection.h"

namespace brt::db {

std::optional<ColumnInfo> Catalogue::column(const QString& table, const QString& column) {
    for (auto& c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return c;
    return std::nullopt;
}

QStringList Catalogue::tables() {
    throw DbError(DbError::Kind::Unsupported, QStringLiteral("The catalogue of this engine does not list its tables."));
}

std::vector<IndexInfo> Catalogue::indexes(const QString& table) {
    throw DbError(DbError::Kind::Unsupported,
                  QStringLiteral("The catalogue of this engine does not list the indexes of table '%1'.").arg(table));
}

QString Catalogue::defaultConstraint(const QString&, const QString&) { return {}; }

std::shared_ptr<brt::sql::Schema> Connection::tableShapes(const QStringList&) { return nullptr; }

ResultSet Connection::executeTranslated(const QString& sql, const std::shared_ptr<const brt::sql::Program>&) { return execute(sql); }

}  // namespace brt::db
