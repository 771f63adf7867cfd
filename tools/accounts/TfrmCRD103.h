#pragma once
// "Creditors Transaction Statement": one creditor's transactions of a
// period range in date order with debit, credit, running balance and open
// document balance, headed by the opening balance from the aged balances of
// the period before the range; filters, period navigation and the way to
// the line's details and reschedule. Opened through the return area
// (gRetText01 account, gRetText02 name, gRetText03 reference to locate,
// gRetInteger11/12 From and To period, both 0 = the current period).
#include "tools/accounts/StatementFormBase.h"

#include <memory>

namespace Ui {
class TfrmCRD103;
}

class TfrmCRD103 : public StatementFormBase {
    Q_OBJECT
public:
    explicit TfrmCRD103(QWidget* parent = nullptr);
    ~TfrmCRD103() override;

    void FormShow();
    bool AccountCheck();
    void GetOpeningBalance();
    // The grid build (ExtractData of the statement).
    bool BuildGrid() override;
    void EscapeKey();

    void ViewDetails(bool reschedule);
    void ViewAllocations();
    // F5: allocates the selected document and posts what was saved.
    void AllocateLine();
    void ViewGLPosting();
    // Ctrl+T: the selected transaction's print (a payment's remittance).
    bool PrintTxan();
    // Ctrl+F1: the GRV print utility of a supplier invoice (modal).
    void PrintGRV();
    // Ctrl+P: the account's statement; audited when it printed.
    bool PrintStatement();
    // Ctrl+R: the aged balances of the From period onward.
    bool RecalculateBalance();
    // Ctrl+Delete, the administrator's: the transaction, both rows of its
    // allocations and its own general-ledger lines, with the paid amounts
    // of its counterparts and the aged balances recomputed and an audit row,
    // all in one transaction.
    bool DeleteTransaction();
    QString sLastPdf;

    QString sLocateRef;
    int sDoExit = 1;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void RowActivated() override { ViewDetails(false); }

private:
    std::unique_ptr<Ui::TfrmCRD103> ui;
    bool loadingCombo_ = false;
};
