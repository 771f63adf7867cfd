#include "demo/support/DemoTestSupport.h"

#include "core/db/ConnectorChoice.h"
#include "core/support/DemoFiles.h"
#include "demo/DemoCatalogue.h"
#include "demo/ScriptRunner.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace demotest {

QDate testToday() { return QDate(2024, 3, 15); }

namespace {
// A copy of the test run's demo of the fixed day at a scale, made once per
// program (see core/support/DemoFiles.h): opening a database through the
// program's own layer writes to it.
QString runDemoSite(int scale) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> copies;
    std::unique_ptr<QTemporaryDir>& dir = copies[scale];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        demofiles::copyDemoSite(dir->path(), testToday().toString(QStringLiteral("yyyy/MM/dd")), scale);
    }
    return dir->path();
}
}  // namespace

const brt::demo::BuildResult& sharedDemo() {
    static QTemporaryDir tmp;
    static const brt::demo::BuildResult result = [] {
        brt::demo::BuildOptions o;
        o.outDir = tmp.filePath("demo");
        o.configDir = tmp.filePath("config");
        o.today = testToday();
        return brt::demo::buildDemo(o);
    }();
    return result;
}
QString sharedDemoDir() { return QDir(runDemoSite(1)).filePath("demo"); }
QString sharedConfigDir() { return QDir(runDemoSite(1)).filePath("config"); }
int largerScale() {
    static const int scale = qEnvironmentVariableIntValue("BRT_DEMO_SCALE") > 1 ? qEnvironmentVariableIntValue("BRT_DEMO_SCALE") : 3;
    return scale;
}
QString largerDemoDir() { return QDir(runDemoSite(largerScale())).filePath("demo"); }

int countOf(const QString& dir, const char* sql) {
    return openDemoDatabase(dir, QLatin1String(brt::demo::kRetailDB))->query(QLatin1String(sql)).value(0, 0).toInt();
}

std::unique_ptr<brt::db::Connection> openDemoDatabase(const QString& dir, const QString& name) {
    auto conn = brt::db::makeConnection(brt::db::paramsFromConnector("SQLITE", dir, name, "", ""));
    conn->open();
    return conn;
}

QStringList rowsOf(brt::db::Connection& conn, const QString& sql) {
    const auto rs = conn.query(sql);
    QStringList lines = brt::demo::formatResultSet(rs).split('\n', Qt::SkipEmptyParts);
    if (!lines.isEmpty()) lines.removeFirst();
    return lines;
}

QStringList dumpDatabase(const QString& file) {
    brt::db::ConnectParams p;
    p.database = file;
    auto conn = brt::db::makeConnection(p);
    conn->open();
    QStringList out;
    const QStringList tables = rowsOf(*conn,
                                      "SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES "
                                      "WHERE TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME");
    for (const QString& t : tables) {
        if (t.startsWith("brt_", Qt::CaseInsensitive) || t.startsWith("sqlite_", Qt::CaseInsensitive)) continue;
        for (const QString& row : rowsOf(*conn, QString("SELECT * FROM [%1]").arg(t))) out << t + "|" + row;
        out << t + "|(table)";
    }
    conn->close();
    out.sort();
    return out;
}

void expectRulesHold(const QString& dir, const DemoRule* rules, size_t count) {
    for (const char* db : {brt::demo::kRetailDB, brt::demo::kWholesaleDB}) {
        auto conn = openDemoDatabase(dir, QLatin1String(db));
        for (size_t i = 0; i < count; ++i) {
            const QStringList bad = rowsOf(*conn, QLatin1String(rules[i].sql));
            EXPECT_TRUE(bad.isEmpty()) << db << ": " << bad.size() << " " << rules[i].what << ", e.g. "
                                       << bad.mid(0, 3).join(" ; ").toStdString();
        }
    }
}

void expectPresent(const QString& dir, const DemoRule* rules, size_t count) {
    auto conn = openDemoDatabase(dir, QLatin1String(brt::demo::kRetailDB));
    for (size_t i = 0; i < count; ++i)
        EXPECT_FALSE(rowsOf(*conn, QLatin1String(rules[i].sql)).isEmpty()) << "the retailer has no " << rules[i].what;
}

QLatin1String ruleOf(const DemoRule* rules, size_t count, const char* what) {
    for (size_t i = 0; i < count; ++i)
        if (qstrcmp(rules[i].what, what) == 0) return QLatin1String(rules[i].sql);
    ADD_FAILURE() << "no rule " << what;
    return QLatin1String("SELECT 1 WHERE 1 = 0");
}

QString builtProgram(const QString& relativePath) {
    const QByteArray bin = qgetenv("BRT_BINARY_DIR");
    return QDir(QString::fromLocal8Bit(bin)).filePath(relativePath);
}

}  // namespace demotest
