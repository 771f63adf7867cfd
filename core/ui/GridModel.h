#pragma once
// The models under a BrtGrid:
//   GridDataModel   the rows of a result set, typed: numbers right-aligned
//                   with fixed decimals, dates as yyyy/mm/dd
//   GridProxyModel  the grid's filter and find text, and its sort keys
//   GridGroupModel  the rows grouped by one column: a group row with its
//                   value and count before the rows of each group, which
//                   collapse and expand
#include "core/db/ResultSet.h"
#include "core/ui/GridFilter.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QSortFilterProxyModel>
#include <functional>
#include <vector>

// The unformatted value of a cell (sorting, filters, export).
inline constexpr int kGridRawRole = Qt::UserRole + 1;
// True on a group row of the GridGroupModel.
inline constexpr int kGridGroupRowRole = Qt::UserRole + 2;

class GridDataModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setResultSet(brt::db::ResultSet rows);
    const brt::db::ResultSet& resultSet() const { return rows_; }

    // The column's field name, the grid's name for it.
    QString columnName(int column) const;
    int columnOf(const QString& name) const;  // -1 when none
    void setCaption(const QString& column, const QString& caption);
    QString caption(int column) const;
    // A column's type: the result set's unless the screen says otherwise
    // (dates kept as text, for instance).
    void setColumnType(const QString& column, brt::db::ColumnType type);
    brt::db::ColumnType columnType(int column) const;
    void setDecimals(const QString& column, int decimals);
    int decimals(int column) const;

    // Rows drawn white on black (a heading line of a document, say).
    void setInvertedRows(std::function<bool(int row)> test) { inverted_ = std::move(test); }

    // The cell as the grid shows it.
    QString displayText(int row, int column) const;
    QVariant rawValue(int row, int column) const { return rows_.value(row, column); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    brt::db::ResultSet rows_;
    std::function<bool(int row)> inverted_;
    std::vector<QString> captions_;
    std::vector<brt::db::ColumnType> types_;
    std::vector<int> decimals_;
    QHash<QString, QString> pendingCaptions_;
    QHash<QString, brt::db::ColumnType> pendingTypes_;
    QHash<QString, int> pendingDecimals_;
};

struct GridSortKey {
    int column = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
};

class GridProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit GridProxyModel(QObject* parent = nullptr);
    void setDataModel(GridDataModel* model);
    GridDataModel* dataModel() const { return data_; }

    void setGridFilter(const GridFilter& filter);
    const GridFilter& gridFilter() const { return filter_; }
    // Rows whose shown text holds the words (any case, literally) in one of
    // the searched columns; empty: every row.
    void setFindText(const QString& text);
    const QString& findText() const { return find_; }
    void setFindColumns(const std::vector<int>& columns);

    // Sorted by these keys in turn; none keeps the result set's order.
    void setSortKeys(const std::vector<GridSortKey>& keys);
    const std::vector<GridSortKey>& sortKeys() const { return keys_; }

    // The data model's row behind proxy row r.
    int sourceRowOf(int r) const { return mapToSource(index(r, 0)).row(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override;

private:
    GridDataModel* data_ = nullptr;
    GridFilter filter_;
    QString find_;
    std::vector<int> findColumns_;
    std::vector<GridSortKey> keys_;
};

// Compares two cell values of a column type: numbers as numbers, dates by
// day, text without regard to case; nulls first.
int gridCompareValues(const QVariant& a, const QVariant& b, brt::db::ColumnType type);

class GridGroupModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridGroupModel(QObject* parent = nullptr);
    void setProxy(GridProxyModel* proxy);

    // -1: no grouping.
    void setGroupColumn(int column);
    int groupColumn() const { return groupColumn_; }

    struct Entry {
        bool group = false;
        int proxyRow = -1;  // data rows
        int groupIndex = -1;
    };
    struct Group {
        QString value;  // shown text of the grouping column
        int count = 0;
        int firstProxyRow = 0;
    };
    const std::vector<Group>& groups() const { return groups_; }
    const Entry& entry(int row) const { return entries_[size_t(row)]; }
    // The data model's row behind a row of this model; -1 for a group row.
    int sourceRow(int row) const;

    bool isExpanded(int group) const;
    void setExpanded(int group, bool expanded);
    // The text of a group row: "Caption : value (n)".
    QString groupText(int group) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The column in which a group row shows its text (the first visible one).
    void setGroupTextColumn(int column);

signals:
    void rebuilt();

private:
    void rebuild();
    void fill();
    GridProxyModel* proxy_ = nullptr;
    int groupColumn_ = -1;
    int textColumn_ = 0;
    std::vector<Entry> entries_;
    std::vector<Group> groups_;
    QSet<QString> collapsed_;
};
