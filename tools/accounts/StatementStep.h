#pragma once
// The running balance of the statement windows, line by line.
#include <QString>

// A debit or credit line's effect on a running balance: the side that
// raises it (debtors "D", creditors "C") adds the amount, the other
// subtracts it, anything else leaves it. Debit and Credit get the amount
// on their side.
struct StatementLine {
    double debit = 0, credit = 0, running = 0;
};
StatementLine acc_StatementStep(double running, const QString& drCr, double amount, const QString& raisingSide);
