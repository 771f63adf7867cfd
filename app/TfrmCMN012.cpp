/*
 * Counts down from 10 on a one-shot timer and ends the program when the count reaches 0. Showing
 * the dialog restarts the count; a tick short of the last lowers the gauge and arms the next one.
 * The stop button and Escape accept the dialog instead.
 */
#include "app/TfrmCMN012.h"

#include "app/ShellServices.h"
#include "core/ui/ModalRunner.h"
#include "ui_TfrmCMN012.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>

TfrmCMN012::TfrmCMN012(QWidget* parent, int tickMs) : QDialog(parent), ui(new Ui::TfrmCMN012) {
    ui->setupUi(this);
    gauge = ui->gauge;
    Timer1.setInterval(tickMs);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &TfrmCMN012::Timer1Timer);
    connect(ui->btnStopTimer, &QPushButton::clicked, this, &TfrmCMN012::btnStopTimerClick);
}

TfrmCMN012::~TfrmCMN012() { delete ui; }

void TfrmCMN012::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfrmCMN012::FormShow() {
    sCnt = 10;
    gauge->setValue(sCnt);
    Timer1.start();
}

void TfrmCMN012::Timer1Timer() {
    Timer1.stop();
    --sCnt;
    // The tenth tick takes sCnt from 1 to 0. terminated is set before done() so that
    // sg_ShowShutdown can report it once the modal run returns.
    if (sCnt < 1) {
        terminated = true;
        gauge->setValue(0);
        done(QDialog::Rejected);
        sg_TerminateProgram();
        return;
    }
    gauge->setValue(sCnt);
    QCoreApplication::processEvents();
    Timer1.start();
}

bool sg_ShowShutdown(int tickMs) {
    TfrmCMN012 countdown(nullptr, tickMs);
    sg_RunModal(countdown);
    return countdown.terminated;
}

void TfrmCMN012::btnStopTimerClick() {
    Timer1.stop();
    accept();
}

void TfrmCMN012::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        btnStopTimerClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
