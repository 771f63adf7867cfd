/*
 * Formats and parses dates, times and numbers, builds SQL and JSON text from plain strings, and
 * rounds. The functions hold no changing state; they share the fixed formats that
 * sg_ProgramFormats hands out, and sg_TempTableName reads the session global gWorkTableSession.
 * Search conditions are built in layers: sg_BuildSearchFilter calls sg_QuotedLike, which escapes
 * the wildcards and then has sg_Quoted double the quotes. Bad input mostly gives an empty or zero
 * result, while sg_TimeToSeconds and sg_RoundTo throw std::invalid_argument.
 */
#include "core/SysFuncText.h"

#include "core/SessionState.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace {

// The JSON rules for a string's body (without the surrounding quotes).
QString jsonEscape(const QString& s) {
    QString out;
    for (QChar c : s) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\b': out += QLatin1String("\\b"); break;
        case '\f': out += QLatin1String("\\f"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

// Inner blanks go only when keepBlanks is exactly "N"; the ends are trimmed either way. " A B "
// gives "AB" with "N" and "A B" otherwise.
QString dropBlanks(QString s, const QString& keepBlanks) {
    if (keepBlanks == QLatin1String("N")) s.remove(QLatin1Char(' '));
    return s.trimmed();
}
}  // namespace

const ProgramFormats& sg_ProgramFormats() {
    static const ProgramFormats f;
    return f;
}

QString sg_FormatDate(const QDate& date) { return date.toString(sg_ProgramFormats().dateFormat); }
QString sg_FormatTime(const QTime& time) { return time.toString(sg_ProgramFormats().timeFormat); }
QString sg_FormatDateTime(const QDateTime& dt) {
    return sg_FormatDate(dt.date()) + QLatin1Char(' ') + sg_FormatTime(dt.time());
}

// The pattern has no end anchor, which is what lets a time follow the date. "2024/02/30" matches
// the pattern but still comes back invalid, because QDate rejects the day.
QDate sg_ParseDate(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{4})[/-](\\d{1,2})[/-](\\d{1,2})"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QString sg_FormatNumber(double value, int decimals, bool grouping) {
    if (!std::isfinite(value)) value = 0;
    QString s = QString::number(value, 'f', std::max(0, decimals));
    if (!grouping) return s;
    // The sign is taken off first so that it does not count as a digit; otherwise "-123" would
    // become "- 123".
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative) s.remove(0, 1);
    const int dot = s.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? s : s.left(dot);
    const QString frac = dot < 0 ? QString() : s.mid(dot);
    // Works from the right so that earlier insertions do not shift later positions: "1234567" gets
    // a blank at 4, then at 1, giving "1 234 567".
    for (int i = int(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, sg_ProgramFormats().thousandSeparator);
    return (negative ? QStringLiteral("-") : QString()) + whole + frac;
}

QString sg_Quoted(const QString& value) {
    QString v = value;
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// Columns and values pair up by position, so both lists must have the same length. A name that
// already starts with "[" is not bracketed again; the values go in as they are.
QString sg_InsertSql(const QString& table, const QStringList& columns, const QStringList& values) {
    QStringList names;
    for (const QString& c : columns) names << (c.startsWith(QLatin1Char('[')) ? c : QLatin1Char('[') + c + QLatin1Char(']'));
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           values.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString sg_SqlNumber(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    // Also catches negative zero, which would otherwise be written with a minus sign.
    if (value == 0) return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString sg_SqlNumber(double value, int decimals) {
    if (!std::isfinite(value)) value = 0;
    return QString::number(value, 'f', std::max(0, decimals));
}

QString sg_SqlNumber(qint64 value) { return QString::number(value); }

QString sg_GetTime() { return sg_FormatTime(QTime::currentTime()); }

// Expects exactly eight characters, since the day is taken from the right end: "20240315" gives
// "2024/03/15".
QString sg_YMDToDate(const QString& ymd) {
    return ymd.mid(0, 4) + QLatin1Char('/') + ymd.mid(4, 2) + QLatin1Char('/') + ymd.right(2);
}

QString sg_GetTimeStampID() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
}

// Blank text counts as 0. "08:15:30" gives 8 * 3600 + 15 * 60 + 30 = 29730. The hour has no upper
// limit, so "30:00:00" gives 108000.
int sg_TimeToSeconds(const QString& time) {
    if (time.trimmed().isEmpty()) return 0;
    const int colon = time.indexOf(QLatin1Char(':'));
    bool okH = false, okM = false, okS = false;
    const int h = (colon < 0 ? time : time.left(colon)).trimmed().toInt(&okH);
    const int m = colon < 0 ? 0 : time.mid(colon + 1, 2).toInt(&okM);
    const int s = time.right(2).toInt(&okS);
    if (!okH || (colon >= 0 && !okM) || !okS)
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid time").arg(time).toStdString());
    return h * 3600 + m * 60 + s;
}

QString sg_GetDayName(int dayNo) {
    static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    if (dayNo < 1 || dayNo > 7) return QString();
    return QLatin1String(names[dayNo - 1]);
}

// Only the first character of the delimiter is used. Without a match the whole text is the code:
// "A12-Blue" gives "A12" and "A12" stays "A12".
QString sg_GetCode(const QString& text, const QString& delimiter, const QString& keepBlanks) {
    const int at = delimiter.isEmpty() ? -1 : text.indexOf(delimiter.at(0));
    return dropBlanks(at < 0 ? text : text.left(at), keepBlanks);
}

// Splits at the first match, so "A12-Blue-XL" gives "Blue-XL". Unlike sg_GetCode, it returns
// nothing when the delimiter is absent.
QString sg_GetTextAfter(const QString& text, const QString& delimiter, const QString& keepBlanks) {
    const int at = delimiter.isEmpty() ? -1 : text.indexOf(delimiter.at(0));
    if (at < 0) return QString();
    return dropBlanks(text.mid(at + 1), keepBlanks);
}

QString sg_FirstWord(const QString& text) {
    const int blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

// highIndex is inclusive and capped at the end of the list. An empty list gives empty text, which
// a caller must handle before putting it inside IN ( ).
QString sg_QuotedList(const QStringList& items, int highIndex) {
    QStringList out;
    for (int i = 0; i <= highIndex && i < items.size(); ++i) out << sg_Quoted(items[i]);
    return out.join(QLatin1String(", "));
}

// SQL Server shows a "##" table to all connections, so the session suffix is what keeps equal
// names from different sessions apart.
QString sg_TempTableName(const QString& name) {
    return QLatin1String("##tmp_") + name.trimmed() + QLatin1Char('_') + gWorkTableSession;
}

QString sg_EscapeLike(const QString& word) {
    QString out;
    for (QChar c : word) {
        // A wildcard inside brackets stands for itself: "50%" becomes "50[%]". A lone "]" needs no
        // escape.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            out += QLatin1Char('[') + QString(c) + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

QString sg_QuotedLike(const QString& before, const QString& word, const QString& after) {
    return sg_Quoted(before + sg_EscapeLike(word) + after);
}

QString sg_BuildSearchFilter(const QString& words, const QString& column1, const QString& column2) {
    // Blank parts count towards the limit of five, because the cut comes before they are dropped.
    QStringList parts = words.trimmed().split(QLatin1Char('+'));
    while (parts.size() > 5) parts.removeLast();
    QStringList used;
    for (const auto& w : parts)
        if (!w.trimmed().isEmpty()) used << w;
    if (used.isEmpty()) return QString();

    // A search that begins with "+" starts with its first real word.
    auto part = [&](const QString& column) {
        // For "red+blue" on Name this gives ( (T0.Name LIKE '%red%') AND (T0.Name LIKE '%blue%')).
        // The caller's query must use the alias T0 and already have a WHERE.
        QString p = QStringLiteral("( ");
        for (int i = 0; i < used.size(); ++i) {
            if (i > 0) p += QLatin1String(" AND ");
            p += QLatin1String("(T0.") + column + QLatin1String(" LIKE ")
                 + sg_QuotedLike(QStringLiteral("%"), used[i], QStringLiteral("%")) + QLatin1Char(')');
        }
        return p + QLatin1String(") ");
    };
    // The outer brackets keep the OR from weakening the caller's earlier conditions. One of the
    // two columns must match all the words by itself.
    if (!column2.trimmed().isEmpty())
        return QLatin1String(" AND (") + part(column1) + QLatin1String(" OR ") + part(column2) + QLatin1String(") ");
    return QLatin1String(" AND ") + part(column1);
}

// With numbered "Y", separator ";" and name separator ":", the text "Code:5;Hello" gives {"Code":
// "5","Message1": "Hello"}. Numbering starts at 0 for values other than "Y", and "N" drops the
// parts that have no name.
QString sg_TextToJSON(const QString& text, const QString& numbered, const QString& separator, QChar nameSeparator) {
    const QStringList parts =
        separator.isEmpty() ? QStringList{text} : text.split(separator, Qt::SkipEmptyParts);
    int counter = numbered == QLatin1String("Y") ? 1 : 0;
    QString out = QStringLiteral("{");
    auto member = [&](const QString& name, const QString& value) {
        out += QLatin1Char('"') + jsonEscape(name) + QLatin1String("\": \"") + jsonEscape(value) + QLatin1String("\",");
    };
    for (const auto& p : parts) {
        const int at = p.indexOf(nameSeparator);
        if (at > 0) {
            member(p.left(at).trimmed(), p.mid(at + 1).trimmed());
        } else if (numbered != QLatin1String("N") && !p.trimmed().isEmpty()) {
            member(QStringLiteral("Message%1").arg(counter), p);
            ++counter;
        }
    }
    // Each member ends in a comma, so the last one is turned into the closing brace; with no
    // members the result is {}.
    if (out.endsWith(QLatin1Char(',')))
        out[out.size() - 1] = QLatin1Char('}');
    else
        out += QLatin1Char('}');
    return out;
}

QString sg_CentreText(const QString& text, int width) {
    if (width <= text.size()) return text;
    const QString pad(int((width - text.size()) / 2), QLatin1Char(' '));
    return pad + text.trimmed() + pad;
}

// Text that is already wide enough is returned whole, not cut.
QString sg_PadRight(const QString& text, QChar ch, int width) {
    return text.size() >= width ? text : text + QString(width - int(text.size()), ch);
}

QString sg_PadLeft(const QString& text, QChar ch, int width) {
    return text.size() >= width ? text : QString(width - int(text.size()), ch) + text;
}

// Subfolders and their contents stay. A file that cannot be removed is skipped silently. QDir
// takes an empty path as the working directory, so pass a real folder.
void sg_ClearFolder(const QString& folder) {
    QDir dir(folder);
    for (const auto& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) dir.remove(name);
}

double sg_TextToFloat(const QString& text) {
    if (text.trimmed().isEmpty()) return 0;
    // Rejects exponents, signs like "+" and grouping blanks, so "1e5" and "1 234" both give 0.
    for (QChar c : text)
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-')) return 0;
    bool ok = false;
    const double v = text.toDouble(&ok);  // QString::toDouble reads "." whatever the locale
    return ok ? v : 0;
}

// The sign of decimals is ignored. Exact ties go to the even digit: with 2 decimals 0.125 scales
// to 12.5 and gives 0.12, while 0.375 scales to 37.5 and gives 0.38.
double sg_RoundTo(int decimals, double value) {
    const int d = std::abs(decimals);
    if (d > 20) throw std::invalid_argument("sg_RoundTo: more than 20 decimal places");
    const long double factor = std::pow(10.0L, d);
    // nearbyintl rounds ties to the even neighbour in the default rounding mode.
    const long double scaled = std::nearbyintl(static_cast<long double>(value) * factor);
    return static_cast<double>(scaled / factor);
}
