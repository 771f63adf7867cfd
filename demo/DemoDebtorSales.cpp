/*
 * Writes fixed till slips and customer orders for the retail database, once per scale step. Static
 * tables hold the cases; generateDebtorSales walks the slips first and then the orders, turning
 * each table price into amounts with and without VAT at 15%. A document's lines are written before
 * its header, because the header's totals are summed from the rounded lines. One document counter
 * runs through slips, orders and steps, and accounts and dates shift with the step so that the
 * copies differ.
 */
#include "demo/DemoDebtorSales.h"

#include <QDate>
#include <cmath>

#include "demo/DemoItems.h"
#include "demo/DemoMoves.h"
#include "demo/DemoSql.h"

namespace brt::demo {

namespace {

QString num(double v) { return sqlNumber(v, 4); }
// Rounds to two decimals, halves away from zero. Amounts are rounded at each stage, so that totals
// are built from the same rounded parts the rows store.
double cents(double v) { return std::round(v * 100) / 100; }
QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }
// An account of the scale step: "ABE001", "ABE002", ...
QString stepAccount(const char* account, int step) {
    // Keeps the three leading letters and counts on from the step, so step 11 turns ABE001 into
    // ABE012. The tables' own accounts end in 001, so the copies can't meet them.
    return step == 0 ? QString::fromLatin1(account) : QString::fromLatin1(account).left(3) + QStringLiteral("%1").arg(step + 1, 3, 10, QLatin1Char('0'));
}

// A line charged away from (or at) its base price.
struct PriceLine {
    const char* code;
    const char* description;
    const char* stockType;
    // Cost is per unit and without VAT, whatever the line's indicator says about the three prices.
    double qty, cost;
    // A base of 0 stands for a line without a base price. The old price is written as it stands
    // and need not equal the base, as the first line's 115.00 against 119.00 shows.
    double base, charged, old;  // as the line's VAT indicator keeps them
    const char* vat;            // "I" inclusive, "E" exclusive
    const char* promo;
    const char* supervisor;
    const char* authorise;
};

// One slip's lines: a change with its supervisor, one at its base price, one
// without a base price, a service item, promotion prices (V is never a
// debtor's change, E is), one without a supervisor, a raised price and an
// exclusive line.
const PriceLine kPriceLines[] = {
    {"BLD1001", "Cement 50kg General Purpose", "N", 10, 89.50, 119.00, 109.00, 115.00, "I", "", "SUPER1", "A100"},
    {"TIM2001", "Pine 38x114 per metre", "N", 6, 28.40, 45.00, 45.00, 45.00, "I", "", "SUPER1", ""},
    {"HWR3002", "Cuphead Bolt M10x100", "N", 20, 6.15, 0, 9.90, 0, "I", "", "", ""},
    {"TLS8005", "Delivery Charge", "M", 1, 0, 150.00, 120.00, 150.00, "I", "", "SUPER1", "A101"},
    {"PNT6001", "PVA Interior White 20L", "N", 2, 689.00, 999.00, 899.00, 999.00, "I", "V", "SUPER1", ""},
    {"ELE5003", "Double Plug Socket", "N", 4, 48.90, 79.90, 69.90, 79.90, "I", "E", "SUPER1", "A102"},
    {"PLB4001", "PVC Pipe 110mm 6m", "N", 3, 212.00, 329.00, 299.00, 329.00, "I", "", "", ""},
    {"GDN7004", "Wheelbarrow 65L", "N", 1, 745.00, 1199.00, 1249.00, 1199.00, "I", "", "SUPER1", "A103"},
    {"TLS8001", "Claw Hammer 450g", "N", 2, 139.00, 229.00, 209.00, 219.00, "E", "", "SUPER1", "A104"},
};

// The slips: where, for whom, and of which lines (indexes into kPriceLines).
struct PriceSlip {
    const char* branch;
    const char* txTp;
    const char* till;
    const char* account;  // "" a walk-in customer
    const char* name;
    int daysBack;
    // Positions, not codes: inserting a line into kPriceLines before its end shifts the meaning of
    // every higher number. The numbers live as long as the static table does, so a PriceSlip built
    // inside a function must not outlive it.
    std::initializer_list<int> lines;
};
// The first slip runs through all nine price lines; the others take some of them again for another
// till, branch, walk-in or return, so one product appears at several dates.
const PriceSlip kPriceSlips[] = {
    {"01", "POSCSH", "02", "ABE001", "Abel & Sons Builders", 2, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    {"01", "POSCSH", "03", "OBR001", "O'Brien Roofing", 9, {0, 6, 7}},
    {"01", "POSCSH", "01", "", "Cash customer", 4, {0, 5, 6}},
    {"02", "POSCSH", "01", "RIV001", "Riverbend Plumbing", 6, {0, 3, 6, 8}},
    {"01", "POSCSR", "02", "ABE001", "Abel & Sons Builders", 3, {0}},
};

struct OrderLine {
    const char* code;
    // When set, the row gets this link code and its stock code is kept as written at every step.
    const char* link;
    const char* description;
    // Price includes VAT and cost doesn't. Invoiced is a quantity: of 120 ordered with 50
    // invoiced, 70 remain as the balance.
    double qty, price, cost, invoiced;
    int boxes, dispatchedBoxes;
    const char* wh;
};
// An order or quotation. Statuses: 0 open, 1 picking, 2 invoicing, 5
// partial, 9 closed.
struct Order {
    const char* branch;
    const char* source;
    const char* txTp;
    const char* account;
    const char* name;
    const char* status;
    const char* rep;
    // Counting dueIn from the order's own date lets an order be overdue or not: at the first step,
    // 8 days back and due in 4 was due 4 days ago, while 12 back and due in 40 is 28 days ahead.
    int daysBack, dueIn;  // its date before today, its delivery after its date
    std::initializer_list<OrderLine> lines;
};
const Order kOrders[] = {
    {"01", "01", "DEBSOR", "ABE001", "Abel & Sons Builders", "0", "R01", 3, 7,
     {{"BLD1001", "", "Cement 50kg General Purpose", 40, 119.00, 89.50, 0, 40, 0, "01"},
      {"TIM2003", "TIM2003/6", "Shutterply 18mm 1220x2440 x6", 2, 1950.00, 1400.00, 0, 2, 0, "01"}}},
    {"01", "01", "DEBSOR", "BAK001", "Baker Street Joinery", "5", "R02", 8, 4,
     {{"TIM2001", "", "Pine 38x114 per metre", 120, 45.00, 28.40, 50, 12, 5, "01"},
      {"HWR3005", "", "Door Hinge Steel 100mm Pair", 30, 54.00, 31.00, 30, 3, 3, "01"}}},
    {"01", "01", "DEBQOT", "OBR001", "O'Brien Roofing", "0", "R01", 5, 20,
     {{"PLB4001", "", "PVC Pipe 110mm 6m", 12, 329.00, 212.00, 0, 12, 0, "01"},
      {"ELE5001", "", "Cable 2.5mm Twin & Earth 100m", 4, 1450.00, 980.00, 0, 4, 0, "01"}}},
    {"01", "01", "DEBSOR", "CAK001", "Cake Bakery", "9", "R02", 30, 5,
     {{"PNT6001", "", "PVA Interior White 20L", 3, 999.00, 689.00, 3, 3, 3, "01"}}},
    {"01", "01", "DEBSOR", "HIL001", "Hilltop Farm Stall", "1", "R01", 2, 2,
     {{"GDN7004", "", "Wheelbarrow 65L", 2, 1199.00, 745.00, 0, 2, 0, "01"}}},
    {"01", "01", "DEBQOT", "NEW001", "Newgate Interiors", "5", "R99", 6, 9,
     {{"ELE5003", "", "Double Plug Socket", 25, 79.90, 48.90, 10, 5, 2, "01"},
      {"BLD1001", "", "Cement 50kg General Purpose", 10, 119.00, 89.50, 0, 10, 0, "099"}}},
    {"01", "01", "DEBSOR", "ABE001", "Abel & Sons Builders", "2", "R01", 12, 40,
     {{"BLD1001", "", "Cement 50kg General Purpose", 100, 115.00, 89.50, 0, 100, 0, "01"}}},
    {"02", "02", "DEBSOR", "RIV001", "Riverbend Plumbing", "0", "R03", 4, 6,
     {{"PLB4001", "", "PVC Pipe 110mm 6m", 8, 329.00, 212.00, 0, 8, 0, "02"}}},
};

}  // namespace

void generateDebtorSales(const GenContext& ctx, const StatementSink& sink) {
    if (ctx.database != QLatin1String("retail")) return;
    // Shared by both loops and never reset: the first step uses PC000001 to PC000005 and SO000006
    // to SO000013, the second starts at PC000014.
    long long docNo = 0;
    for (int step = 0; step < ctx.scale; ++step) {
        for (const PriceSlip& s : kPriceSlips) {
            // Each further step lies a week earlier, starting again after 40 steps, so however
            // large the scale the extra shift stays within 273 days.
            const QDate day = ctx.today.addDays(-s.daysBack - 7 * (step % 40));
            const QString doc = QStringLiteral("PC%1").arg(++docNo, 6, 10, QLatin1Char('0'));
            // A walk-in has no account, and stepAccount must not see the blank text, or step 1
            // would give it the account 002.
            const QString account = *s.account ? stepAccount(s.account, step) : QString();
            const QString drCr = QLatin1String(s.txTp) == QLatin1String("POSCSR") ? QStringLiteral("C") : QStringLiteral("D");
            const int ap = demoPeriodOf(day, ctx.today);
            double excl = 0, vat = 0, cost = 0, costIncl = 0;
            int lineNo = 0;
            for (int i : s.lines) {
                const PriceLine& l = kPriceLines[i];
                const bool incl = QLatin1String(l.vat) == QLatin1String("I");
                const double priceExcl = incl ? cents(l.charged / 1.15) : l.charged, priceIncl = incl ? l.charged : cents(l.charged * 1.15);
                const double lineExcl = cents(priceExcl * l.qty), lineVat = cents(lineExcl * 0.15);
                const double lineCost = cents(l.cost * l.qty), lineCostIncl = cents(lineCost * 1.15);
                excl += lineExcl;
                vat += lineVat;
                cost += lineCost;
                costIncl += lineCostIncl;
                // Each of the two literals is filled by its own arg calls before they are joined,
                // so the second counts from %1 again. Within a literal each call takes the lowest
                // markers left, nine and then six in the first, so a new column means renumbering
                // and moving its value to the matching place.
                sink(QStringLiteral("INSERT INTO DOCDetails (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, Account, TranDate, [LineNo], "
                                    "StockCode, LinkCode, StockType, Description1, Quantity, Price, PriceExcl, PriceIncl, LineVAT, "
                                    "LineTotal, LineTotalExcl, LineTotalIncl, VATCode, VATRate, VATIndicator, CostExcl, CostIncl, "
                                    "TotalCostExcl, TotalCostIncl, Profit, AP, PromotionType, AuthoriseCode, OldPrice, Supervisor, "
                                    "DrCr, BasePrice, BasePriceCode, FreeLineInd) VALUES (N'01', %1, %1, %2, %3, %4, %5, %6, %7, %8, "
                                    "N'', %9, %10, %11, %12, %13, %14, %15, ")
                         .arg(sqlText(QLatin1String(s.branch)), sqlText(QLatin1String(s.txTp)), sqlText(doc), sqlText(QLatin1String(s.till)),
                              textOrEmpty(account), sqlText(d(day)), sqlInt(++lineNo), sqlText(stepCode(l.code, step)),
                              sqlText(QLatin1String(l.stockType)))
                         .arg(sqlText(QString::fromUtf8(l.description)), num(l.qty), num(l.charged), num(priceExcl), num(priceIncl),
                              num(lineVat)) +
                     QStringLiteral("%1, %2, %3, N'S', 15, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, N'SP1', N'N')")
                         .arg(num(lineExcl + lineVat), num(lineExcl), num(lineExcl + lineVat), sqlText(QLatin1String(l.vat)), num(l.cost),
                              num(cents(l.cost * 1.15)), num(lineCost), num(lineCostIncl), num(cents(lineExcl - lineCost)))
                         .arg(sqlInt(ap), sqlText(QLatin1String(l.promo)), sqlText(QLatin1String(l.authorise)), num(l.old),
                              sqlText(QLatin1String(l.supervisor)), sqlText(drCr), num(l.base)));
            }
            // The sums of cents are rounded once more to drop what binary fractions leave behind.
            excl = cents(excl);
            vat = cents(vat);
            // Amounts are positive on a return too; the type and DrCr tell it from a sale. The
            // slip is paid exactly: cash and tendered both equal the total with VAT. From the
            // second step on the name carries the step's number, as the account does.
            sink(QStringLiteral("INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, CashierID, Account, Name, TranDate, "
                                "TranTime, AP, DrCr, VATIndicator, SalesRep, TotalExcl, TotalVAT, TotalIncl, TotalTaxable, FinalTotal, "
                                "TotalCostExcl, TotalCostIncl, Profit, Cash, Tendered, DTODate, DTOTime, DTOUser) VALUES (N'01', %1, %1, "
                                "%2, %3, %4, N'CASH1', %5, %6, %7, N'10:15:00', %8, %9, N'Y', N'R01', %10, %11, %12, %12, %12, %13, ")
                     .arg(sqlText(QLatin1String(s.branch)), sqlText(QLatin1String(s.txTp)), sqlText(doc), sqlText(QLatin1String(s.till)),
                          textOrEmpty(account), sqlText(QString::fromUtf8(s.name) + (step ? QStringLiteral(" %1").arg(step + 1) : QString())),
                          sqlText(d(day)), sqlInt(ap), sqlText(drCr))
                     .arg(num(excl), num(vat), num(cents(excl + vat)), num(cents(cost))) +
                 QStringLiteral("%1, %2, %3, %3, %4, N'10:15:00', N'CASH1')")
                     .arg(num(cents(costIncl)), num(cents(excl - cost)), num(cents(excl + vat)), sqlText(d(day))));
        }
        for (const Order& o : kOrders) {
            const QDate day = ctx.today.addDays(-o.daysBack - 7 * (step % 40));
            const QString doc = QStringLiteral("SO%1").arg(++docNo, 6, 10, QLatin1Char('0'));
            const QString account = stepAccount(o.account, step);
            double excl = 0, vat = 0, cost = 0;
            int lineNo = 0;
            for (const OrderLine& l : o.lines) {
                // Order prices always include VAT, with no indicator to look at: 119.00 gives
                // 103.48 without, 40 bags 4139.20 and VAT 620.88.
                const double priceExcl = cents(l.price / 1.15), lineExcl = cents(priceExcl * l.qty), lineVat = cents(lineExcl * 0.15);
                const double lineCost = cents(l.cost * l.qty);
                excl += lineExcl;
                vat += lineVat;
                cost += lineCost;
                // The price is written again as base price, so these lines show no change of
                // price. The invoiced quantity also serves as the dispatched one, and the balance
                // is what is left of the quantity.
                sink(QStringLiteral("INSERT INTO ORDDetails (CO, Branch, TxTp, DocNo, [LineNo], StockCode, LinkCode, Description1, "
                                    "Quantity, Price, PriceExcl, PriceIncl, CostExcl, LineTotalExcl, LineVAT, LineTotal, LineTotalIncl, "
                                    "TotalCostExcl, TranDate, Account, Name, QtyInvoice, QtyBalance, WH, NoOfBox, DispatchQty, "
                                    "DispatchBox, SQMBox, Palettes, TileSize, VATRate, VATIndicator, BasePrice) VALUES (N'01', %1, %2, "
                                    "%3, %4, %5, %6, %7, %8, %9, %10, %9, %11, %12, %13, %14, %14, %15, ")
                         .arg(sqlText(QLatin1String(o.branch)), sqlText(QLatin1String(o.txTp)), sqlText(doc), sqlInt(++lineNo),
                              sqlText(l.link[0] ? QString::fromLatin1(l.code) : stepCode(l.code, step)),
                              textOrEmpty(l.link[0] ? QString::fromLatin1(l.link) : QString()), sqlText(QString::fromUtf8(l.description)),
                              num(l.qty), num(l.price))
                         .arg(num(priceExcl), num(l.cost), num(lineExcl), num(lineVat), num(cents(lineExcl + lineVat)), num(lineCost)) +
                     QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, 0, N'', 15, N'I', %11)")
                         .arg(sqlText(d(day)), sqlText(account), sqlText(QString::fromUtf8(o.name)), num(l.invoiced), num(l.qty - l.invoiced),
                              sqlText(QLatin1String(l.wh)), sqlInt(l.boxes), num(l.invoiced), sqlInt(l.dispatchedBoxes))
                         .arg(num(l.boxes ? 1.44 : 0), num(l.price)));
            }
            excl = cents(excl);
            vat = cents(vat);
            const double incl = cents(excl + vat);
            // Follows its lines, whose totals it needs. The balance is the whole total with VAT
            // until the order is closed (status 9), even when part was invoiced; EODDate is the
            // day after the order's date.
            sink(QStringLiteral("INSERT INTO ORDHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, Account, Name, TranDate, TranTime, "
                                "DeliveryDate, EODDate, AP, WH, Telephone, CellPhone, Status, SalesRep, Supervisor, DTODate, DTOTime, "
                                "DTOUser, DTOMacID, VATIndicator, TotalExcl, TotalVAT, TotalIncl, TotalTaxable, TotalCostExcl, "
                                "TotalCostIncl, Profit, FinalTotal, Balance) VALUES (N'01', %1, %2, %3, %4, N'01', %5, %6, %7, "
                                "N'08:30:00', %8, %9, %10, N'01', N'021 555 0400', N'082 555 0400', %11, %12, ")
                     .arg(sqlText(QLatin1String(o.branch)), sqlText(QLatin1String(o.source)), sqlText(QLatin1String(o.txTp)), sqlText(doc),
                          sqlText(account), sqlText(QString::fromUtf8(o.name)), sqlText(d(day)), sqlText(d(day.addDays(o.dueIn))),
                          sqlText(d(day.addDays(1))))
                     .arg(sqlInt(demoPeriodOf(day, ctx.today)), sqlText(QLatin1String(o.status)), sqlText(QLatin1String(o.rep))) +
                 QStringLiteral("N'SUPER1', %1, N'08:30:00', N'DEMO', N'MILLBROOK-TILL1', N'I', %2, %3, %4, %4, %5, %6, %7, %4, %8)")
                     .arg(sqlText(d(day)), num(excl), num(vat), num(incl), num(cents(cost)), num(cents(cost * 1.15)), num(cents(excl - cost)),
                          num(QLatin1String(o.status) == QLatin1String("9") ? 0 : incl)));
        }
    }
}

}  // namespace brt::demo

// The first list of tables matches the INSERTs above and has to follow them when a table is added.
BRT_DEMO_GENERATORS(DemoDebtorSales) {
    // After every other writer of the documents (what each of them writes
    // alone), so that their rows keep the record numbers other generators
    // choose by.
    registerGenerator({"debtor_sales", &generateDebtorSales, {"company"}, {"DOCDetails", "DOCHeader", "ORDDetails", "ORDHeader"},
        {"DEBPDC", "STKMaster", "STKTxan"}});
}
