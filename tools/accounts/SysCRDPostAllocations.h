#pragma once
// The posting of a saved creditor allocation (the lines handed over in
// gAllocWorkGrid): for every allocated line the row on the document's side
// and the row on the line's side, with a pair of "CRDDIS" rows when the
// line carries a settlement discount, the paid amounts and balances of the
// document and of every allocated transaction, and the account's aged
// balances from the earliest period touched, all in one transaction.
// scpa_PostPlan gives the change from the document as read and the lines;
// scpa_Post_Allocations is the unit's entry over its inputs.
#include "tools/accounts/CreditorAllocation.h"
#include "tools/accounts/LedgerAction.h"

#include <QString>

// Inputs: the document's CRDTxans RecID, or (when 0) its account, type and
// number in the creditor-share branch; the period the aged balances are
// rebuilt from at the latest.
extern int gScpaRecID;
extern int gScpaAP;
extern QString gScpaAccount, gScpaTxTp, gScpaDocNo;

// The reason the last posting wrote nothing; empty after a posting.
extern QString gScpaError;

// The document an allocation is posted for, as read.
struct CreditorDocument {
    int recID = 0, txNo = 0, ap = 0;
    QString account, docNo, txTp, drCr, sourceBranch, tranDate, reference, details;
};
// The rows of every allocated line (the remainder line and lines of 0 post
// nothing), the paid amounts and balances of the document and of every
// transaction touched recomputed from their rows (guarded: none may end
// below 0, so another user's allocation meanwhile refuses this one), and
// the aged balances from the earliest period touched (fromAP at the latest,
// 0 the document's). Refused when the lines are not this document's or a
// row fails its checks.
LedgerPlan scpa_PostPlan(const ToolSession& s, const CreditorDocument& doc, const CrdAllocHandOver& lines, int fromAP);

// True when posted (the hand-over is then emptied). False with the reason in
// gScpaError, nothing written: the document is not found, the hand-over is
// not this document's, a row fails its checks ("100012"), a balance would
// go below 0, or the write failed.
bool scpa_Post_Allocations();
