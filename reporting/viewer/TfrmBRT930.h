#pragma once
// "WhatsApp Message": a PDF (the report viewer's) and a short text to typed
// numbers and to the ticked WhatsApp contacts of a debtor, through the chat
// service (channels/SysWhatsAppMessage.h). Every send is listed on the form
// as sent or not sent, with the service's reason; the form closes by itself
// only when every message went out, and keeps the numbers that failed for
// another try.
#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

namespace Ui {
class TfrmBRT930;
}
class MessageStatusBar;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;

class TfrmBRT930 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBRT930(QWidget* parent = nullptr);
    ~TfrmBRT930() override;

    // Inputs, set before FormShow.
    QString xCellNo;      // put into "WhatsApp to Number/s" when not blank
    QString xAccount;     // the debtor whose WhatsApp contacts are listed; blank hides the list
    QString xAttachment;  // the PDF to send, full path
    QString xAccType;     // accepted, not used

    QStringList sCellNos;  // the numbers taken from edCellNo
    int sGridCount = 0;    // ticked contacts
    QTimer TimerClose;     // 2 s after a send in which every message went out

    // The contacts, the inputs, the prepaid balance. False when the balance
    // request failed: the error was shown and the form must not open.
    bool FormShow();
    // The debtor's contacts who take documents on WhatsApp. A company
    // database without the debtor tables has no contacts.
    void LoadWhatsAppGrid();
    // The checks before a send, in the form's order; false after the first
    // failure (status message, focus on the field).
    bool ValidateInput();
    // Send Message (F10): ticked contacts first, then the typed numbers.
    // True when every message went out.
    bool btnSendClick();

    // The contacts list.
    int ContactCount() const;
    QString ContactName(int row) const;
    QString ContactCellNo(int row) const;
    void SetContactTicked(int row, bool ticked);
    bool ContactTicked(int row) const;
    // One line per send: "Message Sent to <number>" or
    // "Message NOT Sent to <number> : <reason>".
    QStringList SendLog() const;
    // "Balance : <amount>" once the service named its company "BRT".
    bool BalanceShown() const;
    QString BalanceText() const;

    QLineEdit* edCellNo() const;
    QPlainTextEdit* memTitle() const;
    QLineEdit* edAttachment() const;
    QTableWidget* grdContacts() const;
    MessageStatusBar* statusBar() const;

    // Shows the form modally: exec() unless a test stands in.

    static constexpr int kMaxMessageLength = 150;

private:
    bool fail(const QString& text, QWidget* focus);
    bool sendTo(const QString& number);
    void browseAttachment();

    std::unique_ptr<Ui::TfrmBRT930> ui;
};
