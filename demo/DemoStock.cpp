#include "demo/DemoStock.h"

#include "demo/DemoSession.h"
#include "demo/DemoStockDetail.h"
#include "demo/DemoSql.h"

#include <QDate>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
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

using Warehouses = DemoBranchWarehouses;

}  // namespace

std::span<const DemoSupplier> demoSuppliers() { return kSuppliers; }

std::vector<DemoStockItem> demoStockItems() {
    std::vector<DemoStockItem> out;
    for (const Item& it : kItems)
        out.push_back({QString::fromLatin1(it.code), QString::fromLatin1(it.type),
                       QString::fromLatin1(kSuppliers[it.supplier].account), it.cost});
    return out;
}

void generateStock(const GenContext& ctx, const StatementSink& sink) {
    const bool wholesale = ctx.database == QLatin1String("wholesale");
    const QString co = wholesale ? QStringLiteral("02") : QStringLiteral("01");
    DemoRandom rng = ctx.random(QStringLiteral("stock-") + ctx.database);
    const QDate firstPeriod = QDate(ctx.today.year(), ctx.today.month(), 1).addMonths(-(kDemoPeriodCount - 1));
    const auto periodStart = [&](int ap) { return firstPeriod.addMonths(ap - kDemoFirstPeriod); };

    // Creditors (share branch HO) and what the branches know of them.
    for (const Supplier& s : kSuppliers) {
        const QDate take = ctx.today.addDays(-int(rng.between(5, 120)));
        sink(QStringLiteral("INSERT INTO CRDMaster (CO, Branch, Account, Name, Telephone, Fax, Contact, Status, CorvanAccNo, "
                            "GRVVATInd, Trade, VATNumber, Buyer, StockTakeDate) VALUES (%1, N'HO', %2, %3, %4, %5, %6, %7, %8, "
                            "N'Y', %9, %10, %11, %12)")
                 .arg(sqlText(co), t(s.account), t(s.name),
                      sqlText(QStringLiteral("021 555 %1").arg(rng.between(1000, 9999))), sqlText(QStringLiteral("")),
                      sqlText(QStringLiteral("Sales desk")), t(s.status),
                      sqlText(QStringLiteral("CV-%1").arg(QString::fromLatin1(s.account))), t(s.trade),
                      sqlText(QStringLiteral("4%1").arg(rng.between(100000000, 999999999))), t(s.buyer),
                      sqlText(d(take))));
        sink(QStringLiteral("INSERT INTO CRDBalances (CO, Branch, Account, AP, DCurr, D030, D060, D090, D120, D150, D180, DOver) "
                            "VALUES (%1, N'HO', %2, %3, %4, %5, NULL, 0, 0, 0, 0, 0)")
                 .arg(sqlText(co), t(s.account), sqlInt(kDemoCurrentPeriod), num(rng.amount(0, 25000)),
                      num(rng.amount(0, 8000))));
    }
    const QStringList branches = wholesale ? QStringList{"01"} : QStringList{"01", "02", "03"};
    for (const QString& br : branches)
        for (int i = 0; i < 6; ++i)
            sink(QStringLiteral("INSERT INTO CRDBranchInfo (CO, Branch, Account, CountDay, AvgStkBulk, AvgStkReplenish) "
                                "VALUES (%1, %2, %3, %4, %5, %6)")
                     .arg(sqlText(co), sqlText(br), t(kSuppliers[i].account),
                          sqlText(QStringList{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"}[i % 5]),
                          num(rng.amount(2, 30) + br.toInt() * 100), num(rng.amount(1, 10))));
    sink(QStringLiteral("INSERT INTO CRDRebateMst (CO, Account, RebateNo, Status) VALUES (%1, N'BOL001', N'R1', N'A'), "
                        "(%1, N'BOL001', N'R2', N'C'), (%1, N'DUR001', N'R1', N'A')")
             .arg(sqlText(co)));
    sink(QStringLiteral("INSERT INTO CRDRebateDet (CO, Account, RebateNo, RebatePerc, ClaimFreq, ClaimMethod, RebateType) VALUES "
                        "(%1, N'BOL001', N'R1', 2.5, N'I', N'I', N'P'), (%1, N'BOL001', N'R1', 1.5, N'M', N'C', N'P'), "
                        "(%1, N'BOL001', N'R1', 4, N'I', N'I', N'S'), (%1, N'BOL001', N'R2', 9, N'I', N'I', N'P'), "
                        "(%1, N'DUR001', N'R1', 3, N'Q', N'C', N'D')")
             .arg(sqlText(co)));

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

    // The stock master: every item in every stock branch, once per scale
    // step; parents get a child pack of six.
    const int itemCount = int(std::size(kItems));
    std::map<std::tuple<QString, QString, QString>, double> onhand;  // (branch, code, wh) -> running qty
    int docNo = 1000;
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
                sink(QStringLiteral("INSERT INTO GSMMaster (StockCode, Description1, Supplier, Status) VALUES (%1, %2, %3, %4)")
                         .arg(sqlText(code), sqlText(desc), t(sup.account),
                              sqlText(archived ? QStringLiteral("X") : QStringLiteral("A"))));
            for (const Warehouses& w : layout) {
                const QString br = w.branch;
                const QString master = QStringLiteral(
                    "INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Status, Description1, DeptCode, SubDept, "
                    "Supplier, SuppCode, Food, Category1, Category2, Category3, Category4, Variant, Binlocation, DefaultWH, "
                    "DispatchWH, Barcode, Units, PackCase, CasePall, Weight, ItemLength, ItemBreadth, ItemHeight, BuyCostExcl, "
                    "BuyCostIncl, LastCostExcl, LastCostIncl, AvgCostExcl, AvgCostIncl, MinQty, MaxQty, KVI, Express, "
                    "Property01, Property02, LastCountedDate, CreateDate, CreateTime, CreateUser) VALUES (%1, %2, %3, %4, %5, "
                    "%6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, %18, %19, %19, %20, %21, %22, %23, %24, %25, %26, "
                    "%27, %28, %29, %28, %29, %30, %31, %32, %33, %34, %35, %36, %37, %38, %39, %40, N'SYSTEM')");
                const auto insertMaster = [&](const QString& sc, const QString& link, const QString& type, const QString& dsc,
                                              double units, double c) {
                    sink(master.arg(sqlText(co), sqlText(br), sqlText(sc), sqlText(link), sqlText(type),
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
                // Prices: retail everywhere, trade for most; some items carry none.
                if (idx % 11 != 5) {
                    sink(QStringLiteral("INSERT INTO STKPrice (CO, Branch, StockCode, LinkCode, PriceCode, Excl, Incl) "
                                        "VALUES (%1, %2, %3, N'', N'RETAIL', %4, %5)")
                             .arg(sqlText(co), sqlText(br), sqlText(code), num(cost * 1.45), num(incl * 1.45)));
                    if (idx % 2 == 0)
                        sink(QStringLiteral("INSERT INTO STKPrice (CO, Branch, StockCode, LinkCode, PriceCode, Excl, Incl) "
                                            "VALUES (%1, %2, %3, N'', N'TRADE', %4, %5)")
                                 .arg(sqlText(co), sqlText(br), sqlText(code), num(cost * 1.25), num(incl * 1.25)));
                }
                // Movements: service, miscellaneous and kit items move no
                // stock; every sixth item has never moved (no balance rows).
                const QString type = QString::fromLatin1(it.type);
                if (type == QLatin1String("X") || type == QLatin1String("M") || type == QLatin1String("K") || idx % 6 == 4)
                    continue;
                for (int wi = 0; wi < w.whs.size(); ++wi) {
                    if (wi > 0 && (idx + wi) % 3 != 0) continue;
                    const QString wh = w.whs[wi];
                    const auto move = [&](int ap, const char* txTp, double qty) {
                        const QDate on = periodStart(ap).addDays(int(rng.between(0, 26)));
                        sink(QStringLiteral("INSERT INTO STKTxan (CO, Branch, StockCode, WH, AP, TxDate, TxTp, DocNo, Qty, "
                                            "UnitCost) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
                                 .arg(sqlText(co), sqlText(br), sqlText(code), sqlText(wh), sqlInt(ap), sqlText(d(on)),
                                      sqlText(QLatin1String(txTp)), sqlText(docNumber(txTp, ++docNo)), num(qty))
                                 .arg(num(cost)));
                        onhand[{br, code, wh}] += qty;
                    };
                    const int startAp = kDemoFirstPeriod + int(rng.between(0, 3));
                    double received = double(rng.between(20, 200));
                    move(startAp, "STKGRV", received);
                    for (int ap = startAp + 1; ap <= kDemoCurrentPeriod; ++ap) {
                        if (rng.chance(0.35)) move(ap, "POSSAL", -double(rng.between(1, 25)));
                        if (rng.chance(0.12)) move(ap, "STKGRV", double(rng.between(10, 60)));
                    }
                    // Some items end on exactly nothing, some below nothing.
                    const double now = onhand[{br, code, wh}];
                    if (idx % 8 == 3) move(kDemoCurrentPeriod, "STKADJ", -now);
                    else if (idx % 8 == 5) move(kDemoCurrentPeriod, "POSSAL", -now - double(rng.between(1, 5)));
                }
                if (br != layout.front().branch) continue;  // pictures belong to the company's item
                if (image == QLatin1String("Y"))
                    sink(QStringLiteral("INSERT INTO STKMstImages (CO, StockCode, Imagedata) VALUES (%1, %2, 0x89504E470D0A1A0A)")
                             .arg(sqlText(co), sqlText(code)));
                else if (image == QLatin1String("E"))
                    sink(QStringLiteral("INSERT INTO STKMstImages (CO, StockCode, Imagedata) VALUES (%1, %2, 0x)")
                             .arg(sqlText(co), sqlText(code)));
            }
        }
    }
    // Balances now and at each closed period's end come from the movements.
    sink(QStringLiteral("INSERT INTO STKBalance (CO, Branch, StockCode, WH, Onhand) SELECT CO, Branch, StockCode, WH, "
                        "SUM(Qty) FROM STKTxan WHERE CO = %1 GROUP BY CO, Branch, StockCode, WH")
             .arg(sqlText(co)));
    sink(QStringLiteral("UPDATE STKBalance SET SalesOrder = RecID % 4, Dispatch = RecID % 3, Laybye = RecID % 5 - 2 "
                        "WHERE CO = %1 AND Laybye = 0")
             .arg(sqlText(co)));
    sink(QStringLiteral("UPDATE STKBalance SET Laybye = 0 WHERE CO = %1 AND Laybye < 0").arg(sqlText(co)));
    for (int ap = kDemoFirstPeriod; ap < kDemoCurrentPeriod; ++ap)
        sink(QStringLiteral("INSERT INTO STKBalHist (CO, Branch, StockCode, WH, AP, Onhand) SELECT CO, Branch, StockCode, WH, "
                            "%1, SUM(Qty) FROM STKTxan WHERE CO = %2 AND AP <= %1 GROUP BY CO, Branch, StockCode, WH")
                 .arg(sqlInt(ap), sqlText(co)));

    // Open purchase orders of a few items.
    for (const Warehouses& w : layout)
        for (int idx = 0; idx < itemCount; idx += 4) {
            const Item& it = kItems[idx];
            sink(QStringLiteral("INSERT INTO PURORDDet (CO, Branch, OrderNo, Account, StockCode, OrderQty, ReceivedQty, "
                                "LineStatus) VALUES (%1, %2, %3, %4, %5, %6, %7, N'O'), (%1, %2, %8, %4, %5, 10, 10, N'C')")
                     .arg(sqlText(co), sqlText(w.branch), sqlText(QStringLiteral("PO%1%2").arg(w.branch).arg(idx)),
                          t(kSuppliers[it.supplier].account), t(it.code), sqlNumber(double(20 + idx), 0),
                          sqlNumber(double(idx % 3 * 5), 0), sqlText(QStringLiteral("PC%1%2").arg(w.branch).arg(idx))));
        }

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
