#pragma once
// Builds the demo: every database of the catalogue as an embedded database
// file, from its scripts run through the program's own database layer (one
// transaction per script), and the workstation configuration file that
// points at them.
#include "demo/DemoGenerators.h"
#include "demo/DemoPlan.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace brt::demo {

struct BuildOptions {
    QString outDir;     // the database files go here
    QString configDir;  // MSHelp16.cnf goes here; empty writes none
    int scale = 1;      // multiplies the generated rows
    QDate today;        // dates of the demo are relative to it; invalid: the current date
    // The provider written into the company, secondary and cloud rows
    // (scripts for a site's SQL Server name its provider, e.g. "SQLOLEDB.1").
    QString connector = QStringLiteral("SQLITE");
    // Generators ("sales", ...) left out: a benchmark that reads none of
    // their rows builds a large scale in a fraction of the time. Later
    // generators must not need their rows.
    QStringList skipGenerators;
    // Statements that take longer than this many milliseconds are reported
    // through the progress function with their time; 0 reports none.
    int slowStatementMs = 0;
    // Scripts and generators beside the shipped ones (the builder's tests).
    std::shared_ptr<const DemoOverlay> overlay;
};

struct BuiltDatabase {
    QString key, name, file;
    int statements = 0;
};

struct BuildResult {
    std::vector<BuiltDatabase> databases;
    QString configFile;
    qint64 milliseconds = 0;
};

using ProgressFn = std::function<void(const QString&)>;

// Rebuilding replaces the files: each database is built under a temporary
// name and the set is moved into place only when every one of them was
// built, so a failed build leaves the previous demo as it was. Throws
// ScriptError naming the script, the statement and the server's message.
BuildResult buildDemo(const BuildOptions& options, const ProgressFn& progress = {});

// The values of the script variables for these options.
QHash<QString, QString> demoVariables(const BuildOptions& options);

// The text of a script file of demo/sql/ as shipped; throws ScriptError.
QString readScriptFile(const QString& name);
// Every script file shipped, by name ("area/NN_name.sql").
QStringList shippedScriptFiles();

// The scripts of a database in the order the builder runs them: file names
// and "gen:" + a generator's name. Throws ScriptError as planDatabase.
QStringList databaseScripts(const QString& key, const BuildOptions& options = {});

// The statements of one script (file or generator) for a database,
// variables filled in, handed over in order; and the same as a list.
void forEachStatement(const QString& script, const GenContext& ctx, const StatementSink& sink);
QStringList scriptStatements(const QString& script, const GenContext& ctx);

// The whole of each database as one T-SQL script (for sqlcmd on a site's
// SQL Server): <dir>/<name>.sql, a GO after each part. options.outDir is
// the host the rows name. Returns the files written.
QStringList writeDemoScripts(const BuildOptions& options, const QString& dir);

// The workstation configuration file for a demo in options.outDir.
QString machineConfigText(const BuildOptions& options);
inline constexpr const char* kDemoCompany = "01";
inline constexpr const char* kDemoBranch = "01";

}  // namespace brt::demo
