#pragma once
// Debtor look-ups of the company database (debtor rows of the debtor-share
// branch gDebtorBranch). They return their main value and put further
// columns into fixed return slots; they do not catch server errors: a
// failing read raises LookupError with the routine's message ("[SysLoadData.
// <routine>] SQL Error reading object "<table>"." and the server's message).
#include "core/SysLoadData.h"

#include <QString>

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
