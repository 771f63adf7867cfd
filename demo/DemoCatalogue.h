#pragma once
// What the demo is made of: the databases, and for each the scripts that
// build it, in order. A script is a file under demo/sql/ ("area/NN_name.sql")
// or a generator written in C++ ("gen:name", see DemoGenerators.h) for the
// data that grows with the scale setting.
//
// Adding an area: put its schema and its fixed rows in new files under
// demo/sql/ (CREATE TABLE in SQL Server's own syntax, statements ended by
// ";"; files are picked up by the build), list them below for each database
// that needs them, and register a generator for rows that should grow with
// the scale. Scripts may use the variables of demoVariables() inside string
// literals only (N'$(Today)'). Every value must come from the script, the
// build's "today" or GenContext::random(area), so that two builds give the
// same rows; each script runs in a transaction of its own.
#include <QString>
#include <QStringList>
#include <vector>

namespace brt::demo {

struct DemoDatabase {
    QString key;          // the builder's name for it ("common", "retail", ...)
    QString name;         // database name; the embedded file is <name>.db
    QString description;
    QStringList scripts;
};

const std::vector<DemoDatabase>& demoDatabases();
const DemoDatabase* findDemoDatabase(const QString& key);

inline constexpr const char* kGeneratorPrefix = "gen:";

// The database names the scripts refer to through variables.
inline constexpr const char* kCommonDB = "common";
inline constexpr const char* kRemoteDB = "BrantelControl";
inline constexpr const char* kRetailDB = "KestrelHW";
inline constexpr const char* kWholesaleDB = "MarlowTrade";
inline constexpr const char* kSecondaryDB = "KestrelVPN";
inline constexpr const char* kTillDB = "till";

}  // namespace brt::demo
