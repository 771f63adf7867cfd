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

// The generators of a build: each generator's file registers its own (one
// block at its end, BRT_DEMO_GENERATORS below), so adding a generator
// touches its file and nothing else. A name is a generator's own: a second
// generator of a name is refused, naming both.
class GeneratorRegistry {
public:
    void add(GeneratorSpec spec);  // ScriptError on a name taken
    const GeneratorSpec* find(const QString& name) const;
    // By name (the builder orders them by what they write and read).
    const std::vector<GeneratorSpec>& all() const { return specs_; }

private:
    std::vector<GeneratorSpec> specs_;
};

// Every generator of the demo, registered by the files of demo/.
const std::vector<GeneratorSpec>& demoGenerators();
// Null when there is no generator of that name.
const GeneratorSpec* findGenerator(const QString& name);
// Adds a generator to the demo's registry (called from BRT_DEMO_GENERATORS).
void registerGenerator(GeneratorSpec spec);

// The program version parts as the build sets them.
int programVersionMajor();
int programVersionMinor();
int programVersionRelease();
// "14.50.41": minor and release padded to two digits.
QString programVersionText();

}  // namespace brt::demo

// The registration block that ends a generator's file, outside its namespace:
//   BRT_DEMO_GENERATORS(DemoVat) { registerGenerator({"vat", &generateVat, ...}); }
// The build collects every file of demo/ that ends so and calls each block
// once, when the registry is first asked.
#define BRT_DEMO_GENERATORS(File)                                      \
    namespace brt::demo {                                               \
    static void registerGeneratorsOf##File();                          \
    }                                                                   \
    void brt_Register##File() { brt::demo::registerGeneratorsOf##File(); } \
    void brt::demo::registerGeneratorsOf##File()
