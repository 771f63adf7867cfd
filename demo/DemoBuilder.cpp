#include "demo/DemoBuilder.h"

#include "demo/DemoLogins.h"
#include "demo/DemoRowRules.h"

#include "core/db/Connection.h"
#include "core/sql/BoundLiterals.h"
#include "core/sql/SqlServerFunctions.h"
#include "core/sql/TsqlTranslator.h"
#include "demo/DemoCatalogue.h"
#include "demo/DemoSql.h"
#include "demo/DemoStatement.h"
#include "demo/StatementPipe.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <exception>
#include <future>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

namespace brt::demo {

namespace {

constexpr const char* kBuildingSuffix = ".building";
// Each script is one transaction over a file that reaches gigabytes at the
// large scales: a page cache that holds its working set (the tables' indexes
// above all, which the rows of a large step enter all over), up to a quarter
// of the machine's memory. A cache fills only as far as its file.
int buildCacheMegabytes() {
    constexpr long long kMost = 4096, kLeast = 256;
    const long long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 1024;
    return int(std::clamp(pages / 4 * size / (1024 * 1024), kLeast, kMost));
}

QDate effectiveToday(const BuildOptions& o) { return o.today.isValid() ? o.today : QDate::currentDate(); }

QString absoluteDir(const QString& dir) { return QDir(dir).absolutePath(); }

// The database file and the side files SQLite may leave next to it.
void removeDatabaseFiles(const QString& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(file + QLatin1String(suffix));
}

QString firstLine(const QString& statement) {
    QString line = statement.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (line.size() > 120) line = line.left(117) + QStringLiteral("...");
    return line;
}

// A statement's first words ("INSERT INTO STKTxan", "UPDATE DOCDetails SET
// Dept"), comments left out.
QString statementKind(const QString& statement) {
    QStringList words;
    for (const QString& line : statement.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1String("--"))) continue;
        for (const QString& w : t.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            words << w;
            if (words.size() == 4) return words.join(QLatin1Char(' '));
        }
    }
    return words.join(QLatin1Char(' '));
}

// The five kinds of statement that took longest, with their time and count.
void reportKinds(const std::map<QString, std::pair<qint64, int>>& kinds, const ProgressFn& progress) {
    std::vector<std::pair<qint64, QString>> order;
    for (const auto& [kind, sum] : kinds)
        order.push_back({sum.first, QStringLiteral("%1 ms, %2 x [%3]").arg(sum.first / 1000000).arg(sum.second).arg(kind)});
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < order.size() && i < 5; ++i) progress(QStringLiteral("      ") + order[i].second);
}

std::unique_ptr<db::Connection> openFile(const QString& file) {
    db::ConnectParams p;
    p.transport = db::TransportKind::Sqlite;
    p.dialect = db::DialectKind::Translation;
    p.database = file;
    p.cacheMegabytes = buildCacheMegabytes();
    p.durable = false;    // a failed build removes its files
    p.checkRows = false;  // every row is tested once the file is written
    auto conn = db::makeConnection(p);
    conn->open();
    return conn;
}

// Each statement of a step as the builder hands it to the database; a
// generator's checked against what it declared.
void forEachPlannedStatement(const DatabasePlan& plan, const PlanStep& step, const DemoSources& sources,
                             const GenContext& ctx, const StatementSink& sink) {
    if (step.kind != PlanStep::Kind::Generator) {
        for (const QString& s : fileStatements(sources, step.script, ctx.variables)) sink(s);
        return;
    }
    step.generator->run(ctx, [&](const QString& s) {
        checkGeneratedStatement(plan, step, s);
        sink(s);
    });
}

// How many threads translate a generator's statements while the database
// runs them: a few where the machine has the cores (six databases build at
// once, two of them large).
int translators() { return std::clamp(int(std::thread::hardware_concurrency()) / 4, 1, 3); }

bool skipped(const PlanStep& step, const GenContext& ctx) {
    return step.generator && ctx.skipGenerators.contains(step.generator->name);
}

// The generator steps started ahead of the one the database runs: their
// statements are written and translated meanwhile (a generator only writes
// text, so it needs nothing of the steps before it). Each is translated
// against the shapes of the tables its step declares, read once the schema
// steps have made them; a shape read early stays right, as the steps after
// the schema change rows and indexes only (and a translation is checked
// against the tables where it runs).
class StepFeeds {
public:
    StepFeeds(const DatabasePlan& plan, const GenContext& ctx) : plan_(plan), ctx_(ctx) {}
    ~StepFeeds() {
        // A translator waiting for shapes that will not come is let go
        // before its feed is stopped.
        for (auto& [i, f] : feeds_)
            if (!f.shapesGiven) f.shapes.set_value(nullptr);
    }
    StepFeeds(const StepFeeds&) = delete;
    StepFeeds& operator=(const StepFeeds&) = delete;

    // Starts the generator steps from `from` on, up to kAhead of them.
    void startFrom(size_t from) {
        size_t ahead = 0;
        for (size_t i = from; i < plan_.steps.size() && ahead < kAhead; ++i) {
            const PlanStep& step = plan_.steps[i];
            if (step.kind != PlanStep::Kind::Generator || skipped(step, ctx_)) continue;
            ++ahead;
            if (feeds_.count(i) || i < next_) continue;
            Feed& f = feeds_[i];
            std::shared_future<std::shared_ptr<sql::Schema>> shapes = f.shapes.get_future().share();
            // The statements are checked against what the step declares
            // on the translators' threads too.
            const StatementPipe::Translate translate = [shapes, this, &step](const QString& s) -> sql::ProgramPtr {
                checkGeneratedStatement(plan_, step, s);
                const std::shared_ptr<sql::Schema> schema = shapes.get();
                if (!schema) return nullptr;  // translated where it runs
                const std::shared_ptr<sql::Program> p = sql::translateOnce(s, schema.get());
                sql::bindAhead(*p);
                return p;
            };
            f.feed = std::make_unique<StatementFeed>(
                [this, &step](const StatementSink& sink) { step.generator->run(ctx_, sink); },
                translate, translators());
            giveShapes(i, f);
            next_ = i + 1;
        }
    }
    // Gives the feeds started so far the shapes of their tables (once the
    // schema steps have run), and every feed started later its own at once.
    void tablesMade(db::Connection& conn) {
        conn_ = &conn;
        for (auto& [i, f] : feeds_) giveShapes(i, f);
    }
    // The feed of step `i`, started if it was not.
    std::unique_ptr<StatementFeed> take(size_t i) {
        startFrom(i);
        Feed& f = feeds_.at(i);
        giveShapes(i, f);
        std::unique_ptr<StatementFeed> feed = std::move(f.feed);
        feeds_.erase(i);
        return feed;
    }

private:
    // Feeds started at once at most: enough that the next large generator
    // has written its first rows by its turn, few enough that the rows held
    // ahead stay small beside the database's cache.
    static constexpr size_t kAhead = 8;
    struct Feed {
        std::promise<std::shared_ptr<sql::Schema>> shapes;
        bool shapesGiven = false;
        std::unique_ptr<StatementFeed> feed;
    };
    void giveShapes(size_t i, Feed& f) {
        if (f.shapesGiven || !conn_) return;
        const PlanStep& step = plan_.steps[i];
        f.shapes.set_value(conn_->tableShapes(step.writes + step.reads));
        f.shapesGiven = true;
    }

    const DatabasePlan& plan_;
    const GenContext& ctx_;
    db::Connection* conn_ = nullptr;
    size_t next_ = 0;  // steps before it were started or run
    // Declared after the members the feeds' writers use: the feeds go first.
    std::map<size_t, Feed> feeds_;
};

// The built file opened once more, for the tests of its rows and its
// planner statistics. The file is still the build's own (renamed into place
// or removed after), so it is written as the build wrote it: no journal, no
// waiting on the disk. The indexes of text columns sort by the program's
// collation.
struct FinishingHandle {
    sqlite3* db = nullptr;
    ~FinishingHandle() {
        if (db) sqlite3_close_v2(db);
    }
};

void openToFinish(FinishingHandle& h, const QString& file, const QString& key) {
    const auto fail = [&](const QString& why) {
        throw ScriptError(QStringLiteral("%1: cannot open %2 to finish it: %3").arg(key, file, why));
    };
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail(h.db ? QString::fromUtf8(sqlite3_errmsg(h.db)) : QStringLiteral("cannot open the file"));
    char* err = nullptr;
    if (brt::sql::registerSqlServerFunctions(h.db, &err) != SQLITE_OK ||
        sqlite3_exec(h.db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;", nullptr, nullptr, &err) != SQLITE_OK) {
        const QString why = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(h.db));
        sqlite3_free(err);
        fail(why);
    }
}

// The planner's statistics of every index (sqlite_stat1), written once the
// rows are in: without them the engine guesses how selective an index is,
// and on a large scale's file a report may read a whole table in index
// order for a handful of rows. Each index is sampled, not read whole, so a
// large file costs seconds. The build's own statements ran without them
// (their plans, and so the order of the rows they write, stay the same).
void writePlannerStatistics(sqlite3* db, const QString& file, const QString& key) {
    char* err = nullptr;
    if (sqlite3_exec(db, "PRAGMA analysis_limit = 400; ANALYZE;", nullptr, nullptr, &err) != SQLITE_OK) {
        const QString why = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_free(err);
        throw ScriptError(QStringLiteral("%1: cannot write the planner statistics of %2: %3").arg(key, file, why));
    }
}

// A schema file's secondary indexes (CREATE INDEX without UNIQUE) are
// made once their table is first read, by the first step that declares it
// among its reads, or at the end: an index made over rows already in costs
// a sort, against a search of the index for every row written while it
// stands. Every statement that reads a table still finds all its indexes
// there, so plans (and the rows they write) stay what they were. A table's
// unique index makes the ones held back before it first, so each table's
// indexes are made in the order its schema gives.
class HeldIndexes {
public:
    // Whether the statement was held back (it is then run later).
    bool hold(const QString& script, const QString& statement, const StatementTables& st) {
        if (st.kind != StatementTables::Kind::CreateIndex || st.target.isEmpty()) return false;
        static const QRegularExpression unique(QStringLiteral("^\\s*(--[^\\n]*\\n\\s*)*CREATE\\s+UNIQUE\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
        if (unique.match(statement).hasMatch()) return false;
        held_[st.target.toLower()].push_back({script, statement});
        return true;
    }
    // The held indexes of `table`, in their order, taken out.
    std::vector<std::pair<QString, QString>> take(const QString& table) {
        std::vector<std::pair<QString, QString>> out;
        const auto it = held_.find(table.toLower());
        if (it == held_.end()) return out;
        out = std::move(it->second);
        held_.erase(it);
        return out;
    }
    std::vector<std::pair<QString, QString>> takeAll() {
        std::vector<std::pair<QString, QString>> out;
        for (auto& [table, list] : held_)
            for (auto& s : list) out.push_back(std::move(s));
        held_.clear();
        return out;
    }

private:
    std::map<QString, std::vector<std::pair<QString, QString>>> held_;  // lower-case table -> (script, statement)
};

int runDatabase(const DemoDatabase& dbSpec, const QString& file, const GenContext& ctx, const ProgressFn& progress,
                int slowMs) {
    const DemoSources sources(ctx.overlay);
    const DatabasePlan plan = planDatabase(dbSpec, sources, ctx.variables);
    removeDatabaseFiles(file);
    std::unique_ptr<db::Connection> conn;
    try {
        conn = openFile(file);
    } catch (const db::DbError& e) {
        throw ScriptError(QStringLiteral("%1: cannot create %2: %3").arg(dbSpec.key, file, e.message()));
    }
    int count = 0;
    HeldIndexes held;
    // Makes held indexes (each counted as the statement it is).
    const auto makeIndexes = [&](const std::vector<std::pair<QString, QString>>& indexes) {
        for (const auto& [script, statement] : indexes) {
            try {
                conn->execute(statement);
            } catch (const db::DbError& e) {
                throw ScriptError(QStringLiteral("%1: [%2]: %3").arg(script, firstLine(statement), e.message()));
            }
            ++count;
        }
    };
    StepFeeds feeds(plan, ctx);
    feeds.startFrom(0);
    bool tablesMade = false;
    for (size_t i = 0; i < plan.steps.size(); ++i) {
        const PlanStep& step = plan.steps[i];
        if (skipped(step, ctx)) continue;
        const QString& script = step.script;
        if (progress) progress(QStringLiteral("  %1: %2").arg(dbSpec.name, script));
        conn->beginTransaction();
        int n = 0;
        QString current;
        QElapsedTimer scriptTimer;
        scriptTimer.start();
        // With slow statements asked for: where a slow script's time went,
        // by the kind of statement (its first words).
        std::map<QString, std::pair<qint64, int>> kinds;
        try {
            if (!tablesMade && step.kind != PlanStep::Kind::Schema) {
                feeds.tablesMade(*conn);
                tablesMade = true;
            }
            if (step.kind != PlanStep::Kind::Schema)
                for (const QString& table : step.reads) makeIndexes(held.take(table));
            const auto run = [&](const PipedStatement& piped) {
                const QString& s = piped.sql;
                if (step.kind == PlanStep::Kind::Schema) {
                    const StatementTables st = scanStatement(s);
                    if (held.hold(script, s, st)) return;
                    if (st.kind == StatementTables::Kind::CreateIndex) makeIndexes(held.take(st.target));
                }
                ++n;
                current = s;
                QElapsedTimer t;
                t.start();
                conn->executeTranslated(s, piped.program);
                if (slowMs > 0 && progress) {
                    if (t.elapsed() > slowMs)
                        progress(QStringLiteral("    %1 ms, statement %2 [%3]").arg(t.elapsed()).arg(n).arg(firstLine(s)));
                    auto& kind = kinds[statementKind(s)];
                    kind.first += t.nsecsElapsed();
                    ++kind.second;
                }
            };
            if (step.kind == PlanStep::Kind::Generator)
                feeds.take(i)->drain(run);
            else
                forEachPlannedStatement(plan, step, sources, ctx, [&](const QString& s) { run({s, nullptr}); });
            conn->commit();
            if (slowMs > 0 && progress) {
                progress(QStringLiteral("    %1 ms, %2 statements").arg(scriptTimer.elapsed()).arg(n));
                if (scriptTimer.elapsed() > slowMs) reportKinds(kinds, progress);
            }
        } catch (const db::DbError& e) {
            if (conn->inTransaction()) conn->rollback();
            throw ScriptError(QStringLiteral("%1 (%2), statement %3 [%4]: %5")
                                  .arg(script, dbSpec.name)
                                  .arg(n)
                                  .arg(firstLine(current), e.message()));
        } catch (const ScriptError& e) {
            if (conn->inTransaction()) conn->rollback();
            throw ScriptError(e.message().startsWith(script)
                                  ? QStringLiteral("%1 (%2, statement %3)").arg(e.message(), dbSpec.name).arg(n)
                                  : QStringLiteral("%1 (%2): %3").arg(script, dbSpec.name, e.message()));
        } catch (...) {
            if (conn->inTransaction()) conn->rollback();
            throw;
        }
        count += n;
        // Generated statements are all different: keep them out of the
        // translation cache once their script is done.
        sql::clearTranslationCache();
    }
    if (const auto rest = held.takeAll(); !rest.empty()) {
        conn->beginTransaction();
        try {
            makeIndexes(rest);
            conn->commit();
        } catch (const ScriptError& e) {
            if (conn->inTransaction()) conn->rollback();
            throw ScriptError(QStringLiteral("%1 (%2)").arg(e.message(), dbSpec.name));
        }
    }
    conn->close();
    // An empty database is still a database file.
    if (!QFileInfo::exists(file)) {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            throw ScriptError(QStringLiteral("%1: cannot create %2").arg(dbSpec.key, file));
    } else {
        FinishingHandle finishing;
        openToFinish(finishing, file, dbSpec.key);
        QElapsedTimer t;
        t.start();
        demoCheckRowRules(finishing.db, file, dbSpec.key, std::clamp(int(std::thread::hardware_concurrency()) / 2, 1, 8));
        if (slowMs > 0 && progress) {
            progress(QStringLiteral("  %1: row rules").arg(dbSpec.name));
            progress(QStringLiteral("    %1 ms").arg(t.elapsed()));
        }
        t.start();
        writePlannerStatistics(finishing.db, file, dbSpec.key);
        if (slowMs > 0 && progress) {
            progress(QStringLiteral("  %1: planner statistics").arg(dbSpec.name));
            progress(QStringLiteral("    %1 ms").arg(t.elapsed()));
        }
    }
    return count;
}

void writeTextFile(const QString& path, const QString& text) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit())
        throw ScriptError(QStringLiteral("cannot write %1: %2").arg(path, f.errorString()));
}

}  // namespace

QHash<QString, QString> demoVariables(const BuildOptions& o) {
    // The embedded engine's host is a folder; a server's name stays as given.
    const bool embedded = o.connector.compare(QLatin1String("SQLITE"), Qt::CaseInsensitive) == 0;
    const QString dir = embedded ? absoluteDir(o.outDir) : o.outDir;
    return {
        {"DemoDir", dir},
        {"ReportPath", dir + QStringLiteral("/Reports/")},
        {"DBConnector", o.connector},
        {"ProgramVersion", programVersionText()},
        {"Today", effectiveToday(o).toString(QStringLiteral("yyyy/MM/dd"))},
        {"CommonDB", kCommonDB},
        {"RemoteDB", kRemoteDB},
        {"RetailDB", kRetailDB},
        {"WholesaleDB", kWholesaleDB},
        {"SecondaryDB", kSecondaryDB},
        {"TillDB", kTillDB},
    };
}

QString readScriptFile(const QString& name) {
    QFile f(QStringLiteral(":/demo/sql/") + name);
    if (!f.open(QIODevice::ReadOnly)) throw ScriptError(QStringLiteral("%1: no such demo script").arg(name));
    return QString::fromUtf8(f.readAll());
}

QStringList shippedScriptFiles() {
    QStringList out;
    const QString root = QStringLiteral(":/demo/sql/");
    QDirIterator it(root, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next().mid(root.size());
    out.sort();
    return out;
}

QStringList databaseScripts(const QString& key, const BuildOptions& options) {
    const DemoDatabase* db = findDemoDatabase(key);
    if (!db) throw ScriptError(QStringLiteral("%1: no such demo database").arg(key));
    QStringList out;
    for (const PlanStep& step : planDatabase(*db, DemoSources(options.overlay), demoVariables(options)).steps)
        out << step.script;
    return out;
}

void forEachStatement(const QString& script, const GenContext& ctx, const StatementSink& sink) {
    const DemoSources sources(ctx.overlay);
    if (script.startsWith(QLatin1String(kGeneratorPrefix))) {
        const QString name = script.mid(int(qstrlen(kGeneratorPrefix)));
        const GeneratorSpec* g = sources.generator(name);
        if (!g) throw ScriptError(QStringLiteral("%1: no such generator").arg(script));
        g->run(ctx, sink);
        return;
    }
    for (const QString& s : fileStatements(sources, script, ctx.variables)) sink(s);
}

QStringList scriptStatements(const QString& script, const GenContext& ctx) {
    QStringList out;
    forEachStatement(script, ctx, [&](const QString& s) { out << s; });
    return out;
}

BuildResult buildDemo(const BuildOptions& options, const ProgressFn& progress) {
    if (options.outDir.isEmpty()) throw ScriptError(QStringLiteral("no output folder given"));
    if (options.scale < 1) throw ScriptError(QStringLiteral("the scale must be 1 or more"));
    QElapsedTimer timer;
    timer.start();
    const QString dir = absoluteDir(options.outDir);
    if (!QDir().mkpath(dir)) throw ScriptError(QStringLiteral("cannot create the folder %1").arg(dir));

    GenContext ctx;
    ctx.scale = options.scale;
    ctx.today = effectiveToday(options);
    ctx.variables = demoVariables(options);
    ctx.skipGenerators = options.skipGenerators;
    ctx.overlay = options.overlay;

    // The databases are independent of each other: each is built on a
    // thread of its own, its progress held back and reported in catalogue
    // order once it is built; the first failure (in that order) is thrown.
    BuildResult result;
    const std::vector<DemoDatabase>& specs = demoDatabases();
    std::vector<QString> temporary;
    std::vector<BuiltDatabase> built(specs.size());
    std::vector<QStringList> messages(specs.size());
    std::vector<std::exception_ptr> failures(specs.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < specs.size(); ++i) {
        const QString file = dir + QLatin1Char('/') + specs[i].name + QStringLiteral(".db");
        temporary.push_back(file + QLatin1String(kBuildingSuffix));
        built[i] = {specs[i].key, specs[i].name, file, 0};
    }
    for (size_t i = 0; i < specs.size(); ++i)
        threads.emplace_back([&, i] {
            GenContext own = ctx;
            own.database = specs[i].key;
            QStringList& said = messages[i];
            said << QStringLiteral("%1 (%2)").arg(specs[i].name, specs[i].description);
            const ProgressFn hold = [&said](const QString& m) { said << m; };
            try {
                built[i].statements = runDatabase(specs[i], temporary[i], own, progress ? hold : ProgressFn(),
                                                  options.slowStatementMs);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        });
    for (std::thread& t : threads) t.join();
    if (progress)
        for (const QStringList& said : messages)
            for (const QString& m : said) progress(m);
    for (const std::exception_ptr& failure : failures)
        if (failure) {
            for (const QString& tmp : temporary) removeDatabaseFiles(tmp);
            std::rethrow_exception(failure);
        }
    result.databases = built;
    for (size_t i = 0; i < result.databases.size(); ++i) {
        const QString& file = result.databases[i].file;
        removeDatabaseFiles(file);
        if (!QFile::rename(temporary[i], file))
            throw ScriptError(QStringLiteral("cannot move %1 into place").arg(file));
    }
    QDir(dir).mkpath(QStringLiteral("Reports"));
    writeFingerprintCaptures(dir);

    if (!options.configDir.isEmpty()) {
        const QString cfgDir = absoluteDir(options.configDir);
        if (!QDir().mkpath(cfgDir)) throw ScriptError(QStringLiteral("cannot create the folder %1").arg(cfgDir));
        result.configFile = cfgDir + QStringLiteral("/MSHelp16.cnf");
        writeTextFile(result.configFile, machineConfigText(options));
    }
    result.milliseconds = timer.elapsed();
    return result;
}

QStringList writeDemoScripts(const BuildOptions& options, const QString& outDir) {
    GenContext ctx;
    ctx.scale = options.scale;
    ctx.today = effectiveToday(options);
    ctx.variables = demoVariables(options);
    ctx.overlay = options.overlay;
    const DemoSources sources(ctx.overlay);
    if (!QDir().mkpath(outDir)) throw ScriptError(QStringLiteral("cannot create the folder %1").arg(outDir));
    QStringList files;
    for (const DemoDatabase& spec : demoDatabases()) {
        ctx.database = spec.key;
        const DatabasePlan plan = planDatabase(spec, sources, ctx.variables);
        QString text = QStringLiteral("-- %1: %2\n").arg(spec.name, spec.description);
        for (const PlanStep& step : plan.steps) {
            text += QStringLiteral("\n-- %1\n").arg(step.script);
            forEachPlannedStatement(plan, step, sources, ctx, [&](const QString& s) { text += s + QStringLiteral(";\n"); });
            text += QStringLiteral("GO\n");
        }
        const QString file = QDir(outDir).filePath(spec.name + QStringLiteral(".sql"));
        writeTextFile(file, text);
        files << file;
    }
    return files;
}

QString machineConfigText(const BuildOptions& options) {
    const QString dir = QDir::toNativeSeparators(absoluteDir(options.outDir));
    struct Section {
        const char* name;
        std::vector<std::pair<const char*, QString>> keys;
    };
    const std::vector<Section> sections = {
        {"System", {{"Format", "A"}, {"ConnectTimeout", "15"}, {"CustomerID", "1003"}}},
        {"Common",
         {{"Connector", "SQLITE"}, {"Host", dir}, {"User", ""}, {"Pswd", ""}, {"DBName", kCommonDB},
          {"OnAzure", "N"}, {"SvrCat", "ALL"}}},
        {"Local",
         {{"Connector", "SQLITE"}, {"Host", dir}, {"User", ""}, {"Pswd", ""}, {"DBName", kTillDB},
          {"StandAloneTill", "Y"}, {"OnAzure", "N"}}},
        {"Till",
         {{"Connector", "SQLITE"}, {"Host", dir}, {"User", ""}, {"Pswd", ""}, {"DBName", kRetailDB},
          {"AllowDBConnect", "N"}, {"OnAzure", "N"}, {"Company", kDemoCompany}, {"Branch", kDemoBranch},
          {"FixIP", "N"}, {"HawkEye", ""}, {"ScaleAttached", "N"}, {"ScalePort", ""}, {"ScaleBaudRate", "9600"},
          {"ScaleDataBits", "8"}, {"ScaleStopBits", "1"}, {"ScaleParity", "None"}, {"ScaleMachine", "Others"},
          {"SignPad", "N"}, {"SignPadType", ""}, {"TillLoginWH", ""}, {"CardDeviceType", "M"},
          {"CardDeviceID", ""}, {"AltPrinter1", ""}, {"AltPrinter2", ""}, {"AltPrinter3", ""}}},
        {"HelpDevice",
         {{"DeviceActive", "N"}, {"DeviceIni", ""}, {"DeviceUseCP", ""}, {"DeviceCP", ""}, {"DeviceUseIP", ""},
          {"DeviceIPAddr", ""}, {"DeviceIPPort", ""}, {"RevmaxActive", "N"}, {"RevmaxURL", ""},
          {"BDActive", "N"}, {"BDDeviceCode", "02"}, {"BDDeviceName", "Reader simulator"},
          {"BDCaptureFolder", QDir::toNativeSeparators(QDir(absoluteDir(options.outDir)).filePath(kFingerprintReaderFolder))}}},
    };
    // The suite's programs on Windows share this file: CR LF line ends.
    QString text;
    for (const auto& s : sections) {
        if (!text.isEmpty()) text += QStringLiteral("\r\n");
        text += QStringLiteral("[%1]\r\n").arg(QLatin1String(s.name));
        for (const auto& [k, v] : s.keys) text += QLatin1String(k) + QLatin1Char('=') + v + QStringLiteral("\r\n");
    }
    return text;
}

}  // namespace brt::demo
