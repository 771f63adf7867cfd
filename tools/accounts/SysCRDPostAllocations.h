#pragma once
// The posting of a saved creditor allocation (the lines handed over in
// gAllocWorkGrid): for every allocated line the row on the document's side
// and the row on the line's side, with a pair of "CRDDIS" rows when the
// line carries a settlement discount, the paid amounts and balances of the
// document and of every allocated transaction, and the account's aged
// balances from the earliest period touched, all in one transaction.
#include <QString>

// Inputs: the document's CRDTxans RecID, or (when 0) its account, type and
// number in the creditor-share branch; the period the aged balances are
// rebuilt from at the latest.
extern int gScpaRecID;
extern int gScpaAP;
extern QString gScpaAccount, gScpaTxTp, gScpaDocNo;

// True when posted (the hand-over is then emptied). False with the reason in
// gLastError, nothing written: the document is not found, the hand-over is
// not this document's, a row fails its checks ("100012"), a balance would
// go below 0, or the write failed.
bool scpa_Post_Allocations();
