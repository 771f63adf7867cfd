#pragma once
// What the shell needs of the platform: the keyboard state, modal dialogs,
// ending the program, the suite's sibling programs (started from configured
// full paths as processes with an argument list) and the registry through
// which the suite's running programs find each other (a local socket named
// by each program's title). Headless tests stand in through the platform
// services (core/PlatformServices.h) and the modal runner.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QLocalServer;
class QWidget;

// ---- keyboard ----
// True while Ctrl is held (the platform's ctrlHeld, else the keyboard);
// sampled once per report request.
bool sg_CtrlHeld();

// ---- modal dialogs ----
// Every modal form of the shell is shown through here; tests install a
// runner that works the form and closes it. The result is QDialog's.
// Modal dialogs run through sg_RunModal (core/ui/ModalRunner.h).
#include "core/ui/ModalRunner.h"

// ---- ending the program (the idle-lock countdown) ----
// The platform's terminateApplication, else leaves the event loops.
void sg_TerminateProgram();

// ---- sibling programs ----
// Full paths come from the [Programs] section of brtSettings.ini in the
// workstation configuration folder: one key per program name
// (brtEOD=/opt/brantel/bin/brtEOD). Arguments go to the process as a list;
// no shell sees them.
inline constexpr const char* kProgramsSection = "Programs";
inline constexpr const char* kRemoteSupportProgram = "brtHELP";
inline constexpr const char* kInsightsProgram = "brtIBI";
void sg_LoadSiblingPrograms(const QString& settingsFile = QString());
void sg_SetSiblingProgramPath(const QString& program, const QString& fullPath);
QString sg_SiblingProgramPath(const QString& program);
void sg_ClearSiblingPrograms();

// Starts a configured program (through sg_StartProcess, in the program's
// own folder). Not configured, or not startable: the user is
// told so ("... is not set up on this workstation" / "... could not be
// started"). The arguments (which may hold the user's password) are never
// written anywhere.
bool sg_StartSiblingProgram(const QString& program, const QStringList& arguments);
inline constexpr const char* kProgramNotConfigured =
    "The program \"%1\" is not set up on this workstation (no full path under [Programs] in brtSettings.ini)";
inline constexpr const char* kProgramNotStarted = "The program \"%1\" could not be started from %2";
// The user, password, company record id, company and branch of the session:
// the parameters of a suite program's silent log-in.
QStringList sg_SessionLogInArguments();
// Routes the suite helpers' program starts (the day-end program) here.
void sg_InstallSiblingStarter();

// ---- running suite programs ----
// Each program listens on a local socket whose name is derived from its
// title; asking it to come forward is one line "RAISE".
QString sg_SuiteSocketName(const QString& title);
class SuiteProgramAnnouncer : public QObject {
    Q_OBJECT
public:
    explicit SuiteProgramAnnouncer(QObject* parent = nullptr);
    ~SuiteProgramAnnouncer() override;
    // Starts listening under the title; false when the name cannot be used.
    bool announce(const QString& title);
    void withdraw();
    QString title() const { return title_; }

signals:
    void raiseRequested();

private:
    QLocalServer* server_ = nullptr;
    QString title_;
};
// True when a program announced under the title (any letter case) answered
// and was asked to come forward.
bool sm_RaiseSuiteProgram(const QString& title, int timeoutMs = 500);
