#pragma once
// The catalogue of the local till database: every table with its declared
// columns, the column batches that bring older databases up to date, the
// company and branch code widths and the secondary indexes. The data is a
// line table (TillCatalogueData.cpp) parsed once on first use.
#include <QString>
#include <QStringList>
#include <vector>

namespace brt::tilldb {

// One declared column: its name and type clause as the CREATE text writes
// them, and what the clause means.
struct ColumnDecl {
    QString name;
    QString clause;        // "nvarchar(10)", "float DEFAULT 0 NOT NULL", ...
    QString type;          // lower-case base type: "nvarchar", "int", "varbinary", ...
    int width = 0;         // characters of a text type; -1 for (max); 0 otherwise
    bool nullable = true;  // a type alone is nullable
    QString defaultValue;  // the DEFAULT value as written ("0"), empty when none
};

// One column list and the tables created from it.
struct TableList {
    QStringList tables;
    QString identity = QStringLiteral("RecID");
    std::vector<ColumnDecl> columns;  // without the identity column
};

// One call of a table creator, in pass order.
struct CreateRequest {
    int step = 0;  // the pass step that makes it (2 to 8)
    QString table;
    const TableList* list = nullptr;
};

// One entry of a column batch.
struct BatchEntry {
    enum class Op { Add, Width, Drop };
    Op op = Op::Add;
    QString column;
    QString type;    // "nvarchar", "int", "float", "ntext", "image"
    QString length;  // characters, "max", or empty
    QString defaultValue;
};

struct ColumnBatch {
    QStringList tables;
    std::vector<BatchEntry> entries;
};

struct ColumnRef {
    QString table;
    QString column;
};

struct IndexDecl {
    QString table;  // as the index statement names it
    QString name;
    QStringList columns;
};

// Move-only: the creation requests point into the lists.
struct TillCatalogue {
    TillCatalogue() = default;
    TillCatalogue(TillCatalogue&&) = default;
    TillCatalogue& operator=(TillCatalogue&&) = default;
    TillCatalogue(const TillCatalogue&) = delete;
    TillCatalogue& operator=(const TillCatalogue&) = delete;

    QStringList droppedFirst;             // dropped before any table is created
    std::vector<TableList> lists;         // every column list, in pass order
    std::vector<CreateRequest> creates;   // every creator call, in pass order
    std::vector<ColumnBatch> batches;     // column batches, in pass order
    std::vector<ColumnRef> codeColumns;   // company and branch code columns
    std::vector<IndexDecl> indexes;       // secondary indexes, in pass order

    // The list a table is created from (names compare without case); null
    // for a table outside the catalogue.
    const TableList* listOf(const QString& table) const;
    // The declared name of a table as its creator spells it.
    QString declaredName(const QString& table) const;
    // Every table the pass creates, once each, in pass order.
    QStringList tableNames() const;
};

// The catalogue, parsed on first use.
const TillCatalogue& tillCatalogue();

// Parses a catalogue line table; throws std::runtime_error naming the line
// that does not parse.
TillCatalogue parseTillCatalogue(const QString& text);

// Splits a declared type clause into its parts (type, width, nullability,
// default).
ColumnDecl parseColumnClause(const QString& name, const QString& clause);

// The data of TillCatalogueData.cpp.
const char* tillCatalogueText();

}  // namespace brt::tilldb
