/*
 * Fills the retail database with a small, fixed set of till slips and parked sales that give the
 * till reconciliation reports something to find. generateTillRecons describes a step's seven slips
 * as Slip and Line values, then turns them into one DOCHeader insert per slip and one DOCDetails
 * insert per line. The slips of a step are written in list order, because a return looks up the
 * document number of the earlier slip it reverses. Parked sales follow from their own table and go
 * through DemoRows instead. Prices are worked out from the stock items' costs, so nothing here is
 * random.
 */
#include "demo/DemoTillRecons.h"

#include "demo/DemoItems.h"
#include "demo/DemoSql.h"
#include "demo/DemoStock.h"
#include "demo/DemoTillSales.h"

#include <QDate>

namespace brt::demo {

namespace {

const auto str = textOrEmpty;
QString num(double v) { return sqlNumber(v, 4); }
const auto cents = demoCents;
// Year-first dates with padded parts sort as text in date order: 2024/03/09 comes before
// 2024/03/10.
QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

// A slip line before its totals are worked out. Quantity stays positive on a return too; the
// slip's DrCr gives the direction. The item is only pointed at, so it has to outlive the slips.
struct Line {
    int lineNo;
    const DemoStockItem* item;
    double qty, excl;  // unit price without VAT
    double rebate = 0;     // average rebate per unit
    // With VAT on an "I" line and without it on an "E" line, to match what the Price column holds;
    // 0 where no list price is given.
    double basePrice = 0;  // the item's list price, on the line's VAT basis
    const char* vatIndicator = "I";
    const char* notes = "";
};

// The slip lists fill these fields by position, so a field put in before lines shifts the values
// behind it.
struct Slip {
    const char* branch;
    const char* txTp;
    const char* till;
    int back;  // days before the build's today
    const char* rep;
    const char* reason = "";  // a return's reason code (DeliveryMethod)
    // It has to be smaller than the return's own index, since only slips already written have a
    // number. -1 leaves BaseType, BaseRef and ReturnInvoice empty.
    int reverses = -1;        // a return: the slip (index in its step) it takes back
    bool scanned = false;
    const char* reference = "";
    std::vector<Line> lines;
};

// The cash account and name of a branch's till slips.
QString cashAccount(const char* branch) { return QStringLiteral("CASH") + QLatin1String(branch); }

}  // namespace

void generateTillRecons(const GenContext& ctx, const StatementSink& sink) {
    if (ctx.database != QLatin1String("retail")) return;
    for (const char* branch : {"01", "02", "03", "HO"})
        sink(QStringLiteral("INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamName, ParamValue) VALUES "
                            "(N'01', %1, N'SYS', N'', 154, N'Air-time (VAS) stock code', %2)")
                 .arg(str(QLatin1String(branch)), str(QLatin1String(kDemoAirtimeItem))));
    sink(QStringLiteral("INSERT INTO SYSSALESREPS (CO, Branch, RepCode, RepName, EarnComm, EMail, Telephone) VALUES (N'01', N'03', "
                        "%1, N'Noah Pretorius', N'N', N'noah.pretorius@kestrel.example.com', N'082 555 0205')")
             .arg(str(QLatin1String(kDemoReturnsRep))));

    // Pointers into the static list below, which stays in place until the program ends. The slips
    // use items 0 to 5 without a check, so the stock list has to hold six such items; zero-rated
    // ones are passed over because the lines below charge 15% VAT throughout.
    std::vector<const DemoStockItem*> items;
    static const std::vector<DemoStockItem> all = demoStockItems();
    for (const DemoStockItem& it : all)
        if (it.type == QLatin1String("N") && !it.zeroRated && items.size() < 6) items.push_back(&it);
    const auto at = [&](int i) { return items[size_t(i)]; };
    // Unit price without VAT, as a markup on cost: a cost of 20.00 at 1.4 gives 28.00.
    const auto price = [&](int i, double markup) { return cents(at(i)->cost * markup); };

    // Raised before use, so the first slip is 8800001 and a step takes seven numbers: step 1
    // begins at 8800008.
    long long docNo = 8800000;
    for (int step = 0; step < ctx.scale; ++step) {
        // Steps move back a week at a time and wrap: step 0 gives 6, step 42 gives 300, step 43
        // gives 7. As 6 is the least, a scan date two days after the sale still falls before
        // today.
        const int base = 6 + (step * 7) % 300;
        const std::vector<Slip> slips = {
            // 0: a slip of two prices for one item (the second line written
            // first) and an item sold exclusive of VAT below its list price.
            {"01", "POSCSH", "02", base, "R01", "", -1, true, "", {
                 {2, at(0), 1, price(0, 1.5)},
                 {1, at(0), 2, price(0, 1.4), 0, cents(price(0, 1.5) * 1.15)},
                 {3, at(1), 4, price(1, 1.35), 0, price(1, 1.45), "E"}}},
            // 1: its return, of one unit and of an item it never sold.
            {"01", "POSCSR", "02", base, "R01", "DMG", 0, false, "Cracked bags", {
                 {1, at(0), 1, price(0, 1.4), 0, 0, "I", "Bag split at the seam"},
                 {2, at(2), 1, price(2, 1.4)}}},
            // 2, 3: the returns representative takes back all he sold, with
            // a reason the code list does not hold.
            {"03", "POSCSH", "01", base + 1, kDemoReturnsRep, "", -1, false, "", {{1, at(3), 2, price(3, 1.3)}}},
            {"03", "POSCSR", "01", base + 1, kDemoReturnsRep, "ZZZ", 2, false, "", {{1, at(3), 2, price(3, 1.3)}}},
            // 4: a return that names no slip.
            {"03", "POSCSR", "01", base + 2, "R04", "WRG", -1, false, "No slip", {{1, at(4), 1, price(4, 1.4)}}},
            // 5: sold below cost, which the average rebate makes up, and an
            // item at its list price.
            {"01", "POSCSH", "01", base + 2, "R02", "", -1, true, "", {
                 {1, at(5), 3, cents(at(5)->cost - 2.5), 2.5},
                 {2, at(1), 1, price(1, 1.35), 0, cents(price(1, 1.35) * 1.15)}}},
            // 6: a representative the branch does not list.
            {"01", "POSCSH", "01", base + 3, "R09", "", -1, false, "", {{1, at(5), 1, price(5, 1.3)}}},
        };
        std::vector<QString> numbers;
        for (const Slip& s : slips) {
            const QString doc = QString::number(++docNo);
            numbers.push_back(doc);
            const QDate day = ctx.today.addDays(-s.back);
            const bool ret = QLatin1String(s.txTp) == QLatin1String("POSCSR");
            // Slip 1 of step 0 is 8800002 and gets BaseRef 8800001 with BaseType POSCSH.
            const QString baseRef = s.reverses >= 0 ? numbers[size_t(s.reverses)] : QString();
            const QString baseType = s.reverses >= 0 ? QString::fromLatin1(slips[size_t(s.reverses)].txTp) : QString();
            const QString account = cashAccount(s.branch), drCr = ret ? QStringLiteral("C") : QStringLiteral("D");
            // %1 serves both branch columns and %10 both BaseRef and ReturnInvoice. The first arg
            // call fills %1 to %9 and the second goes on from %10, so a value can't move without
            // its marker. Telephone and supervisor are filled on returns alone, the scan fields on
            // scanned slips alone.
            sink(QStringLiteral("INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, CashierID, Account, Name, "
                                "Telephone, SalesRep, Reference, BaseType, BaseRef, DeliveryMethod, ReturnInvoice, Supervisor, TranDate, "
                                "TranTime, DrCr, VATIndicator, ScanDate, ScanTime, ScanUser) VALUES (N'01', %1, %1, %2, %3, %4, N'CASH1', "
                                "%5, N'Cash Sale', %6, %7, %8, %9, %10, %11, %10, %12, %13, N'10:30:00', %14, N'Y', %15, %16, %17)")
                     .arg(str(QLatin1String(s.branch)), str(QLatin1String(s.txTp)), str(doc), str(QLatin1String(s.till)), str(account),
                          str(ret ? QStringLiteral("021-555-0188") : QString()), str(QLatin1String(s.rep)),
                          str(QLatin1String(s.reference)), str(baseType))
                     .arg(str(baseRef), str(QLatin1String(s.reason)), str(ret ? QStringLiteral("SUPER2") : QString()), str(d(day)),
                          str(drCr), str(s.scanned ? d(day.addDays(2)) : QString()),
                          str(s.scanned ? QStringLiteral("08:10:00") : QString()), str(s.scanned ? QStringLiteral("SUPER2") : QString())));
            for (const Line& l : s.lines) {
                // VAT is taken on the rounded line total, not per unit. Profit leaves the rebate
                // out: slip 5 sells three units at 2.50 below cost, so its line shows -7.50, which
                // three rebates of 2.50 make up.
                const double excl = cents(l.excl * l.qty), vat = cents(excl * 0.15), cost = cents(l.item->cost * l.qty);
                const double incl = cents(l.excl * 1.15);
                const bool exclusive = QLatin1String(l.vatIndicator) == QLatin1String("E");
                sink(QStringLiteral("INSERT INTO DOCDetails (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, [LineNo], StockCode, LinkCode, "
                                    "StockType, Description1, Quantity, Price, PriceExcl, PriceIncl, BasePrice, VATIndicator, LineVAT, "
                                    "LineTotalExcl, LineTotalIncl, CostExcl, CostIncl, TotalCostExcl, TotalCostIncl, RebAmnt, RebAvgAmnt, "
                                    "Profit, DrCr, TranDate, Account, VATCode, VATRate, Salesrep, BaseType, BaseRef, LineNotes, WH, "
                                    "FreeLineInd) VALUES (N'01', %1, %1, %2, %3, %4, %5, %6, N'', N'N', %7, %8, %9, %10, %11, %12, %13, "
                                    "%14, %15, %16, %17, %18, %19, %20, %21, %21, %22, %23, %24, %25, N'S', 15, %26, %27, %28, %29, N'01', "
                                    "N'N')")
                         .arg(str(QLatin1String(s.branch)), str(QLatin1String(s.txTp)), str(doc), str(QLatin1String(s.till)),
                              sqlInt(l.lineNo), str(l.item->code), str(l.item->description), num(l.qty),
                              num(exclusive ? l.excl : incl))
                         .arg(num(l.excl), num(incl), num(l.basePrice), str(QLatin1String(l.vatIndicator)), num(vat), num(excl),
                              num(excl + vat), num(l.item->cost), num(cents(l.item->cost * 1.15)))
                         .arg(num(cost), num(cents(cost * 1.15)), num(l.rebate), num(cents(excl - cost)), str(drCr), str(d(day)),
                              str(account), str(QLatin1String(s.rep)), str(baseType))
                         .arg(str(baseRef), str(QLatin1String(l.notes))));
            }
        }
    }

    // The sales the tills parked: at three branches, on account and in cash,
    // one recalled.
    const struct {
        const char* branch;
        const char* till;
        const char* account;
        const char* name;
        // Days before today at step 0; later steps add up to 29 more.
        int back;
        const char* status;
        double incl;
    } parked[] = {{"01", "01", "CASH01", "Cash Sale", 1, "P", 412.85},
                  {"01", "02", "ABE001", "Abel & Sons Builders", 3, "P", 2315.40},
                  {"02", "01", "CASH02", "Cash Sale", 1, "P", 96.60},
                  {"03", "01", "OBR001", "O'Brien Roofing", 10, "P", 1288.00},
                  {"01", "01", "OBR001", "O'Brien Roofing", 40, "R", 640.15}};
    DemoRows rows(sink, QStringLiteral("INSERT INTO POSParkHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, CashierID, Account, "
                                       "Name, TranDate, TranTime, TotalExcl, TotalVAT, TotalIncl, Status, DTODate, DTOTime, DTOUser)"));
    // Runs on over the steps, so DocNo stays unique when the dates repeat from step 30 on: step 0
    // takes 5001 to 5005 and step 1 starts at 5006.
    int n = 0;
    for (int step = 0; step < ctx.scale; ++step)
        for (const auto& p : parked) {
            const QDate day = ctx.today.addDays(-(p.back + step % 30));
            // VAT is what remains after the rounded net, so the two add up to TotalIncl: 412.85
            // gives 359.00 and 53.85.
            const double excl = cents(p.incl / 1.15);
            rows.add(QStringLiteral("N'01', %1, %1, N'POSCSH', %2, %3, N'CASH1', %4, %5, %6, N'09:15:00', %7, %8, %9, %10, %6, "
                                    "N'09:16:30', N'CASH1'")
                         .arg(str(QLatin1String(p.branch)), str(QString::number(5000 + ++n)), str(QLatin1String(p.till)),
                              str(QLatin1String(p.account)), str(QString::fromUtf8(p.name)), str(d(day)), num(excl),
                              num(cents(p.incl - excl)), num(p.incl))
                         .arg(str(QLatin1String(p.status))));
        }
}

}  // namespace brt::demo

// The table list matches the tables the function inserts into, so a new insert target belongs in
// it too.
BRT_DEMO_GENERATORS(DemoTillRecons) {
    registerGenerator({"till_recons", &generateTillRecons, {"company"},
        {"DOCDetails", "DOCHeader", "POSParkHeader", "SYSParameter", "SYSSALESREPS"}, {}});
}
