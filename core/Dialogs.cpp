/*
 * Passes each dialog request to the installed DialogHost, or to a static recorder when none is
 * installed. The sg_ wrappers add the leading line breaks the windows expect, call the host and
 * mostly let it process events afterwards. Error reports also draw on shared globals: gLastError
 * and gLastErrorComment carry a stored message from sg_GetErrorMessage to sg_ShowError, and
 * gPendingLogText carries a caller's log text; the report uses them up.
 */
#include "core/Dialogs.h"
#include "core/LineBreak.h"

#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/SysVersion.h"
#include "core/db/DbError.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// Keeps what a window would have shown. Questions get the preset answer; the
// version dialog is closed as with Enter.
class RecordingDialogHost : public DialogHost {
public:
    QStringList lines;
    QList<ErrorDialogData> errors;
    bool answer = false;

    void showError(const ErrorDialogData& d) override {
        // The caller's text without the line break the dialog puts before it.
        QString msg = d.xMessage;
        // Only one leading carriage return is dropped; any further break belongs to the caller's
        // text.
        if (msg.startsWith(QLatin1Char('\r'))) msg.remove(0, 1);
        lines << QStringLiteral("Error|%1|%2").arg(d.xErrorNo, msg);
        errors << d;
    }
    void showInfo(const QString& message, int) override { lines << QStringLiteral("Info|") + message; }
    void showMessage(const QString& message, int) override { lines << QStringLiteral("Message|") + message; }
    void showWarning(const QString& warning, int) override { lines << QStringLiteral("Warning|") + warning; }
    bool askYesNo(const QString& title, const QString& message) override {
        lines << QStringLiteral("YesNo|%1|%2").arg(title, message);
        return answer;
    }
    bool confirmPrint(const QString& message) override {
        lines << QStringLiteral("Print|") + message;
        return answer;
    }
    void showAccessDenied(const QString& errorNo, const QString& program, const QString& routine, int) override {
        lines << QStringLiteral("AccessDenied|%1|%2|%3").arg(errorNo, program, routine);
    }
    bool showVersionMismatch(const QString& exeVersion, const QString& systemVersion) override {
        lines << QStringLiteral("VersionMismatch|%1|%2").arg(exeVersion, systemVersion);
        // The version check itself still runs, so the result depends on the two versions and not
        // on the preset answer.
        return sg_RecordNewerVersion(exeVersion, systemVersion);
    }
    void showErrorBox(const QString& text) override { lines << QStringLiteral("ErrorBox|") + text; }
    void showStopBox(const QString& caption, const QString& text) override {
        lines << QStringLiteral("StopBox|%1|%2").arg(caption, text);
    }
};

// A function-local static is built on first use, so a dialog requested during the start-up of
// another global still finds a recorder.
RecordingDialogHost& recorder() {
    static RecordingDialogHost host;
    return host;
}

DialogHost* gHost = nullptr;

void processEvents() { sg_DialogHost().processEvents(); }


}  // namespace

// Only the pointer is kept, so a host must be uninstalled with null before it is destroyed.
void sg_SetDialogHost(DialogHost* host) { gHost = host; }

// Looked up anew on every call, so a change of host takes effect with the next dialog. Lines
// already recorded stay until the caller clears the list.
DialogHost& sg_DialogHost() { return gHost ? *gHost : recorder(); }

QStringList& sg_RecordedDialogs() { return recorder().lines; }

QList<ErrorDialogData>& sg_RecordedErrors() { return recorder().errors; }

void sg_SetRecordedAnswer(bool yes) { recorder().answer = yes; }

// An error number starting with "&" asks for a stored text: "&120" looks up message 120, while
// "999999" shows the caller's text directly. The return variables are cleared before anything is
// shown.
void sg_ShowError(const QString& errorNo, const QString& message, const QString& program,
                  const QString& routine) {
    sg_ClearReturnVars(QString());
    QString text = message;
    if (errorNo.startsWith(QLatin1Char('&'))) {
        // A number that is not a whole number cannot name a stored message:
        // the caller's text is shown as it is.
        bool ok = false;
        const int no = errorNo.mid(1).trimmed().toInt(&ok);
        if (ok) {
            try {
                // When no row is found the text stays the caller's. The look-up empties
                // gLastErrorComment first, so a comment set by the caller survives only for
                // numbers without "&".
                if (sg_GetErrorMessage(no)) text = gLastError;
            } catch (const brt::db::DbError&) {
                // The look-up has shown its own error; this report still
                // reaches the user with the caller's text.
                gLastError.clear();
                gLastErrorComment.clear();
            }
        }
    }
    ErrorDialogData d;
    d.xErrorNo = errorNo;
    d.xMessage = kCR + text;
    d.xComment = kCR + gLastErrorComment;
    d.xPrgName = program;
    d.xRoutine = routine;
    d.xVersion = gProgramVersion;
    // Handed over once and then emptied, so the next error does not repeat it. If the look-up
    // above failed, its own nested report has already taken the text.
    if (!gPendingLogText.trimmed().isEmpty()) {
        d.xLogMsg = gPendingLogText;
        gPendingLogText.clear();
    }
    sg_DialogHost().showError(d);
    // Cleared only after the host returns, so the window can still read them while it is open.
    gLastError.clear();
    gLastErrorComment.clear();
    processEvents();
}

// On true the text and comment are in gLastError and gLastErrorComment; on false both are empty. A
// database error is shown and then thrown on.
bool sg_GetErrorMessage(int errorNo) {
    gLastError.clear();
    gLastErrorComment.clear();
    BrtQuery q(QStringLiteral("qryErrorMessage"), &cData.BrantelCommon);
    q.SetSQL(QStringLiteral("SELECT [ErrorNo], [Message], [Comment] ") +
             QStringLiteral(" FROM vcErrorMessages WITH (NOLOCK) ") + QStringLiteral(" WHERE [Suite] = ") +
             sg_Quoted(gSuite) + QStringLiteral(" AND [ErrorNo] = ") + sg_Quoted(QString::number(errorNo)));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        // This number has no "&", so the nested sg_ShowError does no look-up; otherwise a broken
        // message table would make the two functions call each other without end.
        sg_ShowError(QStringLiteral("999999"),
                     QStringLiteral("SQL Error on Table: vcErrorMessages :-") + kCR + e.message(),
                     QStringLiteral("SysFuncGlobal"), QString());
        throw;
    }
    if (q.IsEmpty()) return false;
    gLastError = q.FieldByName(QStringLiteral("Message")).AsString();
    gLastErrorComment = q.FieldByName(QStringLiteral("Comment")).AsString();
    return true;
}

void sg_ShowInfo(const QString& message, int autoCloseMs) {
    sg_DialogHost().showInfo(kCR + kCR + message, autoCloseMs);
    processEvents();
}

void sg_ShowMessage(const QString& message, int autoCloseMs) {
    sg_DialogHost().showMessage(kCR + message, autoCloseMs);
    processEvents();
}

void sg_ShowWarning(const QString& warning, int autoCloseMs) {
    sg_DialogHost().showWarning(kCR + warning, autoCloseMs);
    processEvents();
}

bool sg_AskYesNo(const QString& title, const QString& message) {
    // The answer is stored before events are processed and returned unchanged by them.
    const bool yes = sg_DialogHost().askYesNo(title, kCR + kCR + message);
    processEvents();
    return yes;
}

// The message goes out without added line breaks, and the host gets two rounds of events before
// the caller goes on to print.
bool sg_ConfirmPrint(const QString& message) {
    const bool yes = sg_DialogHost().confirmPrint(message);
    processEvents();
    processEvents();
    return yes;
}

// The one wrapper here that does not process events after the dialog.
void sg_ShowAccessDenied(const QString& errorNo, const QString& program, const QString& routine,
                         int leftSteps) {
    sg_DialogHost().showAccessDenied(errorNo, program, routine, leftSteps);
}

bool sg_ShowVersionMismatch() {
    const bool ok = sg_DialogHost().showVersionMismatch(gProgramVersion, gSystemVersion);
    processEvents();
    return ok;
}

void sg_ShowErrorBox(const QString& text) {
    sg_DialogHost().showErrorBox(text);
    processEvents();
}

// A host that does not override showStopBox falls back to its error box, and the caption is then
// lost.
void sg_ShowStopBox(const QString& caption, const QString& text) {
    sg_DialogHost().showStopBox(caption, text);
    processEvents();
}
