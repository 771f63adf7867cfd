#pragma once
// The system dialogs as the rest of the program calls them. core holds the
// logic (message look-up, return-area clearing, version check); the windows
// come from a DialogHost that the UI layer installs at start-up. Without a
// host (headless tools, tests) a recording host keeps what would have been
// shown.
#include <QString>
#include <QStringList>

class TSupervisorOverride;
class TDoubleOverride;

struct ErrorDialogData {
    QString xErrorNo, xMessage, xComment, xPrgName, xRoutine, xVersion, xLogMsg;
};

class DialogHost {
public:
    virtual ~DialogHost() = default;
    virtual void showError(const ErrorDialogData& d) = 0;                 // TfrmCMN001
    virtual void showInfo(const QString& message, int autoCloseMs) = 0;    // TfrmCMN002
    virtual void showMessage(const QString& message, int autoCloseMs) = 0; // TfrmCMN003
    virtual void showWarning(const QString& warning, int autoCloseMs) = 0; // TfrmCMN006
    virtual bool askYesNo(const QString& title, const QString& message) = 0;  // TfrmCMN004
    virtual bool confirmPrint(const QString& message) = 0;                 // TfrmCMN007
    virtual void showAccessDenied(const QString& errorNo, const QString& program,
                                  const QString& routine, int leftSteps) = 0;  // TfrmCMN008
    // TfrmCMN010: returns true when the user may go on ("OK").
    virtual bool showVersionMismatch(const QString& exeVersion, const QString& systemVersion) = 0;
    // Error box with one OK button (the executors' "SQL Error" box and the like).
    virtual void showErrorBox(const QString& text) = 0;
    // The same with a caption of its own and the stop picture (the log-in's
    // "Log-in Process" boxes).
    virtual void showStopBox(const QString& caption, const QString& text) { showErrorBox(text); }
    // The supervisor over-ride windows (TfrmCMN900, TfrmCMN901, SysAccess.h),
    // modal; they end with the form's xReturn set. Without a window nobody
    // can confirm: the form stays unconfirmed and the over-ride fails.
    virtual void runSupervisorOverride(TSupervisorOverride&) {}
    virtual void runDoubleOverride(TDoubleOverride&) {}
    virtual void processEvents() {}
};

// Installs the host (ownership stays with the caller); null restores the
// recording host.
void sg_SetDialogHost(DialogHost* host);
DialogHost& sg_DialogHost();

// Everything the recording host was asked to show, one line per dialog, for
// tests and logs: "Error|<no>|<message>" (the message without the line break
// the dialog puts before it), "Info|<text>", "Message|<text>",
// "Warning|<text>", "YesNo|<title>|<text>", "Print|<text>",
// "AccessDenied|<no>|<program>|<routine>", "VersionMismatch|<exe>|<system>",
// "ErrorBox|<text>" and "StopBox|<caption>|<text>"; the texts as the
// wrappers pass them on. The
// recording host closes the version dialog as Enter would.
QStringList& sg_RecordedDialogs();
// The full contents of the error dialogs the recording host was asked for.
QList<ErrorDialogData>& sg_RecordedErrors();
// Answers the recording host gives to yes/no questions (default: no).
void sg_SetRecordedAnswer(bool yes);

void sg_ShowError(const QString& errorNo, const QString& message, const QString& program,
                  const QString& routine);
bool sg_GetErrorMessage(int errorNo);
void sg_ShowInfo(const QString& message, int autoCloseMs = 0);
void sg_ShowMessage(const QString& message, int autoCloseMs = 0);
void sg_ShowWarning(const QString& warning, int autoCloseMs = 0);
bool sg_AskYesNo(const QString& title, const QString& message);
bool sg_ConfirmPrint(const QString& message);
void sg_ShowAccessDenied(const QString& errorNo, const QString& program, const QString& routine,
                         int leftSteps);
bool sg_ShowVersionMismatch();
void sg_ShowErrorBox(const QString& text);
void sg_ShowStopBox(const QString& caption, const QString& text);

