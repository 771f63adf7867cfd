#pragma once
// The literals of a statement run through a bound template: their types and
// values as the server reads them, converted as the template says.
#include "core/sql/Program.h"
#include "core/sql/SqlServerValues.h"

#include <QStringView>

namespace brt::sql {

SqlType literalTypeOf(uint8_t tokKind, QStringView text);
Value literalValueOf(uint8_t tokKind, QStringView text, bool negative);
// The value bound for one literal of `program`, or the server's message when
// its conversion fails.
Converted boundValue(const Program& program, const BoundLiteral& literal, const BoundTemplate::Conversion& conversion);

}  // namespace brt::sql
