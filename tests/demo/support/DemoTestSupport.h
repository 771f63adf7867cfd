#pragma once
// Shared by the demo tests: the test run's demo, and ways to look into its
// databases through the program's own database layer.
#include "core/db/Connection.h"
#include "demo/DemoBuilder.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

namespace demotest {

// The fixed "today" of the test builds.
QDate testToday();

// The outcome of a demo built at scale 1 in this program (built on first
// use), for the tests of what a build reports.
const brt::demo::BuildResult& sharedDemo();
// A copy of the test run's demo at scale 1 and its workstation file, made
// once per program.
QString sharedDemoDir();
QString sharedConfigDir();

// A copy of the test run's demo at largerScale(): the rules hold at every
// scale and the scale multiplies what the generators make. The scale is 3,
// or BRT_DEMO_SCALE (the same tests at scale 50).
int largerScale();
QString largerDemoDir();

// The first cell of a query on the retailer's database of a demo folder, as
// a whole number (a count).
int countOf(const QString& dir, const char* sql);

// Opens <dir>/<name>.db the way the program opens a "SQLITE" connector.
std::unique_ptr<brt::db::Connection> openDemoDatabase(const QString& dir, const QString& name);

// Every user table of a database file, each as "table|row as TSV", sorted,
// leaving out the engine's own bookkeeping tables.
QStringList dumpDatabase(const QString& file);

// The rows of a query as TSV lines (no header).
QStringList rowsOf(brt::db::Connection& conn, const QString& sql);

// A movement's quantity with its side's sign (a debit adds, a credit takes
// off): the stock transactions store it positive with the side in DrCr.
#define DEMO_SIGNED_QTY(alias) "(CASE WHEN " alias ".DrCr = 'D' THEN " alias ".Qty ELSE -" alias ".Qty END)"
#define DEMO_SIGNED(alias, column) "(CASE WHEN " alias ".DrCr = 'D' THEN " alias "." column " ELSE -" alias "." column " END)"

// A rule of what must hold in a demo: its query lists the rows that break
// it, so none must come back.
struct DemoRule {
    const char* what;
    const char* sql;
};
// Expects every rule to hold in the retailer's and the wholesaler's database
// of a demo folder, naming the rows that break it.
void expectRulesHold(const QString& dir, const DemoRule* rules, size_t count);
template <size_t N>
void expectRulesHold(const QString& dir, const DemoRule (&rules)[N]) {
    expectRulesHold(dir, rules, N);
}

// Expects every rule's query to find rows in the retailer's database of a
// demo folder: the demo holds what the rules look at ("the retailer has no
// " + what).
void expectPresent(const QString& dir, const DemoRule* rules, size_t count);
template <size_t N>
void expectPresent(const QString& dir, const DemoRule (&rules)[N]) {
    expectPresent(dir, rules, N);
}
// The statement of the rule named what (a failure when there is none).
QLatin1String ruleOf(const DemoRule* rules, size_t count, const char* what);
template <size_t N>
QLatin1String ruleOf(const DemoRule (&rules)[N], const char* what) {
    return ruleOf(rules, N, what);
}

// The path of a built program of this build tree.
QString builtProgram(const QString& relativePath);

}  // namespace demotest
