#include "tools/accounts/StatementStep.h"

StatementLine acc_StatementStep(double running, const QString& drCr, double amount, const QString& raisingSide) {
    StatementLine l;
    l.running = running;
    if (drCr != QLatin1String("D") && drCr != QLatin1String("C")) return l;
    (drCr == QLatin1String("D") ? l.debit : l.credit) = amount;
    l.running = drCr == raisingSide ? running + amount : running - amount;
    return l;
}
