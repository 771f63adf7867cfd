/*
 * Runs a log-in from a finger reading: a capture signal from the reader enters LogInOnCapture,
 * which checks the chosen database, lets the subclass match the reading to a user and then logs
 * that user in. FormStart has to come first, since it creates the reader and connects its signals,
 * and it needs the subclass's combo box and status bar to exist. A step that fails leaves the
 * dialog open for another finger.
 */
#include "app/TfrmFingerprintLogIn.h"

#include "app/FingerprintLogIn.h"
#include "core/SysServerDate.h"
#include "app/SysLogInForms.h"
#include "core/DataModules.h"
#include "core/FingerprintReader.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/SysLogIn.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>

TfrmFingerprintLogIn::TfrmFingerprintLogIn(QWidget* parent) : QDialog(parent) {}

TfrmFingerprintLogIn::~TfrmFingerprintLogIn() {
    if (reader_) reader_->EndEngine();
}

QString TfrmFingerprintLogIn::panelMessage() const { return sg_StatusMessage(1).text; }

void TfrmFingerprintLogIn::message(const QString& kind, const QString& text) {
    sg_SetStatusPanel(kind, text, StatusBar1, 1);
}

void TfrmFingerprintLogIn::FormStart(QLabel* image) {
    image_ = image;
    setWindowTitle(gProgramTitle);
    StatusBar1->addPanel(gProgramTitle, 180);
    StatusBar1->addPanel(QStringLiteral("Version : ") + gProgramVersion, 130);
    StatusBar1->addPanel(QString(), 200, true);
    // Stays "START" unless the log-in succeeds or Cancel is clicked, so a caller can tell a window
    // that was simply closed from both.
    xReturn = QStringLiteral("START");
    sDBDisplayName.clear();
    // mid(4) drops the first four characters: an object name of "TfrmCMN999D" would give
    // "CMN999D".
    slf_LoadDatabaseList(cmbDatabase, nullptr, objectName().mid(4));
    reader_ = sg_MakeFingerprintReader();
    connect(reader_.get(), &TFingerprintReader::OnCapture, this,
            [this](bool, const QByteArray& featureSet) { LogInOnCapture(featureSet); });
    connect(reader_.get(), &TFingerprintReader::OnImageReceived, this, [this] {
        // The fourth argument is the bytes per line. Without it QImage expects lines padded to
        // four bytes, so a 250 pixel wide image would be read at 252 bytes a line and come out
        // slanted.
        const QImage img(reinterpret_cast<const uchar*>(reader_->Image().constData()), reader_->ImageWidth(),
                         reader_->ImageHeight(), reader_->ImageWidth(), QImage::Format_Grayscale8);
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

void TfrmFingerprintLogIn::LogInOnCapture(const QByteArray& featureSet) {
    sg_SetCursor(QStringLiteral("BUSY"));
    const auto stop = [] { sg_SetCursor(QStringLiteral("RESET")); };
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
        // Match runs after the company settings are loaded, and the code and password it fills in
        // are what sli_LogIn gets.
        if (!Match(featureSet, &userCode, &password)) return stop();
        gData.Disconnect_BRT();
        if (!sli_LogIn(userCode, password, gCompanyRecID, QString(), QString())) {
            ShowRefusal(gLastError);
            return stop();
        }
        const auto change = forcePasswordChange ? forcePasswordChange
                                                : std::function<bool(const QString&)>(slf_ForcePasswordChange);
        // A declined change ends here without "OK", although sli_LogIn has already accepted the
        // user.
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
