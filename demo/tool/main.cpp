// brantel-demo: builds the embedded demo databases and runs T-SQL scripts
// against a database.
#include "core/db/DbError.h"
#include "demo/DemoBuilder.h"
#include "demo/DemoCatalogue.h"
#include "demo/DemoSql.h"
#include "demo/ScriptRunner.h"

#include <QCoreApplication>
#include <QSet>
#include <QTextStream>

using namespace brt::demo;

namespace {

const char* kUsage =
    "usage:\n"
    "  brantel-demo build --out DIR [--config CFGDIR] [--scale N] [--today yyyy/mm/dd] [--quiet] [--slow MS]\n"
    "                    [--skip GEN,...]\n"
    "      builds the demo databases in DIR (replacing them) and, with --config,\n"
    "      the workstation configuration file CFGDIR/MSHelp16.cnf that points at them;\n"
    "      --slow names each statement that takes more than MS milliseconds, gives\n"
    "      each script's and generator's time, and for a script slower than MS the\n"
    "      five kinds of statement that took longest;\n"
    "      --skip leaves out the named generators (\"sales,movement\")\n"
    "  brantel-demo run --db FILE [--create] [--autocommit] SCRIPT.sql|-\n"
    "      runs a T-SQL script against a database file and prints each result set\n"
    "      as tab-separated rows (one transaction unless --autocommit)\n"
    "  brantel-demo script --out DIR [--host HOST] [--connector PROVIDER] [--scale N] [--today yyyy/mm/dd]\n"
    "      writes each demo database as one T-SQL script (for sqlcmd), its rows\n"
    "      naming HOST (default DIR) and PROVIDER (default SQLITE)\n"
    "  brantel-demo list\n"
    "      lists the demo databases and their scripts\n";

struct Args {
    QStringList positional;
    QHash<QString, QString> options;
    QSet<QString> flags;
};

bool parseArgs(const QStringList& in, const QSet<QString>& valued, const QSet<QString>& flags, Args& out,
               QTextStream& err) {
    for (int i = 0; i < in.size(); ++i) {
        const QString& a = in[i];
        if (a.startsWith(QLatin1String("--"))) {
            if (valued.contains(a)) {
                if (i + 1 >= in.size()) {
                    err << a << " needs a value\n";
                    return false;
                }
                out.options[a] = in[++i];
            } else if (flags.contains(a)) {
                out.flags.insert(a);
            } else {
                err << "unknown option " << a << "\n";
                return false;
            }
        } else {
            out.positional << a;
        }
    }
    return true;
}

bool readCommon(const Args& a, BuildOptions& o, QTextStream& err) {
    if (a.options.contains("--scale")) {
        bool ok = false;
        o.scale = a.options["--scale"].toInt(&ok);
        if (!ok || o.scale < 1) {
            err << "--scale takes a whole number of 1 or more\n";
            return false;
        }
    }
    if (a.options.contains("--today")) {
        o.today = QDate::fromString(a.options["--today"], QStringLiteral("yyyy/MM/dd"));
        if (!o.today.isValid()) {
            err << "--today takes a date as yyyy/mm/dd\n";
            return false;
        }
    }
    return true;
}

int build(const QStringList& argv, QTextStream& out, QTextStream& err) {
    Args a;
    if (!parseArgs(argv, {"--out", "--config", "--scale", "--today", "--slow", "--skip"}, {"--quiet"}, a, err)) return 2;
    BuildOptions o;
    o.outDir = a.options.value("--out");
    o.configDir = a.options.value("--config");
    if (o.outDir.isEmpty() || !a.positional.isEmpty()) {
        err << kUsage;
        return 2;
    }
    if (!readCommon(a, o, err)) return 2;
    if (a.options.contains("--slow")) {
        bool ok = false;
        o.slowStatementMs = a.options["--slow"].toInt(&ok);
        if (!ok || o.slowStatementMs < 1) {
            err << "--slow takes a number of milliseconds, 1 or more\n";
            return 2;
        }
    }
    if (a.options.contains("--skip")) {
        o.skipGenerators = a.options["--skip"].split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& g : o.skipGenerators)
            if (!findGenerator(g)) {
                err << "--skip: no generator named " << g << "\n";
                return 2;
            }
    }
    const bool quiet = a.flags.contains("--quiet");
    const BuildResult r = buildDemo(o, [&](const QString& line) {
        if (!quiet) out << line << Qt::endl;
    });
    for (const auto& d : r.databases)
        out << "built " << d.file << " (" << d.statements << " statements)" << Qt::endl;
    if (!r.configFile.isEmpty()) out << "wrote " << r.configFile << Qt::endl;
    out << "demo built in " << r.milliseconds << " ms (scale " << o.scale << ")" << Qt::endl;
    return 0;
}

int run(const QStringList& argv, QTextStream& out, QTextStream& err) {
    Args a;
    if (!parseArgs(argv, {"--db"}, {"--create", "--autocommit"}, a, err)) return 2;
    RunOptions o;
    o.database = a.options.value("--db");
    if (o.database.isEmpty() || a.positional.size() != 1) {
        err << kUsage;
        return 2;
    }
    o.scriptFile = a.positional.first();
    o.create = a.flags.contains("--create");
    o.autocommit = a.flags.contains("--autocommit");
    return runScript(o, out, err);
}

int script(const QStringList& argv, QTextStream& out, QTextStream& err) {
    Args a;
    if (!parseArgs(argv, {"--out", "--host", "--connector", "--scale", "--today"}, {}, a, err)) return 2;
    const QString dir = a.options.value("--out");
    if (dir.isEmpty() || !a.positional.isEmpty()) {
        err << kUsage;
        return 2;
    }
    BuildOptions o;
    o.outDir = a.options.value("--host", dir);
    o.connector = a.options.value("--connector", o.connector);
    if (!readCommon(a, o, err)) return 2;
    for (const QString& f : writeDemoScripts(o, dir)) out << "wrote " << f << Qt::endl;
    return 0;
}

int list(QTextStream& out) {
    for (const auto& db : demoDatabases()) {
        out << db.name << ".db\t" << db.description << "\n";
        for (const auto& s : databaseScripts(db.key)) out << "\t" << s << "\n";
    }
    out.flush();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        err << kUsage;
        return 2;
    }
    const QString command = args.takeFirst();
    try {
        if (command == QLatin1String("build")) return build(args, out, err);
        if (command == QLatin1String("run")) return run(args, out, err);
        if (command == QLatin1String("script")) return script(args, out, err);
        if (command == QLatin1String("list")) return list(out);
        if (command == QLatin1String("--help") || command == QLatin1String("help")) {
            out << kUsage;
            return 0;
        }
        err << "unknown command " << command << "\n" << kUsage;
        return 2;
    } catch (const ScriptError& e) {
        out.flush();
        err << "brantel-demo: " << e.message() << Qt::endl;
        return 1;
    } catch (const brt::db::DbError& e) {
        out.flush();
        err << "brantel-demo: " << e.message() << Qt::endl;
        return 1;
    }
}
