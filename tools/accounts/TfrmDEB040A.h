#pragma once
// "Debtors : Document Allocation": allocates one debtor document against
// the account's open documents on the other side (typed, line by line or
// automatically), shows and undoes its current allocations, and saves in
// one transaction (deb040_Allocate, DebtorAllocation.h); the window binds
// its layout (forms/TfrmDEB040A.ui) to the allocation. Opened through the
// return area (gRetInteger01 the document's DEBTxan RecID, gRetText01
// account, gRetText02 name, gRetText03 account type).
#include "tools/accounts/DebtorAllocation.h"

#include <QWidget>
#include <memory>

class MessageStatusBar;
class QTableWidget;
class TGridSearchBar;

namespace Ui {
class TfrmDEB040A;
}

class TfrmDEB040A : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDEB040A(QWidget* parent = nullptr);
    ~TfrmDEB040A() override;
    // The workspace sizes a window to its hint: room for the open items.
    QSize sizeHint() const override { return {1100, 560}; }

    void FormShow();
    void Load();
    // The "Allocate" cell of an open-item row typed (0 the first row).
    void TypeAllocation(int row, const QString& text);
    void AllocateLine(int row);
    void AutoAllocate();
    // F10; true when saved (the form then closes and the statement it
    // returns to says so).
    bool Save();
    // F7 on a current-allocation row (0 the first).
    bool DeAllocate(int row);
    void ViewAllocation(int row);
    // Ctrl+S on the "Allocation" page: the search footer of its grid opens
    // or closes. Esc closes it first, then the form.
    void GridSearch();
    void EscapeKey();
    bool GridSearchShown() const;
    // "Current Allocations" (0) or "Allocation" (1); the navigation bar's
    // items follow it.
    void ShowPage(int page);

    DebtorAllocation& Model() { return model_; }
    QString AvailableText() const;
    QString StatusText(int panel = 1) const;
    QTableWidget& OpenItemsGrid() const { return *grdTxans_; }
    QTableWidget& AllocationsGrid() const { return *grdAllocs_; }
    // The footer row under the open items: the total of "Allocate".
    QTableWidget& FooterGrid() const { return *footer_; }
    // What the navigation bar shows ("Options: Save, Exit", ...).
    QStringList NavigationItems() const;
    // The side radio button checked: "D", "C", or empty.
    QString SideShown() const;

    int sRecID = 0;
    QString sAccType;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showTotals();
    void fillGrids();
    void pageChanged(int page);
    std::unique_ptr<Ui::TfrmDEB040A> ui;
    DebtorAllocation model_;
    QTableWidget* grdAllocs_ = nullptr;
    QTableWidget* grdTxans_ = nullptr;
    QTableWidget* footer_ = nullptr;
    TGridSearchBar* search_ = nullptr;
    int sFocusRow = 0;
    MessageStatusBar* status_ = nullptr;
    bool shown_ = false;
    bool filling_ = false;
};
