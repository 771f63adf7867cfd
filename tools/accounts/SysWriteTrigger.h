#pragma once
// Server-trigger rows (SvrTrig) from the parameter globals: at a branch of
// category "H" one row for every trading branch, elsewhere one for the
// given branch. svrt_TriggerSQL gives the rows for a caller's own
// transaction (a trigger commits with the change it announces);
// svrt_WriteTrigger runs them in a transaction of their own.
#include <QString>

extern QString gSvrtCO, gSvrtBranch, gSvrtTxTp, gSvrtStockCode, gSvrtLinkCode, gSvrtDescription1, gSvrtPriceCode,
    gSvrtAccount, gSvrtDocNo;

// gSvrtCO := gCO, gSvrtBranch := gBranch, the others cleared.
void svrt_PrepareTrigger();
// The INSERT statements (one per line); false with error "600007" shown
// when the row class refused the parameters.
bool svrt_TriggerSQL(QString& sql);
bool svrt_WriteTrigger();
