/*
 * Fills a plain message box with the caller's text when it is shown, then starts its closing
 * timer.
 */
#include "core/ui/TfrmCMN003.h"

#include "core/ui/SharedLook.h"
#include "ui_TfrmCMN003.h"

TfrmCMN003::TfrmCMN003(QWidget* parent) : TSystemDialog(parent), ui(std::make_unique<Ui::TfrmCMN003>()) {
    ui->setupUi(this);
    setFixedSize(500, 169);
    setCloseOnEnter(true);
    setPicture(ui->imgMessage, MainImage::Msg);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmCMN003::~TfrmCMN003() = default;

void TfrmCMN003::formShow() {
    setBoxText(ui->memMessage, xMessage, true);
    ui->btnClose->setFocus();
    centreOnScreen();
    // xTimer is read only here, so a value set after showing has no effect.
    startAutoClose(xTimer);
}
