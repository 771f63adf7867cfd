#pragma once
#include "core/sql/Program.h"

#include <QString>
#include <stdexcept>

namespace brt::sql {

// A construct outside the supported dialect, or text that does not parse.
// The message names the construct.
class TranslateError : public std::runtime_error {
public:
    explicit TranslateError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Translates a SQL Server batch (statements separated by top-level ";",
// comments and blank statements allowed) into the steps the embedded engine
// runs. Results are cached by text, so a report's query pays once.
// Throws TranslateError.
ProgramPtr translate(const QString& tsql);

// Drops the cache (tests and benchmarks).
void clearTranslationCache();

}  // namespace brt::sql
