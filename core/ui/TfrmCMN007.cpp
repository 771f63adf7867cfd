/*
 * Asks a yes/no question and leaves the reply in xResult, which the caller reads after the dialog
 * ends. The buttons and the handled keys meet in answer(), which then accepts or rejects.
 */
#include "core/ui/TfrmCMN007.h"

#include "core/ui/SharedLook.h"
#include "ui_TfrmCMN007.h"

#include <QKeyEvent>

TfrmCMN007::TfrmCMN007(QWidget* parent) : TSystemDialog(parent), ui(std::make_unique<Ui::TfrmCMN007>()) {
    ui->setupUi(this);
    setFixedSize(498, 177);
    setPicture(ui->imgPrint, MainImage::Info);
    connect(ui->btnYes, &QPushButton::clicked, this, [this] { answer(true); });
    connect(ui->btnNo, &QPushButton::clicked, this, [this] { answer(false); });
}

TfrmCMN007::~TfrmCMN007() = default;

void TfrmCMN007::answer(bool yes) {
    xResult = yes;
    if (yes) accept();
    else reject();
}

void TfrmCMN007::formShow() {
    // A dialog shown a second time would otherwise start with its last reply.
    xResult = false;
    setBoxText(ui->memMessage, xMessage, true);
    ui->btnYes->setDefault(true);
    ui->btnYes->setFocus();
    centreOnScreen();
}

void TfrmCMN007::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Y) return answer(true);
    if (event->key() == Qt::Key_N) return answer(false);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return answer(true);
    TSystemDialog::keyPressEvent(event);
}

// Esc and the window's close button bypass answer(), so No is recorded here too.
void TfrmCMN007::reject() {
    xResult = false;
    TSystemDialog::reject();
}
