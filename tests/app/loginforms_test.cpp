// The password log-in form's checks, the till-schema version kept per
// workstation, the default-password and expiry rules and the password
// changes, on the demo databases.
#include "app/support/ShellFixture.h"

#include "app/SysLogInForms.h"
#include "app/TfrmCMN999.h"
#include "app/TfrmCMN999A.h"
#include "app/TfrmCMN999B.h"
#include "app/TfrmCMN999E.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QStyle>
#include <QTest>

using namespace shelltest;

namespace {

using Focus = TLogInSequence::Focus;

// Starts the program up to the log-in with a known default password. DEMO's password is the one
// value it restores by itself; a test that changes other rows puts them back at its end.
class LogInForms : public Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        CommandLineLogIn none;
        ASSERT_EQ(sg_StartupBeforeLogIn({}, &none), kExitOk);
        sg_LogInSettings().defaultPassword = "ABC123";
    }
    void TearDown() override {
        sg_LogInSettings().defaultPassword.clear();
        // Tests change the demo user's password; the next one finds it as built.
        if (gData.Brantel.Connected()) {
            sg_AddSQL("UPDATE SysUser SET UserPswd = 'DEMO1' WHERE UserCode = 'DEMO'", "NEW");
            gData.brt_ExecSQL(1);
        }
        Shell::TearDown();
    }
    // Gives each row as its columns joined by a bar, so an empty column shows as two bars in a
    // row.
    QStringList tillRows(const QString& sql) {
        BrtQuery q("qryTill", &tData.BrantelTILL);
        q.SetSQL(sql);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) {
            QStringList r;
            for (int c = 0; c < q.FieldCount(); ++c) r << q.Fields(c).AsString();
            out << r.join('|');
        }
        return out;
    }
};

constexpr const char* kKestrel = "Kestrel Hardware & Building Supplies";

// The parts are compared as numbers against the program's 14.47.41. 9.9.9 is older because 9 is
// below 14, and 14.100.0 is newer because 100 is above 47; a comparison as text would get both
// wrong. A blank version asks for the upgrade, and a trailing blank does not matter.
TEST(TillVersion, ComparesPartByPart) {
    const struct {
        const char* stored;
        bool upgrade;
    } cases[] = {{"", true}, {"   ", true}, {"14.47.40", true}, {"9.9.9", true}, {"14.47.41", false},
                 {"14.100.0", false}, {"15.0.0", false}, {"14.47.41 ", false}};
    for (const auto& c : cases)
        EXPECT_EQ(slic_UpgradeNeeded(QLatin1String(c.stored)), c.upgrade) << "stored version \"" << c.stored << "\"";
}

// Each case passes the checks before its own and fails at the next one, so the message and the
// focus show the order: user code, password, company chosen, company known, reserved user,
// password correct.
TEST_F(LogInForms, ChecksComeInOrderBeforeAnyLogIn) {
    TLogInSequence s;
    // A null message means that the text is not checked: for the wrong password only the refusal,
    // the focus and the missing session count.
    const struct {
        const char *user, *pswd, *db, *message;
        Focus focus;
    } cases[] = {
        {"", "X", kKestrel, "User Code Cannot be Blank", Focus::UserCode},
        {"DEMO", "  ", kKestrel, "Please enter your Password", Focus::Password},
        {"DEMO", "DEMO1", " ", "Select the Log-In Company", Focus::Database},
        {"DEMO", "DEMO1", "No Such Company", "Selected Database has NOT Settings Defined", Focus::Database},
        {"SYSTEMX", "SYS999", kKestrel, "The SYSTEM user code is RESERVED", Focus::UserCode},
        // The database is verified before the user code is looked at.
        {"SYSTEMX", "SYS999", "No Such Company", "Selected Database has NOT Settings Defined", Focus::Database},
        {"DEMO", "WRONG", kKestrel, nullptr, Focus::UserCode},
    };
    for (const auto& c : cases) {
        QString message;
        // Starts from None, so that a focus left unset shows up as a mismatch.
        Focus focus = Focus::None;
        EXPECT_FALSE(s.ok(c.user, c.pswd, c.db, &message, &focus)) << c.user << "/" << c.pswd << " was let in";
        if (c.message) { EXPECT_EQ(message, QLatin1String(c.message)) << c.user << "/" << c.pswd; }
        EXPECT_EQ(int(focus), int(c.focus)) << c.user << "/" << c.pswd;
        EXPECT_NE(gLogInResult, "0") << "a refused log-in left a session";
    }
}

// Follows the first log-in of a workstation: the till tables are built, and one SYSTillControl row
// keeps the version that lets later log-ins skip the work.
TEST_F(LogInForms, FirstLogInUpgradesTheTillDatabaseAndRecordsTheVersion) {
    TLogInSequence s;
    QString message;
    ASSERT_TRUE(s.ok("DEMO", "DEMO1", kKestrel, &message, nullptr)) << message.toStdString();
    EXPECT_EQ(gUserCode, "DEMO");
    // PCName holds gMacID and the MacID column stays blank, hence the two bars in the expected
    // row; both dates are today's.
    const QStringList rows = tillRows("SELECT PCName, MacID, DBVersion, LastMaint, LastUpgrade FROM SYSTillControl");
    ASSERT_EQ(rows.size(), 1) << rows.join(" / ").toStdString();
    // The row was made before the pass (the demo till database has the
    // table), then the pass recorded its version.
    EXPECT_EQ(rows[0].toStdString(), (gMacID + "||14.47.41|" + sg_GetDate(0) + "|" + sg_GetDate(0)).toStdString());
    EXPECT_TRUE(tData.BrantelTILL.Native()->catalogue().tableExists("STKMaster") ||
                tData.BrantelTILL.Native()->catalogue().tables().size() > 100)
        << "the schema pass did not build the till tables";
    // The stored version is current: the next log-in skips the pass.
    QString stored;
    // Reads the version back through the program's own check and not through SQL, so the write and
    // the later decision are tested together.
    slic_CheckDBVersions(&stored);
    EXPECT_EQ(stored, "14.47.41");
    EXPECT_FALSE(slic_UpgradeNeeded(stored));
}

TEST_F(LogInForms, DefaultPasswordForcesAChangeAndCancellingKeepsTheFormOpen) {
    // A user whose password is the default one.
    TLogInSequence s;
    // A normal log-in comes first because it opens the company connection that the update needs.
    ASSERT_TRUE(s.ok("DEMO", "DEMO1", kKestrel, nullptr, nullptr));
    sg_AddSQL("UPDATE SysUser SET UserPswd = 'ABC123' WHERE UserCode = 'DEMO'", "NEW");
    ASSERT_TRUE(gData.brt_ExecSQL(1));
    int asked = 0;
    bool answer = false;
    // The callback only reports an answer and saves no password, so DEMO still has the default one
    // at the second attempt and is asked again: asked goes from 1 to 2.
    s.forcePasswordChange = [&](const QString& user) {
        ++asked;
        EXPECT_EQ(user, "DEMO");
        return answer;
    };
    QString message;
    Focus focus = Focus::None;
    EXPECT_FALSE(s.ok("DEMO", "ABC123", kKestrel, &message, &focus));
    EXPECT_EQ(asked, 1);
    // A cancelled change is a refused log-in, with the focus back on the user code.
    EXPECT_EQ(int(focus), int(Focus::UserCode));
    answer = true;
    EXPECT_TRUE(s.ok("DEMO", "ABC123", kKestrel, &message, &focus));
    EXPECT_EQ(asked, 2);
}

// The password is good up to and including its date plus the allowed days. Set ten days ago with
// ten days allowed it ends today and still holds; set eleven days ago it ended yesterday. A blank
// or unreadable date counts as expired.
TEST_F(LogInForms, ExpiredPasswordForcesAChange) {
    gUserPswdExp = "Y";
    const struct {
        QString date;
        int days;
        bool expired;
    } cases[] = {
        {sg_GetDate(-10), 10, false},  // expires today: still good
        {sg_GetDate(-11), 10, true},
        {sg_GetDate(0), 0, false},
        {"", 30, true},
        {"not a date", 30, true},
    };
    for (const auto& c : cases) {
        // The check reads the session globals, so the cases need no log-in and no database row.
        gUserPswdDate = c.date;
        gUserPswdExpDays = c.days;
        EXPECT_EQ(slf_PasswordExpired(sg_GetDate(0)), c.expired) << "set " << c.date.toStdString() << " + " << c.days;
    }
    // The blank date would count as expired with expiry on, which shows that the switch is looked
    // at first.
    gUserPswdExp = "N";
    gUserPswdDate = "";
    EXPECT_FALSE(slf_PasswordExpired(sg_GetDate(0))) << "without expiry nothing expires";
}

// Both kinds of change share one check, and only the texts for blank and differing passwords
// depend on the flag. Blank comes before differing: an empty first and X as second give the blank
// message.
TEST_F(LogInForms, NewPasswordRules) {
    // The current password is taken from the session, so the test sets it there.
    gUserPassword = "DEMO1";
    // Entries are compared without surrounding blanks: ABC123 with and without a trailing blank
    // agree and are then refused as the default, and DEMO1 between blanks is still the current
    // password.
    const struct {
        const char *p1, *p2;
        const char *forced, *requested;
    } cases[] = {
        {"", "X", "Passwords cannot be Blank", "NEW Passwords cannot be Blank"},
        {"NEW1", "NEW2", "The Two Passwords DONT Match", "The Two NEW Passwords DONT Match"},
        {"ABC123", "ABC123 ", "Password cannot be the Default Password", "Password cannot be the Default Password"},
        {" DEMO1 ", "DEMO1", "New Password cannot be the same as the Current Password",
         "New Password cannot be the same as the Current Password"},
        {"NEW1", " NEW1", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(slf_CheckNewPassword(c.p1, c.p2, false), QLatin1String(c.forced)) << c.p1 << "/" << c.p2;
        EXPECT_EQ(slf_CheckNewPassword(c.p1, c.p2, true), QLatin1String(c.requested)) << c.p1 << "/" << c.p2;
    }
}

// Two entries that differ are refused with nothing saved; once they agree, the password and its
// date are written and the form returns OK.
TEST_F(LogInForms, ForcedChangeSavesTheNewPasswordWithoutShowingIt) {
    TLogInSequence s;
    ASSERT_TRUE(s.ok("DEMO", "DEMO1", kKestrel, nullptr, nullptr));
    TfrmCMN999A form;
    form.xUserCode = "DEMO";
    ASSERT_TRUE(form.FormShow());
    EXPECT_EQ(form.edUser->text(), "DEMO - Dana Merrow");
    form.edPswd1->setText("NEWPW7");
    form.edPswd2->setText("NEWPW8");
    EXPECT_EQ(form.btnOKClick(), "The Two Passwords DONT Match");
    form.edPswd2->setText("NEWPW7");
    // Drops the dialogs of the refused attempt, so that the list below holds only what the saving
    // showed.
    takeDialogs();
    EXPECT_EQ(form.btnOKClick(), "");
    EXPECT_EQ(form.xReturn, "OK");
    // The whole list is compared, so a further dialog, or one that shows the new password, would
    // fail here.
    EXPECT_EQ(takeDialogs(), QStringList{"Message|New Password Updated"});
    // The date has to move with the password, because the expiry rule counts from PswdDate.
    EXPECT_EQ(companyRows("SELECT UserPswd, PswdDate FROM SysUser WHERE UserCode = 'DEMO'"),
              QStringList{"NEWPW7|" + sg_GetDate(0)});
    // Put the demo password back for the other tests.
    sg_AddSQL("UPDATE SysUser SET UserPswd = 'DEMO1' WHERE UserCode = 'DEMO'", "NEW");
    ASSERT_TRUE(gData.brt_ExecSQL(1));
}

// The current password is checked before the new ones: blank first, then wrong, and only then do
// the rules for new passwords apply.
TEST_F(LogInForms, RequestedChangeChecksTheCurrentPasswordAndAudits) {
    TLogInSequence s;
    ASSERT_TRUE(s.ok("DEMO", "DEMO1", kKestrel, nullptr, nullptr));
    TfrmCMN999B form;
    form.xUserCode = gUserCode;
    ASSERT_TRUE(form.FormShow());
    EXPECT_EQ(form.btnOKClick(), "Enter the Current Password");
    form.edCurrPswd->setText("WRONG");
    EXPECT_EQ(form.btnOKClick(), "Current Password is INVALID");
    form.edCurrPswd->setText("DEMO1");
    form.edPswd1->setText("DEMO1");
    form.edPswd2->setText("DEMO1");
    EXPECT_EQ(form.btnOKClick(), "New Password cannot be the same as the Current Password");
    form.edPswd1->setText("FRESH9");
    form.edPswd2->setText("FRESH9");
    EXPECT_EQ(form.btnOKClick(), "");
    EXPECT_TRUE(form.saved);
    EXPECT_EQ(companyRows("SELECT UserPswd FROM SysUser WHERE UserCode = 'DEMO'"), QStringList{"FRESH9"});
    // The refused attempts above must leave no trace: exactly one audit row is expected, from the
    // change that was saved.
    const QStringList audit = companyRows("SELECT FormCode, Account, FieldName FROM SysAudit WHERE FormCode = 'UTL912'");
    EXPECT_EQ(audit, QStringList{"UTL912|DEMO|USERPSWD"});
    // Reads all columns of the audit row, so the password would be found in whichever one held it.
    for (const QString& row : companyRows("SELECT * FROM SysAudit WHERE FormCode = 'UTL912'"))
        EXPECT_FALSE(row.contains("FRESH9")) << "the audit row holds the new password";
    sg_AddSQL("UPDATE SysUser SET UserPswd = 'DEMO1' WHERE UserCode = 'DEMO'", "NEW");
    ASSERT_TRUE(gData.brt_ExecSQL(1));
}

TEST_F(LogInForms, PasswordFormLogsInAndThePickerChoosesTheDatabase) {
    TfrmCMN999 form;
    auto* combo = form.findChild<QComboBox*>("cmbDatabase");
    ASSERT_NE(combo, nullptr);
    // The picker below chooses row 1, which needs a second database.
    ASSERT_GE(combo->count(), 2) << "the demo has two company databases";
    EXPECT_EQ(combo->itemText(0), kKestrel);
    // The picker: Esc hides its find field first, a second Esc leaves without
    // a choice; Enter chooses.
    sg_SetModalRunner([](QDialog& d) {
        // The cast to a reference throws if another dialog comes up, so a wrong form cannot pass
        // unnoticed.
        auto& picker = dynamic_cast<TfrmCMN999E&>(d);
        // isVisibleTo tells whether the field would show if the picker did, which works although
        // the runner never shows the picker.
        EXPECT_TRUE(picker.edFind->isVisibleTo(&picker));
        picker.escape();
        EXPECT_FALSE(picker.edFind->isVisibleTo(&picker));
        // Result 0 together with the hidden field means that Esc was used up by the field.
        EXPECT_EQ(picker.result(), 0) << "the first Esc closed the picker";
        picker.grdMain->selectRow(1);
        picker.selectRow(picker.grdMain->currentRow());
        // Stands for an accepted dialog, so the log-in form takes the chosen database over into
        // its combo.
        return 1;
    });
    form.acSelectDBExecute();
    EXPECT_EQ(combo->currentIndex(), 1);
    // Back to the first company before logging in, as the picker had moved the combo to the
    // second.
    combo->setCurrentIndex(0);
    form.findChild<QLineEdit*>("edUserCode")->setText("DEMO");
    form.findChild<QLineEdit*>("edUserPswd")->setText("BAD");
    form.btnOKClick();
    // The form stays open after a refusal and keeps the user code, so only the password is set
    // again below.
    EXPECT_EQ(form.xReturn, "START") << "a refused log-in closed the form";
    form.findChild<QLineEdit*>("edUserPswd")->setText("DEMO1");
    form.btnOKClick();
    EXPECT_EQ(form.xReturn, "OK") << form.panelMessage().toStdString();
    EXPECT_EQ(gCO, "01");
}

TEST_F(LogInForms, PasswordFormCaptionAndPasswordCharacter) {
    QString caption;
    sg_SetModalRunner([&caption](QDialog& d) {
        // The caption is set while the form is being shown, so the runner has to show it before
        // reading the title.
        d.show();
        caption = d.windowTitle();
        d.hide();
        return 0;
    });
    // Set before the form is made, to a text of its own, so that the check cannot pass on a
    // caption built into the form.
    gProgramTitle = "BRANTEL : Reports";
    // The runner closes the form without a log-in, and the result is then the form's starting
    // value.
    EXPECT_EQ(slf_PasswordForm(), "START");
    EXPECT_EQ(caption, "BRANTEL : Reports") << "the form's show gives the caption back to the program title";
    TfrmCMN999 form;
    auto* pswd = form.findChild<QLineEdit*>("edUserPswd");
    ASSERT_NE(pswd, nullptr);
    // The style is asked with the edit itself as the widget, because the masking character may be
    // set for that field alone.
    EXPECT_EQ(pswd->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, pswd), int('#'));
}

TEST_F(LogInForms, AFailedTillConnectionStopsWithItsOwnReport) {
    // The till connection has to be closed first, or the log-in could go on with the open one and
    // not notice the wrong host.
    tData.CloseDB_TIL();
    const QString host = gLocalHost;
    gLocalHost = home.filePath("no/till/here");
    TLogInSequence s;
    QString message;
    // Empties the list, so that the last dialog found below comes from this log-in.
    takeDialogs();
    EXPECT_FALSE(s.ok("DEMO", "DEMO1", kKestrel, &message, nullptr));
    const QStringList d = takeDialogs();
    ASSERT_FALSE(d.isEmpty());
    // Only the start is compared, as the rest of the text names the database.
    EXPECT_TRUE(d.last().startsWith("ErrorBox|DataUTIL.ConnectDB_TIL - Failed to connect to database [")) << d.join(" / ").toStdString();
    // gLocalHost is a global that later log-ins read, so it gets its value back.
    gLocalHost = host;
}

// Differs from the first log-in on the demo's till in one column: the row is made new here and its
// LastMaint stays blank, while there it is today's date.
TEST_F(LogInForms, ANewTillDatabaseGetsItsRowWithABlankLastMaint) {
    tData.CloseDB_TIL();
    const QString host = gLocalHost, name = gLocalDBName;
    // The log-in finds the file from gLocalHost as the folder and gLocalDBName as the name without
    // .db. It is created empty, so the tables all come from the schema pass.
    QFile empty(home.filePath("newtill.db"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    gLocalHost = home.path();
    gLocalDBName = "newtill";
    TLogInSequence s;
    QString message;
    ASSERT_TRUE(s.ok("DEMO", "DEMO1", kKestrel, &message, nullptr)) << message.toStdString();
    EXPECT_EQ(tillRows("SELECT PCName, MacID, DBVersion, LastMaint, LastUpgrade FROM SYSTillControl"),
              QStringList{gMacID + "||14.47.41||" + sg_GetDate(0)});
    // Closed before the globals change back, so that the next log-in connects to the demo's till
    // and does not keep this one.
    tData.CloseDB_TIL();
    gLocalHost = host;
    gLocalDBName = name;
}

// Neither way of typing works: DEMO1 lacks the stored blanks, and typing the blanks as well does
// not help either.
TEST_F(LogInForms, StoredPasswordsWithTrailingBlanksCannotLogIn) {
    // This log-in only opens the company database for the update that follows.
    ASSERT_TRUE(TLogInSequence().ok("DEMO", "DEMO1", kKestrel, nullptr, nullptr));
    companySQL("UPDATE SysUser SET UserPswd = 'DEMO1  ' WHERE UserCode = 'DEMO'");
    TLogInSequence s;
    for (const char* typed : {"DEMO1", "DEMO1  "}) {
        QString message;
        EXPECT_FALSE(s.ok("DEMO", typed, kKestrel, &message, nullptr)) << "typed \"" << typed << "\"";
    }
    companySQL("UPDATE SysUser SET UserPswd = 'DEMO1' WHERE UserCode = 'DEMO'");
}

// The two rules are applied one after the other, each with its own question. The callback says yes
// but changes nothing, so the password is still out of date when the second rule looks at it.
TEST_F(LogInForms, DefaultPasswordThatHasExpiredIsAskedForTwice) {
    ASSERT_TRUE(TLogInSequence().ok("DEMO", "DEMO1", kKestrel, nullptr, nullptr));
    // One user meets both conditions: ABC123 is the fixture's default password, and a date in 2001
    // plus 30 days is long past.
    companySQL("UPDATE SysUser SET UserPswd = 'ABC123', PswdDate = '2001/01/01' WHERE UserCode = 'DEMO'");
    // Whether passwords expire, and after how many days, is set for the user group and not for the
    // user.
    companySQL("UPDATE SysUserGroup SET PswdExp = 'Y', PswdExpDays = 30 WHERE CO = '01' AND UserGroup = 'MGR'");
    TLogInSequence s;
    QStringList asked;
    s.forcePasswordChange = [&](const QString& user) {
        asked << user;
        return true;
    };
    QString message;
    EXPECT_TRUE(s.ok("DEMO", "ABC123", kKestrel, &message, nullptr)) << message.toStdString();
    EXPECT_EQ(asked, (QStringList{"DEMO", "DEMO"}));
    // The fixture's TearDown puts back only the password, so the group's switch and the password
    // date are restored here.
    companySQL("UPDATE SysUserGroup SET PswdExp = 'N' WHERE CO = '01' AND UserGroup = 'MGR'");
    companySQL("UPDATE SysUser SET UserPswd = 'DEMO1', PswdDate = '2024/01/02' WHERE UserCode = 'DEMO'");
}

// First the current period is closed while earlier ones exist, and the log-in opens it again; then
// the earlier ones are removed, and the same log-in is refused and leaves the period closed.
TEST_F(LogInForms, ACurrentPeriodThatIsNotOpenIsOpenedOnlyAfterAnEarlierOne) {
    const QString today = sg_GetDate(0);
    TLogInSequence s;
    ASSERT_TRUE(s.ok("DEMO", "DEMO1", kKestrel, nullptr, nullptr));
    // Finds the period that holds today. The dates are text with the year first, so comparing them
    // as text follows the calendar. Without a match value(0) is empty and the next line stops the
    // test.
    const QString current = companyRows("SELECT AP FROM SysAP WHERE CO = '01' AND FromDate <= '" + today +
                                        "' AND ToDate >= '" + today + "'").value(0);
    ASSERT_FALSE(current.isEmpty());
    companySQL("UPDATE SysAP SET APOpen = 'N', APActive = 'N' WHERE CO = '01' AND AP = " + current);
    QString message;
    ASSERT_TRUE(s.ok("DEMO", "DEMO1", kKestrel, &message, nullptr)) << message.toStdString();
    // Both flags have to come back, since the update above cleared both.
    EXPECT_EQ(companyRows("SELECT APOpen, APActive FROM SysAP WHERE CO = '01' AND AP = " + current),
              QStringList{"Y|Y"}) << "the log-in did not open its period";
    // Without an earlier period nothing is opened and the log-in is refused.
    companySQL("CREATE TABLE SysAPKeep (CO nvarchar(10), AP int, FromDate nvarchar(10), ToDate nvarchar(10), "
               "GLYear int, APActive nvarchar(1), APOpen nvarchar(1))");
    // Only the periods before the current one are set aside, as these are the rows deleted next.
    companySQL("INSERT INTO SysAPKeep SELECT CO, AP, FromDate, ToDate, GLYear, APActive, APOpen FROM SysAP WHERE CO = '01' "
               "AND AP < " + current);
    companySQL("DELETE FROM SysAP WHERE CO = '01' AND AP < " + current);
    // The log-in above opened the period, so it has to be closed once more for the second part.
    companySQL("UPDATE SysAP SET APOpen = 'N', APActive = 'N' WHERE CO = '01' AND AP = " + current);
    EXPECT_FALSE(s.ok("DEMO", "DEMO1", kKestrel, &message, nullptr));
    EXPECT_EQ(message, "Accounting Period for : " + today + " is NOT OPEN");
    // The refusal has to come without a change to the table: the period is still closed.
    EXPECT_EQ(companyRows("SELECT APOpen FROM SysAP WHERE CO = '01' AND AP = " + current), QStringList{"N"});
    // The refused log-in put the previous session back; the company
    // connection is the one it had.
    companySQL("INSERT INTO SysAP (CO, AP, FromDate, ToDate, GLYear, APActive, APOpen) "
               "SELECT CO, AP, FromDate, ToDate, GLYear, APActive, APOpen FROM SysAPKeep");
    companySQL("DROP TABLE SysAPKeep");
    // Opened by hand, because the refused log-in left it closed and the log-ins of other tests
    // need an open period.
    companySQL("UPDATE SysAP SET APOpen = 'Y', APActive = 'Y' WHERE CO = '01' AND AP = " + current);
}

}  // namespace
