#pragma once
// Data written by code: rows whose number grows with the scale setting, drawn
// from the demo's own random numbers so that every build gives the same rows.
// A generator returns T-SQL statements, so its output can also be written out
// as a script for a site's SQL Server.
#include "demo/DemoRandom.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace brt::demo {

struct DemoOverlay;

struct GenContext {
    int scale = 1;
    QString database;   // key of the database being built
    QDate today;        // the build's "today": dates are relative to it
    QHash<QString, QString> variables;
    QStringList skipGenerators;  // generators left out of the build
    std::shared_ptr<const DemoOverlay> overlay;  // scripts and generators beside the shipped ones
    // A generator of its own per data area (see DemoRandom).
    DemoRandom random(const QString& area) const { return DemoRandom(kDemoSeed, area); }
};

// Generators hand their statements over one at a time, so large scales
// never hold a whole table's text at once.
using StatementSink = std::function<void(const QString& statement)>;
using Generator = void (*)(const GenContext& ctx, const StatementSink& sink);

// A generator and what it touches. The builder runs it in every database
// built from one of its script folders, after every other script that
// writes a table it reads and before every one that reads a table it
// writes; each statement it hands over must keep to what it declares.
// Changing rows that are there (UPDATE, DELETE, INSERT ... SELECT from the
// same table) reads them: a table's rows are finished by one generator at
// most, the one that declares it among both its writes and its reads.
struct GeneratorSpec {
    QString name;
    Generator run = nullptr;
    QStringList folders;  // the script folders (demo/sql/<folder>) of the databases it serves
    QStringList writes;
    QStringList reads;
    // Tables among its writes that it reads only for the rows it wrote
    // itself, in the same run (each period's balances built on the
    // period's before): they order it after no other writer of theirs and
    // leave finishing the table to another generator.
    QStringList ownReads = {};
};

// Every generator of the demo (in no particular order: the builder orders
// them by what they write and read).
const std::vector<GeneratorSpec>& demoGenerators();
// Null when there is no generator of that name.
const GeneratorSpec* findGenerator(const QString& name);

// The release notes of the suite: the cloud server holds every release; a
// site's common database holds all but the newest two, so a refresh from the
// cloud has something to bring.
void generateReleaseNotes(const GenContext& ctx, const StatementSink& sink);
inline constexpr int kReleaseCount = 8;
inline constexpr int kReleasesNotYetAtSite = 2;

// The program version parts as the build sets them.
int programVersionMajor();
int programVersionMinor();
int programVersionRelease();
// "14.50.41": minor and release padded to two digits.
QString programVersionText();

}  // namespace brt::demo
