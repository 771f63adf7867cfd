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

}  // namespace

// ---- the operators whose operands' types are only known when they run ------
// One routine per operator over values: the SQLite function of each calls
// it, and so does brt_chain, which runs a long chain of them.

namespace {

const QString kBigintOverflow = QStringLiteral("Arithmetic overflow error converting expression to data type bigint.");

// The number a text stands for when the other operand is a number: read as
// that number's type, the server's error when it is not one.
Converted textAsNumber(const Value& text, bool integer) {
    const Converted c = convertValue(text, SqlType::of(TypeName::VarChar), SqlType::of(integer ? TypeName::BigInt : TypeName::Float));
    if (c.ok()) return c;
    return Converted::fail(integer ? QString(c.error).replace(QLatin1String("data type bigint"), QLatin1String("data type int"))
                                   : QStringLiteral("Error converting data type varchar to float."));
}

// "+" where an operand's type was not known: texts join, numbers add, a
// text with a number becomes that number, a date with a number moves by
// days; NULL gives NULL.
Converted addValues(const Value& a, const Value& b) {
    using K = Value::Kind;
    if (a.isNull() || b.isNull()) return Converted::of(Value::null());
    if (a.kind == K::Text && b.kind == K::Text) return Converted::of(Value::text(a.s + b.s));
    if (a.kind == K::Blob && b.kind == K::Blob) return Converted::of(Value::blob(a.b + b.b));
    const Value& num = a.isNumber() ? a : b;
    const Value& other = a.isNumber() ? b : a;
    Value y;
    if (other.isNumber()) {
        y = other;
    } else if (other.kind == K::Text) {
        const QString& s = other.s;
        // A date held as text moves by days.
        if ((s.contains(QLatin1Char('/')) || s.contains(QLatin1Char('-')) || s.contains(QLatin1Char(':'))) && !parseNumber(s)) {
            if (const auto dt = parseDateTime(s)) {
                const long long total = dt->msOfDay + std::llround(num.number() * 86400000.0);
                const long long days = total >= 0 ? total / 86400000LL : -((-total + 86399999LL) / 86400000LL);
                DateTimeValue r{dt->date.addDays(days), int(total - days * 86400000LL), true};
                return Converted::of(Value::text(canonicalDate(r, TypeName::DateTime2)));
            }
        }
        const Converted n = textAsNumber(other, num.kind == K::Int);
        if (!n.ok()) return n;
        y = n.value;
    } else {
        return Converted::fail(QStringLiteral("Operand type clash: varbinary is incompatible with int"));
    }
    if (num.kind == K::Int && y.kind == K::Int) {
        long long r = 0;
        if (__builtin_add_overflow(num.i, y.i, &r)) return Converted::fail(kBigintOverflow);
        return Converted::of(Value::integer(r));
    }
    return Converted::of(Value::real(num.number() + y.number()));
}

// The operands of "/" and "%": numbers, or texts read as numbers.
std::optional<QString> numericOperands(Value& x, Value& y) {
    for (int k = 0; k < 2; ++k) {
        Value& v = k == 0 ? x : y;
        if (v.isNumber()) continue;
        const Value& o = k == 0 ? y : x;
        const Converted n = textAsNumber(v, o.kind == Value::Kind::Int || o.kind == Value::Kind::Text);
        if (!n.ok()) return n.error;
        v = n.value;
    }
    return std::nullopt;
}

// Division by zero is the server's error; whole numbers divide as whole
// numbers unless the types were not (`real`).
Converted divValues(Value x, Value y, bool real) {
    if (x.isNull() || y.isNull()) return Converted::of(Value::null());
    if (const auto e = numericOperands(x, y)) return Converted::fail(*e);
    if (y.number() == 0.0) return Converted::fail(QString::fromLatin1(kDivideByZero));
    if (!real && x.kind == Value::Kind::Int && y.kind == Value::Kind::Int) {
        if (x.i == std::numeric_limits<long long>::min() && y.i == -1) return Converted::fail(kBigintOverflow);
        return Converted::of(Value::integer(x.i / y.i));
    }
    return Converted::of(Value::real(x.number() / y.number()));
}

Converted modValues(Value x, Value y) {
    if (x.isNull() || y.isNull()) return Converted::of(Value::null());
    if (const auto e = numericOperands(x, y)) return Converted::fail(*e);
    if (y.number() == 0.0) return Converted::fail(QString::fromLatin1(kDivideByZero));
    if (x.kind == Value::Kind::Int && y.kind == Value::Kind::Int) {
        if (y.i == -1) return Converted::of(Value::integer(0));
        return Converted::of(Value::integer(x.i % y.i));
    }
    return Converted::of(Value::real(std::fmod(x.number(), y.number())));
}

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

// A division whose result is a decimal of scale s; the digits past it are
// cut, as the server cuts them. Done on the operands' digits where they
// fit, else on doubles.
Converted ddivValues(Value x, Value y, int s1, int s2, int s) {
    if (x.isNull() || y.isNull()) return Converted::of(Value::null());
    if (const auto e = numericOperands(x, y)) return Converted::fail(*e);
    if (y.number() == 0.0) return Converted::fail(QString::fromLatin1(kDivideByZero));
    const auto X = scaledWhole(x.number(), s1), Y = scaledWhole(y.number(), s2);
    const int shift = s + s2 - s1;
    if (X && Y && *Y != 0 && shift >= 0 && shift <= 21) {
        __int128 p = 1;
        for (int i = 0; i < shift; ++i) p *= 10;
        __int128 n = 0;
        if (!__builtin_mul_overflow(*X, p, &n)) return Converted::of(Value::real(fromScaled(n / *Y, s)));
    }
    return Converted::of(Value::real(roundDecimal(x.number() / y.number(), s, true)));
}

// An exact result held as a double, at its scale (cut rather than rounded
// with `cut`); a whole number stays as it is.
Converted decValue(const Value& x, int scale, bool cut) {
    switch (x.kind) {
    case Value::Kind::Null:
    case Value::Kind::Int: return Converted::of(x);
    case Value::Kind::Real: return Converted::of(Value::real(roundDecimal(x.d, scale, cut)));
    default: {
        const auto n = x.kind == Value::Kind::Text ? parseNumber(x.s) : std::nullopt;
        if (!n) return Converted::fail(QStringLiteral("Error converting data type varchar to numeric."));
        return Converted::of(Value::real(roundDecimal(*n, scale)));
    }
    }
}

// A whole number that must fit its type (1, 2, 4 or 8 bytes). SQLite turns a
// whole result past 64 bits into a double.
Converted wholeValue(const Value& x, int bytes) {
    if (x.isNull()) return Converted::of(x);
    const bool whole = x.kind == Value::Kind::Int;
    const long long v = whole ? x.i : 0;
    switch (bytes) {
    case 1:
    case 2: {
        const long long lo = bytes == 1 ? 0 : -32768, hi = bytes == 1 ? 255 : 32767;
        if (whole && v >= lo && v <= hi) return Converted::of(x);
        const QString value = whole ? QString::number(v) : QString::number(x.number(), 'f', 0);
        return Converted::fail(QStringLiteral("Arithmetic overflow error for data type %1, value = %2.")
                                   .arg(bytes == 1 ? QLatin1String("tinyint") : QLatin1String("smallint"), value));
    }
    case 4:
        if (whole && v >= INT32_MIN && v <= INT32_MAX) return Converted::of(x);
        return Converted::fail(QStringLiteral("Arithmetic overflow error converting expression to data type int."));
    default:
        if (whole) return Converted::of(x);
        return Converted::fail(kBigintOverflow);
    }
}

// a + b, a - b, a * b on two numbers as SQLite adds them: whole numbers
// stay whole (a double past 64 bits), anything else is a double.
Value plainValues(char op, const Value& a, const Value& b) {
    if (a.kind == Value::Kind::Int && b.kind == Value::Kind::Int) {
        long long r = 0;
        const bool over = op == '+' ? __builtin_add_overflow(a.i, b.i, &r) : op == '-' ? __builtin_sub_overflow(a.i, b.i, &r)
                                                                                       : __builtin_mul_overflow(a.i, b.i, &r);
        if (!over) return Value::integer(r);
    }
    const double x = a.number(), y = b.number();
    return Value::real(op == '+' ? x + y : op == '-' ? x - y : x * y);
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

void add(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    resultConverted(ctx, addValues(valueOf(a[0]), valueOf(a[1])));
}

// brt_div(a, b[, real])
void div(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    resultConverted(ctx, divValues(valueOf(a[0]), valueOf(a[1]), argc > 2 && sqlite3_value_int64(a[2]) != 0));
}

// brt_ddiv(a, b, scale of a, scale of b, scale)
void ddiv(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    resultConverted(ctx, ddivValues(valueOf(a[0]), valueOf(a[1]), int(sqlite3_value_int64(a[2])), int(sqlite3_value_int64(a[3])),
                                    int(sqlite3_value_int64(a[4]))));
}

// brt_dec(x, scale[, cut])
void dec(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    const int t = sqlite3_value_type(a[0]);
    if (t == SQLITE_NULL || t == SQLITE_INTEGER) return sqlite3_result_value(ctx, a[0]);
    if (t == SQLITE_FLOAT) {
        const bool cut = argc > 2 && sqlite3_value_int64(a[2]) != 0;
        return sqlite3_result_double(ctx, roundDecimal(sqlite3_value_double(a[0]), int(sqlite3_value_int64(a[1])), cut));
    }
    resultConverted(ctx, decValue(valueOf(a[0]), int(sqlite3_value_int64(a[1])), false));
}

// brt_int(x, bytes)
void wholeNumber(sqlite3_context* ctx, int, sqlite3_value** a) {
    const int t = sqlite3_value_type(a[0]);
    if (t == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (t == SQLITE_INTEGER) {
        const long long v = sqlite3_value_int64(a[0]);
        const int bytes = int(sqlite3_value_int64(a[1]));
        if (bytes >= 8 || (bytes == 4 && v >= INT32_MIN && v <= INT32_MAX)) return sqlite3_result_int64(ctx, v);
    }
    resultConverted(ctx, wholeValue(valueOf(a[0]), int(sqlite3_value_int64(a[1]))));
}

// brt_mod(a, b[, real])
void mod(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    resultConverted(ctx, modValues(valueOf(a[0]), valueOf(a[1])));
}

// ---- brt_chain: a long chain of operators, left to right ---------------------
// A report line that adds many columns is one call: nesting a function per
// operator would outgrow SQLite's parser, and its expression tree.
//   brt_chain(steps, v0, v1, ..., vn)   or, past 125 operands,
//   brt_chain('P' steps, brt_pack(v0, ..), brt_pack(..), ..)
// `steps` holds one step per operator: its sign, its kind and the kind's
// numbers, each ended by ';':
//   I<bytes>   whole numbers that must fit their type (+ - * / %)
//   D<scale>   an exact result at its scale (+ - *)
//   Q<s1>,<s2>,<s> a decimal division (brt_ddiv)
//   F          a float (+ - * /), M a modulo of numbers not whole
//   A, V, W    "+", "/" and "%" of types known only now (brt_add, brt_div, brt_mod)
//   C          texts joined

namespace {

struct ChainStep {
    char op = '+';
    char kind = 'F';
    int p[3] = {0, 0, 0};
};

struct ChainSpec {
    std::vector<ChainStep> steps;
    bool packed = false;
    bool ok = false;
};

ChainSpec parseChain(const QByteArray& text) {
    ChainSpec c;
    int i = 0;
    if (text.startsWith('P')) c.packed = true, i = 1;
    while (i < text.size()) {
        if (i + 1 >= text.size()) return c;
        ChainStep st;
        st.op = text[i];
        st.kind = text[i + 1];
        i += 2;
        for (int k = 0; k < 3 && i < text.size() && text[i] != ';'; ++k) {
            int v = 0;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') v = v * 10 + (text[i++] - '0');
            st.p[k] = v;
            if (i < text.size() && text[i] == ',') ++i;
        }
        if (i >= text.size() || text[i] != ';') return c;
        ++i;
        c.steps.push_back(st);
    }
    c.ok = true;
    return c;
}

const ChainSpec& chainSpec(sqlite3_context* ctx, sqlite3_value* v) {
    if (const auto* kept = static_cast<const ChainSpec*>(sqlite3_get_auxdata(ctx, 0))) return *kept;
    auto* spec = new ChainSpec(parseChain(QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v))));
    sqlite3_set_auxdata(ctx, 0, spec, [](void* x) { delete static_cast<ChainSpec*>(x); });
    // (SQLite may drop what it was given at once; read it back.)
    if (const auto* kept = static_cast<const ChainSpec*>(sqlite3_get_auxdata(ctx, 0))) return *kept;
    static thread_local ChainSpec last;
    last = parseChain(QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    return last;
}

Converted chainStep(const ChainStep& st, const Value& a, const Value& b) {
    switch (st.kind) {
    case 'C':
        if (a.isNull() || b.isNull()) return Converted::of(Value::null());
        return addValues(a, b);
    case 'A': return addValues(a, b);
    case 'V': return divValues(a, b, false);
    case 'W':
    case 'M': return modValues(a, b);
    default: break;
    }
    if (a.isNull() || b.isNull()) return Converted::of(Value::null());
    Value x = a, y = b;
    if (!x.isNumber() || !y.isNumber())
        if (const auto e = numericOperands(x, y)) return Converted::fail(*e);
    switch (st.kind) {
    case 'I':
        if (st.op == '/') return divValues(x, y, false);
        if (st.op == '%') return modValues(x, y);
        return wholeValue(plainValues(st.op, x, y), st.p[0]);
    case 'D':
        if (st.op == '/') return ddivValues(x, y, st.p[0], st.p[1], st.p[2]);
        return decValue(plainValues(st.op, x, y), st.p[0], false);
    case 'Q': return ddivValues(x, y, st.p[0], st.p[1], st.p[2]);
    default:  // 'F'
        if (st.op == '/') return divValues(x, y, true);
        return Converted::of(Value::real(plainValues(st.op, Value::real(x.number()), Value::real(y.number())).d));
    }
}

// A pack of values in one blob: a mark, then per value its kind and bytes.
const char kPackMark[4] = {'\x01', 'B', 'R', 'P'};

void unpack(sqlite3_value* v, std::vector<Value>& out) {
    const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
    const int n = sqlite3_value_bytes(v);
    int i = 4;
    while (p && i < n) {
        const char kind = p[i++];
        switch (kind) {
        case 'N': out.push_back(Value::null()); break;
        case 'I': {
            qint64 x = 0;
            std::memcpy(&x, p + i, 8);
            i += 8;
            out.push_back(Value::integer(x));
            break;
        }
        case 'R': {
            double x = 0;
            std::memcpy(&x, p + i, 8);
            i += 8;
            out.push_back(Value::real(x));
            break;
        }
        default: {
            int len = 0;
            std::memcpy(&len, p + i, 4);
            i += 4;
            if (kind == 'T') out.push_back(Value::text(QString::fromUtf8(p + i, len)));
            else out.push_back(Value::blob(QByteArray(p + i, len)));
            i += len;
        }
        }
    }
}

}  // namespace

void pack(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    QByteArray b(kPackMark, 4);
    for (int k = 0; k < argc; ++k) {
        switch (sqlite3_value_type(a[k])) {
        case SQLITE_NULL: b += 'N'; break;
        case SQLITE_INTEGER: {
            const qint64 x = sqlite3_value_int64(a[k]);
            b += 'I';
            b.append(reinterpret_cast<const char*>(&x), 8);
            break;
        }
        case SQLITE_FLOAT: {
            const double x = sqlite3_value_double(a[k]);
            b += 'R';
            b.append(reinterpret_cast<const char*>(&x), 8);
            break;
        }
        default: {
            const bool text = sqlite3_value_type(a[k]) == SQLITE_TEXT;
            const int len = sqlite3_value_bytes(a[k]);
            b += text ? 'T' : 'B';
            b.append(reinterpret_cast<const char*>(&len), 4);
            if (len > 0) b.append(text ? reinterpret_cast<const char*>(sqlite3_value_text(a[k])) : static_cast<const char*>(sqlite3_value_blob(a[k])), len);
        }
        }
    }
    sqlite3_result_blob64(ctx, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
}

void chain(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (argc < 1 || isNull(a[0])) return resultError(ctx, QStringLiteral("brt_chain needs its steps."));
    const ChainSpec& spec = chainSpec(ctx, a[0]);
    std::vector<Value> values;
    values.reserve(spec.steps.size() + 1);
    for (int k = 1; k < argc; ++k) {
        if (spec.packed) unpack(a[k], values);
        else values.push_back(valueOf(a[k]));
    }
    if (!spec.ok || values.size() != spec.steps.size() + 1) return resultError(ctx, QStringLiteral("brt_chain: its steps do not match its operands."));
    Value acc = values[0];
    for (size_t k = 0; k < spec.steps.size(); ++k) {
        Converted c = chainStep(spec.steps[k], acc, values[k + 1]);
        if (!c.ok()) return resultError(ctx, c.error);
        acc = std::move(c.value);
    }
    resultValue(ctx, acc);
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
