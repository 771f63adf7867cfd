#pragma once
// Writing and reading T-SQL script text: literals for generated statements,
// script variables, and splitting a script into its statements.
#include <QHash>
#include <QString>
#include <QStringList>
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

}  // namespace brt::demo
