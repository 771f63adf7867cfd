#pragma once
// The changes of a creditor transaction's allocation rows without their
// windows (the allocation view, the reversal of a document's allocations):
// a row's details, a row's side, the recomputation of a transaction that
// no row names, and the reversal of every allocation of a document. Each
// guarded by what was read: a row another user removed or changed
// meanwhile refuses the change.
#include "tools/accounts/LedgerAction.h"
#include "tools/accounts/SysCRDBalance_ReCalc.h"

#include <QString>
#include <vector>

// One allocation of a document as the reversal lists it: the allocated
// transaction, its side and amount, the period of its own date.
struct CreditorAllocationRow {
    QString txTp, docNo, reference, suppDocNo, drCr;
    int txNo = 0, period = 0;
    double amount = 0;
};

// The Details of a transaction (type and number of the account) and of its
// allocation rows, from what was read to what was typed.
LedgerPlan crd199_EditDetails(const ToolSession& s, const QString& account, const QString& txTp, const QString& docNo, const QString& readDetails,
                              const QString& typed);
// One allocation row's side ("C" or "D"), from the side read; the document's
// paid amount and balance recomputed and the aged balances from fromAP.
LedgerPlan crd199_SetDrCr(const ToolSession& s, const QString& account, int detailRecID, const QString& readDrCr, const QString& side,
                          const CrdTxanKey& document, int fromAP);
// A transaction that no allocation row names: its paid amount and balance
// from its rows, and the aged balances from fromAP.
LedgerPlan crd199_Recalculate(const ToolSession& s, const QString& account, const CrdTxanKey& key, int fromAP);
// Every listed allocation of the document undone: its two rows (the one seen
// from the line must still be there) and the pair's settlement-discount
// rows deleted, both sides recomputed, an audit row of the document's
// balance, and the aged balances from the earliest period touched.
LedgerPlan crd199a_Reverse(const ToolSession& s, const QString& account, const CrdTxanKey& document, int documentAP, double balance,
                           const std::vector<CreditorAllocationRow>& rows);
