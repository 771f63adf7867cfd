// brantel-reports: the reports module of the BRANTEL suite.
//   brantel-reports [--headless] [--screenshot DIR] [%SvrCat] [user password companyRecID [company branch]]
// --headless (or QT_QPA_PLATFORM=offscreen) runs without a display: each
// dialog is written to standard error as one line, the log-in comes from
// the command line and the program ends after its start-up.
// --screenshot DIR writes the log-in form and the main window with its
// first menu open to DIR/login.png and DIR/main.png, then ends.
#include "app/ShellServices.h"
#include "app/StartUp.h"
#include "app/TfrmCMN999.h"
#include "app/TfrmMAIN000.h"
#include "core/Dialogs.h"
#include "core/ui/QtDialogHost.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTextStream>
#include <QTimer>
#include <exception>

namespace {

QString takeOption(QStringList& args, const QString& name) {
    const int i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.size()) return {};
    const QString value = args.at(i + 1);
    args.removeAt(i + 1);
    args.removeAt(i);
    return value;
}

void settle() {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

int screenshots(const QString& dir, const CommandLineLogIn& commandLine, QTextStream& err) {
    QDir().mkpath(dir);
    {
        TfrmCMN999 login;
        login.show();
        settle();
        login.grab().save(QDir(dir).filePath(QStringLiteral("login.png")));
    }
    TfrmMAIN000 main;
    main.resize(1280, 800);
    main.show();
    settle();
    if (!main.LogInAndPrepare(commandLine)) {
        err << "screenshot: no log-in (give user, password and company record id)" << Qt::endl;
        return kExitLogInFailed;
    }
    settle();
    // The stock menu and its first sub-menu, painted over the window where
    // they drop down.
    QMenu* menu = main.groupMenu(0);
    const QRect at = main.menuBar()->actionGeometry(menu->menuAction());
    menu->popup(main.menuBar()->mapToGlobal(at.bottomLeft()));
    settle();
    QMenu* sub = menu->actions().first()->menu();
    QPixmap shot = main.grab();
    QPainter p(&shot);
    const QPoint menuPos = main.mapFromGlobal(menu->mapToGlobal(QPoint(0, 0)));
    p.drawPixmap(menuPos, menu->grab());
    if (sub) {
        menu->setActiveAction(sub->menuAction());
        sub->popup(menu->mapToGlobal(menu->actionGeometry(sub->menuAction()).topRight()));
        settle();
        p.drawPixmap(main.mapFromGlobal(sub->mapToGlobal(QPoint(0, 0))), sub->grab());
    }
    p.end();
    shot.save(QDir(dir).filePath(QStringLiteral("main.png")));
    menu->close();
    main.close();
    return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList rawArgs;
    for (int i = 0; i < argc; ++i) rawArgs << QString::fromLocal8Bit(argv[i]);
    const bool headless = sg_IsHeadless(rawArgs);
    const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    // Pictures of the windows need windows: without a display the option
    // would only be taken for log-in values.
    if (rawArgs.contains(QStringLiteral("--screenshot")) && (headless || noDisplay)) {
        QTextStream(stderr) << "brantel-reports: --screenshot needs a display (set DISPLAY, or run under xvfb-run -a)"
                            << Qt::endl;
        return kExitFailed;
    }
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!headless && noDisplay) {
        QTextStream(stderr) << "brantel-reports: no display (set DISPLAY, or run with --headless)" << Qt::endl;
        return kExitFailed;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brantel-reports"));
    QApplication::setApplicationDisplayName(QLatin1String(kApplicationTitle));

    QTextStream out(stdout);
    QTextStream err(stderr);
    StderrDialogHost stderrHost(err);
    QStringList parameters = sg_ProgramParameters(app.arguments());
    const QString screenshotDir = takeOption(parameters, QStringLiteral("--screenshot"));
    if (headless)
        sg_SetDialogHost(&stderrHost);
    else
        sg_InstallSystemDialogs();

    int code = kExitFailed;
    try {
        if (headless) {
            code = sg_RunStartup(parameters, out);
        } else {
            CommandLineLogIn commandLine;
            code = sg_StartupBeforeLogIn(parameters, &commandLine);
            if (code == kExitOk && !screenshotDir.isEmpty()) {
                code = screenshots(screenshotDir, commandLine, err);
                sg_CloseConnections();
            } else if (code == kExitOk) {
                TfrmMAIN000 main;
                main.showMaximized();
                settle();
                if (!main.LogInAndPrepare(commandLine)) {
                    sg_CloseConnections();
                    code = kExitLogInFailed;
                } else {
                    code = app.exec();
                }
            }
        }
    } catch (const std::exception& e) {
        sg_ShowErrorBox(QString::fromLocal8Bit(e.what()));
        sg_CloseConnections();
        code = kExitFailed;
    }
    sg_SetDialogHost(nullptr);
    return code;
}
