// SQLite user functions that behave as their SQL Server namesakes, the text
// collation "BRT" and T-SQL LIKE. The translator renames the SQL Server
// functions to these brt_* names.
//
// Dates are text on the embedded engine. The program writes them as
// 'yyyy/mm/dd', so every function that yields a date writes that form
// ('yyyy/mm/dd hh:mm:ss.mmm' with a time): text comparison of dates then
// orders them as the server would.
#include "core/sql/SqlServerFunctions.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QString>
#include <QUuid>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace brt::sql {

namespace {

// ---------------------------------------------------------------- values

QString textOf(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_FLOAT) {
        const double d = sqlite3_value_double(v);
        return QString::number(d, 'g', 15);
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

void resultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray b = s.toUtf8();
    sqlite3_result_text64(ctx, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void resultError(sqlite3_context* ctx, const QString& s) {
    const QByteArray b = s.toUtf8();
    sqlite3_result_error(ctx, b.constData(), int(b.size()));
}

// A number from a value: numbers as they are, text parsed (blanks around
// allowed). Empty optional when the text is not a number.
std::optional<double> numberOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_NULL: return std::nullopt;
    default: {
        bool ok = false;
        const double d = textOf(v).trimmed().toDouble(&ok);
        if (!ok) return std::nullopt;
        return d;
    }
    }
}

bool isIntegerValue(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_INTEGER) return true;
    if (sqlite3_value_type(v) != SQLITE_TEXT) return false;
    bool ok = false;
    textOf(v).trimmed().toLongLong(&ok);
    return ok;
}

QString trimRight(const QString& s) {
    int n = int(s.size());
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    return s.left(n);
}

// Rounds on the decimal digits of the value's shortest exact-enough form
// (15 significant digits), half away from zero, so that 2.675 rounds to
// 2.68 as the server's decimals do. `truncate` cuts instead.
double roundDecimal(double x, int places, bool truncate) {
    if (!std::isfinite(x) || x == 0.0) return x;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));  // d.dddddddddddddde±x
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, 14);
    const int exp10 = std::atoi(std::strchr(buf, 'e') + 1);
    // keep = number of leading mantissa digits left of the rounding point
    const int keep = exp10 + 1 + places;
    if (keep >= 15) return x;
    const bool negative = x < 0;
    long long m = 0;
    bool up = false;
    if (keep < 0) {
        m = 0;
    } else {
        for (int i = 0; i < keep; ++i) m = m * 10 + (digits[size_t(i)] - '0');
        up = !truncate && digits[size_t(keep)] >= '5';
    }
    if (up) ++m;
    std::snprintf(buf, sizeof buf, "%s%lldE%d", negative ? "-" : "", m, -places);
    const double r = std::strtod(buf, nullptr);
    return r == 0.0 ? 0.0 : r;
}

// Fixed-point text of a value rounded half away from zero.
QString fixed(double x, int places) {
    const double r = roundDecimal(x, places, false);
    QString s = QString::number(r, 'f', places);
    if (s.startsWith(QLatin1Char('-'))) {
        bool allZero = true;
        for (QChar c : s)
            if (c.isDigit() && c != QLatin1Char('0')) allZero = false;
        if (allZero) s.remove(0, 1);
    }
    return s;
}

// ---------------------------------------------------------------- dates

struct DateTime {
    QDate date;
    QTime time{0, 0};
    bool hasTime = false;
};

// Accepts 'yyyy/mm/dd', 'yyyy-mm-dd', 'yyyymmdd', each with an optional
// ' hh:mm[:ss[.fff]]' (or 'T' between), and a bare 'hh:mm[:ss]' (day 1900/01/01).
std::optional<DateTime> parseDate(const QString& raw) {
    const QString s = raw.trimmed();
    if (s.isEmpty()) return std::nullopt;
    DateTime dt;
    int pos = 0;
    auto readInt = [&](int minDigits, int maxDigits, int& out) {
        int n = 0, v = 0;
        while (pos < s.size() && n < maxDigits && s.at(pos).isDigit()) {
            v = v * 10 + s.at(pos).digitValue();
            ++pos;
            ++n;
        }
        out = v;
        return n >= minDigits;
    };
    int y = 1900, mo = 1, d = 1;
    const bool timeOnly = s.size() >= 3 && (s.at(1) == QLatin1Char(':') || s.at(2) == QLatin1Char(':'));
    if (!timeOnly) {
        if (!readInt(4, 4, y)) return std::nullopt;
        if (pos < s.size() && (s.at(pos) == QLatin1Char('/') || s.at(pos) == QLatin1Char('-') ||
                               s.at(pos) == QLatin1Char('.'))) {
            const QChar sep = s.at(pos++);
            if (!readInt(1, 2, mo)) return std::nullopt;
            if (pos >= s.size() || s.at(pos) != sep) return std::nullopt;
            ++pos;
            if (!readInt(1, 2, d)) return std::nullopt;
        } else {
            if (!readInt(2, 2, mo) || !readInt(2, 2, d)) return std::nullopt;
        }
        dt.date = QDate(y, mo, d);
        if (!dt.date.isValid()) return std::nullopt;
        if (pos == s.size()) return dt;
        if (s.at(pos) != QLatin1Char(' ') && s.at(pos) != QLatin1Char('T')) return std::nullopt;
        while (pos < s.size() && (s.at(pos) == QLatin1Char(' ') || s.at(pos) == QLatin1Char('T'))) ++pos;
    } else {
        dt.date = QDate(1900, 1, 1);
    }
    int h = 0, mi = 0, sec = 0, ms = 0;
    if (!readInt(1, 2, h)) return std::nullopt;
    if (pos >= s.size() || s.at(pos) != QLatin1Char(':')) return std::nullopt;
    ++pos;
    if (!readInt(1, 2, mi)) return std::nullopt;
    if (pos < s.size() && s.at(pos) == QLatin1Char(':')) {
        ++pos;
        if (!readInt(1, 2, sec)) return std::nullopt;
        if (pos < s.size() && s.at(pos) == QLatin1Char('.')) {
            ++pos;
            int digits = 0, frac = 0;
            while (pos < s.size() && s.at(pos).isDigit()) {
                if (digits < 3) frac = frac * 10 + s.at(pos).digitValue();
                ++digits;
                ++pos;
            }
            for (int i = digits; i < 3; ++i) frac *= 10;
            ms = frac;
        }
    }
    while (pos < s.size() && s.at(pos) == QLatin1Char(' ')) ++pos;
    if (pos < s.size()) {
        const QString ap = s.mid(pos).toUpper();
        if (ap == QLatin1String("AM") && h == 12) h = 0;
        else if (ap == QLatin1String("PM") && h < 12) h += 12;
        else if (ap != QLatin1String("AM") && ap != QLatin1String("PM")) return std::nullopt;
    }
    dt.time = QTime(h, mi, sec, ms);
    if (!dt.time.isValid()) return std::nullopt;
    dt.hasTime = true;
    return dt;
}

// Day-first and month-first input styles of CONVERT.
std::optional<DateTime> parseDateStyled(const QString& raw, int style) {
    const QString s = raw.trimmed();
    if (style == 103 || style == 101 || style == 3 || style == 1) {
        const QStringList parts = s.section(QLatin1Char(' '), 0, 0).split(QLatin1Char('/'));
        if (parts.size() == 3) {
            bool a = false, b = false, c = false;
            const int p0 = parts[0].toInt(&a), p1 = parts[1].toInt(&b);
            int yr = parts[2].toInt(&c);
            if (a && b && c) {
                if (parts[2].size() <= 2) yr += yr < 50 ? 2000 : 1900;
                const bool dayFirst = style == 103 || style == 3;
                const QDate d(yr, dayFirst ? p1 : p0, dayFirst ? p0 : p1);
                if (!d.isValid()) return std::nullopt;
                const QString rest = s.section(QLatin1Char(' '), 1).trimmed();
                if (rest.isEmpty()) return DateTime{d, QTime(0, 0), false};
                auto t = parseDate(QStringLiteral("1900/01/01 ") + rest);
                if (!t) return std::nullopt;
                return DateTime{d, t->time, true};
            }
        }
    }
    return parseDate(s);
}

QString canonical(const DateTime& dt) {
    if (!dt.hasTime) return dt.date.toString(QStringLiteral("yyyy/MM/dd"));
    return dt.date.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char(' ') +
           dt.time.toString(QStringLiteral("HH:mm:ss.zzz"));
}

enum class Part { Year, Quarter, Month, DayOfYear, Day, Week, Weekday, Hour, Minute, Second, Millisecond, IsoWeek, Invalid };

Part partOf(const QString& raw) {
    const QString p = raw.trimmed().toLower();
    static const struct {
        const char* name;
        Part part;
    } names[] = {
        {"year", Part::Year},         {"yy", Part::Year},         {"yyyy", Part::Year},
        {"quarter", Part::Quarter},   {"qq", Part::Quarter},      {"q", Part::Quarter},
        {"month", Part::Month},       {"mm", Part::Month},        {"m", Part::Month},
        {"dayofyear", Part::DayOfYear}, {"dy", Part::DayOfYear},  {"y", Part::DayOfYear},
        {"day", Part::Day},           {"dd", Part::Day},          {"d", Part::Day},
        {"week", Part::Week},         {"wk", Part::Week},         {"ww", Part::Week},
        {"weekday", Part::Weekday},   {"dw", Part::Weekday},      {"w", Part::Weekday},
        {"hour", Part::Hour},         {"hh", Part::Hour},
        {"minute", Part::Minute},     {"mi", Part::Minute},       {"n", Part::Minute},
        {"second", Part::Second},     {"ss", Part::Second},       {"s", Part::Second},
        {"millisecond", Part::Millisecond}, {"ms", Part::Millisecond},
        {"iso_week", Part::IsoWeek},  {"isowk", Part::IsoWeek},   {"isoww", Part::IsoWeek},
    };
    for (const auto& n : names)
        if (p == QLatin1String(n.name)) return n.part;
    return Part::Invalid;
}

bool timePart(Part p) { return p == Part::Hour || p == Part::Minute || p == Part::Second || p == Part::Millisecond; }

const char* const kConversionFailed = "Conversion failed when converting date and/or time from character string.";

// A date argument: NULL gives no value and no error; bad text sets the error.
std::optional<DateTime> dateArg(sqlite3_context* ctx, sqlite3_value* v, bool& failed) {
    failed = false;
    if (isNull(v)) return std::nullopt;
    auto dt = parseDate(textOf(v));
    if (!dt) {
        failed = true;
        sqlite3_result_error(ctx, kConversionFailed, -1);
    }
    return dt;
}

QString badPart(const QString& fn, const QString& part) {
    return QStringLiteral("'%1' is not a recognized %2 option.").arg(part, fn);
}

// Weekday with Sunday as 1 (the server's default first day of the week).
int weekday(const QDate& d) { return d.dayOfWeek() % 7 + 1; }

int weekOfYear(const QDate& d) {
    const int jan1 = weekday(QDate(d.year(), 1, 1));
    return (d.dayOfYear() + jan1 - 2) / 7 + 1;
}

long long msOfDay(const QTime& t) { return t.msecsSinceStartOfDay(); }

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kDayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// ---------------------------------------------------------------- scalar functions

void fnIsnull(sqlite3_context* ctx, int, sqlite3_value** a) {
    sqlite3_result_value(ctx, isNull(a[0]) ? a[1] : a[0]);
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, trimRight(textOf(a[0])).size());
}

void fnDatalength(sqlite3_context* ctx, int, sqlite3_value** a) {
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_BLOB: return sqlite3_result_int64(ctx, sqlite3_value_bytes(a[0]));
    case SQLITE_INTEGER: {
        const long long v = sqlite3_value_int64(a[0]);
        return sqlite3_result_int(ctx, (v >= INT32_MIN && v <= INT32_MAX) ? 4 : 8);
    }
    case SQLITE_FLOAT: return sqlite3_result_int(ctx, 8);
    default: return sqlite3_result_int64(ctx, 2 * textOf(a[0]).size());  // nvarchar: two bytes a character
    }
}

void leftRight(sqlite3_context* ctx, sqlite3_value** a, bool left) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    const long long n = sqlite3_value_int64(a[1]);
    if (n < 0)
        return resultError(ctx, QStringLiteral("Invalid length parameter passed to the %1 function.")
                                    .arg(left ? QLatin1String("left") : QLatin1String("right")));
    const QString s = textOf(a[0]);
    resultText(ctx, left ? s.left(qsizetype(n)) : s.right(qsizetype(n)));
}
void fnLeft(sqlite3_context* ctx, int, sqlite3_value** a) { leftRight(ctx, a, true); }
void fnRight(sqlite3_context* ctx, int, sqlite3_value** a) { leftRight(ctx, a, false); }

void fnCharindex(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1]) || (argc > 2 && isNull(a[2]))) return sqlite3_result_null(ctx);
    const QString needle = textOf(a[0]);
    const QString hay = textOf(a[1]);
    long long start = argc > 2 ? sqlite3_value_int64(a[2]) : 1;
    if (start < 1) start = 1;
    if (needle.isEmpty() || start > hay.size()) return sqlite3_result_int(ctx, 0);
    const qsizetype at = hay.indexOf(needle, qsizetype(start - 1), Qt::CaseInsensitive);
    sqlite3_result_int64(ctx, at < 0 ? 0 : at + 1);
}

void fnReplicate(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    const long long n = sqlite3_value_int64(a[1]);
    if (n < 0) return sqlite3_result_null(ctx);
    const QString s = textOf(a[0]);
    const long long limit = sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1);
    if (s.size() * n > limit) return sqlite3_result_error_toobig(ctx);
    resultText(ctx, s.repeated(qsizetype(n)));
}

void fnStr(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    for (int i = 0; i < argc; ++i)
        if (isNull(a[i])) return sqlite3_result_null(ctx);
    const auto x = numberOf(a[0]);
    if (!x) return resultError(ctx, QStringLiteral("Error converting data type nvarchar to float."));
    const int len = argc > 1 ? int(sqlite3_value_int64(a[1])) : 10;
    int dec = argc > 2 ? int(sqlite3_value_int64(a[2])) : 0;
    if (len < 1 || len > 8000 || dec < 0) return sqlite3_result_null(ctx);
    dec = std::min(dec, 16);
    // Decimals give way first; the whole part never does.
    for (int d = dec; d >= 0; --d) {
        const QString s = fixed(*x, d);
        if (s.size() <= len) return resultText(ctx, s.rightJustified(len, QLatin1Char(' ')));
    }
    resultText(ctx, QString(len, QLatin1Char('*')));
}

void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    QString out;
    for (int i = 0; i < argc; ++i)
        if (!isNull(a[i])) out += textOf(a[i]);
    resultText(ctx, out);
}

struct TypeSpec {
    QString base;  // lower case
    int width = -2;  // -2: none given, -1: max
    int scale = 0;
};

TypeSpec typeSpec(const QString& raw) {
    TypeSpec t;
    QString s = raw.trimmed().toLower();
    s.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('"'));
    const int open = int(s.indexOf(QLatin1Char('(')));
    if (open < 0) {
        t.base = s.trimmed();
        return t;
    }
    t.base = s.left(open).trimmed();
    const QString inner = s.mid(open + 1, s.indexOf(QLatin1Char(')')) - open - 1).trimmed();
    if (inner == QLatin1String("max")) {
        t.width = -1;
        return t;
    }
    const QStringList nums = inner.split(QLatin1Char(','));
    t.width = nums.value(0).trimmed().toInt();
    if (nums.size() > 1) t.scale = nums.value(1).trimmed().toInt();
    return t;
}

bool isTextType(const QString& b) {
    return b == QLatin1String("varchar") || b == QLatin1String("nvarchar") || b == QLatin1String("char") ||
           b == QLatin1String("nchar") || b == QLatin1String("text") || b == QLatin1String("ntext") ||
           b == QLatin1String("sysname");
}
bool isIntType(const QString& b) {
    return b == QLatin1String("int") || b == QLatin1String("bigint") || b == QLatin1String("smallint") ||
           b == QLatin1String("tinyint") || b == QLatin1String("integer");
}
bool isDecimalType(const QString& b) {
    return b == QLatin1String("decimal") || b == QLatin1String("numeric") || b == QLatin1String("money") ||
           b == QLatin1String("smallmoney");
}
bool isFloatType(const QString& b) { return b == QLatin1String("float") || b == QLatin1String("real"); }
bool isDateType(const QString& b) {
    return b == QLatin1String("date") || b == QLatin1String("datetime") || b == QLatin1String("datetime2") ||
           b == QLatin1String("smalldatetime") || b == QLatin1String("time");
}

QString sqlTypeName(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QStringLiteral("int");
    case SQLITE_FLOAT: return QStringLiteral("float");
    case SQLITE_BLOB: return QStringLiteral("varbinary");
    default: return QStringLiteral("nvarchar");
    }
}

QString dateStyled(const DateTime& dt, int style) {
    const QDate& d = dt.date;
    const QTime& t = dt.time;
    switch (style) {
    case 1: return d.toString(QStringLiteral("MM/dd/yy"));
    case 101: return d.toString(QStringLiteral("MM/dd/yyyy"));
    case 3: return d.toString(QStringLiteral("dd/MM/yy"));
    case 103: return d.toString(QStringLiteral("dd/MM/yyyy"));
    case 11: return d.toString(QStringLiteral("yy/MM/dd"));
    case 111: return d.toString(QStringLiteral("yyyy/MM/dd"));
    case 12: return d.toString(QStringLiteral("yyMMdd"));
    case 112: return d.toString(QStringLiteral("yyyyMMdd"));
    case 8:
    case 108: return t.toString(QStringLiteral("HH:mm:ss"));
    case 20:
    case 120: return d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + t.toString(QStringLiteral("HH:mm:ss"));
    case 21:
    case 121:
        return d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + t.toString(QStringLiteral("HH:mm:ss.zzz"));
    case 23: return d.toString(QStringLiteral("yyyy-MM-dd"));
    case 126: return d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') + t.toString(QStringLiteral("HH:mm:ss.zzz"));
    default: return {};
    }
}

// CAST / CONVERT to `type`. `style` < 0 when none was given.
void convertValue(sqlite3_context* ctx, const QString& typeText, sqlite3_value* v, int style) {
    if (isNull(v)) return sqlite3_result_null(ctx);
    const TypeSpec t = typeSpec(typeText);
    const QString from = sqlTypeName(v);
    auto conversionFailed = [&](const QString& to) {
        resultError(ctx, QStringLiteral("Conversion failed when converting the %1 value '%2' to data type %3.")
                             .arg(from, textOf(v), to));
    };
    if (isTextType(t.base)) {
        QString s;
        if (style >= 0 && sqlite3_value_type(v) == SQLITE_TEXT) {
            if (auto dt = parseDate(textOf(v)); dt && !dateStyled(*dt, style).isEmpty()) s = dateStyled(*dt, style);
        }
        if (s.isNull()) {
            if (sqlite3_value_type(v) == SQLITE_BLOB)
                s = QString::fromUtf8(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
            else
                s = textOf(v);
        }
        const int width = t.width == -2 ? 30 : t.width;
        if (width > 0 && s.size() > width) s.truncate(width);
        return resultText(ctx, s);
    }
    if (isIntType(t.base) || t.base == QLatin1String("bit")) {
        long long r = 0;
        if (sqlite3_value_type(v) == SQLITE_INTEGER) {
            r = sqlite3_value_int64(v);
        } else if (sqlite3_value_type(v) == SQLITE_FLOAT) {
            r = (long long)std::trunc(sqlite3_value_double(v));
        } else {
            const QString s = textOf(v).trimmed();
            bool ok = false;
            r = s.toLongLong(&ok);
            if (!ok && t.base == QLatin1String("bit")) {
                if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) r = 1, ok = true;
                else if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) r = 0, ok = true;
            }
            if (!ok) return conversionFailed(t.base);
        }
        if (t.base == QLatin1String("bit")) r = r != 0;
        return sqlite3_result_int64(ctx, r);
    }
    if (isDecimalType(t.base) || isFloatType(t.base)) {
        const auto x = numberOf(v);
        if (!x) {
            return resultError(ctx, QStringLiteral("Error converting data type %1 to %2.").arg(from, t.base));
        }
        double r = *x;
        if (isDecimalType(t.base)) {
            const int scale = t.base.contains(QLatin1String("money")) ? 4 : (t.width == -2 ? 0 : t.scale);
            r = roundDecimal(r, scale, false);
            if (scale == 0 && std::fabs(r) < 9.2e18) return sqlite3_result_int64(ctx, (long long)r);
        }
        return sqlite3_result_double(ctx, r);
    }
    if (isDateType(t.base)) {
        std::optional<DateTime> dt;
        if (sqlite3_value_type(v) == SQLITE_TEXT) dt = style >= 0 ? parseDateStyled(textOf(v), style) : parseDate(textOf(v));
        if (!dt) return sqlite3_result_error(ctx, kConversionFailed, -1);
        if (t.base == QLatin1String("date")) {
            dt->hasTime = false;
        } else if (t.base == QLatin1String("time")) {
            return resultText(ctx, dt->time.toString(QStringLiteral("HH:mm:ss.zzz")));
        } else {
            dt->hasTime = true;
        }
        return resultText(ctx, canonical(*dt));
    }
    if (t.base == QLatin1String("varbinary") || t.base == QLatin1String("binary") || t.base == QLatin1String("image")) {
        if (sqlite3_value_type(v) == SQLITE_BLOB) return sqlite3_result_value(ctx, v);
        const QByteArray b = textOf(v).toUtf8();
        return sqlite3_result_blob64(ctx, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    if (t.base == QLatin1String("uniqueidentifier") || t.base == QLatin1String("sql_variant")) {
        return sqlite3_result_value(ctx, v);
    }
    resultError(ctx, QStringLiteral("Type %1 is not a defined system type.").arg(t.base));
}

void fnCast(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[1])) return resultError(ctx, QStringLiteral("CAST needs a type."));
    convertValue(ctx, textOf(a[1]), a[0], -1);
}

void fnConvert(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0])) return resultError(ctx, QStringLiteral("CONVERT needs a type."));
    const int style = argc > 2 && !isNull(a[2]) ? int(sqlite3_value_int64(a[2])) : -1;
    convertValue(ctx, textOf(a[0]), a[1], style);
}

void fnGetdate(sqlite3_context* ctx, int, sqlite3_value**) {
    const QDateTime now = QDateTime::currentDateTime();
    resultText(ctx, canonical(DateTime{now.date(), now.time(), true}));
}

void fnDateadd(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1]) || isNull(a[2])) return sqlite3_result_null(ctx);
    const QString partText = textOf(a[0]);
    const Part part = partOf(partText);
    if (part == Part::Invalid || part == Part::IsoWeek) return resultError(ctx, badPart(QStringLiteral("dateadd"), partText));
    const auto num = numberOf(a[1]);
    if (!num) return resultError(ctx, QStringLiteral("Argument data type nvarchar is invalid for argument 2 of dateadd function."));
    const long long n = (long long)std::trunc(*num);
    bool failed = false;
    auto dt = dateArg(ctx, a[2], failed);
    if (!dt) return;
    QDateTime t(dt->date, dt->hasTime ? dt->time : QTime(0, 0));
    switch (part) {
    case Part::Year: t = t.addYears(int(n)); break;
    case Part::Quarter: t = t.addMonths(int(n * 3)); break;
    case Part::Month: t = t.addMonths(int(n)); break;
    case Part::DayOfYear:
    case Part::Day:
    case Part::Weekday: t = t.addDays(n); break;
    case Part::Week: t = t.addDays(n * 7); break;
    case Part::Hour: t = t.addSecs(n * 3600); break;
    case Part::Minute: t = t.addSecs(n * 60); break;
    case Part::Second: t = t.addSecs(n); break;
    case Part::Millisecond: t = t.addMSecs(n); break;
    default: break;
    }
    if (!t.isValid() || t.date().year() < 1753 || t.date().year() > 9999)
        return resultError(ctx, QStringLiteral("Adding a value to a 'datetime' column caused an overflow."));
    resultText(ctx, canonical(DateTime{t.date(), t.time(), dt->hasTime || timePart(part)}));
}

void fnDatediff(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1]) || isNull(a[2])) return sqlite3_result_null(ctx);
    const QString partText = textOf(a[0]);
    const Part part = partOf(partText);
    if (part == Part::Invalid || part == Part::IsoWeek) return resultError(ctx, badPart(QStringLiteral("datediff"), partText));
    bool failed = false;
    auto from = dateArg(ctx, a[1], failed);
    if (!from) return;
    auto to = dateArg(ctx, a[2], failed);
    if (!to) return;
    const QDate& d1 = from->date;
    const QDate& d2 = to->date;
    const long long days = d1.daysTo(d2);
    const long long ms = days * 86400000LL + (msOfDay(to->time) - msOfDay(from->time));
    long long r = 0;
    // The server counts the boundaries crossed, not whole elapsed units.
    switch (part) {
    case Part::Year: r = d2.year() - d1.year(); break;
    case Part::Quarter: r = (d2.year() * 4 + (d2.month() - 1) / 3) - (d1.year() * 4 + (d1.month() - 1) / 3); break;
    case Part::Month: r = (d2.year() * 12 + d2.month()) - (d1.year() * 12 + d1.month()); break;
    case Part::DayOfYear:
    case Part::Day:
    case Part::Weekday: r = days; break;
    case Part::Week: {
        auto weekIndex = [](const QDate& d) {
            const long long jd = d.toJulianDay() + 1;
            return jd >= 0 ? jd / 7 : (jd - 6) / 7;
        };
        r = weekIndex(d2) - weekIndex(d1);
        break;
    }
    case Part::Hour:
        r = days * 24 + to->time.hour() - from->time.hour();
        break;
    case Part::Minute:
        r = days * 1440 + (to->time.hour() * 60 + to->time.minute()) - (from->time.hour() * 60 + from->time.minute());
        break;
    case Part::Second:
        r = days * 86400 + msOfDay(to->time) / 1000 - msOfDay(from->time) / 1000;
        break;
    case Part::Millisecond: r = ms; break;
    default: break;
    }
    sqlite3_result_int64(ctx, r);
}

std::optional<long long> datePartValue(Part part, const DateTime& dt) {
    const QDate& d = dt.date;
    const QTime& t = dt.time;
    switch (part) {
    case Part::Year: return d.year();
    case Part::Quarter: return (d.month() - 1) / 3 + 1;
    case Part::Month: return d.month();
    case Part::DayOfYear: return d.dayOfYear();
    case Part::Day: return d.day();
    case Part::Week: return weekOfYear(d);
    case Part::Weekday: return weekday(d);
    case Part::Hour: return dt.hasTime ? t.hour() : 0;
    case Part::Minute: return dt.hasTime ? t.minute() : 0;
    case Part::Second: return dt.hasTime ? t.second() : 0;
    case Part::Millisecond: return dt.hasTime ? t.msec() : 0;
    case Part::IsoWeek: return d.weekNumber();
    default: return std::nullopt;
    }
}

void fnDatepart(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    const QString partText = textOf(a[0]);
    const Part part = partOf(partText);
    if (part == Part::Invalid) return resultError(ctx, badPart(QStringLiteral("datepart"), partText));
    bool failed = false;
    auto dt = dateArg(ctx, a[1], failed);
    if (!dt) return;
    sqlite3_result_int64(ctx, *datePartValue(part, *dt));
}

void fnDatename(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    const QString partText = textOf(a[0]);
    const Part part = partOf(partText);
    if (part == Part::Invalid) return resultError(ctx, badPart(QStringLiteral("datename"), partText));
    bool failed = false;
    auto dt = dateArg(ctx, a[1], failed);
    if (!dt) return;
    if (part == Part::Month) return resultText(ctx, QLatin1String(kMonthNames[dt->date.month() - 1]));
    if (part == Part::Weekday) return resultText(ctx, QLatin1String(kDayNames[dt->date.dayOfWeek() - 1]));
    resultText(ctx, QString::number(*datePartValue(part, *dt)));
}

// ---------------------------------------------------------------- FORMAT

QString groupThousands(const QString& digits) {
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

// Standard numeric formats: N, F, D, P, C, G with an optional precision.
std::optional<QString> standardNumber(double x, bool integral, const QString& fmt) {
    if (fmt.isEmpty() || fmt.size() > 3 || !fmt.at(0).isLetter()) return std::nullopt;
    for (int i = 1; i < fmt.size(); ++i)
        if (!fmt.at(i).isDigit()) return std::nullopt;
    const QChar k = fmt.at(0).toUpper();
    const bool hasPrec = fmt.size() > 1;
    const int prec = hasPrec ? fmt.mid(1).toInt() : -1;
    auto withGroups = [](const QString& fixedText) {
        QString s = fixedText;
        const bool neg = s.startsWith(QLatin1Char('-'));
        if (neg) s.remove(0, 1);
        const int dot = int(s.indexOf(QLatin1Char('.')));
        const QString whole = dot < 0 ? s : s.left(dot);
        const QString frac = dot < 0 ? QString() : s.mid(dot);
        return (neg ? QStringLiteral("-") : QString()) + groupThousands(whole) + frac;
    };
    if (k == QLatin1Char('N')) return withGroups(fixed(x, hasPrec ? prec : 2));
    if (k == QLatin1Char('F')) return fixed(x, hasPrec ? prec : 2);
    if (k == QLatin1Char('C')) {
        QString s = withGroups(fixed(std::fabs(x), hasPrec ? prec : 2));
        return (x < 0 ? QStringLiteral("($") + s + QLatin1Char(')') : QStringLiteral("$") + s);
    }
    if (k == QLatin1Char('P')) return withGroups(fixed(x * 100.0, hasPrec ? prec : 2)) + QStringLiteral(" %");
    if (k == QLatin1Char('D')) {
        if (!integral) return std::nullopt;
        const long long v = (long long)x;
        QString s = QString::number(v < 0 ? -v : v);
        if (hasPrec) s = s.rightJustified(prec, QLatin1Char('0'));
        return (v < 0 ? QStringLiteral("-") : QString()) + s;
    }
    if (k == QLatin1Char('G')) return QString::number(x, 'g', hasPrec && prec > 0 ? prec : 15);
    return std::nullopt;
}

// Custom numeric formats: '#,##0.00', '0000', '0.##', with literal text
// before and after the digit placeholders; '%' scales by 100.
QString customNumber(double x, const QString& fmtAll) {
    const QString fmt = fmtAll.section(QLatin1Char(';'), 0, 0);
    int first = -1, last = -1;
    for (int i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt.at(i);
        if (c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) return fmt;
    QString prefix = fmt.left(first), suffix = fmt.mid(last + 1);
    const QString body = fmt.mid(first, last - first + 1);
    if (prefix.contains(QLatin1Char('%')) || suffix.contains(QLatin1Char('%'))) x *= 100.0;
    const int dot = int(body.indexOf(QLatin1Char('.')));
    const QString intPat = dot < 0 ? body : body.left(dot);
    const QString fracPat = dot < 0 ? QString() : body.mid(dot + 1);
    const bool grouping = intPat.contains(QLatin1Char(','));
    const int minInt = int(intPat.count(QLatin1Char('0')));
    const int minFrac = int(fracPat.count(QLatin1Char('0')));
    const int maxFrac = minFrac + int(fracPat.count(QLatin1Char('#')));
    // A trailing ',' before the point scales by 1000 per comma.
    int scaleCommas = 0;
    for (int i = int(intPat.size()) - 1; i >= 0 && intPat.at(i) == QLatin1Char(','); --i) ++scaleCommas;
    for (int i = 0; i < scaleCommas; ++i) x /= 1000.0;
    QString s = fixed(std::fabs(x), maxFrac);
    bool nonZero = false;
    for (QChar c : s)
        if (c.isDigit() && c != QLatin1Char('0')) nonZero = true;
    const bool negative = x < 0 && nonZero;
    const int sdot = int(s.indexOf(QLatin1Char('.')));
    QString whole = sdot < 0 ? s : s.left(sdot);
    QString frac = sdot < 0 ? QString() : s.mid(sdot + 1);
    while (frac.size() > minFrac && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    if (whole == QLatin1String("0") && minInt == 0) whole.clear();
    if (whole.size() < minInt) whole = whole.rightJustified(minInt, QLatin1Char('0'));
    if (grouping && !whole.isEmpty()) whole = groupThousands(whole);
    QString out = whole;
    if (!frac.isEmpty()) out += QLatin1Char('.') + frac;
    if (out.isEmpty()) out = QStringLiteral("0");
    return (negative ? QStringLiteral("-") : QString()) + prefix + out + suffix;
}

QString customDate(const DateTime& dt, const QString& fmt) {
    const QDate& d = dt.date;
    const QTime& t = dt.time;
    QString out;
    int i = 0;
    const int n = int(fmt.size());
    auto run = [&](QChar c) {
        int k = i;
        while (k < n && fmt.at(k) == c) ++k;
        return k - i;
    };
    while (i < n) {
        const QChar c = fmt.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int close = int(fmt.indexOf(c, i + 1));
            out += fmt.mid(i + 1, close < 0 ? -1 : close - i - 1);
            i = close < 0 ? n : close + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < n) {
            out += fmt.at(i + 1);
            i += 2;
            continue;
        }
        const int len = run(c);
        switch (c.unicode()) {
        case 'y':
            out += len <= 2 ? QString::number(d.year() % 100).rightJustified(len, QLatin1Char('0'))
                            : QString::number(d.year()).rightJustified(len, QLatin1Char('0'));
            break;
        case 'M':
            if (len >= 4) out += QLatin1String(kMonthNames[d.month() - 1]);
            else if (len == 3) out += QLatin1String(kMonthNames[d.month() - 1]).left(3);
            else out += QString::number(d.month()).rightJustified(len, QLatin1Char('0'));
            break;
        case 'd':
            if (len >= 4) out += QLatin1String(kDayNames[d.dayOfWeek() - 1]);
            else if (len == 3) out += QLatin1String(kDayNames[d.dayOfWeek() - 1]).left(3);
            else out += QString::number(d.day()).rightJustified(len, QLatin1Char('0'));
            break;
        case 'H': out += QString::number(t.hour()).rightJustified(std::min(len, 2), QLatin1Char('0')); break;
        case 'h': {
            const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
            out += QString::number(h).rightJustified(std::min(len, 2), QLatin1Char('0'));
            break;
        }
        case 'm': out += QString::number(t.minute()).rightJustified(std::min(len, 2), QLatin1Char('0')); break;
        case 's': out += QString::number(t.second()).rightJustified(std::min(len, 2), QLatin1Char('0')); break;
        case 'f':
        case 'F': {
            const QString ms = QString::number(t.msec()).rightJustified(3, QLatin1Char('0')) + QStringLiteral("0000");
            out += ms.left(len);
            break;
        }
        case 't': out += len == 1 ? QString(t.hour() < 12 ? QLatin1Char('A') : QLatin1Char('P'))
                                  : QString(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
            break;
        default: out += QString(len, c); break;
        }
        i += len;
    }
    return out;
}

void fnFormat(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    const QString fmt = textOf(a[1]);
    const int type = sqlite3_value_type(a[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        const double x = sqlite3_value_double(a[0]);
        if (auto s = standardNumber(x, type == SQLITE_INTEGER, fmt)) return resultText(ctx, *s);
        return resultText(ctx, customNumber(x, fmt));
    }
    const QString text = textOf(a[0]);
    if (auto dt = parseDate(text)) {
        if (fmt == QLatin1String("d")) return resultText(ctx, customDate(*dt, QStringLiteral("M/d/yyyy")));
        if (fmt == QLatin1String("D")) return resultText(ctx, customDate(*dt, QStringLiteral("dddd, MMMM d, yyyy")));
        return resultText(ctx, customDate(*dt, fmt));
    }
    bool ok = false;
    const double x = text.trimmed().toDouble(&ok);
    // FORMAT takes numbers and dates only; text gives NULL on the server.
    if (!ok) return sqlite3_result_null(ctx);
    if (auto s = standardNumber(x, isIntegerValue(a[0]), fmt)) return resultText(ctx, *s);
    resultText(ctx, customNumber(x, fmt));
}

// ---------------------------------------------------------------- numbers

void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    const int places = int(sqlite3_value_int64(a[1]));
    const bool truncate = argc > 2 && !isNull(a[2]) && sqlite3_value_int64(a[2]) != 0;
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER) {
        long long v = sqlite3_value_int64(a[0]);
        if (places >= 0) return sqlite3_result_int64(ctx, v);
        long long p = 1;
        for (int i = 0; i < -places && p < 1000000000000000000LL; ++i) p *= 10;
        const long long rem = v % p;
        long long r = v - rem;
        if (!truncate && std::llabs(rem) * 2 >= p) r += v < 0 ? -p : p;
        return sqlite3_result_int64(ctx, r);
    }
    const auto x = numberOf(a[0]);
    if (!x) return resultError(ctx, QStringLiteral("Error converting data type nvarchar to float."));
    sqlite3_result_double(ctx, roundDecimal(*x, places, truncate));
}

void fnCeiling(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER) return sqlite3_result_value(ctx, a[0]);
    const auto x = numberOf(a[0]);
    if (!x) return resultError(ctx, QStringLiteral("Error converting data type nvarchar to float."));
    sqlite3_result_double(ctx, std::ceil(*x));
}

void fnFloor(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER) return sqlite3_result_value(ctx, a[0]);
    const auto x = numberOf(a[0]);
    if (!x) return resultError(ctx, QStringLiteral("Error converting data type nvarchar to float."));
    sqlite3_result_double(ctx, std::floor(*x));
}

void fnPower(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    const auto x = numberOf(a[0]);
    const auto y = numberOf(a[1]);
    if (!x || !y) return resultError(ctx, QStringLiteral("Error converting data type nvarchar to float."));
    const double r = std::pow(*x, *y);
    if (!std::isfinite(r)) return resultError(ctx, QStringLiteral("An invalid floating point operation occurred."));
    // The result has the type of the base: an integer base gives an integer.
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER) return sqlite3_result_int64(ctx, (long long)std::trunc(r));
    sqlite3_result_double(ctx, r);
}

void fnNewid(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

bool numericText(const QString& raw) {
    const QString s = raw.trimmed();
    int i = 0;
    const int n = int(s.size());
    if (i < n && s.at(i) == QLatin1Char('$')) ++i;
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) ++i;
    int digits = 0;
    while (i < n && (s.at(i).isDigit() || (s.at(i) == QLatin1Char(',') && digits > 0))) {
        if (s.at(i).isDigit()) ++digits;
        ++i;
    }
    if (i < n && s.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && s.at(i).isDigit()) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E') || s.at(i) == QLatin1Char('d') ||
                  s.at(i) == QLatin1Char('D'))) {
        ++i;
        if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) ++i;
        int e = 0;
        while (i < n && s.at(i).isDigit()) ++i, ++e;
        if (e == 0) return false;
    }
    return i == n;
}

void fnIsnumeric(sqlite3_context* ctx, int, sqlite3_value** a) {
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_result_int(ctx, 1);
    case SQLITE_TEXT: return sqlite3_result_int(ctx, numericText(textOf(a[0])) ? 1 : 0);
    default: return sqlite3_result_int(ctx, 0);
    }
}

// The session number is kept in the connection's TEMP table brt_session,
// which the runtime fills at connect; the first call reads it.
struct SpidCache {
    long long spid = 0;
};

void fnSpid(sqlite3_context* ctx, int, sqlite3_value**) {
    auto* cache = static_cast<SpidCache*>(sqlite3_user_data(ctx));
    if (cache->spid == 0) {
        sqlite3* db = sqlite3_context_db_handle(ctx);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT spid FROM temp.brt_session", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            cache->spid = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    if (cache->spid == 0) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, cache->spid);
}

// ---------------------------------------------------------------- collation and LIKE

// Case-insensitive, trailing blanks ignored; ASCII compared byte-wise, the
// rest through Unicode case folding.
int collateBrt(void*, int n1, const void* p1, int n2, const void* p2) {
    const auto* a = static_cast<const unsigned char*>(p1);
    const auto* b = static_cast<const unsigned char*>(p2);
    while (n1 > 0 && a[n1 - 1] == ' ') --n1;
    while (n2 > 0 && b[n2 - 1] == ' ') --n2;
    int i = 0;
    const int n = std::min(n1, n2);
    for (; i < n; ++i) {
        unsigned char x = a[i], y = b[i];
        if (x >= 0x80 || y >= 0x80) break;
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return x < y ? -1 : 1;
    }
    if (i == n) return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
    const QString sa = QString::fromUtf8(reinterpret_cast<const char*>(a + i), n1 - i);
    const QString sb = QString::fromUtf8(reinterpret_cast<const char*>(b + i), n2 - i);
    const int c = sa.compare(sb, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QChar fold(QChar c) { return c.toCaseFolded(); }

// Matches one '[...]' class at pattern position p (just after '['); sets
// `end` to the position after ']'. Returns false when the class is not closed.
bool matchClass(const QString& pat, int p, QChar c, bool& matched, int& end) {
    int i = p;
    bool negate = false;
    if (i < pat.size() && pat.at(i) == QLatin1Char('^')) {
        negate = true;
        ++i;
    }
    bool hit = false;
    bool firstItem = true;
    const QChar fc = fold(c);
    while (i < pat.size()) {
        QChar lo = pat.at(i);
        if (lo == QLatin1Char(']') && !firstItem) {
            matched = hit != negate;
            end = i + 1;
            return true;
        }
        firstItem = false;
        if (i + 2 < pat.size() && pat.at(i + 1) == QLatin1Char('-') && pat.at(i + 2) != QLatin1Char(']')) {
            const QChar hi = pat.at(i + 2);
            const QChar flo = fold(lo), fhi = fold(hi);
            if ((fc >= flo && fc <= fhi) || (c >= lo && c <= hi)) hit = true;
            i += 3;
        } else {
            if (fold(lo) == fc) hit = true;
            ++i;
        }
    }
    return false;
}

bool likeMatch(const QString& pat, const QString& s, QChar esc, bool hasEsc) {
    int p = 0, i = 0;
    int starP = -1, starI = -1;
    const int np = int(pat.size()), ns = int(s.size());
    while (true) {
        if (p < np) {
            const QChar pc = pat.at(p);
            if (hasEsc && pc == esc && p + 1 < np) {
                if (i < ns && fold(pat.at(p + 1)) == fold(s.at(i))) {
                    p += 2;
                    ++i;
                    continue;
                }
            } else if (pc == QLatin1Char('%')) {
                starP = ++p;
                starI = i;
                continue;
            } else if (i < ns) {
                if (pc == QLatin1Char('_')) {
                    ++p;
                    ++i;
                    continue;
                }
                if (pc == QLatin1Char('[')) {
                    bool matched = false;
                    int end = 0;
                    if (matchClass(pat, p + 1, s.at(i), matched, end)) {
                        if (matched) {
                            p = end;
                            ++i;
                            continue;
                        }
                    } else if (s.at(i) == pc) {  // an unclosed '[' is itself
                        ++p;
                        ++i;
                        continue;
                    }
                } else if (fold(pc) == fold(s.at(i))) {
                    ++p;
                    ++i;
                    continue;
                }
            }
        } else if (i == ns) {
            return true;
        }
        if (starP < 0 || starI >= ns) return false;
        p = starP;
        i = ++starI;
    }
}

void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    // like(pattern, value[, escape]) is what SQLite calls for "value LIKE pattern".
    if (isNull(a[0]) || isNull(a[1]) || (argc > 2 && isNull(a[2]))) return sqlite3_result_null(ctx);
    const QString pat = textOf(a[0]);
    const QString val = textOf(a[1]);
    QChar esc;
    bool hasEsc = false;
    if (argc > 2) {
        const QString e = textOf(a[2]);
        if (e.size() != 1) return resultError(ctx, QStringLiteral("The invalid escape character \"%1\" was specified in a LIKE predicate.").arg(e));
        esc = e.at(0);
        hasEsc = true;
    }
    // Trailing blanks of the value are not significant; those of the
    // pattern are.
    bool hit = likeMatch(pat, val, esc, hasEsc);
    if (!hit && val.endsWith(QLatin1Char(' '))) hit = likeMatch(pat, trimRight(val), esc, hasEsc);
    sqlite3_result_int(ctx, hit ? 1 : 0);
}

struct FnDef {
    const char* name;
    int argc;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
};

const FnDef kFunctions[] = {
    {"brt_isnull", 2, fnIsnull, true},
    {"brt_len", 1, fnLen, true},
    {"brt_datalength", 1, fnDatalength, true},
    {"brt_left", 2, fnLeft, true},
    {"brt_right", 2, fnRight, true},
    {"brt_charindex", 2, fnCharindex, true},
    {"brt_charindex", 3, fnCharindex, true},
    {"brt_replicate", 2, fnReplicate, true},
    {"brt_str", 1, fnStr, true},
    {"brt_str", 2, fnStr, true},
    {"brt_str", 3, fnStr, true},
    {"brt_concat", -1, fnConcat, true},
    {"brt_cast", 2, fnCast, true},
    {"brt_convert", 2, fnConvert, true},
    {"brt_convert", 3, fnConvert, true},
    {"brt_getdate", 0, fnGetdate, false},
    {"brt_dateadd", 3, fnDateadd, true},
    {"brt_datediff", 3, fnDatediff, true},
    {"brt_datename", 2, fnDatename, true},
    {"brt_datepart", 2, fnDatepart, true},
    {"brt_format", 2, fnFormat, true},
    {"brt_format", 3, fnFormat, true},
    {"brt_round", 2, fnRound, true},
    {"brt_round", 3, fnRound, true},
    {"brt_ceiling", 1, fnCeiling, true},
    {"brt_floor", 1, fnFloor, true},
    {"brt_power", 2, fnPower, true},
    {"brt_newid", 0, fnNewid, false},
    {"brt_isnumeric", 1, fnIsnumeric, true},
    {"like", 2, fnLike, true},
    {"like", 3, fnLike, true},
};

}  // namespace

int registerSqlServerFunctions(sqlite3* db, char** errMsg) {
    auto failed = [&](int rc) {
        if (errMsg) *errMsg = sqlite3_mprintf("cannot register the SQL Server functions: %s", sqlite3_errmsg(db));
        return rc;
    };
    // "x" is a name on the server, never text: SQLite would take an unknown
    // "name" for a string and answer a misspelt column with its own name.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    for (const auto& f : kFunctions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc = sqlite3_create_function_v2(db, f.name, f.argc, flags, nullptr, f.fn, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
    }
    int rc = sqlite3_create_function_v2(db, "brt_spid", 0, SQLITE_UTF8, new SpidCache, fnSpid, nullptr, nullptr,
                                        [](void* p) { delete static_cast<SpidCache*>(p); });
    if (rc != SQLITE_OK) return failed(rc);
    rc = sqlite3_create_collation_v2(db, "BRT", SQLITE_UTF8, nullptr, collateBrt, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    return SQLITE_OK;
}

}  // namespace brt::sql
