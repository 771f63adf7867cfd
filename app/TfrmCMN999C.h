#pragma once
// The fingerprint log-in on a DigitalPersona reader: the match is
// SysBiometrics' sbVerifyID.
#include "app/TfrmFingerprintLogIn.h"

#include <memory>

namespace Ui {
class TfrmCMN999C;
}

class TfrmCMN999C : public TfrmFingerprintLogIn {
    Q_OBJECT
public:
    explicit TfrmCMN999C(QWidget* parent = nullptr);
    ~TfrmCMN999C() override;

protected:
    bool Match(const QByteArray& featureSet, QString* userCode, QString* password) override;
    void ShowRefusal(const QString& reason) override;

private:
    std::unique_ptr<Ui::TfrmCMN999C> ui;
};
