/*
 * Asks a yes/no question and leaves the answer in xResult. The buttons and the Y and N keys all go
 * through answer(), while every other rejection goes through reject(), which makes it a no.
 */
#include "core/ui/TfrmCMN004.h"

#include "core/ui/SharedLook.h"
#include "ui_TfrmCMN004.h"

#include <QKeyEvent>

TfrmCMN004::TfrmCMN004(QWidget* parent) : TSystemDialog(parent), ui(std::make_unique<Ui::TfrmCMN004>()) {
    ui->setupUi(this);
    setFixedSize(542, 222);
    setPicture(ui->imgPrompt, MainImage::Info);
    connect(ui->btnYes, &QPushButton::clicked, this, [this] { answer(true); });
    connect(ui->btnNo, &QPushButton::clicked, this, [this] { answer(false); });
}

TfrmCMN004::~TfrmCMN004() = default;

void TfrmCMN004::answer(bool yes) {
    // For a no, reject() sets xResult to false once more; for a yes, accept() leaves it true.
    xResult = yes;
    if (yes) accept();
    else reject();
}

void TfrmCMN004::formShow() {
    // Clears the answer of an earlier showing.
    xResult = false;
    setBoxText(ui->memTitle, xTitle, true);
    setBoxText(ui->memMessage, xMessage, true);
    ui->btnYes->setFocus();
    centreOnScreen();
}

void TfrmCMN004::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Y) return answer(true);
    if (event->key() == Qt::Key_N) return answer(false);
    // Other keys keep the base dialog's handling.
    TSystemDialog::keyPressEvent(event);
}

void TfrmCMN004::reject() {
    xResult = false;
    TSystemDialog::reject();
}
