// SQLite user functions for SQL Server's numbers and conversions: CAST and
// CONVERT, the operators whose operands' types are only known when they run
// (+, /, %), and the numeric functions with the server's rounding and
// overflow errors.
#include "core/sql/FunctionSupport.h"

#include <QRandomGenerator>
#include <QUuid>
#include <cmath>
#include <random>

namespace brt::sql::fn {

namespace {

const char* const kDivideByZero = "Divide by zero error encountered.";
const char* const kInvalidFloat = "An invalid floating point operation occurred.";

SqlType typeArg(sqlite3_value* v) {
    if (isNull(v)) return SqlType::unknown();
    const QString t = textOf(v);
    if (t.isEmpty()) return SqlType::unknown();
    const auto parsed = parseSqlType(t);
    return parsed ? *parsed : SqlType::unknown();
}

void convertWith(sqlite3_context* ctx, sqlite3_value* x, sqlite3_value* to, sqlite3_value* from, int style, bool tryOnly) {
    if (isNull(to)) return resultError(ctx, QStringLiteral("CAST needs a type."));
    QString error;
    const auto target = parseSqlType(textOf(to), &error);
    if (!target) return resultError(ctx, error);
    const SqlType source = from ? typeArg(from) : SqlType::unknown();
    Value v = valueOf(x);
    SqlType s = source;
    // Where the source's type was not known when translating, a text that
    // holds a date takes a date style as a date would.
    if (!s.known() && style >= 0 && target->isText() && v.kind == Value::Kind::Text && parseDateTime(v.s) &&
        formatDate(*parseDateTime(v.s), style))
        s = SqlType::of(TypeName::DateTime);
    const Converted c = convertValue(v, s, *target, style);
    if (!c.ok() && tryOnly) return sqlite3_result_null(ctx);
    resultConverted(ctx, c);
}

// The number a text stands for when the other operand is a number: read as
// that number's type, the server's error when it is not one.
std::optional<Value> asNumber(sqlite3_context* ctx, sqlite3_value* text, bool integer) {
    const Value v = valueOf(text);
    const Converted c = convertValue(v, SqlType::of(TypeName::VarChar), SqlType::of(integer ? TypeName::BigInt : TypeName::Float));
    if (!c.ok()) {
        resultError(ctx, integer ? QString(c.error).replace(QLatin1String("data type bigint"), QLatin1String("data type int"))
                                 : QStringLiteral("Error converting data type varchar to float."));
        return std::nullopt;
    }
    return c.value;
}

}  // namespace

void cast(sqlite3_context* ctx, int argc, sqlite3_value** a) { convertWith(ctx, a[0], a[1], argc > 2 ? a[2] : nullptr, -1, false); }

// brt_convert(type, x[, style[, source type]])
void convert(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    const int style = argc > 2 && !isNull(a[2]) ? int(sqlite3_value_int64(a[2])) : -1;
    convertWith(ctx, a[1], a[0], argc > 3 ? a[3] : nullptr, style, false);
}

void tryConvert(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    const int style = argc > 2 && !isNull(a[2]) ? int(sqlite3_value_int64(a[2])) : -1;
    convertWith(ctx, a[1], a[0], argc > 3 ? a[3] : nullptr, style, true);
}

// brt_num(x, type): a text compared with, or added to, a number.
void num(sqlite3_context* ctx, int, sqlite3_value** a) {
    const int t = sqlite3_value_type(a[0]);
    if (t == SQLITE_NULL || t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_result_value(ctx, a[0]);
    const auto type = typeArg(a[1]);
    const SqlType target = type.known() ? type : SqlType::of(TypeName::Float);
    resultConverted(ctx, convertValue(valueOf(a[0]), SqlType::of(TypeName::NVarChar), target));
}

// "+" where an operand's type was not known: texts join, numbers add, a
// text with a number becomes that number, a date with a number moves by
// days; NULL gives NULL.
void add(sqlite3_context* ctx, int, sqlite3_value** a) {
    const int ta = sqlite3_value_type(a[0]), tb = sqlite3_value_type(a[1]);
    if (ta == SQLITE_NULL || tb == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (ta == SQLITE_TEXT && tb == SQLITE_TEXT) return resultText(ctx, textOf(a[0]) + textOf(a[1]));
    if (ta == SQLITE_BLOB && tb == SQLITE_BLOB) {
        QByteArray b(static_cast<const char*>(sqlite3_value_blob(a[0])), sqlite3_value_bytes(a[0]));
        b.append(static_cast<const char*>(sqlite3_value_blob(a[1])), sqlite3_value_bytes(a[1]));
        return sqlite3_result_blob64(ctx, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    auto isNum = [](int t) { return t == SQLITE_INTEGER || t == SQLITE_FLOAT; };
    sqlite3_value* num = isNum(ta) ? a[0] : a[1];
    sqlite3_value* other = isNum(ta) ? a[1] : a[0];
    const int to = sqlite3_value_type(other);
    Value x = valueOf(num), y;
    if (isNum(to)) {
        y = valueOf(other);
    } else if (to == SQLITE_TEXT) {
        const QString s = textOf(other);
        // A date held as text moves by days.
        if ((s.contains(QLatin1Char('/')) || s.contains(QLatin1Char('-')) || s.contains(QLatin1Char(':'))) && !parseNumber(s)) {
            if (const auto dt = parseDateTime(s)) {
                const long long total = dt->msOfDay + std::llround(x.number() * 86400000.0);
                const long long days = total >= 0 ? total / 86400000LL : -((-total + 86399999LL) / 86400000LL);
                DateTimeValue r{dt->date.addDays(days), int(total - days * 86400000LL), true};
                return resultText(ctx, canonicalDate(r, TypeName::DateTime2));
            }
        }
        const auto n = asNumber(ctx, other, x.kind == Value::Kind::Int);
        if (!n) return;
        y = *n;
    } else {
        return resultError(ctx, QStringLiteral("Operand type clash: varbinary is incompatible with int"));
    }
    if (x.kind == Value::Kind::Int && y.kind == Value::Kind::Int) {
        long long r = 0;
        if (__builtin_add_overflow(x.i, y.i, &r))
            return resultError(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type bigint."));
        return sqlite3_result_int64(ctx, r);
    }
    sqlite3_result_double(ctx, x.number() + y.number());
}

namespace {
// The operands of "/" and "%": numbers, or texts read as numbers.
bool operands(sqlite3_context* ctx, sqlite3_value** a, Value& x, Value& y) {
    for (int k = 0; k < 2; ++k) {
        Value& v = k == 0 ? x : y;
        const int t = sqlite3_value_type(a[k]);
        if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) {
            v = valueOf(a[k]);
        } else {
            const int ot = sqlite3_value_type(a[1 - k]);
            const auto n = asNumber(ctx, a[k], ot == SQLITE_INTEGER || ot == SQLITE_TEXT);
            if (!n) return false;
            v = *n;
        }
    }
    return true;
}
}  // namespace

// brt_div(a, b[, real]): division by zero is the server's error; whole
// numbers divide as whole numbers unless the types were not.
void div(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    Value x, y;
    if (!operands(ctx, a, x, y)) return;
    if (y.number() == 0.0) return sqlite3_result_error(ctx, kDivideByZero, -1);
    const bool real = argc > 2 && sqlite3_value_int64(a[2]) != 0;
    if (!real && x.kind == Value::Kind::Int && y.kind == Value::Kind::Int) {
        if (x.i == std::numeric_limits<long long>::min() && y.i == -1)
            return resultError(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type bigint."));
        return sqlite3_result_int64(ctx, x.i / y.i);
    }
    sqlite3_result_double(ctx, x.number() / y.number());
}

void mod(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    Value x, y;
    if (!operands(ctx, a, x, y)) return;
    if (y.number() == 0.0) return sqlite3_result_error(ctx, kDivideByZero, -1);
    if (x.kind == Value::Kind::Int && y.kind == Value::Kind::Int) {
        if (y.i == -1) return sqlite3_result_int64(ctx, 0);
        return sqlite3_result_int64(ctx, x.i % y.i);
    }
    sqlite3_result_double(ctx, std::fmod(x.number(), y.number()));
}

// A fault the translator found that the server raises when the statement runs.
void raise(sqlite3_context* ctx, int, sqlite3_value** a) { resultError(ctx, textOf(a[0])); }

void round(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    const long long placesIn = sqlite3_value_int64(a[1]);
    const int places = int(std::clamp<long long>(placesIn, -40, 40));
    const bool truncate = argc > 2 && !isNull(a[2]) && sqlite3_value_int64(a[2]) != 0;
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER) {
        const long long v = sqlite3_value_int64(a[0]);
        if (places >= 0) return sqlite3_result_int64(ctx, v);
        if (places <= -19) return sqlite3_result_int64(ctx, 0);
        long long p = 1;
        for (int i = 0; i < -places; ++i) p *= 10;
        const long long rem = v % p;
        long long r = v - rem;
        if (!truncate && std::llabs(rem) * 2 >= p) {
            if (__builtin_add_overflow(r, v < 0 ? -p : p, &r))
                return resultError(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type bigint."));
        }
        return sqlite3_result_int64(ctx, r);
    }
    const auto x = numberOf(a[0]);
    if (!x) return resultError(ctx, QStringLiteral("Error converting data type varchar to float."));
    sqlite3_result_double(ctx, roundDecimal(*x, places, truncate));
}

void ceiling(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER) return sqlite3_result_value(ctx, a[0]);
    const auto x = numberOf(a[0]);
    if (!x) return resultError(ctx, QStringLiteral("Error converting data type varchar to float."));
    sqlite3_result_double(ctx, std::ceil(*x));
}

void floor(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER) return sqlite3_result_value(ctx, a[0]);
    const auto x = numberOf(a[0]);
    if (!x) return resultError(ctx, QStringLiteral("Error converting data type varchar to float."));
    sqlite3_result_double(ctx, std::floor(*x));
}

// brt_power(x, y[, bytes]): the result has the type of the base; a whole
// base of `bytes` bytes gives a whole number that must fit them.
void power(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    const auto x = numberOf(a[0]);
    const auto y = numberOf(a[1]);
    if (!x || !y) return resultError(ctx, QStringLiteral("Error converting data type varchar to float."));
    const double r = std::pow(*x, *y);
    if (!std::isfinite(r)) return sqlite3_result_error(ctx, kInvalidFloat, -1);
    const int bytes = argc > 2 ? int(sqlite3_value_int64(a[2])) : (sqlite3_value_type(a[0]) == SQLITE_INTEGER ? 8 : 0);
    if (bytes > 0) {
        const double t = std::trunc(r);
        const double limit = bytes >= 8 ? 9223372036854775807.0 : 2147483647.0;
        if (t > limit || t < -limit - 1)
            return resultError(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type %1.")
                                        .arg(bytes >= 8 ? QLatin1String("bigint") : QLatin1String("int")));
        return sqlite3_result_int64(ctx, (long long)t);
    }
    sqlite3_result_double(ctx, r);
}

void sqrt(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    const auto x = numberOf(a[0]);
    if (!x) return resultError(ctx, QStringLiteral("Error converting data type varchar to float."));
    if (*x < 0) return sqlite3_result_error(ctx, kInvalidFloat, -1);
    sqlite3_result_double(ctx, std::sqrt(*x));
}

void rand(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (argc > 0 && !isNull(a[0])) {
        // RAND(seed) gives the same number for the same seed.
        std::mt19937 g(uint32_t(sqlite3_value_int64(a[0])));
        return sqlite3_result_double(ctx, double(g()) / 4294967296.0);
    }
    sqlite3_result_double(ctx, QRandomGenerator::global()->generateDouble());
}

void isnumeric(sqlite3_context* ctx, int, sqlite3_value** a) {
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_result_int(ctx, 1);
    case SQLITE_TEXT: {
        QString s = textOf(a[0]).trimmed();
        if (s.startsWith(QLatin1Char('$'))) s.remove(0, 1);
        s.remove(QLatin1Char(','));
        // The server takes a 'd' exponent too.
        QString e = s;
        e.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
        return sqlite3_result_int(ctx, parseNumber(e) ? 1 : 0);
    }
    default: return sqlite3_result_int(ctx, 0);
    }
}

void newid(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

void isnull(sqlite3_context* ctx, int, sqlite3_value** a) { sqlite3_result_value(ctx, isNull(a[0]) ? a[1] : a[0]); }

}  // namespace brt::sql::fn
