#pragma once
// The allocation of one debtor document against the account's open
// documents on the other side, without its window: the document, its
// current allocations, the open items with what the user allocates to each,
// the totals, and the save. Amounts are worked to the cent. An open item's
// "Balance" carries its side: positive for "D" rows, negative for "C" rows;
// an allocation has the sign of its row and never exceeds its balance.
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

    const AllocationDocument& Document() const { return doc_; }
    const QString& Account() const { return account_; }
    std::vector<OpenItem>& Items() { return items_; }
    const std::vector<OpenItem>& Items() const { return items_; }
    const std::vector<CurrentAllocation>& Current() const { return current_; }

    // The typed allocation of row i: refused (set to 0, false) when its sign
    // is not the row's or it exceeds the row's balance.
    bool SetAllocation(int i, double amount);
    // Allocate Line: the smaller of the row's balance and what is
    // available, on the row's side.
    bool AllocateLine(int i);
    // Auto-Allocate: every row to 0, then top-down until the document's
    // balance is used.
    void AutoAllocate();
    // The total allocated (signed sum), and what remains of the document.
    double Allocated() const;
    double Available() const;

    // The save's refusals, in the system's words; empty when it may go on.
    QString SaveRefusal() const;
    // Saves in one transaction: both sides' paid amounts and balances
    // (re-checked in the transaction), the allocation rows and mirrors, the
    // payment's document lines, the BEES and DEBBAL triggers and the
    // account's aged balances. False with the reason in gLastError.
    bool Save();

private:
    double bound(const OpenItem& row) const;
    AllocationDocument doc_;
    QString account_;
    std::vector<OpenItem> items_;
    std::vector<CurrentAllocation> current_;
};

// The paid amount and balance change of a document by `a` (positive: more
// paid), re-checked inside the transaction: the balance may not go below 0
// and the paid amount not below 0.
QString acc_PaidUpdate(int recID, double a);

// One document of an allocation.
struct AllocDocRef {
    int recID = 0;
    QString txTp, docNo;
};
class LedgerChange;
// The steps that give back one allocation of `a` between two documents:
// both paid amounts lowered and balances raised (re-checked), the detail
// row and its mirror deleted, and, where one of them is a payment, the
// payment's line that names the other removed and its open balance raised.
void acc_UndoAllocationSteps(LedgerChange& change, const QString& account, const AllocDocRef& source, const AllocDocRef& target,
                             int detailRecID, double a);
// The aged balances of the account from period AP and the "DEBBAL" trigger
// at a head-office branch, as the last steps of a change to the account.
bool acc_AccountFollowUps(LedgerChange& more, const QString& account, int ap);
