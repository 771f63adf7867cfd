// The tool's "run" command: a T-SQL script against a database file, each
// result set printed as tab-separated rows; errors end it non-zero and
// change nothing.
#include "demo/support/DemoTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace demotest;

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out, err;
};

ToolRun runTool(const QStringList& args, const QByteArray& stdinData = {}) {
    QProcess p;
    p.start(builtProgram("demo/brantel-demo"), args);
    if (!p.waitForStarted(10000)) return {};
    if (!stdinData.isEmpty()) p.write(stdinData);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString writeScript(const QTemporaryDir& tmp, const QString& name, const QString& text) {
    const QString path = tmp.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
    return path;
}

TEST(DemoRun, PrintsEachResultSetAsTabSeparatedRows) {
    QTemporaryDir tmp;
    const QString db = tmp.filePath("t.db");
    const QString script = writeScript(tmp, "a.sql",
                                       "CREATE TABLE T (RecID int IDENTITY(1,1) NOT NULL, Code nvarchar(10), Qty int);\n"
                                       "INSERT INTO T (Code, Qty) VALUES (N'A1', 3);\n"
                                       "INSERT INTO T (Code, Qty) VALUES (N'B2', NULL);\n"
                                       "SELECT Code, Qty FROM T WITH (NOLOCK) ORDER BY Code;\n"
                                       "GO\n"
                                       "SELECT TOP 1 Code AS [First Code] FROM T WHERE Code = 'a1  ';\n");
    const ToolRun r = runTool({"run", "--db", db, "--create", script});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Code\tQty\nA1\t3\nB2\tNULL\n\nFirst Code\nA1\n");
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

TEST(DemoRun, ReadsTheScriptFromStandardInputAgainstTheDemo) {
    const ToolRun r = runTool({"run", "--db", QDir(sharedDemoDir()).filePath("KestrelHW.db"), "-"},
                          "SELECT CO, Branch, BRName FROM SysBranch WHERE BranchCategory = N'H'");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "CO\tBranch\tBRName\n01\tHO\tKestrel Head Office\n");
}

TEST(DemoRun, AFailingStatementEndsNonZeroAndChangesNothing) {
    QTemporaryDir tmp;
    const QString db = tmp.filePath("t.db");
    ASSERT_EQ(runTool({"run", "--db", db, "--create", writeScript(tmp, "s.sql", "CREATE TABLE T (Code nvarchar(4))")}).exitCode, 0);
    const ToolRun r = runTool({"run", "--db", db,
                           writeScript(tmp, "f.sql", "INSERT INTO T (Code) VALUES (N'ok');\nSELECT Nope FROM Missing;")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("statement 2")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Missing")) << "the server's message names the table: " << r.err.toStdString();
    const ToolRun after = runTool({"run", "--db", db, writeScript(tmp, "c.sql", "SELECT COUNT(*) AS N FROM T")});
    EXPECT_EQ(after.out, "N\n0\n") << "the insert before the failure was kept";
}

TEST(DemoRun, RefusesAMissingDatabaseUnlessAskedToCreateIt) {
    QTemporaryDir tmp;
    const QString script = writeScript(tmp, "s.sql", "SELECT 1 AS One");
    const ToolRun r = runTool({"run", "--db", tmp.filePath("typo.db"), script});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("typo.db")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(tmp.filePath("typo.db"))) << "a mistyped database name made a new file";
    const ToolRun bad = runTool({"run", "--db", tmp.filePath("x.db")});
    EXPECT_EQ(bad.exitCode, 2) << "no script given";
}

TEST(DemoRun, BuildCommandWritesDatabasesAndConfiguration) {
    QTemporaryDir tmp;
    const ToolRun r = runTool({"build", "--out", tmp.filePath("demo"), "--config", tmp.filePath("cfg"), "--quiet",
                           "--today", "2024/03/15"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(tmp.filePath("cfg/MSHelp16.cnf")));
    EXPECT_TRUE(QFile::exists(tmp.filePath("demo/common.db")));
    EXPECT_EQ(dumpDatabase(tmp.filePath("demo/KestrelHW.db")), dumpDatabase(QDir(sharedDemoDir()).filePath("KestrelHW.db")));
    EXPECT_EQ(runTool({"build", "--out", tmp.path(), "--scale", "0"}).exitCode, 2);
    EXPECT_EQ(runTool({"build", "--out", tmp.path(), "--today", "15/03/2024"}).exitCode, 2);
}

}  // namespace
