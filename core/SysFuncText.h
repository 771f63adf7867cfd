#pragma once
// Text, date and number helpers: how the program writes dates, times, codes
// and SQL fragments, and how it rounds. None of them asks a database; the
// routines that ask the server for its date are in core/SysServerDate.h.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

// The program's own formats, fixed for the process whatever the system's
// locale says: dates "yyyy/MM/dd", times "HH:mm:ss", "." as the decimal
// point and a blank as the thousands separator.
struct ProgramFormats {
    QString dateFormat = QStringLiteral("yyyy/MM/dd");
    QString timeFormat = QStringLiteral("HH:mm:ss");
    QChar decimalSeparator = QLatin1Char('.');
    QChar thousandSeparator = QLatin1Char(' ');
};
const ProgramFormats& sg_ProgramFormats();
QString sg_FormatDate(const QDate& date);
QString sg_FormatTime(const QTime& time);
QString sg_FormatDateTime(const QDateTime& dt);  // date, blank, time
// Reads "yyyy/mm/dd" (also "yyyy-mm-dd", with or without a time after it);
// an invalid date when it is none.
QDate sg_ParseDate(const QString& text);
// A number with the given decimals, "." and, with grouping, blanks between
// thousands: 1234567.5 -> "1 234 567.50".
QString sg_FormatNumber(double value, int decimals, bool grouping = true);

// SQL literals. Text between single quotes with inner quotes doubled; numbers
// with "." and no grouping or exponent, so they mean the same on every engine.
QString sg_Quoted(const QString& value);
inline QString QuotedStr(const QString& value) { return sg_Quoted(value); }
QString sg_SqlNumber(double value);
// "INSERT INTO <table> ([c1], [c2], ...) VALUES (v1, v2, ...)": a row of a
// work table, its values already SQL text.
QString sg_InsertSql(const QString& table, const QStringList& columns, const QStringList& values);
QString sg_SqlNumber(double value, int decimals);
QString sg_SqlNumber(qint64 value);
inline QString sg_SqlNumber(int value) { return sg_SqlNumber(qint64(value)); }

// Dates and times of the local clock; "today" and what is built on it is
// the server's, in core/SysServerDate.h.
QString sg_GetTime();  // the local clock
QString sg_YMDToDate(const QString& ymd);
QString sg_GetTimeStampID();  // 17 digits from the local clock
int sg_TimeToSeconds(const QString& time);  // throws std::invalid_argument on a bad hour
QString sg_GetDayName(int dayNo);           // 1 Sunday .. 7 Saturday; empty otherwise

// Codes.
QString sg_GetCode(const QString& text, const QString& delimiter = QStringLiteral("-"),
                   const QString& keepBlanks = QStringLiteral("Y"));
QString sg_GetTextAfter(const QString& text, const QString& delimiter = QStringLiteral("-"),
                        const QString& keepBlanks = QStringLiteral("Y"));
QString sg_FirstWord(const QString& text);
QString sg_QuotedList(const QStringList& items, int highIndex);
inline QString sg_QuotedList(const QStringList& items) { return sg_QuotedList(items, int(items.size()) - 1); }
QString sg_TempTableName(const QString& name);
// Escapes the LIKE wildcards of a user's word ("%", "_" and "[") so that it
// matches itself.
QString sg_EscapeLike(const QString& word);
// A typed word as a quoted LIKE pattern: the word matching itself between
// the wildcards given ("%" or nothing), sg_QuotedLike("%", "A[B]", "%") ->
// '%A[[]B]%'. Every LIKE built from typed words goes through it.
QString sg_QuotedLike(const QString& before, const QString& word, const QString& after);
QString sg_BuildSearchFilter(const QString& words, const QString& column1, const QString& column2 = QString());
QString sg_TextToJSON(const QString& text, const QString& numbered, const QString& separator, QChar nameSeparator);

// Layout and padding.
QString sg_CentreText(const QString& text, int width);
QString sg_PadRight(const QString& text, QChar ch, int width);
QString sg_PadLeft(const QString& text, QChar ch, int width);
void sg_ClearFolder(const QString& folder);

// Numbers.
double sg_TextToFloat(const QString& text);
// Banker's rounding to |decimals| places; throws std::invalid_argument above 20.
double sg_RoundTo(int decimals, double value);
