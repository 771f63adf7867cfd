/*
 * Takes a user from the choice of log-in form to an open session. slf_LogIn runs a fingerprint
 * form or the password form and accepts only the result "OK". TLogInSequence::ok does the work
 * behind such a form: it checks the typed fields, then the company database, the till connection
 * and the till schema, and only then calls sli_LogIn, with the default-password and expiry rules
 * last. The steps pass state through session globals such as gMacID, gCompanyRecID and
 * gUserPassword, so their order matters.
 */
#include "app/SysLogInForms.h"

#include "app/TfrmCMN999.h"
#include "app/TfrmCMN999A.h"
#include "app/TfrmCMN999C.h"
#include "app/TfrmCMN999D.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SysVersion.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/StatusMessages.h"
#include "core/SysAccess.h"
#include "core/SysConfig.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/SysLogIn.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/SysFuncUi.h"
#include "tilldb/SysTillDBMods.h"

#include <QComboBox>
#include <QDate>

// The columns go in as plain SQL text, while the suite and category are quoted values. %1 is
// filled before those values are appended, so a "%1" inside one of them is left alone. A blank
// gServerCategory drops the category test and returns the rows of every category.
QString slf_SuiteSettingsSQL(const QString& columns) {
    QString sql = QStringLiteral("SELECT %1 FROM vcSettings WITH (NOLOCK)  WHERE [Suite] = ").arg(columns) + sg_Quoted(gSuite);
    if (!gServerCategory.trimmed().isEmpty()) sql += QStringLiteral(" AND [SvrCatCode] = ") + sg_Quoted(gServerCategory);
    return sql + QStringLiteral(" ORDER BY [DisplaySeq] ");
}

// ---- till-schema version ----

bool slic_CheckDBVersions(QString* storedVersion) {
    // Stays blank unless a row is found, and a blank version makes slic_UpgradeNeeded answer true.
    // A till database without the table and a workstation without a row therefore both lead to an
    // upgrade.
    QString stored;
    try {
        brt::db::Connection* native = tData.BrantelTILL.Native();
        if (!native || !native->catalogue().tableExists(QStringLiteral("SYSTillControl"))) {
            if (storedVersion) storedVersion->clear();
            return true;
        }
        BrtQuery q(QStringLiteral("qryTillControl"), &tData.BrantelTILL);
        q.SetSQL(QStringLiteral("SELECT * FROM SYSTillControl WITH (NOLOCK)  WHERE [PCName] = ") + sg_Quoted(gMacID));
        q.Open();
        if (!q.Eof()) {
            stored = q.FieldByName(QStringLiteral("DBVersion")).AsString();
        } else {
            // First log-in from this workstation: the row is created with a blank DBVersion, since
            // no upgrade has been recorded yet. gMacID goes into PCName, the column the lookups
            // use, and the MacID column is left blank.
            const QString today = sg_GetDate(0);
            sg_AddSQL(QStringLiteral("INSERT INTO SYSTillControl ( [PCName], [MacID], [DBVersion], [LastMaint], [LastUpgrade] ) "
                                     "VALUES ( ") +
                          QStringList{sg_Quoted(gMacID), sg_Quoted(QString()), sg_Quoted(stored), sg_Quoted(today),
                                      sg_Quoted(today)}
                              .join(QLatin1Char(',')) +
                          QLatin1Char(')'),
                      QStringLiteral("NEW"));
            tData.til_ExecSQL(1);
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("900004"), QStringLiteral("SQL Error on Table: SYSTillControl :-") + kCR + e.message(),
                     QLatin1String(kUnitSysLogInForms), QStringLiteral("slic_CheckDBVersions"));
        // Raised again so that TLogInSequence::ok stops before the upgrade and the log-in; its own
        // handler adds no second message.
        throw;
    }
    if (storedVersion) *storedVersion = stored;
    return true;
}

// Update and insert go as one statement, so it works whether or not the workstation has its row.
// The update leaves LastMaint alone; the insert writes it blank.
bool slic_SetDBVersion(const QString& version) {
    const QString today = sg_GetDate(0);
    sg_AddSQL(QStringLiteral("IF EXISTS ( SELECT [RECID] FROM SYSTillControl WHERE [PCName] = ") + sg_Quoted(gMacID) +
                  QStringLiteral(" ) UPDATE SYSTillControl SET [DBVersion] = ") + sg_Quoted(version) +
                  QStringLiteral(",[LastUpgrade] = ") + sg_Quoted(today) + QStringLiteral(" WHERE [PCName] = ") +
                  sg_Quoted(gMacID) +
                  QStringLiteral(" ELSE INSERT INTO SYSTillControl ( [PCName], [MacID], [DBVersion], [LastMaint], "
                                 "[LastUpgrade] ) VALUES ( ") +
                  QStringList{sg_Quoted(gMacID), sg_Quoted(QString()), sg_Quoted(version), sg_Quoted(QString()),
                              sg_Quoted(today)}
                      .join(QLatin1Char(',')) +
                  QLatin1Char(')'),
              QStringLiteral("NEW"));
    return tData.til_ExecSQL(1);
}

// Only a program version above the stored one asks for an upgrade. With "14.47.41" in the program,
// a stored "14.47.40" upgrades, while "14.47.41" or "14.48.0" does not.
bool slic_UpgradeNeeded(const QString& storedVersion) {
    if (storedVersion.trimmed().isEmpty()) return true;
    return sg_CompareVersions(QLatin1String(kTillSchemaVersion), storedVersion.trimmed()) > 0;
}

// ---- password rules ----

QString slf_DefaultPassword() { return sg_LogInSettings().defaultPassword.trimmed(); }

// With no default password configured nothing matches, not even a blank entry. Outer spaces are
// ignored on both sides, but case counts.
bool slf_IsDefaultPassword(const QString& password) {
    const QString d = slf_DefaultPassword();
    return !d.isEmpty() && password.trimmed() == d;
}

// The last valid day is the set date plus gUserPswdExpDays: set on 1 March with 30 days, the
// password still works on 31 March and is expired on 1 April. The dates are compared as text, so
// `today` must have the format that sg_FormatDate gives. Any flag other than exactly "Y" turns
// expiry off.
bool slf_PasswordExpired(const QString& today) {
    if (gUserPswdExp != QLatin1String("Y")) return false;
    const QDate set = sg_ParseDate(gUserPswdDate.trimmed());
    // No date to count from: the password is treated as expired, so the user
    // sets one and the date is recorded.
    if (!set.isValid()) return true;
    return sg_FormatDate(set.addDays(gUserPswdExpDays)) < today;
}

// The checks run in order and the first failure wins, so later ones can rely on two filled and
// equal entries and look at pswd1 alone. The last check compares with the password held in the
// session.
QString slf_CheckNewPassword(const QString& pswd1, const QString& pswd2, bool requested) {
    if (pswd1.trimmed().isEmpty() || pswd2.trimmed().isEmpty())
        return requested ? QStringLiteral("NEW Passwords cannot be Blank") : QStringLiteral("Passwords cannot be Blank");
    if (pswd1.trimmed() != pswd2.trimmed())
        return requested ? QStringLiteral("The Two NEW Passwords DONT Match") : QStringLiteral("The Two Passwords DONT Match");
    if (slf_IsDefaultPassword(pswd1)) return QStringLiteral("Password cannot be the Default Password");
    if (pswd1.trimmed() == gUserPassword.trimmed())
        return QStringLiteral("New Password cannot be the same as the Current Password");
    return {};
}

// ---- the chooser ----

namespace {
// Form must have a public xReturn, which is read after the modal run ends and before the form is
// destroyed.
template <class Form>
QString runLogInForm() {
    Form form;
    form.move(sg_CentreLeft(&form, 0), sg_CentreTop(&form, 0));
    form.setWindowTitle(QStringLiteral("Log-In : ") + gProgramTitle);
    sg_RunModal(form);
    return form.xReturn;
}
}  // namespace

QString slf_PasswordForm() { return runLogInForm<TfrmCMN999>(); }
QString slf_DigitalPersonaForm() { return runLogInForm<TfrmCMN999C>(); }
QString slf_ZKTecoForm() { return runLogInForm<TfrmCMN999D>(); }

// One flag for the whole program. slf_LogIn tests it before it builds any window, so it has to be
// cleared before that call.
static bool sFormsAvailable = true;
void slf_SetFormsAvailable(bool available) { sFormsAvailable = available; }
bool slf_FormsAvailable() { return sFormsAvailable; }

bool slf_LogIn() {
    if (!sFormsAvailable) {
        sg_ShowMessage(QStringLiteral("No log-in: give the user code, password and company record id on the command line, "
                                      "or start the program with a display for the log-in form"),
                       0);
        return false;
    }
    // A configured reader comes first; its Cancel (or another device code)
    // leads to the password form. Both comparisons are exact.
    if (gBDActive == QLatin1String("Y")) {
        QString result;
        if (gBDDeviceCode == QLatin1String("01"))
            result = slf_DigitalPersonaForm();
        else if (gBDDeviceCode == QLatin1String("02"))
            result = slf_ZKTecoForm();
        if (result == QLatin1String("OK")) {
            End_Of_Day_Check();
            return true;
        }
    }
    // Reached without a reader as well as after a reader form that did not return "OK". The
    // day-end check runs only once a form has succeeded.
    if (slf_PasswordForm() == QLatin1String("OK")) {
        End_Of_Day_Check();
        return true;
    }
    return false;
}


bool TLogInSequence::ok(const QString& userCode, const QString& password, const QString& displayName, QString* message,
                        Focus* focus, MessageStatusBar* panel) {
    // Each refusal leaves through here, so the busy cursor is always reset. The text may be empty,
    // which still means failure: callers must go by the false result and not by the message.
    const auto fail = [&](const QString& text, Focus f) {
        if (message) *message = text;
        if (focus) *focus = f;
        sg_SetCursor(QStringLiteral("RESET"));
        return false;
    };
    sg_SetCursor(QStringLiteral("BUSY"));
    // Blank fields are refused first, before any database work, and the focus goes to the first
    // one missing.
    if (userCode.trimmed().isEmpty()) return fail(QStringLiteral("User Code Cannot be Blank"), Focus::UserCode);
    if (password.trimmed().isEmpty()) return fail(QStringLiteral("Please enter your Password"), Focus::Password);
    if (displayName.trimmed().isEmpty()) return fail(QStringLiteral("Select the Log-In Company"), Focus::Database);
    try {
        if (!VerifyDatabase(displayName))
            return fail(QStringLiteral("Selected Database has NOT Settings Defined"), Focus::Database);
        if (sli_IsReservedUserCode(userCode)) return fail(QLatin1String(kReservedUserMessage), Focus::UserCode);
        if (!tData.BrantelTILL.Connected()) {
            // The connect operation raises its own report; it is what the
            // user sees, not an empty panel.
            bool connected = false;
            // Caught here and not by the outer handler, because that one shows nothing and would
            // hide the reason for the failed connection.
            try {
                connected = tData.ConnectDB_TIL();
            } catch (const brt::db::DbError& e) {
                sg_ShowErrorBox(e.message());
            }
            if (!connected) return fail(QString(), Focus::UserCode);
        }
        QString stored;
        // Needs the till connection made above, and has to come before sli_LogIn so that the
        // session starts after the upgrade attempt.
        slic_CheckDBVersions(&stored);
        if (slic_UpgradeNeeded(stored)) {
            if (panel) sg_SetStatusPanel(QStringLiteral("Warn"), QStringLiteral("Local DB Upgrade in Progress.   Please wait....."), panel, 1);
            const brt::tilldb::TillUpgradeResult r = brt::tilldb::UpgradeTillDatabase();
            if (panel) sg_ClearStatusPanel(panel, 1);
            if (r.ok()) {
                // Recorded only after a complete upgrade; from then on slic_UpgradeNeeded answers
                // false until the program's schema version rises.
                slic_SetDBVersion(QLatin1String(kTillSchemaVersion));
            } else {
                // The version stays as it was, so the next log-in runs the
                // pass again; the log-in itself goes on.
                sg_ShowWarning(QStringLiteral("The Local DB Upgrade did NOT complete: ") +
                                   r.failedSteps().mid(0, 3).join(QStringLiteral("; ")),
                               0);
            }
        }
        if (!sli_LogIn(userCode, password, gCompanyRecID, QString(), QString()))
            return fail(gLastError, Focus::UserCode);
    } catch (const brt::db::DbError&) {
        // The raising routine showed its own dialog.
        return fail(QString(), Focus::UserCode);
    }
    // Uses the installed callback if there is one, otherwise the real change window. Both rules
    // below run only after sli_LogIn has accepted the user, and a change that is not saved makes
    // the whole sequence fail without a message.
    const auto change = forcePasswordChange ? forcePasswordChange : std::function<bool(const QString&)>(slf_ForcePasswordChange);
    if (slf_IsDefaultPassword(password) && !change(userCode)) return fail(QString(), Focus::UserCode);
    if (slf_PasswordExpired(sg_GetDate(0)) && !change(userCode)) return fail(QString(), Focus::UserCode);
    if (message) message->clear();
    if (focus) *focus = Focus::None;
    sg_SetCursor(QStringLiteral("RESET"));
    return true;
}

// The user code must be set before FormShow. If FormShow returns false the window is never run,
// and that counts as not changed.
bool slf_ForcePasswordChange(const QString& userCode) {
    TfrmCMN999A form;
    form.xUserCode = userCode;
    if (!form.FormShow()) return false;
    sg_RunModal(form);
    return form.xReturn == QLatin1String("OK");
}

// The combo is emptied first, so after an error it holds no old entries. lastLogIn is written only
// once the list has loaded, and it receives the session value even when no entry matches it.
bool slf_LoadDatabaseList(QComboBox* combo, QString* lastLogIn, const QString& formCode) {
    combo->clear();
    BrtQuery q(QStringLiteral("qrySettings"), &cData.BrantelCommon);
    q.SetSQL(slf_SuiteSettingsSQL(QStringLiteral("*")));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("900001"), QStringLiteral("SQL Error on Table: vcSettings") + kCR + e.message(),
                     formCode, QStringLiteral("LoadSettings"));
        return false;
    }
    if (q.Eof()) {
        sg_ShowError(QStringLiteral("900002"), QStringLiteral("There are NO Company/Branches Loaded on the System"),
                     formCode, QStringLiteral("LoadSettings"));
        return false;
    }
    for (; !q.Eof(); q.Next()) combo->addItem(q.FieldByName(QStringLiteral("DisplayName")).AsString());
    combo->setCurrentIndex(0);
    const QString last = sg_ReadSessionValue(QStringLiteral("DBDisplayName"));
    if (lastLogIn) *lastLogIn = last;
    if (!last.trimmed().isEmpty()) {
        // findText matches the full text with case and gives -1 when nothing fits. With entries
        // "A" and "B", a last value of "B" selects index 1, and "C" falls back to index 0.
        const int i = combo->findText(last.trimmed());
        combo->setCurrentIndex(i >= 0 ? i : 0);
    }
    return true;
}
