#pragma once
// The quick roll-forward of a debtor's aged balance row: the previous
// period's D buckets aged by one period and the period's own movement in
// DCurr. Unlike the full rebuild it nets nothing and leaves the open-item
// (B) columns alone.
#include <QString>

// Inputs of scdc_ReCalc_Account; they keep their last values. A blank
// branch becomes gDebtorBranch and stays so.
extern QString gScdcBranch;
extern QString gScdcAccount;
extern int gScdcFromAP;
// Why the last scdc_ReCalc_Account failed; emptied on entry.
extern QString gScdcLastError;

// Writes the roll-forward row (gScdcBranch, gScdcAccount, gScdcFromAP).
// False with a reason in gScdcLastError when the period or the debtor is
// invalid or a read failed (period 0 gives no reason), and when the write
// failed.
bool scdc_ReCalc_Account();
// The same roll-forward of (branch, account, fromAP) as the statement that
// writes it, read on the company connection (inside a caller's transaction
// it sees the caller's rows). False with the reason in gScdcLastError.
bool scdc_ReCalc_Statement(const QString& branch, const QString& account, int fromAP, QString& statement);

// Rolls the account forward for every period from AP to the current one,
// in branch gScdcBranch, each period from the one before, all written in
// one transaction. False, with nothing written, when there is no such
// period, the list cannot be read, a period fails or the write fails.
bool scdc_ReCalc_BackDated_Balances(const QString& account, int ap);

// Recomputes PaidAmount and Balance of one DEBTxan document of
// gDebtorBranch from the allocation lines whose source it is. False when
// the document does not exist, a read failed or the update failed.
bool sdbc_Calc_Alloc_Balance(const QString& account, const QString& txTp, const QString& docNo);
