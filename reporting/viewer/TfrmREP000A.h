#pragma once
// "Send EMail": the report viewer's PDF by the company's SMTP server. The
// form fills sender, sender address and recipient itself; the user adds
// copies, subject and body and sends. A send that fails says why on the
// form, which stays open for another try.
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmREP000A;
}
class MessageStatusBar;
class QLineEdit;
class QPlainTextEdit;

class TfrmREP000A : public QDialog {
    Q_OBJECT
public:
    explicit TfrmREP000A(QWidget* parent = nullptr);
    ~TfrmREP000A() override;

    // The recipient the form starts with (the viewer's gMailTo).
    QString xMailTo;
    // True once the message went out.
    bool xSent = false;

    // Sender (company name), sender address and recipient, as on show.
    void FormShow();
    // Send Mail (F10): the checks, then the SMTP send; true when sent (the
    // form then closes).
    bool btnSendMailClick();

    QLineEdit* edSender() const;
    QLineEdit* edFromAddress() const;
    QLineEdit* edToAddress() const;
    QLineEdit* edToCCAddress() const;
    QLineEdit* edSubject() const;
    QLineEdit* edAttachment() const;
    QPlainTextEdit* memMailBody() const;
    MessageStatusBar* statusBar() const;

    // Shows the form modally: exec() unless a test stands in.

private:
    bool fail(const QString& text, QWidget* focus);

    std::unique_ptr<Ui::TfrmREP000A> ui;
};
