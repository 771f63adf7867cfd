#pragma once
// What the SQLite user functions with SQL Server semantics share: reading
// arguments, giving results, and the functions themselves, registered in one
// table (SqlServerFunctions.cpp).
#include "core/sql/SqlServerValues.h"

#include <QString>
#include <sqlite3.h>

namespace brt::sql::fn {

inline bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

inline QString textOf(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_FLOAT) return QString::number(sqlite3_value_double(v), 'g', 15);
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

inline Value valueOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return Value::integer(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return Value::real(sqlite3_value_double(v));
    case SQLITE_BLOB:
        return Value::blob(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    case SQLITE_TEXT: return Value::text(textOf(v));
    default: return Value::null();
    }
}

inline void resultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray b = s.toUtf8();
    sqlite3_result_text64(ctx, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

inline void resultError(sqlite3_context* ctx, const QString& s) {
    const QByteArray b = s.toUtf8();
    sqlite3_result_error(ctx, b.constData(), int(b.size()));
}

inline void resultValue(sqlite3_context* ctx, const Value& v) {
    switch (v.kind) {
    case Value::Kind::Null: return sqlite3_result_null(ctx);
    case Value::Kind::Int: return sqlite3_result_int64(ctx, v.i);
    case Value::Kind::Real: return sqlite3_result_double(ctx, v.d);
    case Value::Kind::Text: return resultText(ctx, v.s);
    case Value::Kind::Blob:
        return sqlite3_result_blob64(ctx, v.b.constData(), sqlite3_uint64(v.b.size()), SQLITE_TRANSIENT);
    }
}

inline void resultConverted(sqlite3_context* ctx, const Converted& c) {
    if (!c.ok()) return resultError(ctx, c.error);
    resultValue(ctx, c.value);
}

// A number from a value: numbers as they are, text read as the server reads
// it (blanks around allowed). Empty when it is not a number.
inline std::optional<double> numberOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_TEXT: return parseNumber(textOf(v));
    default: return std::nullopt;
    }
}

inline QString trimRight(const QString& s) {
    int n = int(s.size());
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    return s.left(n);
}

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

// ---- text (SqlServerTextFunctions.cpp) ----
void len(sqlite3_context*, int, sqlite3_value**);
void charOf(sqlite3_context*, int, sqlite3_value**);
void ncharOf(sqlite3_context*, int, sqlite3_value**);
void datalength(sqlite3_context*, int, sqlite3_value**);
void left(sqlite3_context*, int, sqlite3_value**);
void right(sqlite3_context*, int, sqlite3_value**);
void substring(sqlite3_context*, int, sqlite3_value**);
void charindex(sqlite3_context*, int, sqlite3_value**);
void patindex(sqlite3_context*, int, sqlite3_value**);
void replicate(sqlite3_context*, int, sqlite3_value**);
void str(sqlite3_context*, int, sqlite3_value**);
void concat(sqlite3_context*, int, sqlite3_value**);
void concatWs(sqlite3_context*, int, sqlite3_value**);
void upper(sqlite3_context*, int, sqlite3_value**);
void lower(sqlite3_context*, int, sqlite3_value**);
void replace(sqlite3_context*, int, sqlite3_value**);
void reverse(sqlite3_context*, int, sqlite3_value**);
void stuff(sqlite3_context*, int, sqlite3_value**);
void quotename(sqlite3_context*, int, sqlite3_value**);
void fit(sqlite3_context*, int, sqlite3_value**);
void format(sqlite3_context*, int, sqlite3_value**);
void like(sqlite3_context*, int, sqlite3_value**);
int collateBrt(void*, int, const void*, int, const void*);
bool likeMatch(const QString& pattern, const QString& s, QChar escape, bool hasEscape);

// ---- joined texts (SqlServerAggregates.cpp) ----
void stringAggStep(sqlite3_context*, int, sqlite3_value**);
void stringAggFinal(sqlite3_context*);
void singleStep(sqlite3_context*, int, sqlite3_value**);
void singleFinal(sqlite3_context*);
void xmlText(sqlite3_context*, int, sqlite3_value**);
void xmlElement(sqlite3_context*, int, sqlite3_value**);
void xmlValue(sqlite3_context*, int, sqlite3_value**);

// ---- dates (SqlServerDateFunctions.cpp) ----
void getdate(sqlite3_context*, int, sqlite3_value**);
void getutcdate(sqlite3_context*, int, sqlite3_value**);
void dateadd(sqlite3_context*, int, sqlite3_value**);
void datediff(sqlite3_context*, int, sqlite3_value**);
void datepart(sqlite3_context*, int, sqlite3_value**);
void datename(sqlite3_context*, int, sqlite3_value**);
void dateplus(sqlite3_context*, int, sqlite3_value**);
void datesum(sqlite3_context*, int, sqlite3_value**);
void eomonth(sqlite3_context*, int, sqlite3_value**);
void datefromparts(sqlite3_context*, int, sqlite3_value**);
void isdate(sqlite3_context*, int, sqlite3_value**);
// A date argument: NULL gives no value and no error; what is not a date
// sets the server's error.
std::optional<DateTimeValue> dateArg(sqlite3_context* ctx, sqlite3_value* v, bool& failed);

// ---- numbers and conversions (SqlServerNumberFunctions.cpp) ----
void cast(sqlite3_context*, int, sqlite3_value**);
void convert(sqlite3_context*, int, sqlite3_value**);
void tryConvert(sqlite3_context*, int, sqlite3_value**);
void num(sqlite3_context*, int, sqlite3_value**);
void add(sqlite3_context*, int, sqlite3_value**);
void div(sqlite3_context*, int, sqlite3_value**);
void mod(sqlite3_context*, int, sqlite3_value**);
void chain(sqlite3_context*, int, sqlite3_value**);
void pack(sqlite3_context*, int, sqlite3_value**);
void bitXor(sqlite3_context*, int, sqlite3_value**);
void ddiv(sqlite3_context*, int, sqlite3_value**);
void recursion(sqlite3_context*, int, sqlite3_value**);
void dec(sqlite3_context*, int, sqlite3_value**);
void wholeNumber(sqlite3_context*, int, sqlite3_value**);
void raise(sqlite3_context*, int, sqlite3_value**);
void round(sqlite3_context*, int, sqlite3_value**);
void ceiling(sqlite3_context*, int, sqlite3_value**);
void floor(sqlite3_context*, int, sqlite3_value**);
void power(sqlite3_context*, int, sqlite3_value**);
void sqrt(sqlite3_context*, int, sqlite3_value**);
void rand(sqlite3_context*, int, sqlite3_value**);
void isnumeric(sqlite3_context*, int, sqlite3_value**);
bool isNumericText(const QString& s);
void newid(sqlite3_context*, int, sqlite3_value**);
void isnull(sqlite3_context*, int, sqlite3_value**);

}  // namespace brt::sql::fn
