#pragma once
// Debtor look-ups and the debtor pick list (the balances of an account or a
// document: reporting/balances/SysDEBBalances.h). The look-ups read the company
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

// The due date of a transaction dated TranDate ("yyyy/MM/dd") under the
// account's terms: from the end of the date's month for terms of type "S",
// else from the date itself, plus TermFromValue days. TranDate itself when
// the account does not exist; raises LookupError for a date that is not one.
void deb_GetPayDueDate(const QString& account, const QString& tranDate, QString& dueDate);
// The same from the terms themselves; empty for a date that is not one.
QString deb_PayDueDate(const QString& tranDate, int termFromValue, const QString& termFromType);

// The date of the account's last payment ("DEBPMT", "DEBPMX"), empty when
// none; gRetText01 the date, gRetValue01 its amount.
void deb_GetLastPaidDate(const QString& account, QString& tranDate);

// What the look-ups of the debtors share: the routine's error text
// ("[SysLoadData.<routine>] SQL Error <what> "<object>"." and the message),
// a query opened or LookupError raised, and the WHERE of an account's rows
// of the debtor-share branch.
class BrtQuery;
QString deb_ReadError(const char* routine, const char* what, const char* object, const QString& message);
void deb_OpenOrRaise(BrtQuery& q, const char* routine, const char* table);
QString deb_AccountWhere(const QString& account);
