#pragma once
// The CHECK rules of a built file, tested once over its rows. The builder
// writes rows without testing them (a rule tested as each row is written,
// and again as an update changes it, costs more than the row itself on the
// wide tables) and tests every row here before the file is kept.
#include <QString>
#include <vector>

struct sqlite3;

namespace brt::demo {

struct RowRule {
    QString text;    // the rule as the schema holds it
    QString column;  // the column of a width rule; empty for any other rule
    int width = 0;
};

// The CHECK rules of a CREATE TABLE statement, in their order.
std::vector<RowRule> demoRowRules(const QString& createTable);

// Tests every row of every table of `file` against its table's rules, on up
// to `threads` threads. Rows that break them are a ScriptError naming `key`
// and, for each table and rule, the first such row (and a width rule's
// column).
void demoCheckRowRules(const QString& file, const QString& key, int threads);
// The same through `db`, a handle open on `file` with the program's
// functions: the calling thread reads through it (each other thread opens
// the file read-only), so the schema is read once less.
void demoCheckRowRules(sqlite3* db, const QString& file, const QString& key, int threads);

}  // namespace brt::demo
