#pragma once
// "Debtors : Document Allocation": allocates one debtor document against
// the account's open documents on the other side (typed, line by line or
// automatically), shows and undoes its current allocations, and saves in
// one transaction. Opened through the return area (gRetInteger01 the
// document's DEBTxan RecID, gRetText01 account, gRetText02 name,
// gRetText03 account type).
#include "tools/accounts/DebtorAllocation.h"

#include <QWidget>

class MessageStatusBar;
class QLineEdit;
class QTableWidget;
class QTabWidget;

class TfrmDEB040A : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDEB040A(QWidget* parent = nullptr);
    ~TfrmDEB040A() override;

    void FormShow();
    void Load();
    // The "Allocate" cell of an open-item row typed (0 the first row).
    void TypeAllocation(int row, double amount);
    void AllocateLine(int row);
    void AutoAllocate();
    // F10; true when saved (the form then closes).
    bool Save();
    // F7 on a current-allocation row (0 the first).
    bool DeAllocate(int row);
    void ViewAllocation(int row);

    DebtorAllocation& Model() { return model_; }
    QString AvailableText() const;
    QString StatusText() const;
    QTableWidget& OpenItemsGrid() const { return *grdTxans_; }
    QTableWidget& AllocationsGrid() const { return *grdAllocs_; }

    int sRecID = 0;
    QString sAccType;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showTotals();
    void fillGrids();
    DebtorAllocation model_;
    QLineEdit *edAccount_, *edName_, *edTranDate_, *edDocNo_, *edAmount_, *edBalance_, *edAllocBalance_;
    QTabWidget* pages_ = nullptr;
    QTableWidget* grdAllocs_ = nullptr;
    QTableWidget* grdTxans_ = nullptr;
    MessageStatusBar* status_ = nullptr;
    bool shown_ = false;
    bool filling_ = false;
};
