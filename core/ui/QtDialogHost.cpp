#include "core/ui/QtDialogHost.h"

#include "core/SessionState.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/SysFuncUi.h"
#include "core/ui/TfrmCMN900.h"
#include "core/ui/TfrmCMN001.h"
#include "core/ui/TfrmCMN002.h"
#include "core/ui/TfrmCMN003.h"
#include "core/ui/TfrmCMN004.h"
#include "core/ui/TfrmCMN006.h"
#include "core/ui/TfrmCMN007.h"
#include "core/ui/TfrmCMN008.h"
#include "core/ui/TfrmCMN010.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

QtDialogHost::QtDialogHost() : terminate_(sg_TerminateApplication) {}

void QtDialogHost::showError(const ErrorDialogData& d) {
    bool terminate = false;
    {
        TfrmCMN001 f;
        f.xErrorNo = d.xErrorNo;
        f.xMessage = d.xMessage;
        f.xComment = d.xComment;
        f.xPrgName = d.xPrgName;
        f.xRoutine = d.xRoutine;
        f.xVersion = d.xVersion;
        f.xLogMsg = d.xLogMsg;
        f.exec();
        terminate = f.xTerminate;
    }
    if (terminate && terminate_) terminate_();
}

void QtDialogHost::showInfo(const QString& message, int autoCloseMs) {
    TfrmCMN002 f;
    f.xMessage = message;
    f.xVersion = gProgramVersion;
    f.xTimer = autoCloseMs;
    f.exec();
}

void QtDialogHost::showMessage(const QString& message, int autoCloseMs) {
    TfrmCMN003 f;
    f.xMessage = message;
    f.xTimer = autoCloseMs;
    f.exec();
}

void QtDialogHost::showWarning(const QString& warning, int autoCloseMs) {
    TfrmCMN006 f;
    f.xWarning = warning;
    f.xTimer = autoCloseMs;
    f.exec();
}

bool QtDialogHost::askYesNo(const QString& title, const QString& message) {
    TfrmCMN004 f;
    f.xTitle = title;
    f.xMessage = message;
    f.exec();
    return f.xResult;
}

bool QtDialogHost::confirmPrint(const QString& message) {
    TfrmCMN007 f;
    f.xMessage = message;
    f.exec();
    return f.xResult;
}

void QtDialogHost::showAccessDenied(const QString& errorNo, const QString& program, const QString& routine,
                                    int leftSteps) {
    TfrmCMN008 f;
    f.xErrorNo = errorNo;
    f.xPrgName = program;
    f.xRoutine = routine;
    f.move(sg_CentreLeft(&f, leftSteps), sg_CentreTop(&f, 0));
    f.exec();
}

bool QtDialogHost::showVersionMismatch(const QString& exeVersion, const QString& systemVersion) {
    TfrmCMN010 f;
    f.xEXEVersion = exeVersion;
    f.xSystemVersion = systemVersion;
    f.move(sg_CentreLeft(&f, 0), sg_CentreTop(&f, 0));
    f.exec();
    return f.xReturn == QLatin1String("OK");
}

void QtDialogHost::showErrorBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok);
    box.exec();
}

void QtDialogHost::showStopBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.exec();
}

void QtDialogHost::processEvents() { QCoreApplication::processEvents(); }

void sg_InstallSystemDialogs() {
    static QtDialogHost host;
    sg_SetDialogHost(&host);
    sg_InstallCursorHandler();
}

void sg_TerminateApplication() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    // exit() only ends loops that are running, and a later exec() starts
    // afresh; so keep asking until a loop is there to end.
    auto* timer = new QTimer(app);
    QObject::connect(timer, &QTimer::timeout, app, [] {
        if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(1);
    });
    timer->start(20);
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(1);
}

void QtDialogHost::runSupervisorOverride(TSupervisorOverride& form) {
    TfrmCMN900 f(form);
    f.exec();
}

void QtDialogHost::runDoubleOverride(TDoubleOverride& form) {
    TfrmCMN901 f(form);
    f.exec();
}
