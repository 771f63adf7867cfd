#pragma once
// The filter of a grid: conditions on columns joined by AND or OR. It has a
// text form of its own (the saved filters keep it in SysGridFilter), tests
// rows in memory the way the server compares values (text without regard to
// case or trailing blanks, numbers as numbers, dates by day), and writes the
// same conditions as a T-SQL condition for screens that filter on the
// server.
#include "core/db/ResultSet.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

enum class GridOp {
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Contains,     // the user's words as they are: % and _ match themselves
    NotContains,
    BeginsWith,
    EndsWith,
    Like,         // the user's own pattern: % any text, _ one character, [..] a set
    NotLike,
    Blank,        // null or blanks only
    NotBlank,
};

// The operator's word in the text form and the editor ("=", "contains", ...).
QString gridOpName(GridOp op);
std::optional<GridOp> gridOpFromName(const QString& name);
std::vector<GridOp> gridOps();

struct GridCondition {
    QString column;  // the column's field name
    GridOp op = GridOp::Equal;
    QString value;
    bool operator==(const GridCondition& o) const { return column == o.column && op == o.op && value == o.value; }
};

// How a column's values compare.
using GridColumnTypeFn = std::function<brt::db::ColumnType(const QString& column)>;
using GridValueFn = std::function<QVariant(const QString& column)>;

class GridFilter {
public:
    bool matchAll = true;  // AND; false: OR
    std::vector<GridCondition> conditions;

    bool isEmpty() const { return conditions.empty(); }
    bool operator==(const GridFilter& o) const { return matchAll == o.matchAll && conditions == o.conditions; }

    // The text form: a first line "BRTGRIDFILTER 1", "MATCH AND|OR", then one
    // line per condition: column, operator and value separated by tabs, with
    // "\" escapes for tab, line break and "\" itself.
    QString toText() const;
    // Throws std::invalid_argument on a text that is not a filter.
    static GridFilter fromText(const QString& text);

    // True when the row passes (an empty filter passes every row).
    bool matches(const GridValueFn& value, const GridColumnTypeFn& type) const;

    // The same conditions as a T-SQL condition ("" for an empty filter):
    // values quoted, LIKE patterns from the user's words with their
    // wildcards escaped; column names bracketed.
    QString toSqlCondition(const GridColumnTypeFn& type) const;

    // For people: "Qty >= 10 AND Description contains 'bolt'".
    QString describe() const;
};

// SQL Server's LIKE on a value: % any text, _ one character, [abc] / [a-c] /
// [^a] sets; case-insensitive.
bool gridLikeMatch(const QString& text, const QString& pattern);
