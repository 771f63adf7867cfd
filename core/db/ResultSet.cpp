#include "core/db/ResultSet.h"

namespace brt::db {

ResultSet::ResultSet(std::vector<ColumnDef> columns) : columns_(std::move(columns)) {
    for (int i = 0; i < int(columns_.size()); ++i) {
        const QString key = columns_[size_t(i)].name.toUpper();
        if (!index_.contains(key)) index_.insert(key, i);
    }
}

int ResultSet::indexOf(const QString& name) const {
    auto it = index_.constFind(name.toUpper());
    return it == index_.constEnd() ? -1 : it.value();
}

QVariant ResultSet::value(int row, const QString& name) const {
    const int c = indexOf(name);
    return c < 0 ? QVariant() : rows_[size_t(row)][size_t(c)];
}

}  // namespace brt::db
