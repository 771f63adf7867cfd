#pragma once
// "Downloading Report Template from Brantel Cloud": copies a definition that
// neither the company nor the common database holds from the remote template
// database into vcSysReports. Connects at show, downloads a second later so
// that the window has painted, and closes.
#include <QDialog>
#include <QTimer>
#include <memory>

namespace Ui {
class TfrmREP999;
}

class TfrmREP999 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmREP999(QWidget* parent = nullptr);
    ~TfrmREP999() override;

    QString xRepName, xModCode;  // the module code travels along, unused
    bool xReturn = false;

    // The control row "CLOUDSVR": server, connection kind and log-in. The
    // password goes to the connection only.
    QString sCloudConnector, sCloudHost, sCloudUser;

    // Reads the control row and connects the remote database; false (after
    // the error dialog) when either fails.
    bool FormShow();
    bool Download_Cloud_Report();
    QString MessageText() const;
    bool TimerActive() const { return Timer1.isActive(); }
    void acClose();

    static const char* const kRemoteDatabase;  // "BrantelControl"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void timerFired();

    std::unique_ptr<Ui::TfrmREP999> ui;
    QString sCloudPswd;
    QTimer Timer1;
    bool started_ = false;
};
