/*
 * Fills an information box with the caller's message and version when it is shown, then starts its
 * closing timer.
 */
#include "core/ui/TfrmCMN002.h"

#include "core/ui/SharedLook.h"
#include "ui_TfrmCMN002.h"

TfrmCMN002::TfrmCMN002(QWidget* parent) : TSystemDialog(parent), ui(std::make_unique<Ui::TfrmCMN002>()) {
    ui->setupUi(this);
    setFixedSize(536, 171);
    setCloseOnEnter(true);
    setPicture(ui->imgInfo, MainImage::Info);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmCMN002::~TfrmCMN002() = default;

void TfrmCMN002::formShow() {
    setBoxText(ui->memMessage, xMessage, true);
    ui->lblVersion->setText(QStringLiteral("Version : ") + xVersion);
    ui->btnClose->setFocus();
    centreOnScreen();
    // Started last, when the box is filled and placed; xTimer has to be set before showing.
    startAutoClose(xTimer);
}
