#pragma once
// Writing and reading T-SQL script text: literals for generated statements,
// script variables, and splitting a script into its statements.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace brt::demo {

// A script the builder cannot use (unknown variable, unreadable file). The
// message names the script and the fault.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// N'...' with inner quotes doubled; a null string gives NULL.
QString sqlText(const QString& value);
// Invariant "." decimals, no grouping.
QString sqlNumber(double value, int decimals);
QString sqlInt(long long value);

// One row's values as a generator writes them, comma-separated in order:
// the texts sqlText, sqlNumber and sqlInt give, appended to one buffer (a
// format string parsed for each of a million rows costs more than the row).
class SqlValues {
public:
    SqlValues() { text_.reserve(640); }
    SqlValues& textNotNull(const QString& value);        // as sqlText, a null as N'''
    SqlValues& number(double value, int decimals = 2);  // as sqlNumber
    SqlValues& integer(long long value);                // as sqlInt
    const QString& values() const { return text_; }

private:
    void next() {
        if (any_) text_ += QLatin1String(", ");
        any_ = true;
    }
    QString text_;
    bool any_ = false;
};
// A value rounded to the cent the way the database's ROUND does (on its
// decimal digits), so that what a generator computes agrees with what a
// statement computes.
double demoCents(double value);

// Replaces every $(Name) (the sqlcmd form, so the same scripts run there
// with -v) by its value with single quotes doubled: variables stand inside
// string literals only. An unknown name is a ScriptError.
QString substituteVariables(const QString& script, const QHash<QString, QString>& variables,
                            const QString& scriptName);

// Splits a script at top-level ";" and at lines holding only GO, outside
// strings, bracketed names, comments, BEGIN ... END blocks and CASE ... END.
// Pieces holding nothing but blanks and comments are dropped; the rest keep
// their text (comments included) without the separator.
QStringList splitStatements(const QString& script);

// Rows of one INSERT head written ten to a statement: the head
// ("INSERT INTO T (A, B)") and each row's values without their brackets.
// What is left is written when it goes out of scope (unless an exception
// is on its way).
class DemoRows {
public:
    DemoRows(std::function<void(const QString&)> sink, QString head);
    ~DemoRows() noexcept(false);
    DemoRows(const DemoRows&) = delete;
    DemoRows& operator=(const DemoRows&) = delete;
    void add(const QString& values);
    void add(const SqlValues& row) { add(row.values()); }
    void flush();

private:
    std::function<void(const QString&)> sink_;
    QString head_;
    QString statement_;  // the head and the rows so far
    int rows_ = 0;
};

}  // namespace brt::demo
