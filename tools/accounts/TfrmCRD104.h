#pragma once
// "Creditor : View Transaction Details": every column of one creditor
// transaction. Opened for rescheduling ("Y") a user with the right may save
// a new payment due date and statement reconciliation number; the
// administrator (SuperCardNo equal to the administrator marker) with the
// amend right may also correct date, reference, details, rebate and claim
// codes, VAT, paid amount and balance, and the general-ledger lines of this
// document follow a changed date. Every save is checked, stamped, audited
// and runs in one transaction.
#include "tools/accounts/ToolFormParts.h"

#include <QHash>
#include <QString>
#include <QWidget>

class MessageStatusBar;
class QLineEdit;

class TfrmCRD104 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCRD104(QWidget* parent = nullptr);
    ~TfrmCRD104() override;

    int sRecID = 0;
    QString sReschedule;

    void FormShow();
    bool ExtractData();
    // Ctrl+P pay-up, Ctrl+U un-pay: the edits only.
    void PayUp();
    void UnPay();
    // F10; false when refused, declined or not written.
    bool Save();

    QString Field(const QString& name) const;
    void SetField(const QString& name, const QString& text);
    bool Editable(const QString& name) const;
    QString StatusText() const;

signals:
    void saved();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool saveOrdinary();
    bool saveAdministrator();
    FieldEdits fields_;
    MessageStatusBar* status_ = nullptr;
    bool shown_ = false;
    // The row as read.
    QHash<QString, QString> read_;
    int sGLTrace = 0;
    QString sCO, sBranch, sTranDate;
};
