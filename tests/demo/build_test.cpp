// The demo build: every database and its rows are there, the rows hold
// together across databases, the configuration file points at them, and
// building again gives the same rows.
#include "demo/support/DemoTestSupport.h"

#include "core/SessionState.h"
#include "core/SysConfig.h"
#include "demo/DemoCatalogue.h"
#include "demo/DemoPlan.h"
#include "demo/DemoReleaseNotes.h"
#include "demo/DemoSql.h"
#include "demo/DemoStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace brt::demo;
using namespace demotest;

namespace {

QString demoDir() { return QDir(sharedDemoDir()).absolutePath(); }

int count(brt::db::Connection& c, const QString& table, const QString& where = {}) {
    const auto rs = c.query(QString("SELECT COUNT(*) AS N FROM %1%2").arg(table, where.isEmpty() ? "" : " WHERE " + where));
    return rs.value(0, 0).toInt();
}

TEST(DemoBuild, BuildsEveryDatabaseOfTheCatalogue) {
    const auto& r = sharedDemo();
    ASSERT_EQ(r.databases.size(), demoDatabases().size());
    for (const auto& db : r.databases) {
        EXPECT_TRUE(QFileInfo(db.file).isFile()) << db.file.toStdString() << " was not built";
        EXPECT_FALSE(QFileInfo::exists(db.file + ".building")) << "temporary file of " << db.name.toStdString() << " left behind";
        EXPECT_GT(db.statements, 0) << db.name.toStdString() << " ran no statements";
    }
}

TEST(DemoBuild, TablesHoldTheirRows) {
    struct {
        const char* db;
        const char* table;
        int minRows;
    } cases[] = {
        {kCommonDB, "vcSettings", 2},       {kCommonDB, "vcSubDatabases", 1},  {kCommonDB, "vcControl", 1},
        {kCommonDB, "vcModules", 8},        {kCommonDB, "vcMainMenu", 8},      {kCommonDB, "vcVersions", 5},
        {kCommonDB, "vcErrorMessages", 10}, {kCommonDB, "vcSysUpgradeHdr", 4}, {kCommonDB, "vcSysUpgradeDet", 16},
        {kRemoteDB, "vcSysUpgradeHdr", 8},  {kRemoteDB, "vcVersions", 1},      {kRemoteDB, "vcModules", 8},
        {kRetailDB, "SysCompany", 1},       {kRetailDB, "SysBranch", 4},       {kRetailDB, "SysBRShare", 4},
        {kWholesaleDB, "SysCompany", 1},    {kWholesaleDB, "SysBranch", 2},    {kWholesaleDB, "SysBRShare", 2},
        {kSecondaryDB, "PinMaster", 0},     {kTillDB, "SYSTillControl", 0},
    };
    for (const auto& c : cases) {
        auto conn = openDemoDatabase(demoDir(), c.db);
        ASSERT_TRUE(conn->catalogue().tableExists(c.table)) << c.db << " has no table " << c.table;
        const int n = count(*conn, c.table);
        EXPECT_GE(n, c.minRows) << c.db << "." << c.table << " has " << n << " rows, expected at least " << c.minRows;
    }
}

// The planner's statistics: without them a report's query on a large
// scale's file may read a whole table in index order for a handful of rows.
TEST(DemoBuild, EveryIndexOfATableWithRowsHasItsPlannerStatistics) {
    for (const auto& db : sharedDemo().databases) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(db.file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << db.file.toStdString();
        // Every index of a table that holds rows, and whether sqlite_stat1
        // has a row for it (the file may have no statistics table at all).
        const bool haveStats = [&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h, "SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'", -1, &st, nullptr);
            const bool found = st && sqlite3_step(st) == SQLITE_ROW;
            sqlite3_finalize(st);
            return found;
        }();
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT i.tbl_name, i.name FROM sqlite_master i WHERE i.type = 'index' AND i.tbl_name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        int indexes = 0, missing = 0;
        std::string firstMissing;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string table = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const std::string index = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            sqlite3_stmt* rows = nullptr;
            sqlite3_prepare_v2(h, ("SELECT 1 FROM \"" + table + "\" LIMIT 1").c_str(), -1, &rows, nullptr);
            const bool hasRows = rows && sqlite3_step(rows) == SQLITE_ROW;
            sqlite3_finalize(rows);
            if (!hasRows) continue;
            ++indexes;
            bool found = false;
            if (haveStats) {
                sqlite3_stmt* stat = nullptr;
                sqlite3_prepare_v2(h, "SELECT 1 FROM sqlite_stat1 WHERE tbl = ?1 AND idx = ?2", -1, &stat, nullptr);
                sqlite3_bind_text(stat, 1, table.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(stat, 2, index.c_str(), -1, SQLITE_TRANSIENT);
                found = stat && sqlite3_step(stat) == SQLITE_ROW;
                sqlite3_finalize(stat);
            }
            if (!found && missing++ == 0) firstMissing = table + "." + index;
        }
        sqlite3_finalize(st);
        sqlite3_close_v2(h);
        EXPECT_EQ(missing, 0) << db.name.toStdString() << ": " << missing << " of " << indexes
                              << " indexes of tables with rows have no statistics, the first " << firstMissing;
    }
}

// The builder makes a table's secondary indexes once its rows are in (as
// the first step that reads it starts, or at the end): every index the
// schema scripts define is in the built file all the same.
TEST(DemoBuild, EveryIndexOfTheSchemaScriptsIsInTheBuiltDatabase) {
    static const QRegularExpression created(
        QStringLiteral("CREATE\\s+(?:UNIQUE\\s+)?(?:(?:NON)?CLUSTERED\\s+)?INDEX\\s+\\[?(\\w+)\\]?\\s+ON\\s+(?:\\[?dbo\\]?\\.)?\\[?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    BuildOptions options;
    options.outDir = demoDir();
    int checked = 0;
    for (const auto& built : sharedDemo().databases) {
        const DemoDatabase* spec = findDemoDatabase(built.key);
        ASSERT_NE(spec, nullptr) << built.key.toStdString();
        auto conn = openDemoDatabase(demoDir(), built.name);
        GenContext ctx;
        ctx.database = built.key;
        ctx.variables = demoVariables(options);
        for (const PlanStep& step : planDatabase(*spec, DemoSources(nullptr), ctx.variables).steps) {
            if (step.kind != PlanStep::Kind::Schema) continue;
            forEachStatement(step.script, ctx, [&](const QString& statement) {
                if (scanStatement(statement).kind != StatementTables::Kind::CreateIndex) return;
                const auto m = created.match(statement);
                ASSERT_TRUE(m.hasMatch()) << statement.left(200).toStdString();
                EXPECT_TRUE(conn->catalogue().indexExists(m.captured(2), m.captured(1)))
                    << built.name.toStdString() << ": " << step.script.toStdString() << " makes " << m.captured(1).toStdString()
                    << " on " << m.captured(2).toStdString() << ", which the built file lacks";
                ++checked;
            });
        }
    }
    EXPECT_GT(checked, 100);
}

TEST(DemoBuild, EveryCompanyDatabaseRowPointsAtABuiltCompany) {
    auto common = openDemoDatabase(demoDir(), kCommonDB);
    const auto rs = common->query(
        "SELECT RecID, DisplayName, DBConnector, DBHost, DBDBase, DefCO, DefBranch, VReportPath "
        "FROM vcSettings WITH (NOLOCK) WHERE Suite = N'BRANTEL' ORDER BY DisplaySeq");
    ASSERT_EQ(rs.rowCount(), 2);
    QStringList names;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString display = rs.value(r, "DisplayName").toString();
        EXPECT_EQ(rs.value(r, "DBConnector").toString(), "SQLITE") << display.toStdString();
        EXPECT_EQ(rs.value(r, "DBHost").toString(), demoDir()) << display.toStdString();
        EXPECT_EQ(rs.value(r, "VReportPath").toString(), demoDir() + "/Reports/") << display.toStdString();
        EXPECT_TRUE(QFileInfo(demoDir() + "/Reports").isDir());
        const QString dbName = rs.value(r, "DBDBase").toString();
        names << dbName;
        auto company = openDemoDatabase(rs.value(r, "DBHost").toString(), dbName);
        const QString co = rs.value(r, "DefCO").toString(), branch = rs.value(r, "DefBranch").toString();
        EXPECT_EQ(count(*company, "SysCompany", "CO = " + sqlText(co)), 1)
            << display.toStdString() << ": default company " << co.toStdString() << " is not in " << dbName.toStdString();
        EXPECT_EQ(count(*company, "SysBranch", "CO = " + sqlText(co) + " AND Branch = " + sqlText(branch)), 1)
            << display.toStdString() << ": default branch " << branch.toStdString() << " is not in " << dbName.toStdString();
    }
    EXPECT_EQ(names, QStringList({kRetailDB, kWholesaleDB}));
}

TEST(DemoBuild, BranchSharesNameBranchesOfTheSameCompany) {
    for (const char* name : {kRetailDB, kWholesaleDB}) {
        auto c = openDemoDatabase(demoDir(), name);
        const QStringList branches = rowsOf(*c, "SELECT CO, Branch FROM SysBranch ORDER BY CO, Branch");
        const QStringList shared = rowsOf(*c, "SELECT CO, Branch FROM SysBRShare ORDER BY CO, Branch");
        EXPECT_EQ(shared, branches) << name << ": every branch has one share row";
        for (const char* col : {"SHSTK", "SHCRD", "SHDEB", "SHGLG", "SHPUR", "SHVIP"}) {
            const QStringList orphans = rowsOf(*c, QString("SELECT s.Branch, s.%1 FROM SysBRShare s "
                                                           "LEFT JOIN SysBranch b ON b.CO = s.CO AND b.Branch = s.%1 "
                                                           "WHERE b.RecID IS NULL").arg(col));
            EXPECT_TRUE(orphans.isEmpty()) << name << "." << col << " names unknown branches: "
                                           << orphans.join(", ").toStdString();
        }
        EXPECT_EQ(count(*c, "SysBranch", "BranchCategory = N'H'"), 1) << name << " has one head office";
    }
}

TEST(DemoBuild, SecondaryAndCloudDatabasesAreReachableFromTheCommonRows) {
    auto common = openDemoDatabase(demoDir(), kCommonDB);
    const auto sub = common->query(
        "SELECT s.DBHost, s.DBDBase FROM vcSubDatabases s JOIN vcSettings m ON m.RecID = s.MainRecID "
        "WHERE s.ModCode = N'VPN' AND m.DBDBase = " + sqlText(kRetailDB));
    ASSERT_EQ(sub.rowCount(), 1) << "the retailer has one VPN database row";
    auto vpn = openDemoDatabase(sub.value(0, "DBHost").toString(), sub.value(0, "DBDBase").toString());
    EXPECT_TRUE(vpn->catalogue().tableExists("PinMaster"));

    const auto cloud = common->query("SELECT * FROM vcControl WITH (NOLOCK) WHERE Code = N'CLOUDSVR'");
    ASSERT_EQ(cloud.rowCount(), 1);
    EXPECT_EQ(cloud.value(0, "Details").toString(), demoDir());
    EXPECT_TRUE(cloud.value(0, "DBPswd").toString().isEmpty()) << "the demo ships no password";
    auto remote = openDemoDatabase(cloud.value(0, "Details").toString(), "BrantelControl");
    EXPECT_EQ(count(*remote, "vcSysUpgradeHdr", "Download = N'Y'"), kReleaseCount);
}

TEST(DemoBuild, ProgramIsRecordedAtItsBuildVersionWithItsTitle) {
    auto common = openDemoDatabase(demoDir(), kCommonDB);
    EXPECT_EQ(rowsOf(*common, "SELECT Version FROM vcVersions WHERE Suite = N'BRANTEL' AND PgmName = N'brantel-reports'"),
              QStringList{programVersionText()});
    EXPECT_EQ(rowsOf(*common, "SELECT DisplayName FROM vcMainMenu WHERE PgmName = N'brantel-reports'"),
              QStringList{"BRANTEL : Reports"});
    EXPECT_EQ(rowsOf(*common, "SELECT EXEName FROM vcModules WHERE ModCode = N'REP'"), QStringList{"brantel-reports"});
}

TEST(DemoBuild, SiteHoldsTheCloudsReleaseNotesExceptTheNewest) {
    auto common = openDemoDatabase(demoDir(), kCommonDB);
    auto remote = openDemoDatabase(demoDir(), kRemoteDB);
    const QString notes = "SELECT ReleaseID, ModCode, TaskID, TaskType, Title, CustID, Notes FROM vcSysUpgradeDet ORDER BY ReleaseID, TaskID";
    const QStringList site = rowsOf(*common, notes), cloud = rowsOf(*remote, notes);
    ASSERT_FALSE(site.isEmpty());
    for (const QString& row : site) EXPECT_TRUE(cloud.contains(row)) << "site note not on the cloud: " << row.toStdString();
    const QStringList newest = rowsOf(*remote, "SELECT MAX(ReleaseID) FROM vcSysUpgradeHdr");
    EXPECT_EQ(count(*common, "vcSysUpgradeHdr", "ReleaseID = " + newest.value(0)), 0)
        << "the newest release is already at the site, so a refresh has nothing to bring";
    EXPECT_EQ(count(*common, "vcSysUpgradeHdr"), kReleaseCount - kReleasesNotYetAtSite);
    const QStringList taskIds = rowsOf(*remote, "SELECT TaskID FROM vcSysUpgradeDet GROUP BY TaskID HAVING COUNT(*) > 1");
    EXPECT_TRUE(taskIds.isEmpty()) << "ticket numbers repeat: " << taskIds.join(", ").toStdString();
}

TEST(DemoBuild, ContactDetailsArePlainlyFictitious) {
    const QRegularExpression mail("^[a-z0-9.]+@([a-z0-9]+\\.)*example\\.com$");
    const QRegularExpression phone("^0\\d\\d 555 01\\d\\d$");
    for (const char* name : {kRetailDB, kWholesaleDB}) {
        auto c = openDemoDatabase(demoDir(), name);
        QStringList mails = rowsOf(*c, "SELECT COEmail FROM SysCompany") + rowsOf(*c, "SELECT BREmail FROM SysBranch");
        QStringList phones = rowsOf(*c, "SELECT COPhone FROM SysCompany") + rowsOf(*c, "SELECT COFax FROM SysCompany") +
                             rowsOf(*c, "SELECT BRTel FROM SysBranch") + rowsOf(*c, "SELECT BRFax FROM SysBranch");
        for (const QString& m : mails) EXPECT_TRUE(mail.match(m).hasMatch()) << name << ": e-mail " << m.toStdString();
        for (const QString& p : phones) EXPECT_TRUE(phone.match(p).hasMatch()) << name << ": phone " << p.toStdString();
        for (const QString& w : rowsOf(*c, "SELECT COWebSite FROM SysCompany"))
            EXPECT_TRUE(w.endsWith(".example.com")) << name << ": web site " << w.toStdString();
    }
}

TEST(DemoBuild, ConfigurationFileReadsBackIntoTheSession) {
    ASSERT_TRUE(QFileInfo(sharedDemo().configFile).isFile());
    qputenv("BRT_CONFIG_DIR", QDir(sharedConfigDir()).absolutePath().toLocal8Bit());
    sg_ResetSession();
    ASSERT_TRUE(sg_ReadMachineConfig()) << "the demo configuration file was not found or not read";
    EXPECT_EQ(gCommonConnector, "SQLITE");
    EXPECT_EQ(gCommonHost, demoDir());
    EXPECT_EQ(gCommonDBName, kCommonDB);
    EXPECT_EQ(gLocalConnector, "SQLITE");
    EXPECT_EQ(gLocalHost, demoDir());
    EXPECT_EQ(gLocalDBName, kTillDB);
    EXPECT_EQ(gTillDBName, kRetailDB);
    EXPECT_EQ(gCO, kDemoCompany);
    EXPECT_EQ(gBranch, kDemoBranch);
    EXPECT_EQ(gServerCategory, "") << "SvrCat ALL is held as no category";
    EXPECT_EQ(gSessionKey, QString(kDemoCompany) + "-" + kDemoBranch);
    EXPECT_EQ(gCommonOnAzure, "N");
    EXPECT_EQ(gBDActive, "N");
    EXPECT_EQ(gScaleBaudRate, "9600");

    // The connection the program makes from those values finds the common database.
    auto common = openDemoDatabase(gCommonHost, gCommonDBName);
    EXPECT_TRUE(common->catalogue().tableExists("vcSettings"));
    // The workstation's preselected database is one of the company rows.
    EXPECT_EQ(count(*common, "vcSettings", "DBDBase = " + sqlText(gTillDBName)), 1);
    sg_ResetSession();
}

TEST(DemoBuild, RebuildGivesTheSameRowsAndReplacesChanges) {
    QTemporaryDir tmp;
    BuildOptions o;
    o.outDir = tmp.filePath("a");
    o.today = testToday();
    buildDemo(o);
    const QString common = tmp.filePath("a/common.db");
    const QStringList first = dumpDatabase(common);
    {
        auto c = openDemoDatabase(tmp.filePath("a"), kCommonDB);
        c->execute("DELETE FROM vcModules; INSERT INTO vcErrorMessages (Suite, ErrorNo, Message) VALUES (N'X', N'1', N'stale')");
    }
    buildDemo(o);
    EXPECT_EQ(dumpDatabase(common), first) << "a rebuild over a changed demo did not give the same rows";

    // Built elsewhere, only the folder in the rows differs.
    BuildOptions other = o;
    other.outDir = tmp.filePath("b");
    buildDemo(other);
    for (const auto& db : demoDatabases()) {
        const QStringList a = dumpDatabase(tmp.filePath("a/" + db.name + ".db"));
        QStringList b = dumpDatabase(tmp.filePath("b/" + db.name + ".db"));
        b.replaceInStrings(QDir(tmp.filePath("b")).absolutePath(), QDir(tmp.filePath("a")).absolutePath());
        b.sort();
        EXPECT_EQ(a, b) << db.name.toStdString() << " differs between two builds";
    }
}

TEST(DemoBuild, ScaleMultipliesTheGeneratedRows) {
    QTemporaryDir tmp;
    BuildOptions o;
    o.outDir = tmp.path();
    o.today = testToday();
    o.scale = 3;
    buildDemo(o);
    auto big = openDemoDatabase(tmp.path(), kRemoteDB);
    auto small = openDemoDatabase(demoDir(), kRemoteDB);
    const int n3 = count(*big, "vcSysUpgradeDet"), n1 = count(*small, "vcSysUpgradeDet");
    EXPECT_GE(n3, 2 * n1) << "scale 3 gave " << n3 << " notes, scale 1 gave " << n1;
    EXPECT_EQ(count(*big, "vcModules"), count(*small, "vcModules")) << "hand-written rows do not scale";
}

TEST(DemoBuild, WrittenScriptsHoldEveryStatement) {
    QTemporaryDir tmp;
    BuildOptions o;
    o.outDir = demoDir();
    o.today = testToday();
    const QStringList files = writeDemoScripts(o, tmp.path());
    ASSERT_EQ(files.size(), int(demoDatabases().size()));
    for (const auto& db : sharedDemo().databases) {
        QFile f(tmp.filePath(db.name + ".sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << db.name.toStdString();
        const QStringList statements = splitStatements(QString::fromUtf8(f.readAll()));
        EXPECT_EQ(statements.size(), db.statements) << db.name.toStdString() << ": the written script differs from the build";
    }
}

// A generator's statements are written on a thread of their own while the
// database runs the earlier ones: its failures still name the statement
// they came at, and a statement the database refuses stops the generator.
std::atomic<int> gWritten{0};
QString plantedDept(int k) {
    return QStringLiteral("INSERT INTO STKDept (CO, DeptCode, Description) VALUES (N'01', N'Z%1', N'Planted')").arg(k);
}
void writesThenFails(const GenContext&, const StatementSink& sink) {
    for (int k = 1; k <= 6000; ++k) sink(plantedDept(k));
    throw ScriptError(QStringLiteral("gen:planted: planted failure"));
}
void writesARefusedStatement(const GenContext&, const StatementSink& sink) {
    for (int k = 1; k <= 200000; ++k) {
        ++gWritten;
        sink(k == 3001 ? QStringLiteral("INSERT INTO STKDept (CO, DeptCode, Description) VALUES (N'01', NULL, N'')")
                       : plantedDept(k));
    }
}
// A value wider than its column: the rows are tested once the file is
// written, so the statement runs and the build stops after it.
void writesAValueTooWide(const GenContext&, const StatementSink& sink) {
    sink(plantedDept(1));
    sink(QStringLiteral("INSERT INTO STKDept (CO, DeptCode, Description) VALUES (N'01', N'TOO-LONG-A-CODE', N'')"));
}

QString failureOf(GeneratorSpec planted) {
    QTemporaryDir tmp;
    BuildOptions o;
    o.outDir = tmp.path();
    o.today = testToday();
    auto overlay = std::make_shared<DemoOverlay>();
    overlay->generators.push_back(std::move(planted));
    o.overlay = overlay;
    try {
        buildDemo(o);
    } catch (const ScriptError& e) {
        return e.message();
    }
    return {};
}

TEST(DemoBuild, AGeneratorsFailuresNameTheStatementTheyCameAt) {
    const QStringList retail{QStringLiteral("retail")}, dept{QStringLiteral("STKDept")};
    QString m = failureOf({QStringLiteral("planted"), &writesThenFails, retail, dept, {}});
    EXPECT_TRUE(m.contains(QLatin1String("planted failure"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QLatin1String("statement 6000"))) << "every statement written before the failure ran: " << m.toStdString();

    gWritten = 0;
    m = failureOf({QStringLiteral("planted"), &writesARefusedStatement, retail, dept, {}});
    EXPECT_TRUE(m.contains(QLatin1String("gen:planted"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QLatin1String("statement 3001 [INSERT INTO STKDept"))) << m.toStdString();
    EXPECT_LT(gWritten.load(), 20000) << "the generator went on writing after the database refused its statement";
}

TEST(DemoBuild, ARowWiderThanItsColumnStopsTheBuild) {
    const QString m = failureOf({QStringLiteral("planted"), &writesAValueTooWide, {QStringLiteral("retail")}, {QStringLiteral("STKDept")}, {}});
    EXPECT_TRUE(m.startsWith(QLatin1String("retail: "))) << m.toStdString();
    EXPECT_TRUE(m.contains(QRegularExpression(
        QStringLiteral("String or binary data would be truncated in table 'STKDept', column 'DeptCode' \\(row \\d+\\)"))))
        << m.toStdString();
}

TEST(DemoBuild, FailedRebuildLeavesThePreviousDemoAsItWas) {
    QTemporaryDir tmp;
    BuildOptions o;
    o.outDir = tmp.path();
    o.today = testToday();
    buildDemo(o);
    {
        auto c = openDemoDatabase(tmp.path(), kCommonDB);
        c->execute("INSERT INTO vcErrorMessages (Suite, ErrorNo, Message) VALUES (N'BRANTEL', N'999', N'kept')");
    }
    // A folder where a database is built makes that database fail after the
    // ones before it were built.
    const QString blocked = QDir(tmp.path()).filePath(QString(kRetailDB) + ".db.building");
    ASSERT_TRUE(QDir().mkpath(blocked + "/x"));
    EXPECT_THROW(buildDemo(o), ScriptError);
    auto c = openDemoDatabase(tmp.path(), kCommonDB);
    EXPECT_EQ(count(*c, "vcErrorMessages", "ErrorNo = N'999'"), 1) << "the failed build replaced common.db";
    for (const QString& f : QDir(tmp.path()).entryList({"*.building*"}, QDir::Files))
        ADD_FAILURE() << "temporary file left behind: " << f.toStdString();
}

TEST(DemoBuild, BuildingIntoAFolderThatCannotBeMadeFailsWithItsName) {
    QTemporaryDir tmp;
    QFile blocker(tmp.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    BuildOptions o;
    o.outDir = tmp.filePath("file/demo");
    try {
        buildDemo(o);
        FAIL() << "a build into a folder below a file succeeded";
    } catch (const ScriptError& e) {
        EXPECT_TRUE(e.message().contains("file/demo")) << e.message().toStdString();
    }
}

TEST(DemoBuild, ASkippedGeneratorLeavesOnlyItsOwnRowsOut) {
    QTemporaryDir tmp;
    BuildOptions o;
    o.outDir = tmp.path();
    o.today = testToday();
    o.skipGenerators = {"sales_reports"};
    buildDemo(o);
    auto without = openDemoDatabase(tmp.path(), QLatin1String(kRetailDB));
    auto full = openDemoDatabase(demoDir(), QLatin1String(kRetailDB));
    const QString copies = "DocNo LIKE '92%' AND LEN(DocNo) = 8";
    EXPECT_GT(count(*full, "DOCHeader", copies), 0) << "the previous year's till sales";
    EXPECT_EQ(count(*without, "DOCHeader", copies), 0);
    EXPECT_EQ(count(*without, "STKMaster"), count(*full, "STKMaster")) << "the other generators still ran";
    EXPECT_EQ(count(*without, "DOCHeader", "TxTp = 'POSCSH' AND NOT (" + copies + ")"),
              count(*full, "DOCHeader", "TxTp = 'POSCSH' AND NOT (" + copies + ")"));
}

}  // namespace
