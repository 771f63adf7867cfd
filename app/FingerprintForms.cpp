/*
 * Logs a user in by finger: a capture is matched to a stored template, and the user code and
 * password found with it go to sli_LogIn. The base class runs the common sequence, and the
 * subclasses supply the match and the way a refusal is shown. Their constructors must set
 * cmbDatabase and StatusBar1 before FormStart, which creates the reader and connects its signals,
 * and start the engine after it. From then on each capture drives LogInOnCapture; a failed step
 * leaves the form open for another finger, and success accepts the dialog.
 */
#include "app/FingerprintForms.h"

#include "app/ShellServices.h"
#include "app/SysLogInForms.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/FingerHasher.h"
#include "core/FingerprintReader.h"
#include "core/IniFile.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysAccess.h"
#include "core/SysBiometrics.h"
#include "core/SysConfig.h"
#include "core/SysFuncText.h"
#include "core/SysLogIn.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "ui_TfrmCMN999C.h"
#include "ui_TfrmCMN999D.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

const QChar kCR = QLatin1Char('\r');

// A static inside the function exists from the first call on, whatever the order in which other
// static objects are built. Until a factory is set it holds an empty function, which tests as
// false.
FingerprintReaderFactory& readerFactory() {
    static FingerprintReaderFactory f;
    return f;
}

}  // namespace

void sg_SetFingerprintReaderFactory(FingerprintReaderFactory factory) { readerFactory() = std::move(factory); }

// Each call makes a new reader owned by the caller. The simulator keeps to the shared static
// hasher, which outlives the forms that hold readers.
std::unique_ptr<TFingerprintReader> sg_MakeFingerprintReader() {
    if (readerFactory()) return readerFactory()();
    auto sim = std::make_unique<TFingerprintSimulator>(gBDCaptureFolder.trimmed());
    sim->setHasher(&sg_FingerHasher());
    return sim;
}

TFingerHasher& sg_FingerHasher() {
    static TFingerHasher hasher;
    return hasher;
}

// The phrase goes into the shared hasher object, so code that already holds a reference to it
// works with the new phrase too.
void sg_LoadFingerprintSettings(const QString& settingsFile) {
    const QString path = settingsFile.isEmpty()
                             ? QDir(sg_MachineConfigFolder()).filePath(QLatin1String(kProgramSettingsFile))
                             : settingsFile;
    IniFile ini;
    ini.load(path);
    sg_FingerHasher().setPassPhrase(ini.value(QStringLiteral("LogIn"), QStringLiteral("FingerPassPhrase")));
}

// ---- the shared part of both forms ----

TfrmFingerprintLogIn::TfrmFingerprintLogIn(QWidget* parent) : QDialog(parent) {}

TfrmFingerprintLogIn::~TfrmFingerprintLogIn() {
    // Ends the engine before the unique_ptr deletes the reader. After a failed InitEngine this is
    // a second call, as the constructors have already ended the engine then.
    if (reader_) reader_->EndEngine();
}

QString TfrmFingerprintLogIn::panelMessage() const { return sg_StatusMessage(1).text; }

void TfrmFingerprintLogIn::message(const QString& kind, const QString& text) {
    sg_SetStatusPanel(kind, text, StatusBar1, 1);
}

// Uses cmbDatabase and StatusBar1, which start as null, so the subclass has to assign them first.
// The signals are connected here, before the subclass calls InitEngine, so nothing sent during the
// start is missed.
void TfrmFingerprintLogIn::FormStart(QLabel* image) {
    image_ = image;
    setWindowTitle(gProgramTitle);
    StatusBar1->addPanel(gProgramTitle, 180);
    StatusBar1->addPanel(QStringLiteral("Version : ") + gProgramVersion, 130);
    StatusBar1->addPanel(QString(), 200, true);
    // Changes to CANCEL through the button and to OK after a log-in. Closing the window in another
    // way leaves START, so callers can meet all three values.
    xReturn = QStringLiteral("START");
    sDBDisplayName.clear();
    slf_LoadDatabaseList(cmbDatabase, nullptr, objectName().mid(4));
    reader_ = sg_MakeFingerprintReader();
    connect(reader_.get(), &TFingerprintReader::OnCapture, this,
            [this](bool, const QByteArray& featureSet) { LogInOnCapture(featureSet); });
    connect(reader_.get(), &TFingerprintReader::OnImageReceived, this, [this] {
        // The fourth argument is the length of a row in bytes, equal to the width at one byte a
        // pixel. Without it QImage expects rows padded to four bytes: an image 250 wide would be
        // read with rows of 252 and appear slanted.
        const QImage img(reinterpret_cast<const uchar*>(reader_->Image().constData()), reader_->ImageWidth(),
                         reader_->ImageHeight(), reader_->ImageWidth(), QImage::Format_Grayscale8);
        // img wraps memory it does not own; copy() gives the picture pixels of its own.
        image_->setPixmap(QPixmap::fromImage(img.copy()));
    });
}

void TfrmFingerprintLogIn::btnCancelClick() {
    xReturn = QStringLiteral("CANCEL");
    reject();
}

void TfrmFingerprintLogIn::closeEvent(QCloseEvent* event) {
    if (reader_) reader_->CancelCapture();
    QDialog::closeEvent(event);
}

// Checks the company, its settings, the finger, the log-in and the password in that order, since
// each step needs the one before. A step that fails returns without touching xReturn or closing
// the dialog, so the user can try again.
void TfrmFingerprintLogIn::LogInOnCapture(const QByteArray& featureSet) {
    sg_SetCursor(QStringLiteral("BUSY"));
    // Called on every way out, early returns and the catch included, so the busy cursor does not
    // stay on.
    const auto stop = [] { sg_SetCursor(QStringLiteral("RESET")); };
    // Read at each capture, not once at the start, so the user can pick another company between
    // two attempts.
    sDBDisplayName = cmbDatabase->currentText();
    if (sDBDisplayName.trimmed().isEmpty()) {
        message(QStringLiteral("Error"), QStringLiteral("Select the Log-In Company"));
        cmbDatabase->setFocus();
        return stop();
    }
    try {
        if (!VerifyDatabase(sDBDisplayName)) {
            message(QStringLiteral("Error"), QStringLiteral("Selected Database has NOT Settings Defined"));
            return stop();
        }
        LogInCompanyRecID = gCompanyRecID;
        if (!sli_GetCompanySettings()) {
            // The reason is the connect failure or the missing settings row.
            if (!gLastError.trimmed().isEmpty()) message(QStringLiteral("Error"), gLastError);
            return stop();
        }
        QString userCode, password;
        if (!Match(featureSet, &userCode, &password)) return stop();
        // Has to follow the match, because GetFPData queries through gData.Brantel.
        gData.Disconnect_BRT();
        if (!sli_LogIn(userCode, password, gCompanyRecID, QString(), QString())) {
            ShowRefusal(gLastError);
            return stop();
        }
        // The default is wrapped in std::function so that both branches of the conditional have
        // the same type.
        const auto change = forcePasswordChange ? forcePasswordChange
                                                : std::function<bool(const QString&)>(slf_ForcePasswordChange);
        // Both password checks come after sli_LogIn has accepted the user. Declining a change ends
        // the attempt without OK; completing the first one still leads on to the expiry test.
        if (slf_IsDefaultPassword(password) && !change(userCode)) return stop();
        if (slf_PasswordExpired(sg_GetDate(0)) && !change(userCode)) return stop();
    } catch (const brt::db::DbError&) {
        // The raising routine showed its own dialog; another finger may follow.
        return stop();
    }
    stop();
    xReturn = QStringLiteral("OK");
    accept();
}

// ---- DigitalPersona ----

TfrmCMN999C::TfrmCMN999C(QWidget* parent) : TfrmFingerprintLogIn(parent), ui(std::make_unique<Ui::TfrmCMN999C>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmCMN999C"));
    cmbDatabase = ui->cmbDatabase;
    StatusBar1 = ui->StatusBar1;
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmFingerprintLogIn::btnCancelClick);
    FormStart(ui->imgFinger);
    // Any result but 0 is a failure. The form stays open with the message, so the user can still
    // leave through Cancel.
    if (reader_->InitEngine() != 0) {
        reader_->EndEngine();
        message(QStringLiteral("Error"), QLatin1String(kSensorFailed));
    }
}

// Defaulted here, not in the header, because the unique_ptr needs the complete Ui class to delete
// it and the header only declares it.
TfrmCMN999C::~TfrmCMN999C() = default;

// sbVerifyID leaves its outcome in shared variables: sbResult holds the text for a failure,
// sbUserCode and sbUserPswd the matched user. They are copied out at once, before another
// verification can replace them.
bool TfrmCMN999C::Match(const QByteArray& featureSet, QString* userCode, QString* password) {
    if (!sbVerifyID(featureSet, 0)) {
        message(QStringLiteral("Error"), sbResult);
        return false;
    }
    *userCode = sbUserCode;
    *password = sbUserPswd;
    return true;
}

// A blank reason opens no box. The ZKTeco form writes its refusals to the status panel instead.
void TfrmCMN999C::ShowRefusal(const QString& reason) {
    if (!reason.trimmed().isEmpty()) sg_ShowErrorBox(QStringLiteral("System Log-In ERROR") + kCR + kCR + reason);
}

// ---- ZKTeco ----

TfrmCMN999D::TfrmCMN999D(QWidget* parent) : TfrmFingerprintLogIn(parent), ui(std::make_unique<Ui::TfrmCMN999D>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmCMN999D"));
    cmbDatabase = ui->cmbDatabase;
    StatusBar1 = ui->StatusBar1;
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmFingerprintLogIn::btnCancelClick);
    FormStart(ui->imgFinger);
    sg_ClearStatusPanel(StatusBar1, 1);
    connect(reader_.get(), &TFingerprintReader::OnFeatureInfo, this,
            [this](int quality) { message(QStringLiteral("Alert"), FeatureInfoText(quality)); });
    if (reader_->InitEngine() != 0) {
        reader_->EndEngine();
        message(QStringLiteral("Error"), QLatin1String(kSensorFailed));
        return;
    }
    // Reached only with a running engine; after a failed start the label keeps its text from the
    // form design.
    ui->lblSerial->setText(QStringLiteral("Device Serial No: ") + reader_->SensorSN());
    message(QStringLiteral("Msg"), QStringLiteral("Sensor connected"));
    // This form only identifies users, so a reader still in enrolment is taken out of it before
    // the first finger.
    if (reader_->IsRegister()) reader_->CancelEnroll();
}

TfrmCMN999D::~TfrmCMN999D() = default;

QString TfrmCMN999D::serialText() const { return ui->lblSerial->text(); }

// Only 0 counts as good: 0 ends in "good, quality=0", 3 in "not good, quality=3", and -1 adds the
// suspicious finger note. During enrolment the remaining presses come first, which is why the
// quality part begins with a blank.
QString TfrmCMN999D::FeatureInfoText(int quality) const {
    QString text;
    if (reader_->IsRegister())
        text = QStringLiteral("Register status: still press finger %1 times!").arg(reader_->EnrollIndex());
    text += QStringLiteral(" Fingerprint quality");
    if (quality == -1)
        text += QStringLiteral(" not good, Suspicious fingerprints, quality=%1").arg(quality);
    else if (quality != 0)
        text += QStringLiteral(" not good, quality=%1").arg(quality);
    else
        text += QStringLiteral(" good, quality=%1").arg(quality);
    return text;
}

// Compares the capture with the stored templates one by one, so the time grows with the table. The
// query sets no order, so if two templates would verify, the database decides which comes first.
// The user fields are filled only when it returns true; sBioID is already set when a template
// verifies but its user is missing.
bool TfrmCMN999D::GetFPData(const QByteArray& captured) {
    BrtQuery q(QStringLiteral("qryBiometricDetl"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SYSBiometricDetl WITH (NOLOCK)"));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("912M-004"), e.message(), QStringLiteral("CMN999D"), QStringLiteral("GetFPData"));
        return false;
    }
    if (q.Eof()) return false;
    for (; !q.Eof(); q.Next()) {
        if (!reader_->VerFinger(q.FieldByName(QStringLiteral("FPData")).AsBytes(), captured)) continue;
        message(QStringLiteral("Msg"), QStringLiteral("Verify Succeed"));
        sBioID = q.FieldByName(QStringLiteral("BioID")).AsInteger();
        TBiometricUser user;
        bool found = false;
        // Has its own handler because the one above covers only the opening of the template query,
        // and this failure is reported with a different code and table.
        try {
            found = sb_ReadUser(QStringLiteral("[BioID] = ") + sg_Quoted(QString::number(sBioID)), &user);
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("SBM-003"), QStringLiteral("SQL Error on Table: SysUser :-") + kCR + e.message(),
                         QStringLiteral("CMN999D"), QStringLiteral("sbVerifyUser"));
            sReturnMsg = QStringLiteral("CANCEL");
            return false;
        }
        // The search ends at the first template that verifies, found or not.
        if (!found) {
            // No user code is known at this point: the finger's number is.
            message(QStringLiteral("Error"),
                    QStringLiteral("User Code NOT FOUND on Database (BioID %1)").arg(sBioID));
            sReturnMsg = QStringLiteral("CANCEL");
            return false;
        }
        sUserCode = user.UserCode;
        sUsername = user.Username;
        sUserPswd = user.UserPswd;
        sSupervisor = user.Supervisor;
        sSuperCardNo = user.SuperCardNo;
        sUserGroup = user.UserGroup;
        sReturnMsg = QStringLiteral("OK");
        return true;
    }
    message(QStringLiteral("Error"), QStringLiteral("No biometric information found on Database"));
    return false;
}

bool TfrmCMN999D::Match(const QByteArray& featureSet, QString* userCode, QString* password) {
    // The user fields may still hold an earlier match, so they are read only after GetFPData
    // returns true.
    if (!GetFPData(featureSet)) return false;
    *userCode = sUserCode;
    *password = sUserPswd;
    return true;
}

void TfrmCMN999D::ShowRefusal(const QString& reason) { message(QStringLiteral("Error"), reason); }
