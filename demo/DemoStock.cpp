#include "demo/DemoStock.h"

#include "demo/DemoCategories.h"
#include "demo/DemoItems.h"
#include "demo/DemoMovement.h"
#include "demo/DemoMoves.h"
#include "demo/DemoSales.h"
#include "demo/DemoSession.h"
#include "demo/DemoStockDetail.h"
#include "demo/DemoSql.h"

#include <QDate>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <map>
#include <tuple>

namespace brt::demo {

namespace {

using Supplier = DemoSupplier;

// Goods-received movements carry their voucher number (an integer of eight
// digits); the other movements a document number of their own.
QString docNumber(const char* txTp, int n) {
    return qstrcmp(txTp, "STKGRV") == 0 ? QString::number(10000000 + n) : QStringLiteral("D%1").arg(n);
}

// Creditors live in the creditor-share branch HO.
const Supplier kSuppliers[] = {
    {"ABR001", "Abraham Brick & Block", "Y", "O", "B01"},
    {"BOL001", "Bolton Fasteners", "Y", "O", "B02"},
    {"CAP001", "Cape Timber Mills", "Y", "O", "B01"},
    {"DUR001", "Durable Paints", "Y", "H", "B03"},
    {"ELC001", "Electra Wholesale", "Y", "O", "B02"},
    {"GRN001", "Greenfields Garden Supply", "Y", "I", "B03"},
    {"PLM001", "Plumbline Pipes", "Y", "O", "B02"},
    {"TOO001", "Toolcraft Imports", "Y", "C", "B01"},
    {"SER001", "Swift Courier Services", "N", "O", ""},
    {"OLD001", "Old Quarry Supplies", "Y", "X", "B01"},
};

struct Item {
    const char* code;
    const char* description;
    const char* dept;
    int supplier;  // index into kSuppliers
    const char* head;
    const char* cat1;
    const char* cat2;
    const char* cat3;
    const char* cat4;
    const char* type;
    double cost;
};

const Item kItems[] = {
    {"BLD1001", "Cement 50kg General Purpose", "BLD", 0, "BM", "CEM", "CEMB", "CEMBP", "CEMBP1", "N", 89.50},
    {"BLD1002", "Building Sand per cube", "BLD", 0, "BM", "AGG", "AGGS", "AGGSB", "AGGSB1", "N", 410.00},
    {"BLD1003", "Face Brick Red Satin", "BLD", 0, "BM", "BRK", "BRKF", "BRKFR", "BRKFR1", "N", 3.20},
    {"BLD1004", "Cement Block 140mm", "BLD", 0, "BM", "BRK", "BRKB", "BRKB1", "BRKB11", "N", 7.80},
    {"BLD1005", "Plaster Sand per cube", "BLD", 0, "BM", "AGG", "AGGS", "AGGSP", "AGGSP1", "N", 395.00},
    {"TIM2001", "Pine 38x114 per metre", "TIM", 2, "TB", "STR", "STRP", "STRP3", "STRP31", "N", 28.40},
    {"TIM2002", "Pine 38x38 per metre", "TIM", 2, "TB", "STR", "STRP", "STRP1", "STRP11", "N", 9.90},
    {"TIM2003", "Shutterply 18mm 1220x2440", "TIM", 2, "TB", "BRD", "BRDP", "BRDP1", "BRDP11", "P", 465.00},
    {"TIM2004", "Meranti Skirting 70mm", "TIM", 2, "TB", "MLD", "MLDS", "MLDS7", "MLDS71", "N", 41.20},
    {"TIM2005", "Chipboard 16mm White", "TIM", 2, "TB", "BRD", "BRDC", "BRDC1", "BRDC11", "N", 389.00},
    {"HWR3001", "Cut Nails 75mm 1kg", "HWR", 1, "HW", "FST", "FSTN", "FSTN7", "FSTN71", "N", 38.60},
    {"HWR3002", "Cuphead Bolt M10x100", "HWR", 1, "HW", "FST", "FSTB", "FSTB1", "FSTB11", "N", 6.15},
    {"HWR3003", "Wood Screws 4x40 Box 200", "HWR", 1, "HW", "FST", "FSTS", "FSTS4", "FSTS41", "P", 72.30},
    {"HWR3004", "Padlock Brass 50mm", "HWR", 7, "HW", "SEC", "SECP", "SECP5", "SECP51", "N", 119.00},
    {"HWR3005", "Door Hinge Steel 100mm Pair", "HWR", 1, "HW", "DOR", "DORH", "DORH1", "DORH11", "N", 24.90},
    {"HWR3006", "Shelf Bracket 200mm", "HWR", 1, "HW", "DOR", "DORB", "DORB2", "DORB21", "N", 11.40},
    {"PLB4001", "PVC Pipe 110mm 6m", "PLB", 6, "PL", "PIP", "PIPP", "PIPP1", "PIPP11", "N", 212.00},
    {"PLB4002", "Copper Pipe 15mm 5.5m", "PLB", 6, "PL", "PIP", "PIPC", "PIPC1", "PIPC11", "N", 298.00},
    {"PLB4003", "Basin Mixer Chrome", "PLB", 6, "PL", "FIT", "FITM", "FITM1", "FITM11", "N", 649.00},
    {"PLB4004", "Geyser 150L Kit", "PLB", 6, "PL", "GEY", "GEYK", "GEYK1", "GEYK11", "K", 4890.00},
    {"PLB4005", "Thread Tape 12mm", "PLB", 6, "PL", "FIT", "FITT", "FITT1", "FITT11", "N", 4.80},
    {"ELE5001", "Cable 2.5mm Twin & Earth 100m", "ELE", 4, "EL", "CAB", "CABT", "CABT2", "CABT21", "N", 1290.00},
    {"ELE5002", "LED Bulb 9W Warm White", "ELE", 4, "EL", "LGT", "LGTB", "LGTB9", "LGTB91", "P", 21.50},
    {"ELE5003", "Double Plug Socket", "ELE", 4, "EL", "SWT", "SWTP", "SWTP2", "SWTP21", "N", 48.90},
    {"ELE5004", "Circuit Breaker 20A", "ELE", 4, "EL", "SWT", "SWTB", "SWTB2", "SWTB21", "N", 66.00},
    {"PNT6001", "PVA Interior White 20L", "PNT", 3, "PT", "WAL", "WALP", "WALPW", "WALPW1", "N", 689.00},
    {"PNT6002", "Enamel Gloss Black 5L", "PNT", 3, "PT", "ENM", "ENMG", "ENMGB", "ENMGB1", "N", 412.00},
    {"PNT6003", "Roof Paint Red Oxide 20L", "PNT", 3, "PT", "ROF", "ROFR", "ROFR1", "ROFR11", "N", 935.00},
    {"PNT6004", "Paint Roller 225mm", "PNT", 7, "PT", "ACC", "ACCR", "ACCR2", "ACCR21", "N", 54.00},
    {"PNT6005", "Tinting Service", "PNT", 3, "PT", "ACC", "ACCS", "ACCS1", "ACCS11", "X", 0.00},
    {"GDN7001", "Garden Hose 20m", "GDN", 5, "GD", "WTR", "WTRH", "WTRH2", "WTRH21", "N", 189.00},
    {"GDN7002", "Potting Soil 30dm3", "GDN", 5, "GD", "SOL", "SOLP", "SOLP3", "SOLP31", "N", 36.50},
    {"GDN7003", "Lawn Fertiliser 5kg", "GDN", 5, "GD", "SOL", "SOLF", "SOLF5", "SOLF51", "N", 98.00},
    {"GDN7004", "Wheelbarrow 65L", "GDN", 5, "GD", "EQP", "EQPW", "EQPW6", "EQPW61", "N", 745.00},
    {"TLS8001", "Claw Hammer 450g", "TLS", 7, "TL", "HND", "HNDH", "HNDH4", "HNDH41", "N", 139.00},
    {"TLS8002", "Tape Measure 8m", "TLS", 7, "TL", "HND", "HNDM", "HNDM8", "HNDM81", "N", 89.00},
    {"TLS8003", "Angle Grinder 115mm", "TLS", 7, "TL", "PWR", "PWRG", "PWRG1", "PWRG11", "N", 899.00},
    {"TLS8004", "Cordless Drill 18V", "TLS", 7, "TL", "PWR", "PWRD", "PWRD1", "PWRD11", "N", 1750.00},
    {"TLS8005", "Delivery Charge", "TLS", 8, "TL", "SRV", "SRVD", "SRVD1", "SRVD11", "M", 0.00},
    {"TLS8006", "Spirit Level 600mm", "TLS", 7, "TL", "HND", "HNDL", "HNDL6", "HNDL61", "N", 164.00},
    {"TLS8007", "Bow Saw 530mm (discontinued)", "TLS", 9, "TL", "HND", "HNDS", "HNDS5", "HNDS51", "N", 92.00},
};

struct Named {
    const char* code;
    const char* description;
};
const Named kHeadGroups[] = {{"BM", "Building Materials"}, {"TB", "Timber & Board"}, {"HW", "Hardware"},
                             {"PL", "Plumbing"},           {"EL", "Electrical"},     {"PT", "Paint"},
                             {"GD", "Garden"},             {"TL", "Tools"}};
const Named kVariants[] = {{"STD", "Standard"}, {"PRM", "Premium"}, {"ECO", "Economy"}};
const Named kSubDepts[] = {{"BLD", "Cement & aggregates"}, {"TIM", "Structural timber"}, {"HWR", "Fasteners"},
                           {"PLB", "Pipes & fittings"},    {"ELE", "Cables & switches"}, {"PNT", "Paint & coatings"},
                           {"GDN", "Garden care"},         {"TLS", "Hand & power tools"}};
const Named kProp01[] = {{"IMP", "Imported"}, {"LOC", "Locally made"}};
const Named kProp02[] = {{"BLK", "Bulky"}, {"SML", "Small parcel"}};

QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }
QString t(const char* s) { return sqlText(QString::fromUtf8(s)); }
QString num(double v) { return sqlNumber(v, 2); }
double cents(double v) { return demoCents(v); }

using Warehouses = DemoBranchWarehouses;

}  // namespace

std::span<const DemoSupplier> demoSuppliers() { return kSuppliers; }

// Potting soil and lawn fertiliser are sold without VAT.
bool demoZeroRated(const QString& code) { return code == QLatin1String("GDN7002") || code == QLatin1String("GDN7003"); }

std::vector<DemoStockItem> demoStockItems() {
    std::vector<DemoStockItem> out;
    for (const Item& it : kItems)
        out.push_back({QString::fromLatin1(it.code), QString::fromLatin1(it.type),
                       QString::fromLatin1(kSuppliers[it.supplier].account), QString::fromUtf8(it.description),
                       QString::fromLatin1(it.dept), it.cost,
                       demoZeroRated(QString::fromLatin1(it.code))});
    return out;
}

namespace {

// The history of one item in one warehouse: what it received and sold in
// every period since it was first stocked, booked with the documents the
// tills and the receiving office wrote for it.
struct History {
    const GenContext& ctx;
    const StatementSink& sink;
    QString co;
    int moveNo = 1000;   // the movements' document numbers
    int saleNo = 0;      // the till slips of the sales
    int dispatchNo = 0;  // every sixth slip is dispatched
    // The movements, slips, vouchers and dispatches, ten a statement
    // (nothing in this generator reads them).
    DemoRows moves{sink, demoMoveInsert()};
    DemoRows slipLines{sink, QStringLiteral(
                                 "INSERT INTO DOCDetails (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, [LineNo], StockCode, LinkCode, "
                                 "StockType, Description1, TranDate, Account, Quantity, Price, PriceExcl, PriceIncl, VATCode, VATRate, "
                                 "LineVAT, LineTotalExcl, LineTotalIncl, CostExcl, CostIncl, TotalCostExcl, TotalCostIncl, Profit, WH, "
                                 "DrCr, AP, Dept, SubDept)")};
    DemoRows slipHeaders{sink, QStringLiteral(
                                   "INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, Account, Name, TranDate, "
                                   "TranTime, AP, DrCr, TotalExcl, TotalVAT, TotalIncl, TotalTaxable, TotalCostExcl, TotalCostIncl, "
                                   "Profit, Cash, Tendered, FinalTotal, DTODate, DTOTime, DTOUser, CashupNo)")};
    DemoRows grvHeaders{sink, QStringLiteral("INSERT INTO STKGRVHead (CO, Branch, TxTp, GRVNo, GRVDate, Account, GRVStatus, DocNo, "
                                             "DocTotalExcl, DocTax, DocTotalIncl, GRVTotalExcl, GRVTax, GRVTotalIncl, DTOUser)")};
    DemoRows grvLines{sink, QStringLiteral("INSERT INTO STKGRVDetl (CO, Branch, TxTp, GRVNo, GRVDate, Account, StockCode, LinkCode, "
                                           "Description1, RecvQty, LinkQty, RecvTotal, RecvTax, RebateCost)")};
    DemoRows dispatchHeaders{sink, QStringLiteral("INSERT INTO DEBDispHdr (CO, Branch, TxTp, DispatchNo, DispatchDate, Account, Name, "
                                                  "InvTxTp, InvDocNo, DocNo, DispDate, SourceTxTp, SourceDocNo, DTODate, DTOTime, "
                                                  "DTOUser)")};
    DemoRows dispatchLines{sink, QStringLiteral("INSERT INTO DEBDispDet (CO, Branch, Account, DispatchNo, [LineNo], StockCode, LinkCode, "
                                                "Description1, QtyOrdered, QtyDispatched, WH, TxTp, DocNo, Quantity, Units)")};

    struct Item {
        QString branch, wh, code, description, supplier, dispatchWH, dept;  // the master's department
        double cost = 0, lastCost = 0, packCase = 1;
        bool parent = false, zeroRated = false;
    };

    void move(const Item& it, const QDate& on, const char* txTp, double qty, char side) {
        const QString docNo = docNumber(txTp, ++moveNo);
        DemoMove m;
        m.branch = it.branch;
        m.wh = it.wh;
        m.code = it.code;
        m.txTp = QLatin1String(txTp);
        m.docNo = docNo;
        m.date = on;
        m.qty = qty;
        m.side = side;
        // A sale refers to its till slip.
        m.ref = qstrcmp(txTp, "POSSAL") == 0 ? QStringLiteral("M%1").arg(saleNo + 1) : docNo;
        m.details = qstrcmp(txTp, "STKGRV") == 0   ? QStringLiteral("Goods received")
                    : qstrcmp(txTp, "POSSAL") == 0 ? QStringLiteral("Till sales")
                                                   : QStringLiteral("Stock count adjustment");
        moves.add(demoMoveValues(co, m, ctx.today, {it.lastCost, 1, it.packCase}));
        const double unit = demoMoveUnitCost(it.lastCost, 1, on, ctx.today);
        const double amount = cents(qty * unit);
        if (qstrcmp(txTp, "STKGRV") == 0) voucher(it, on, docNo, qty, amount);
        if (qstrcmp(txTp, "POSSAL") == 0) slip(it, on, qty, unit);
    }

    // The goods-received voucher of a receipt: one line, at the movement's value.
    void voucher(const Item& it, const QDate& on, const QString& grvNo, double qty, double amount) {
        const bool rebated = it.supplier == QLatin1String("BOL001") || it.supplier == QLatin1String("DUR001");
        // The voucher's own totals are the supplier document's.
        grvHeaders.add(QStringLiteral("%1, %2, N'STKGRV', %3, %4, %5, N'C', %6, %7, %8, %9, %7, %8, %9, N'SYSTEM'")
                 .arg(sqlText(co), sqlText(it.branch), sqlText(grvNo), sqlText(d(on)), sqlText(it.supplier),
                      sqlText(QStringLiteral("INV") + grvNo), num(amount), num(cents(amount * 0.15)),
                      num(cents(amount * 1.15))));
        grvLines.add(QStringLiteral("%1, %2, N'STKGRV', %3, %4, %5, %6, N'', %7, %8, %8, %9, %10, %11")
                 .arg(sqlText(co), sqlText(it.branch), sqlText(grvNo), sqlText(d(on)), sqlText(it.supplier),
                      sqlText(it.code), sqlText(it.description), num(qty), num(amount))
                 .arg(num(cents(amount * 0.15)), num(rebated ? cents(amount * 0.025) : 0)));
    }

    // The till slip of a sale: one line at the shelf price (cost x 1.45),
    // costed as the movement; every sixth slip is dispatched from the
    // item's dispatch warehouse, a parent's packs as cases of six.
    void slip(const Item& it, const QDate& on, double qty, double unit) {
        const QString docNo = QStringLiteral("M%1").arg(++saleNo);
        const double price = cents(it.cost * 1.45);
        const double excl = cents(qty * price);
        const double rate = it.zeroRated ? 0 : 15;
        const double vat = cents(excl * rate / 100);
        const double incl = cents(excl + vat);
        const double cost = cents(qty * unit);
        const int ap = demoPeriodOf(on, ctx.today);
        slipLines.add(QStringLiteral("%1, %2, %2, N'POSCSH', %3, N'01', 1, %4, N'', %5, %6, %7, N'', %8, %9, %10, %11, %12, %13, %14, "
                                     "%15, %16, %17, %18, %19, %20, %21, %22, N'D', %23, %24, %25")
                          .arg(sqlText(co), sqlText(it.branch), sqlText(docNo), sqlText(it.code),
                               sqlText(it.parent ? QStringLiteral("P") : QStringLiteral("N")), sqlText(it.description), sqlText(d(on)),
                               num(qty), num(cents(price * (1 + rate / 100))))
                          .arg(num(price), num(cents(price * (1 + rate / 100))),
                               sqlText(it.zeroRated ? QStringLiteral("Z") : QStringLiteral("S")), num(rate), num(vat), num(excl), num(incl),
                               num(unit), num(cents(unit * 1.15)))
                          .arg(num(cost), num(cents(cost * 1.15)), num(cents(excl - cost)), sqlText(it.wh), sqlInt(ap), sqlText(it.dept),
                               sqlText(it.dept + QStringLiteral("1"))));
        // In its till's cash-up of the day when the tills' year holds it.
        const int cashup = demoCashupSeq(ctx.today, on);
        slipHeaders.add(QStringLiteral("%1, %2, %2, N'POSCSH', %3, N'01', N'', N'Cash Sale', %4, N'12:00:00', %5, N'D', %6, %7, %8, "
                                       "%9, %10, %11, %12, %8, %8, %8, %4, N'12:00:00', N'CASH1', %13")
                            .arg(sqlText(co), sqlText(it.branch), sqlText(docNo), sqlText(d(on)), sqlInt(ap), num(excl), num(vat),
                                 num(incl), num(incl))
                            .arg(num(cost), num(cents(cost * 1.15)), num(cents(excl - cost)),
                                 sqlText(cashup > 0 ? demoCashupNo(it.branch, QStringLiteral("01"), cashup) : QString())));
        if (saleNo % 6 != 0) return;
        const QString dispatch = QStringLiteral("DM%1").arg(++dispatchNo);
        const int units = it.parent ? 6 : 1;
        dispatchHeaders.add(QStringLiteral("%1, %2, N'POSCSH', %3, %4, N'', N'Cash Sale', N'POSCSH', %5, %5, %4, N'POSCSH', %5, %4, "
                                           "N'15:00:00', N'SYSTEM'")
                 .arg(sqlText(co), sqlText(it.branch), sqlText(dispatch), sqlText(d(on)), sqlText(docNo)));
        dispatchLines.add(QStringLiteral("%1, %2, N'', %3, 1, %4, N'', %5, %6, %6, %7, N'POSCSH', %8, %9, %10")
                 .arg(sqlText(co), sqlText(it.branch), sqlText(dispatch), sqlText(it.code), sqlText(it.description), num(qty),
                      sqlText(it.dispatchWH), sqlText(docNo), num(qty * units))
                 .arg(units));
    }
};

// The master's columns that the stock programs fill as items are used:
// the direct-supply items, the second descriptions, the price lists' pack
// names, counting frequencies and bin limits, the lines supplied by the
// distribution centre, barcodes and bins never captured, and the print and
// serial settings of the till documents' items.
void masterColumns(const GenContext& ctx, const StatementSink& sink, const QString& company) {
    const QString co = sqlText(company);
    const bool retail = company == QLatin1String("01");
    const auto run = [&](const QString& statement) { sink(statement.arg(co)); };
    if (retail) {
        run(QStringLiteral("UPDATE STKMaster SET KitFunction = N'2', KitPrint = N'2' WHERE CO = %1 AND StockCode = N'PLB4004' AND "
                           "LinkCode = N''"));
        run(QStringLiteral("UPDATE STKMaster SET SerialTrack = N'Y' WHERE CO = %1 AND StockCode = N'TLS8004' AND LinkCode = N''"));
    }
    QStringList tdss;
    for (const char* c : {"TIM2002", "PNT6001", "GDN7001", "PLB4003"}) tdss << everyStep("StockCode", c);
    run(QStringLiteral("UPDATE STKMaster SET TDSS = N'Y' WHERE CO = %1 AND (") + tdss.join(QStringLiteral(" OR ")) +
        QLatin1Char(')'));
    // One pass over the master for the columns every line takes: the second
    // descriptions and pack names; count frequencies in turn (the services
    // and archived lines none), bin limits on the stocked lines, every fourth
    // line from the DC. The columns read are none of those written.
    const QString stocked = QStringLiteral("StockType IN (N'N', N'P', N'C')");
    const auto onStocked = [&](const QString& column, const QString& value, const QString& also = QString()) {
        return QStringLiteral("%1 = CASE WHEN %2%3 THEN %4 ELSE %1 END").arg(column, stocked, also, value);
    };
    run(QStringLiteral("UPDATE STKMaster SET Description2 = CASE WHEN StockType = N'C' THEN CONCAT(N'Pack of ', CAST(Units AS int)) "
                       "ELSE CONCAT(N'Supplier code ', SuppCode) END, PackSize = CASE WHEN StockType = N'C' THEN CONCAT(N'PACK ', "
                       "CAST(CAST(Units AS int) AS nvarchar(10))) ELSE N'EACH' END, Description3 = StockCode, ") +
        QStringList{onStocked(QStringLiteral("Frequency"),
                              QStringLiteral("CASE RecID % 5 WHEN 0 THEN N'D' WHEN 1 THEN N'W' WHEN 2 THEN N'M' WHEN 3 THEN N'Q' "
                                             "ELSE N'A' END"),
                              QStringLiteral(" AND Status <> N'X'")),
                    onStocked(QStringLiteral("BinlocMin"), QStringLiteral("10 + RecID % 4 * 5")),
                    onStocked(QStringLiteral("BinlocMax"), QStringLiteral("40 + RecID % 4 * 10")),
                    onStocked(QStringLiteral("BinLocRate"), QStringLiteral("1 + RecID % 3"))}
            .join(QStringLiteral(", ")) +
        QStringLiteral(", DCItem = CASE RecID % 4 WHEN 0 THEN N'Y' WHEN 1 THEN N'S' ELSE N'N' END WHERE CO = %1"));
    if (retail) {
        const struct {
            const char* code;
            const char* sugSell;
            const char* descriptions;
        } shelf[] = {{"PLB4004", "8499.00", "150 litre geyser with element, thermostat, valves and fitting kit"},
                     {"HWR3005", "49.95", ""},
                     {"TLS8004", "3199.00", "18V cordless drill driver, two batteries and charger"},
                     {"ELE5004", "129.00", ""}};
        for (const auto& s : shelf)
            sink(QStringLiteral("UPDATE STKMaster SET SugSell = %1%2 WHERE CO = %3 AND StockCode = %4")
                     .arg(QLatin1String(s.sugSell),
                          *s.descriptions ? QStringLiteral(", Descriptions = ") + t(s.descriptions) : QString(), co, t(s.code)));
    }
    // Barcodes never captured: empty, blanks only, a lone "." with blanks
    // around it; and bin locations never captured.
    run(QStringLiteral("UPDATE STKMaster SET Barcode = N'' WHERE CO = %1 AND StockCode IN (N'TIM2004', N'GDN7003')"));
    run(QStringLiteral("UPDATE STKMaster SET Barcode = N'   ' WHERE CO = %1 AND StockCode = N'HWR3006'"));
    run(QStringLiteral("UPDATE STKMaster SET Barcode = N' . ' WHERE CO = %1 AND StockCode = N'ELE5004'"));
    run(QStringLiteral("UPDATE STKMaster SET Binlocation = N'' WHERE CO = %1 AND StockCode IN (N'BLD1003', N'PNT6004', "
                       "N'TLS8006') AND LinkCode = N''"));
    // Bins of the picking report: a line kept without a bin, and one bin
    // name that every branch uses for the same item.
    run(QStringLiteral("UPDATE STKMaster SET Binlocation = N'' WHERE CO = %1 AND Branch = N'01' AND StockCode LIKE N'GDN7002%'"));
    run(QStringLiteral("UPDATE STKMaster SET Binlocation = N'SHARED-01' WHERE CO = %1 AND StockCode LIKE N'TLS8002%'"));
    // Two items stand half again above their minimum: a re-order threshold
    // of 50% or more lists them, a smaller one does not.
    run(QStringLiteral("UPDATE STKMaster SET MinQty = 20 WHERE CO = %1 AND LinkCode = N'' AND (") +
        everyStep("StockCode", "GDN7002") + QStringLiteral(" OR ") + everyStep("StockCode", "PLB4003") + QLatin1Char(')'));
    Q_UNUSED(ctx);
}

// Items of the company's own use (once per scale step, copies of items of
// the range): the product sheet's parent whose packs were never set up, a
// bulk bag never sold, a hinge returned on a day without sales, and the
// virtual cards the tills sell PINs of.
void ownItems(const GenContext& ctx, const StatementSink& sink, const QString& company) {
    const QString co = sqlText(company);
    demoDigitItems(ctx, sink, company);
    if (company != QLatin1String("01")) return;
    for (int step = 0; step < ctx.scale; ++step) {
        sink(QStringLiteral(
                 "INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Status, Description1, DeptCode, SubDept, "
                 "Supplier, SuppCode, Food, Category1, Category2, Category3, Category4, DefaultWH, Barcode, Units, PackCase, "
                 "BuyCostExcl, BuyCostIncl, LastCostExcl, LastCostIncl, AvgCostExcl, AvgCostIncl, CreateDate, CreateUser) SELECT "
                 "CO, Branch, %1, N'', N'P', Status, N'Screw Assortment Case', DeptCode, SubDept, Supplier, SuppCode, Food, "
                 "Category1, Category2, Category3, Category4, DefaultWH, N'', 1, PackCase, BuyCostExcl, BuyCostIncl, "
                 "LastCostExcl, LastCostIncl, AvgCostExcl, AvgCostIncl, CreateDate, N'SYSTEM' FROM STKMaster WHERE CO = %2 AND "
                 "StockCode = %3 AND LinkCode = N'' AND Branch = N'01'")
                 .arg(sqlText(stepCode("HWR3009", step)), co, sqlText(stepCode("HWR3002", step))));
    }
    const auto copy = [&](const QString& code, const char* description, const QString& like) {
        sink(QStringLiteral(
                 "INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Status, Description1, DeptCode, SubDept, "
                 "Supplier, SuppCode, Food, Category1, Category2, Category3, Category4, DefaultWH, DispatchWH, Barcode, Units, "
                 "BuyCostExcl, BuyCostIncl, LastCostExcl, LastCostIncl, AvgCostExcl, AvgCostIncl, VirtualCard, Frequency, "
                 "PackSize, CreateDate, CreateUser) SELECT CO, Branch, %1, N'', StockType, Status, %2, DeptCode, SubDept, "
                 "Supplier, CONCAT(N'S-', %1), Food, Category1, Category2, Category3, Category4, DefaultWH, DispatchWH, N'', "
                 "Units, BuyCostExcl, BuyCostIncl, LastCostExcl, LastCostIncl, AvgCostExcl, AvgCostIncl, N'N', Frequency, "
                 "PackSize, CreateDate, N'SYSTEM' FROM STKMaster WHERE CO = %3 AND Branch = N'01' AND StockCode = %4 AND "
                 "LinkCode = N''")
                 .arg(sqlText(code), t(description), co, sqlText(like)));
    };
    for (int step = 0; step < ctx.scale; ++step) {
        copy(stepCode(kNeverSoldItem, step), "Plaster Sand bulk bag", stepCode("BLD1005", step));
        copy(stepCode(kReturnedItem, step), "Door Hinge Brass 100mm Pair", stepCode("HWR3005", step));
    }
    const struct {
        const char* code;
        const char* description;
        double cost;
    } cards[] = {{"VPN0001", "Airtime Voucher R29", 27.50}, {"VPN0002", "Electricity Token R100", 97.00},
                 {"VPN0003", "Gift Card R250", 250.00}};
    static_assert(std::size(cards) == std::size(kVirtualCards));
    // Each copy names the branches, so that the master's index finds the item
    // (without them every copy read all the company's items).
    QStringList names;
    for (const DemoBranchWarehouses& w : demoBranchWarehouses(false)) names << sqlText(w.branch);
    const QString branches = names.join(QStringLiteral(", "));
    for (int step = 0; step < ctx.scale; ++step)
        for (const auto& c : cards)
            sink(QStringLiteral(
                     "INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Status, Description1, DeptCode, SubDept, "
                     "Supplier, SuppCode, Food, Category1, Category2, Category3, Category4, DefaultWH, DispatchWH, Barcode, "
                     "Units, BuyCostExcl, BuyCostIncl, LastCostExcl, LastCostIncl, AvgCostExcl, AvgCostIncl, VirtualCard, "
                     "Frequency, PackSize, CreateDate, CreateUser) SELECT CO, Branch, %1, N'', N'N', N'A', %2, DeptCode, SubDept, "
                     "Supplier, CONCAT(N'S-', %1), Food, Category1, Category2, Category3, Category4, DefaultWH, N'', N'', 1, %3, "
                     "ROUND(%3 * 1.15, 2), %3, ROUND(%3 * 1.15, 2), %3, ROUND(%3 * 1.15, 2), N'Y', N'W', N'EACH', CreateDate, "
                     "N'SYSTEM' FROM STKMaster WHERE CO = %4 AND Branch IN (%6) AND StockCode = %5 AND LinkCode = N''")
                     .arg(sqlText(stepCode(c.code, step)), t(c.description), sqlNumber(c.cost, 2), co,
                          sqlText(stepCode("ELE5003", step)), branches));
}

// The global stock master as the company keeps the items: the first stock
// branch's item, the buying cost a little under the branches', and the
// company's departments. Each is found in one pass over the company's
// items (looked up item by item without the branch, every look-up read
// the whole master).
void globalMaster(const StatementSink& sink, const QString& company) {
    const QString co = sqlText(company);
    if (company == QLatin1String("01"))
        sink(QStringLiteral("UPDATE GSMMaster SET BuyCostExcl = C.Excl, BuyCostIncl = C.Incl FROM GSMMaster INNER JOIN (SELECT "
                            "M.StockCode, ROUND(MIN(CASE WHEN M.LinkCode = N'' THEN M.BuyCostExcl END) * 0.97, 2) AS Excl, "
                            "ROUND(MIN(CASE WHEN M.LinkCode = N'' THEN M.BuyCostIncl END) * 0.97, 2) AS Incl FROM STKMaster M "
                            "WHERE M.CO = %1 GROUP BY M.StockCode) C ON C.StockCode = GSMMaster.StockCode")
                 .arg(co));
    QStringList sets, firsts;
    for (const char* c : {"StockType", "DeptCode", "Units", "Food", "SuppCode", "Barcode"}) {
        sets << QStringLiteral("%1 = ISNULL(F.%1, GSMMaster.%1)").arg(QLatin1String(c));
        firsts << QStringLiteral("MAX(M.%1) AS %1").arg(QLatin1String(c));
    }
    sink(QStringLiteral("UPDATE GSMMaster SET %1 FROM GSMMaster INNER JOIN (SELECT M.StockCode, %2 FROM STKMaster M INNER JOIN "
                        "(SELECT B.StockCode, MIN(B.Branch) AS Branch FROM STKMaster B WHERE B.CO = %3 GROUP BY B.StockCode) B ON "
                        "M.CO = %3 AND M.Branch = B.Branch AND M.StockCode = B.StockCode AND M.LinkCode = N'' GROUP BY M.StockCode) F ON "
                        "F.StockCode = "
                        "GSMMaster.StockCode")
             .arg(sets.join(QStringLiteral(", ")), firsts.join(QStringLiteral(", ")), co));
    sink(QStringLiteral("INSERT INTO GSMDept (DeptCode, Description) SELECT S.DeptCode, MAX(S.Description) FROM STKDept S WHERE "
                        "S.CO = %1 AND NOT EXISTS (SELECT 1 FROM GSMDept G WHERE G.DeptCode = S.DeptCode) GROUP BY S.DeptCode")
             .arg(co));
}

}  // namespace

void generateStock(const GenContext& ctx, const StatementSink& sink) {
    const bool wholesale = ctx.database == QLatin1String("wholesale");
    const QString co = wholesale ? QStringLiteral("02") : QStringLiteral("01");
    DemoRandom rng = ctx.random(QStringLiteral("stock-") + ctx.database);
    const QDate firstPeriod = demoFirstPeriodStart(ctx.today);
    const auto periodStart = [&](int ap) { return firstPeriod.addMonths(ap - kDemoFirstPeriod); };

    // The category tree and the other stock lists.
    // Each level is named after the first item that uses it: a level-n
    // category reads as the first n+1 words of that item ("Cement 50kg").
    std::map<QString, std::pair<QString, QString>> cat1, cat2, cat3, cat4;  // code -> parent, name
    const auto words = [](const char* description, int n) {
        return QString::fromUtf8(description).split(QLatin1Char(' ')).mid(0, n).join(QLatin1Char(' '));
    };
    for (const Item& it : kItems) {
        cat1.emplace(QString::fromLatin1(it.cat1), std::pair{QString::fromLatin1(it.head), words(it.description, 1)});
        cat2.emplace(QString::fromLatin1(it.cat2), std::pair{QString::fromLatin1(it.cat1), words(it.description, 2)});
        cat3.emplace(QString::fromLatin1(it.cat3), std::pair{QString::fromLatin1(it.cat2), words(it.description, 3)});
        cat4.emplace(QString::fromLatin1(it.cat4), std::pair{QString::fromLatin1(it.cat3), words(it.description, 4)});
    }
    for (const Named& h : kHeadGroups)
        sink(QStringLiteral("INSERT INTO STKCategory0 (CO, Category0, Description) VALUES (%1, %2, %3)")
                 .arg(sqlText(co), t(h.code), t(h.description)));
    const auto level = [&](int n, const std::map<QString, std::pair<QString, QString>>& codes, const char* parentCol) {
        for (const auto& [code, entry] : codes)
            sink(QStringLiteral("INSERT INTO STKCATEGORY%1 (CO, %2, Category%1, Description) VALUES (%3, %4, %5, %6)")
                     .arg(n)
                     .arg(QLatin1String(parentCol), sqlText(co), sqlText(entry.first), sqlText(code), sqlText(entry.second)));
    };
    level(1, cat1, "FOODLINK");
    level(2, cat2, "Category1");
    level(3, cat3, "Category2");
    level(4, cat4, "Category3");
    if (wholesale)  // the retailer's departments come with its master lists
        for (const Named& s : kSubDepts)
            sink(QStringLiteral("INSERT INTO STKDept (CO, DeptCode, Description) VALUES (%1, %2, %3)")
                     .arg(sqlText(co), t(s.code), t(s.description)));
    for (const Named& s : kSubDepts)
        sink(QStringLiteral("INSERT INTO StkSubDept (CO, DeptCode, SubDept, Description) VALUES (%1, %2, %3, %4)")
                 .arg(sqlText(co), t(s.code), sqlText(QLatin1String(s.code) + QStringLiteral("1")), t(s.description)));
    for (const Named& v : kVariants)
        sink(QStringLiteral("INSERT INTO StkVariant (CO, VariantCode, Description) VALUES (%1, %2, %3)")
                 .arg(sqlText(co), t(v.code), t(v.description)));
    for (const Named& p : kProp01)
        sink(QStringLiteral("INSERT INTO StkProperty (CO, PropNo, PropCode, PropDescription) VALUES (%1, N'1', %2, %3)")
                 .arg(sqlText(co), t(p.code), t(p.description)));
    for (const Named& p : kProp02)
        sink(QStringLiteral("INSERT INTO StkProperty (CO, PropNo, PropCode, PropDescription) VALUES (%1, N'2', %2, %3)")
                 .arg(sqlText(co), t(p.code), t(p.description)));

    const std::vector<Warehouses> layout = demoBranchWarehouses(wholesale);
    for (const Warehouses& w : layout)
        for (const QString& wh : w.whs)
            for (int b = 1; b <= 2; ++b)
                sink(QStringLiteral("INSERT INTO STKBinLoc (CO, Branch, WH, BinLoc) VALUES (%1, %2, %3, %4)")
                         .arg(sqlText(co), sqlText(w.branch), sqlText(wh), sqlText(QStringLiteral("%1-A%2").arg(wh).arg(b))));
    // The main branch's returns cage holds the damaged stock (see
    // DemoDamages) in bins of its own.
    if (!wholesale)
        for (int b = 1; b <= 2; ++b)
            sink(QStringLiteral("INSERT INTO STKBinLoc (CO, Branch, WH, BinLoc) VALUES (%1, N'01', N'012', %2)")
                     .arg(sqlText(co), sqlText(QStringLiteral("012-A%1").arg(b))));

    // The stock master: every item in every stock branch, once per scale
    // step; parents get a child pack of six.
    const int itemCount = int(std::size(kItems));
    std::map<std::tuple<QString, QString, QString>, double> onhand;  // (branch, code, wh) -> running qty
    History history{ctx, sink, co};
    const QString firstDay = sqlText(d(firstPeriod));
    // The items' rows, ten a statement: nothing reads them before the loop ends.
    DemoRows globalItems(sink, QStringLiteral("INSERT INTO GSMMaster (StockCode, Description1, Supplier, Status)"));
    DemoRows masters(sink, QStringLiteral(
                               "INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Status, Description1, DeptCode, SubDept, "
                               "Supplier, SuppCode, Food, Category1, Category2, Category3, Category4, Variant, Binlocation, DefaultWH, "
                               "DispatchWH, Barcode, Units, PackCase, CasePall, Weight, ItemLength, ItemBreadth, ItemHeight, BuyCostExcl, "
                               "BuyCostIncl, LastCostExcl, LastCostIncl, AvgCostExcl, AvgCostIncl, MinQty, MaxQty, KVI, Express, "
                               "Property01, Property02, LastCountedDate, CreateDate, CreateTime, CreateUser)"));
    DemoRows prices(sink, QStringLiteral("INSERT INTO STKPrice (CO, Branch, StockCode, LinkCode, PriceCode, Excl, Incl, Description, "
                                         "FromDate, Version)"));
    DemoRows images(sink, QStringLiteral("INSERT INTO STKMstImages (CO, StockCode, Imagedata)"));
    for (int step = 0; step < ctx.scale; ++step) {
        for (int idx = 0; idx < itemCount; ++idx) {
            const Item& it = kItems[idx];
            if (wholesale && idx % 3 == 2) continue;  // the wholesaler carries a narrower range
            const QString code = step == 0 ? QString::fromLatin1(it.code)
                                           : QStringLiteral("%1-%2").arg(QLatin1String(it.code)).arg(step);
            const QString desc = step == 0 ? QString::fromUtf8(it.description)
                                           : QStringLiteral("%1 (line %2)").arg(QString::fromUtf8(it.description)).arg(step);
            const Supplier& sup = kSuppliers[it.supplier];
            const bool archived = QLatin1String(it.code) == QLatin1String("TLS8007");
            const double cost = it.cost;
            const double incl = cost * 1.15;
            const QDate created = firstPeriod.addDays(-int(rng.between(30, 900)));
            const QString variant = QString::fromLatin1(kVariants[idx % 3].code);
            const QString image = idx % 7 == 0 ? QStringLiteral("Y") : (idx % 7 == 1 ? QStringLiteral("E") : QStringLiteral(""));
            if (step == 0)
                globalItems.add(QStringLiteral("%1, %2, %3, %4")
                         .arg(sqlText(code), sqlText(desc), t(sup.account),
                              sqlText(archived ? QStringLiteral("X") : QStringLiteral("A"))));
            for (const Warehouses& w : layout) {
                const QString br = w.branch;
                const QString master = QStringLiteral(
                    "%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, %18, %19, %19, %20, %21, %22, "
                    "%23, %24, %25, %26, %27, %28, %29, %28, %29, %30, %31, %32, %33, %34, %35, %36, %37, %38, %39, %40, N'SYSTEM'");
                const auto insertMaster = [&](const QString& sc, const QString& link, const QString& type, const QString& dsc,
                                              double units, double c) {
                    masters.add(master.arg(sqlText(co), sqlText(br), sqlText(sc), sqlText(link), sqlText(type),
                                    sqlText(archived ? QStringLiteral("X") : QStringLiteral("A")), sqlText(dsc), t(it.dept),
                                    sqlText(QLatin1String(it.dept) + QStringLiteral("1")))
                             .arg(t(sup.account), sqlText(QStringLiteral("S-") + sc), t(it.head), t(it.cat1), t(it.cat2),
                                  t(it.cat3), t(it.cat4), sqlText(variant), sqlText(w.whs.first() + QStringLiteral("-A1")))
                             .arg(sqlText(w.whs.first()), sqlText(QStringLiteral("600%1%2").arg(idx, 4, 10, QLatin1Char('0')).arg(step)),
                                  sqlNumber(units, 0), sqlNumber(idx % 4 == 0 ? 12 : 1, 0), sqlNumber(idx % 5 == 0 ? 40 : 0, 0),
                                  num(0.25 + idx * 0.5), num(100 + idx * 10), num(50 + idx * 3), num(20 + idx))
                             .arg(num(c), num(c * 1.15), num(c * 1.02), num(c * 1.02 * 1.15), num(5 + idx % 10),
                                  num(50 + (idx % 10) * 10), sqlText(idx % 6 == 0 ? QStringLiteral("Y") : QStringLiteral("N")),
                                  sqlText(idx % 9 == 0 ? QStringLiteral("Y") : QStringLiteral("N")),
                                  sqlText(QString::fromLatin1(kProp01[idx % 2].code)))
                             .arg(sqlText(QString::fromLatin1(kProp02[(idx / 2) % 2].code)),
                                  sqlText(d(ctx.today.addDays(-int(rng.between(1, 200))))), sqlText(d(created)),
                                  sqlText(QStringLiteral("%1:%2:00").arg(8 + idx % 9, 2, 10, QLatin1Char('0')).arg(idx % 60, 2, 10, QLatin1Char('0')))));
                };
                insertMaster(code, QStringLiteral(""), QString::fromLatin1(it.type), desc, 1, cost);
                if (QLatin1String(it.type) == QLatin1String("P"))
                    insertMaster(code, code + QStringLiteral("/6"), QStringLiteral("C"), desc + QStringLiteral(" x6"), 6,
                                 cost * 6);
                // Prices: retail (the wholesaler's list) everywhere, trade
                // (its volume price) for most; some items carry none.
                if (idx % 11 != 5) {
                    const QString price = QStringLiteral("%1, %2, %3, N'', %4, %5, %6, %7, %8, N'14.50.00'");
                    prices.add(price.arg(sqlText(co), sqlText(br), sqlText(code), wholesale ? QStringLiteral("N'LIST'") : QStringLiteral("N'RETL'"), num(cost * 1.45),
                                   num(incl * 1.45), sqlText(desc), firstDay));
                    if (idx % 2 == 0)
                        prices.add(price.arg(sqlText(co), sqlText(br), sqlText(code), wholesale ? QStringLiteral("N'VOL'") : QStringLiteral("N'TRADE'"), num(cost * 1.25),
                                       num(incl * 1.25), sqlText(desc), firstDay));
                }
                // Movements: service, miscellaneous and kit items move no
                // stock; every sixth item has never moved (no balance rows).
                const QString type = QString::fromLatin1(it.type);
                if (type == QLatin1String("X") || type == QLatin1String("M") || type == QLatin1String("K") || idx % 6 == 4)
                    continue;
                for (int wi = 0; wi < w.whs.size(); ++wi) {
                    if (wi > 0 && (idx + wi) % 3 != 0) continue;
                    const QString wh = w.whs[wi];
                    History::Item item;
                    item.branch = br;
                    item.wh = wh;
                    item.code = code;
                    item.description = desc;
                    item.dept = QString::fromLatin1(it.dept);
                    item.supplier = QString::fromLatin1(sup.account);
                    item.dispatchWH = w.whs.first();
                    item.cost = cost;
                    item.lastCost = cost;  // the master's last cost
                    item.packCase = idx % 4 == 0 ? 12 : 1;
                    item.parent = type == QLatin1String("P");
                    item.zeroRated = demoZeroRated(QString::fromLatin1(it.code));
                    // In and out: a debit adds to the warehouse, a credit takes off.
                    const auto moveOn = [&](const QDate& on, const char* txTp, double qty, char side) {
                        history.move(item, std::min(on, ctx.today), txTp, qty, side);  // nothing moves after today
                        onhand[{br, code, wh}] += side == 'C' ? -qty : qty;
                    };
                    const auto move = [&](int ap, const char* txTp, double qty, char side) {
                        moveOn(periodStart(ap).addDays(int(rng.between(0, 26))), txTp, qty, side);
                    };
                    // The warehouse is kept between its minimum and maximum:
                    // the first delivery fills it, sales take off, and when
                    // what is left falls to the minimum the next delivery
                    // (early in the following period) fills it again. A
                    // second warehouse holds half as much.
                    const double minQty = 5 + idx % 10, maxQty = (50 + (idx % 10) * 10) / (wi == 0 ? 1 : 2);
                    const double reorderAt = wi == 0 ? minQty : 2;
                    const int startAp = kDemoFirstPeriod + int(rng.between(0, 3));
                    move(startAp, "STKGRV", maxQty - double(rng.between(0, 5)), 'D');
                    bool reorder = false;
                    for (int ap = startAp + 1; ap <= kDemoCurrentPeriod; ++ap) {
                        const QDate start = periodStart(ap);
                        const double& now = onhand[{br, code, wh}];
                        // Sold ahead of its delivery: two periods back an item
                        // sold below nothing early in the month, the goods
                        // received booked on the 20th.
                        if (idx % 8 == 5 && ap == kDemoCurrentPeriod - 2) {
                            moveOn(start.addDays(1), "POSSAL", std::max(now, 0.0) + double(rng.between(1, 5)), 'C');
                            moveOn(start.addDays(19), "STKGRV", maxQty - now, 'D');
                            reorder = false;
                            continue;
                        }
                        if (reorder) {
                            moveOn(start.addDays(int(rng.between(0, 4))), "STKGRV", std::max(maxQty - now, 1.0), 'D');
                            reorder = false;
                        }
                        if (rng.chance(0.6)) {
                            const double sold = double(rng.between(1, int(std::max(2.0, maxQty / 4))));
                            moveOn(start.addDays(int(rng.between(5, 26))), "POSSAL", std::min(sold, std::max(now - 1, 1.0)), 'C');
                        }
                        reorder = now <= reorderAt;
                    }
                    // Some items end on exactly nothing (a count takes off
                    // what is left), some below nothing.
                    const double now = onhand[{br, code, wh}];
                    if (idx % 8 == 3 && now > 0) move(kDemoCurrentPeriod, "STKADC", now, 'C');
                    else if (idx % 8 == 3 && now < 0) move(kDemoCurrentPeriod, "STKADD", -now, 'D');
                    else if (idx % 8 == 5) move(kDemoCurrentPeriod, "POSSAL", now + double(rng.between(1, 5)), 'C');
                }
                if (br != layout.front().branch) continue;  // pictures belong to the company's item
                if (image == QLatin1String("Y"))
                    images.add(QStringLiteral("%1, %2, 0x89504E470D0A1A0A").arg(sqlText(co), sqlText(code)));
                else if (image == QLatin1String("E"))
                    images.add(QStringLiteral("%1, %2, 0x").arg(sqlText(co), sqlText(code)));
            }
        }
    }
    globalItems.flush();
    masters.flush();
    prices.flush();
    images.flush();
    // Stock master changes in the audit trail: texts and numbers.
    for (int i = 0; i < 12; ++i) {
        const Item& it = kItems[(i * 5) % itemCount];
        const QString br = layout[size_t(i) % layout.size()].branch;
        const bool text = i % 2 == 0;
        sink(QStringLiteral("INSERT INTO SYSAudit (CO, Branch, ModCode, FormCode, StockCode, Description1, FieldName, FieldDesc, "
                            "OldText, NewText, OldValue, NewValue, DTODate, DTOTime, DTOUser) VALUES (%1, %2, N'STK', N'STK001', "
                            "%3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13)")
                 .arg(sqlText(co), sqlText(br), t(it.code), t(it.description),
                      sqlText(text ? QStringLiteral("Description1") : QStringLiteral("MinQty")),
                      sqlText(text ? QStringLiteral("Description") : QStringLiteral("Minimum Quantity")),
                      sqlText(text ? QStringLiteral("Old name %1").arg(i) : QStringLiteral("")),
                      sqlText(text ? QString::fromUtf8(it.description) : QStringLiteral("")), num(text ? 0 : i))
                 .arg(num(text ? 0 : i + 2.5), sqlText(d(ctx.today.addDays(-i * 9))),
                      sqlText(QStringLiteral("1%1:15:00").arg(i % 8)),
                      sqlText(i % 3 == 0 ? QStringLiteral("SYSTEM") : QStringLiteral("NBROOKS"))));
    }
    // An audit row of another module stays out of the stock audit.
    sink(QStringLiteral("INSERT INTO SYSAudit (CO, Branch, ModCode, FormCode, Account, FieldName, FieldDesc, OldText, NewText, "
                        "DTODate, DTOTime, DTOUser) VALUES (%1, N'01', N'CRD', N'CRD001', N'BOL001', N'Name', N'Name', "
                        "N'Bolton', N'Bolton Fasteners', %2, N'09:00:00', N'SYSTEM')")
             .arg(sqlText(co), sqlText(d(ctx.today))));

    // Packs, kits, prices, daily costs and balances, bins, further codes.
    DemoStockLayout detail{co, {}, firstPeriod};
    for (const Warehouses& w : layout) detail.branches.push_back({w.branch, w.whs});
    generateStockDetail(ctx, sink, detail);
    masterColumns(ctx, sink, co);
    ownItems(ctx, sink, co);
    globalMaster(sink, co);
}

void generateReportTemplates(const GenContext& ctx, const StatementSink& sink) {
    QStringList files;
    QDirIterator it(QStringLiteral(":/demo/reports"), {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    files.sort();
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray blob = f.readAll();
        const QJsonObject root = QJsonDocument::fromJson(blob).object();
        const QString name = QFileInfo(path).completeBaseName();
        const QString title = root.value(QStringLiteral("title")).toString(name);
        sink(QStringLiteral("INSERT INTO vcSysReports (Suite, ModCode, RepName, Description, Template, ReportTemplate, "
                            "SysVersion, DTODate, DTOTime, DTOUser) VALUES (N'BRANTEL', N'RPT', %1, %2, %3, 0x%4, %5, %6, "
                            "N'08:00:00', N'SYSTEM')")
                 .arg(sqlText(name), sqlText(title), sqlText(name + QStringLiteral(".json")),
                      QString::fromLatin1(blob.toHex()), sqlText(ctx.variables.value(QStringLiteral("ProgramVersion"))),
                      sqlText(ctx.variables.value(QStringLiteral("Today")))));
    }
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoStock) {
    registerGenerator({"report_templates", &generateReportTemplates, {"common"},
        {"vcSysReports"},
        {}});
    registerGenerator({"stock", &generateStock, {"company"},
        {"DEBDispDet", "DEBDispHdr", "DOCDetails", "DOCHeader", "GSMDept", "GSMMaster", "STKAdjReasons", "STKAltBarCodes",
         "STKAltSuppliers", "STKBinLoc", "STKCategory0", "STKCATEGORY1", "STKCATEGORY2", "STKCATEGORY3", "STKCATEGORY4",
         "STKDept", "STKGRVDetl", "STKGRVHead", "STKKitMaster", "STKMaster", "STKMstImages", "STKMstManufItems", "STKPrice",
         "StkProperty", "StkSubDept", "STKTxan", "StkVariant", "SYSAudit", "SYSParameter", "SysPrices"},
        {"GSMDept", "GSMMaster", "STKBinLoc", "STKDept", "STKMaster"}});
}
