#include "demo/DemoPlan.h"

#include "demo/DemoSql.h"
#include "demo/DemoStatement.h"

#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <map>

namespace brt::demo {

namespace {

const QString kRoot = QStringLiteral(":/demo/sql/");

bool isSchemaFile(const QString& file) { return file.endsWith(QLatin1String("_schema.sql")); }

QString lower(const QString& s) { return s.toLower(); }

bool containsName(const QStringList& names, const QString& name) { return names.contains(name, Qt::CaseInsensitive); }

void addOnce(QStringList& list, const QString& name) {
    if (!containsName(list, name)) list << name;
}

}  // namespace

DemoSources::DemoSources(std::shared_ptr<const DemoOverlay> overlay) : overlay_(std::move(overlay)) {
    // A planted generator may stand in for a shipped one of its name, but
    // two of one name would leave which of them runs to chance.
    if (overlay_) {
        GeneratorRegistry names;
        for (const GeneratorSpec& g : overlay_->generators) names.add(g);
    }
}

QStringList DemoSources::files(const QString& folder) const {
    QStringList out;
    QDirIterator it(kRoot + folder, {QStringLiteral("*.sql")}, QDir::Files);
    while (it.hasNext()) out << it.next().mid(kRoot.size());
    if (overlay_)
        for (auto i = overlay_->files.cbegin(); i != overlay_->files.cend(); ++i)
            if (i.key().startsWith(folder + QLatin1Char('/')) && !out.contains(i.key())) out << i.key();
    out.sort();
    return out;
}

QString DemoSources::text(const QString& file) const {
    if (overlay_) {
        const auto i = overlay_->files.constFind(file);
        if (i != overlay_->files.cend()) return i.value();
    }
    QFile f(kRoot + file);
    if (!f.open(QIODevice::ReadOnly)) throw ScriptError(QStringLiteral("%1: no such demo script").arg(file));
    return QString::fromUtf8(f.readAll());
}

const GeneratorSpec* DemoSources::generator(const QString& name) const {
    if (overlay_)
        for (const GeneratorSpec& g : overlay_->generators)
            if (g.name == name) return &g;
    return findGenerator(name);
}

std::vector<const GeneratorSpec*> DemoSources::generators(const QString& folder) const {
    std::vector<const GeneratorSpec*> out;
    QSet<QString> names;
    if (overlay_)
        for (const GeneratorSpec& g : overlay_->generators) names.insert(g.name);
    for (const GeneratorSpec& g : demoGenerators()) names.insert(g.name);
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    for (const QString& n : sorted) {
        const GeneratorSpec* g = generator(n);
        if (g && g->folders.contains(folder)) out.push_back(g);
    }
    return out;
}

QStringList fileStatements(const DemoSources& sources, const QString& file, const QHash<QString, QString>& variables) {
    QStringList out = splitStatements(substituteVariables(sources.text(file), variables, file));
    for (QString& s : out) {
        try {
            s = expandSuiteTable(s);
        } catch (const ScriptError& e) {
            throw ScriptError(QStringLiteral("%1: %2").arg(file, e.message()));
        }
    }
    return out;
}

namespace {

void defineTables(const QString& file, const QStringList& statements, DatabasePlan& plan) {
    for (const QString& s : statements) {
        const StatementTables st = scanStatement(s);
        if (st.alters)
            throw ScriptError(QStringLiteral("%1: ALTER TABLE %2: a table is created once, with all its columns, by the "
                                             "schema file of the family that owns it")
                                  .arg(file, st.target));
        using K = StatementTables::Kind;
        if (st.kind != K::CreateTable && st.kind != K::CreateIndex && st.kind != K::CreateOther)
            throw ScriptError(QStringLiteral("%1: a schema file holds CREATE statements only, not [%2]")
                                  .arg(file, s.section(QLatin1Char('\n'), 0, 0).left(100)));
        if (st.kind != K::CreateTable) continue;
        const QString key = lower(st.target);
        if (plan.definedBy.contains(key))
            throw ScriptError(QStringLiteral("table %1 is defined by %2 and by %3: a table is defined once, by the family "
                                             "that owns it; others add their rows")
                                  .arg(st.target, plan.definedBy.value(key), file));
        QSet<QString> seen;
        for (const QString& c : st.columns) {
            if (seen.contains(c.toLower()))
                throw ScriptError(QStringLiteral("%1: column %2 of %3 is defined twice").arg(file, c, st.target));
            seen.insert(c.toLower());
        }
        plan.definedBy.insert(key, file);
    }
}

void requireTables(const DatabasePlan& plan, const DemoDatabase& db, const PlanStep& step) {
    for (const QStringList* names : {&step.writes, &step.reads})
        for (const QString& t : *names)
            if (!plan.hasTable(t))
                throw ScriptError(QStringLiteral("%1 (%2) names the table %3, which no schema file of the database creates")
                                      .arg(step.script, db.name, t));
}

// Kahn's order over the edges "writer before reader"; among steps that may
// run, data files first, then by name, so the order is the same every time.
std::vector<PlanStep> order(std::vector<PlanStep> steps, const DemoDatabase& db) {
    const size_t n = steps.size();
    std::vector<std::vector<size_t>> after(n);
    std::vector<int> needs(n, 0);
    std::map<QString, std::pair<std::vector<size_t>, std::vector<size_t>>> touch;  // table -> writers, readers
    for (size_t i = 0; i < n; ++i) {
        for (const QString& t : steps[i].writes) touch[lower(t)].first.push_back(i);
        for (const QString& t : steps[i].reads) touch[lower(t)].second.push_back(i);
    }
    std::vector<std::vector<QString>> why(n * n);  // (writer, reader) -> tables, for the message of a cycle
    QStringList conflicts;
    for (const auto& [table, wr] : touch) {
        for (size_t w : wr.first)
            for (size_t r : wr.second) {
                if (w == r) continue;
                const bool wReads = containsName(steps[w].reads, table), rWrites = containsName(steps[r].writes, table);
                if (wReads && rWrites) {
                    if (w < r)
                        conflicts << QStringLiteral("%1 and %2 both change rows of %3 that are there")
                                         .arg(std::min(steps[w].script, steps[r].script),
                                              std::max(steps[w].script, steps[r].script), table);
                    continue;
                }
                if (std::find(after[w].begin(), after[w].end(), r) == after[w].end()) {
                    after[w].push_back(r);
                    ++needs[r];
                }
                why[w * n + r].push_back(table);
            }
    }
    if (!conflicts.isEmpty())
        throw ScriptError(QStringLiteral("%1: %2; one step finishes a table, the others only add rows or read them")
                              .arg(db.name, conflicts.join(QStringLiteral("; "))));
    const auto before = [&](size_t a, size_t b) {
        if ((steps[a].kind == PlanStep::Kind::Data) != (steps[b].kind == PlanStep::Kind::Data))
            return steps[a].kind == PlanStep::Kind::Data;
        return steps[a].script < steps[b].script;
    };
    std::vector<size_t> ready, done;
    for (size_t i = 0; i < n; ++i)
        if (needs[i] == 0) ready.push_back(i);
    while (!ready.empty()) {
        const auto it = std::min_element(ready.begin(), ready.end(), before);
        const size_t i = *it;
        ready.erase(it);
        done.push_back(i);
        for (size_t r : after[i])
            if (--needs[r] == 0) ready.push_back(r);
    }
    if (done.size() < n) {
        QStringList stuck;
        for (size_t i = 0; i < n; ++i)
            if (needs[i] > 0)
                for (size_t r : after[i])
                    if (needs[r] > 0)
                        stuck << QStringLiteral("%1 before %2 (%3)")
                                     .arg(steps[i].script, steps[r].script, why[i * n + r].front());
        throw ScriptError(QStringLiteral("%1: these scripts need each other's rows: %2").arg(db.name, stuck.join(QStringLiteral("; "))));
    }
    std::vector<PlanStep> out;
    out.reserve(n);
    for (size_t i : done) out.push_back(std::move(steps[i]));
    return out;
}

}  // namespace

DatabasePlan planDatabase(const DemoDatabase& db, const DemoSources& sources, const QHash<QString, QString>& variables) {
    DatabasePlan plan;
    std::vector<std::pair<QString, QStringList>> dataFiles;
    for (const QString& folder : db.folders)
        for (const QString& file : sources.files(folder)) {
            QStringList statements = fileStatements(sources, file, variables);
            if (isSchemaFile(file)) {
                defineTables(file, statements, plan);
                plan.steps.push_back({PlanStep::Kind::Schema, file, nullptr, {}, {}});
            } else {
                dataFiles.emplace_back(file, std::move(statements));
            }
        }
    std::vector<PlanStep> data;
    for (const auto& [file, statements] : dataFiles) {
        PlanStep step{PlanStep::Kind::Data, file, nullptr, {}, {}};
        for (const QString& s : statements) {
            const StatementTables st = scanStatement(s);
            using K = StatementTables::Kind;
            if (st.alters || st.kind == K::CreateTable || st.kind == K::CreateIndex || st.kind == K::CreateOther ||
                st.kind == K::AlterTable || st.kind == K::DropTable)
                throw ScriptError(QStringLiteral("%1: a data file changes no schema: [%2] belongs in a schema file")
                                      .arg(file, s.section(QLatin1Char('\n'), 0, 0).left(100)));
            if (st.writes()) addOnce(step.writes, st.target);
            for (const QString& r : st.reads)
                if (plan.hasTable(r)) addOnce(step.reads, r);
        }
        requireTables(plan, db, step);
        data.push_back(std::move(step));
    }
    QSet<QString> seen;
    for (const QString& folder : db.folders)
        for (const GeneratorSpec* g : sources.generators(folder)) {
            if (seen.contains(g->name)) continue;
            seen.insert(g->name);
            PlanStep step{PlanStep::Kind::Generator, QLatin1String(kGeneratorPrefix) + g->name, g, g->writes, g->reads};
            requireTables(plan, db, step);
            data.push_back(std::move(step));
        }
    for (PlanStep& s : order(std::move(data), db)) plan.steps.push_back(std::move(s));
    return plan;
}

void checkGeneratedStatement(const DatabasePlan& plan, const PlanStep& step, const QString& statement) {
    const StatementTables st = scanStatement(statement);
    using K = StatementTables::Kind;
    if (st.alters || st.kind == K::CreateTable || st.kind == K::CreateIndex || st.kind == K::CreateOther ||
        st.kind == K::AlterTable || st.kind == K::DropTable)
        throw ScriptError(QStringLiteral("%1 changes the schema (%2): tables are made by the schema files")
                              .arg(step.script, st.target));
    if (st.writes() && !containsName(step.writes, st.target))
        throw ScriptError(QStringLiteral("%1 writes %2, which it does not declare among its writes").arg(step.script, st.target));
    for (const QString& r : st.reads)
        if (plan.hasTable(r) && !containsName(step.reads, r) &&
            !(step.generator && containsName(step.generator->ownReads, r) && containsName(step.writes, r)))
            throw ScriptError(QStringLiteral("%1 reads %2, which it does not declare among its reads%3")
                                  .arg(step.script, r,
                                       st.writes() && st.target.compare(r, Qt::CaseInsensitive) == 0
                                           ? QStringLiteral(" (changing rows that are there reads them)")
                                           : QString()));
}

}  // namespace brt::demo
