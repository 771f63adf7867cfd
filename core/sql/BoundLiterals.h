#pragma once
// The literals of a statement run through a bound template: their types and
// values as the server reads them, converted as the template says.
#include "core/sql/Program.h"
#include "core/sql/SqlServerValues.h"

#include <QStringView>
#include <optional>

namespace brt::sql {

SqlType literalTypeOf(uint8_t tokKind, QStringView text);
Value literalValueOf(uint8_t tokKind, QStringView text, bool negative);
// The value bound for one literal of `program`, or the server's message when
// its conversion fails.
Converted boundValue(const Program& program, const BoundLiteral& literal, const BoundTemplate::Conversion& conversion);

// How a value of type `from` becomes one of `target`: written into a
// column of it (`into`), or compared with one.
BoundTemplate::Conversion conversionTo(const SqlType& from, const SqlType& target, bool into);
// `v` of type `from` converted so; the server's message when it fails.
Converted converted(Value v, const SqlType& from, const BoundTemplate::Conversion& conversion);

// The same for the literals that need no conversion of their own: a text
// as written (blanks beyond the column's width dropped; a date already in
// its stored form), a number as written. Nothing where boundValue is needed
// (a text with a doubled quote, a conversion).
struct DirectValue {
    enum class Kind : uint8_t { Text, Int, Real };
    Kind kind = Kind::Text;
    QStringView text;  // into the program's source
    qint64 i = 0;
    double d = 0;
};
std::optional<DirectValue> directValue(const Program& program, const BoundLiteral& literal,
                                       const BoundTemplate::Conversion& conversion);

// Fills program.values: every literal of its Bound steps as it will be
// bound, converted here rather than where the program runs.
void bindAhead(Program& program);

// A template's text as given to SQLite (BoundTemplate::prepared): "?" for
// each of ?1 .. ?`count` where they stand once each and in order, outside
// quotes; the text unchanged (as UTF-8) where they do not.
QByteArray plainParameters(const QString& sql, int count);

}  // namespace brt::sql
