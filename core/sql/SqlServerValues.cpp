/*
 * Converts SQL values between SQL Server types and writes them as text in the server's styles, in
 * plain C++ with Qt strings and dates. convertValue is the centre: it branches on the target type,
 * reads text through parseDateTime or parseNumber, rounds through roundDecimal, and returns either
 * a value or an error message worded like the server's. Dates travel between conversions as text
 * in the year-first form that canonicalDate writes and parseDateTime reads back under any style.
 * Numbers travel as 64-bit integers or doubles, with the declared source type deciding how they
 * are printed. The functions keep no state between calls, so the only order that matters is inside
 * each conversion: parse, round, check the range, then store.
 */
#include "core/sql/SqlServerValues.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace brt::sql {

namespace {

// Both tables are indexed by month minus one and must stay in step, since monthFromName looks in
// both with the same index. The names are fixed English, whatever the locale of the machine.
const char* const kMonthShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthLong[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

// The tabular (Kuwaiti) Islamic calendar of the Hijri styles.
struct Hijri {
    // The month runs from 1 to 12, so month - 1 is the index into kHijriMonths.
    int year, month, day;
};
// Works on the Julian day number in whole 30-year cycles of 10631 days, then finds the year j in
// the cycle, the month and the day. All divisions are integer divisions and their order matters.
// Example: 2000-01-01 is Julian day 2451545, so l starts at 513737, n is 48, j is 10, and the
// result is day 24 of month 9 in 1420.
Hijri toHijri(const QDate& d) {
    long long l = d.toJulianDay() - 1948440 + 10632;
    const long long n = (l - 1) / 10631;
    l = l - 10631 * n + 354;
    // The quotients by 5316 and 5670 come out as 0 or 1 and act as switches: up to l = 5669 the
    // first product counts, from 5670 on the second. The divisions by 15 and 16 on the next line
    // choose between two products in the same way.
    const long long j = ((10985 - l) / 5316) * ((50 * l) / 17719) + (l / 5670) * ((43 * l) / 15238);
    l = l - ((30 - j) / 15) * ((17719 * j) / 50) - (j / 16) * ((15238 * j) / 43) + 29;
    const long long m = (24 * l) / 709;
    const long long day = l - (709 * m) / 24;
    const long long y = 30 * n + j - 30;
    return {int(y), int(m), int(day)};
}
// The literals are UTF-8 bytes and have to be read with QString::fromUtf8; a Latin-1 read would
// garble them.
const char* const kHijriMonths[] = {"محرم", "صفر", "ربيع الأول", "ربيع الثاني", "جمادى الأولى", "جمادى الثانية",
                                    "رجب", "شعبان", "رمضان", "شوال", "ذو القعدة", "ذو الحجة"};

// Returns 1 to 12, or 0 when the word is no month. Case is ignored, and a word must be the full
// name or exactly the three-letter form, so "Janu" is refused.
int monthFromName(QStringView w) {
    if (w.size() < 3) return 0;
    for (int m = 0; m < 12; ++m) {
        const QLatin1String full(kMonthLong[m]);
        if (w.compare(full, Qt::CaseInsensitive) == 0 ||
            (w.size() == 3 && w.compare(QLatin1String(kMonthShort[m]), Qt::CaseInsensitive) == 0))
            return m + 1;
        // "Sept" is the one four-letter short form taken. The test on m lets it be compared once,
        // on September's turn.
        if (w.size() == 4 && m == 8 && w.compare(QLatin1String("Sept"), Qt::CaseInsensitive) == 0) return 9;
    }
    return 0;
}

// Years written with one or two digits are placed between 1950 and 2049: 49 gives 2049 and 50
// gives 1950. The digit count decides, not the value, so "0049" stays the year 49.
int twoDigitYear(int y, int digits) {
    if (digits > 2) return y;
    return y < 50 ? 2000 + y : 1900 + y;
}

// "hh:mi[:ss[.fff|:fff]][ ]AM|PM" or "hh AM".
std::optional<int> parseTime(QStringView s) {
    // The position is shared with readInt, which moves it past the digits it takes. Each step
    // below goes on from where the last one stopped, and a step that finds no digit where one is
    // due ends the parse.
    int pos = 0;
    const int n = int(s.size());
    // Stops after maxDigits even if more digits follow; the surplus is then met by the next check
    // and refused. The return value tells a missing number from a zero.
    auto readInt = [&](int maxDigits, int& out) {
        int digits = 0, v = 0;
        while (pos < n && digits < maxDigits && s[pos].isDigit()) {
            v = v * 10 + s[pos].digitValue();
            ++pos;
            ++digits;
        }
        out = v;
        return digits > 0;
    };
    int h = 0, mi = 0, sec = 0, ms = 0;
    if (!readInt(2, h)) return std::nullopt;
    bool colon = false;
    if (pos < n && s[pos] == QLatin1Char(':')) {
        colon = true;
        ++pos;
        if (!readInt(2, mi)) return std::nullopt;
        if (pos < n && s[pos] == QLatin1Char(':')) {
            ++pos;
            if (!readInt(2, sec)) return std::nullopt;
            if (pos < n && (s[pos] == QLatin1Char('.') || s[pos] == QLatin1Char(':'))) {
                // The two marks mean different things. After a point the digits are a decimal
                // fraction, so ".5" is 500 ms; after a colon they are a count of milliseconds, so
                // ":5" is 5 ms.
                const bool dot = s[pos] == QLatin1Char('.');
                ++pos;
                int digits = 0, frac = 0;
                while (pos < n && s[pos].isDigit()) {
                    // Three digits are kept and the fourth alone decides the rounding. ".9996"
                    // becomes 999 + 1 = 1000, which is a full second.
                    if (digits < 3) frac = frac * 10 + s[pos].digitValue();
                    else if (digits == 3 && dot && s[pos].digitValue() >= 5) frac += 1;  // rounds the rest
                    ++digits;
                    ++pos;
                }
                if (digits == 0) return std::nullopt;
                // Pads a short fraction to thousandths: ".25" goes from 25 to 250.
                if (dot)
                    for (int k = digits; k < 3; ++k) frac *= 10;
                ms = frac;
            }
        }
    }
    while (pos < n && s[pos] == QLatin1Char(' ')) ++pos;
    if (pos < n) {
        // Whatever is left must be exactly AM or PM, so other trailing text makes the whole time
        // fail.
        const QStringView ap = s.mid(pos);
        if (ap.compare(QLatin1String("AM"), Qt::CaseInsensitive) == 0) {
            if (h > 12) return std::nullopt;
            // Twelve is the odd hour of the 12-hour clock: 12 AM is hour 0, while 12 PM stays 12
            // and the other PM hours gain twelve.
            if (h == 12) h = 0;
        } else if (ap.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0) {
            if (h > 12) return std::nullopt;
            if (h < 12) h += 12;
        } else {
            return std::nullopt;
        }
    } else if (!colon) {
        // A bare number such as "10" is not a time; it needs minutes or an AM/PM mark.
        return std::nullopt;
    }
    // A value of 1000 ms is let through on purpose of the rounding above; the sum below carries it
    // into the next second. "23:59:59.9996" thus gives 86400000, one past the last millisecond of
    // the day, which canonicalDate turns into the next date.
    if (h > 23 || mi > 59 || sec > 59 || ms > 1000) return std::nullopt;
    return ((h * 60 + mi) * 60 + sec) * 1000 + ms;
}

// How three bare numbers are read when none of them gives itself away as the year.
enum class Order { MDY, DMY, YMD };

Order orderOfStyle(int style) {
    // The remainder makes a style and its four-digit-year partner agree, so 3 and 103 both read
    // day first. A negative style, used for "none given", falls to the default of month first.
    switch (style % 100) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 13: return Order::DMY;
    case 2:
    case 11:
    case 12: return Order::YMD;
    default: return Order::MDY;
    }
}

// Returns nullopt when the text has no date shape. A well-shaped but impossible date such as
// "20230231" comes back as an invalid QDate, so the caller has to test isValid as well.
std::optional<QDate> parseDatePart(QStringView s, int style) {
    // A time with no date in front of it lands on the base date 1900-01-01.
    if (s.isEmpty()) return QDate(1900, 1, 1);
    // Digits only: yyyymmdd, yymmdd, yyyy.
    bool allDigits = true;
    for (QChar c : s)
        if (!c.isDigit()) allDigits = false;
    // Without separators the length alone tells the layout: "20240305" is a full date, "991231" is
    // 1999-12-31, and "2024" is the first of January. Other lengths are refused.
    if (allDigits) {
        const int len = int(s.size());
        if (len == 8) return QDate(s.mid(0, 4).toInt(), s.mid(4, 2).toInt(), s.mid(6, 2).toInt());
        if (len == 6) return QDate(twoDigitYear(s.mid(0, 2).toInt(), 2), s.mid(2, 2).toInt(), s.mid(4, 2).toInt());
        if (len == 4) return QDate(s.toInt(), 1, 1);
        return std::nullopt;
    }
    // Fields split at separators; month names are words.
    struct Field {
        int value;
        // The count of digits as written, which tells a year like "0049" from "49"; 0 for a month
        // name.
        int digits;
        bool month;  // a month name
    };
    std::vector<Field> fields;
    int i = 0;
    const int n = int(s.size());
    // Holds the last separator seen and is null before the first. Blanks and commas never set it,
    // so they may stand next to any one separator, while "2020-01/02" mixes two and is refused.
    QChar sep;
    bool mixedSeparators = false;
    while (i < n) {
        const QChar c = s[i];
        if (c.isDigit()) {
            int v = 0, d = 0;
            while (i < n && s[i].isDigit()) {
                // No field of a date has more than four digits; a longer
                // run is refused before it can overflow.
                if (++d > 4) return std::nullopt;
                v = v * 10 + s[i].digitValue();
                ++i;
            }
            fields.push_back({v, d, false});
        } else if (c.isLetter()) {
            int j = i;
            while (j < n && s[j].isLetter()) ++j;
            const int m = monthFromName(s.mid(i, j - i));
            if (!m) return std::nullopt;
            fields.push_back({m, 0, true});
            i = j;
            // The point is taken as part of the short name here; left for the next turn it would
            // count as a separator and clash with a '/' or '-'.
            if (i < n && s[i] == QLatin1Char('.')) ++i;  // "Mar."
        } else if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.')) {
            if (!sep.isNull() && sep != c) mixedSeparators = true;
            sep = c;
            ++i;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char(',')) {
            ++i;
        } else {
            return std::nullopt;
        }
    }
    if (mixedSeparators) return std::nullopt;
    int monthAt = -1;
    for (int k = 0; k < int(fields.size()); ++k)
        if (fields[size_t(k)].month) {
            // Two month names leave no way to tell which one is the month.
            if (monthAt >= 0) return std::nullopt;
            monthAt = k;
        }
    if (monthAt >= 0) {
        std::vector<Field> nums;
        for (int k = 0; k < int(fields.size()); ++k)
            if (k != monthAt) nums.push_back(fields[size_t(k)]);
        const int m = fields[size_t(monthAt)].value;
        // A month and a four-digit year alone mean the first of that month: "Mar 2020" is
        // 2020-03-01.
        if (nums.size() == 1 && nums[0].digits == 4) return QDate(nums[0].value, m, 1);
        if (nums.size() != 2) return std::nullopt;
        // "dd mon yyyy", "mon dd yyyy", "mon dd, yyyy", "yyyy mon dd"
        int d = 0, y = 0, yd = 0;
        // With a month name, its position does not matter, only the order of the two numbers. A
        // four-digit first number is the year; otherwise the first is the day and the second the
        // year, so "5 Mar 49" is 2049-03-05.
        if (nums[0].digits == 4) {
            y = nums[0].value, yd = 4, d = nums[1].value;
        } else {
            d = nums[0].value, y = nums[1].value, yd = nums[1].digits;
        }
        return QDate(twoDigitYear(y, yd), m, d);
    }
    if (fields.size() != 3) return std::nullopt;
    const Field a = fields[0], b = fields[1], c = fields[2];
    if (a.digits == 4) return QDate(a.value, b.value, c.value);  // y m d whatever the order
    // The style settles what the digits cannot: "01/02/03" is 2003-01-02 under style 1, 2003-02-01
    // under style 3 and 2001-02-03 under style 2.
    switch (orderOfStyle(style)) {
    case Order::DMY: return QDate(twoDigitYear(c.value, c.digits), b.value, a.value);
    case Order::YMD: return QDate(twoDigitYear(a.value, a.digits), b.value, c.value);
    case Order::MDY: return QDate(twoDigitYear(c.value, c.digits), a.value, b.value);
    }
    return std::nullopt;
}

QString pad2(int v, QChar fill = QLatin1Char('0')) { return QString::number(v).rightJustified(2, fill); }
QString pad3(int v) { return QString::number(v).rightJustified(3, QLatin1Char('0')); }

// Takes milliseconds since midnight. The hour is padded with a blank rather than a zero, which
// keeps columns aligned: 32700000 gives " 9:05AM".
QString time12(int ms, bool seconds, bool millis, bool spaceBeforeAmPm) {
    const int h = ms / 3600000, mi = ms / 60000 % 60, sec = ms / 1000 % 60, f = ms % 1000;
    // Hours 0 and 12 both show as 12; the AM or PM at the end tells them apart.
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    QString out = pad2(h12, QLatin1Char(' ')) + QLatin1Char(':') + pad2(mi);
    if (seconds) out += QLatin1Char(':') + pad2(sec);
    if (millis) out += QLatin1Char(':') + pad3(f);
    if (spaceBeforeAmPm) out += QLatin1Char(' ');
    out += h < 12 ? QLatin1String("AM") : QLatin1String("PM");
    return out;
}

// The separator before the milliseconds differs between styles: a colon in 13, 14, 113 and 114, a
// point in the ISO-like ones.
QString time24(int ms, bool millis, QChar msSep = QLatin1Char(':')) {
    const int h = ms / 3600000, mi = ms / 60000 % 60, sec = ms / 1000 % 60, f = ms % 1000;
    QString out = pad2(h) + QLatin1Char(':') + pad2(mi) + QLatin1Char(':') + pad2(sec);
    if (millis) out += msSep + pad3(f);
    return out;
}

QString isoDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Fixed notation keeps large whole numbers free of an exponent.
QString integerText(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", x);
    return QString::fromLatin1(buf);
}

// The bounds are those of tinyint (unsigned), smallint, bigint and, by default, int. NaN fails
// each comparison and so never fits.
bool fitsInt(double x, int bytes) {
    switch (bytes) {
    case 1: return x >= 0 && x <= 255;
    case 2: return x >= -32768 && x <= 32767;
    // The upper bound is exclusive because 2^63 is an exact double but one more than the largest
    // bigint.
    case 8: return x >= -9223372036854775808.0 && x < 9223372036854775808.0;
    default: return x >= -2147483648.0 && x <= 2147483647.0;
    }
}

// The same for a whole number held exactly (a double cannot tell the
// largest bigint from one past it).
bool fitsWhole(long long v, int bytes) {
    switch (bytes) {
    case 1: return v >= 0 && v <= 255;
    case 2: return v >= -32768 && v <= 32767;
    case 8: return true;
    default: return v >= INT32_MIN && v <= INT32_MAX;
    }
}

QString sqlName(const SqlType& t) {
    // The server names decimal "numeric" in its messages.
    if (t.cls == TypeClass::Decimal) return QStringLiteral("numeric");
    // Cuts the length or precision off, so "varchar(10)" appears in messages as "varchar".
    return QString(t.text()).section(QLatin1Char('('), 0, 0);
}

// Decimal digits left of the point that a decimal(p,s) can hold.
bool fitsDecimal(double x, int precision, int scale) {
    // decimal(5,2) has three digits left of the point, so the limit is 1000 and 999.99 still fits.
    // The caller must round first, since rounding can push a value up to the limit.
    const double limit = std::pow(10.0, precision - scale);
    return std::fabs(x) < limit;
}

}  // namespace

// ---- dates --------------------------------------------------------------

std::optional<DateTimeValue> parseDateTime(QStringView raw, int style) {
    // Splits the text into a date part and a time part and parses each on its own; a failure in
    // either fails the whole. The style matters only to the date part.
    const QString s = raw.trimmed().toString();
    DateTimeValue v;
    // Blank text is the base date, not an error.
    if (s.isEmpty()) {
        v.date = QDate(1900, 1, 1);
        return v;
    }
    QString datePart = s, timePart;
    // ISO 8601: yyyy-mm-ddThh:mi:ss[.mmm][Z]
    const int t = int(s.indexOf(QLatin1Char('T'), 0, Qt::CaseInsensitive));
    // Only a T at index 10 with a digit on both sides marks the ISO form, so the letter t inside a
    // month name such as "October" is not mistaken for it. The size test comes first because it
    // guards at(11).
    if (t == 10 && s.size() > 11 && s.at(9).isDigit() && s.at(11).isDigit()) {
        datePart = s.left(10);
        timePart = s.mid(11);
        if (timePart.endsWith(QLatin1Char('Z'), Qt::CaseInsensitive)) timePart.chop(1);
    } else {
        // The time is the first blank-separated word holding ':' (or a
        // trailing AM/PM), to the end.
        const QStringList words = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Index of the word where the time starts, or -1 for none. In "Mar 5 2020 10 AM" the AM at
        // index 4 follows a short number, so the time starts at index 3. The limit of two
        // characters keeps a year in front of AM from being read as the hour.
        int at = -1;
        for (int k = 0; k < words.size(); ++k) {
            const QString& w = words.at(k);
            if (w.contains(QLatin1Char(':')) ||
                (k > 0 && (w.compare(QLatin1String("AM"), Qt::CaseInsensitive) == 0 ||
                           w.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0) &&
                 !words.at(k - 1).contains(QLatin1Char(':')) && words.at(k - 1).at(0).isDigit() && k - 1 > 0 &&
                 words.at(k - 1).size() <= 2)) {
                at = w.contains(QLatin1Char(':')) ? k : k - 1;
                break;
            }
        }
        if (at >= 0) {
            // When the time is the first word this leaves an empty date part, which parseDatePart
            // reads as 1900-01-01.
            datePart = QStringList(words.mid(0, at)).join(QLatin1Char(' '));
            timePart = QStringList(words.mid(at)).join(QLatin1Char(' '));
        }
    }
    const auto d = parseDatePart(QStringView(datePart).trimmed(), style);
    // parseDatePart builds dates from the fields unchecked; this is where the 30th of February is
    // turned away.
    if (!d || !d->isValid()) return std::nullopt;
    v.date = *d;
    if (!timePart.isEmpty()) {
        const auto ms = parseTime(QStringView(timePart).trimmed());
        if (!ms) return std::nullopt;
        v.msOfDay = *ms;
        v.hasTime = true;
    }
    return v;
}

// Rounds the time to what the target type can hold, then writes year first with the fraction after
// a point. A four-digit year in front is read the same way under each style, which is why the
// result can be stored and parsed again safely of style.
QString canonicalDate(const DateTimeValue& in, TypeName type) {
    DateTimeValue v = in;
    if (type == TypeName::Date) v.msOfDay = 0;
    if (type == TypeName::DateTime) {
        // A datetime counts time in ticks of 1/300 second. 4 ms is 1.2 ticks, rounds to 1 and
        // comes back as 3 ms; 6 ms is 1.8 ticks, rounds to 2 and comes back as 7 ms. Adding 150
        // before the division by 300 rounds to the nearest millisecond.
        const long long ticks = std::llround(v.msOfDay * 0.3);
        v.msOfDay = int((ticks * 1000 + 150) / 300);
    } else if (type == TypeName::SmallDateTime) {
        // Rounds to the whole minute with the half going up: 29.999 seconds drop and 30 seconds
        // carry.
        v.msOfDay = int((v.msOfDay + 30000) / 60000 * 60000);
    }
    // Has to follow the rounding, which can reach midnight: 23:59:59.999 as a datetime rounds to
    // 86400000 ms and becomes 00:00 of the next day.
    if (v.msOfDay >= 86400000) {
        v.msOfDay -= 86400000;
        v.date = v.date.addDays(1);
    }
    if (type == TypeName::Time) return time24(v.msOfDay, true, QLatin1Char('.'));
    QString out = v.date.toString(QStringLiteral("yyyy/MM/dd"));
    // Midnight is left out, so a datetime at 00:00 has the same text as the plain date; parsing
    // supplies the zero time again.
    if (v.msOfDay != 0) out += QLatin1Char(' ') + time24(v.msOfDay, true, QLatin1Char('.'));
    return out;
}

namespace {
// Whether a style writes a time after its date (the date type leaves it out).
bool styleHasTime(int style) {
    switch (style) {
    case 0: case 100: case 9: case 109: case 13: case 113: case 20: case 120: case 21: case 25: case 121:
    case 22: case 126: case 127: case 130: case 131: return true;
    default: return false;
    }
}
}  // namespace

std::optional<QString> formatDate(const DateTimeValue& v, int style, TypeName from) {
    if (from == TypeName::Date && styleHasTime(style)) {
        // A date has no time to write: the date part of the style alone.
        const auto full = formatDate(v, style, TypeName::DateTime);
        if (!full) return full;
        switch (style) {
        case 0: case 100: return full->left(11);
        case 9: case 109: return full->left(11);
        case 13: case 113: return full->left(11);
        case 20: case 120: case 21: case 25: case 121: return full->left(10);
        case 22: return full->left(8);
        case 126: case 127: return full->left(10);
        case 130: case 131: return full->section(QLatin1Char(' '), 0, style == 130 ? -3 : 0);
        default: return full;
        }
    }
    const QDate& d = v.date;
    const int ms = from == TypeName::Date ? 0 : v.msOfDay;
    const bool timeOnly = from == TypeName::Time;
    auto yy = [&] { return pad2(d.year() % 100); };
    auto yyyy = [&] { return QString::number(d.year()).rightJustified(4, QLatin1Char('0')); };
    const QString mm = pad2(d.month()), dd = pad2(d.day());
    // The date must be valid, because an invalid QDate reports month 0 and the index would fall
    // before the table.
    const QString mon = QLatin1String(kMonthShort[d.month() - 1]);
    switch (style) {
    case 0:
    case 100:
        // time12 pads a one-digit hour with a blank, which has no place at the start of a lone
        // time: " 9:05AM" becomes "9:05AM".
        if (timeOnly) return time12(ms, false, false, false).trimmed();
        return mon + QLatin1Char(' ') + pad2(d.day(), QLatin1Char(' ')) + QLatin1Char(' ') + yyyy() + QLatin1Char(' ') +
               time12(ms, false, false, false);
    // From here on most numbers come in pairs: the style below 100 writes a two-digit year and the
    // one 100 higher writes four digits in the same layout.
    case 1: return mm + QLatin1Char('/') + dd + QLatin1Char('/') + yy();
    case 101: return mm + QLatin1Char('/') + dd + QLatin1Char('/') + yyyy();
    case 2: return yy() + QLatin1Char('.') + mm + QLatin1Char('.') + dd;
    case 102: return yyyy() + QLatin1Char('.') + mm + QLatin1Char('.') + dd;
    case 3: return dd + QLatin1Char('/') + mm + QLatin1Char('/') + yy();
    case 103: return dd + QLatin1Char('/') + mm + QLatin1Char('/') + yyyy();
    case 4: return dd + QLatin1Char('.') + mm + QLatin1Char('.') + yy();
    case 104: return dd + QLatin1Char('.') + mm + QLatin1Char('.') + yyyy();
    case 5: return dd + QLatin1Char('-') + mm + QLatin1Char('-') + yy();
    case 105: return dd + QLatin1Char('-') + mm + QLatin1Char('-') + yyyy();
    case 6: return dd + QLatin1Char(' ') + mon + QLatin1Char(' ') + yy();
    case 106: return dd + QLatin1Char(' ') + mon + QLatin1Char(' ') + yyyy();
    case 7: return mon + QLatin1Char(' ') + dd + QLatin1String(", ") + yy();
    case 107: return mon + QLatin1Char(' ') + dd + QLatin1String(", ") + yyyy();
    case 8:
    case 24:
    case 108: return time24(ms, false);
    case 9:
    case 109:
        return mon + QLatin1Char(' ') + pad2(d.day(), QLatin1Char(' ')) + QLatin1Char(' ') + yyyy() + QLatin1Char(' ') +
               time12(ms, true, true, false);
    case 10: return mm + QLatin1Char('-') + dd + QLatin1Char('-') + yy();
    case 110: return mm + QLatin1Char('-') + dd + QLatin1Char('-') + yyyy();
    case 11: return yy() + QLatin1Char('/') + mm + QLatin1Char('/') + dd;
    case 111: return yyyy() + QLatin1Char('/') + mm + QLatin1Char('/') + dd;
    case 12: return yy() + mm + dd;
    case 112: return yyyy() + mm + dd;
    case 13:
    case 113: return dd + QLatin1Char(' ') + mon + QLatin1Char(' ') + yyyy() + QLatin1Char(' ') + time24(ms, true);
    case 14:
    case 114: return time24(ms, true);
    case 20:
    case 120: return isoDate(d) + QLatin1Char(' ') + time24(ms, false);
    case 21:
    case 25:
    case 121: return isoDate(d) + QLatin1Char(' ') + time24(ms, true, QLatin1Char('.'));
    case 22: return mm + QLatin1Char('/') + dd + QLatin1Char('/') + yy() + QLatin1Char(' ') + time12(ms, true, false, true);
    case 23: return isoDate(d);
    case 126:
    case 127: {
        // Milliseconds are written only when there are some: 10:30:00 ends at the seconds, while
        // 250 ms adds ".250".
        QString out = isoDate(d) + QLatin1Char('T') + time24(ms, ms % 1000 != 0, QLatin1Char('.'));
        // The Z is only appended; the time itself is not shifted to another zone.
        if (style == 127) out += QLatin1Char('Z');
        return out;
    }
    case 130:
    case 131: {
        const Hijri h = toHijri(d);
        const QString hy = QString::number(h.year);
        if (style == 131)
            return pad2(h.day) + QLatin1Char('/') + pad2(h.month) + QLatin1Char('/') + hy + QLatin1Char(' ') +
                   time12(ms, true, true, false);
        return pad2(h.day, QLatin1Char(' ')) + QLatin1Char(' ') + QString::fromUtf8(kHijriMonths[h.month - 1]) +
               QLatin1Char(' ') + hy + QLatin1Char(' ') + time12(ms, true, true, false);
    }
    // An unknown style is reported as nullopt, and convertValue turns that into its message about
    // the style number.
    default: return std::nullopt;
    }
}

// ---- numbers ------------------------------------------------------------

double roundDecimal(double x, int places, bool truncate) {
    if (!std::isfinite(x) || x == 0.0) return x;
    // A value that already is the nearest double to a decimal of at most
    // `places` places and fifteen digits is its own rounding: m / 10^p of an
    // exact m below 2^53 and an exact power of ten is correctly rounded.
    if (places >= 0 && places <= 15) {
        static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double scaled = x * kPow10[places];
        if (std::fabs(scaled) < 1e15) {
            const double m = std::nearbyint(scaled);
            if (m / kPow10[places] == x) return x;
        }
    }
    // The fifteen significant digits, as "%.14e" prints them.
    char buf[64];
    // to_chars writes no terminating zero, and strchr and atoi below need one; the buffer size is
    // given one short to leave room for it. The sign is left out here and put back at the end.
    const auto printed = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(x), std::chars_format::scientific, 14);
    *printed.ptr = '\0';
    const char* digits = buf;  // d.dddddddddddddde±x
    const int exp10 = std::atoi(std::strchr(buf, 'e') + 1);
    // For 1234.567 and one place, exp10 is 3 and keep is 5: the digits 12345 stay, the next is 6,
    // and the result is 12346 / 10 = 1234.6.
    const int keep = exp10 + 1 + places;  // leading mantissa digits left of the rounding point
    // All fifteen digits lie left of the rounding point, so nothing is left to round.
    if (keep >= 15) return x;
    const bool negative = x < 0;
    long long m = 0;
    bool up = false;
    // A negative keep means the value is below a tenth of the last place, so m stays 0. With keep
    // 0 no digit is kept but the first one still decides: 0.06 to one place becomes 0.1.
    if (keep >= 0) {
        // Index 1 of the text is the point, so digit i sits at i + 1 for each digit after the
        // first.
        for (int i = 0; i < keep; ++i) m = m * 10 + (digits[i == 0 ? 0 : i + 1] - '0');
        up = !truncate && digits[keep == 0 ? 0 : keep + 1] >= '5';
    }
    if (up) ++m;
    // m (below 10^15) and a power of ten up to 10^22 are exact doubles, so
    // one division or product is the correctly rounded m * 10^-places, as
    // reading the decimal text would give.
    double r;
    static constexpr double kExact10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (places >= 0 && places <= 22) {
        r = double(m) / kExact10[places];
    } else if (places < 0 && places >= -22) {
        r = double(m) * kExact10[-places];
    } else {
        // Past the exact powers of ten one multiplication could round a second time, so the number
        // is written as text and read back.
        std::snprintf(buf, sizeof buf, "%lldE%d", m, -places);
        r = std::strtod(buf, nullptr);
    }
    if (negative) r = -r;
    // Negative zero compares equal to zero, so this swaps it for a plain zero.
    return r == 0.0 ? 0.0 : r;
}

QString fixedText(double x, int places) {
    // Rounding happens first, by decimal digits; QString::number alone would round the binary
    // value and write 2.675 as 2.67.
    const double r = roundDecimal(x, places, false);
    QString s = QString::number(r, 'f', places);
    if (s.startsWith(QLatin1Char('-'))) {
        // Drops the minus from a text without a non-zero digit, so that "-0.00" is shown as
        // "0.00".
        bool allZero = true;
        for (QChar c : s)
            if (c.isDigit() && c != QLatin1Char('0')) allZero = false;
        if (allZero) s.remove(0, 1);
    }
    return s;
}

// Checks the whole grammar by hand before strtod, which by itself would take hex, "inf" and "nan"
// and would stop silently at trailing text. Only ASCII digits pass, because isDigit also accepts
// digits of other scripts that Latin-1 cannot hold. integral is written on success only.
std::optional<double> parseNumber(QStringView raw, bool* integral, bool allowExponent) {
    const QStringView s = raw.trimmed();
    const int n = int(s.size());
    int i = 0;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) ++i;
    int digits = 0;
    bool point = false, exponent = false;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) ++i, ++digits;
    if (i < n && s[i] == QLatin1Char('.')) {
        point = true;
        ++i;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) ++i, ++digits;
    }
    // At least one digit is needed on either side of the point: "5." and ".5" pass, "." and "+" do
    // not.
    if (digits == 0) return std::nullopt;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        if (!allowExponent) return std::nullopt;
        exponent = true;
        ++i;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) ++i;
        int e = 0;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) ++i, ++e;
        if (e == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    // Judged by spelling, not by value: "5.0" and "5e0" are not integral.
    if (integral) *integral = !point && !exponent;
    const QByteArray latin = s.toLatin1();
    return std::strtod(latin.constData(), nullptr);
}

QString floatText(double x, int style) {
    if (!std::isfinite(x)) return QStringLiteral("0");
    char buf[64];
    switch (style) {
    case 1: std::snprintf(buf, sizeof buf, "%.7e", x); break;
    case 2: std::snprintf(buf, sizeof buf, "%.15e", x); break;
    case 3: std::snprintf(buf, sizeof buf, "%.17g", x); break;
    default: std::snprintf(buf, sizeof buf, "%.6g", x); break;
    }
    QString s = QString::fromLatin1(buf);
    // SQL Server writes a three-digit exponent: 1.23457e+006.
    const int e = int(s.indexOf(QLatin1Char('e')));
    // e is the index of the letter and e + 1 that of the sign, so the digits start at e + 2.
    // 1234567 prints as "1.23457e+06" and is padded to "1.23457e+006".
    if (e >= 0) {
        QString digits = s.mid(e + 2);
        while (digits.size() < 3) digits.prepend(QLatin1Char('0'));
        s = s.left(e + 2) + digits;
    }
    return s;
}

// Style 2 keeps four decimals; the others round to two, and style 1 also adds commas between
// thousands.
QString moneyText(double x, int style) {
    if (style == 2) return fixedText(x, 4);
    const QString s = fixedText(x, 2);
    if (style != 1) return s;
    // The sign is set aside so that it is not counted as a digit; -123456 would otherwise get a
    // comma right after the minus.
    const bool negative = s.startsWith(QLatin1Char('-'));
    const QString body = negative ? s.mid(1) : s;
    const int dot = int(body.indexOf(QLatin1Char('.')));
    const QString whole = body.left(dot);
    QString grouped;
    for (int i = 0; i < whole.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three. For 1234567 that
        // is at i = 1 and i = 4, giving "1,234,567".
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += QLatin1Char(',');
        grouped += whole.at(i);
    }
    return (negative ? QStringLiteral("-") : QString()) + grouped + body.mid(dot);
}

// Trailing blanks do not count, as in SQL Server's padded comparison, and neither does case: "abc
// " equals "ABC". Tabs are kept, and leading blanks do count.
int compareText(QStringView a, QStringView b) {
    while (!a.isEmpty() && a.back() == QLatin1Char(' ')) a.chop(1);
    while (!b.isEmpty() && b.back() == QLatin1Char(' ')) b.chop(1);
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// ---- conversion ---------------------------------------------------------

QString valueTypeName(const Value& v, const SqlType& from) {
    // The declared type wins; only a value of unknown type is named after the way it is held.
    if (from.known()) return sqlName(from);
    switch (v.kind) {
    case Value::Kind::Int: return QStringLiteral("int");
    case Value::Kind::Real: return QStringLiteral("float");
    case Value::Kind::Blob: return QStringLiteral("varbinary");
    default: return QStringLiteral("varchar");
    }
}

QString valueText(const Value& v, const SqlType& from) {
    switch (v.kind) {
    case Value::Kind::Null: return {};
    case Value::Kind::Int:
        // A decimal can be held as an integer, since convertValue stores scale 0 that way, so the
        // declared scale has to be applied here too: 5 as decimal(5,2) reads "5.00".
        if (from.cls == TypeClass::Decimal) return fixedText(double(v.i), from.scale);
        if (from.cls == TypeClass::Money) return moneyText(double(v.i));
        if (from.cls == TypeClass::Float) return floatText(double(v.i));
        return QString::number(v.i);
    case Value::Kind::Real:
        if (from.cls == TypeClass::Decimal) return fixedText(v.d, from.scale);
        if (from.cls == TypeClass::Money) return moneyText(v.d);
        if (from.cls == TypeClass::Float) return floatText(v.d);
        if (from.cls == TypeClass::Int) return integerText(v.d);
        // Not known: the shortest text that reads back as the value.
        return QString::number(v.d, 'g', 15);
    case Value::Kind::Blob: return QString::fromUtf8(v.b);
    case Value::Kind::Text: return v.s;
    }
    return {};
}

// The result holds either the converted value or a message, never a partial value. A negative
// style means none was given, and each branch then picks its own default.
Converted convertValue(const Value& v, const SqlType& from, const SqlType& to, int style) {
    // Null converts to null for every target, before the style or the types are looked at.
    if (v.isNull()) return Converted::of(Value::null());
    // The types' names, for a message: made only when one is.
    const auto toName = [&] { return sqlName(to); };
    const auto fromName = [&] { return valueTypeName(v, from); };
    auto conversionFailed = [&] {
        return Converted::fail(QStringLiteral("Conversion failed when converting the %1 value '%2' to data type %3.")
                                   .arg(fromName(), valueText(v, from), toName()));
    };
    auto overflow = [&] {
        const QString what = (from.cls == TypeClass::Decimal && to.cls == TypeClass::Decimal) ||
                                     (v.kind == Value::Kind::Text && to.cls == TypeClass::Decimal)
                                 ? (v.kind == Value::Kind::Text ? fromName() : QStringLiteral("numeric"))
                                 : (from.cls == TypeClass::Float ? QStringLiteral("float") : QStringLiteral("expression"));
        return Converted::fail(QStringLiteral("Arithmetic overflow error converting %1 to data type %2.").arg(what, toName()));
    };
    const bool fromDate = from.isDate();

    switch (to.cls) {
    case TypeClass::Text: {
        // A width of 0 means no length was given, for which SQL Server uses 30 in a conversion. A
        // negative width passes none of the tests below and so sets no limit.
        const int width = to.width == 0 ? 30 : to.width;
        QString s;
        if (fromDate && v.kind == Value::Kind::Text) {
            const auto dt = parseDateTime(v.s);
            if (!dt) return Converted::fail(QStringLiteral("Conversion failed when converting date and/or time from character string."));
            // Without a style each date type has its own default: date uses 23, datetime2 uses 121
            // and the others start from 0. The 114 for time only gets it through formatDate, as
            // its text is replaced below.
            int st = style < 0 ? 0 : style;
            if (from.name == TypeName::Date && style < 0) st = 23;
            if (from.name == TypeName::DateTime2 && style < 0) st = 121;
            if (from.name == TypeName::Time && style < 0) st = 114;
            const auto f = formatDate(*dt, st, from.name);
            if (!f) return Converted::fail(QStringLiteral("%1 is not a valid style number when converting from %2 to a character string.")
                                               .arg(style)
                                               .arg(sqlName(from)));
            s = *f;
            // A time shows seven decimals by default. Three come from the milliseconds and four
            // are zeros, as in "10:30:00.1230000".
            if (from.name == TypeName::Time && style < 0) s = time24(dt->msOfDay, true, QLatin1Char('.')) + QStringLiteral("0000");
            if (width > 0 && s.size() > width) s.truncate(width);
        } else if (v.isNumber() || from.isNumeric()) {
            double x = v.number();
            if (v.kind == Value::Kind::Text) {
                const auto p = parseNumber(v.s);
                // Text that does not read as a number, although its declared type is numeric, is
                // passed on as text and only cut to the width.
                if (!p) return Converted::of(Value::text(width > 0 ? v.s.left(width) : v.s));
                x = *p;
            }
            const bool integral = from.isExactNumeric() || (!from.known() && v.kind == Value::Kind::Int);
            // The style counts only for money and float; a decimal follows its declared scale. An
            // integer is printed from v.i and not from x, because a double loses the last digits
            // of a large bigint.
            if (from.cls == TypeClass::Money) s = moneyText(x, style < 0 ? 0 : style);
            else if (from.cls == TypeClass::Float) s = floatText(x, style < 0 ? 0 : style);
            else if (from.cls == TypeClass::Decimal) s = fixedText(x, from.scale);
            else if (integral) s = v.kind == Value::Kind::Int ? QString::number(v.i) : integerText(x);
            else s = QString::number(x, 'g', 15);
            // A number is never cut to fit, as dates and plain text are, because the shorter
            // digits would read as a different value.
            if (width > 0 && s.size() > width) {
                // A whole number that does not fit shows '*' in char and
                // varchar; everything else is an error.
                if (integral && !to.unicode()) return Converted::of(Value::text(QStringLiteral("*")));
                return Converted::fail(QStringLiteral("Arithmetic overflow error converting %1 to data type %2.")
                                           .arg(from.cls == TypeClass::Decimal ? QStringLiteral("numeric")
                                                                               : QStringLiteral("expression"),
                                                toName()));
            }
        } else {
            s = v.kind == Value::Kind::Blob ? QString::fromUtf8(v.b) : v.s;
            if (width > 0 && s.size() > width) s.truncate(width);
        }
        if ((to.name == TypeName::Char || to.name == TypeName::NChar) && width > 0 && s.size() < width)
            s = s.leftJustified(width, QLatin1Char(' '));
        return Converted::of(Value::text(s));
    }
    case TypeClass::Bit:
    case TypeClass::Int: {
        double x = 0;
        // Integers skip the double on the way, which keeps all digits of a bigint and makes its
        // range check exact.
        if (v.kind == Value::Kind::Int) {
            if (to.cls == TypeClass::Bit) return Converted::of(Value::integer(v.i != 0));
            if (!fitsWhole(v.i, to.intBytes())) return overflow();
            return Converted::of(Value::integer(v.i));
        }
        if (v.kind == Value::Kind::Real) {
            // Drops the fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2.
            x = std::trunc(v.d);
            if (from.cls == TypeClass::Decimal || from.cls == TypeClass::Money || !from.known()) x = std::trunc(v.d);
        } else if (v.kind == Value::Kind::Text) {
            if (fromDate) {
                if (from.name != TypeName::DateTime && from.name != TypeName::SmallDateTime)
                    return Converted::fail(QStringLiteral("Explicit conversion from data type %1 to %2 is not allowed.").arg(fromName(), toName()));
                const auto dt = parseDateTime(v.s);
                if (!dt) return conversionFailed();
                // Days since 1900-01-01, with noon or later counting as the next day: 1900-01-02
                // 12:00 gives 1 + 1 = 2.
                const double days = QDate(1900, 1, 1).daysTo(dt->date) + (dt->msOfDay >= 43200000 ? 1 : 0);
                x = days;
            } else {
                const QString t = v.s.trimmed();
                // Blank text counts as zero here, unlike in the conversion to decimal or money,
                // where it is an error.
                if (t.isEmpty()) return Converted::of(Value::integer(0));
                if (to.cls == TypeClass::Bit) {
                    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return Converted::of(Value::integer(1));
                    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return Converted::of(Value::integer(0));
                    const auto p = parseNumber(t);
                    if (!p) return conversionFailed();
                    return Converted::of(Value::integer(*p != 0));
                }
                bool integral = false;
                // A point or an exponent is refused even when the value is whole, so "5.0" and
                // "1e3" do not convert.
                const auto p = parseNumber(t, &integral, false);
                if (!p || !integral) return conversionFailed();
                bool exact = false;
                const qlonglong whole = t.toLongLong(&exact);
                if (to.intBytes() == 8 && !exact)
                    return Converted::fail(QStringLiteral("Error converting data type %1 to %2.").arg(fromName(), toName()));
                // Text too long for 64 bits has no exact value to test, so the double stands in.
                // "99999999999999999999" for an int gives about 1e20, which is far outside the
                // range and needs no exactness.
                if (exact ? !fitsWhole(whole, to.intBytes()) : !fitsInt(*p, to.intBytes()))
                    return Converted::fail(QStringLiteral("The conversion of the %1 value '%2' overflowed an %3 column.")
                                               .arg(fromName(), t, toName()));
                return Converted::of(Value::integer(t.toLongLong()));
            }
        } else {
            return conversionFailed();
        }
        if (to.cls == TypeClass::Bit) return Converted::of(Value::integer(x != 0));
        // The check has to come before the cast, as casting a double outside the 64-bit range is
        // undefined in C++.
        if (!fitsInt(x, to.intBytes())) return overflow();
        return Converted::of(Value::integer(qint64(x)));
    }
    case TypeClass::Decimal:
    case TypeClass::Money:
    case TypeClass::Float: {
        double x = 0;
        if (v.isNumber()) {
            x = v.number();
        } else if (fromDate && v.kind == Value::Kind::Text) {
            // A datetime is its days from 1900/01/01 and the part of a day
            // past midnight; the other date types have no number.
            if (from.name != TypeName::DateTime && from.name != TypeName::SmallDateTime)
                return Converted::fail(QStringLiteral("Explicit conversion from data type %1 to %2 is not allowed.").arg(fromName(), toName()));
            const auto dt = parseDateTime(v.s);
            if (!dt) return conversionFailed();
            // The time becomes a fraction of the day: 1900-01-02 06:00 gives 1 + 21600000 /
            // 86400000 = 1.25. Unlike the integer case there is no rounding at noon.
            x = double(QDate(1900, 1, 1).daysTo(dt->date)) + double(dt->msOfDay) / 86400000.0;
        } else if (v.kind == Value::Kind::Text) {
            const QString t = v.s.trimmed();
            if (t.isEmpty() && to.cls != TypeClass::Float)
                return Converted::fail(QStringLiteral("Error converting data type %1 to %2.").arg(fromName(), toName()));
            QString num = t;
            // Only money may be written with commas and a dollar sign: "$1,234.5" reads as 1234.5,
            // while the same text fails for decimal and float.
            if (to.cls == TypeClass::Money) num.remove(QLatin1Char(',')).remove(QLatin1Char('$'));
            // Blank text reaches this line only for a float target and gives 0. An exponent is
            // accepted for float alone.
            const auto p = t.isEmpty() ? std::optional<double>(0.0) : parseNumber(num, nullptr, to.cls == TypeClass::Float);
            if (!p) return Converted::fail(QStringLiteral("Error converting data type %1 to %2.").arg(fromName(), toName()));
            x = *p;
        } else {
            return conversionFailed();
        }
        if (to.cls == TypeClass::Float) {
            // Going through float drops the digits that a four-byte real cannot hold, so later
            // comparisons see the stored value.
            if (to.name == TypeName::Real) x = double(float(x));
            return Converted::of(Value::real(x));
        }
        // Money is treated as a decimal with four places, so it shares the rounding and the range
        // check below.
        const int scale = to.cls == TypeClass::Money ? 4 : to.scale;
        const int precision = to.cls == TypeClass::Money ? (to.name == TypeName::Money ? 19 : 10) : to.precision;
        // Rounding comes before the range check. For decimal(5,2), 999.995 is under the limit of
        // 1000 but rounds to 1000.00 and must be reported as overflow.
        const double r = roundDecimal(x, scale, false);
        if (!fitsDecimal(r, precision, scale)) {
            if (v.kind == Value::Kind::Text)
                return Converted::fail(QStringLiteral("Arithmetic overflow error converting %1 to data type %2.").arg(fromName(), toName()));
            return Converted::fail(QStringLiteral("Arithmetic overflow error converting %1 to data type %2.")
                                       .arg(from.cls == TypeClass::Float || (!from.known() && v.kind == Value::Kind::Real)
                                                ? QStringLiteral("float")
                                                : (from.isExactNumeric() || (!from.known() && v.kind == Value::Kind::Int))
                                                      ? QStringLiteral("int")
                                                      : QStringLiteral("numeric"),
                                            toName()));
        }
        // Whole decimals are held as integers. The bound lies just under 2^63, about 9.22e18, so
        // the cast is defined; larger values stay doubles.
        if (scale == 0 && std::fabs(r) < 9.2e18) return Converted::of(Value::integer(qint64(r)));
        return Converted::of(Value::real(r));
    }
    case TypeClass::Date: {
        std::optional<DateTimeValue> dt;
        if (v.kind == Value::Kind::Text) {
            // The style applies only to text of no date type. A value that already has one is in
            // the year-first form, and a stored time without a date gets 1900-01-01.
            dt = parseDateTime(v.s, fromDate ? -1 : style);
            if (!dt) return Converted::fail(QStringLiteral("Conversion failed when converting date and/or time from character string."));
        } else if (v.isNumber()) {
            if (to.name != TypeName::DateTime && to.name != TypeName::SmallDateTime)
                return Converted::fail(QStringLiteral("Explicit conversion from data type %1 to %2 is not allowed.").arg(fromName(), toName()));
            const double days = v.number();
            // Floor, not truncation, keeps the time part positive for dates before 1900: -0.25 is
            // day -1 plus 0.75, that is 1899-12-31 18:00. The negated comparison below also
            // catches NaN, which no plain comparison would.
            const double whole = std::floor(days);
            // Days from 1900/01/01 beyond any datetime (1753 to 9999) never
            // reach the integer conversion.
            if (!(std::fabs(whole) < 3.0e6))
                return Converted::fail(QStringLiteral("Arithmetic overflow error converting expression to data type %1.").arg(toName()));
            DateTimeValue x;
            x.date = QDate(1900, 1, 1).addDays(qint64(whole));
            // Rounding can give 86400000 for a fraction just under a whole day; canonicalDate
            // carries that into the next date.
            x.msOfDay = int(std::llround((days - whole) * 86400000.0));
            x.hasTime = x.msOfDay != 0;
            dt = x;
        } else {
            return conversionFailed();
        }
        // The lowest year is 1753 for datetime, 1900 for smalldatetime and 1 for the rest. The
        // test goes by year alone.
        const int minYear = (to.name == TypeName::DateTime) ? 1753 : (to.name == TypeName::SmallDateTime ? 1900 : 1);
        const int maxYear = to.name == TypeName::SmallDateTime ? 2079 : 9999;
        if (!dt->date.isValid() || dt->date.year() < minYear || dt->date.year() > maxYear)
            return Converted::fail(QStringLiteral("The conversion of a %1 data type to a %2 data type resulted in an out-of-range value.")
                                       .arg(fromName(), toName()));
        return Converted::of(Value::text(canonicalDate(*dt, to.name)));
    }
    case TypeClass::Binary:
        // Bytes pass through unchanged. Anything else becomes the UTF-8 bytes of its text, which
        // the text conversion above decodes as UTF-8 again.
        if (v.kind == Value::Kind::Blob) return Converted::of(v);
        return Converted::of(Value::blob(valueText(v, from).toUtf8()));
    case TypeClass::Guid: {
        const QString t = valueText(v, from).trimmed();
        static const QString hex = QStringLiteral("0123456789abcdefABCDEF");
        bool ok = t.size() == 36;
        // The length test sets ok first and the loop checks it before each access, so a short text
        // is never read past its end. Hyphens must stand at 8, 13, 18 and 23 with hex digits
        // elsewhere; braces are refused.
        for (int i = 0; ok && i < 36; ++i)
            ok = (i == 8 || i == 13 || i == 18 || i == 23) ? t.at(i) == QLatin1Char('-') : hex.contains(t.at(i));
        if (!ok) return Converted::fail(QStringLiteral("Conversion failed when converting from a character string to uniqueidentifier."));
        // Upper case gives one spelling per identifier, however it was typed.
        return Converted::of(Value::text(t.toUpper()));
    }
    // A target of any other class leaves the value as it is, without an error.
    default: return Converted::of(v);
    }
}

}  // namespace brt::sql
