#pragma once
// What the demo is made of: the databases, and for each the script folders
// of demo/sql/ that build it. A folder holds schema files ("NN_name_schema.sql":
// CREATE statements only, each table created once with all its columns) and
// data files (fixed rows); generators written in C++ (DemoGenerators.h) name
// the folders they serve and make the rows that grow with the scale setting.
// The builder runs every schema file first, then the data files and the
// generators in the order their reads and writes give.
//
// Adding an area: a schema file for the tables it owns, a data file or a
// generator for its rows. A table another area owns gets its rows through
// an INSERT, never a second definition or an ALTER. Scripts may use the
// variables of demoVariables() inside string literals only (N'$(Today)').
// Every value must come from the script, the build's "today" or
// GenContext::random(area), so that two builds give the same rows; each
// script runs in a transaction of its own.
#include <QString>
#include <QStringList>
#include <vector>

namespace brt::demo {

struct DemoDatabase {
    QString key;          // the builder's name for it ("common", "retail", ...)
    QString name;         // database name; the embedded file is <name>.db
    QString description;
    QStringList folders;  // under demo/sql/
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
