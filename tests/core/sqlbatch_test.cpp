// The batch executors, the data modules and the server date on real
// embedded databases.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysConfig.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/db/Connection.h"
#include "core/db/ConnectorChoice.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using brt::db::DbError;

namespace {

using fixture::readFile;

class EmbeddedBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        sg_ResetSession();
        sg_CreateDataModules();
        fixture::useRootFolder(dir_.path(), {"SQL", "Temp"});
        gCommonConnector = gLocalConnector = "SQLITE";
        gCommonHost = gLocalHost = dir_.path();
        gCommonDBName = "common";
        gLocalDBName = "till";
        sg_RecordedDialogs().clear();
        for (const char* db : {"common", "till", "Hardware", "Hardware_VPN"}) fixture::makeDatabaseFile(dir_.path(), db);
        ASSERT_TRUE(cData.ConnectDB_Common());
        ASSERT_TRUE(gData.ConnectDB_BRT("SQLITE", dir_.path(), "N", "", "", "Hardware"));
        gData.Brantel.Execute(
            "CREATE TABLE SysUser (RecID int IDENTITY(1,1), UserCode nvarchar(10), UserName nvarchar(30), "
            "UserPswd nvarchar(20))");
        gData.Brantel.Execute("INSERT INTO SysUser (UserCode, UserName, UserPswd) VALUES ('ANN', 'Ann', 'OldPass1')");
    }
    void TearDown() override {
        sg_CreateDataModules();
        sg_ClearSQL();
        sg_ClearSQL2();
        sg_ResetSession();
    }
    // What another workstation sees in the company database.
    QString passwordOf(const QString& user) {
        auto c = brt::db::makeConnection(brt::db::paramsFromConnector("SQLITE", dir_.path(), "Hardware", "", ""));
        c->open();
        const auto rs = c->query("SELECT UserPswd FROM SysUser WHERE UserCode = " + sg_Quoted(user));
        return rs.empty() ? QString("<no row>") : rs.value(0, 0).toString();
    }
    QTemporaryDir dir_;
};

TEST_F(EmbeddedBatchTest, ABatchCommitsWhole) {
    sg_AddSQL("UPDATE SysUser SET [UserPswd] = 'NewPass1' WHERE [UserCode] = 'ANN'", "NEW");
    sg_AddSQL("INSERT INTO SysUser (UserCode, UserName, UserPswd) VALUES ('BOB', 'Bob O''Neil', 'x')");
    ASSERT_TRUE(gData.brt_ExecSQL(1)) << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_EQ(passwordOf("ANN"), "NewPass1");
    EXPECT_EQ(passwordOf("BOB"), "x");
    EXPECT_FALSE(QFile::exists(sg_CompanySQLErrorFile()));
}

TEST_F(EmbeddedBatchTest, SecondStatementFailingLeavesNeitherChange) {
    sg_AddSQL("UPDATE SysUser SET [UserPswd] = 'NewPass1' WHERE [UserCode] = 'ANN'", "NEW");
    sg_AddSQL("INSERT INTO NoSuchTable (A) VALUES (1)");
    EXPECT_FALSE(gData.brt_ExecSQL(1));
    EXPECT_EQ(passwordOf("ANN"), "OldPass1") << "the first statement was rolled back with the second";
    EXPECT_EQ(readFile(gRootDir + "SQL/SQLError-Brantel.TXT"),
              "UPDATE SysUser SET [UserPswd] = '********' WHERE [UserCode] = 'ANN' ;\r\n"
              "INSERT INTO NoSuchTable (A) VALUES (1) ;\r\n");
    ASSERT_EQ(sg_RecordedDialogs().size(), 1);
    const QString box = sg_RecordedDialogs()[0];
    EXPECT_TRUE(box.startsWith("ErrorBox|SQL Error\r")) << box.toStdString();
    EXPECT_TRUE(box.contains("NoSuchTable")) << "the server's message under the heading: " << box.toStdString();
    EXPECT_FALSE(box.contains("NewPass1"));
    EXPECT_FALSE(gData.Brantel.InTransaction());

    // The connection is usable afterwards.
    sg_AddSQL("UPDATE SysUser SET UserName = 'Ann B' WHERE UserCode = 'ANN'", "NEW");
    EXPECT_TRUE(gData.brt_ExecSQL(1));
}

TEST_F(EmbeddedBatchTest, ATruncatedPasswordIsNotEchoedByTheMessage) {
    // The server names the value it would have cut.
    sg_AddSQL("UPDATE SysUser SET UserPswd = 'AVeryLongSecretPassword99' WHERE UserCode = 'ANN'", "NEW");
    EXPECT_FALSE(gData.brt_ExecSQL(1));
    ASSERT_EQ(sg_RecordedDialogs().size(), 1);
    EXPECT_FALSE(sg_RecordedDialogs()[0].contains("AVeryLongSecret")) << sg_RecordedDialogs()[0].toStdString();
    EXPECT_FALSE(readFile(sg_CompanySQLErrorFile()).contains("AVeryLongSecret"));
    EXPECT_EQ(passwordOf("ANN"), "OldPass1");
}

TEST_F(EmbeddedBatchTest, NoTransactionExecutorKeepsWhatRanBeforeTheFailure) {
    sg_AddSQL("UPDATE SysUser SET UserName = 'First' WHERE UserCode = 'ANN'", "NEW");
    sg_AddSQL("INSERT INTO NoSuchTable (A) VALUES (1)");
    EXPECT_FALSE(gData.brt_ExecSQL_NoTrans(1));
    gData.vQuery1.SetSQL("SELECT UserName FROM SysUser WHERE UserCode = 'ANN'");
    gData.vQuery1.Open();
    EXPECT_EQ(gData.vQuery1.FieldByName("UserName").AsString(), "First") << "without a transaction nothing is rolled back";
    EXPECT_TRUE(readFile(sg_CompanySQLErrorFile()).contains("NoSuchTable"));
}

TEST_F(EmbeddedBatchTest, CommonAndTillExecutors) {
    cData.BrantelCommon.Execute("CREATE TABLE vcVersions (PgmName nvarchar(20), Version nvarchar(10))");
    sg_AddSQL("INSERT INTO vcVersions (PgmName, Version) VALUES ('brtREP', '14.50.41')", "NEW");
    EXPECT_TRUE(cData.cmn_ExecSQL());
    cData.vcQuery1.SetSQL("SELECT Version FROM vcVersions WITH (NOLOCK) WHERE PgmName = 'brtREP'");
    cData.vcQuery1.Open();
    EXPECT_EQ(cData.vcQuery1.FieldByName("Version").AsString(), "14.50.41");

    sg_AddSQL("INSERT INTO vcVersions (PgmName, Version) VALUES ('brtREP', '14.50.42')", "NEW");
    sg_AddSQL("INSERT INTO vcNothing VALUES (1)");
    EXPECT_FALSE(cData.cmn_ExecSQL());
    cData.vcQuery1.Open();
    EXPECT_EQ(cData.vcQuery1.RecordCount(), 1) << "the failed common batch left nothing";
    EXPECT_TRUE(readFile(gRootDir + "CMNSQLError.TXT").contains("vcNothing"));

    ASSERT_FALSE(tData.BrantelTILL.Connected());
    sg_AddSQL("CREATE TABLE SYSTillControl (PCName nvarchar(20))", "NEW");
    EXPECT_TRUE(tData.til_ExecSQL(1)) << gLastError.toStdString();
    EXPECT_TRUE(tData.BrantelTILL.Connected()) << "the till executor connects on demand";
    EXPECT_TRUE(QFile::exists(dir_.path() + "/till.db"));
    sg_AddSQL("INSERT INTO SYSTillControl (PCName) VALUES ('PC1')", "NEW");
    sg_AddSQL("INSERT INTO SYSTillControl (Missing) VALUES ('PC2')");
    EXPECT_FALSE(tData.til_ExecSQL(1));
    EXPECT_TRUE(gLastError.startsWith("DataUTIL.til_ExecSQL - Error Executing SQL Command. Reason: ")) << gLastError.toStdString();
    tData.tQuery1.SetSQL("SELECT COUNT(*) AS N FROM SYSTillControl");
    tData.tQuery1.Open();
    EXPECT_EQ(tData.tQuery1.FieldByName("N").AsInteger(), 0);
}

TEST_F(EmbeddedBatchTest, ServerDateAndStamps) {
    const QString today = sg_GetServerDate();
    EXPECT_EQ(today, sg_FormatDate(QDate::currentDate())) << "the common server's date in the program's format";
    EXPECT_EQ(sg_GetDate(1), sg_FormatDate(QDate::currentDate().addDays(1)));
    EXPECT_EQ(sg_GetDate(-31), sg_FormatDate(QDate::currentDate().addDays(-31)));
    EXPECT_EQ(sg_DateToYMD(""), QDate::currentDate().toString("yyyyMMdd"));
    EXPECT_EQ(sg_GetTimeStamp().size(), 15);
    gUserCode = "ANN";
    gMacID = "PC1";
    const QString dto = sg_GetDTOFields();
    EXPECT_TRUE(dto.startsWith("[DTODate]  = '" + today + "',[DTOTime]  = '")) << dto.toStdString();
    EXPECT_TRUE(dto.endsWith("',[DTOUser]  = 'ANN',[DTOMacID] = 'PC1'")) << dto.toStdString();
}

TEST_F(EmbeddedBatchTest, ServerDateFailureShowsTheDialogAndRaises) {
    cData.CloseDB_Common();
    EXPECT_THROW(sg_GetServerDate(), DbError);
    ASSERT_EQ(sg_RecordedDialogs().size(), 1);
    EXPECT_TRUE(sg_RecordedDialogs()[0].startsWith("Error|999999|SQL Error on Table: XXXXX :-\r\n"))
        << sg_RecordedDialogs()[0].toStdString();
}

// Another workstation holds the company database locked past the time-out
// while a batch starts: the executor says so and keeps the batch, as for
// any other failure; nothing is thrown at the window that asked.
TEST_F(EmbeddedBatchTest, ADatabaseLockedByAnotherConnectionFailsTheBatchWithoutThrowing) {
    const int before = gConnectTimeout;
    gConnectTimeout = 1;
    ASSERT_TRUE(gData.ConnectDB_BRT("SQLITE", dir_.path(), "N", "", "", "Hardware"));
    auto other = brt::db::makeConnection(brt::db::paramsFromConnector("SQLITE", dir_.path(), "Hardware", "", ""));
    other->open();
    other->beginTransaction();
    other->execute("UPDATE SysUser SET UserName = 'Held' WHERE UserCode = 'ANN'");
    sg_AddSQL("UPDATE SysUser SET [UserName] = 'Ann Smith' WHERE [UserCode] = 'ANN'", "NEW");
    bool ok = true;
    EXPECT_NO_THROW(ok = gData.brt_ExecSQL(1));
    other->rollback();
    gConnectTimeout = before;
    EXPECT_FALSE(ok);
    ASSERT_EQ(sg_RecordedDialogs().size(), 1);
    EXPECT_TRUE(sg_RecordedDialogs()[0].contains("Lock request time out period exceeded.")) << sg_RecordedDialogs()[0].toStdString();
    EXPECT_EQ(readFile(gRootDir + "SQL/SQLError-Brantel.TXT"),
              "UPDATE SysUser SET [UserName] = 'Ann Smith' WHERE [UserCode] = 'ANN' ;\r\n");
    EXPECT_TRUE(sg_SQLBatch(1).isEmpty());
}

// A NUL in the text ends SQLite's reading of it; the batch must still end.
TEST_F(EmbeddedBatchTest, ANulCharacterInTheTextEndsTheBatch) {
    sg_AddSQL(QString("UPDATE SysUser SET [UserName] = 'x' WHERE [UserCode] = 'ANN'") + QChar(0) + "DELETE FROM SysUser", "NEW");
    EXPECT_FALSE(gData.brt_ExecSQL(1));
    EXPECT_EQ(passwordOf("ANN"), "OldPass1") << "the batch must fail whole";
    sg_RecordedDialogs().clear();
    sg_AddSQL(QString("INSERT INTO SysUser (UserCode, UserName) VALUES ('NUL', 'a") + QChar(0) + "b')", "NEW");
    EXPECT_TRUE(gData.brt_ExecSQL(1)) << sg_RecordedDialogs().join("\n").toStdString();
}

TEST_F(EmbeddedBatchTest, SessionNumberOfTheCompanyConnection) {
    QString spid;
    gData.BRT_GetSPID(spid);
    bool ok = false;
    EXPECT_GT(spid.toInt(&ok), 0) << spid.toStdString();
    EXPECT_TRUE(ok);
}

TEST_F(EmbeddedBatchTest, SecondaryDatabaseFromTheCommonRow) {
    cData.BrantelCommon.Execute(
        "CREATE TABLE vcSubDatabases (MainRecID int, ModCode nvarchar(5), DBConnector nvarchar(20), DBHost nvarchar(200), "
        "DBDBase nvarchar(50), DBUser nvarchar(20), DBPswd nvarchar(20))");
    gCompanyRecID = 3;
    EXPECT_TRUE(vpn_ConnectToVPNDB()) << "no row: nothing to open";
    EXPECT_FALSE(nData.BrantelVPN.Connected());
    cData.BrantelCommon.Execute("INSERT INTO vcSubDatabases VALUES (3, 'VPN', 'SQLITE', " + sg_Quoted(dir_.path()) +
                                ", 'Hardware_VPN', '', '')");
    EXPECT_TRUE(vpn_ConnectToVPNDB());
    ASSERT_TRUE(nData.BrantelVPN.Connected());
    sg_AddSQL("CREATE TABLE STKVpn (A int)", "NEW");
    EXPECT_TRUE(nData.vpn_ExecSQL());
    EXPECT_TRUE(QFile::exists(dir_.path() + "/Hardware_VPN.db"));
    vpn_CloseVPNDB();
    EXPECT_FALSE(nData.BrantelVPN.Connected());

    cData.BrantelCommon.Execute("DROP TABLE vcSubDatabases");
    EXPECT_FALSE(vpn_ConnectToVPNDB());
    ASSERT_EQ(sg_RecordedDialogs().size(), 1);
    EXPECT_TRUE(sg_RecordedDialogs()[0].startsWith("Error|VPN-001|SQL Error on Table: vcSubDatabases\r\n"))
        << sg_RecordedDialogs()[0].toStdString();
}

TEST_F(EmbeddedBatchTest, UnreachableDatabaseRaisesTheUnitsText) {
    // A file that is no database.
    QFile junk(dir_.path() + "/broken.db");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    gCommonDBName = "broken";
    try {
        cData.ConnectDB_Common();
        ADD_FAILURE() << "a database in a missing folder connected";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith("DataUCMN.CommonConnect - Failed to connect to database [broken]. Reason: "))
            << e.message().toStdString();
    }
    EXPECT_FALSE(cData.BrantelCommon.Connected());
}

}  // namespace

namespace {

// The start-up steps of this layer in their order: globals and folders, the
// workstation file, the common connection, today's date from it.
TEST(StartUp, FromTheWorkstationFileToTheCommonDatabase) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    sg_ResetSession();
    sg_CreateDataModules();
    qputenv("BRT_HOME", (dir.path() + "/home").toUtf8());
    qputenv("BRT_CONFIG_DIR", (dir.path() + "/cfg").toUtf8());
    QDir(dir.path()).mkpath("cfg");
    QDir(dir.path()).mkpath("data");
    {
        QFile f(dir.path() + "/cfg/MSHelp16.cnf");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[System]\r\nFormat=A\r\n[Common]\r\nConnector=SQLITE\r\nHost=%1/data\r\nDBName=common\r\n"
                               "Pswd=NotShown1\r\n[Local]\r\nConnector=SQLITE\r\nHost=%1/data\r\nDBName=till\r\n"
                               "[Till]\r\nCompany=01\r\nBranch=02\r\n")
                    .arg(dir.path())
                    .toUtf8());
    }
    sg_InitGlobals();
    ASSERT_TRUE(sg_ReadMachineConfig());
    EXPECT_EQ(gSessionKey, "01-02");
    fixture::makeDatabaseFile(dir.path() + "/data", "common");
    ASSERT_TRUE(cData.ConnectDB_Common());
    EXPECT_TRUE(QFile::exists(dir.path() + "/data/common.db"));
    EXPECT_FALSE(gCommonConnectString.contains("NotShown1"));
    EXPECT_EQ(sg_GetDate(0), sg_FormatDate(QDate::currentDate()));
    gModCode = "REP";
    sg_WriteSessionValue("DBDisplayName", "Hardware");
    EXPECT_TRUE(QFile::exists(dir.path() + "/home/Session/brtSSN-01-02.ini"));
    sg_CreateDataModules();
    qunsetenv("BRT_HOME");
    qunsetenv("BRT_CONFIG_DIR");
    sg_ResetSession();
}

TEST(StatementLines, OnlyALineBreakOutsideQuotesEndsAStatement) {
    const struct {
        const char* text;
        QStringList statements;
    } cases[] = {
        {"INSERT INTO T VALUES ('a');\nINSERT INTO T VALUES ('b');", {"INSERT INTO T VALUES ('a')", "INSERT INTO T VALUES ('b')"}},
        {"INSERT INTO T VALUES ('Account\r\nsale')", {"INSERT INTO T VALUES ('Account\r\nsale')"}},
        {"INSERT INTO T VALUES ('O''Brien\nline two', 'x')\nSELECT 1", {"INSERT INTO T VALUES ('O''Brien\nline two', 'x')", "SELECT 1"}},
        {"SELECT [odd\nname] FROM T ;  \n\n  ", {"SELECT [odd\nname] FROM T"}},
        {"INSERT a ; INSERT b ;", {"INSERT a ; INSERT b"}},
        {"  \n ; \n", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(sg_StatementLines(QString::fromUtf8(c.text)), c.statements) << c.text;
}

}  // namespace
