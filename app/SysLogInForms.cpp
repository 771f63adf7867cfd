#include "app/SysLogInForms.h"

#include "app/FingerprintForms.h"
#include "app/ShellServices.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/StatusMessages.h"
#include "core/SysAccess.h"
#include "core/SysAudit.h"
#include "core/SysConfig.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/SysLogIn.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/SysFuncUi.h"
#include "tilldb/SysTillDBMods.h"
#include "ui_TfrmCMN999.h"

#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QChar kCR = QLatin1Char('\r');

QString suiteSettingsSQL(const QString& columns) {
    QString sql = QStringLiteral("SELECT %1 FROM vcSettings WITH (NOLOCK)  WHERE [Suite] = ").arg(columns) + sg_Quoted(gSuite);
    if (!gServerCategory.trimmed().isEmpty()) sql += QStringLiteral(" AND [SvrCatCode] = ") + sg_Quoted(gServerCategory);
    return sql + QStringLiteral(" ORDER BY [DisplaySeq] ");
}

// A field being edited is light yellow; password fields show "#" for each
// character, as the suite's forms do.
const QString kFieldEditing = QStringLiteral("QLineEdit:focus, QComboBox:focus { background: rgb(255, 235, 168); } "
                                             "QLineEdit { lineedit-password-character: 35; }");

MessageStatusBar* makeStatusBar(QWidget* parent, const QString& code, const QString& text) {
    auto* bar = new MessageStatusBar(parent);
    bar->addPanel(code, 70);
    bar->addPanel(text, 220);
    bar->addPanel(QString(), 200, true);
    return bar;
}

QLineEdit* passwordField(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setMaxLength(10);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

// Upper-case typing, as the suite's password and code fields have it.
void upperCase(QLineEdit* e) {
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
    });
}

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

// ---- till-schema version ----

bool slic_CheckDBVersions(QString* storedVersion) {
    QString stored;
    try {
        brt::db::Connection* native = tData.BrantelTILL.Native();
        if (!native || !native->catalogue().tableExists(QStringLiteral("SYSTillControl"))) {
            if (storedVersion) storedVersion->clear();
            return true;
        }
        BrtQuery q(QStringLiteral("qryTillControl"), &tData.BrantelTILL);
        q.SetSQL(QStringLiteral("SELECT * FROM SYSTillControl WITH (NOLOCK)  WHERE [PCName] = ") + sg_Quoted(gMacID));
        q.Open();
        if (!q.Eof()) {
            stored = q.FieldByName(QStringLiteral("DBVersion")).AsString();
        } else {
            const QString today = sg_GetDate(0);
            sg_AddSQL(QStringLiteral("INSERT INTO SYSTillControl ( [PCName], [MacID], [DBVersion], [LastMaint], [LastUpgrade] ) "
                                     "VALUES ( ") +
                          QStringList{sg_Quoted(gMacID), sg_Quoted(QString()), sg_Quoted(stored), sg_Quoted(today),
                                      sg_Quoted(today)}
                              .join(QLatin1Char(',')) +
                          QLatin1Char(')'),
                      QStringLiteral("NEW"));
            tData.til_ExecSQL(1);
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("900004"), QStringLiteral("SQL Error on Table: SYSTillControl :-") + kCR + e.message(),
                     QLatin1String(kUnitSysLogInForms), QStringLiteral("slic_CheckDBVersions"));
        throw;
    }
    if (storedVersion) *storedVersion = stored;
    return true;
}

bool slic_SetDBVersion(const QString& version) {
    const QString today = sg_GetDate(0);
    sg_AddSQL(QStringLiteral("IF EXISTS ( SELECT [RECID] FROM SYSTillControl WHERE [PCName] = ") + sg_Quoted(gMacID) +
                  QStringLiteral(" ) UPDATE SYSTillControl SET [DBVersion] = ") + sg_Quoted(version) +
                  QStringLiteral(",[LastUpgrade] = ") + sg_Quoted(today) + QStringLiteral(" WHERE [PCName] = ") +
                  sg_Quoted(gMacID) +
                  QStringLiteral(" ELSE INSERT INTO SYSTillControl ( [PCName], [MacID], [DBVersion], [LastMaint], "
                                 "[LastUpgrade] ) VALUES ( ") +
                  QStringList{sg_Quoted(gMacID), sg_Quoted(QString()), sg_Quoted(version), sg_Quoted(QString()),
                              sg_Quoted(today)}
                      .join(QLatin1Char(',')) +
                  QLatin1Char(')'),
              QStringLiteral("NEW"));
    return tData.til_ExecSQL(1);
}

bool slic_UpgradeNeeded(const QString& storedVersion) {
    if (storedVersion.trimmed().isEmpty()) return true;
    return sg_CompareVersions(QLatin1String(kTillSchemaVersion), storedVersion.trimmed()) > 0;
}

// ---- password rules ----

QString slf_DefaultPassword() { return sg_LogInSettings().defaultPassword.trimmed(); }

bool slf_IsDefaultPassword(const QString& password) {
    const QString d = slf_DefaultPassword();
    return !d.isEmpty() && password.trimmed() == d;
}

bool slf_PasswordExpired(const QString& today) {
    if (gUserPswdExp != QLatin1String("Y")) return false;
    const QDate set = sg_ParseDate(gUserPswdDate.trimmed());
    // No date to count from: the password is treated as expired, so the user
    // sets one and the date is recorded.
    if (!set.isValid()) return true;
    return sg_FormatDate(set.addDays(gUserPswdExpDays)) < today;
}

QString slf_CheckNewPassword(const QString& pswd1, const QString& pswd2, bool requested) {
    if (pswd1.trimmed().isEmpty() || pswd2.trimmed().isEmpty())
        return requested ? QStringLiteral("NEW Passwords cannot be Blank") : QStringLiteral("Passwords cannot be Blank");
    if (pswd1.trimmed() != pswd2.trimmed())
        return requested ? QStringLiteral("The Two NEW Passwords DONT Match") : QStringLiteral("The Two Passwords DONT Match");
    if (slf_IsDefaultPassword(pswd1)) return QStringLiteral("Password cannot be the Default Password");
    if (pswd1.trimmed() == gUserPassword.trimmed())
        return QStringLiteral("New Password cannot be the same as the Current Password");
    return {};
}

// ---- the chooser ----

namespace {
template <class Form>
QString runLogInForm() {
    Form form;
    form.move(sg_CentreLeft(&form, 0), sg_CentreTop(&form, 0));
    form.setWindowTitle(QStringLiteral("Log-In : ") + gProgramTitle);
    sg_RunModal(form);
    return form.xReturn;
}
}  // namespace

QString slf_PasswordForm() { return runLogInForm<TfrmCMN999>(); }
QString slf_DigitalPersonaForm() { return runLogInForm<TfrmCMN999C>(); }
QString slf_ZKTecoForm() { return runLogInForm<TfrmCMN999D>(); }

static bool sFormsAvailable = true;
void slf_SetFormsAvailable(bool available) { sFormsAvailable = available; }
bool slf_FormsAvailable() { return sFormsAvailable; }

bool slf_LogIn() {
    if (!sFormsAvailable) {
        sg_ShowMessage(QStringLiteral("No log-in: give the user code, password and company record id on the command line, "
                                      "or start the program with a display for the log-in form"),
                       0);
        return false;
    }
    // A configured reader comes first; its Cancel (or another device code)
    // leads to the password form. Both comparisons are exact.
    if (gBDActive == QLatin1String("Y")) {
        QString result;
        if (gBDDeviceCode == QLatin1String("01"))
            result = slf_DigitalPersonaForm();
        else if (gBDDeviceCode == QLatin1String("02"))
            result = slf_ZKTecoForm();
        if (result == QLatin1String("OK")) {
            End_Of_Day_Check();
            return true;
        }
    }
    if (slf_PasswordForm() == QLatin1String("OK")) {
        End_Of_Day_Check();
        return true;
    }
    return false;
}

bool slf_ForcePasswordChange(const QString& userCode) {
    TfrmCMN999A form;
    form.xUserCode = userCode;
    if (!form.FormShow()) return false;
    sg_RunModal(form);
    return form.xReturn == QLatin1String("OK");
}

bool TLogInSequence::ok(const QString& userCode, const QString& password, const QString& displayName, QString* message,
                        Focus* focus, MessageStatusBar* panel) {
    const auto fail = [&](const QString& text, Focus f) {
        if (message) *message = text;
        if (focus) *focus = f;
        sg_SetCursor(QStringLiteral("RESET"));
        return false;
    };
    sg_SetCursor(QStringLiteral("BUSY"));
    if (userCode.trimmed().isEmpty()) return fail(QStringLiteral("User Code Cannot be Blank"), Focus::UserCode);
    if (password.trimmed().isEmpty()) return fail(QStringLiteral("Please enter your Password"), Focus::Password);
    if (displayName.trimmed().isEmpty()) return fail(QStringLiteral("Select the Log-In Company"), Focus::Database);
    try {
        if (!VerifyDatabase(displayName))
            return fail(QStringLiteral("Selected Database has NOT Settings Defined"), Focus::Database);
        if (sli_IsReservedUserCode(userCode)) return fail(QLatin1String(kReservedUserMessage), Focus::UserCode);
        if (!tData.BrantelTILL.Connected()) {
            // The connect operation raises its own report; it is what the
            // user sees, not an empty panel.
            bool connected = false;
            try {
                connected = tData.ConnectDB_TIL();
            } catch (const brt::db::DbError& e) {
                sg_ShowErrorBox(e.message());
            }
            if (!connected) return fail(QString(), Focus::UserCode);
        }
        QString stored;
        slic_CheckDBVersions(&stored);
        if (slic_UpgradeNeeded(stored)) {
            if (panel) sg_SetStatusPanel(QStringLiteral("Warn"), QStringLiteral("Local DB Upgrade in Progress.   Please wait....."), panel, 1);
            const brt::tilldb::TillUpgradeResult r = brt::tilldb::UpgradeTillDatabase();
            if (panel) sg_ClearStatusPanel(panel, 1);
            if (r.ok()) {
                slic_SetDBVersion(QLatin1String(kTillSchemaVersion));
            } else {
                // The version stays as it was, so the next log-in runs the
                // pass again; the log-in itself goes on.
                sg_ShowWarning(QStringLiteral("The Local DB Upgrade did NOT complete: ") +
                                   r.failedSteps().mid(0, 3).join(QStringLiteral("; ")),
                               0);
            }
        }
        if (!sli_LogIn(userCode, password, gCompanyRecID, QString(), QString()))
            return fail(gLastError, Focus::UserCode);
    } catch (const brt::db::DbError&) {
        // The raising routine showed its own dialog.
        return fail(QString(), Focus::UserCode);
    }
    const auto change = forcePasswordChange ? forcePasswordChange : std::function<bool(const QString&)>(slf_ForcePasswordChange);
    if (slf_IsDefaultPassword(password) && !change(userCode)) return fail(QString(), Focus::UserCode);
    if (slf_PasswordExpired(sg_GetDate(0)) && !change(userCode)) return fail(QString(), Focus::UserCode);
    if (message) message->clear();
    if (focus) *focus = Focus::None;
    sg_SetCursor(QStringLiteral("RESET"));
    return true;
}

// ---- TfrmCMN999E ----

TfrmCMN999E::TfrmCMN999E(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Select Log-in Database "));
    auto* lay = new QVBoxLayout(this);
    grdMain = new QTableWidget(0, 1, this);
    grdMain->setHorizontalHeaderLabels({QStringLiteral("Company")});
    grdMain->horizontalHeader()->setStretchLastSection(true);
    grdMain->verticalHeader()->hide();
    grdMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    edFind = new QLineEdit(this);
    edFind->setPlaceholderText(QStringLiteral("Find"));
    edFind->hide();
    lay->addWidget(edFind);
    lay->addWidget(grdMain);
    resize(360, 320);
    connect(grdMain, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { selectRow(row); });
    connect(edFind, &QLineEdit::textChanged, this, [this](const QString& t) {
        for (int r = 0; r < grdMain->rowCount(); ++r)
            grdMain->setRowHidden(r, !grdMain->item(r, 0)->text().contains(t, Qt::CaseInsensitive));
    });
}

void TfrmCMN999E::FormShow() {
    xDBName.clear();
    grdMain->setRowCount(0);
    BrtQuery q(QStringLiteral("qrySettings"), &cData.BrantelCommon);
    q.SetSQL(suiteSettingsSQL(QStringLiteral("[DisplayName]")));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: vcSettings :-") + kCR + e.message(),
                     QStringLiteral("CMN999E"), QStringLiteral("FormShow"));
        throw;
    }
    for (; !q.Eof(); q.Next()) {
        const int r = grdMain->rowCount();
        grdMain->insertRow(r);
        grdMain->setItem(r, 0, new QTableWidgetItem(q.FieldByName(QStringLiteral("DisplayName")).AsString()));
    }
    if (grdMain->rowCount() > 0) {
        edFind->show();
        grdMain->selectRow(0);
    }
}

void TfrmCMN999E::selectRow(int row) {
    if (row < 0 || row >= grdMain->rowCount()) return;
    xDBName = grdMain->item(row, 0)->text();
    accept();
}

void TfrmCMN999E::escape() {
    if (edFind->isVisibleTo(this)) {
        edFind->clear();
        edFind->hide();
        grdMain->setFocus();
        return;
    }
    xDBName.clear();
    reject();
}

void TfrmCMN999E::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        escape();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        selectRow(grdMain->currentRow());
        return;
    }
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        edFind->show();
        edFind->setFocus();
        edFind->setText(edFind->text() + event->text());
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- TfrmCMN999 ----

TfrmCMN999::TfrmCMN999(QWidget* parent) : QDialog(parent), ui(new Ui::TfrmCMN999) {
    ui->setupUi(this);
    setStyleSheet(kFieldEditing);
    ui->StatusBar1->addPanel(QStringLiteral("CMN999"), 70);
    ui->StatusBar1->addPanel(gProgramTitle, 180);
    ui->StatusBar1->addPanel(QStringLiteral("Version : ") + gProgramVersion, 130);
    ui->StatusBar1->addPanel(QString(), 200, true);
    upperCase(ui->edUserCode);
    upperCase(ui->edUserPswd);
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

bool slf_LoadDatabaseList(QComboBox* combo, QString* lastLogIn, const QString& formCode) {
    combo->clear();
    BrtQuery q(QStringLiteral("qrySettings"), &cData.BrantelCommon);
    q.SetSQL(suiteSettingsSQL(QStringLiteral("*")));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("900001"), QStringLiteral("SQL Error on Table: vcSettings") + kCR + e.message(),
                     formCode, QStringLiteral("LoadSettings"));
        return false;
    }
    if (q.Eof()) {
        sg_ShowError(QStringLiteral("900002"), QStringLiteral("There are NO Company/Branches Loaded on the System"),
                     formCode, QStringLiteral("LoadSettings"));
        return false;
    }
    for (; !q.Eof(); q.Next()) combo->addItem(q.FieldByName(QStringLiteral("DisplayName")).AsString());
    combo->setCurrentIndex(0);
    const QString last = sg_ReadSessionValue(QStringLiteral("DBDisplayName"));
    if (lastLogIn) *lastLogIn = last;
    if (!last.trimmed().isEmpty()) {
        const int i = combo->findText(last.trimmed());
        combo->setCurrentIndex(i >= 0 ? i : 0);
    }
    return true;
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

// ---- TfrmCMN999A ----

TfrmCMN999A::TfrmCMN999A(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Change System Password"));
    setStyleSheet(kFieldEditing);
    auto* lay = new QVBoxLayout(this);
    auto* memo = new QLabel(QStringLiteral("You password must be changed.\nPlease enter and Confirm your New Password"), this);
    lay->addWidget(memo);
    auto* grid = new QGridLayout;
    edUser = new QLineEdit(this);
    edUser->setReadOnly(true);
    edPswd1 = passwordField(this);
    edPswd2 = passwordField(this);
    upperCase(edPswd1);
    upperCase(edPswd2);
    grid->addWidget(new QLabel(QStringLiteral("User"), this), 0, 0);
    grid->addWidget(edUser, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("New Password"), this), 1, 0);
    grid->addWidget(edPswd1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Confirm Password"), this), 2, 0);
    grid->addWidget(edPswd2, 2, 1);
    auto* show = new QToolButton(this);
    show->setText(QStringLiteral("Show"));
    show->setCheckable(true);
    grid->addWidget(show, 1, 2);
    lay->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    StatusBar1 = makeStatusBar(this, QStringLiteral("CMN999A"), QStringLiteral("Change System Password"));
    lay->addWidget(StatusBar1);
    connect(show, &QToolButton::toggled, this, [this](bool on) {
        edPswd1->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
        edPswd2->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(edPswd1, &QLineEdit::returnPressed, edPswd2, qOverload<>(&QWidget::setFocus));
    connect(edPswd2, &QLineEdit::returnPressed, ok, &QPushButton::click);
    connect(ok, &QPushButton::clicked, this, [this] {
        const QString m = btnOKClick();
        if (!m.isEmpty()) {
            sg_SetStatusPanel(QStringLiteral("Error"), m, StatusBar1, 1);
            edPswd1->setFocus();
        }
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        xReturn = QStringLiteral("CANCEL");
        reject();
    });
}

bool TfrmCMN999A::FormShow() {
    xReturn = QStringLiteral("START");
    BrtQuery q(QStringLiteral("qryUser"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SYSUser WITH (NOLOCK)  WHERE [UserCode] = ") + sg_Quoted(xUserCode));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("900001"), QStringLiteral("SQL Error on Table: SYSUSER :-") + kCR + e.message(),
                     QStringLiteral("CMN999A"), QStringLiteral("GetUser"));
        return false;
    }
    if (q.Eof()) return false;
    sUserName = q.FieldByName(QStringLiteral("UserName")).AsString();
    sRecID = q.FieldByName(QStringLiteral("RecID")).AsString();
    edUser->setText(xUserCode + QStringLiteral(" - ") + sUserName);
    edPswd1->setFocus();
    return true;
}

QString TfrmCMN999A::btnOKClick() {
    sg_ClearStatusPanel(StatusBar1, 1);
    const QString complaint = slf_CheckNewPassword(edPswd1->text(), edPswd2->text(), false);
    if (!complaint.isEmpty()) return complaint;
    const QString pswd = edPswd1->text().trimmed();
    sg_AddSQL(QStringLiteral("UPDATE SYSUSER SET  USERPSWD = ") + sg_Quoted(pswd) + QStringLiteral(", PSWDDATE = ") +
                  sg_Quoted(sg_GetDate(0)) + QStringLiteral(" WHERE RecID = ") + sg_Quoted(sRecID),
              QStringLiteral("NEW"));
    sg_MarkSQLSecret(1, pswd);
    if (!gData.brt_ExecSQL(1)) return QStringLiteral("The New Password was NOT Saved");
    sg_ShowMessage(QStringLiteral("New Password Updated"), 0);
    xReturn = QStringLiteral("OK");
    accept();
    return {};
}

// ---- TfrmCMN999B ----

TfrmCMN999B::TfrmCMN999B(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Password Change"));
    setStyleSheet(kFieldEditing);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Password Change"), this));
    auto* grid = new QGridLayout;
    edUser = new QLineEdit(this);
    edUser->setReadOnly(true);
    edCurrPswd = passwordField(this);
    edPswd1 = passwordField(this);
    edPswd2 = passwordField(this);
    for (QLineEdit* e : {edCurrPswd, edPswd1, edPswd2}) upperCase(e);
    const QString labels[] = {QStringLiteral("User"), QStringLiteral("Current Password"), QStringLiteral("New Password"),
                              QStringLiteral("Confirm Password")};
    QLineEdit* fields[] = {edUser, edCurrPswd, edPswd1, edPswd2};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(labels[i], this), i, 0);
        grid->addWidget(fields[i], i, 1);
    }
    auto* show = new QToolButton(this);
    show->setText(QStringLiteral("Show"));
    grid->addWidget(show, 2, 2);
    lay->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    StatusBar1 = makeStatusBar(this, QStringLiteral("CMN999B"), QStringLiteral("Password Change"));
    lay->addWidget(StatusBar1);
    connect(show, &QToolButton::pressed, this, [this] {
        edPswd1->setEchoMode(QLineEdit::Normal);
        edPswd2->setEchoMode(QLineEdit::Normal);
    });
    connect(show, &QToolButton::released, this, [this] {
        edPswd1->setEchoMode(QLineEdit::Password);
        edPswd2->setEchoMode(QLineEdit::Password);
    });
    connect(edCurrPswd, &QLineEdit::returnPressed, edPswd1, qOverload<>(&QWidget::setFocus));
    connect(edPswd1, &QLineEdit::returnPressed, edPswd2, qOverload<>(&QWidget::setFocus));
    connect(edPswd2, &QLineEdit::returnPressed, ok, qOverload<>(&QWidget::setFocus));
    connect(edCurrPswd, &QLineEdit::editingFinished, this, [this] {
        if (!edCurrPswd->text().trimmed().isEmpty() && edCurrPswd->text() != sCurrPswd) {
            sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Current Password is INVALID"), StatusBar1, 1);
            edCurrPswd->setFocus();
        }
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        const QString m = btnOKClick();
        if (!m.isEmpty()) sg_SetStatusPanel(QStringLiteral("Error"), m, StatusBar1, 1);
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmCMN999B::Get_User() {
    BrtQuery q(QStringLiteral("qryUser"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SysUser WITH (NOLOCK)  WHERE UserCode = ") + sg_Quoted(xUserCode));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SysUser :-") + kCR + e.message(),
                     QStringLiteral("CMN999B"), QStringLiteral("Get_User"));
        return false;
    }
    if (q.Eof()) return false;
    sUserCode = q.FieldByName(QStringLiteral("UserCode")).AsString();
    sUserName = q.FieldByName(QStringLiteral("UserName")).AsString();
    sCurrPswd = q.FieldByName(QStringLiteral("UserPswd")).AsString();
    edUser->setText(sUserCode + QStringLiteral(" - ") + sUserName);
    return true;
}

bool TfrmCMN999B::FormShow() {
    sg_ClearStatusPanel(StatusBar1, 1);
    if (xUserCode.trimmed().isEmpty() || !Get_User()) return false;
    edCurrPswd->setFocus();
    return true;
}

QString TfrmCMN999B::btnOKClick() {
    sg_ClearStatusPanel(StatusBar1, 1);
    if (edCurrPswd->text().trimmed().isEmpty()) {
        edCurrPswd->setFocus();
        return QStringLiteral("Enter the Current Password");
    }
    if (edCurrPswd->text() != sCurrPswd) {
        edCurrPswd->setFocus();
        return QStringLiteral("Current Password is INVALID");
    }
    const QString complaint = slf_CheckNewPassword(edPswd1->text(), edPswd2->text(), true);
    if (!complaint.isEmpty()) {
        edPswd1->setFocus();
        return complaint;
    }
    const QString pswd = edPswd1->text().trimmed();
    audit_Clear();
    gAuditBranch = gBranch;
    gAuditFormCode = QStringLiteral("UTL912");
    gAuditAccount = sUserCode;
    gAuditFieldName = QStringLiteral("USERPSWD");
    gAuditFieldDesc = QStringLiteral("User - Update User Password");
    gAuditOldText = QStringLiteral("User - Update User Password");
    gAuditDescription1 = QStringLiteral("User Requested Password Change");
    sg_AddSQL(QStringLiteral("UPDATE SysUser SET  UserPswd = ") + sg_Quoted(pswd) + QStringLiteral(", PswdDate = ") +
                  sg_Quoted(sg_GetDate(0)) + QStringLiteral(" WHERE UserCode = ") + sg_Quoted(sUserCode),
              QStringLiteral("NEW"));
    sg_MarkSQLSecret(1, pswd);
    if (audit_Write()) sg_AddSQL(gAuditSQL);
    saved = gData.brt_ExecSQL(1);
    accept();
    return {};
}
