#pragma once
// The day-end list and log of the current company and branch (TfrmBRT126,
// TfrmBRT126A), the idle lock of the main window and its "Application
// Shutdown" countdown (TfrmCMN012).
#include <QDialog>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QTableWidget;
namespace Ui {
class TfrmCMN012;
}

// The display of a SysEODLog status in the list: "X", blank, "0" pending,
// "1" running, "9" completed; other values as they are (the detail view
// shows them blank).
QString sg_DayEndStatusText(const QString& status, bool detail);

// "View Day-End Processes": a child window of the main window.
class TfrmBRT126 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmBRT126(QWidget* parent = nullptr);
    QTableWidget* grdMain;
    void BuildGrid();
    void dxViewLogsClick();
    void acDeleteExecute();
    // The RecID of the current row, 0 when none.
    int currentRecID() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool built_ = false;
};

// "View Day-End Log": modal.
class TfrmBRT126A : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBRT126A(QWidget* parent = nullptr);
    int xRecID = 0;
    QLineEdit *edRunDate, *edStartDate, *edStartTime, *edEndDate, *edEndTime, *edDTODate, *edDTOTime, *edDTOUser,
        *edDTOMacID, *edStatus;
    QCheckBox* chkMonthEnd;
    QPlainTextEdit* memLogData;
    void ExtractData();
};

// "Application Shutdown": ten one-second ticks, then the program ends unless
// the user returns.
class TfrmCMN012 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN012(QWidget* parent = nullptr, int tickMs = 1000);
    ~TfrmCMN012() override;
    int sCnt = 0;
    QTimer Timer1;
    QProgressBar* gauge;
    bool terminated = false;
    void FormShow();
    void Timer1Timer();
    void btnStopTimerClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Ui::TfrmCMN012* ui;
};

// The "Application Shutdown" countdown shown modally. True when the
// countdown ran out and the program is ending (the caller then leaves its
// windows as they are).
bool sg_ShowShutdown(int tickMs = 1000);

// The application idle lock: counts from the last keyboard or mouse input;
// once the idle time passes it locks (the caller minimises and shows the
// countdown) and, when unlocked, counts again from zero.
class TIdleLock : public QObject {
    Q_OBJECT
public:
    explicit TIdleLock(QObject* parent = nullptr);
    ~TIdleLock() override;
    void setIdleSeconds(int seconds);  // used in tests with fractions through setIdleMs
    void setIdleMs(int ms);
    int idleMs() const { return idleMs_; }
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    bool locked() const { return locked_; }
    void unlock();

signals:
    void lock();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restart();
    QTimer timer_;
    int idleMs_ = 0;
    bool enabled_ = false;
    bool locked_ = false;
};
