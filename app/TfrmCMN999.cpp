#include "app/TfrmCMN999.h"

#include "app/ShellWidgets.h"
#include "app/TfrmCMN999E.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/ModalRunner.h"
#include "ui_TfrmCMN999.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The picture beside the fields until the database gives one.
QPixmap padlockPicture() {
    QPixmap pm(72, 80);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2c, 0x4f, 0x7c), 7));
    p.drawArc(QRectF(16, 6, 40, 44), 0, 180 * 16);
    p.drawLine(QPointF(16, 28), QPointF(16, 38));
    p.drawLine(QPointF(56, 28), QPointF(56, 38));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2c, 0x4f, 0x7c));
    p.drawRoundedRect(QRectF(6, 36, 60, 42), 6, 6);
    p.setBrush(QColor(0xdf, 0xe8, 0xf3));
    p.drawEllipse(QPointF(36, 52), 6, 6);
    p.drawRect(QRectF(33, 54, 6, 14));
    return pm;
}

}  // namespace

TfrmCMN999::TfrmCMN999(QWidget* parent) : QDialog(parent), ui(new Ui::TfrmCMN999) {
    ui->setupUi(this);
    setStyleSheet(shell::kFieldEditing);
    ui->StatusBar1->addPanel(QStringLiteral("CMN999"), 70);
    ui->StatusBar1->addPanel(gProgramTitle, 180);
    ui->StatusBar1->addPanel(QStringLiteral("Version : ") + gProgramVersion, 130);
    ui->StatusBar1->addPanel(QString(), 200, true);
    shell::upperCase(ui->edUserCode);
    shell::upperCase(ui->edUserPswd);
    ui->imgBackground->setText(QStringLiteral("<span style='font-size:22pt; font-weight:bold; color:#2c4f7c'>BRANTEL</span>"
                                              "<br><span style='color:#555'>Retail and Wholesale</span>"));
    ui->imgBackground->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0,y1:0,x2:1,y2:1, stop:0 #dfe8f3, stop:1 #b9cbe0);"));
    ui->ImgLogInLogo->setPixmap(padlockPicture());
    ui->edUserCode->installEventFilter(this);
    ui->edUserPswd->installEventFilter(this);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmCMN999::btnOKClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmCMN999::btnCancelClick);
    connect(ui->lblDatabase, &QPushButton::clicked, this, &TfrmCMN999::acSelectDBExecute);
    auto* f1 = new QAction(this);
    f1->setShortcut(Qt::Key_F1);
    connect(f1, &QAction::triggered, this, &TfrmCMN999::acSelectDBExecute);
    addAction(f1);
    FormShow();
}

TfrmCMN999::~TfrmCMN999() { delete ui; }

void TfrmCMN999::showEvent(QShowEvent* event) {
    // The chooser's "Log-In : " caption gives way to the program title.
    setWindowTitle(gProgramTitle);
    QDialog::showEvent(event);
}

void TfrmCMN999::FormShow() {
    setWindowTitle(gProgramTitle);
    xReturn = QStringLiteral("START");
    sDBDisplayName.clear();
    LoadSettings();
    ui->edUserCode->setFocus();
}

bool TfrmCMN999::LoadSettings() {
    if (!slf_LoadDatabaseList(ui->cmbDatabase, &sLastLogIn, QStringLiteral("CMN999"))) return false;
    LoadLogInImages();
    return true;
}

void TfrmCMN999::LoadLogInImages() {
    BrtQuery q(QStringLiteral("qryImages"), &cData.BrantelCommon);
    q.SetSQL(QStringLiteral("SELECT [Img01], [Img02]  FROM VCSettings WITH (NOLOCK)  WHERE [DisplayName] = ") +
             sg_Quoted(sLastLogIn));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: VCSettings :-") + kCR + e.message(),
                     QStringLiteral("CMN999"), QString());
        return;
    }
    if (q.Eof()) return;
    // Img01 is the background; Img02 is the log-in logo beside the fields.
    QPixmap pic;
    const QByteArray img1 = q.FieldByName(QStringLiteral("Img01")).AsBytes();
    if (!img1.isEmpty() && pic.loadFromData(img1)) ui->imgBackground->setPixmap(pic);
    const QByteArray img2 = q.FieldByName(QStringLiteral("Img02")).AsBytes();
    if (!img2.isEmpty() && pic.loadFromData(img2))
        ui->ImgLogInLogo->setPixmap(pic.scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfrmCMN999::focusField(TLogInSequence::Focus f) {
    switch (f) {
    case TLogInSequence::Focus::UserCode: ui->edUserCode->setFocus(); break;
    case TLogInSequence::Focus::Password: ui->edUserPswd->setFocus(); break;
    case TLogInSequence::Focus::Database: ui->cmbDatabase->setFocus(); break;
    case TLogInSequence::Focus::None: break;
    }
}

void TfrmCMN999::btnOKClick() {
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    sDBDisplayName = ui->cmbDatabase->currentText();
    QString message;
    TLogInSequence::Focus focus = TLogInSequence::Focus::None;
    if (!sequence.ok(ui->edUserCode->text(), ui->edUserPswd->text(), sDBDisplayName, &message, &focus, ui->StatusBar1)) {
        sg_SetStatusPanel(QStringLiteral("Error"), message, ui->StatusBar1, 1);
        focusField(focus);
        return;
    }
    xReturn = QStringLiteral("OK");
    accept();
}

void TfrmCMN999::btnCancelClick() {
    xReturn = QStringLiteral("CANCEL");
    reject();
}

void TfrmCMN999::acSelectDBExecute() {
    TfrmCMN999E picker(this);
    try {
        picker.FormShow();
    } catch (const brt::db::DbError&) {
        return;
    }
    sg_RunModal(picker);
    if (picker.xDBName.trimmed().isEmpty()) return;
    const int i = ui->cmbDatabase->findText(picker.xDBName.trimmed());
    ui->cmbDatabase->setCurrentIndex(i >= 0 ? i : 0);
    ui->edUserCode->setFocus();
}

QString TfrmCMN999::panelMessage() const { return sg_StatusMessage(1).text; }

bool TfrmCMN999::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == ui->edUserCode) {
                ui->edUserPswd->setFocus();
                return true;
            }
            if (watched == ui->edUserPswd) {
                if (!ui->edUserPswd->text().trimmed().isEmpty()) btnOKClick();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
