#pragma once
// "Debtors : Transaction Statement": one debtor's transactions of a period
// range with the opening balance and a running balance, the type filter and
// the unallocated lines, and the way to the line's detail, allocations,
// allocation and the print-audit enquiry. Opened for one account through
// the return area (gRetText01 account, gRetText02 name, gRetText05 account
// type, gRetInteger01/02 From and To period, 0 = the current period).
#include "tools/accounts/StatementFormBase.h"

class TfrmDEB105 : public StatementFormBase {
    Q_OBJECT
public:
    explicit TfrmDEB105(QWidget* parent = nullptr);
    ~TfrmDEB105() override;

    void FormShow();
    bool AccountCheck();
    void Load_TxTpCombo();
    bool BuildGrid() override;
    // Esc: the first returns to the period fields after a build, the next closes.
    void EscapeKey();

    // Line actions on the selected row.
    void ViewTxanDetails();
    void ViewDocument();
    void ViewGLPosting();
    // The balance-forward and the open-item statement of the account.
    void PrintStatement();
    void PrintOIStatement();
    void ViewAllocations();
    void AllocateLine();

    QString sAccType, sTxTp, sGroupType;
    int sMainRecID = 0;
    bool sDoExit = true;
    QString LastPaidDate() const;
    bool SubAccountShown() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void RowActivated() override { ViewTxanDetails(); }
    void Refresh() override {
        Load_TxTpCombo();
        BuildGrid();
    }

private:
    class QLineEdit* edLastPaid_ = nullptr;
    class QLabel* lblMain_ = nullptr;
    bool loadingCombo_ = false;
    bool moveToBranch_ = false;
};
