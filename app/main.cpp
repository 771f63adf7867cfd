// brantel-reports: the reports module of the BRANTEL suite.
//   brantel-reports [--headless] [%SvrCat] [user password companyRecID [company branch]]
// --headless (or QT_QPA_PLATFORM=offscreen) runs without a display: each
// dialog is written to standard error as one line.
#include "app/StartUp.h"
#include "core/ui/QtDialogHost.h"

#include <QApplication>
#include <QTextStream>
#include <exception>

int main(int argc, char** argv) {
    QStringList rawArgs;
    for (int i = 0; i < argc; ++i) rawArgs << QString::fromLocal8Bit(argv[i]);
    const bool headless = sg_IsHeadless(rawArgs);
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!headless && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QTextStream(stderr) << "brantel-reports: no display (set DISPLAY, or run with --headless)" << Qt::endl;
        return kExitFailed;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brantel-reports"));
    QApplication::setApplicationDisplayName(QLatin1String(kApplicationTitle));

    QTextStream out(stdout);
    QTextStream err(stderr);
    StderrDialogHost stderrHost(err);
    if (headless)
        sg_SetDialogHost(&stderrHost);
    else
        sg_InstallSystemDialogs();

    int code = kExitFailed;
    try {
        code = sg_RunStartup(sg_ProgramParameters(app.arguments()), out);
    } catch (const std::exception& e) {
        sg_ShowErrorBox(QString::fromLocal8Bit(e.what()));
        sg_CloseConnections();
        code = kExitFailed;
    }
    sg_SetDialogHost(nullptr);
    return code;
}
