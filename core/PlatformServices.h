#pragma once
// What stands for the desktop the program runs on: opening a file with the
// program of its type, starting another program, ending this one, the Ctrl
// key, the cursor, the main window's toolbar, the workstation's identity and
// its fingerprint reader. One structure, installed whole: the program
// installs what only its windows can give (the cursor with the system
// dialogs, the toolbar with the main window), tests install their
// stand-ins. An empty member is the real default of the routine that uses
// it, named beside each member.
#include "core/StatusMessages.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TFingerprintReader;
class WorkstationInfo;

struct PlatformServices {
    // Opens a file with the desktop's program for its type (sg_OpenFile,
    // core/ui: QDesktopServices).
    std::function<void(const QString& path)> openFile;
    // Starts a program with an argument list, no shell between; true when
    // started (sg_StartProcess: a detached QProcess).
    std::function<bool(const QString& path, const QStringList& arguments)> startProcess;
    // Ends the program (sg_TerminateProgram: leaves the event loops).
    std::function<void()> terminateApplication;
    // True while Ctrl is held (sg_CtrlHeld: the keyboard).
    std::function<bool()> ctrlHeld;
    // Shows a cursor kind (sg_SetCursor: the kind is only remembered; the
    // system dialogs install the application's override cursor).
    std::function<void(BrtCursor)> setCursor;
    // Sets the main toolbar's buttons from the active child's flags
    // (SetMainToolbarButtons: nothing; the main window installs its own).
    std::function<void(const QString& flags)> setMainToolbarButtons;
    // The workstation's fingerprint reader (sg_MakeFingerprintReader: the
    // simulator on the configured capture folder).
    std::function<std::unique_ptr<TFingerprintReader>()> makeFingerprintReader;
    // The workstation identity (sm_WorkstationInfo: the operating system's).
    // Ownership stays with the installer.
    WorkstationInfo* workstation = nullptr;
};

const PlatformServices& sg_Platform();
// Replaces every member; keep the installed ones by starting from
// sg_Platform().
void sg_SetPlatform(PlatformServices services);

// Starts a program through the platform; without a stand-in a detached
// process in the working folder (the current one when empty).
bool sg_StartProcess(const QString& path, const QStringList& arguments, const QString& workingFolder = QString());
