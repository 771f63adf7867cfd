#include "app/TfrmCMN999C.h"

#include "core/Dialogs.h"
#include "core/FingerprintReader.h"
#include "core/LineBreak.h"
#include "core/SysBiometrics.h"
#include "ui_TfrmCMN999C.h"

#include <QPushButton>

TfrmCMN999C::TfrmCMN999C(QWidget* parent) : TfrmFingerprintLogIn(parent), ui(std::make_unique<Ui::TfrmCMN999C>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmCMN999C"));
    cmbDatabase = ui->cmbDatabase;
    StatusBar1 = ui->StatusBar1;
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmFingerprintLogIn::btnCancelClick);
    FormStart(ui->imgFinger);
    if (reader_->InitEngine() != 0) {
        reader_->EndEngine();
        message(QStringLiteral("Error"), QLatin1String(kSensorFailed));
    }
}

TfrmCMN999C::~TfrmCMN999C() = default;

bool TfrmCMN999C::Match(const QByteArray& featureSet, QString* userCode, QString* password) {
    if (!sbVerifyID(featureSet, 0)) {
        message(QStringLiteral("Error"), sbResult);
        return false;
    }
    *userCode = sbUserCode;
    *password = sbUserPswd;
    return true;
}

void TfrmCMN999C::ShowRefusal(const QString& reason) {
    if (!reason.trimmed().isEmpty()) sg_ShowErrorBox(QStringLiteral("System Log-In ERROR") + kCR + kCR + reason);
}
