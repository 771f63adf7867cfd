#pragma once
// "Application Shutdown": the idle lock's countdown of ten one-second
// ticks, then the program ends unless the user returns.
#include <QDialog>
#include <QTimer>

class QProgressBar;
namespace Ui {
class TfrmCMN012;
}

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

// The countdown shown modally. True when the countdown ran out and the
// program is ending (the caller then leaves its windows as they are).
bool sg_ShowShutdown(int tickMs = 1000);
