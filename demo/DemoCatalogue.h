#pragma once
// What the demo is made of: the databases, and for each the scripts that
// build it, in order. A script is a file under demo/sql/ ("area/NN_name.sql")
// or a generator written in C++ ("gen:name", see DemoGenerators.h) for the
// data that grows with the scale setting. Later areas add their files here.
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
