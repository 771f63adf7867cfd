#pragma once
// The fingerprint log-in on a ZKTeco reader: the engine starts with the
// form, shows the sensor image and the quality of each reading, and matches
// against SYSBiometricDetl inside the form.
#include "app/TfrmFingerprintLogIn.h"

#include <memory>

namespace Ui {
class TfrmCMN999D;
}

class TfrmCMN999D : public TfrmFingerprintLogIn {
    Q_OBJECT
public:
    explicit TfrmCMN999D(QWidget* parent = nullptr);
    ~TfrmCMN999D() override;
    QString sUserCode, sUsername, sUserPswd, sSupervisor, sSuperCardNo, sUserGroup, sReturnMsg;
    int sBioID = 0;
    bool GetFPData(const QByteArray& captured);
    QString serialText() const;
    // The text the form shows for a reading's quality.
    QString FeatureInfoText(int quality) const;

protected:
    bool Match(const QByteArray& featureSet, QString* userCode, QString* password) override;
    void ShowRefusal(const QString& reason) override;

private:
    std::unique_ptr<Ui::TfrmCMN999D> ui;
};
