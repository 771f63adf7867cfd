/*
 * Shows the two versions and settles in xReturn whether start-up goes on. Close, Enter, Esc and
 * the window frame lead to closeButton, where sg_RecordNewerVersion decides; Ctrl+F12 skips that
 * step if the log-in settings allow it.
 */
#include "core/ui/TfrmCMN010.h"

#include "core/Dialogs.h"
#include "core/SysVersion.h"
#include "core/SysAccess.h"
#include "core/SessionState.h"
#include "core/ui/SharedLook.h"
#include "ui_TfrmCMN010.h"

#include <QKeyEvent>

TfrmCMN010::TfrmCMN010(QWidget* parent) : TSystemDialog(parent), ui(std::make_unique<Ui::TfrmCMN010>()) {
    ui->setupUi(this);
    setFixedSize(568, 279);
    setPicture(ui->imgVersion, MainImage::Warn);
    ui->stbStatus->addPanel(QStringLiteral("CMN010"), 70);
    ui->stbStatus->addPanel(QStringLiteral("Program Version Mismatch "), 100, true);
    connect(ui->btnClose, &QPushButton::clicked, this, &TfrmCMN010::closeButton);
}

TfrmCMN010::~TfrmCMN010() = default;

void TfrmCMN010::formShow() {
    xReturn = QStringLiteral("START");
    ui->edtPrgName->setText(gExeName);
    ui->edtEXEVersion->setText(xEXEVersion);
    ui->edtSystemVersion->setText(xSystemVersion);
    ui->btnClose->setFocus();
}

void TfrmCMN010::closeButton() {
    // Only a true result from the recording changes this. The dialog is accepted either way, so
    // callers must test xReturn and not the dialog's result code.
    xReturn = QStringLiteral("START");
    if (sg_RecordNewerVersion(xEXEVersion, xSystemVersion)) xReturn = QStringLiteral("OK");
    accept();
}

void TfrmCMN010::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_F12 && (event->modifiers() & Qt::ControlModifier) && sg_LogInSettings().versionBypass) {
        // The support desk's way past the check: go on without recording.
        xReturn = QStringLiteral("OK");
        accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        closeButton();
        return;
    }
    TSystemDialog::keyPressEvent(event);
}

// The base reject() is left out on purpose: even a dismissal must go through the version decision.
void TfrmCMN010::reject() { closeButton(); }
