#pragma once
// The allocation of one debtor document against the account's open
// documents on the other side, without its window: the document, its
// current allocations, the open items with what the user allocates to each,
// the totals, and the save. Amounts are worked to the cent. An open item's
// "Balance" carries its side: positive for "D" rows, negative for "C" rows;
// an allocation has the sign of its row and never exceeds its balance.
#include "tools/accounts/LedgerAction.h"

#include <QString>
#include <vector>

struct AllocationDocument {
    int recID = 0;
    QString txTp, docNo, drCr, tranDate;
    int ap = 0;
    double amount = 0, balance = 0;
    bool found = false;
};

struct OpenItem {
    int recID = 0;
    QString tranDate, docNo, txTp, details, drCr, reference, paymentDue;
    int ap = 0, txNo = 0, docAge = 0;
    double amount = 0, paid = 0;
    double balance = 0;   // signed
    double allocate = 0;  // signed like balance
    QString rejected;     // a typed "Allocate" that is no amount, as typed (the row then takes nothing)
};

struct CurrentAllocation {
    int recID = 0;
    QString tranDate, txTp, docNo, reference, details;
    double debit = 0, credit = 0, running = 0;
};

class DebtorAllocation {
public:
    // Reads the document, its allocations and the open items; false after a
    // read error (shown).
    bool Load(int recID, const QString& account);

    // The allocation of rows already read.
    void Set(const QString& account, const AllocationDocument& document, std::vector<OpenItem> items) {
        account_ = account;
        doc_ = document;
        items_ = std::move(items);
        current_.clear();
    }

    const AllocationDocument& Document() const { return doc_; }
    const QString& Account() const { return account_; }
    std::vector<OpenItem>& Items() { return items_; }
    const std::vector<OpenItem>& Items() const { return items_; }
    const std::vector<CurrentAllocation>& Current() const { return current_; }

    // The typed allocation of row i: refused (set to 0, false) when its sign
    // is not the row's or it exceeds the row's balance.
    bool SetAllocation(int i, double amount);
    // The "Allocate" cell of row i as typed: a text that is no amount is
    // refused and kept (the row allocating nothing, the save refused until
    // it is mended); an amount is bounded as SetAllocation bounds it. The
    // refusal, empty when taken.
    QString TypeAllocation(int i, const QString& text);
    // Allocate Line: the smaller of the row's balance and what is
    // available, on the row's side.
    bool AllocateLine(int i);
    // Auto-Allocate: every row to 0, then top-down until the document's
    // balance is used.
    void AutoAllocate();
    // The total allocated (signed sum), and what remains of the document.
    double Allocated() const;
    double Available() const;

    // The save's refusals, in the system's words; empty when it may go on
    // (a blank when nothing is to be saved, said by nobody).
    QString SaveRefusal() const;
    // The save of a window: the right, the account's BEES flag,
    // deb040_Allocate and its change applied.
    LedgerOutcome Save() const;

private:
    double bound(const OpenItem& row) const;
    AllocationDocument doc_;
    QString account_;
    std::vector<OpenItem> items_;
    std::vector<CurrentAllocation> current_;
};

// The save of an allocation: both sides' paid amounts and balances
// (re-checked inside the transaction: neither balance may go below 0), the
// allocation rows and mirrors, the payment's document lines, the BEES
// trigger (`beesOn`, the suite's switch, and the account's `beesInd` "Y"),
// and the account's aged balances with the DEBBAL trigger.
LedgerPlan deb040_Allocate(const ToolSession& s, const DebtorAllocation& allocation, const QString& beesInd, bool beesOn);

// The paid amount and balance change of a document by `a` (positive: more
// paid), re-checked inside the transaction: the balance may not go below 0
// and the paid amount not below 0.
QString acc_PaidUpdate(int recID, double a);

// One document of an allocation.
struct AllocDocRef {
    int recID = 0;
    QString txTp, docNo;
};
// The steps that give back one allocation of `a` between two documents:
// both paid amounts lowered and balances raised (re-checked), the detail
// row and its mirror deleted, and, where one of them is a payment, the
// payment's line that names the other removed and its open balance raised.
void acc_UndoAllocationSteps(LedgerChange& change, const ToolSession& s, const QString& account, const AllocDocRef& source,
                             const AllocDocRef& target, int detailRecID, double a);
// The reversal of every allocation of one document (the allocation view,
// Ctrl+U): the document and its allocation rows as read.
struct DebtorReversal {
    QString account;
    AllocDocRef document;
    int ap = 0;
    double balance = 0;  // the document's balance as read
    struct Row {
        int detailRecID = 0;
        AllocDocRef target;  // recID 0: the allocated document is gone
        int ap = 0;
        double amount = 0;
    };
    std::vector<Row> rows;
};
// Reads the allocations of the document (the rows whose source it is, not
// its own) with their documents; throws brt::db::DbError.
DebtorReversal deb199_ReadReversal(const ToolSession& s, const QString& account, const AllocDocRef& document, int ap, double balance);
// Each allocation given back as the de-allocation gives it back (guarded:
// another user's change of either side refuses the whole reversal), an
// audit row of the document's balance, and the aged balances from the
// lowest period touched. Empty when the document has no allocation.
LedgerPlan deb199_Reverse(const ToolSession& s, const DebtorReversal& read);

