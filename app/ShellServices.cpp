#include "app/ShellServices.h"

#include "core/Dialogs.h"
#include "core/IniFile.h"
#include "core/PlatformServices.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysConfig.h"
#include "core/SysFuncBrt.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

QHash<QString, QString>& programPaths() {
    static QHash<QString, QString> p;
    return p;
}

}  // namespace

bool sg_CtrlHeld() {
    if (const auto held = sg_Platform().ctrlHeld) return held();
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void sg_TerminateProgram() {
    if (const auto terminate = sg_Platform().terminateApplication) {
        terminate();
        return;
    }
    QCoreApplication::exit(0);
}

void sg_LoadSiblingPrograms(const QString& settingsFile) {
    const QString file =
        settingsFile.isEmpty() ? QDir(sg_MachineConfigFolder()).filePath(QLatin1String(kProgramSettingsFile)) : settingsFile;
    IniFile ini;
    if (!ini.load(file)) return;
    // IniFile has no key listing; read the section's lines ourselves.
    bool inSection = false;
    for (const QString& raw : ini.text().split(QStringLiteral("\r\n"))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.mid(1, line.indexOf(QLatin1Char(']')) - 1).trimmed().compare(
                            QLatin1String(kProgramsSection), Qt::CaseInsensitive) == 0;
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (!inSection || eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        sg_SetSiblingProgramPath(key, ini.value(QLatin1String(kProgramsSection), key));
    }
}

void sg_SetSiblingProgramPath(const QString& program, const QString& fullPath) {
    programPaths().insert(program.trimmed().toLower(), fullPath.trimmed());
}

QString sg_SiblingProgramPath(const QString& program) { return programPaths().value(program.trimmed().toLower()); }

void sg_ClearSiblingPrograms() { programPaths().clear(); }

bool sg_StartSiblingProgram(const QString& program, const QStringList& arguments) {
    const QString path = sg_SiblingProgramPath(program);
    // Only a full path: a bare name would be looked up along the search path.
    if (path.isEmpty() || QFileInfo(path).isRelative()) {
        sg_ShowInfo(QString::fromLatin1(kProgramNotConfigured).arg(program), 0);
        return false;
    }
    const bool started = sg_StartProcess(path, arguments, QFileInfo(path).absolutePath());
    if (!started) sg_ShowMessage(QString::fromLatin1(kProgramNotStarted).arg(program, path), 0);
    return started;
}

QStringList sg_SessionLogInArguments() {
    return {gUserCode, gUserPassword, QString::number(gCompanyRecID), gCO, gBranch};
}

void sg_InstallSiblingStarter() {
    sfbrt_SetProgramStarter([](const QString& program, const QStringList& parameters) {
        return sg_StartSiblingProgram(program, parameters);
    });
}

// ---- running suite programs ----

QString sg_SuiteSocketName(const QString& title) {
    const QByteArray h = QCryptographicHash::hash(title.trimmed().toLower().toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("brantel-suite-") + QString::fromLatin1(h.left(16));
}

SuiteProgramAnnouncer::SuiteProgramAnnouncer(QObject* parent) : QObject(parent) {}

SuiteProgramAnnouncer::~SuiteProgramAnnouncer() { withdraw(); }

bool SuiteProgramAnnouncer::announce(const QString& title) {
    withdraw();
    title_ = title;
    const QString name = sg_SuiteSocketName(title);
    // A socket file left by a program that ended without withdrawing.
    if (!sm_RaiseSuiteProgram(title, 200)) QLocalServer::removeServer(name);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                const QByteArray line = s->readLine().trimmed();
                if (line == "RAISE") {
                    s->write("OK\n");
                    s->flush();
                    emit raiseRequested();
                }
                s->disconnectFromServer();
            });
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    return true;
}

void SuiteProgramAnnouncer::withdraw() {
    if (!server_) return;
    server_->close();
    delete server_;
    server_ = nullptr;
}

bool sm_RaiseSuiteProgram(const QString& title, int timeoutMs) {
    QLocalSocket s;
    s.connectToServer(sg_SuiteSocketName(title));
    if (!s.waitForConnected(timeoutMs)) return false;
    s.write("RAISE\n");
    s.flush();
    // The answer comes from the other program's event loop.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (s.canReadLine() || s.waitForReadyRead(50)) return s.readLine().trimmed() == "OK";
        QCoreApplication::processEvents();
    }
    return false;
}
