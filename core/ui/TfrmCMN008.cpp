/*
 * The caller sets the three strings before showing the box; formShow copies them into the fields
 * and focuses Close, so later changes to the strings do not appear.
 */
#include "core/ui/TfrmCMN008.h"

#include "core/ui/SharedLook.h"
#include "ui_TfrmCMN008.h"

TfrmCMN008::TfrmCMN008(QWidget* parent) : TSystemDialog(parent), ui(std::make_unique<Ui::TfrmCMN008>()) {
    ui->setupUi(this);
    setFixedSize(527, 298);
    setCloseOnEnter(true);
    setPicture(ui->imgAccess, MainImage::Alert);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmCMN008::~TfrmCMN008() = default;

void TfrmCMN008::formShow() {
    ui->edtErrorNo->setText(xErrorNo);
    ui->edtPrgName->setText(xPrgName);
    ui->edtRoutine->setText(xRoutine);
    ui->btnClose->setFocus();
}
