// The logic behind the system dialogs: the "System Error" steps with the
// stored suite messages, the other wrappers' texts, and the start-up version
// check, against a small common database on the embedded engine.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SysVersion.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/db/DbError.h"
#include "core/ui/QtDialogHost.h"

#include <QApplication>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using brt::db::ConnectParams;

class CommonDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        sg_ResetSession();
        sg_SetDialogHost(nullptr);
        sg_RecordedDialogs().clear();
        sg_RecordedErrors().clear();
        sg_ClearSQL();
        gRootDir = dir.path() + "/";
        gSuite = "BRT";
        gMacID = "WS-TILL-01";
        gExeName = "brtREP.exe";
        gProgramVersion = "14.50.41";
        gProgramTitle = "BRANTEL Reports";
        dbFile = dir.filePath("BrantelCommon.db");
        ConnectParams p;
        p.transport = brt::db::TransportKind::Sqlite;
        p.dialect = brt::db::DialectKind::Translation;
        p.database = dbFile;
        cData.BrantelCommon.Open(p);
        exec("CREATE TABLE vcErrorMessages ([Suite] nvarchar(10), [ErrorNo] nvarchar(10), "
             "[Message] nvarchar(200), [Comment] nvarchar(400))");
        exec("CREATE TABLE vcVersions ([Suite] nvarchar(10), [PgmName] nvarchar(40), [Description] nvarchar(80), "
             "[Version] nvarchar(20), [LastUpd] nvarchar(10), [LastPCName] nvarchar(20))");
    }
    void TearDown() override {
        cData.BrantelCommon.Close();
        sg_SetDialogHost(nullptr);
        sg_ResetSession();
    }

    void exec(const QString& sql) { cData.BrantelCommon.Execute(sql); }
    QString one(const QString& sql) {
        auto rs = cData.BrantelCommon.Execute(sql);
        return rs.rowCount() ? rs.value(0, 0).toString() : QStringLiteral("<no row>");
    }
    // A statement straight on the file, past the dialect layer (for what the
    // program itself never does, such as a trigger that refuses updates).
    void rawExec(const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbFile.toUtf8().constData(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
    QString lastErrorLine() const {
        return sg_RecordedDialogs().isEmpty() ? QString() : sg_RecordedDialogs().last();
    }

    QTemporaryDir dir;
    QString dbFile;
};

// ---- sg_ShowError ---------------------------------------------------------

TEST_F(CommonDbTest, StoredMessageReplacesTheCallersAndBringsItsComment) {
    exec("INSERT INTO vcErrorMessages VALUES ('BRT', '7', 'Stock item is locked by another user', "
         "'Wait for the other user to finish')");
    exec("INSERT INTO vcErrorMessages VALUES ('POS', '7', 'Wrong suite', 'Wrong suite')");
    for (const char* no : {"&7", "&007", "& 7"}) {
        sg_RecordedErrors().clear();
        sg_ShowError(no, "caller's text", "TfrmRST013", "LoadData");
        ASSERT_EQ(sg_RecordedErrors().size(), 1) << no;
        const ErrorDialogData d = sg_RecordedErrors().first();
        EXPECT_EQ(d.xErrorNo, QString(no)) << "the error number is shown as given, with its &";
        EXPECT_EQ(d.xMessage, "\rStock item is locked by another user") << no;
        EXPECT_EQ(d.xComment, "\rWait for the other user to finish") << no;
        EXPECT_EQ(d.xPrgName, "TfrmRST013");
        EXPECT_EQ(d.xRoutine, "LoadData");
        EXPECT_EQ(d.xVersion, "14.50.41");
        EXPECT_TRUE(gLastError.isEmpty() && gLastErrorComment.isEmpty())
            << "the look-up's texts must not outlive the dialog";
    }
}

TEST_F(CommonDbTest, WithoutStoredRowTheCallersMessageAndNoComment) {
    exec("INSERT INTO vcErrorMessages VALUES ('BRT', '8', 'Another message', 'Another comment')");
    struct Case {
        const char* errorNo;
        const char* why;
    };
    const Case cases[] = {
        {"&7", "no row 7"},
        {"&x7", "not a whole number: no look-up"},
        {"&", "nothing after the &"},
        {"7", "no & so no look-up"},
        {"&8x", "not a whole number even though 8 exists"},
    };
    for (const auto& c : cases) {
        sg_RecordedErrors().clear();
        sg_ShowError(c.errorNo, "Branch 02 has no warehouse", "SysLoadData", "sld_GetWH");
        ASSERT_EQ(sg_RecordedErrors().size(), 1) << c.why;
        const ErrorDialogData d = sg_RecordedErrors().first();
        EXPECT_EQ(d.xMessage, "\rBranch 02 has no warehouse") << c.why;
        EXPECT_EQ(d.xErrorNo, QString(c.errorNo)) << c.why;
        EXPECT_EQ(d.xComment, "\r") << c.why << ": no stored row, no comment";
    }
}

TEST_F(CommonDbTest, WithoutStoredRowTheWindowHidesTheCommentAndIs320High) {
    QtDialogHost host;
    sg_SetDialogHost(&host);
    int height = 0;
    bool commentShown = true;
    QString message;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        height = w->height();
        commentShown = w->findChild<QGroupBox*>("pnlComment")->isVisible();
        QTest::keyClick(w, Qt::Key_Return);
    });
    sg_ShowError("&7", "Branch 02 has no warehouse", "SysLoadData", "sld_GetWH");
    EXPECT_EQ(height, 320);
    EXPECT_FALSE(commentShown);

    exec("INSERT INTO vcErrorMessages VALUES ('BRT', '7', 'Stored', 'Call the office')");
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        height = w->height();
        commentShown = w->findChild<QGroupBox*>("pnlComment")->isVisible();
        QTest::keyClick(w, Qt::Key_Return);
    });
    sg_ShowError("&7", "Branch 02 has no warehouse", "SysLoadData", "sld_GetWH");
    EXPECT_EQ(height, 411);
    EXPECT_TRUE(commentShown);
}

TEST_F(CommonDbTest, FailingLookUpShowsItsOwnErrorThenTheCallersMessage) {
    exec("DROP TABLE vcErrorMessages");
    sg_ShowError("&7", "Branch 02 has no warehouse", "SysLoadData", "sld_GetWH");
    const QStringList lines = sg_RecordedDialogs();
    ASSERT_EQ(lines.size(), 2) << lines.join(" / ").toStdString();
    EXPECT_TRUE(lines[0].startsWith("Error|999999|SQL Error on Table: vcErrorMessages :-\r"))
        << lines[0].toStdString();
    EXPECT_EQ(sg_RecordedErrors()[0].xPrgName, "SysFuncGlobal");
    EXPECT_EQ(lines[1], "Error|&7|Branch 02 has no warehouse")
        << "the caller's report must still reach the user";
}

TEST_F(CommonDbTest, GetErrorMessagePassesAFailureOn) {
    exec("DROP TABLE vcErrorMessages");
    EXPECT_THROW(sg_GetErrorMessage(7), brt::db::DbError);
    ASSERT_EQ(sg_RecordedDialogs().size(), 1);
    EXPECT_TRUE(sg_RecordedDialogs()[0].startsWith("Error|999999|"));
}

TEST_F(CommonDbTest, GetErrorMessageFillsTheErrorTexts) {
    exec("INSERT INTO vcErrorMessages VALUES ('BRT', '12', 'Message twelve', 'Comment twelve')");
    gLastError = "old";
    gLastErrorComment = "old";
    EXPECT_FALSE(sg_GetErrorMessage(11));
    EXPECT_TRUE(gLastError.isEmpty()) << "a miss empties the error texts";
    EXPECT_TRUE(gLastErrorComment.isEmpty());
    EXPECT_TRUE(sg_GetErrorMessage(12));
    EXPECT_EQ(gLastError, "Message twelve");
    EXPECT_EQ(gLastErrorComment, "Comment twelve");
    gSuite = "O'Neil";  // quoted, not spliced
    EXPECT_FALSE(sg_GetErrorMessage(12));
}

TEST(ShowError, ClearsTheWholeReturnArea) {
    sg_ResetSession();
    sg_SetDialogHost(nullptr);
    for (int i = 1; i <= 15; ++i) gRetText[i] = "kept";
    for (int i = 1; i <= 12; ++i) {
        gRetInteger[i] = 7;
        gRetValue[i] = 1.5;
    }
    for (int i = 1; i <= 6; ++i) gRetBoolean[i] = true;
    sg_ShowError("300006", "Period closed", "TfrmRST013", "ValidateAP");
    for (int i = 1; i <= 15; ++i) EXPECT_TRUE(gRetText[i].isEmpty()) << "gRetText" << i << " survived the dialog";
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(gRetInteger[i], 0) << "gRetInteger" << i;
        EXPECT_EQ(gRetValue[i], 0.0) << "gRetValue" << i;
    }
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(gRetBoolean[i]) << "gRetBoolean" << i;
}

TEST(ShowError, PendingLogTextReachesTheNextDialogOnly) {
    sg_ResetSession();
    sg_SetDialogHost(nullptr);
    sg_RecordedErrors().clear();
    gPendingLogText = "Posting batch 12";
    sg_ShowError("999999", "first", "A", "a");
    sg_ShowError("999999", "second", "A", "a");
    EXPECT_TRUE(gPendingLogText.isEmpty()) << "a shown log text is used up";
    gPendingLogText = "   ";
    sg_ShowError("999999", "third", "A", "a");
    ASSERT_EQ(sg_RecordedErrors().size(), 3);
    EXPECT_EQ(sg_RecordedErrors()[0].xLogMsg, "Posting batch 12");
    EXPECT_TRUE(sg_RecordedErrors()[1].xLogMsg.isEmpty()) << "the log text is shown once";
    EXPECT_TRUE(sg_RecordedErrors()[2].xLogMsg.isEmpty()) << "blank log text is not shown";
    EXPECT_EQ(sg_RecordedErrors()[0].xComment, "\r");
}

TEST(Wrappers, PutTheirLineBreaksBeforeTheText) {
    sg_ResetSession();
    sg_SetDialogHost(nullptr);
    sg_RecordedDialogs().clear();
    sg_SetRecordedAnswer(true);
    sg_ShowInfo("Saved", 0);
    sg_ShowMessage("Done", 2000);
    sg_ShowWarning("Careful", 0);
    EXPECT_TRUE(sg_AskYesNo("Delete Filter", "Delete it ?"));
    EXPECT_TRUE(sg_ConfirmPrint("Print it ?"));
    sg_SetRecordedAnswer(false);
    EXPECT_FALSE(sg_AskYesNo("Delete Filter", "Delete it ?"));
    sg_ShowAccessDenied("REP [12]", "SysFuncBrantel", "sfbrt_CheckUserAccess", 2);
    EXPECT_EQ(sg_RecordedDialogs(), QStringList({"Info|\r\rSaved", "Message|\rDone", "Warning|\rCareful",
                                                 "YesNo|Delete Filter|\r\rDelete it ?", "Print|Print it ?",
                                                 "YesNo|Delete Filter|\r\rDelete it ?",
                                                 "AccessDenied|REP [12]|SysFuncBrantel|sfbrt_CheckUserAccess"}));
}

// ---- the version check ----------------------------------------------------

TEST(CompareVersions, ByNumericParts) {
    struct Case {
        const char *a, *b;
        int sign;
    };
    const Case cases[] = {
        {"14.50.41", "14.49.41", 1}, {"14.49.41", "14.50.41", -1}, {"14.50.41", "14.50.41", 0},
        {"14.51.01", "14.50.41", 1}, {"14.5.1", "14.49.41", -1},   {"15.0.0", "14.99.99", 1},
        {"14.50", "14.50.0", 0},     {"14.50.41", "14.50.041", 0}, {"", "14.50.41", -1},
    };
    for (const auto& c : cases) {
        const int got = sg_CompareVersions(c.a, c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " against " << c.b;
    }
}

TEST_F(CommonDbTest, FirstStartRecordsTheProgram) {
    EXPECT_TRUE(sg_CheckEXEVersion());
    EXPECT_EQ(one("SELECT CONCAT([Suite], '|', [PgmName], '|', [Description], '|', [Version], '|', [LastPCName]) "
                  "FROM vcVersions"),
              "BRT|brtREP|BRANTEL Reports|14.50.41|WS-TILL-01");
    EXPECT_EQ(one("SELECT LEN([LastUpd]) FROM vcVersions"), "10") << "the date is recorded as yyyy/mm/dd";
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty()) << "a first start shows nothing";
}

TEST_F(CommonDbTest, ProgramNameWithoutExtensionIsUsedWhole) {
    gExeName = "brantel-reports";
    exec("INSERT INTO vcVersions VALUES ('BRT', 'brantel-reports', 'Reports', '14.49.41', '2024/01/02', 'WS1')");
    EXPECT_TRUE(sg_CheckEXEVersion());
    EXPECT_EQ(one("SELECT [Version] FROM vcVersions WHERE [PgmName] = 'brantel-reports'"), "14.50.41");
    EXPECT_EQ(one("SELECT COUNT(*) FROM vcVersions"), "1") << "the program's own row is updated, no other";
}

TEST_F(CommonDbTest, SameVersionStartsWithoutDialogAndTakesTheTitle) {
    gProgramTitle.clear();
    exec("INSERT INTO vcVersions VALUES ('BRT', 'brtREP', 'Brantel Reports Module', '14.50.41', '2024/01/02', 'WS1')");
    EXPECT_TRUE(sg_CheckEXEVersion());
    EXPECT_EQ(gSystemVersion, "14.50.41");
    EXPECT_EQ(gProgramTitle, "Brantel Reports Module") << "a blank title takes the recorded description";
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty());
}

TEST_F(CommonDbTest, NewerProgramRecordsItsVersionAndContinues) {
    exec("INSERT INTO vcVersions VALUES ('BRT', 'brtREP', 'Reports', '14.49.41', '2024/01/02', 'WS1')");
    exec("INSERT INTO vcVersions VALUES ('POS', 'brtREP', 'Reports', '14.49.41', '2024/01/02', 'WS1')");
    EXPECT_TRUE(sg_CheckEXEVersion()) << "14.50.41 after recorded 14.49.41 should start";
    EXPECT_EQ(sg_RecordedDialogs(), QStringList({"VersionMismatch|14.50.41|14.49.41"}));
    EXPECT_EQ(one("SELECT CONCAT([Version], '|', [LastPCName]) FROM vcVersions WHERE [Suite] = 'BRT'"),
              "14.50.41|WS-TILL-01");
    EXPECT_EQ(one("SELECT [Version] FROM vcVersions WHERE [Suite] = 'POS'"), "14.49.41")
        << "another suite's row must stay";
}

TEST_F(CommonDbTest, OlderProgramEndsTheStartUp) {
    exec("INSERT INTO vcVersions VALUES ('BRT', 'brtREP', 'Reports', '14.51.01', '2024/01/02', 'WS1')");
    EXPECT_FALSE(sg_CheckEXEVersion()) << "14.50.41 before recorded 14.51.01 must not start";
    EXPECT_EQ(one("SELECT [Version] FROM vcVersions"), "14.51.01") << "an older program records nothing";
}

TEST_F(CommonDbTest, ShorterPartsCompareAsNumbersNotAsDigitStrings) {
    // Joined digits would make 14.5.1 (1451) older than 14.49.41 (144941)
    // and 14.50.41 newer than 9.99.999 only by luck; parts decide.
    gProgramVersion = "14.50.41";
    exec("INSERT INTO vcVersions VALUES ('BRT', 'brtREP', 'Reports', '9.99.999', '2024/01/02', 'WS1')");
    EXPECT_TRUE(sg_CheckEXEVersion());
    EXPECT_EQ(one("SELECT [Version] FROM vcVersions"), "14.50.41");
}

TEST_F(CommonDbTest, FailedRecordEndsTheStartUp) {
    exec("INSERT INTO vcVersions VALUES ('BRT', 'brtREP', 'Reports', '14.49.41', '2024/01/02', 'WS1')");
    rawExec("CREATE TRIGGER vcVersions_locked BEFORE UPDATE ON vcVersions BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    EXPECT_FALSE(sg_CheckEXEVersion()) << "a newer program whose record fails must not start";
    EXPECT_EQ(one("SELECT [Version] FROM vcVersions"), "14.49.41");
}

TEST_F(CommonDbTest, FailingReadShows900004AndPassesTheErrorOn) {
    exec("DROP TABLE vcVersions");
    EXPECT_THROW(sg_CheckEXEVersion(), brt::db::DbError);
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    const ErrorDialogData d = sg_RecordedErrors().first();
    EXPECT_EQ(d.xErrorNo, "900004");
    EXPECT_TRUE(d.xMessage.startsWith("\rSQL Error on Table: vcVersions :-\r")) << d.xMessage.toStdString();
    EXPECT_EQ(d.xPrgName, "SysFuncGlobal");
    EXPECT_EQ(d.xRoutine, "sg_CheckEXEVersion");
}

TEST_F(CommonDbTest, VersionWindowCloseRecordsANewerVersion) {
    exec("INSERT INTO vcVersions VALUES ('BRT', 'brtREP', 'Reports', '14.49.41', '2024/01/02', 'WS1')");
    QtDialogHost host;
    sg_SetDialogHost(&host);
    QString caption;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        caption = w->windowTitle();
        QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_TRUE(sg_CheckEXEVersion());
    EXPECT_EQ(caption, "BRANTEL : Program Version Mismatch");
    EXPECT_EQ(one("SELECT [Version] FROM vcVersions"), "14.50.41");
}

TEST_F(CommonDbTest, VersionWindowCtrlF12GoesOnWithoutRecording) {
    exec("INSERT INTO vcVersions VALUES ('BRT', 'brtREP', 'Reports', '14.51.01', '2024/01/02', 'WS1')");
    QtDialogHost host;
    sg_SetDialogHost(&host);
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key_F12, Qt::ControlModifier);
    });
    EXPECT_TRUE(sg_CheckEXEVersion());
    EXPECT_EQ(one("SELECT [Version] FROM vcVersions"), "14.51.01");
}

}  // namespace
