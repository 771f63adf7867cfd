#include "core/db/Connection.h"

namespace brt::db {

std::optional<ColumnInfo> Catalogue::column(const QString& table, const QString& column) {
    for (auto& c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return c;
    return std::nullopt;
}

}  // namespace brt::db
