#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace brt::db {

// Column type as far as the program cares: it chooses formatting and the
// cell type of exported workbooks.
enum class ColumnType { Unknown, Integer, Float, Text, Date, Blob, Boolean };

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Unknown;
    int width = 0;  // declared text width where the driver knows it
};

// A fully fetched result: the columns and every row. Field names look up
// case-insensitively, as on SQL Server.
class ResultSet {
public:
    ResultSet() = default;
    explicit ResultSet(std::vector<ColumnDef> columns);

    const std::vector<ColumnDef>& columns() const { return columns_; }
    int columnCount() const { return int(columns_.size()); }
    int rowCount() const { return int(rows_.size()); }
    bool empty() const { return rows_.empty(); }

    // -1 when there is no such column.
    int indexOf(const QString& name) const;
    const QVariant& value(int row, int column) const { return rows_[size_t(row)][size_t(column)]; }
    QVariant value(int row, const QString& name) const;
    const std::vector<QVariant>& row(int r) const { return rows_[size_t(r)]; }

    void addRow(std::vector<QVariant> row) { rows_.push_back(std::move(row)); }
    std::vector<std::vector<QVariant>>& rows() { return rows_; }
    const std::vector<std::vector<QVariant>>& rows() const { return rows_; }
    void setColumnType(int column, ColumnType t) { columns_[size_t(column)].type = t; }

private:
    std::vector<ColumnDef> columns_;
    QHash<QString, int> index_;  // upper-cased name -> first column of that name
    std::vector<std::vector<QVariant>> rows_;
};

}  // namespace brt::db
