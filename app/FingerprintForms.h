#pragma once
// The fingerprint log-in: a form per reader (TfrmCMN999C for a
// DigitalPersona reader, TfrmCMN999D for a ZKTeco one). The user picks the
// company database and puts a finger on the reader; the first stored
// template that verifies names the user, who is then logged in with the
// stored password through sli_LogIn, so the session is the same as after a
// password log-in. Cancel leads to the password form.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class MessageStatusBar;
class QComboBox;
class QLabel;
class TFingerHasher;
class TFingerprintReader;
namespace Ui {
class TfrmCMN999C;
class TfrmCMN999D;
}

// The workstation's reader. The default is the simulator on the capture
// folder of the configuration ([HelpDevice] BDCaptureFolder); tests install
// their own.
using FingerprintReaderFactory = std::function<std::unique_ptr<TFingerprintReader>()>;
void sg_SetFingerprintReaderFactory(FingerprintReaderFactory factory);
std::unique_ptr<TFingerprintReader> sg_MakeFingerprintReader();
// The one cipher of stored templates, made at start-up with the pass phrase
// of the settings ([LogIn] FingerPassPhrase of brtSettings.ini).
TFingerHasher& sg_FingerHasher();
void sg_LoadFingerprintSettings(const QString& settingsFile = QString());

class TfrmFingerprintLogIn : public QDialog {
    Q_OBJECT
public:
    QString xReturn, sDBDisplayName;
    // The forced password change (the real window unless a test answers).
    std::function<bool(const QString& userCode)> forcePasswordChange;
    TFingerprintReader* reader() const { return reader_.get(); }
    QComboBox* cmbDatabase = nullptr;
    MessageStatusBar* StatusBar1 = nullptr;
    QString panelMessage() const;

    // The log-in on a capture, whatever the reader's success flag says.
    void LogInOnCapture(const QByteArray& featureSet);
    void btnCancelClick();

protected:
    TfrmFingerprintLogIn(QWidget* parent);
    ~TfrmFingerprintLogIn() override;
    // Called by the subclass once its widgets exist.
    void FormStart(QLabel* image);
    // The match of a capture; the matched user's code and stored password.
    virtual bool Match(const QByteArray& featureSet, QString* userCode, QString* password) = 0;
    // How the form reports a refused sli_LogIn.
    virtual void ShowRefusal(const QString& reason) = 0;
    void message(const QString& kind, const QString& text);
    void closeEvent(QCloseEvent* event) override;
    std::unique_ptr<TFingerprintReader> reader_;
    QLabel* image_ = nullptr;
};

// DigitalPersona: the match is SysBiometrics' sbVerifyID.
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

// ZKTeco: the engine starts with the form, shows the sensor image and the
// quality of each reading, and matches against SYSBiometricDetl inside the
// form.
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

inline constexpr const char* kSensorFailed = "Initialializing Biometric Sensor FAILED";
