#pragma once
#include "core/sql/Program.h"
#include "core/sql/Schema.h"
#include "core/sql/TranslateError.h"

#include <QString>

namespace brt::sql {

// Translates a SQL Server batch (statements separated by top-level ";",
// comments and blank statements allowed) into the steps the embedded engine
// runs. `schema` answers the declared types of the tables the batch names;
// without it every column's type is left to the runtime functions.
// Statements of one shape (INSERT ... VALUES, UPDATE ... SET ... WHERE with
// literals) share one bound template. Results are cached by text while the
// shapes they used hold, so a report's query pays once.
// Throws TranslateError.
ProgramPtr translate(const QString& tsql, Schema* schema = nullptr);

// The same without the text cache, for a batch that comes once (a bulk
// load's generated rows). Any thread may translate, each with a schema of
// its own to ask.
std::shared_ptr<Program> translateOnce(const QString& tsql, Schema* schema);

// Whether a translation still holds for `schema`: the tables it named have
// the shapes they had, and the inline functions are as they were.
bool stillValid(const Program& program, Schema* schema);

// Drops the caches (tests and benchmarks).
void clearTranslationCache();

}  // namespace brt::sql
