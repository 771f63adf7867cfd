#pragma once
// The maintenance actions of the creditor transaction statement without its
// window: the recalculation of the account's aged balances and the
// administrator's delete of a transaction, each a routine over the rows
// read and the session that gives the change or a refusal.
#include "tools/accounts/LedgerAction.h"
#include "tools/accounts/SysCRDBalance_ReCalc.h"

#include <QString>
#include <vector>

// The aged balances rebuilt from the period: From and To the same period,
// not after the current one.
LedgerPlan crd103_Recalculate(const ToolSession& s, const QString& account, int fromAP, int toAP);

// A transaction to delete as read: its row and the transactions it was
// allocated to.
struct CreditorDeletion {
    QString account;
    RowImage txan;
    std::vector<CrdTxanKey> counterparts;
};
// Throws brt::db::DbError; an empty txan: not on file.
CreditorDeletion crd103_ReadDeletion(const ToolSession& s, const QString& account, int recID);
// The transaction deleted (guarded: still as read) with both rows of every
// allocation it has, the counterparts' paid amounts recomputed, its own
// lines of its trace (a trace may hold other documents'), an audit row and
// the aged balances from fromAP.
LedgerPlan crd103_DeleteTransaction(const ToolSession& s, const CreditorDeletion& read, int fromAP);
