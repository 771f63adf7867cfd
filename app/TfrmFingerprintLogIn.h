#pragma once
// The fingerprint log-in form shared by both readers (TfrmCMN999C,
// TfrmCMN999D). The user picks the company database and puts a finger on
// the reader; the first stored template that verifies names the user, who
// is then logged in with the stored password through sli_LogIn, so the
// session is the same as after a password log-in. Cancel leads to the
// password form.
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class MessageStatusBar;
class QComboBox;
class QLabel;
class TFingerprintReader;

inline constexpr const char* kSensorFailed = "Initialializing Biometric Sensor FAILED";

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
