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

// A type given as an argument is a constant of its statement: it is parsed
// on the first row and kept with the statement (SQLite's auxiliary data of
// that argument) for the rows after it.
struct ParsedType {
    std::optional<SqlType> type;
    QString error;
};

ParsedType parsedType(sqlite3_context* ctx, int arg, sqlite3_value* v) {
    if (const auto* kept = static_cast<const ParsedType*>(sqlite3_get_auxdata(ctx, arg))) return *kept;
    ParsedType p;
    if (!isNull(v)) {
        const QString t = textOf(v);
        if (!t.isEmpty()) p.type = parseSqlType(t, &p.error);
    }
    sqlite3_set_auxdata(ctx, arg, new ParsedType(p), [](void* x) { delete static_cast<ParsedType*>(x); });
    return p;
}

SqlType typeArg(sqlite3_context* ctx, int arg, sqlite3_value* v) {
    const ParsedType p = parsedType(ctx, arg, v);
    return p.type ? *p.type : SqlType::unknown();
}

// A text of one to nine digits, from a text (or untyped) source to int or
// bigint: its number, as convertValue gives it, without a QString between.
bool digitsToInt(sqlite3_context* ctx, sqlite3_value* x, const SqlType& source, const SqlType& target) {
    if (target.name != TypeName::Int && target.name != TypeName::BigInt) return false;
    if ((source.known() && !source.isText()) || sqlite3_value_type(x) != SQLITE_TEXT) return false;
    const int n = sqlite3_value_bytes(x);
    if (n < 1 || n > 9) return false;
    const auto* p = sqlite3_value_text(x);
    long long v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return false;
        v = v * 10 + (p[i] - '0');
    }
    sqlite3_result_int64(ctx, v);
    return true;
}

// x converted to the type of argument `toArg`, from the type of argument
// `fromArg` (-1 for none).
void convertWith(sqlite3_context* ctx, sqlite3_value** a, int xArg, int toArg, int fromArg, int style, bool tryOnly) {
    sqlite3_value* to = a[toArg];
    if (isNull(to)) return resultError(ctx, QStringLiteral("CAST needs a type."));
    const ParsedType target = parsedType(ctx, toArg, to);
    if (!target.type) return resultError(ctx, target.error.isEmpty() ? QStringLiteral("CAST needs a type.") : target.error);
    const SqlType source = fromArg >= 0 ? typeArg(ctx, fromArg, a[fromArg]) : SqlType::unknown();
    if (digitsToInt(ctx, a[xArg], source, *target.type)) return;
    Value v = valueOf(a[xArg]);
    SqlType s = source;
    // Where the source's type was not known when translating, a text that
    // holds a date takes a date style as a date would.
    if (!s.known() && style >= 0 && target.type->isText() && v.kind == Value::Kind::Text && parseDateTime(v.s) &&
        formatDate(*parseDateTime(v.s), style))
        s = SqlType::of(TypeName::DateTime);
    const Converted c = convertValue(v, s, *target.type, style);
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

void cast(sqlite3_context* ctx, int argc, sqlite3_value** a) { convertWith(ctx, a, 0, 1, argc > 2 ? 2 : -1, -1, false); }

// brt_convert(type, x[, style[, source type]])
void convert(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    const int style = argc > 2 && !isNull(a[2]) ? int(sqlite3_value_int64(a[2])) : -1;
    convertWith(ctx, a, 1, 0, argc > 3 ? 3 : -1, style, false);
}

void tryConvert(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    const int style = argc > 2 && !isNull(a[2]) ? int(sqlite3_value_int64(a[2])) : -1;
    convertWith(ctx, a, 1, 0, argc > 3 ? 3 : -1, style, true);
}

// brt_num(x, type): a text compared with, or added to, a number.
void num(sqlite3_context* ctx, int, sqlite3_value** a) {
    const int t = sqlite3_value_type(a[0]);
    if (t == SQLITE_NULL || t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_result_value(ctx, a[0]);
    const auto type = typeArg(ctx, 1, a[1]);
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

namespace {
// The whole number x * 10^scale, where x holds no more digits than that.
std::optional<__int128> scaledWhole(double x, int scale) {
    if (scale < 0 || scale > 18) return std::nullopt;
    const long double v = (long double)x * powl(10.0L, scale);
    if (!(fabsl(v) < 9.0e15L)) return std::nullopt;
    const long double r = roundl(v);
    if (fabsl(v - r) > 1e-6L * std::max(1.0L, fabsl(r))) return std::nullopt;
    return __int128(r);
}

double fromScaled(__int128 q, int scale) {
    // Written out and read back: one rounding, to the nearest double.
    char digits[64];
    int n = 0;
    const bool negative = q < 0;
    unsigned __int128 u = negative ? (unsigned __int128)(-(q + 1)) + 1 : (unsigned __int128)q;
    do {
        digits[n++] = char('0' + int(u % 10));
        u /= 10;
    } while (u);
    char text[80];
    int k = 0;
    if (negative) text[k++] = '-';
    while (n) text[k++] = digits[--n];
    std::snprintf(text + k, sizeof text - size_t(k), "e-%d", scale);
    return std::strtod(text, nullptr);
}
}  // namespace

// brt_ddiv(a, b, scale of a, scale of b, scale): a division whose result is
// a decimal of that scale; the digits past it are cut, as the server cuts
// them. Done on the operands' digits where they fit, else on doubles.
void ddiv(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    Value x, y;
    if (!operands(ctx, a, x, y)) return;
    if (y.number() == 0.0) return sqlite3_result_error(ctx, kDivideByZero, -1);
    const int s1 = int(sqlite3_value_int64(a[2])), s2 = int(sqlite3_value_int64(a[3])), s = int(sqlite3_value_int64(a[4]));
    const auto X = scaledWhole(x.number(), s1), Y = scaledWhole(y.number(), s2);
    const int shift = s + s2 - s1;
    if (X && Y && *Y != 0 && shift >= 0 && shift <= 21) {
        __int128 p = 1;
        for (int i = 0; i < shift; ++i) p *= 10;
        __int128 n = 0;
        if (!__builtin_mul_overflow(*X, p, &n)) return sqlite3_result_double(ctx, fromScaled(n / *Y, s));
    }
    sqlite3_result_double(ctx, roundDecimal(x.number() / y.number(), s, true));
}

// brt_dec(x, scale[, cut]): an exact result held as a double, at its scale.
void dec(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL:
    case SQLITE_INTEGER: return sqlite3_result_value(ctx, a[0]);
    case SQLITE_FLOAT: {
        const bool cut = argc > 2 && sqlite3_value_int64(a[2]) != 0;
        return sqlite3_result_double(ctx, roundDecimal(sqlite3_value_double(a[0]), int(sqlite3_value_int64(a[1])), cut));
    }
    default: {
        const auto n = numberOf(a[0]);
        if (!n) return resultError(ctx, QStringLiteral("Error converting data type varchar to numeric."));
        return sqlite3_result_double(ctx, roundDecimal(*n, int(sqlite3_value_int64(a[1]))));
    }
    }
}

// brt_int(x, bytes): a whole number that must fit its type.
void wholeNumber(sqlite3_context* ctx, int, sqlite3_value** a) {
    const int t = sqlite3_value_type(a[0]);
    if (t == SQLITE_NULL) return sqlite3_result_null(ctx);
    const int bytes = int(sqlite3_value_int64(a[1]));
    // SQLite turns a whole result past 64 bits into a double.
    const bool whole = t == SQLITE_INTEGER;
    const long long v = whole ? sqlite3_value_int64(a[0]) : 0;
    switch (bytes) {
    case 1:
    case 2: {
        const long long lo = bytes == 1 ? 0 : -32768, hi = bytes == 1 ? 255 : 32767;
        if (whole && v >= lo && v <= hi) return sqlite3_result_int64(ctx, v);
        const QString value = whole ? QString::number(v) : QString::number(sqlite3_value_double(a[0]), 'f', 0);
        return resultError(ctx, QStringLiteral("Arithmetic overflow error for data type %1, value = %2.")
                                    .arg(bytes == 1 ? QLatin1String("tinyint") : QLatin1String("smallint"), value));
    }
    case 4:
        if (whole && v >= INT32_MIN && v <= INT32_MAX) return sqlite3_result_int64(ctx, v);
        return sqlite3_result_error(ctx, "Arithmetic overflow error converting expression to data type int.", -1);
    default:
        if (whole) return sqlite3_result_int64(ctx, v);
        return sqlite3_result_error(ctx, "Arithmetic overflow error converting expression to data type bigint.", -1);
    }
}

// brt_recursion(level, limit): the level of a recursive CTE's row, up to
// the statement's MAXRECURSION.
void recursion(sqlite3_context* ctx, int, sqlite3_value** a) {
    const long long level = sqlite3_value_int64(a[0]), limit = sqlite3_value_int64(a[1]);
    if (level > limit)
        return resultError(ctx, QStringLiteral("The statement terminated. The maximum recursion %1 has been exhausted before statement completion.")
                                    .arg(limit));
    sqlite3_result_int64(ctx, level);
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

// brt_xor(a, b): SQLite has no ^. The operands read as whole numbers, as
// its | and & read them; each is evaluated once, however deep the chain.
void bitXor(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, sqlite3_value_int64(a[0]) ^ sqlite3_value_int64(a[1]));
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

namespace {
bool isCurrencySymbol(QChar c) {
    return c.category() == QChar::Symbol_Currency;
}
}  // namespace

// Whether a text converts to int, numeric, float or money, as ISNUMERIC
// asks: money takes a currency symbol, signs before or after it and
// thousands commas, and a sign or a symbol alone is a money of 0; float
// takes an exponent written with e or d.
bool isNumericText(const QString& raw) {
    const QString s = raw.trimmed();
    if (s.isEmpty()) return false;
    QString e = s;
    e.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    if (parseNumber(e)) return true;
    int i = 0;
    const int n = int(s.size());
    auto sign = [&] {
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
            ++i;
            return true;
        }
        return false;
    };
    const bool signFirst = sign();
    if (i < n && isCurrencySymbol(s[i])) {
        ++i;
        while (i < n && s[i] == QLatin1Char(' ')) ++i;
        if (!signFirst) sign();
    }
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = s[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') continue;
        if (c == QLatin1Char(',') && !point) continue;
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        return false;
    }
    return true;
}

void isnumeric(sqlite3_context* ctx, int, sqlite3_value** a) {
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_result_int(ctx, 1);
    case SQLITE_TEXT: return sqlite3_result_int(ctx, isNumericText(textOf(a[0])) ? 1 : 0);
    default: return sqlite3_result_int(ctx, 0);
    }
}

void newid(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

void isnull(sqlite3_context* ctx, int, sqlite3_value** a) { sqlite3_result_value(ctx, isNull(a[0]) ? a[1] : a[0]); }

}  // namespace brt::sql::fn
