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

// Drops the caches (tests and benchmarks).
void clearTranslationCache();

}  // namespace brt::sql
