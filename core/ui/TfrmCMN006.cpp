/*
 * Puts xWarning into a fixed-size box when it is shown, then hands xTimer to the base class; Close
 * ends the dialog as accepted.
 */
#include "core/ui/TfrmCMN006.h"

#include "core/ui/SharedLook.h"
#include "ui_TfrmCMN006.h"

TfrmCMN006::TfrmCMN006(QWidget* parent) : TSystemDialog(parent), ui(std::make_unique<Ui::TfrmCMN006>()) {
    ui->setupUi(this);
    setFixedSize(502, 214);
    setCloseOnEnter(true);
    setPicture(ui->imgWarning, MainImage::Warn);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmCMN006::~TfrmCMN006() = default;

void TfrmCMN006::formShow() {
    setBoxText(ui->memWarning, xWarning, true);
    ui->btnClose->setFocus();
    centreOnScreen();
    startAutoClose(xTimer);
}
