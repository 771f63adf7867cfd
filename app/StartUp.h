#pragma once
// The program's start-up: the main window's start-up sequence, as far as
// the program has it, run before the main window exists.
#include "core/Dialogs.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// The program's title until the common database names it.
inline constexpr const char* kApplicationTitle = "BRANTEL : Reports";

// Exit codes of the program.
enum StartupExit : int {
    kExitOk = 0,
    kExitFailed = 1,          // an unexpected error
    kExitNoConfiguration = 2, // the workstation configuration file could not be read
    kExitNoCommonDatabase = 3,
    kExitVersionRefused = 4,
    kExitLogInFailed = 5,     // no log-in: refused, cancelled, or no way to ask
};

// "Workstation is not set up" (error 500001).
inline constexpr const char* kNoConfigurationMessage =
    "This Workstation is NOT Set Up for BRANTEL : the configuration file MSHelp16.cnf was NOT Found";
inline constexpr const char* kStartupCompleteMessage = "BRANTEL : Reports start-up complete";

// The log-in values of the command line (parameters 1 to 6; further ones
// are ignored). A first parameter starting with "%" names the server
// category (at most ten characters) and moves the rest up by one.
struct CommandLineLogIn {
    QString texts[7];  // [1]..[6]
    bool hasServerCategory = false;
    QString serverCategory;
    QString userCode, password, companyRecId, company, branch;
    // User code, password and company record id all given.
    bool silent() const;
};
CommandLineLogIn sg_ParseCommandLine(const QStringList& parameters);

// True when the program runs without a display: the option --headless, or
// the offscreen/minimal platform chosen through QT_QPA_PLATFORM.
bool sg_IsHeadless(const QStringList& arguments);
// The arguments without the program's own options (--headless).
QStringList sg_ProgramParameters(const QStringList& arguments);

// Without a display every dialog is one line on standard error, answered
// as a user pressing its default button would (yes/no questions: no).
class StderrDialogHost : public DialogHost {
public:
    explicit StderrDialogHost(QTextStream& err) : err_(err) {}
    void showError(const ErrorDialogData& d) override;
    void showInfo(const QString& message, int autoCloseMs) override;
    void showMessage(const QString& message, int autoCloseMs) override;
    void showWarning(const QString& warning, int autoCloseMs) override;
    bool askYesNo(const QString& title, const QString& message) override;
    bool confirmPrint(const QString& message) override;
    void showAccessDenied(const QString& errorNo, const QString& program, const QString& routine,
                          int leftSteps) override;
    bool showVersionMismatch(const QString& exeVersion, const QString& systemVersion) override;
    void showErrorBox(const QString& text) override;
    void showStopBox(const QString& caption, const QString& text) override;

private:
    void line(const QString& caption, const QString& text);
    QTextStream& err_;
};

// The start-up steps up to the version check (formats, session, command
// line, workstation file, common database, program title and version).
// Returns kExitOk when the log-in may follow.
int sg_StartupBeforeLogIn(const QStringList& parameters, CommandLineLogIn* commandLine);

// The whole start-up without a display: the steps above, then the main
// window (not shown) logs in from the command line and prepares itself; the
// completion line goes to `out`. Returns the exit code.
int sg_RunStartup(const QStringList& parameters, QTextStream& out);
// The completion line of a start-up that logged in.
QString sg_StartupCompleteLine();

// The company record id of the command line as a number; false when it is
// not a whole number.
bool sg_CommandLineRecID(const CommandLineLogIn& c, int* recID);

// What the main window does when it closes: company, common, till.
void sg_CloseConnections();
