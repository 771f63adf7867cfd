#pragma once
// A debtor's balance brought forward to the start of a period, from the
// company database's procedure DEB_Get_OpeningBalance.
#include <QString>

// 0 after an SQL error, which is shown (error "300001").
double sdca_Calc_CurrAP_Balance(const QString& account, int ap);
