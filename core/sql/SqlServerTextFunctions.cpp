// SQLite user functions for SQL Server's text functions, FORMAT, LIKE and the
// text comparison "BRT" (case-insensitive, trailing blanks ignored).
#include "core/sql/FunctionSupport.h"

#include <QTime>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace brt::sql::fn {

namespace {

// Computes SQL Server style text results inside SQLite: most functions take the SQLite values,
// turn them into QString, work on them and set a result or an error on the context. format tries
// standardNumber first and hands what that refuses to customNumber, while text that parses as a
// date goes to customDate. likeMatch, with matchClass for '[...]', is the matcher behind both like
// and patindex. collateBrt stands apart: it compares the raw UTF-8 bytes and builds a QString only
// from the first non-ASCII byte on. The functions share constant tables only, so calls may come in
// any order.
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
// Monday comes first because QDate::dayOfWeek() numbers Monday 1 and Sunday 7; customDate
// subtracts 1 to index here.
const char* const kDayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Judges by storage class: a REAL is not whole here even when it holds 5.0, while text is whole
// when parseNumber reads it and reports it integral.
bool isIntegerValue(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_INTEGER) return true;
    if (sqlite3_value_type(v) != SQLITE_TEXT) return false;
    bool integral = false;
    return parseNumber(textOf(v), &integral) && integral;
}

// Folds one UTF-16 unit to one unit, so positions in pattern and value stay aligned while
// matching.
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
    // The outcome is known only at the closing ']', so a hit is noted and the scan goes on to find
    // `end`.
    bool hit = false;
    bool firstItem = true;
    const QChar fc = fold(c);
    while (i < pat.size()) {
        QChar lo = pat.at(i);
        // A ']' that comes first is an ordinary member: '[]a]' matches ']' or 'a', and '[^]]'
        // matches all but ']', since '^' does not count as an item.
        if (lo == QLatin1Char(']') && !firstItem) {
            // A negated class matches when no item was hit, a plain one when some item was.
            matched = hit != negate;
            end = i + 1;
            return true;
        }
        firstItem = false;
        // A '-' makes a range only with a character after it that is not ']'; so '[a-]' matches
        // 'a' or '-'.
        if (i + 2 < pat.size() && pat.at(i + 1) == QLatin1Char('-') && pat.at(i + 2) != QLatin1Char(']')) {
            const QChar hi = pat.at(i + 2);
            const QChar flo = fold(lo), fhi = fold(hi);
            // The range is tried folded and as written. With '[A-z]', '_' (0x5F) lies outside the
            // folded a to z but inside the raw 0x41 to 0x7A, so it matches.
            if ((fc >= flo && fc <= fhi) || (c >= lo && c <= hi)) hit = true;
            i += 3;
        } else {
            if (fold(lo) == fc) hit = true;
            ++i;
        }
    }
    // The pattern ended before a ']'. `matched` and `end` are left unset, so the caller may read
    // them only after true.
    return false;
}


// Expects digits alone, as a sign or a point would be counted as a digit. A comma goes before a
// digit when the number of digits still to come is a multiple of 3: '1234567' gets one at i = 1 (6
// left) and at i = 4 (3 left), giving '1,234,567'.
QString groupThousands(const QString& digits) {
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

// The digits of a whole number, its sign apart (the smallest bigint has no
// positive of its type).
QString wholeDigits(long long v) {
    // The subtraction is unsigned and wraps modulo 2^64, so -9223372036854775808 yields
    // 9223372036854775808, where negating the signed value would overflow.
    const unsigned long long m = v < 0 ? 0ULL - (unsigned long long)v : (unsigned long long)v;
    return QString::number(m);
}

// A whole number in fixed point: its digits, then `places` zeros.
QString wholeFixed(long long v, int places) {
    // The sign is put on by hand because wholeDigits drops it: -5 with 2 places gives '-5.00'.
    QString s = (v < 0 ? QStringLiteral("-") : QString()) + wholeDigits(v);
    if (places > 0) s += QLatin1Char('.') + QString(places, QLatin1Char('0'));
    return s;
}

// Standard numeric formats: N, F, D, P, C, G with an optional precision. A
// whole number (`whole`) is formatted from its own digits, exact over the
// whole bigint range.
std::optional<QString> standardNumber(double x, std::optional<long long> whole, const QString& fmt) {
    // One letter and at most two digits, so a precision runs from 0 to 99. Anything else, such as
    // '0000' or '#,##0', returns nullopt, which makes format fall back to customNumber.
    if (fmt.isEmpty() || fmt.size() > 3 || !fmt.at(0).isLetter()) return std::nullopt;
    for (int i = 1; i < fmt.size(); ++i)
        if (!fmt.at(i).isDigit()) return std::nullopt;
    const QChar k = fmt.at(0).toUpper();
    const bool hasPrec = fmt.size() > 1;
    const int prec = hasPrec ? fmt.mid(1).toInt() : -1;
    // Takes the sign and the fraction off before grouping, since groupThousands counts each
    // character, then puts them back: '-1234.50' becomes '-1,234.50'.
    auto withGroups = [](const QString& fixedText) {
        QString s = fixedText;
        const bool neg = s.startsWith(QLatin1Char('-'));
        if (neg) s.remove(0, 1);
        const int dot = int(s.indexOf(QLatin1Char('.')));
        const QString whole = dot < 0 ? s : s.left(dot);
        const QString frac = dot < 0 ? QString() : s.mid(dot);
        return (neg ? QStringLiteral("-") : QString()) + groupThousands(whole) + frac;
    };
    const int places = hasPrec ? prec : 2;
    // A whole number never passes through double here, which cannot hold each integer above 2^53
    // exactly.
    auto fixed = [&](int p) { return whole ? wholeFixed(*whole, p) : fixedText(x, p); };
    if (k == QLatin1Char('N')) return withGroups(fixed(places));
    if (k == QLatin1Char('F')) return fixed(places);
    if (k == QLatin1Char('C')) {
        // The sign is removed from the digits because parentheses show it: -1234.5 gives
        // '($1,234.50)'.
        QString s = withGroups(whole ? wholeFixed(*whole, places).remove(QLatin1Char('-')) : fixedText(std::fabs(x), places));
        return (x < 0 ? QStringLiteral("($") + s + QLatin1Char(')') : QStringLiteral("$") + s);
    }
    if (k == QLatin1Char('P')) {
        if (whole) {
            // Multiplies by 100 by appending two zeros, which cannot overflow as arithmetic on a
            // bigint could. Zero is left alone, or it would read '000'. So 12 gives '1,200.00 %'.
            QString s = wholeDigits(*whole);
            if (s != QLatin1String("0")) s += QLatin1String("00");
            if (places > 0) s += QLatin1Char('.') + QString(places, QLatin1Char('0'));
            return (*whole < 0 ? QStringLiteral("-") : QString()) + withGroups(s) + QStringLiteral(" %");
        }
        return withGroups(fixedText(x * 100.0, places)) + QStringLiteral(" %");
    }
    if (k == QLatin1Char('D')) {
        // D is for whole numbers only; a fraction goes on to customNumber.
        if (!whole) return std::nullopt;
        QString s = wholeDigits(*whole);
        // Padding is done before the sign is added, so the precision counts digits only: -42 with
        // 'D5' gives '-00042'.
        if (hasPrec) s = s.rightJustified(prec, QLatin1Char('0'));
        return (*whole < 0 ? QStringLiteral("-") : QString()) + s;
    }
    if (k == QLatin1Char('G')) {
        if (whole) return (*whole < 0 ? QStringLiteral("-") : QString()) + wholeDigits(*whole);
        // Without a precision, or with 0, up to 15 significant digits are used.
        return QString::number(x, 'g', hasPrec && prec > 0 ? prec : 15);
    }
    return std::nullopt;
}

// Custom numeric formats: '#,##0.00', '0000', '0.##', with literal text
// before and after the digit placeholders; '%' scales by 100.
QString customNumber(double x, const QString& fmtAll) {
    const QString fmt = fmtAll.section(QLatin1Char(';'), 0, 0);
    int first = -1, last = -1;
    for (int i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt.at(i);
        // The placeholders span from the first to the last of these characters. Text outside the
        // span is kept as prefix and suffix: '$#,##0.00 net' has the prefix '$' and the suffix '
        // net'.
        if (c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (first < 0) first = i;
            last = i;
        }
    }
    // With no placeholder there is nowhere to put the number, so the format text itself is the
    // result.
    if (first < 0) return fmt;
    QString prefix = fmt.left(first), suffix = fmt.mid(last + 1);
    const QString body = fmt.mid(first, last - first + 1);
    // Scaling has to come before rounding: 0.125 with '0.0%' becomes 12.5 and prints '12.5%'.
    if (prefix.contains(QLatin1Char('%')) || suffix.contains(QLatin1Char('%'))) x *= 100.0;
    const int dot = int(body.indexOf(QLatin1Char('.')));
    const QString intPat = dot < 0 ? body : body.left(dot);
    const QString fracPat = dot < 0 ? QString() : body.mid(dot + 1);
    const bool grouping = intPat.contains(QLatin1Char(','));
    // Each '0' forces a digit and each '#' only allows one. '0.0##' therefore gives one to three
    // decimals and at least one whole digit.
    const int minInt = int(intPat.count(QLatin1Char('0')));
    const int minFrac = int(fracPat.count(QLatin1Char('0')));
    const int maxFrac = minFrac + int(fracPat.count(QLatin1Char('#')));
    // A trailing ',' before the point scales by 1000 per comma.
    int scaleCommas = 0;
    // With '#,##0,' one comma is counted, so 1234567 becomes 1234.567, rounds to 1235 and prints
    // '1,235'.
    for (int i = int(intPat.size()) - 1; i >= 0 && intPat.at(i) == QLatin1Char(','); --i) ++scaleCommas;
    for (int i = 0; i < scaleCommas; ++i) x /= 1000.0;
    // Rounds the absolute value to the most decimals allowed; the sign is decided afterwards from
    // what is left.
    QString s = fixedText(std::fabs(x), maxFrac);
    bool nonZero = false;
    for (QChar c : s)
        if (c.isDigit() && c != QLatin1Char('0')) nonZero = true;
    // A value that rounds to zero loses its sign: -0.004 with '0.00' prints '0.00', not '-0.00'.
    const bool negative = x < 0 && nonZero;
    const int sdot = int(s.indexOf(QLatin1Char('.')));
    QString whole = sdot < 0 ? s : s.left(sdot);
    // Zeros beyond the forced decimals are then cut: with '0.0##', 1.5 is first '1.500' and ends
    // as '1.5'.
    QString frac = sdot < 0 ? QString() : s.mid(sdot + 1);
    while (frac.size() > minFrac && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    // Without a '0' before the point the lone zero goes: 0.5 with '#.##' prints '.5'.
    if (whole == QLatin1String("0") && minInt == 0) whole.clear();
    // Padding precedes grouping so that the added zeros are grouped too: 7 with '0,000' becomes
    // '0007', then '0,007'.
    if (whole.size() < minInt) whole = whole.rightJustified(minInt, QLatin1Char('0'));
    if (grouping && !whole.isEmpty()) whole = groupThousands(whole);
    QString out = whole;
    if (!frac.isEmpty()) out += QLatin1Char('.') + frac;
    if (out.isEmpty()) out = QStringLiteral("0");
    // The sign goes before the prefix: -5 with '$0' prints '-$5'.
    return (negative ? QStringLiteral("-") : QString()) + prefix + out + suffix;
}

// Walks the format from left to right; a run of one repeated letter is a single field and its
// length picks the form. `dt` must hold a valid date, because month and weekday index the name
// tables.
QString customDate(const DateTimeValue& dt, const QString& fmt) {
    const QDate& d = dt.date;
    const QTime t = QTime::fromMSecsSinceStartOfDay(dt.msOfDay);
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
            // Quoted text is copied without its quotes. When the closing quote is absent, mid()
            // with -1 takes the rest and the walk ends.
            const int close = int(fmt.indexOf(c, i + 1));
            out += fmt.mid(i + 1, close < 0 ? -1 : close - i - 1);
            i = close < 0 ? n : close + 1;
            continue;
        }
        // The character after a backslash is copied as it is. A backslash at the very end has
        // nothing to escape and is printed by the default case.
        if (c == QLatin1Char('\\') && i + 1 < n) {
            out += fmt.at(i + 1);
            i += 2;
            continue;
        }
        const int len = run(c);
        switch (c.unicode()) {
        case 'y':
            // One or two letters take the year modulo 100: 2005 gives '5' for 'y' and '05' for
            // 'yy'. Longer runs print the full year, padded to the run's length.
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
            // On the 12-hour clock hours 0 and 12 both show as 12, and 13 shows as 1.
            const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
            out += QString::number(h).rightJustified(std::min(len, 2), QLatin1Char('0'));
            break;
        }
        case 'm': out += QString::number(t.minute()).rightJustified(std::min(len, 2), QLatin1Char('0')); break;
        case 's': out += QString::number(t.second()).rightJustified(std::min(len, 2), QLatin1Char('0')); break;
        case 'f':
        case 'F': {
            // The milliseconds are padded to three digits and extended with zeros to seven, then
            // cut, not rounded: 45 ms is '0450000', so 'ff' prints '04'.
            const QString ms = QString::number(t.msec()).rightJustified(3, QLatin1Char('0')) + QStringLiteral("0000");
            out += ms.left(len);
            break;
        }
        case 't': out += len == 1 ? QString(t.hour() < 12 ? QLatin1Char('A') : QLatin1Char('P'))
                                  : QString(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
            break;
        // Separators such as '/', ':' and blanks, and letters with no meaning here, are printed as
        // they stand, the whole run at once.
        default: out += QString(len, c); break;
        }
        i += len;
    }
    return out;
}

}  // namespace


// Case-insensitive, trailing blanks ignored; ASCII compared byte-wise, the
// rest through Unicode case folding.
int collateBrt(void*, int n1, const void* p1, int n2, const void* p2) {
    // Lengths are explicit and blanks are taken off both ends first, so 'a' equals 'a  ' and an
    // empty text equals one of blanks only.
    const auto* a = static_cast<const unsigned char*>(p1);
    const auto* b = static_cast<const unsigned char*>(p2);
    while (n1 > 0 && a[n1 - 1] == ' ') --n1;
    while (n2 > 0 && b[n2 - 1] == ' ') --n2;
    // All the stages below share i: each goes on where the one before stopped, and everything
    // before i is already known to be equal.
    int i = 0;
    const int n = std::min(n1, n2);
    // Eight ASCII bytes at a time, capitals folded to small letters in the
    // word; the first byte that differs decides. The bytes after the last
    // whole word, and from a byte above ASCII on, go to the loops below.
    constexpr std::uint64_t kHigh = 0x8080808080808080ull, kOnes = 0x0101010101010101ull;
    const auto fold = [](std::uint64_t w) {
        // Per byte (each below 0x80, so no carry crosses a byte): its high
        // bit set by w + 0x3F from 'A' up, by w + 0x25 from 'Z' + 1 up.
        const std::uint64_t capital = (w + kOnes * (0x80 - 'A')) & ~(w + kOnes * (0x80 - 'Z' - 1)) & kHigh;
        // Shifting the marker 0x80 right by 2 gives 0x20, the distance from 'A' to 'a'. At the
        // edges: 'Z' (0x5A) + 0x25 is 0x7F, still a capital; '[' (0x5B) + 0x25 is 0x80, no longer
        // one.
        return w | (capital >> 2);
    };
    for (std::uint64_t x, y; i + 8 <= n; i += 8) {
        // memcpy reads the eight bytes at any alignment; a cast to a 64-bit pointer would not be
        // valid.
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        // i stays at the start of this word, so the byte loop can still compare the ASCII bytes
        // ahead of the first high one.
        if (((x | y) & kHigh) != 0) break;
        if (x == y) continue;
        const std::uint64_t fx = fold(x), fy = fold(y);
        if (fx == fy) continue;
        // The words are compared as bytes in memory order, since on a little-endian machine
        // comparing the integers would let the last byte decide. The words differ, so the search
        // for k ends within 8.
        unsigned char bx[8], by[8];
        std::memcpy(bx, &fx, 8);
        std::memcpy(by, &fy, 8);
        int k = 0;
        while (bx[k] == by[k]) ++k;
        return bx[k] < by[k] ? -1 : 1;
    }
    for (; i < n; ++i) {
        unsigned char x = a[i], y = b[i];
        // The bytes before i are ASCII in both texts, so i is on a character boundary and decoding
        // UTF-8 from here splits no sequence.
        if (x >= 0x80 || y >= 0x80) break;
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return x < y ? -1 : 1;
    }
    // Reached with the shorter text used up: a text sorts before any longer one that begins with
    // it, once trailing blanks are gone.
    if (i == n) return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
    const QString sa = QString::fromUtf8(reinterpret_cast<const char*>(a + i), n1 - i);
    const QString sb = QString::fromUtf8(reinterpret_cast<const char*>(b + i), n2 - i);
    const int c = sa.compare(sb, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Matches the whole value, not a part of it. Each '%' first takes nothing; on a mismatch the
// latest '%' takes one more character and matching resumes after it. '%ab' on 'aab' fails at the
// second 'a', restarts at i = 1 and succeeds. Remembering only the latest '%' is enough, since an
// earlier one taking more could not help.
bool likeMatch(const QString& pat, const QString& s, QChar esc, bool hasEsc) {
    int p = 0, i = 0;
    // starP is the pattern position after the latest '%', starI where its retry begins in the
    // value; -1 means no '%' yet.
    int starP = -1, starI = -1;
    const int np = int(pat.size()), ns = int(s.size());
    while (true) {
        if (p < np) {
            const QChar pc = pat.at(p);
            // The character after the escape is compared literally, so an escaped '%' matches only
            // '%'. An escape that ends the pattern has nothing to protect and goes to the branches
            // below.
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
                    // On success p jumps past the ']'. A closed class that does not match drops to
                    // the retry below.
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
            // Pattern and value ended together. If only the pattern has ended, the code goes on to
            // the retry, which is how a closing '%' takes up the rest.
            return true;
        }
        // Gives up when there is no '%' to widen or it has already taken the whole value.
        if (starP < 0 || starI >= ns) return false;
        p = starP;
        i = ++starI;
    }
}

void like(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    // like(pattern, value[, escape]) is what SQLite calls for "value LIKE pattern".
    if (isNull(a[0]) || isNull(a[1]) || (argc > 2 && isNull(a[2]))) return sqlite3_result_null(ctx);
    const QString pat = textOf(a[0]);
    const QString val = textOf(a[1]);
    QChar esc;
    bool hasEsc = false;
    if (argc > 2) {
        const QString e = textOf(a[2]);
        // The escape must be exactly one UTF-16 unit, so an empty text is an error as well.
        if (e.size() != 1) return resultError(ctx, QStringLiteral("The invalid escape character \"%1\" was specified in a LIKE predicate.").arg(e));
        esc = e.at(0);
        hasEsc = true;
    }
    // Trailing blanks of the value are not significant, unless it is
    // matched as Unicode (brt_nlike); those of the pattern are.
    const bool unicode = sqlite3_user_data(ctx) != nullptr;
    // The value is tried with its blanks first, so that the pattern 'a ' can match 'a '. Only
    // after a miss are they trimmed, which lets 'abc  ' match 'abc'.
    bool hit = likeMatch(pat, val, esc, hasEsc);
    if (!hit && !unicode && val.endsWith(QLatin1Char(' '))) hit = likeMatch(pat, trimRight(val), esc, hasEsc);
    sqlite3_result_int(ctx, hit ? 1 : 0);
}


void format(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    const QString fmt = textOf(a[1]);
    const int type = sqlite3_value_type(a[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        const double x = sqlite3_value_double(a[0]);
        // Only INTEGER storage gives exact digits; a REAL stays a double even when its fraction is
        // zero, so the format 'D' does not apply to it.
        const std::optional<long long> whole = type == SQLITE_INTEGER ? std::optional<long long>(sqlite3_value_int64(a[0])) : std::nullopt;
        if (auto s = standardNumber(x, whole, fmt)) return resultText(ctx, *s);
        return resultText(ctx, customNumber(x, fmt));
    }
    const QString text = textOf(a[0]);
    // Dates are tried before numbers, so a text that reads as both is formatted as a date.
    if (auto dt = parseDateTime(text)) {
        // A lone 'd' or 'D' names a full date pattern. It has to be caught here, because
        // customDate would print just the day number for 'd'.
        if (fmt == QLatin1String("d")) return resultText(ctx, customDate(*dt, QStringLiteral("M/d/yyyy")));
        if (fmt == QLatin1String("D")) return resultText(ctx, customDate(*dt, QStringLiteral("dddd, MMMM d, yyyy")));
        return resultText(ctx, customDate(*dt, fmt));
    }
    bool ok = false;
    const double x = text.trimmed().toDouble(&ok);
    // FORMAT takes numbers and dates only; text gives NULL on the server.
    if (!ok) return sqlite3_result_null(ctx);
    std::optional<long long> whole;
    if (isIntegerValue(a[0])) {
        bool exact = false;
        // Parsed again as an integer, as x may already be rounded: 9007199254740993 has no exact
        // double. If toLongLong refuses the text, for example beyond the bigint range, `whole`
        // stays empty and x is used.
        const qlonglong w = text.trimmed().toLongLong(&exact);
        if (exact) whole = w;
    }
    if (auto s = standardNumber(x, whole, fmt)) return resultText(ctx, *s);
    resultText(ctx, customNumber(x, fmt));
}

// ---------------------------------------------------------------- numbers

// ---- the text functions -------------------------------------------------------

namespace {
// The code of CHAR and NCHAR: a number, or a text read as one (a fraction
// cut); none when it is not one.
std::optional<long long> charCode(sqlite3_context* ctx, sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER: return sqlite3_value_int64(v);
    case SQLITE_FLOAT: {
        const double d = std::trunc(sqlite3_value_double(v));
        // Casting a double outside the range of long long is undefined, so large ones become -1,
        // which charOf and ncharOf both turn into NULL. 3.9 is cut to 3.
        return std::fabs(d) < 1e18 ? std::optional<long long>((long long)d) : std::optional<long long>(-1);
    }
    default: {
        const Converted c = convertValue(valueOf(v), SqlType::of(TypeName::VarChar), SqlType::of(TypeName::Int));
        if (!c.ok()) {
            resultError(ctx, c.error);
            return std::nullopt;
        }
        return c.value.i;
    }
    }
}
}  // namespace

// CHAR(n): the character of code n in the server's code page (1252) for 0
// to 255, NULL for any other n.
void charOf(sqlite3_context* ctx, int, sqlite3_value** a) {
    const auto n = charCode(ctx, a[0]);
    if (!n || *n < 0 || *n > 255) return sqlite3_result_null(ctx);
    // 128 to 159 hold the code page's own letters (undefined ones stay as
    // their code).
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Code 130, for example, reads high[2]. Codes below 128 and from 160 up equal their Unicode
    // code point and need no table.
    const QChar c = *n >= 128 && *n < 160 ? QChar(high[*n - 128]) : QChar(char16_t(*n));
    resultText(ctx, QString(c));
}

// NCHAR(n): the UTF-16 character n, 0 to 65535; NULL past it.
void ncharOf(sqlite3_context* ctx, int, sqlite3_value** a) {
    const auto n = charCode(ctx, a[0]);
    if (!n || *n < 0 || *n > 65535) return sqlite3_result_null(ctx);
    resultText(ctx, QString(QChar(char16_t(*n))));
}

void len(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    // Counts UTF-16 units, so a character outside the basic plane counts as two.
    sqlite3_result_int64(ctx, trimRight(textOf(a[0])).size());
}

// brt_datalength(x[, bytesPerCharacter]): text counts two bytes a
// character (nvarchar) unless its type says one (varchar).
void datalength(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_BLOB: return sqlite3_result_int64(ctx, sqlite3_value_bytes(a[0]));
    case SQLITE_INTEGER: {
        const long long v = sqlite3_value_int64(a[0]);
        // The size follows from the value: 4 bytes within the int range, 8 beyond it.
        return sqlite3_result_int(ctx, (v >= INT32_MIN && v <= INT32_MAX) ? 4 : 8);
    }
    case SQLITE_FLOAT: return sqlite3_result_int(ctx, 8);
    // Trailing blanks count here, unlike in len: 'ab ' gives 6, or 3 with one byte a character.
    default: return sqlite3_result_int64(ctx, (argc > 1 ? sqlite3_value_int64(a[1]) : 2) * textOf(a[0]).size());
    }
}

namespace {
void leftRight(sqlite3_context* ctx, sqlite3_value** a, bool isLeft) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    const long long n = sqlite3_value_int64(a[1]);
    if (n < 0)
        return resultError(ctx, QStringLiteral("Invalid length parameter passed to the %1 function.")
                                    .arg(isLeft ? QLatin1String("left") : QLatin1String("right")));
    const QString s = textOf(a[0]);
    // A length beyond the text returns all of it, as QString's left and right do.
    resultText(ctx, isLeft ? s.left(qsizetype(n)) : s.right(qsizetype(n)));
}
}  // namespace

void left(sqlite3_context* ctx, int, sqlite3_value** a) { leftRight(ctx, a, true); }
void right(sqlite3_context* ctx, int, sqlite3_value** a) { leftRight(ctx, a, false); }

// SUBSTRING counts from before the first character when the start is below
// 1: SUBSTRING('abc', 0, 2) is 'a'.
void substring(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1]) || isNull(a[2])) return sqlite3_result_null(ctx);
    const long long start = sqlite3_value_int64(a[1]);
    const long long length = sqlite3_value_int64(a[2]);
    if (length < 0) return resultError(ctx, QStringLiteral("Invalid length parameter passed to the substring function."));
    if (sqlite3_value_type(a[0]) == SQLITE_BLOB) {
        const QByteArray b(static_cast<const char*>(sqlite3_value_blob(a[0])), sqlite3_value_bytes(a[0]));
        // `from` and `to` are 1-based and inclusive. For start 0 and length 2, `from` is 1 and
        // `to` is 0 + 2 - 1 = 1, one byte. A length of 0 puts `to` before `from`, which gives an
        // empty result.
        const long long from = std::max(1LL, start), to = std::min<long long>(b.size(), start + length - 1);
        const QByteArray r = to >= from ? b.mid(qsizetype(from - 1), qsizetype(to - from + 1)) : QByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because r is gone when the
        // function returns.
        return sqlite3_result_blob64(ctx, r.constData(), sqlite3_uint64(r.size()), SQLITE_TRANSIENT);
    }
    const QString s = textOf(a[0]);
    const long long from = std::max(1LL, start);
    // The test comes before the sum, as start + length could overflow; in that case the text's end
    // is the limit.
    const long long to = start > std::numeric_limits<long long>::max() - length ? s.size() : std::min<long long>(s.size(), start + length - 1);
    resultText(ctx, to >= from ? s.mid(qsizetype(from - 1), qsizetype(to - from + 1)) : QString());
}

void charindex(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1]) || (argc > 2 && isNull(a[2]))) return sqlite3_result_null(ctx);
    const QString needle = textOf(a[0]);
    const QString hay = textOf(a[1]);
    long long start = argc > 2 ? sqlite3_value_int64(a[2]) : 1;
    if (start < 1) start = 1;
    // An empty needle is answered with 0 here, because indexOf would report it found at the start
    // position.
    if (needle.isEmpty() || start > hay.size()) return sqlite3_result_int(ctx, 0);
    const qsizetype at = hay.indexOf(needle, qsizetype(start - 1), Qt::CaseInsensitive);
    // indexOf counts from 0 and gives -1 for a miss; SQL counts from 1 and uses 0.
    sqlite3_result_int64(ctx, at < 0 ? 0 : at + 1);
}

// PATINDEX('%pattern%', text): where the first match begins, 0 when none.
void patindex(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    QString pat = textOf(a[0]);
    const QString s = textOf(a[1]);
    // likeMatch tells whether a text matches, not where, so the leading '%' is taken off and the
    // loop tries each start itself. '%b%' in 'abc' becomes 'b%', fails on 'abc', matches 'bc' and
    // gives 2. Without a leading '%' only the first position is tried.
    const bool anywhere = pat.startsWith(QLatin1Char('%'));
    if (anywhere) pat.remove(0, 1);
    const bool open = pat.endsWith(QLatin1Char('%'));
    const QString rest = open ? pat : pat;  // a pattern without a closing '%' must reach the end
    for (int i = 0; i <= (anywhere ? int(s.size()) - 1 : 0); ++i) {
        if (likeMatch(rest, s.mid(i), QChar(), false)) return sqlite3_result_int(ctx, i + 1);
        if (!anywhere) break;
    }
    sqlite3_result_int(ctx, 0);
}

// REPLICATE(text, n[, limit]): the result stops at `limit` characters
// (8,000 bytes on the server unless the text is (max)).
void replicate(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    const auto count = numberOf(a[1]);
    if (!count) return resultError(ctx, QStringLiteral("Error converting data type varchar to int."));
    // The range is checked on the double, before the cast below, which is undefined for values
    // that do not fit.
    if (*count > 2147483647.0 || *count < -2147483648.0)
        return resultError(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type int."));
    const long long n = (long long)*count;
    if (n < 0) return sqlite3_result_null(ctx);
    const QString s = textOf(a[0]);
    long long limit = argc > 2 ? sqlite3_value_int64(a[2]) : -1;
    // A new limit of -1 leaves the setting unchanged and just returns the current one.
    const long long engine = sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1);
    // Counts characters, not bytes. With n at most 2147483647 and SQLite's own bound on text
    // length, the product fits in 64 bits.
    long long total = s.size() * n;
    if (limit > 0 && total > limit) total = limit;
    // Refused before memory is reserved. A UTF-16 unit takes at most 3 bytes in UTF-8, so a
    // quarter of the byte limit leaves room.
    if (total > engine / 4) return sqlite3_result_error_toobig(ctx);
    // Must precede the loop: with an empty text `out` would never grow and the loop would not end.
    if (s.isEmpty()) return resultText(ctx, QString());
    QString out;
    out.reserve(qsizetype(total));
    while (out.size() + s.size() <= total) out += s;
    // Fills up to the limit with part of a copy: 'abc' three times with limit 7 is 'abcabc' plus
    // 'a'.
    if (out.size() < total) out += s.left(qsizetype(total - out.size()));
    resultText(ctx, out);
}

void str(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    for (int i = 0; i < argc; ++i)
        if (isNull(a[i])) return sqlite3_result_null(ctx);
    const auto x = numberOf(a[0]);
    if (!x) return resultError(ctx, QStringLiteral("Error converting data type varchar to float."));
    // The defaults are a width of 10 and no decimals.
    const int len = argc > 1 ? int(sqlite3_value_int64(a[1])) : 10;
    int dec = argc > 2 ? int(sqlite3_value_int64(a[2])) : 0;
    if (len < 1 || len > 8000 || dec < 0) return sqlite3_result_null(ctx);
    dec = std::min(dec, 16);
    // Decimals give way first; the whole part never does.
    for (int d = dec; d >= 0; --d) {
        // Tries fewer decimals until the text fits: 123.456 with width 6 and 3 decimals is
        // '123.456', 7 characters, then '123.46', which fits.
        const QString s = fixedText(*x, d);
        if (s.size() <= len) return resultText(ctx, s.rightJustified(len, QLatin1Char(' ')));
    }
    // Even without decimals the number is too wide, so the width is filled with asterisks: 12345
    // in width 3 gives '***'.
    resultText(ctx, QString(len, QLatin1Char('*')));
}

void concat(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    // Texts and whole numbers in ASCII, as most are: their bytes joined.
    // A real number (its text is the server's) or any other character
    // goes through QString.
    char small[256];
    QByteArray large;
    qsizetype used = 0;
    bool plain = true;
    for (int i = 0; i < argc && plain; ++i) {
        const int type = sqlite3_value_type(a[i]);
        if (type == SQLITE_NULL) continue;
        if (type != SQLITE_TEXT && type != SQLITE_INTEGER) {
            plain = false;
            break;
        }
        // Text is fetched before its byte count, since this call may convert an integer to text
        // and the count must be that of the converted form.
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(a[i]));
        const int n = sqlite3_value_bytes(a[i]);
        for (int k = 0; k < n; ++k)
            if (static_cast<unsigned char>(p[k]) >= 0x80) {
                // Leaves only the byte loop; the outer loop then stops on `plain`, and what was
                // gathered so far is dropped.
                plain = false;
                break;
            }
        // Short results stay in the stack buffer. The first piece that would pass 256 bytes moves
        // everything to `large`, and from then on large.isNull() is false and later pieces are
        // appended there.
        if (large.isNull() && used + n <= qsizetype(sizeof small)) {
            std::memcpy(small + used, p, size_t(n));
        } else {
            if (large.isNull()) large = QByteArray(small, used);
            large.append(p, n);
        }
        used += n;
    }
    // Both buffers are local, so SQLite has to copy the bytes.
    if (plain)
        return sqlite3_result_text64(ctx, large.isNull() ? small : large.constData(), sqlite3_uint64(used), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
    // Starts again from the first argument, with NULLs counting as empty text.
    QString out;
    for (int i = 0; i < argc; ++i)
        if (!isNull(a[i])) out += textOf(a[i]);
    resultText(ctx, out);
}

void concatWs(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    const QString sep = textOf(a[0]);
    QString out;
    // A flag, not a test for empty `out`, because an empty first text still earns a separator: ','
    // with '' and 'b' gives ',b'. A NULL adds neither text nor separator.
    bool first = true;
    for (int i = 1; i < argc; ++i) {
        if (isNull(a[i])) continue;
        if (!first) out += sep;
        first = false;
        out += textOf(a[i]);
    }
    resultText(ctx, out);
}

void upper(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    // Uses Unicode's full mapping, so the text may grow: 'ß' becomes 'SS'.
    resultText(ctx, textOf(a[0]).toUpper());
}

void lower(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    resultText(ctx, textOf(a[0]).toLower());
}

// REPLACE finds its text as the server's comparison does: in any case.
void replace(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1]) || isNull(a[2])) return sqlite3_result_null(ctx);
    QString s = textOf(a[0]);
    const QString find = textOf(a[1]);
    // An empty search text leaves the value alone; QString::replace would otherwise insert the
    // replacement around each character.
    if (find.isEmpty()) return resultText(ctx, s);
    // Replacements are not searched again, so one that contains the search text does no harm.
    s.replace(find, textOf(a[2]), Qt::CaseInsensitive);
    resultText(ctx, s);
}

void reverse(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    QString s = textOf(a[0]);
    std::reverse(s.begin(), s.end());
    resultText(ctx, s);
}

void stuff(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1]) || isNull(a[2])) return sqlite3_result_null(ctx);
    const QString s = textOf(a[0]);
    const long long start = sqlite3_value_int64(a[1]);
    const long long n = sqlite3_value_int64(a[2]);
    // The start must fall on an existing character, so an empty text gives NULL for any start.
    if (start < 1 || start > s.size() || n < 0) return sqlite3_result_null(ctx);
    // A NULL insertion is not a NULL result: the characters are just removed.
    const QString ins = isNull(a[3]) ? QString() : textOf(a[3]);
    // For 'abcdef', start 2, length 3 and 'X': 'a', then 'X', then the text from index 4, giving
    // 'aXef'. A length past the end removes the rest.
    resultText(ctx, s.left(qsizetype(start - 1)) + ins + s.mid(qsizetype(std::min<long long>(s.size(), start - 1 + n))));
}

void quotename(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0]) || (argc > 1 && isNull(a[1]))) return sqlite3_result_null(ctx);
    const QString s = textOf(a[0]);
    const QString q = argc > 1 ? textOf(a[1]) : QStringLiteral("[");
    if (s.size() > 128) return sqlite3_result_null(ctx);
    QChar open, close;
    // Either bracket selects the pair. A quote other than the ones listed gives NULL.
    if (q == QLatin1String("[") || q == QLatin1String("]")) open = QLatin1Char('['), close = QLatin1Char(']');
    else if (q == QLatin1String("\"")) open = close = QLatin1Char('"');
    else if (q == QLatin1String("'")) open = close = QLatin1Char('\'');
    else return sqlite3_result_null(ctx);
    QString body = s;
    // Only the closing character is doubled, as it alone could end the name early: 'a]b' becomes
    // '[a]]b]'.
    body.replace(close, QString(2, close));
    resultText(ctx, open + body + close);
}

// A text written to a column of width n: blanks beyond n are dropped, as the
// server drops them; a longer text is left for the column's check to refuse.
void fit(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[0]) != SQLITE_TEXT) return sqlite3_result_value(ctx, a[0]);
    const long long w = sqlite3_value_int64(a[1]);
    const int bytes = sqlite3_value_bytes(a[0]);
    // UTF-8 never has fewer bytes than the text has UTF-16 units, so a text whose bytes fit is
    // passed on without building a QString. A width of 0 or less means no limit.
    if (w <= 0 || bytes <= w) return sqlite3_result_value(ctx, a[0]);
    QString s = textOf(a[0]);
    if (s.size() <= w) return sqlite3_result_value(ctx, a[0]);
    // Stops at the width or at the first character that is not a blank: 'ab   ' in width 3 keeps
    // 'ab ', while 'abcd ' becomes 'abcd' and is still too long.
    int keep = int(s.size());
    while (keep > w && s.at(keep - 1) == QLatin1Char(' ')) --keep;
    s.truncate(keep);
    resultText(ctx, s);
}

}  // namespace brt::sql::fn
