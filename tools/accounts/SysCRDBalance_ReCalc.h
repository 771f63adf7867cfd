#pragma once
// The paid amount and balance of one creditor transaction (CRDTxans of the
// creditor-share branch gCreditorBranch), recomputed from the allocation
// rows whose source it is: paid = |the "C" rows less the "D" rows|,
// balance = amount - paid.
#include "tools/accounts/LedgerAction.h"

#include <QString>

// The key of one creditor transaction.
struct CrdTxanKey {
    QString txTp, docNo;
    int txNo = 0;
};

// Adds the recomputation to a ledger change, guarded: the transaction must
// exist (else the change fails with "Allocated Transaction was NOT FOUND "
// and its number) and, when `keepOpen`, its balance may not end below 0
// (else "The balance of <type> <number> has changed. Allocation NOT
// saved").
void scbc_AddAllocBalance(LedgerChange& change, const ToolSession& s, const QString& account, const CrdTxanKey& key, bool keepOpen);

// The account's aged balances from period fromAP as the change's last step,
// read inside its transaction.
void scbc_FollowAgedBalances(LedgerChange& change, const ToolSession& s, const QString& account, int fromAP);

// Recomputes the one transaction in a transaction of its own. False when it
// does not exist or the update failed.
bool scbc_Calc_Alloc_Balance(const QString& account, const QString& txTp, const QString& docNo, int txNo);
