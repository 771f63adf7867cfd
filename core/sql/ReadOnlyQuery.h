#pragma once
// The check a stored query passes before it runs: one statement that only
// reads. The text is tokenized as the translator tokenizes it, so comments,
// line breaks, odd spacing and a GO line are seen as the server sees them.
#include <QString>

namespace brt::sql {

// Why the text is not one read-only query (a single SELECT, or WITH ...
// SELECT, with at most a ";" at its end); empty when it is.
QString readOnlyQueryProblem(const QString& text);

}  // namespace brt::sql
