#pragma once
// SQL Server's conversions between values, written once for the three
// places that need them: the runtime functions on the embedded engine
// (CAST, CONVERT, +, comparisons), the translator folding a literal into the
// type of the column it is written to, and the batch runner binding lifted
// literals.
//
// Dates are text on the embedded engine, in one canonical form so that text
// comparison orders them as the server does: 'yyyy/mm/dd' at midnight,
// 'yyyy/mm/dd hh:mm:ss.mmm' otherwise.
#include "core/sql/SqlType.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

namespace brt::sql {

// A value as the embedded engine holds it.
struct Value {
    enum class Kind : uint8_t { Null, Int, Real, Text, Blob };
    Kind kind = Kind::Null;
    qint64 i = 0;
    double d = 0;
    QString s;
    QByteArray b;

    static Value null() { return {}; }
    static Value integer(qint64 v) { Value x; x.kind = Kind::Int; x.i = v; return x; }
    static Value real(double v) { Value x; x.kind = Kind::Real; x.d = v; return x; }
    static Value text(QString v) { Value x; x.kind = Kind::Text; x.s = std::move(v); return x; }
    static Value blob(QByteArray v) { Value x; x.kind = Kind::Blob; x.b = std::move(v); return x; }
    bool isNull() const { return kind == Kind::Null; }
    bool isNumber() const { return kind == Kind::Int || kind == Kind::Real; }
    double number() const { return kind == Kind::Int ? double(i) : d; }
};

// A converted value, or SQL Server's message for the conversion that failed.
struct Converted {
    Value value;
    QString error;
    bool ok() const { return error.isEmpty(); }
    static Converted fail(QString message) { Converted c; c.error = std::move(message); return c; }
    static Converted of(Value v) { Converted c; c.value = std::move(v); return c; }
};

// ---- dates --------------------------------------------------------------

struct DateTimeValue {
    QDate date;
    int msOfDay = 0;
    bool hasTime = false;  // the text or the type carried a time
};

// Reads a date the way SQL Server does with DATEFORMAT mdy: 'yyyy/mm/dd',
// 'yyyy-mm-dd', 'yyyymmdd', 'mm/dd/yyyy', 'dd mon yyyy', 'mon dd yyyy',
// ISO 8601 with 'T', each with an optional time; a time alone is on
// 1900/01/01. A CONVERT style (101, 103, 104, 105, 106, 110, 111, 112, ...)
// gives the order of the parts; -1 for none.
std::optional<DateTimeValue> parseDateTime(QStringView text, int style = -1);
// The canonical stored text of a date of the given type (datetime rounds to
// its 1/300 s ticks, smalldatetime to the minute, date drops the time).
QString canonicalDate(const DateTimeValue& v, TypeName type = TypeName::DateTime);
// The text of CONVERT(varchar, date, style); empty optional when the style
// is not a date style.
std::optional<QString> formatDate(const DateTimeValue& v, int style, TypeName from = TypeName::DateTime);

// ---- numbers ------------------------------------------------------------

// Rounds on the decimal digits (half away from zero) or cuts them.
double roundDecimal(double x, int places, bool truncate = false);
// Fixed-point text, rounded half away from zero, no "-0".
QString fixedText(double x, int places);
// A number written as text (blanks around allowed); `integral` when it has
// no point and no exponent.
std::optional<double> parseNumber(QStringView text, bool* integral = nullptr, bool allowExponent = true);
// The text SQL Server gives a float (style 0: six significant digits, a
// three-digit exponent), money (style 0: two decimals) and the others.
QString floatText(double x, int style = 0);
QString moneyText(double x, int style = 0);

// ---- conversion ---------------------------------------------------------

// CAST / CONVERT of `v` (of static type `from`, Unknown when not known) to
// `to`; `style` < 0 when none was given. Text widths of 0 mean the CAST
// default of 30.
Converted convertValue(const Value& v, const SqlType& from, const SqlType& to, int style = -1);

// The name SQL Server gives the type of a value in its messages.
QString valueTypeName(const Value& v, const SqlType& from);

// Text of a value for messages and for CONCAT (numbers as SQL Server shows
// them, text as it is).
QString valueText(const Value& v, const SqlType& from = SqlType::unknown());

// SQL Server's comparison of two texts: case-insensitive, trailing blanks
// ignored.
int compareText(QStringView a, QStringView b);

}  // namespace brt::sql
