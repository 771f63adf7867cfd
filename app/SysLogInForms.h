#pragma once
// The interactive log-in: the form chooser, the password log-in form with
// its database picker, the forced and the requested password change, and
// the till-schema version kept per workstation in SYSTillControl.
//
// The checks of each form are plain methods (the forms bind controls to
// them), so tests can run them without windows.
#include <QDialog>
#include <QString>
#include <functional>

class MessageStatusBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
namespace Ui {
class TfrmCMN999;
}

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
// The company databases of the suite (and server category) into the combo,
// the one last logged in to (the session value) chosen. Errors "900001" and
// "900002" name the form.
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

// "Select Log-in Database " (TfrmCMN999E)
class TfrmCMN999E : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN999E(QWidget* parent = nullptr);
    QString xDBName;
    QTableWidget* grdMain = nullptr;
    QLineEdit* edFind = nullptr;
    void FormShow();
    void selectRow(int row);
    // Esc: hides the find panel first, then leaves without a choice.
    void escape();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The password log-in form (TfrmCMN999).
class TfrmCMN999 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN999(QWidget* parent = nullptr);
    ~TfrmCMN999() override;
    QString xReturn, sDBDisplayName, sLastLogIn;
    Ui::TfrmCMN999* ui;
    TLogInSequence sequence;

    void FormShow();
    bool LoadSettings();
    void LoadLogInImages();
    void btnOKClick();
    void btnCancelClick();
    void acSelectDBExecute();
    QString panelMessage() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void focusField(TLogInSequence::Focus f);
};

// "Change System Password" (TfrmCMN999A): the forced change.
class TfrmCMN999A : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN999A(QWidget* parent = nullptr);
    QString xUserCode, xReturn, sUserName;
    QLineEdit *edUser, *edPswd1, *edPswd2;
    MessageStatusBar* StatusBar1;
    // False when the user cannot be read (the form closes at once).
    bool FormShow();
    // Empty when saved; else the "Error" text.
    QString btnOKClick();

private:
    QString sRecID;
};

// "Password Change" (TfrmCMN999B): the user-requested change.
class TfrmCMN999B : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN999B(QWidget* parent = nullptr);
    QString xUserCode, sUserCode, sUserName, sCurrPswd;
    QLineEdit *edUser, *edCurrPswd, *edPswd1, *edPswd2;
    MessageStatusBar* StatusBar1;
    bool FormShow();
    bool Get_User();
    // Empty when the batch was sent (the form closes whatever its result).
    QString btnOKClick();
    bool saved = false;
};
