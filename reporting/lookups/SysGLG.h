#pragma once
// The general-ledger look-ups: the account picker and the reads of one
// chart account and one cash-book transaction type, answered in the shared
// return area (cleared first). A read error raises DbError with the unit's
// text; the caller's handler reports it.
#include <QString>

// gRetInteger01 the account (0: none), gRetText01..08 its description,
// group, category, AllowJnls, AllowVAT, VATCode, ControlAcc, AccType.
bool glg_SelectAccount(const QString& accType, const QString& startText);
bool glg_GetAccName(int glAccNo);
// gRetText01 Description, 02 DrCr, 03 VATInd, gRetInteger01 GLAccNo.
bool glg_GetCBTxTp(const QString& txTp);
