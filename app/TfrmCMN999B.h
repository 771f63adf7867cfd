#pragma once
// "Password Change": the user-requested change, audited.
#include <QDialog>
#include <QString>

class MessageStatusBar;
class QLineEdit;

class TfrmCMN999B : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN999B(QWidget* parent = nullptr);
    ~TfrmCMN999B() override;
    QString xUserCode, sUserCode, sUserName, sCurrPswd;
    QLineEdit *edUser, *edCurrPswd, *edPswd1, *edPswd2;
    MessageStatusBar* StatusBar1;
    bool FormShow();
    bool Get_User();
    // Empty when the batch was sent (the form closes whatever its result).
    QString btnOKClick();
    bool saved = false;
};
