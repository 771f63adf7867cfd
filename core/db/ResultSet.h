#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <cstring>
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
// case-insensitively, as on SQL Server. Columns of one name are all kept:
// the first under its name, the next as "Name_1", "Name_2", ...
//
// Cells are kept as the driver read them (numbers as numbers, text as its
// UTF-8 bytes in one block) and become QVariants when they are read: a
// wide extraction costs little more than the engine's own reading, and a
// cell that is never shown costs no conversion.
class ResultSet {
public:
    ResultSet() = default;
    explicit ResultSet(std::vector<ColumnDef> columns);

    const std::vector<ColumnDef>& columns() const { return columns_; }
    int columnCount() const { return int(columns_.size()); }
    int rowCount() const { return columns_.empty() ? 0 : int(cellCount() / columns_.size()); }
    bool empty() const { return rowCount() == 0; }

    // -1 when there is no such column.
    int indexOf(const QString& name) const;
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& name) const;
    bool isNull(int row, int column) const { return kindAt(index(row, column)) == Kind::Null; }
    // The cells of one row.
    std::vector<QVariant> row(int r) const;

    void addRow(std::vector<QVariant> row);
    // Replaces one cell (a caller showing a code as its description).
    void setValue(int row, int column, const QVariant& v);
    void setColumnType(int column, ColumnType t) { columns_[size_t(column)].type = t; }

    // A driver's row, cell by cell in column order.
    void appendNull() { append(Kind::Null, 0); }
    void appendInteger(qint64 v) { append(Kind::Int, quint64(v)); }
    void appendReal(double v) {
        quint64 w;
        std::memcpy(&w, &v, 8);
        append(Kind::Real, w);
    }
    void appendText(const char* utf8, int bytes) { appendBytes(Kind::Text, utf8, bytes); }
    void appendBlob(const char* data, int bytes) { appendBytes(Kind::Blob, data, bytes); }
    void appendVariant(const QVariant& v);

private:
    enum class Kind : uint8_t { Null, Int, Real, Text, Blob, Variant };

    // A block of plain bytes grown by realloc (in place where the allocator
    // can), where a vector would copy it at every doubling; a large one asks
    // for huge pages, so that filling it costs few page faults.
    class Block {
    public:
        Block() = default;
        Block(const Block& o) { *this = o; }
        Block(Block&& o) noexcept : p_(o.p_), n_(o.n_), cap_(o.cap_) { o.p_ = nullptr, o.n_ = o.cap_ = 0; }
        Block& operator=(const Block& o);
        Block& operator=(Block&& o) noexcept {
            std::swap(p_, o.p_);
            std::swap(n_, o.n_);
            std::swap(cap_, o.cap_);
            return *this;
        }
        ~Block();
        size_t size() const { return n_; }
        const char* data() const { return p_; }
        char* at(size_t i) { return p_ + i; }
        char* extend(size_t bytes) {
            if (n_ + bytes > cap_) grow(n_ + bytes);
            char* at = p_ + n_;
            n_ += bytes;
            return at;
        }

    private:
        void grow(size_t need);
        char* p_ = nullptr;
        size_t n_ = 0, cap_ = 0;
    };

    // Each cell is its kind (one byte) and eight bytes: the number, or where
    // its text lies in bytes_ (offset and length), or a variant's index.
    size_t cellCount() const { return kinds_.size(); }
    Kind kindAt(size_t i) const { return Kind(uint8_t(kinds_.data()[i])); }
    quint64 wordAt(size_t i) const {
        quint64 w;
        std::memcpy(&w, words_.data() + i * 8, 8);
        return w;
    }
    void append(Kind k, quint64 w) {
        *kinds_.extend(1) = char(k);
        std::memcpy(words_.extend(8), &w, 8);
    }
    size_t index(int row, int column) const { return size_t(row) * columns_.size() + size_t(column); }
    void appendBytes(Kind k, const char* p, int n);

    std::vector<ColumnDef> columns_;
    QHash<QString, int> index_;  // upper-cased name -> its column
    Block kinds_, words_, bytes_;
    std::vector<QVariant> variants_;
};

}  // namespace brt::db
