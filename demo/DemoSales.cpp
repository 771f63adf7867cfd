/*
 * Writes the sales side of the demo companies. Both get transaction types and the laybye account;
 * the wholesaler then gets empty closed cash-ups, while the retailer gets slips, lines and
 * cash-ups with their takings. For the retailer, drawn lines are summed into a slip's header, its
 * tender goes into the expected cash and cards of the till and day, and those totals close the
 * cash-up. The cash-up numbering is shared through functions for values and for SQL, which must
 * agree.
 */
#include "demo/DemoSales.h"

#include "demo/DemoMoves.h"
#include "demo/DemoSession.h"
#include "demo/DemoSql.h"
#include "demo/DemoStock.h"
#include "demo/DemoTillCashups.h"

#include <QDate>
#include <cmath>
#include <vector>

namespace brt::demo {

namespace {

double cents(double v) { return demoCents(v); }
QString num(double v) { return sqlNumber(v, 2); }
// Empty texts stay texts (the columns take no NULL).
QString str(const QString& v) { return sqlText(v.isNull() ? QStringLiteral("") : v); }
QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

// The first warehouse takes most lines and the last takes every fourth, so a middle one such as
// 021 gets none from the tills. The cash account stands as the account on the branch's cash slips
// and voids.
struct TillBranch {
    const char* branch;
    QStringList tills, whs, reps, cashiers;
    const char* cashAccount;
};

// The retailer's selling branches as the master lists set them up.
const std::vector<TillBranch>& tillBranches() {
    static const std::vector<TillBranch> b = {
        {"01", {"01", "02", "03"}, {"01", "011"}, {"R01", "R02"}, {"Leo Carter", "Mia Fourie", "Joel Abrahams"}, "CASH01"},
        {"02", {"01", "02"}, {"02", "021", "022"}, {"R03"}, {"Kim Naidoo", "Vera Holt"}, "CASH02"},
        {"03", {"01"}, {"03", "031"}, {"R04"}, {"Sam Petersen"}, "CASH03"},
    };
    return b;
}

// What a slip's header carries beside its lines' sums. Taxable is what the
// suite keeps in TotalTaxable: the value with VAT of every line that is not
// exempt (zero-rated lines too), so that it is TotalExcl - TotalExempt +
// TotalVAT.
struct Extra {
    double taxable = 0, exempt = 0, docDiscount = 0, docDiscVat = 0, costIncl = 0;
    // These become the VATIndicator and ExportDoc letters of the header. An export slip has both
    // set.
    bool noVat = false, exportDoc = false;
};

// Quantity times excl gives the value before discount: cost, excl and reb are per unit, while disc
// is for the whole line. discValue is the figure as entered, a percentage or an amount according
// to discType.
struct Line {
    QString code, link, type, wh, rep, sap, discType, description, dept;
    double qty = 0, cost = 0, excl = 0, discValue = 0, disc = 0, reb = 0;
    bool free = false;
    // The extension is rounded before the discount comes off. Three at 14.50 less 4.35 gives
    // 39.15, on which vat() gives 5.87, so the line comes to 45.02.
    double totalExcl() const { return cents(cents(excl * qty) - disc); }
    double vatRate = 15;
    // Separates an exempt line from a zero-rated one, since vatRate is 0 for both.
    bool exempt = false;
    double vat() const { return cents(totalExcl() * vatRate / 100); }
    double totalCost() const { return cents(cost * qty); }
};

void generateTillDocuments(const GenContext& ctx, const StatementSink& sink);

}  // namespace

namespace {
// The window includes today: with a length of 30 it would start 29 days ago, and today would be
// number 30.
QDate firstCashupDay(const QDate& today) { return today.addDays(1 - kDemoCashupDays); }
}  // namespace

// Numbers the days from 1 at the start of the window; a day before it or after today gives 0.
int demoCashupSeq(const QDate& today, const QDate& day) {
    const int seq = int(firstCashupDay(today).daysTo(day)) + 1;
    return seq >= 1 && seq <= kDemoCashupDays ? seq : 0;
}

// Branch 02, till 01 and sequence 5 give 2010005. Numbers stay distinct as long as the till is
// below 100 and the sequence below 10000.
QString demoCashupNo(const QString& branch, const QString& till, int seq) {
    return QString::number(branch.toInt() * 1000000 + till.toInt() * 10000 + seq);
}

// The same sum as demoCashupNo, worked out by the database. branch, till and date are SQL
// expressions and go in unquoted. Unlike demoCashupSeq it has no range check, so a date outside
// the window still yields a number.
QString demoCashupNoSql(const QString& branch, const QString& till, const QString& date, const QDate& today) {
    return QStringLiteral("(CAST(%1 AS int) * 1000000 + CAST(%2 AS int) * 10000 + DATEDIFF(day, %3, %4) + 1)")
        .arg(branch, till, sqlText(d(firstCashupDay(today))), date);
}

// A database not named retail is treated as the wholesaler, company 02.
void generateSales(const GenContext& ctx, const StatementSink& sink) {
    const bool retail = ctx.database == QLatin1String("retail");
    const QString co = retail ? QStringLiteral("01") : QStringLiteral("02");
    // Voided slips are the one type here with AllowGL set to N.
    sink(QStringLiteral("INSERT INTO SysTxTp (ModCode, TxTp, TxTpDesc, TxTpType, AllowGL) VALUES (N'POS', N'POSLPM', N'Laybye "
                        "Payment', N'N', N'Y'), (N'POS', N'POSVOD', N'Voided Slip', N'N', N'N'), (N'POS', N'POSCOD', N'Cash "
                        "Office Disbursement', N'N', N'Y'), (N'POS', N'POSCOR', N'Cash Office Replenishment', N'N', N'Y'), (N'POS', "
                        "N'POSLBS', N'Laybye Sale', N'N', N'Y'), (N'POS', N'POSLBF', N'Laybye Finalised', N'N', N'Y'), (N'POS', "
                        "N'POSLEF', N'Laybye Forfeited', N'N', N'Y')"));
    // Holds the account that the laybye payment slips below are written to, so both must come from
    // the same constant.
    sink(QStringLiteral("INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (%1, N'', N'', "
                        "N'', 42, %2)")
             .arg(str(co), str(QLatin1String(kDemoLaybyeAccount))));
    if (retail) {
        generateTillDocuments(ctx, sink);
        return;
    }
    // The wholesaler's counter till rings up only what other generators
    // write; its closed cash-ups start empty and take their slips' tenders
    // (the till cash-ups generator adds them up).
    DemoRows history(sink, QStringLiteral("INSERT INTO POSTillHistory (CO, Branch, TillNo, CashupNo, CashupDate, Name)"));
    // Stops before today, whose cash-up is still open and has no history row.
    for (QDate day = firstCashupDay(ctx.today); day < ctx.today; day = day.addDays(1))
        history.add(QStringLiteral("%1, N'01', N'01', %2, %3, N'Nadia Brink'")
                        .arg(str(co), demoCashupNo(QStringLiteral("01"), QStringLiteral("01"), demoCashupSeq(ctx.today, day)),
                             str(d(day))));
}

namespace {

// Runs through branches, tills, days and slips with one random stream and shared counters. An
// added or removed draw therefore changes the documents that come after it.
void generateTillDocuments(const GenContext& ctx, const StatementSink& sink) {
    const QString co = QStringLiteral("01");
    DemoRandom rng = ctx.random(QStringLiteral("sales"));
    const std::vector<DemoStockItem> items = demoStockItems();

    const QDate first = firstCashupDay(ctx.today);
    // Raised before use, so the first slip is 2000001, and shared by the branches, so numbers do
    // not repeat. Its last digits also choose the special cases further down.
    long long docNo = 2000000;
    DemoRows headers(sink, QStringLiteral(
                               "INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, CashierID, Account, Name, TranDate, "
                               "TranTime, AP, Status, DrCr, TotalExcl, TotalVAT, TotalIncl, TotalTaxable, TotalLineDisc, TotalDiscount, Cash, "
                               "CreditCards, Vouchers, Tendered, FinalTotal, TotalCostExcl, TotalCostIncl, Profit, TotalRebAmnt, CashupNo, "
                               "Supervisor, DTODate, DTOTime, DTOUser, TotalExempt, VATIndicator, ExportDoc, DocDiscount, DocDiscVAT)"));
    // A line's total discount is its own discount, written here: the pass
    // that fills it on other writers' lines then leaves these unwritten.
    DemoRows lineRows(sink, QStringLiteral(
                                "INSERT INTO DOCDetails (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, [LineNo], StockCode, LinkCode, "
                                "StockType, Quantity, PriceExcl, PriceIncl, DiscountType, DiscountValue, LineDiscount, LineVAT, LineTotalExcl, "
                                "LineTotalIncl, CostExcl, CostIncl, TotalCostExcl, TotalCostIncl, RebAmnt, RebAvgAmnt, Profit, SapDocNo, WH, "
                                "Salesrep, DrCr, TranDate, Account, FreeLineInd, Description1, VATCode, VATRate, Dept, SubDept, AP, "
                                "TotalDiscount)"));
    DemoRows history(sink, QStringLiteral("INSERT INTO POSTillHistory (CO, Branch, TillNo, CashupNo, CashupDate, Name, ExpectedCash, "
                                          "DeclaredCash, ExpectedCards, DeclaredCards, OverUnder)"));
    // lineSeq counts goods lines and spreads discounts, warehouses, reps and free lines by
    // remainder; vasSeq numbers the references.
    int lineSeq = 0, vasSeq = 0;
    for (const TillBranch& b : tillBranches()) {
        const QString br = QString::fromLatin1(b.branch);
        for (int ti = 0; ti < b.tills.size(); ++ti) {
            const QString till = b.tills[ti];
            int cashup = 0;
            for (QDate day = first; day <= ctx.today; day = day.addDays(1)) {
                // The count starts at the first day of the window, so it equals demoCashupSeq for
                // the day. It must move on for today as well, because today's slips carry that
                // number.
                const QString cashupNo = demoCashupNo(br, till, ++cashup);
                const int periodNo = demoPeriodOf(day, ctx.today);
                const QString period = sqlInt(periodNo);
                const QString dayText = d(day);
                // Moves on by one cashier a day and differs between the tills of a branch. The
                // name goes to the cash-up history; slips carry a CashierID made from the till's
                // position.
                const QString cashier = b.cashiers[(ti + day.dayOfYear()) % b.cashiers.size()];
                double expectedCash = 0, expectedCards = 0;
                // Writes one header and makes its own draws for the time and the supervisor, so
                // the order of calls matters. Totals with VAT, tendered amount and profit are
                // derived here, so callers pass just the parts. Without an Extra, the taxable and
                // exempt amounts are 0.
                const auto header = [&](const QString& txTp, const QString& doc, const QString& account, const QString& name,
                                        const QString& status, double excl, double vat, double cost, double reb, double disc,
                                        double cash, double cards, double vouchers, const Extra& x = {}) {
                    const QString time = QStringLiteral("%1:%2:%3")
                                             .arg(rng.between(8, 17), 2, 10, QLatin1Char('0'))
                                             .arg(rng.between(0, 59), 2, 10, QLatin1Char('0'))
                                             .arg(rng.between(0, 59), 2, 10, QLatin1Char('0'));
                    const QString cashierId = QStringLiteral("CASH%1").arg(ti + 1);
                    // Amounts are written as positive figures for returns too; this letter carries
                    // the direction.
                    const bool credit = txTp == QLatin1String("POSCSR") || txTp == QLatin1String("POSART");
                    const bool supervised = rng.chance(0.1);
                    SqlValues v;
                    // The values must follow the column list of headers exactly. disc goes in
                    // twice, as line discount and as total discount.
                    v.textNotNull(co).textNotNull(br).textNotNull(br).textNotNull(txTp).textNotNull(doc).textNotNull(till);
                    v.textNotNull(cashierId).textNotNull(account).textNotNull(name).textNotNull(dayText).textNotNull(time);
                    v.integer(periodNo).textNotNull(status).textNotNull(credit ? QStringLiteral("C") : QStringLiteral("D"));
                    v.number(excl).number(vat).number(cents(excl + vat)).number(x.taxable).number(disc).number(disc).number(cash);
                    v.number(cards).number(vouchers).number(cents(cash + cards + vouchers)).number(cents(excl + vat)).number(cost);
                    v.number(x.costIncl).number(cents(excl - cost)).number(reb).textNotNull(cashupNo);
                    v.textNotNull(supervised ? QStringLiteral("SUPER1") : QString()).textNotNull(dayText).textNotNull(time);
                    v.textNotNull(cashierId).number(x.exempt).textNotNull(x.noVat ? QStringLiteral("N") : QStringLiteral("Y"));
                    v.textNotNull(x.exportDoc ? QStringLiteral("Y") : QStringLiteral("N")).number(x.docDiscount).number(x.docDiscVat);
                    headers.add(v);
                };
                const int docs = ctx.scale + int(rng.between(0, 1));
                for (int k = 0; k < docs; ++k) {
                    // One draw settles the kind of slip: below 82 a cash sale, 82 to 91 a return,
                    // 92 to 96 a laybye payment, 97 and up a void.
                    const int draw = int(rng.between(0, 99));
                    const QString doc = QString::number(++docNo);
                    if (draw >= 92) {  // header-only slips: laybye payments and voids
                        const bool laybye = draw < 97;
                        const double amount = rng.amount(50, 900);
                        // A void keeps its amount on the header but has no tender, so it adds
                        // nothing to the expected cash.
                        if (laybye) expectedCash += amount;
                        Extra standard;
                        standard.taxable = cents(amount);
                        // The amount includes VAT. Taking VAT as the remainder makes the parts add
                        // up: 100.00 splits into 86.96 and 13.04.
                        header(laybye ? QStringLiteral("POSLPM") : QStringLiteral("POSVOD"), doc,
                               laybye ? QLatin1String(kDemoLaybyeAccount) : QLatin1String(b.cashAccount),
                               laybye ? QStringLiteral("Laybye payment") : QStringLiteral("Voided slip"),
                               laybye ? QString() : QStringLiteral("V"), cents(amount / 1.15), cents(amount - cents(amount / 1.15)), 0,
                               0, 0, laybye ? amount : 0, 0, 0, standard);
                        continue;
                    }
                    // Account sales come with the debtors' ledger (the debtor
                    // generator); the tills' own slips are cash sales on the
                    // branch's cash account, which has no debtor record.
                    const bool ret = draw >= 82;
                    const QString txTp = ret ? QStringLiteral("POSCSR") : QStringLiteral("POSCSH");
                    const QString acc = QLatin1String(b.cashAccount), name = QStringLiteral("Cash Sale");
                    std::vector<Line> lines;
                    const int count = int(rng.between(1, ret ? 2 : 4));
                    for (int l = 0; l < count; ++l) {
                        // Leaving the last item out depends on the discontinued one staying at the
                        // end of the stock list.
                        const DemoStockItem& it = items[size_t(rng.between(0, qsizetype(items.size()) - 2))];  // not the discontinued saw
                        // Step 0 is the item itself; step 2 is its variant with -2 after the code.
                        // At scale 1 there are no variants.
                        const int step = int(rng.between(0, ctx.scale - 1));
                        Line ln;
                        ln.code = step == 0 ? it.code : QStringLiteral("%1-%2").arg(it.code).arg(step);
                        ln.type = it.type;
                        ln.vatRate = it.zeroRated ? 0 : 15;
                        ln.dept = it.dept;
                        ln.description = step == 0 ? it.description : QStringLiteral("%1 (line %2)").arg(it.description).arg(step);
                        ln.qty = double(rng.between(1, ret ? 2 : 6));
                        ln.cost = it.cost;
                        // A pack keeps the single item's stock code and is told apart by its link
                        // code ending in /6. Its cost is set before the price, which is marked up
                        // from it.
                        if (it.type == QLatin1String("P") && rng.chance(0.5)) {  // the pack of six
                            ln.link = ln.code + QStringLiteral("/6");
                            ln.type = QStringLiteral("C");
                            ln.cost = it.cost * 6;
                            ln.description += QStringLiteral(" x6");
                        }
                        const bool service = it.type == QLatin1String("M") || it.type == QLatin1String("X");
                        // Five in eight lines sell at 1.45 times cost, and one in eight at 0.92, a
                        // loss: a cost of 100.00 is sold for 92.00. The draw is made for services
                        // as well, though their price is fixed.
                        const double markup = QList<double>{1.45, 1.45, 1.45, 1.45, 1.45, 1.25, 1.1, 0.92}[int(rng.between(0, 7))];
                        ln.excl = service ? (it.type == QLatin1String("M") ? 150.0 : 45.0) : cents(ln.cost * markup);
                        // The test for a service comes first, so a service line does not raise
                        // lineSeq and works with the value of the goods line before it.
                        ln.free = !service && (++lineSeq % 41) == 0;
                        if (ln.free) ln.excl = 0;
                        // A multiple of both 6 and 9, such as 18, takes the percentage discount
                        // because that is tested first. Free lines take neither, as their price is
                        // already 0.
                        if (!ln.free && lineSeq % 6 == 0) {
                            ln.discType = QStringLiteral("P");
                            ln.discValue = 10;
                            ln.disc = cents(ln.excl * ln.qty * 0.10);
                        } else if (!ln.free && lineSeq % 9 == 0) {
                            ln.discType = QStringLiteral("V");
                            ln.discValue = 5;
                            // Capped at the line's value, so a line worth 3.20 is discounted to 0
                            // and not below.
                            ln.disc = std::min(5.0, cents(ln.excl * ln.qty));
                        }
                        if (it.supplier == QLatin1String("BOL001") || it.supplier == QLatin1String("DUR001"))
                            ln.reb = cents(ln.cost * 0.03);
                        ln.wh = lineSeq % 4 == 1 ? b.whs.last() : b.whs.first();
                        ln.rep = lineSeq % 5 == 0 ? QString() : b.reps[lineSeq % b.reps.size()];
                        // Value-added services carry B, H or R in the 10th
                        // place of their reference; other references do not.
                        if (service || lineSeq % 13 == 0) {
                            ++vasSeq;
                            // VAS and six padded digits fill nine places, so the letter lands in
                            // the tenth. The fourth reference, if for a service, is VAS000004H.
                            ln.sap = QStringLiteral("VAS%1%2").arg(vasSeq % 1000000, 6, 10, QLatin1Char('0'))
                                         .arg(service ? QStringLiteral("BHR")[vasSeq % 3] : QLatin1Char('N'));
                        }
                        lines.push_back(ln);
                    }
                    // Some slips without VAT (a tenth of them for export), on
                    // some the first line exempt.
                    Extra extra;
                    // Slip 2000047 is an export without VAT, 2000045 is without VAT, and 2000043
                    // has its first line exempt if it has more than one.
                    extra.exportDoc = doc.endsWith(QLatin1String("47"));
                    extra.noVat = extra.exportDoc || doc.endsWith(QLatin1Char('5'));
                    // Must run before the sums, because vat() reads the rate set here.
                    for (size_t l = 0; l < lines.size(); ++l)
                        if (extra.noVat || (l == 0 && lines.size() > 1 && doc.endsWith(QLatin1Char('3')))) {
                            lines[l].vatRate = 0;
                            lines[l].exempt = true;
                        }
                    double excl = 0, vat = 0, cost = 0, reb = 0, disc = 0;
                    int lineNo = 0;
                    // Sums the amounts already rounded per line, so that the header agrees with
                    // the line rows.
                    for (const Line& ln : lines) {
                        excl += ln.totalExcl();
                        vat += ln.vat();
                        cost += ln.totalCost();
                        reb += cents(ln.reb * ln.qty);
                        disc += ln.disc;
                        extra.costIncl += cents(ln.totalCost() * 1.15);
                        // A zero-rated line lands in taxable with a VAT of 0.
                        if (ln.exempt) extra.exempt += ln.totalExcl();
                        else extra.taxable += ln.totalExcl() + ln.vat();
                        SqlValues v;
                        v.textNotNull(co).textNotNull(br).textNotNull(br).textNotNull(txTp).textNotNull(doc).textNotNull(till);
                        v.integer(++lineNo).textNotNull(ln.code).textNotNull(ln.link).textNotNull(ln.type).number(ln.qty);
                        v.number(ln.excl).number(cents(ln.excl * (1 + ln.vatRate / 100))).textNotNull(ln.discType).number(ln.discValue);
                        v.number(ln.disc).number(ln.vat()).number(ln.totalExcl()).number(cents(ln.totalExcl() + ln.vat()));
                        v.number(ln.cost).number(cents(ln.cost * 1.15)).number(ln.totalCost()).number(cents(ln.totalCost() * 1.15));
                        v.number(ln.reb).number(cents(ln.reb * ln.qty)).number(cents(ln.totalExcl() - ln.totalCost()));
                        v.textNotNull(ln.sap).textNotNull(ln.wh).textNotNull(ln.rep).textNotNull(ret ? QStringLiteral("C") : QStringLiteral("D"));
                        v.textNotNull(dayText).textNotNull(acc).textNotNull(ln.free ? QStringLiteral("Y") : QStringLiteral("N"));
                        v.textNotNull(ln.description);
                        // Exempt is tested first, since its rate is 0 and it would otherwise come
                        // out as Z.
                        v.textNotNull(ln.exempt ? QStringLiteral("E") : ln.vatRate > 0 ? QStringLiteral("S") : QStringLiteral("Z"));
                        v.number(ln.vatRate).textNotNull(ln.dept).textNotNull(ln.dept + QStringLiteral("1"));
                        v.integer(periodNo).number(ln.disc);
                        lineRows.add(v);
                    }
                    // A delivery note as a heading line, which no report lists.
                    if (lineSeq % 17 == 0)
                        lineRows.add(QStringLiteral("%1, %2, %2, %3, %4, %5, %6, N'', N'', N'H', 0, 0, 0, N'', 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                                                    "0, 0, 0, N'', N'', N'', %7, %8, %9, N'N', N'Deliver to site', N'', 0, N'', N'', %10, 0")
                                         .arg(str(co), str(br), str(txTp), str(doc), str(till), sqlInt(++lineNo),
                                              str(ret ? QStringLiteral("C") : QStringLiteral("D")), str(dayText), str(acc))
                                         .arg(period));
                    // Adding doubles can leave a tiny residue, so the sums are rounded again
                    // before the total and the tender are taken from them.
                    excl = cents(excl);
                    vat = cents(vat);
                    const double incl = cents(excl + vat);
                    double cash = 0, cards = 0, vouchers = 0;
                    {
                        // Returns are paid back in cash whatever is drawn. For sales, 0 to 5 is
                        // cash, 6 to 8 cards, and 9 vouchers up to 50.00 with the rest in cash:
                        // 130.00 becomes 50.00 and 80.00.
                        const int tender = int(rng.between(0, 9));
                        if (ret || tender < 6) cash = incl;
                        else if (tender < 9) cards = incl;
                        else {
                            vouchers = cents(std::min(incl, 50.0));
                            cash = cents(incl - vouchers);
                        }
                    }
                    // A return takes cash out of the till, so its positive amount is subtracted.
                    expectedCash += ret ? -cash : cash;
                    expectedCards += cards;
                    // A document discount now and then, with its VAT.
                    if (doc.endsWith(QLatin1Char('9'))) {
                        // On 230.00 the discount is 11.50, of which 15/115, or 1.50, is VAT. It is
                        // recorded in its own columns and does not alter the totals or the tender.
                        // A number ending in 9 cannot be one of the slips without VAT.
                        extra.docDiscount = cents(incl * 0.05);
                        extra.docDiscVat = cents(extra.docDiscount * 15 / 115);
                    }
                    extra.costIncl = cents(extra.costIncl);
                    extra.taxable = cents(extra.taxable);
                    extra.exempt = cents(extra.exempt);
                    // The header follows its lines because its totals are known only now.
                    header(txTp, doc, acc, name, QString(), excl, vat, cents(cost), cents(reb), cents(disc), cash, cards, vouchers,
                           extra);
                }
                // The cash office pays out from and tops up the first till.
                if (ti == 0 && day.dayOfWeek() == 5) {
                    // Fridays only. Both slips are written with a positive amount and the letter
                    // D, so the type alone tells money out from money in. Paying out 300.00 and
                    // topping up 500.00 raises the expected cash by 200.00.
                    const double paid = rng.amount(100, 600), topUp = rng.amount(200, 1000);
                    header(QStringLiteral("POSCOD"), QString::number(++docNo), QString(), QStringLiteral("Cash office disbursement"),
                           QString(), paid, 0, 0, 0, 0, paid, 0, 0);
                    header(QStringLiteral("POSCOR"), QString::number(++docNo), QString(), QStringLiteral("Cash office replenishment"),
                           QString(), topUp, 0, 0, 0, 0, topUp, 0, 0);
                    expectedCash += topUp - paid;
                }
                if (day == ctx.today) continue;  // the open cash-up (the sales reports generator tallies it)
                // Cashiers declare what they counted; now and then a little off.
                const double over = rng.chance(0.15) ? rng.amount(-20, 20) : 0;
                // Marker 9 is used twice, so declared cards equal expected cards and only cash can
                // differ: 1500.00 expected and -12.50 over gives 1487.50 declared. One arg call
                // takes at most nine texts, so the tenth has its own.
                history.add(QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %8, %9, %9, %10")
                                .arg(str(co), str(br), str(till), cashupNo, str(dayText), str(cashier), num(cents(expectedCash)),
                                     num(cents(expectedCash + over)), num(cents(expectedCards)))
                                .arg(num(over)));
            }
        }
    }
}

}  // namespace

}  // namespace brt::demo

// The table list names what the two generator functions insert into; nothing is updated, so the
// last list is empty.
BRT_DEMO_GENERATORS(DemoSales) {
    registerGenerator({"sales", &generateSales, {"company"},
        {"DOCDetails", "DOCHeader", "POSTillHistory", "SYSParameter", "SysTxTp"},
        {}});
}
