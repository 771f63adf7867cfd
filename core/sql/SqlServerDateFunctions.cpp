// SQLite user functions for SQL Server's date functions. Dates are text in
// the canonical form (SqlServerValues.h); every function that yields a date
// writes that form, so text comparison orders dates as the server does.
#include "core/sql/FunctionSupport.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>

namespace brt::sql::fn {

namespace {

// Computes with dates held as text and hands SQLite the outcome of adding, differencing, naming
// and checking them. A function that takes a part name resolves it through partOf, and most read
// their date through dateArg, which sets the SQLite error itself, so the caller just returns when
// it gets nothing back. The work is done on a QDate plus milliseconds since midnight, and a sum of
// the two is carried into whole days by a division that rounds down. No results are kept between
// calls; the session's first weekday comes in as an argument.
enum class Part { Year, Quarter, Month, DayOfYear, Day, Week, Weekday, Hour, Minute, Second, Millisecond, IsoWeek, Invalid };

// Compares the trimmed, lower-cased name with a table of full names and short forms, so " YY "
// gives Year. The one-letter forms are easy to confuse: m is Month but n is Minute, and y is
// DayOfYear, not Year. A name outside the table gives Invalid, which callers must refuse before
// using the part.
Part partOf(const QString& raw) {
    const QString p = raw.trimmed().toLower();
    static const struct {
        const char* name;
        Part part;
    } names[] = {
        {"year", Part::Year},         {"yy", Part::Year},          {"yyyy", Part::Year},
        {"quarter", Part::Quarter},   {"qq", Part::Quarter},       {"q", Part::Quarter},
        {"month", Part::Month},       {"mm", Part::Month},         {"m", Part::Month},
        {"dayofyear", Part::DayOfYear}, {"dy", Part::DayOfYear},   {"y", Part::DayOfYear},
        {"day", Part::Day},           {"dd", Part::Day},           {"d", Part::Day},
        {"week", Part::Week},         {"wk", Part::Week},          {"ww", Part::Week},
        {"weekday", Part::Weekday},   {"dw", Part::Weekday},       {"w", Part::Weekday},
        {"hour", Part::Hour},         {"hh", Part::Hour},
        {"minute", Part::Minute},     {"mi", Part::Minute},        {"n", Part::Minute},
        {"second", Part::Second},     {"ss", Part::Second},        {"s", Part::Second},
        {"millisecond", Part::Millisecond}, {"ms", Part::Millisecond},
        {"iso_week", Part::IsoWeek},  {"isowk", Part::IsoWeek},    {"isoww", Part::IsoWeek},
    };
    for (const auto& n : names)
        if (p == QLatin1String(n.name)) return n.part;
    return Part::Invalid;
}

const char* const kConversionFailed = "Conversion failed when converting date and/or time from character string.";

QString badPart(const QString& fn, const QString& part) {
    return QStringLiteral("'%1' is not a recognized %2 option.").arg(part, fn);
}

// The day of the week counted from the session's first day (SET
// DATEFIRST: 1 Monday .. 7 Sunday, the server's default).
int weekday(const QDate& d, int firstDay = 7) { return (d.dayOfWeek() - firstDay + 7) % 7 + 1; }

// The week of the year: the first holds 1 January, each begins on the
// session's first day.
int weekOfYear(const QDate& d, int firstDay = 7) {
    const int jan1 = weekday(QDate(d.year(), 1, 1), firstDay);
    // jan1 - 1 is how many days of the first week fall before 1 January. 2024 began on a Monday,
    // so with Sunday first jan1 is 2: 6 January gives (6 + 2 - 2) / 7 + 1 = 1, and Sunday the 7th
    // gives 7 / 7 + 1 = 2.
    return (d.dayOfYear() + jan1 - 2) / 7 + 1;
}

// Reads the optional third argument shared by datepart and datename. One that is absent, not an
// integer or outside 1 to 7 falls back to 7 (Sunday) without an error.
int firstDayArg(int argc, sqlite3_value** a) {
    if (argc < 3 || sqlite3_value_type(a[2]) != SQLITE_INTEGER) return 7;
    const long long f = sqlite3_value_int64(a[2]);
    return f >= 1 && f <= 7 ? int(f) : 7;
}

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
// Starts at Monday to match QDate::dayOfWeek, which counts Monday as 1; it is indexed by that
// number less one, not by weekday(), whose count shifts with the first day.
const char* const kDayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Expects a valid date and a part already checked by the caller. The time parts are cut from
// msOfDay by division: 13:05:09.250 is 47109250 ms, which gives hour 13, minute 785 % 60 = 5,
// second 9 and millisecond 250.
long long datePartValue(Part part, const DateTimeValue& dt, int firstDay = 7) {
    const QDate& d = dt.date;
    const int ms = dt.msOfDay;
    switch (part) {
    case Part::Year: return d.year();
    case Part::Quarter: return (d.month() - 1) / 3 + 1;
    case Part::Month: return d.month();
    case Part::DayOfYear: return d.dayOfYear();
    case Part::Day: return d.day();
    case Part::Week: return weekOfYear(d, firstDay);
    case Part::Weekday: return weekday(d, firstDay);
    case Part::Hour: return ms / 3600000;
    case Part::Minute: return ms / 60000 % 60;
    case Part::Second: return ms / 1000 % 60;
    case Part::Millisecond: return ms % 1000;
    // ISO weeks begin on Monday whatever firstDay says, and the first days of January can belong
    // to week 52 or 53 of the year before.
    case Part::IsoWeek: return d.weekNumber();
    default: return 0;
    }
}

// The common exit of dateadd and dateplus. ms must already lie within one day, since it is
// narrowed to int here and not carried into the date. An invalid QDate is reported as overflow,
// which dateadd uses to refuse amounts that are too large.
void resultDate(sqlite3_context* ctx, const QDate& d, long long ms) {
    if (!d.isValid() || d.year() < 1753 || d.year() > 9999)
        return resultError(ctx, QStringLiteral("Adding a value to a 'datetime' column caused an overflow."));
    DateTimeValue v;
    v.date = d;
    v.msOfDay = int(ms);
    v.hasTime = ms != 0;
    resultText(ctx, canonicalDate(v, TypeName::DateTime2));
}

}  // namespace

// An empty result has two meanings: for NULL, failed stays false and no result is set, while for
// unreadable input failed is true and the error is already on ctx. The callers in this namespace
// test for NULL first, so for them an empty result means the error is set.
std::optional<DateTimeValue> dateArg(sqlite3_context* ctx, sqlite3_value* v, bool& failed) {
    failed = false;
    if (isNull(v)) return std::nullopt;
    std::optional<DateTimeValue> dt;
    if (sqlite3_value_type(v) == SQLITE_TEXT || sqlite3_value_type(v) == SQLITE_BLOB) {
        dt = parseDateTime(textOf(v));
    } else {
        // A number is days since 1900/01/01, as datetime reads it.
        const Converted c = convertValue(valueOf(v), SqlType::unknown(), SqlType::of(TypeName::DateTime));
        // The conversion yields the date as text, so it goes through the same parser as a text
        // argument.
        if (c.ok()) dt = parseDateTime(c.value.s);
    }
    if (!dt) {
        failed = true;
        sqlite3_result_error(ctx, kConversionFailed, -1);
    }
    return dt;
}

// Reads the local clock on each call, which is why it is registered as not deterministic.
void getdate(sqlite3_context* ctx, int, sqlite3_value**) {
    const QDateTime now = QDateTime::currentDateTime();
    resultText(ctx, canonicalDate({now.date(), now.time().msecsSinceStartOfDay(), true}, TypeName::DateTime));
}

void getutcdate(sqlite3_context* ctx, int, sqlite3_value**) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    resultText(ctx, canonicalDate({now.date(), now.time().msecsSinceStartOfDay(), true}, TypeName::DateTime));
}

void dateadd(sqlite3_context* ctx, int, sqlite3_value** a) {
    // NULL is tested before the part name, so a NULL amount or date gives NULL even when the name
    // is unknown.
    if (isNull(a[0]) || isNull(a[1]) || isNull(a[2])) return sqlite3_result_null(ctx);
    const QString partText = textOf(a[0]);
    const Part part = partOf(partText);
    if (part == Part::Invalid || part == Part::IsoWeek) return resultError(ctx, badPart(QStringLiteral("dateadd"), partText));
    const auto num = numberOf(a[1]);
    if (!num) return resultError(ctx, QStringLiteral("Argument data type varchar is invalid for argument 2 of dateadd function."));
    // The range is tested on the double, because converting a double too large for long long is
    // undefined in C++.
    if (*num > 2147483647.0 || *num < -2147483648.0)
        return resultError(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type int."));
    // The fraction is cut towards zero: 1.9 adds 1 and -1.9 adds -1.
    const long long n = (long long)std::trunc(*num);
    bool failed = false;
    const auto dt = dateArg(ctx, a[2], failed);
    if (!dt) return;
    QDate d = dt->date;
    long long ms = dt->msOfDay;
    switch (part) {
    case Part::Year:
        // No move of more than 10000 years can stay between 1753 and 9999, so it is refused at
        // once. The quarter and month limits are the same span, and the quarter limit also keeps n
        // * 3 within int.
        if (std::llabs(n) > 10000) return resultDate(ctx, QDate(), 0);
        d = d.addYears(int(n));
        break;
    case Part::Quarter:
        if (std::llabs(n) > 40000) return resultDate(ctx, QDate(), 0);
        d = d.addMonths(int(n * 3));
        break;
    case Part::Month:
        if (std::llabs(n) > 120000) return resultDate(ctx, QDate(), 0);
        // Qt falls back to the month's last day where the day does not exist: 2024/01/31 plus one
        // month is 2024/02/29.
        d = d.addMonths(int(n));
        break;
    case Part::DayOfYear:
    case Part::Day:
    case Part::Weekday: d = d.addDays(n); break;
    case Part::Week: d = d.addDays(n * 7); break;
    default: {
        const long long unit = part == Part::Hour ? 3600000LL : part == Part::Minute ? 60000LL : part == Part::Second ? 1000LL : 1LL;
        const long long total = ms + n * unit;
        // Rounds down, so the time left over is not negative. 00:00:10 less 20 seconds is a total
        // of -10000 ms: days becomes -1 and ms 86390000, which is 23:59:50 the day before. Plain
        // division would give day 0 and a negative time.
        const long long days = total >= 0 ? total / 86400000LL : -((-total + 86399999LL) / 86400000LL);
        d = d.addDays(days);
        ms = total - days * 86400000LL;
        break;
    }
    }
    resultDate(ctx, d, ms);
}

// date + n and date - n: days, the fraction a part of a day.
void dateplus(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    bool failed = false;
    const auto dt = dateArg(ctx, a[0], failed);
    if (!dt) return;
    const auto n = numberOf(a[1]);
    if (!n) return resultError(ctx, QStringLiteral("Operand type clash: varchar is incompatible with datetime"));
    // The amount is rounded to the nearest millisecond before it is added. 18:00 plus 1.5 is
    // 64800000 + 129600000 = 194400000 ms, or two days on at 06:00. A negative amount moves back
    // through the same rounding down as in dateadd.
    const long long total = dt->msOfDay + std::llround(*n * 86400000.0);
    const long long days = total >= 0 ? total / 86400000LL : -((-total + 86399999LL) / 86400000LL);
    resultDate(ctx, dt->date.addDays(days), total - days * 86400000LL);
}

// brt_datesum(a, b, sign): datetime + datetime and datetime - datetime, as
// the server adds them: each is days from 1900/01/01 and a time of day.
void datesum(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    bool failed = false;
    const auto x = dateArg(ctx, a[0], failed);
    if (!x) return;
    const auto y = dateArg(ctx, a[1], failed);
    if (!y) return;
    const QDate base(1900, 1, 1);
    const long long sign = sqlite3_value_int64(a[2]) < 0 ? -1 : 1;
    // Both operands become milliseconds from 1900/01/01, with the sign applied to the second one's
    // days and time alike. 2024/01/02 06:00 minus 2024/01/01 is 108000000 ms, which is written as
    // 1900/01/02 06:00.
    const long long total = (base.daysTo(x->date) + sign * base.daysTo(y->date)) * 86400000LL + x->msOfDay + sign * y->msOfDay;
    const long long days = total >= 0 ? total / 86400000LL : -((-total + 86399999LL) / 86400000LL);
    const QDate d = base.addDays(days);
    // Tested here rather than through resultDate because both the error text and the type written
    // differ.
    if (!d.isValid() || d.year() < 1753 || d.year() > 9999)
        return resultError(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type datetime."));
    DateTimeValue v;
    v.date = d;
    v.msOfDay = int(total - days * 86400000LL);
    v.hasTime = v.msOfDay != 0;
    resultText(ctx, canonicalDate(v, TypeName::DateTime));
}

void datediff(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1]) || isNull(a[2])) return sqlite3_result_null(ctx);
    const QString partText = textOf(a[0]);
    const Part part = partOf(partText);
    if (part == Part::Invalid || part == Part::IsoWeek) return resultError(ctx, badPart(QStringLiteral("datediff"), partText));
    bool failed = false;
    const auto from = dateArg(ctx, a[1], failed);
    if (!from) return;
    const auto to = dateArg(ctx, a[2], failed);
    if (!to) return;
    const QDate& d1 = from->date;
    const QDate& d2 = to->date;
    // Counts calendar days and ignores the times, so 23:59 to 00:01 the next day is 1.
    const long long days = d1.daysTo(d2);
    const long long f = from->msOfDay, t = to->msOfDay;
    long long r = 0;
    // The server counts the boundaries crossed, not whole elapsed units.
    switch (part) {
    case Part::Year: r = d2.year() - d1.year(); break;
    // Numbers the quarters in one running count, so the year's end needs no special case: December
    // 2023 is 8095 and January 2024 is 8096, a difference of 1. Months work the same way.
    case Part::Quarter: r = (d2.year() * 4 + (d2.month() - 1) / 3) - (d1.year() * 4 + (d1.month() - 1) / 3); break;
    case Part::Month: r = (d2.year() * 12 + d2.month()) - (d1.year() * 12 + d1.month()); break;
    case Part::DayOfYear:
    case Part::Day:
    case Part::Weekday: r = days; break;
    case Part::Week: {
        // Julian day 0 was a Monday, so adding 1 makes the index step up on Sundays, whatever
        // first day the session has set. Saturday 2024/01/06 to Sunday the 7th therefore counts as
        // 1. The negative branch keeps the division rounding down.
        auto weekIndex = [](const QDate& d) {
            const long long jd = d.toJulianDay() + 1;
            return jd >= 0 ? jd / 7 : (jd - 6) / 7;
        };
        r = weekIndex(d2) - weekIndex(d1);
        break;
    }
    // Each time is cut to its unit before subtracting; cutting the difference instead would count
    // elapsed units. 10:59 to 11:01 gives 11 - 10 = 1 hour.
    case Part::Hour: r = days * 24 + t / 3600000 - f / 3600000; break;
    case Part::Minute: r = days * 1440 + t / 60000 - f / 60000; break;
    case Part::Second: r = days * 86400 + t / 1000 - f / 1000; break;
    case Part::Millisecond: r = days * 86400000LL + (t - f); break;
    default: break;
    }
    // The result must fit an int. Milliseconds reach the limit soonest: 25 days are 2160000000,
    // already too many.
    if (r > 2147483647LL || r < -2147483648LL)
        return resultError(ctx, QStringLiteral("The datediff function resulted in an overflow. The number of dateparts separating two "
                                               "date/time instances is too large. Try to use datediff with a less precise datepart."));
    sqlite3_result_int64(ctx, r);
}

void datepart(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    const QString partText = textOf(a[0]);
    const Part part = partOf(partText);
    if (part == Part::Invalid) return resultError(ctx, badPart(QStringLiteral("datepart"), partText));
    bool failed = false;
    const auto dt = dateArg(ctx, a[1], failed);
    if (!dt) return;
    // IsoWeek is accepted here, unlike in dateadd and datediff.
    sqlite3_result_int64(ctx, datePartValue(part, *dt, firstDayArg(argc, a)));
}

void datename(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    const QString partText = textOf(a[0]);
    const Part part = partOf(partText);
    if (part == Part::Invalid) return resultError(ctx, badPart(QStringLiteral("datename"), partText));
    bool failed = false;
    const auto dt = dateArg(ctx, a[1], failed);
    if (!dt) return;
    // Month and weekday come back as English names; other parts are their datepart number as text.
    if (part == Part::Month) return resultText(ctx, QLatin1String(kMonthNames[dt->date.month() - 1]));
    if (part == Part::Weekday) return resultText(ctx, QLatin1String(kDayNames[dt->date.dayOfWeek() - 1]));
    resultText(ctx, QString::number(datePartValue(part, *dt, firstDayArg(argc, a))));
}

void eomonth(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0]) || (argc > 1 && isNull(a[1]))) return sqlite3_result_null(ctx);
    bool failed = false;
    const auto dt = dateArg(ctx, a[0], failed);
    if (!dt) return;
    QDate d = dt->date;
    if (argc > 1) d = d.addMonths(int(sqlite3_value_int64(a[1])));
    // The last day is worked out after the move, since addMonths keeps the day number: 2024/02/29
    // plus one month is 03/29, which becomes 03/31 here.
    d = QDate(d.year(), d.month(), d.daysInMonth());
    resultText(ctx, canonicalDate({d, 0, false}, TypeName::Date));
}

void datefromparts(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1]) || isNull(a[2])) return sqlite3_result_null(ctx);
    const QDate d(int(sqlite3_value_int64(a[0])), int(sqlite3_value_int64(a[1])), int(sqlite3_value_int64(a[2])));
    // QDate refuses impossible days such as 2023/02/29 but accepts negative years, hence the
    // second test.
    if (!d.isValid() || d.year() < 1)
        return resultError(ctx, QStringLiteral("Cannot construct data type date, some of the arguments have values which are not valid."));
    resultText(ctx, canonicalDate({d, 0, false}, TypeName::Date));
}

// Calls the parser directly instead of dateArg, so unreadable text gives 0 and not an error. NULL
// and numbers give 0 too.
void isdate(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[0]) != SQLITE_TEXT) return sqlite3_result_int(ctx, 0);
    const auto dt = parseDateTime(textOf(a[0]));
    sqlite3_result_int(ctx, dt && dt->date.year() >= 1753 ? 1 : 0);
}

}  // namespace brt::sql::fn
