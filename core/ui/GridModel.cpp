#include "core/ui/GridModel.h"

#include "core/SysFuncText.h"

#include <QBrush>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QPalette>

using brt::db::ColumnType;

namespace {

bool numericType(ColumnType t) { return t == ColumnType::Integer || t == ColumnType::Float; }

QDate asDate(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return sg_ParseDate(v.toString().trimmed());
}

}  // namespace

// ---- GridDataModel ----

void GridDataModel::setResultSet(brt::db::ResultSet rows) {
    beginResetModel();
    rows_ = std::move(rows);
    const int n = rows_.columnCount();
    captions_.assign(size_t(n), QString());
    types_.assign(size_t(n), ColumnType::Unknown);
    decimals_.assign(size_t(n), -1);
    for (int c = 0; c < n; ++c) {
        const QString& name = rows_.columns()[size_t(c)].name;
        captions_[size_t(c)] = pendingCaptions_.value(name.toUpper(), name);
        types_[size_t(c)] = pendingTypes_.value(name.toUpper(), rows_.columns()[size_t(c)].type);
        decimals_[size_t(c)] = pendingDecimals_.value(name.toUpper(), -1);
    }
    // A column of unknown type whose values are all numbers is a number column.
    for (int c = 0; c < n; ++c) {
        if (types_[size_t(c)] != ColumnType::Unknown) continue;
        bool any = false, allInt = true, allNum = true;
        for (int r = 0; r < rows_.rowCount() && allNum; ++r) {
            const QVariant& v = rows_.value(r, c);
            if (v.isNull()) continue;
            any = true;
            const int t = v.typeId();
            if (t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong) continue;
            if (t == QMetaType::Double || t == QMetaType::Float) {
                allInt = false;
                continue;
            }
            allNum = false;
        }
        if (any && allNum) types_[size_t(c)] = allInt ? ColumnType::Integer : ColumnType::Float;
        else if (any) types_[size_t(c)] = ColumnType::Text;
    }
    endResetModel();
}

QString GridDataModel::columnName(int column) const {
    if (column < 0 || column >= rows_.columnCount()) return QString();
    return rows_.columns()[size_t(column)].name;
}

int GridDataModel::columnOf(const QString& name) const {
    for (int c = 0; c < rows_.columnCount(); ++c)
        if (rows_.columns()[size_t(c)].name.compare(name, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

void GridDataModel::setCaption(const QString& column, const QString& caption) {
    pendingCaptions_.insert(column.toUpper(), caption);
    const int c = columnOf(column);
    if (c >= 0) {
        captions_[size_t(c)] = caption;
        emit headerDataChanged(Qt::Horizontal, c, c);
    }
}

QString GridDataModel::caption(int column) const {
    return column >= 0 && column < int(captions_.size()) ? captions_[size_t(column)] : QString();
}

void GridDataModel::setColumnType(const QString& column, ColumnType type) {
    pendingTypes_.insert(column.toUpper(), type);
    const int c = columnOf(column);
    if (c >= 0) {
        beginResetModel();
        types_[size_t(c)] = type;
        endResetModel();
    }
}

ColumnType GridDataModel::columnType(int column) const {
    return column >= 0 && column < int(types_.size()) ? types_[size_t(column)] : ColumnType::Unknown;
}

void GridDataModel::setDecimals(const QString& column, int decimals) {
    pendingDecimals_.insert(column.toUpper(), decimals);
    const int c = columnOf(column);
    if (c >= 0) {
        decimals_[size_t(c)] = decimals;
        emit dataChanged(index(0, c), index(rowCount() - 1, c));
    }
}

int GridDataModel::decimals(int column) const {
    const int d = column >= 0 && column < int(decimals_.size()) ? decimals_[size_t(column)] : -1;
    if (d >= 0) return d;
    return columnType(column) == ColumnType::Float ? 2 : 0;
}

QString GridDataModel::displayText(int row, int column) const {
    const QVariant& v = rows_.value(row, column);
    if (v.isNull()) return QString();
    switch (columnType(column)) {
        case ColumnType::Integer:
        case ColumnType::Float: {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok) return v.toString();
            return sg_FormatNumber(d, decimals(column), true);
        }
        case ColumnType::Date: {
            const QDate d = asDate(v);
            return d.isValid() ? sg_FormatDate(d) : v.toString();
        }
        case ColumnType::Blob: return QString();
        default: break;
    }
    if (v.typeId() == QMetaType::QDate) return sg_FormatDate(v.toDate());
    if (v.typeId() == QMetaType::QDateTime) return sg_FormatDateTime(v.toDateTime());
    return v.toString();
}

int GridDataModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.rowCount(); }
int GridDataModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.columnCount(); }

QVariant GridDataModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole: return displayText(index.row(), index.column());
        case kGridRawRole:
        case Qt::EditRole: return rows_.value(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return numericType(columnType(index.column())) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                            : int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            if (inverted_ && inverted_(index.row())) return QBrush(Qt::white);
            return {};
        case Qt::BackgroundRole:
            if (inverted_ && inverted_(index.row())) return QBrush(Qt::black);
            return {};
        default: return {};
    }
}

QVariant GridDataModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return caption(section);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return numericType(columnType(section)) ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---- GridProxyModel ----

int gridCompareValues(const QVariant& a, const QVariant& b, ColumnType type) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : a.isNull() ? -1 : 1;
    if (numericType(type) || type == ColumnType::Boolean) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (type == ColumnType::Date) {
        const QDate x = asDate(a), y = asDate(b);
        if (x.isValid() && y.isValid()) return x < y ? -1 : x > y ? 1 : 0;
    }
    const int c = a.toString().trimmed().compare(b.toString().trimmed(), Qt::CaseInsensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

GridProxyModel::GridProxyModel(QObject* parent) : QSortFilterProxyModel(parent) {
    setDynamicSortFilter(false);
    setSortRole(kGridRawRole);
}

void GridProxyModel::setDataModel(GridDataModel* model) {
    data_ = model;
    setSourceModel(model);
}

void GridProxyModel::setGridFilter(const GridFilter& filter) {
    filter_ = filter;
    invalidateFilter();
}

void GridProxyModel::setFindText(const QString& text) {
    find_ = text;
    invalidateFilter();
}

void GridProxyModel::setFindColumns(const std::vector<int>& columns) {
    findColumns_ = columns;
    if (!find_.isEmpty()) invalidateFilter();
}

void GridProxyModel::setSortKeys(const std::vector<GridSortKey>& keys) {
    keys_ = keys;
    if (keys_.empty()) {
        sort(-1);
    } else {
        invalidate();
        sort(0, Qt::AscendingOrder);
    }
}

bool GridProxyModel::filterAcceptsRow(int row, const QModelIndex&) const {
    if (!data_) return true;
    if (!filter_.isEmpty()) {
        const bool ok = filter_.matches(
            [&](const QString& col) {
                const int c = data_->columnOf(col);
                return c < 0 ? QVariant() : data_->rawValue(row, c);
            },
            [&](const QString& col) { return data_->columnType(data_->columnOf(col)); });
        if (!ok) return false;
    }
    if (!find_.trimmed().isEmpty()) {
        const QString words = find_.trimmed();
        bool found = false;
        if (findColumns_.empty()) {
            for (int c = 0; c < data_->columnCount() && !found; ++c)
                found = data_->displayText(row, c).contains(words, Qt::CaseInsensitive);
        } else {
            for (int c : findColumns_)
                if (data_->displayText(row, c).contains(words, Qt::CaseInsensitive)) {
                    found = true;
                    break;
                }
        }
        if (!found) return false;
    }
    return true;
}

bool GridProxyModel::lessThan(const QModelIndex& a, const QModelIndex& b) const {
    for (const auto& k : keys_) {
        if (k.column < 0 || k.column >= data_->columnCount()) continue;
        const int c = gridCompareValues(data_->rawValue(a.row(), k.column), data_->rawValue(b.row(), k.column),
                                        data_->columnType(k.column));
        if (c != 0) return k.order == Qt::AscendingOrder ? c < 0 : c > 0;
    }
    return a.row() < b.row();  // stable: the result set's order among equals
}

// ---- GridGroupModel ----

GridGroupModel::GridGroupModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridGroupModel::setProxy(GridProxyModel* proxy) {
    proxy_ = proxy;
    auto re = [this] { rebuild(); };
    connect(proxy, &QAbstractItemModel::modelReset, this, re);
    connect(proxy, &QAbstractItemModel::layoutChanged, this, re);
    connect(proxy, &QAbstractItemModel::rowsInserted, this, re);
    connect(proxy, &QAbstractItemModel::rowsRemoved, this, re);
    connect(proxy, &QAbstractItemModel::columnsInserted, this, re);
    connect(proxy, &QAbstractItemModel::columnsRemoved, this, re);
    connect(proxy, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex&, const QModelIndex&) {
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    connect(proxy, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    rebuild();
}

void GridGroupModel::setGroupColumn(int column) {
    if (column == groupColumn_) return;
    groupColumn_ = column;
    collapsed_.clear();
    rebuild();
}

void GridGroupModel::setGroupTextColumn(int column) {
    if (column == textColumn_) return;
    textColumn_ = column;
    if (!groups_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridGroupModel::fill() {
    entries_.clear();
    groups_.clear();
    if (!proxy_) return;
    GridDataModel* dm = proxy_->dataModel();
    const int n = proxy_->rowCount();
    if (groupColumn_ < 0 || !dm || groupColumn_ >= dm->columnCount()) {
        entries_.reserve(size_t(n));
        for (int r = 0; r < n; ++r) entries_.push_back({false, r, -1});
        return;
    }
    // The proxy sorts by the group column first, so a group is a run of rows.
    int r = 0;
    while (r < n) {
        const int src = proxy_->sourceRowOf(r);
        const QVariant key = dm->rawValue(src, groupColumn_);
        Group g;
        g.value = dm->displayText(src, groupColumn_);
        g.firstProxyRow = r;
        int e = r + 1;
        while (e < n && gridCompareValues(dm->rawValue(proxy_->sourceRowOf(e), groupColumn_), key,
                                          dm->columnType(groupColumn_)) == 0)
            ++e;
        g.count = e - r;
        const int gi = int(groups_.size());
        groups_.push_back(g);
        entries_.push_back({true, -1, gi});
        if (!collapsed_.contains(g.value))
            for (int k = r; k < e; ++k) entries_.push_back({false, k, gi});
        r = e;
    }
}

void GridGroupModel::rebuild() {
    beginResetModel();
    fill();
    endResetModel();
    emit rebuilt();
}

int GridGroupModel::sourceRow(int row) const {
    if (row < 0 || row >= int(entries_.size()) || entries_[size_t(row)].group) return -1;
    return proxy_->sourceRowOf(entries_[size_t(row)].proxyRow);
}

bool GridGroupModel::isExpanded(int group) const {
    return group >= 0 && group < int(groups_.size()) && !collapsed_.contains(groups_[size_t(group)].value);
}

void GridGroupModel::setExpanded(int group, bool expanded) {
    if (group < 0 || group >= int(groups_.size())) return;
    const QString& v = groups_[size_t(group)].value;
    if (expanded == !collapsed_.contains(v)) return;
    if (expanded) collapsed_.remove(v);
    else collapsed_.insert(v);
    rebuild();
}

QString GridGroupModel::groupText(int group) const {
    if (group < 0 || group >= int(groups_.size()) || !proxy_ || !proxy_->dataModel()) return QString();
    const Group& g = groups_[size_t(group)];
    return proxy_->dataModel()->caption(groupColumn_) + QStringLiteral(" : ") + g.value + QStringLiteral(" (") +
           QString::number(g.count) + QLatin1Char(')');
}

int GridGroupModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(entries_.size()); }
int GridGroupModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !proxy_ ? 0 : proxy_->columnCount();
}

QVariant GridGroupModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !proxy_) return {};
    const Entry& e = entries_[size_t(index.row())];
    if (e.group) {
        switch (role) {
            case kGridGroupRowRole: return true;
            case Qt::DisplayRole:
                if (index.column() != textColumn_) return QString();
                return (isExpanded(e.groupIndex) ? QStringLiteral("\u25BE ") : QStringLiteral("\u25B8 ")) + groupText(e.groupIndex);
            case Qt::FontRole: {
                QFont f;
                f.setBold(true);
                return f;
            }
            case Qt::BackgroundRole: return QBrush(QPalette().color(QPalette::AlternateBase));
            default: return {};
        }
    }
    if (role == kGridGroupRowRole) return false;
    return proxy_->index(e.proxyRow, index.column()).data(role);
}

QVariant GridGroupModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!proxy_) return {};
    if (orientation == Qt::Horizontal) return proxy_->headerData(section, orientation, role);
    return QAbstractTableModel::headerData(section, orientation, role);
}
