#pragma once
// "Change System Password": the forced change after a log-in with the
// default or an expired password.
#include <QDialog>
#include <QString>

class MessageStatusBar;
class QLineEdit;

class TfrmCMN999A : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN999A(QWidget* parent = nullptr);
    QString xUserCode, xReturn, sUserName;
    QLineEdit *edUser, *edPswd1, *edPswd2;
    MessageStatusBar* StatusBar1;
    // False when the user cannot be read (the form closes at once).
    bool FormShow();
    // Empty when saved; else the "Error" text.
    QString btnOKClick();

private:
    QString sRecID;
};
