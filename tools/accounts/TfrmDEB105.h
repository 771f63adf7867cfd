#pragma once
// "Debtors : Transaction Statement": one debtor's transactions of a period
// range with the opening balance and a running balance, the type filter and
// the unallocated lines, and the way to the line's detail, allocations,
// allocation and the print-audit enquiry. Opened for one account through
// the return area (gRetText01 account, gRetText02 name, gRetText05 account
// type, gRetInteger01/02 From and To period, 0 = the current period).
#include "tools/accounts/DebtorStatementActions.h"
#include "tools/accounts/StatementFormBase.h"

#include <memory>

class QAction;
class QLineEdit;
namespace Ui {
class TfrmDEB105;
}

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

    // Print Txan (Ctrl+P): the selected line's document, journal, payment
    // or refund again; false when nothing was printed.
    bool PrintTxan();
    // The changes of the books (each checks its right, runs in one
    // transaction and says what happened); false when nothing changed.
    bool DeleteTransaction();   // Ctrl+Shift+Del, the administrator only
    bool RecalculateBalance();  // Ctrl+R
    bool Retransmit();          // Ctrl+T
    bool NewBalance();          // Ctrl+K
    // Move to Branch (F11): the panel for an account sale or return; Move
    // and Cancel of the panel.
    void MoveToBranch();
    bool MoveDocument();
    void CancelMove();
    bool MovePanelShown() const;
    // The grid's pop-up menu: the maintenance actions with their keys.
    QList<QAction*> PopupActions() const;
    class BrtComboBox* cmbMoveBranch = nullptr;
    QLineEdit *edMoveDocNo = nullptr, *edMoveDocDate = nullptr, *edMoveAmount = nullptr, *edMoveTxTp = nullptr;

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
    DebtorStatementLine selectedLine() const;
    bool printDocument(const QString& txTp, const QString& docNo, bool payment);
    void reloadGrid();
    void showLines();
    bool apply(const struct LedgerPlan& plan, const QString& done, const QString& failed);
    std::unique_ptr<Ui::TfrmDEB105> ui;
    QList<QAction*> popup_;
    QWidget* pnlMove_ = nullptr;
    class QLineEdit* edLastPaid_ = nullptr;
    class QLabel* lblMain_ = nullptr;
    bool loadingCombo_ = false;
    bool moveToBranch_ = false;
};
