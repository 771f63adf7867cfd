/*
 * Presents one failure from the x fields, which the caller fills before showing the dialog.
 * formShow copies them into the controls and fits the window to whether there is a comment. Both
 * buttons accept the dialog, so only xTerminate tells them apart afterwards.
 */
#include "core/ui/TfrmCMN001.h"

#include "core/ui/SharedLook.h"
#include "ui_TfrmCMN001.h"

TfrmCMN001::TfrmCMN001(QWidget* parent) : TSystemDialog(parent), ui(std::make_unique<Ui::TfrmCMN001>()) {
    ui->setupUi(this);
    // No title-bar buttons: the dialog closes through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(559, 411);
    setCloseOnEnter(true);
    setPicture(ui->imgError, MainImage::Error);
    ui->btnTerminate->setIcon(QIcon(sData().dialogPicture(MainImage::Alert)));
    ui->btnTerminate->setIconSize(QSize(24, 24));
    ui->btnTerminate->setToolTip(QStringLiteral("End the program"));
    ui->stbStatus->addPanel(QStringLiteral("CMN001"), 70);
    ui->stbStatus->addPanel(QString(), 170);
    ui->stbStatus->addPanel(QStringLiteral("System Error"), 100, true);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnTerminate, &QPushButton::clicked, this, [this] {
        // Set before accept(), so that the caller finds it when the dialog returns.
        xTerminate = true;
        accept();
    });
}

TfrmCMN001::~TfrmCMN001() = default;

void TfrmCMN001::formShow() {
    setBoxText(ui->memMessage, xMessage, true);
    ui->edtErrorNo->setText(xErrorNo);
    ui->edtPrgName->setText(xPrgName);
    ui->edtRoutine->setText(xRoutine);
    ui->edtLogMsg->setText(xLogMsg);
    // Shows a long log message from its beginning instead of its end.
    ui->edtLogMsg->setCursorPosition(0);
    setBoxText(ui->memComment, xComment, false);
    ui->stbStatus->setPanelText(1, QStringLiteral("Version : ") + xVersion);
    // A comment of blanks counts as none: the panel goes and the height drops from 411 to 320.
    // This comes before centreOnScreen so that the final size is centred.
    if (xComment.trimmed().isEmpty()) {
        ui->pnlComment->hide();
        setFixedSize(559, kHeightWithoutComment);
    }
    ui->btnClose->setFocus();
    centreOnScreen();
}
