#pragma once
// Debtor look-ups and the debtor pick list. The look-ups read the company
// database (debtor rows of the debtor-share branch gDebtorBranch), return
// their main value and put further columns into fixed return slots; they do
// not catch server errors: a failing read raises LookupError with the
// routine's message ("[SysLoadData.<routine>] SQL Error reading object
// "<table>"." and the server's message), for the caller's own handling.
// deb_GetDebtorName lives with the master-data look-ups of core.
#include "core/SysLoadData.h"

#include <QString>
#include <QStringList>

// The pick list (TfrmBRT002) modally. A start text of "?" means none.
// Account is the chosen account, empty when nothing was chosen;
// gRetText01 its name, gRetText02 its default branch.
void deb_SelectDebtor(const QString& startText, QString& account);

// The account's balance for period AP, from the company database's
// procedure DEB_Get_CurrentBalance (0 when it returns NULL). The return
// area is left alone.
double deb_GetDEBBalance(const QString& account, int ap);

// The open balance of one document (0 when there is none); gRetValue01
// Balance, gRetValue02 PaidAmount.
double deb_Get_TxanBalance(const QString& account, const QString& txTp, const QString& docNo);

// The open balance still left on the documents that the given document is
// allocated to.
double deb_Get_AllocBalance(const QString& account, const QString& txTp, const QString& docNo);

// The due date of a transaction dated TranDate ("yyyy/MM/dd") under the
// account's terms: from the end of the date's month for terms of type "S",
// else from the date itself, plus TermFromValue days. TranDate itself when
// the account does not exist; raises LookupError for a date that is not one.
void deb_GetPayDueDate(const QString& account, const QString& tranDate, QString& dueDate);

// The date of the account's last payment ("DEBPMT", "DEBPMX"), empty when
// none; gRetText01 the date, gRetValue01 its amount.
void deb_GetLastPaidDate(const QString& account, QString& tranDate);

// Rebuilds the account's aged balance row of period AP and of every later
// period up to the current one, all in one transaction: false, with the
// previous rows kept, when a read or the write failed. Raises LookupError
// when the account's first period or the period list cannot be read.
bool deb_ReCalc_Aged_Balances(const QString& account, int ap);
// The statements of that rebuild without running them, for a caller that
// makes them part of its own transaction (its uncommitted rows are read).
// False when a read failed.
bool deb_AgedBalanceStatements(const QString& account, int ap, QStringList& statements);
