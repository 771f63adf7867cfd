#include "app/TfrmCMN999D.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/FingerprintReader.h"
#include "core/LineBreak.h"
#include "core/SysBiometrics.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "ui_TfrmCMN999D.h"

#include <QPushButton>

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
    ui->lblSerial->setText(QStringLiteral("Device Serial No: ") + reader_->SensorSN());
    message(QStringLiteral("Msg"), QStringLiteral("Sensor connected"));
    if (reader_->IsRegister()) reader_->CancelEnroll();
}

TfrmCMN999D::~TfrmCMN999D() = default;

QString TfrmCMN999D::serialText() const { return ui->lblSerial->text(); }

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
    if (!GetFPData(featureSet)) return false;
    *userCode = sUserCode;
    *password = sUserPswd;
    return true;
}

void TfrmCMN999D::ShowRefusal(const QString& reason) { message(QStringLiteral("Error"), reason); }
