#pragma once
// The order a database of the demo is built in, derived from what each
// script touches: the schema files first (each table defined once, by one
// file, with all its columns; no ALTER), then the data files and generators
// with every writer of a table before its readers.
#include "demo/DemoCatalogue.h"
#include "demo/DemoGenerators.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace brt::demo {

// Scripts and generators beside the shipped ones (tests plant faults with
// it): a file of the same name replaces a shipped one, a generator of the
// same name replaces a shipped one.
struct DemoOverlay {
    QHash<QString, QString> files;  // "company/99_name.sql" -> its text
    std::vector<GeneratorSpec> generators;
};

struct PlanStep {
    enum class Kind { Schema, Data, Generator };
    Kind kind = Kind::Data;
    QString script;  // "company/60_stock_schema.sql", or "gen:" + the generator's name
    const GeneratorSpec* generator = nullptr;
    QStringList writes, reads;  // declared by a generator; read from the statements of a file
};

struct DatabasePlan {
    std::vector<PlanStep> steps;
    QHash<QString, QString> definedBy;  // lower-case table name -> the schema file that creates it
    // Whether the database has that table.
    bool hasTable(const QString& table) const { return definedBy.contains(table.toLower()); }
};

class DemoSources {
public:
    explicit DemoSources(std::shared_ptr<const DemoOverlay> overlay = {});
    // The script files of a folder, by name ("company/10_system_schema.sql").
    QStringList files(const QString& folder) const;
    QString text(const QString& file) const;  // throws ScriptError
    const GeneratorSpec* generator(const QString& name) const;
    std::vector<const GeneratorSpec*> generators(const QString& folder) const;

private:
    std::shared_ptr<const DemoOverlay> overlay_;
};

// The statements of a file with the variables filled in and the suite's
// tables expanded.
QStringList fileStatements(const DemoSources& sources, const QString& file, const QHash<QString, QString>& variables);

// Throws ScriptError naming the scripts at fault: a table defined twice, an
// ALTER, a statement of the wrong kind for its file, a table read or written
// that no schema file creates, two steps that both finish a table, or steps
// that need each other's rows.
DatabasePlan planDatabase(const DemoDatabase& db, const DemoSources& sources, const QHash<QString, QString>& variables);

// Throws ScriptError when a generator's statement touches a table in a way
// its step does not declare (written, or read, without being named).
void checkGeneratedStatement(const DatabasePlan& plan, const PlanStep& step, const QString& statement);

}  // namespace brt::demo
