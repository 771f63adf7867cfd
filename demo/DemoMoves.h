#pragma once
// Stock movements as the suite books them (STKTxan): the quantity, the link
// quantity and the amount positive, the side in DrCr ("D" stock in, "C"
// stock out), so that a balance is the debits less the credits. Each
// movement is costed at its day's last cost, the cost the daily costs hold
// for the item that day, and carries the average cost and rebate it was
// posted with. Every generator that moves stock writes its movements here;
// the stock ledger derives the balances from them.
#include "demo/DemoGenerators.h"

#include <QDate>
#include <QString>

namespace brt::demo {

// The first day of the first period of a build whose "today" is given, and
// the period a date falls in.
QDate demoFirstPeriodStart(const QDate& today);
int demoPeriodOf(const QDate& date, const QDate& today);

struct DemoMove {
    QString branch, wh, code, link, txTp, docNo;
    QDate date;
    // In the link code's units (the item's own when the link code is
    // blank). Positive; only a reversal booked on its own type's side (an
    // addition taken back) carries a negative quantity.
    double qty = 0;
    char side = 'D';
    QString details, ref, user = QStringLiteral("SYSTEM");
};

// A movement given with a signed quantity (below nothing for stock going
// out), booked as the suite books it: an adjustment keeps its type's side
// (an addition a debit, a write-off a credit), so one that takes back an
// earlier one carries a quantity below nothing; any other movement is a
// debit when stock comes in, a credit when it goes out, its quantity
// positive.
struct DemoSignedMove {
    QString branch, wh, code, link, txTp, docNo;
    QDate date;
    double qty = 0;  // in the link code's units; below nothing for stock going out
    QString details, ref, user = QStringLiteral("SYSTEM");
};
DemoMove demoBookedMove(const DemoSignedMove& m);

// A movement of an item of the stock master (INSERT ... SELECT from its
// master row: the item must be there).
QString demoMoveStatement(const QString& co, const DemoMove& m, const QDate& today);
// The same movement among rows gathered over the master (the same row).
class DemoItemStatements;
void demoMoveRow(DemoItemStatements& out, const QString& co, const DemoMove& m, const QDate& today);

// A movement whose item's costs the caller knows (INSERT ... VALUES): its
// master row's last cost excluding VAT, units and case size. The values
// (without their parentheses) follow the head demoMoveInsert() gives.
struct DemoMoveItem {
    double lastCostExcl = 0;
    double units = 1;
    double packCase = 1;
};
QString demoMoveInsert();
QString demoMoveValues(const QString& co, const DemoMove& m, const QDate& today, const DemoMoveItem& item);
// The cost of one base unit on a day that a movement of an item with this
// last cost and these units carries.
double demoMoveUnitCost(double lastCostExcl, double units, const QDate& date, const QDate& today);

}  // namespace brt::demo
