#pragma once
// The system dialogs as real windows: each call creates its form, shows it
// modally and frees it.
#include "core/Dialogs.h"

#include <functional>

class QtDialogHost : public DialogHost {
public:
    QtDialogHost();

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
    void runSupervisorOverride(TSupervisorOverride& form) override;
    void runDoubleOverride(TDoubleOverride& form) override;
    void processEvents() override;

    // What the error dialog's end-the-program button does once the dialog
    // has closed. The default ends the application's event loop with exit
    // code 1 as soon as one runs, so a press during start-up still ends the
    // program once the main loop starts.
    void setTerminateHandler(std::function<void()> handler) { terminate_ = std::move(handler); }

private:
    std::function<void()> terminate_;
};

// Installs the process-wide window host and the cursor handler (start-up).
void sg_InstallSystemDialogs();
// Ends the program as the error dialog's button does.
void sg_TerminateApplication();
