#pragma once
// A debtor's balances: of the account for a period, of one document, of the
// documents a document is allocated to, the balance brought forward to a
// period, and the rebuild of the aged balance rows (the full rebuild of a
// row: SysDEBBalance_ReCalc.h; the quick roll-forward: SysDEBCalcBalance.h).
// The reads of the debtor-share branch gDebtorBranch raise LookupError as the
// debtor look-ups do (reporting/lookups/SysDeb.h).
#include "core/SysLoadData.h"

#include <QString>
#include <QStringList>

// The account's balance for period AP, from the company database's
// procedure DEB_Get_CurrentBalance (0 when it returns NULL). The return
// area is left alone.
double deb_GetDEBBalance(const QString& account, int ap);
// The same for the account kept by another debtor-share branch.
double deb_GetDEBBalance(const QString& branch, const QString& account, int ap);

// The open balance of one document (0 when there is none); gRetValue01
// Balance, gRetValue02 PaidAmount.
double deb_Get_TxanBalance(const QString& account, const QString& txTp, const QString& docNo);

// The open balance still left on the documents that the given document is
// allocated to.
double deb_Get_AllocBalance(const QString& account, const QString& txTp, const QString& docNo);

// Rebuilds the account's aged balance row of period AP and of every later
// period up to the current one, all in one transaction: false, with the
// previous rows kept, when a read or the write failed. Raises LookupError
// when the account's first period or the period list cannot be read.
bool deb_ReCalc_Aged_Balances(const QString& account, int ap);
// The statements of that rebuild without running them, for a caller that
// makes them part of its own transaction (its uncommitted rows are read).
// False when a read failed.
bool deb_AgedBalanceStatements(const QString& account, int ap, QStringList& statements);

// The balance brought forward to the start of a period, from the company
// database's procedure DEB_Get_OpeningBalance; 0 after an SQL error, which
// is shown (error "300001").
double sdca_Calc_CurrAP_Balance(const QString& account, int ap);
