// Data modules, their connect failures, the lost-connection rule and the
// batch executors, against a fake connection that drops and fails on demand.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysConfig.h"
#include "core/support/FakeConnection.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using brt::db::DbError;

namespace {

using fixture::readFile;

// Runs the global data modules against a fake server that records each open, command and commit.
// Tests steer it through openError, failOn, dropNext and result, then compare its log and
// committed lists with the session globals, the recorded dialogs and the error files.
class DataModuleTest : public ::testing::Test {
protected:
    // The session is reset before its globals are filled, so the reset cannot undo them. Both the
    // common and the till database use the temporary folder as host.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        sg_ResetSession();
        sg_CreateDataModules();
        server_ = installFakeServer();
        fixture::useRootFolder(dir_.path(), {"SQL", "Temp"});
        gCommonConnector = gLocalConnector = "SQLITE";
        gCommonHost = gLocalHost = dir_.path();
        gCommonDBName = "common";
        gLocalDBName = "till";
        gCommonUser = "sa";
        gCommonPswd = gLocalPswd = "Sup3rSecret";
        sg_RecordedDialogs().clear();
        // A statement containing this text fails, with a message that names 'Nowhere'. Tests that
        // need a failing command just use that table name.
        server_->failOn = "Nowhere";
    }
    // Modules, batches and session values are globals that outlive the fixture object, so lines
    // left by one test would otherwise run in the next.
    void TearDown() override {
        sg_CreateDataModules();
        removeFakeServer();
        sg_ClearSQL();
        sg_ClearSQL2();
        sg_ResetSession();
    }
    // Deleted with the fixture object, after TearDown, so the error files stay readable for the
    // whole test.
    QTemporaryDir dir_;
    std::shared_ptr<FakeServer> server_;
};

// ---- connecting ----

TEST_F(DataModuleTest, ConnectFailureTextsNameUnitDatabaseAndReason) {
    // Each module has its own connect routine with its own parameters, so a row holds the call as
    // a function.
    struct Case {
        const char* what;
        std::function<void()> connect;
        QString expected;
    };
    // The name in brackets is the database, taken from the session globals for common and till and
    // from the last argument for the others. Company and remote share one prefix, and the till's
    // text has a line break and a colon where the others say "Reason:".
    const Case cases[] = {
        {"common", [] { cData.ConnectDB_Common(); },
         "DataUCMN.CommonConnect - Failed to connect to database [common]. Reason: Login failed for ********"},
        {"company", [] { gData.ConnectDB_BRT("SQLITE", "/x", "N", "Sup3rSecret", "sa", "Hardware"); },
         "DataUBRT.BrantelConnect - Failed to connect to database [Hardware]. Reason: Login failed for ********"},
        {"remote", [] { gData.ConnectDB_Remote("SQLITE", "/x", "N", "Sup3rSecret", "sa", "BrantelControl"); },
         "DataUBRT.BrantelConnect - Failed to connect to database [BrantelControl]. Reason: Login failed for ********"},
        {"till", [] { tData.ConnectDB_TIL(); },
         "DataUTIL.ConnectDB_TIL - Failed to connect to database [till].\r\n: Login failed for ********"},
        {"secondary", [] { nData.ConnectDB_VPN("SQLITE", "/x", "N", "Sup3rSecret", "sa", "Hardware_VPN"); },
         "DataUVPN.CommonConnect - Failed to connect to database [Hardware_VPN]. Reason: Login failed for ********"},
    };
    // openError is spent by one failed open, as the till executor test shows by connecting right
    // after one, so it has to be set again for each row.
    for (const auto& c : cases) {
        // The server echoes the password: the raised text must not.
        server_->openError = "Login failed for Sup3rSecret";
        try {
            c.connect();
            // Records a failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << c.what << ": connecting with a refused login did not raise";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::Connect) << c.what;
            EXPECT_EQ(e.message(), c.expected) << c.what;
        }
    }
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty()) << "connect failures are raised, not shown";
}

TEST_F(DataModuleTest, DisplayCopiesHideThePassword) {
    ASSERT_TRUE(cData.ConnectDB_Common());
    ASSERT_TRUE(tData.ConnectDB_TIL());
    // Uses another password than the session's, so hiding just the one from the globals would not
    // be enough.
    ASSERT_TRUE(gData.ConnectDB_BRT("SQLITE", "h", "N", "CoPass99", "sa", "Hardware"));
    for (const QString* s : {&gCommonConnectString, &gTillConnectString, &gCompanyConnectString}) {
        EXPECT_TRUE(s->contains("Password=********;")) << s->toStdString();
        EXPECT_FALSE(s->contains("Sup3rSecret") || s->contains("CoPass99")) << s->toStdString();
    }
    // The rest of the string stays readable; only the password is masked.
    EXPECT_TRUE(gCompanyConnectString.contains("Database=Hardware;"));
}

TEST_F(DataModuleTest, ConnectingAnOpenConnectionClosesItsDataSetsFirst) {
    ASSERT_TRUE(cData.ConnectDB_Common());
    server_->result = brt::db::ResultSet({{"CO"}});
    server_->result.addRow({QVariant("01")});
    cData.vcQuery1.SetSQL("SELECT CO FROM vcSettings");
    cData.vcQuery1.Open();
    ASSERT_TRUE(cData.vcQuery1.Active());
    // The second connect on an open connection: it closes the data set opened above and raises the
    // count of opens from 1 to 2.
    ASSERT_TRUE(cData.ConnectDB_Common());
    EXPECT_FALSE(cData.vcQuery1.Active()) << "a reconnect leaves no data set open";
    EXPECT_EQ(server_->opens, 2);
    EXPECT_NE(cData.FindQuery("VCQUERY1"), nullptr) << "queries are found by name in any case";
    // The total is 73. Adding or removing a query in this module means changing the figure here.
    EXPECT_EQ(gData.QueryNames().size(), 57 + 16) << "company and remote queries of gData";
}

TEST_F(DataModuleTest, FieldsReadAsTheProgramExpects) {
    ASSERT_TRUE(cData.ConnectDB_Common());
    server_->result = brt::db::ResultSet({{"Code"}, {"Qty"}, {"Price"}, {"Flag"}, {"Stamp"}, {"Nothing"}});
    // Midnight is chosen for the first stamp because a time of 00:00:00 is left out of the text;
    // the second row has a real time, which is shown. The last column holds a null in both rows.
    server_->result.addRow({QVariant("A1"), QVariant(qlonglong(3)), QVariant(12.5), QVariant("Y"),
                            QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), QVariant()});
    // 0.1 + 0.2 is stored as 0.30000000000000004; cut to fifteen significant digits it reads
    // "0.3".
    server_->result.addRow({QVariant("B2"), QVariant(qlonglong(4)), QVariant(0.1 + 0.2), QVariant("N"),
                            QVariant(QDateTime(QDate(2024, 3, 6), QTime(7, 8, 9))), QVariant()});
    // A reference to the module's own query, which works on the connection opened above.
    BrtQuery& q = cData.vcQuery2;
    q.SetSQL("SELECT ...");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    // The column is called "Code", so this also checks that field names are found in any case.
    EXPECT_EQ(q.FieldByName("code").AsString(), "A1");
    EXPECT_EQ(q.FieldByName("Qty").AsInteger(), 3);
    EXPECT_DOUBLE_EQ(q.FieldByName("Price").AsFloat(), 12.5);
    EXPECT_TRUE(q.FieldByName("Flag").AsBoolean());
    EXPECT_EQ(q.FieldByName("Stamp").AsString(), "2024/03/05");
    // A null is told apart by IsNull(), yet reads as empty text and raises nothing.
    EXPECT_TRUE(q.FieldByName("Nothing").IsNull());
    EXPECT_EQ(q.FieldByName("Nothing").AsString(), "");
    q.Next();
    EXPECT_EQ(q.FieldByName("Price").AsString(), "0.3") << "fifteen significant digits";
    EXPECT_EQ(q.FieldByName("Stamp").AsString(), "2024/03/06 07:08:09");
    // The second Next() steps past the last of the two rows, and only then is Eof() true.
    q.Next();
    EXPECT_TRUE(q.Eof());
    // An unknown column raises an error, unlike a known column without a value.
    EXPECT_THROW(q.FieldByName("Missing"), DbError);
}

TEST_F(DataModuleTest, CloseRoutinesCloseTheirQueries) {
    ASSERT_TRUE(gData.ConnectDB_BRT("SQLITE", "h", "N", "p", "sa", "Hardware"));
    server_->result = brt::db::ResultSet({{"A"}});
    // Opens two plain queries and one report data set, to show that the first close routine below
    // tells them apart.
    for (BrtQuery* q : {&gData.vQuery1, &gData.qryRebMst, &gData.cds01}) {
        q->SetSQL("SELECT A FROM T");
        q->Open();
    }
    // Closes queries only; the connection itself stays open until CloseDB_BRT().
    gData.Close_Query_BRT();
    EXPECT_FALSE(gData.vQuery1.Active());
    EXPECT_FALSE(gData.qryRebMst.Active());
    EXPECT_TRUE(gData.cds01.Active()) << "the report data sets are the viewer's to close";
    EXPECT_TRUE(gData.Brantel.Connected());
    gData.CloseDB_BRT();
    EXPECT_FALSE(gData.cds01.Active()) << "closing the connection closes every data set on it";
    EXPECT_FALSE(gData.Brantel.Connected());
    EXPECT_NO_THROW(gData.Disconnect_BRT()) << "closing a closed connection does nothing";
}

TEST_F(DataModuleTest, SessionNumberFailureShowsTheDialogAndRaises) {
    QString spid;
    ASSERT_TRUE(gData.ConnectDB_BRT("SQLITE", "h", "N", "p", "sa", "Hardware"));
    server_->result = brt::db::ResultSet({{"SPID"}});
    // The number comes back as an integer and is handed to the caller as the text "57".
    server_->result.addRow({QVariant(qlonglong(57))});
    gData.BRT_GetSPID(spid);
    EXPECT_EQ(spid, "57");
    // Replaces the default trigger, so the statement that asks for the session number is now the
    // one to fail. The fake's message still names 'Nowhere'.
    server_->failOn = "@@SPID";
    EXPECT_THROW(gData.BRT_GetSPID(spid), DbError);
    // The failure is reported twice on purpose: the user sees the dialog and the caller still gets
    // the exception.
    EXPECT_EQ(sg_RecordedDialogs(), QStringList{"Error|999999|SQL Error on Table: SPID :-\r\nInvalid object name 'Nowhere'."});
}

// ---- the lost-connection rule ----

TEST_F(DataModuleTest, CommonConnectionReopensADataSetAfterADrop) {
    ASSERT_TRUE(cData.ConnectDB_Common());
    server_->result = brt::db::ResultSet({{"SDate"}});
    server_->result.addRow({QVariant("2024-03-05 10:00:00")});
    // The next command loses the connection. Opening the query must then connect again and repeat
    // the SELECT, which takes the opens from 1 to 2 without the caller noticing.
    server_->dropNext = 1;
    cData.vcQuery1.SetSQL("SELECT current_timestamp as SDate");
    ASSERT_NO_THROW(cData.vcQuery1.Open());
    EXPECT_EQ(cData.vcQuery1.RecordCount(), 1);
    EXPECT_EQ(server_->opens, 2) << "the connection was opened again";
}

TEST_F(DataModuleTest, TillConnectionRunsAStatementAgainOutsideATransaction) {
    ASSERT_TRUE(tData.ConnectDB_TIL());
    server_->dropNext = 1;
    tData.tQuery1.SetSQL("UPDATE SYSTillControl SET Flag = 'Y'");
    ASSERT_NO_THROW(tData.tQuery1.ExecSQL());
    // The exact list matters: an empty one would mean the update was lost with the drop, and two
    // entries that it was applied twice.
    EXPECT_EQ(server_->committed, QStringList{"UPDATE SYSTillControl SET Flag = 'Y'"}) << "run once more, once";
}

TEST_F(DataModuleTest, ASecondDropIsNotRetriedAgain) {
    ASSERT_TRUE(cData.ConnectDB_Common());
    // The first drop uses up the one repeat, and the second hits that repeat. The error then goes
    // to the caller marked as a lost connection, which sets it apart from a failed statement.
    server_->dropNext = 2;
    cData.vcQuery3.SetSQL("DELETE FROM vcX");
    try {
        cData.vcQuery3.ExecSQL();
        ADD_FAILURE() << "two drops in a row must reach the caller";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConnectionLost);
    }
    EXPECT_TRUE(server_->committed.isEmpty());
}

TEST_F(DataModuleTest, CompanyConnectionHasNoRule) {
    ASSERT_TRUE(gData.ConnectDB_BRT("SQLITE", "h", "N", "p", "sa", "Hardware"));
    // The same single drop that the common and till connections survive. Here it is raised at
    // once, and the count of opens stays at 1.
    server_->dropNext = 1;
    gData.vQuery1.SetSQL("SELECT 1");
    EXPECT_THROW(gData.vQuery1.Open(), DbError) << "a lost company connection surfaces as an error";
    EXPECT_EQ(server_->opens, 1);
}

TEST_F(DataModuleTest, ADropInsideABatchTransactionIsNeverRunAgain) {
    ASSERT_TRUE(cData.ConnectDB_Common());
    sg_AddSQL("INSERT INTO vcVersions (PgmName) VALUES ('A')", "NEW");
    sg_AddSQL("INSERT INTO vcVersions (PgmName) VALUES ('B')");
    // The drop takes the open transaction with it. Repeating the command on a new connection would
    // run it outside that transaction, so the executor has to give up, unlike the single
    // statements above.
    server_->dropNext = 1;
    EXPECT_FALSE(cData.cmn_ExecSQL()) << "the lost transaction fails the batch";
    EXPECT_TRUE(server_->committed.isEmpty()) << "nothing of the batch may be applied outside its transaction";
    // The fake logs a dropped command as "DROPPED" instead of its text, so an INSERT in the log
    // could only come from a second sending.
    EXPECT_EQ(server_->log.count("DROPPED"), 1);
    EXPECT_FALSE(server_->log.join("|").contains("INSERT")) << "the batch was not sent again: " << server_->log.join("|").toStdString();
    // The batch is emptied after the failure as well; its text survives in the error file, from
    // which it can be recovered.
    EXPECT_TRUE(gSQLMemo1.isEmpty());
    EXPECT_TRUE(readFile(sg_CommonSQLErrorFile()).contains("VALUES ('B') ;"));

    // The next batch, outside any transaction of the lost connection, works.
    sg_AddSQL("INSERT INTO vcVersions (PgmName) VALUES ('C')", "NEW");
    EXPECT_TRUE(cData.cmn_ExecSQL());
    EXPECT_EQ(server_->committed, QStringList{"INSERT INTO vcVersions (PgmName) VALUES ('C')"});
}

// ---- batches ----

TEST_F(DataModuleTest, AddingLines) {
    // Each line is stored with " ;" added, and the batch text ends every line with CRLF, so A and
    // B give "A ;\r\nB ;\r\n".
    sg_AddSQL("A", "NEW");
    sg_AddSQL("B");
    EXPECT_EQ(sg_SQLBatchText(1), "A ;\r\nB ;\r\n");
    sg_AddSQL("C", "new");
    EXPECT_EQ(gSQLMemo1, QStringList{"C ;"}) << "NEW in lower case empties the batch first";
    // Only the whole word empties the batch: "NEWER" and an empty option both append, leaving C, D
    // and E.
    sg_AddSQL("D", "NEWER");
    sg_AddSQL("E", "");
    EXPECT_EQ(gSQLMemo1, (QStringList{"C ;", "D ;", "E ;"}));
    sg_AddSQL2("X", "NEW");
    EXPECT_EQ(sg_SQLBatch(2), QStringList{"X ;"});
    // Compares addresses, not contents, to show that number 7 yields the very same list as batch
    // 2.
    EXPECT_EQ(&sg_SQLBatch(7), &gSQLMemo2) << "every number but 1 is batch 2";
    sg_ClearSQL();
    sg_ClearSQL2();
    EXPECT_TRUE(gSQLMemo1.isEmpty() && gSQLMemo2.isEmpty());
}

TEST_F(DataModuleTest, EmptyBatchesSendNothing) {
    // Not even connected: an empty batch must not touch the connection.
    EXPECT_TRUE(gData.brt_ExecSQL(1));
    // All the executors report success for an empty batch, so callers need not test for one first.
    EXPECT_TRUE(gData.brt_ExecSQL_NoTrans(2));
    EXPECT_TRUE(cData.cmn_ExecSQL());
    EXPECT_TRUE(tData.til_ExecSQL(1));
    EXPECT_TRUE(nData.vpn_ExecSQL());
    EXPECT_TRUE(server_->log.isEmpty()) << server_->log.join("|").toStdString();
    EXPECT_EQ(server_->opens, 0) << "the till executor connects only for a batch";
}

TEST_F(DataModuleTest, BatchNumberThreeRunsBatchTwo) {
    ASSERT_TRUE(gData.ConnectDB_BRT("SQLITE", "h", "N", "p", "sa", "Hardware"));
    // Both batches are filled, so running the wrong one would show in the committed list.
    sg_AddSQL("UPDATE One SET x = 1", "NEW");
    sg_AddSQL2("UPDATE Two SET x = 2", "NEW");
    gLastError = "old";
    EXPECT_TRUE(gData.brt_ExecSQL(3));
    EXPECT_EQ(gLastError, "") << "cleared first";
    EXPECT_EQ(server_->committed, QStringList{"UPDATE Two SET x = 2"});
    EXPECT_EQ(gSQLMemo1, QStringList{"UPDATE One SET x = 1 ;"}) << "batch 1 untouched";
    EXPECT_TRUE(gSQLMemo2.isEmpty());
    // The log has the raw text with " ;" and CRLF, whereas the committed list has the bare
    // statement. The opening entry comes from the connect above.
    EXPECT_EQ(server_->log, (QStringList{"OPEN", "BEGIN", "UPDATE Two SET x = 2 ;\r\n", "COMMIT"})) << "one command, one transaction";
}

TEST_F(DataModuleTest, CompanyBatchFailureRollsBackWritesTheFileAndShowsTheBox) {
    ASSERT_TRUE(gData.ConnectDB_BRT("SQLITE", "h", "N", "p", "sa", "Hardware"));
    // The first statement would succeed by itself, so an empty committed list proves that it was
    // rolled back when the second failed. Its column name is what causes the value to be masked in
    // the file, as no secret was marked.
    sg_AddSQL("UPDATE SysUser SET [UserPswd] = 'NewPass1' WHERE [UserCode] = 'ANN'", "NEW");
    sg_AddSQL("INSERT INTO Nowhere (A) VALUES (1)");
    EXPECT_FALSE(gData.brt_ExecSQL(1));
    EXPECT_TRUE(server_->committed.isEmpty()) << "neither change remains";
    EXPECT_TRUE(gSQLMemo1.isEmpty()) << "a failure leaves the batch empty";
    // The box shows the server's reason but not the statement; that goes to the file only.
    EXPECT_EQ(sg_RecordedDialogs(), QStringList{"ErrorBox|SQL Error\rInvalid object name 'Nowhere'."});
    EXPECT_EQ(readFile(gRootDir + "SQL/SQLError-Brantel.TXT"),
              "UPDATE SysUser SET [UserPswd] = '********' WHERE [UserCode] = 'ANN' ;\r\n"
              "INSERT INTO Nowhere (A) VALUES (1) ;\r\n");

    // The next failure replaces the file.
    sg_AddSQL("DELETE FROM Nowhere", "NEW");
    EXPECT_FALSE(gData.brt_ExecSQL_NoTrans(1));
    EXPECT_EQ(readFile(sg_CompanySQLErrorFile()), "DELETE FROM Nowhere ;\r\n");
    // Looks only at the log after the first batch's rollback. If there were no rollback,
    // lastIndexOf() would give -1 and the whole log would be searched, where the first BEGIN makes
    // the check fail.
    EXPECT_FALSE(server_->log.mid(server_->log.lastIndexOf("ROLLBACK") + 1).contains("BEGIN"))
        << "the no-transaction executor starts no transaction";
}

// Nothing of the database layer is thrown at the window that asked, not
// even a failure to start the transaction: false, the report and the file.
TEST_F(DataModuleTest, CompanyBatchOnAClosedConnectionFailsWithTheReport) {
    sg_AddSQL("UPDATE X SET a = 1", "NEW");
    // Starts as true, so the false checked below must come from the executor.
    bool ok = true;
    EXPECT_NO_THROW(ok = gData.brt_ExecSQL(1));
    EXPECT_FALSE(ok);
    // Must hold before back() is used on the list.
    ASSERT_FALSE(sg_RecordedDialogs().isEmpty());
    EXPECT_TRUE(sg_RecordedDialogs().back().startsWith("ErrorBox|SQL Error\r")) << sg_RecordedDialogs().back().toStdString();
    EXPECT_EQ(readFile(sg_CompanySQLErrorFile()), "UPDATE X SET a = 1 ;\r\n");
}

TEST_F(DataModuleTest, TillExecutorConnectsOnDemandAndReportsInLastError) {
    sg_AddSQL("UPDATE SYSTillControl SET A = 1", "NEW");
    server_->openError = "Server is down";
    // A failed connect is raised before the batch is touched, so the caller can try again with the
    // same lines.
    EXPECT_THROW(tData.til_ExecSQL(1), DbError) << "the connect error reaches the caller";
    EXPECT_EQ(gSQLMemo1.size(), 1) << "and the batch is kept";

    // The open error was spent by the first attempt, so this one connects and runs the batch that
    // was kept.
    EXPECT_TRUE(tData.til_ExecSQL(1)) << "connected on demand";
    EXPECT_EQ(server_->committed, QStringList{"UPDATE SYSTillControl SET A = 1"});

    sg_AddSQL("UPDATE Nowhere SET A = 1", "NEW");
    // Once connected, a failing statement is handled differently from a failing connect: the
    // result is false, the reason is in gLastError and nothing is raised.
    EXPECT_FALSE(tData.til_ExecSQL(1));
    EXPECT_EQ(gLastError, "DataUTIL.til_ExecSQL - Error Executing SQL Command. Reason: Invalid object name 'Nowhere'.");
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty()) << "no dialog";
    EXPECT_EQ(readFile(gSQLDir + "SQLError-TILL.log"), "UPDATE Nowhere SET A = 1 ;\r\n");
}

TEST_F(DataModuleTest, SilentExecutorsWriteTheirOwnFiles) {
    ASSERT_TRUE(cData.ConnectDB_Common());
    ASSERT_TRUE(nData.ConnectDB_VPN("SQLITE", "h", "N", "p", "sa", "Hardware_VPN"));
    sg_AddSQL("DELETE FROM Nowhere", "NEW");
    // Neither executor clears or sets this value, so a caller has only the false result and the
    // file to go by.
    gLastError = "untouched";
    EXPECT_FALSE(cData.cmn_ExecSQL());
    // Both modules run the same shared batch 1, so it is filled afresh for the second executor.
    sg_AddSQL("UPDATE Nowhere SET b = 2", "NEW");
    EXPECT_FALSE(nData.vpn_ExecSQL());
    EXPECT_EQ(gLastError, "untouched");
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty());
    // Each executor has a file of its own, so the second failure does not overwrite the first
    // one's text.
    EXPECT_EQ(readFile(gRootDir + "CMNSQLError.TXT"), "DELETE FROM Nowhere ;\r\n");
    EXPECT_EQ(readFile(gRootDir + "Temp/VPNSQLError.SQL"), "UPDATE Nowhere SET b = 2 ;\r\n");
}

TEST_F(DataModuleTest, AMarkedBatchHidesItsSecretInFileAndMessage) {
    ASSERT_TRUE(gData.ConnectDB_BRT("SQLITE", "h", "N", "p", "sa", "Hardware"));
    // The column gives no hint; the caller marks the batch with the value.
    sg_AddSQL("UPDATE vcSettings SET [Secret] = 'Hunter22' WHERE RecID = 1", "NEW");
    sg_AddSQL("INSERT INTO Nowhere VALUES ('Hunter22')");
    // Marked after the lines are in place. The value occurs in both statements, and every
    // occurrence has to be hidden.
    sg_MarkSQLSecret(1, "Hunter22");
    server_->failOn = "Nowhere";
    EXPECT_FALSE(gData.brt_ExecSQL(1));
    const QString file = readFile(sg_CompanySQLErrorFile());
    EXPECT_FALSE(file.contains("Hunter22")) << file.toStdString();
    EXPECT_TRUE(file.contains("WHERE RecID = 1")) << "the rest of the statement stays readable";
    // A mark that outlived its batch would go on masking text in later, unrelated ones.
    EXPECT_FALSE(sg_SQLBatchHasSecret(1)) << "the mark goes with the batch";
    for (const auto& d : sg_RecordedDialogs()) EXPECT_FALSE(d.contains("Hunter22"));
}

// ---- the secondary database ----

TEST_F(DataModuleTest, SecondaryDatabaseWithoutARowOpensNothing) {
    ASSERT_TRUE(cData.ConnectDB_Common());
    // The record number selects the company's row and appears as '7' in the statement checked
    // below.
    gCompanyRecID = 7;
    // Columns but no row: the company has no secondary database, which counts as success and opens
    // nothing.
    server_->result = brt::db::ResultSet({{"DBConnector"}, {"DBHost"}, {"DBDBase"}, {"DBUser"}, {"DBPswd"}});
    EXPECT_TRUE(vpn_ConnectToVPNDB());
    EXPECT_FALSE(nData.BrantelVPN.Connected());
    EXPECT_TRUE(server_->log.contains("SELECT * FROM vcSubDatabases  WHERE MainRecID = '7' AND ModCode = 'VPN'"))
        << server_->log.join("|").toStdString();

    // The same result now has a row, and its values become the connect parameters.
    server_->result.addRow({QVariant("SQLITE"), QVariant("h"), QVariant("Hardware_VPN"), QVariant("sa"), QVariant("pw")});
    EXPECT_TRUE(vpn_ConnectToVPNDB());
    EXPECT_TRUE(nData.BrantelVPN.Connected());
    EXPECT_TRUE(vpn_CloseVPNDB());
    EXPECT_FALSE(nData.BrantelVPN.Connected());

    // The server's reason contains the password "pw" from the row. The dialog lists driver, host
    // and database but neither the password nor that reason, and the caller gets false instead of
    // an exception.
    server_->openError = "refused pw";
    EXPECT_FALSE(vpn_ConnectToVPNDB());
    ASSERT_EQ(sg_RecordedDialogs().size(), 1);
    EXPECT_EQ(sg_RecordedDialogs()[0],
              "Error|VPN-002|Error Connecting to VPN Database\r\nDriver: SQLITE\r\nHost: h\r\nDatabase: Hardware_VPN");
}

}  // namespace
