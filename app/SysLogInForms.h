#pragma once
// The interactive log-in flow: the form chooser, the password rules, the
// log-in form's OK sequence, the database list the log-in forms share and
// the till-schema version kept per workstation in SYSTillControl. The forms
// are TfrmCMN999 (password), TfrmCMN999E (database picker), TfrmCMN999A and
// TfrmCMN999B (forced and requested password change) and the fingerprint
// forms TfrmCMN999C and TfrmCMN999D.
//
// The checks are plain functions (the forms bind controls to them), so
// tests can run them without windows.
#include <QString>
#include <functional>

class MessageStatusBar;
class QComboBox;

// The till schema this program builds.
inline constexpr const char* kTillSchemaVersion = "14.47.41";
inline constexpr const char* kUnitSysLogInForms = "SysLogInForms";

// ---- till-schema version of the workstation ----
// The stored version (blank when none); creates the workstation's row when
// it has none. SQL errors: "900004" shown and raised again.
bool slic_CheckDBVersions(QString* storedVersion = nullptr);
bool slic_SetDBVersion(const QString& version);
// Versions compare part by part as numbers ("9.9.9" is older than
// "14.47.41"); a blank stored version always upgrades.
bool slic_UpgradeNeeded(const QString& storedVersion);

// ---- password rules ----
// The default password of the suite (a setting; empty = no such rule).
QString slf_DefaultPassword();
bool slf_IsDefaultPassword(const QString& password);
// True when the password of the session has expired by the server date.
// A blank or unreadable password date counts as expired.
bool slf_PasswordExpired(const QString& today);
// The first complaint about a new password pair, empty when acceptable.
// `requested` selects the wording of the user-requested change.
QString slf_CheckNewPassword(const QString& pswd1, const QString& pswd2, bool requested);

// ---- the chooser ----
// True after a log-in through a form; runs the day-end check then.
bool slf_LogIn();
// Without a display nobody can answer the forms: slf_LogIn then says so and
// fails.
void slf_SetFormsAvailable(bool available);
bool slf_FormsAvailable();
QString slf_PasswordForm();
QString slf_DigitalPersonaForm();
QString slf_ZKTecoForm();
// The forced change window for the user; true when the new password was saved.
bool slf_ForcePasswordChange(const QString& userCode);

// ---- the company databases ----
// The vcSettings rows of the suite (and server category) in display order,
// with the given columns.
QString slf_SuiteSettingsSQL(const QString& columns);
// The company databases into the combo, the one last logged in to (the
// session value) chosen. Errors "900001" and "900002" name the form.
bool slf_LoadDatabaseList(QComboBox* combo, QString* lastLogIn, const QString& formCode);

// The log-in form's OK sequence without its window.
class TLogInSequence {
public:
    enum class Focus { None, UserCode, Password, Database };
    // Shows the forced change; true when the new password was saved. The
    // form installs the real window; tests answer it.
    std::function<bool(const QString& userCode)> forcePasswordChange;
    // Runs the OK handling. Empty result: logged in. Otherwise the "Error"
    // message for the panel (possibly empty when the refusal gave no
    // reason) and the field to focus.
    bool ok(const QString& userCode, const QString& password, const QString& displayName, QString* message,
            Focus* focus, MessageStatusBar* panel = nullptr);
};
