#pragma once
// "Creditor : View Transaction Details": every column of one creditor
// transaction. Opened for rescheduling ("Y") a user with the right may save
// a new payment due date and statement reconciliation number; the
// administrator (SuperCardNo equal to the administrator marker) with the
// amend right may also correct date, reference, details, rebate and claim
// codes, VAT, paid amount and balance, and the general-ledger lines of this
// document follow a changed date. The saves are crd104_Reschedule and
// crd104_Amend (TransactionCorrection.h); the window binds its layout
// (forms/TfrmCRD104.ui) to the row and shows the refusal.
#include "tools/accounts/LedgerAction.h"

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmCRD104;
}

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

    bool SaveShown() const;

signals:
    void saved();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::TfrmCRD104> ui;
    bool shown_ = false;
    // The row as read.
    RowImage read_;
};
