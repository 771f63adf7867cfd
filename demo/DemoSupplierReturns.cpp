/*
 * Turns a fixed table of supplier credit notes into the SQL inserts for goods returned to
 * suppliers. For each return it writes the detail lines with their discounts, sizes and serial
 * numbers, and one outgoing stock movement per line, then the charges, header discounts and
 * supplier splits, and last the header. The header comes last because its line count and discount
 * are gathered on the way. The same table and rounding helpers also feed a short list of the
 * notes, so the number, date and total given there agree with the header rows.
 */
#include "demo/DemoSupplierReturns.h"

#include "demo/DemoMoves.h"
#include "demo/DemoSession.h"
#include "demo/DemoSql.h"

#include <algorithm>
#include <cmath>

namespace brt::demo {

namespace {

QString q(const QString& s) { return sqlText(s); }
QString n(double v) { return sqlNumber(v, 4); }
constexpr double kVat = 0.15;

// Rounds to whole cents, halves away from zero. Amounts are rounded as they are derived, so that
// stored parts and totals can be compared cent for cent.
double cents(double v) { return std::round(v * 100) / 100; }
double foreign(double v, double rate) { return rate > 0 ? cents(v / rate) : 0; }

// One step of a line's discount. For type P the value is a percentage and excl the amount it comes
// to (3.75% of 2 x 410.00 is 30.75); for type V both are the same amount.
struct Disc {
    const char *description, *type;
    double value, excl;
};
struct Line {
    const char* code;
    // The discount is for the whole line, not per unit, and it alone enters the totals.
    double qty, price, discount;  // price excluding VAT
    // Detail rows only: they are not summed, so where given they must be kept equal to the line's
    // discount by hand (30.75 + 10.25 = 41.00). A line may have a discount and no rows here, as
    // PLB4003 does.
    std::vector<Disc> discounts;
    // Quantity per size; where given, the sizes add up to the line's quantity (2 + 1 + 1 = 4). An
    // empty list writes no size rows and sets the line's SizeItem to N.
    std::vector<std::pair<const char*, double>> sizes;
    std::vector<const char*> serials;
};
struct Amount {
    const char *code, *description;
    double excl;
};
struct Return {
    int grvNo, day;
    const char *account, *docNo, *reference, *ccy, *taxIndicator;
    double rate;
    std::vector<Line> lines;
    std::vector<Amount> charges;
    std::vector<std::pair<const char*, double>> headerDiscounts;
    std::vector<std::pair<const char*, double>> split;  // supplier, share of the credit note
};

const std::vector<Return>& returns() {
    // Amounts here are typed in, not calculated. The first note's lines come to 338.00 + 779.00 +
    // 29.70 + 629.00 = 1775.70, and its 2% settlement discount of 35.51 is taken from that, so a
    // changed price or quantity needs the dependent amounts changed too.
    static const std::vector<Return> r = {
        {kDemoReturnLocal,
         1,
         "ABR001",
         "CN-A7731/R",
         "Collected at O'Brien dock",
         "",
         "E",
         0,
         {
             {"BLD1001", 4, 84.50, 0, {}, {{"25kg", 2}, {"40kg", 1}, {"50kg", 1}}, {}},
             {"BLD1002", 2, 410.00, 41.00, {{"Volume discount 3.75%", "P", 3.75, 30.75}, {"Torn packaging allowance", "V", 10.25, 10.25}}, {}, {}},
             {"TIM2002", 3, 9.90, 0, {}, {}, {"SN-RTD-0001", "SN-RTD-0002", "SN-RTD-0003"}},
             {"PLB4003", 1, 649.00, 20.00, {}, {}, {}},
         },
         {{"COL", "Collection by the supplier's truck", 85.00},
          {"HAND", "Handling and restocking fee charged per returned item by the supplier", 25.00}},
         {{"Settlement discount 2%", 35.51}, {"Goodwill on damaged stock", 10.00}},
         {{"ABR001", 0.75}, {"CAP001", 0.25}}},
        {kDemoReturnForeign,
         2,
         "CAP001",
         "USCN-0442",
         "Short-shipped import",
         "USD",
         "I",
         18.50,
         {
             {"TIM2002", 20, 9.90, 8.91, {{"Import allowance 4.5%", "P", 4.5, 8.91}}, {}, {}},
             {"BLD1002", 1, 410.00, 0, {}, {}, {}},
         },
         {{"FRT", "Return freight to the port", 185.00}},
         {},
         {}},
    };
    return r;
}

// A line's totals: excluding VAT after its discount, and its VAT.
double lineExcl(const Line& l) { return cents(l.qty * l.price - l.discount); }
// VAT is rounded per line and the note adds up the rounded figures, so the header's tax equals the
// sum of its detail rows.
double lineVat(const Line& l) { return cents(lineExcl(l) * kVat); }

double returnExcl(const Return& r) {
    double excl = 0;
    for (const Line& l : r.lines) excl += lineExcl(l);
    // Adding doubles can leave a tiny binary remainder; rounding the sum again removes it.
    return cents(excl);
}
double returnVat(const Return& r) {
    double vat = 0;
    for (const Line& l : r.lines) vat += lineVat(l);
    return cents(vat);
}

// The day is an offset from the start of the current period, so 1 is the day after it starts. The
// cap at today keeps a note from being dated in the future when the period has only just begun.
QDate returnDate(const QDate& today, int day) {
    const QDate start = demoFirstPeriodStart(today).addMonths(kDemoCurrentPeriod - kDemoFirstPeriod);
    return std::min(start.addDays(day), today);
}

QString d(const QDate& on) { return on.toString(QStringLiteral("yyyy/MM/dd")); }

}  // namespace

// The total is computed as the header's inclusive total is: lines plus VAT, without charges or
// header discounts. No database is passed in, so the caller gets these notes even for wholesale,
// where the generator writes none.
std::vector<DemoReturnNote> demoReturnNotes(const QDate& today) {
    std::vector<DemoReturnNote> out;
    for (const Return& r : returns())
        out.push_back({r.grvNo, QStringLiteral("01"), QLatin1String(r.account), QLatin1String(r.docNo), QLatin1String(r.reference),
                       returnDate(today, r.day), cents(returnExcl(r) + returnVat(r))});
    return out;
}

void generateSupplierReturns(const GenContext& ctx, const StatementSink& sink) {
    if (ctx.database == QLatin1String("wholesale")) return;
    const QString co = q(QStringLiteral("01")), br = q(QStringLiteral("01")), tx = q(QStringLiteral("STKRTD"));
    for (const Return& g : returns()) {
        const QDate on = returnDate(ctx.today, g.day);
        // Fills the four leading key columns of the child tables and the header through a single
        // placeholder, so those inserts must list CO, Branch, TxTp and GRVNo first and in this
        // order.
        const QString grv = sqlInt(g.grvNo), keys = co + QStringLiteral(", ") + br + QStringLiteral(", ") + tx + QStringLiteral(", ") + grv;
        const bool inclusive = QLatin1String(g.taxIndicator) == QLatin1String("I");
        const double r = g.rate;
        int lineNo = 0;
        for (const Line& l : g.lines) {
            ++lineNo;
            // Taken from the prices without VAT even on an inclusive note, so the conversion below
            // cannot shift the totals. For 20 at 9.90 less 8.91 that is 189.09 and 28.36 VAT, and
            // an inclusive line total of 217.45.
            const double excl = lineExcl(l), vat = lineVat(l);
            // Tax-inclusive prices and totals carry their VAT.
            const double price = inclusive ? cents(l.price * (1 + kVat)) : l.price;
            const double discount = inclusive ? cents(l.discount * (1 + kVat)) : l.discount;
            const double total = inclusive ? excl + vat : excl;
            // Item details come from the stock master, so a code needs a row there with a blank
            // link code or no detail row results. The chained arg calls fill the lowest
            // placeholders still open, nine, nine and then five, so the values must stay in
            // placeholder order.
            sink(QStringLiteral("INSERT INTO STKGRVDetl (CO, Branch, TxTp, GRVNo, GRVDate, Account, StockCode, LinkCode, Description1, "
                                "[LineNo], InvQty, RecvQty, LinkQty, InvPrice, RecvPrice, RecvDiscount, RecvTotal, RecvTax, RecvTotalExcl, "
                                "RecvTotalIncl, RecvCCYPrice, RecvCCYDiscount, RecvCCYTax, RecvCCYTotalExcl, RecvCCYTotalIncl, ReturnLine, "
                                "Barcode, SuppCode, SizeItem) SELECT M.CO, M.Branch, %1, %2, %3, %4, M.StockCode, M.LinkCode, M.Description1, "
                                "%5, %6, %6, %6, %7, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, N'N', %18, %19, %20 FROM STKMaster M "
                                "WHERE M.CO = %21 AND M.Branch = %22 AND M.StockCode = %23 AND M.LinkCode = ''")
                     .arg(tx, grv, q(d(on)), q(QLatin1String(g.account)), sqlInt(lineNo), n(l.qty), n(price), n(discount), n(total))
                     .arg(n(vat), n(excl), n(excl + vat), n(foreign(price, r)), n(foreign(discount, r)), n(foreign(vat, r)), n(foreign(excl, r)),
                          n(foreign(excl + vat, r)), q(QStringLiteral("601%1%2").arg(g.grvNo % 100).arg(lineNo)))
                     .arg(q(QStringLiteral("S-") + QLatin1String(l.code)), q(l.sizes.empty() ? "N" : "Y"), co, br, q(QLatin1String(l.code))));
            const QString item = keys + QStringLiteral(", ") + q(QLatin1String(l.code)) + QStringLiteral(", N''");
            int seq = 0;
            for (const Disc& x : l.discounts)
                sink(QStringLiteral("INSERT INTO STKGRVDDisc (CO, Branch, TxTp, GRVNo, StockCode, LinkCode, SeqNo, Description, DiscType, "
                                    "DiscValue, Discount, DiscountIncl, CCYRate, CCYTotal) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                         .arg(item, sqlInt(++seq), q(QLatin1String(x.description)), q(QLatin1String(x.type)), n(x.value), n(x.excl),
                              n(cents(x.excl * (1 + kVat))), n(r), n(foreign(x.excl * (1 + kVat), r))));
            // Size rows carry the unit price before the line's discount.
            for (const auto& [size, qty] : l.sizes)
                sink(QStringLiteral("INSERT INTO STKGRVDSizes (CO, Branch, TxTp, GRVNo, StockCode, LinkCode, SizeCode, Quantity, CostExcl, "
                                    "CostIncl) VALUES (%1, %2, %3, %4, %5)")
                         .arg(item, q(QLatin1String(size)), n(qty), n(l.price), n(cents(l.price * (1 + kVat)))));
            // Serial rows have the line number between the note's keys and the item code, so the
            // shared item prefix does not fit here.
            for (const char* serial : l.serials)
                sink(QStringLiteral("INSERT INTO STKGRVDSer (CO, Branch, TxTp, GRVNo, [LineNo], StockCode, LinkCode, SerialNo) "
                                    "VALUES (%1, %2, %3, N'', %4)")
                         .arg(keys, sqlInt(lineNo), q(QLatin1String(l.code)), q(QLatin1String(serial))));
            // The goods went back to the supplier from the branch's main warehouse.
            DemoMove m;
            m.branch = QStringLiteral("01");
            m.wh = QStringLiteral("01");
            m.code = QLatin1String(l.code);
            m.txTp = QStringLiteral("STKRTD");
            m.docNo = QString::number(g.grvNo);
            m.date = on;
            m.qty = l.qty;
            // The quantity stays positive and the credit side makes it an issue: the stock ledger
            // subtracts credits when it builds the balances.
            m.side = 'C';
            m.details = QStringLiteral("Returned to supplier ") + QLatin1String(g.account);
            m.ref = QLatin1String(g.docNo);
            sink(demoMoveStatement(QStringLiteral("01"), m, ctx.today));
        }
        // Charges stand beside the note and are not added to its totals. HAND is the one code
        // written as not costed.
        for (const Amount& c : g.charges)
            sink(QStringLiteral("INSERT INTO STKGRVHCHG (CO, Branch, TxTp, GRVNo, CHGType, CHGDesc, ChgTotal, ChgVAT, ChgIncl, Costed) "
                                "VALUES (%1, %2, %3, %4, %5, %6, %7)")
                     .arg(keys, q(QLatin1String(c.code)), q(QLatin1String(c.description)), n(c.excl), n(cents(c.excl * kVat)),
                          n(cents(c.excl * (1 + kVat))), q(QLatin1String(c.code) == QLatin1String("HAND") ? "N" : "Y")));
        // Summed for the header's GRVDiscount only (35.51 + 10.00 = 45.51); the note's totals are
        // not reduced by it.
        double headerDiscount = 0;
        for (const auto& [description, amount] : g.headerDiscounts) {
            headerDiscount += amount;
            sink(QStringLiteral("INSERT INTO STKGRVHDisc (CO, Branch, TxTp, GRVNo, Description, Discount, DiscountVAT, DiscountIncl) "
                                "VALUES (%1, %2, %3, %4, %5)")
                     .arg(keys, q(QLatin1String(description)), n(amount), n(cents(amount * kVat)), n(cents(amount * (1 + kVat)))));
        }
        const double excl = returnExcl(g), vat = returnVat(g);
        // Each split its share in cents; the last takes what is left, so the
        // splits add up to the note.
        double splitExcl = 0, splitVat = 0;
        for (std::size_t i = 0; i < g.split.size(); ++i) {
            const auto& [supplier, share] = g.split[i];
            const bool last = i + 1 == g.split.size();
            // The last supplier's own share is never read, so with shares of 0.75 and 0.25 only
            // the first is multiplied. A note without splits writes no rows here.
            const double e = last ? cents(excl - splitExcl) : cents(excl * share), t = last ? cents(vat - splitVat) : cents(vat * share);
            splitExcl += e;
            splitVat += t;
            sink(QStringLiteral("INSERT INTO STKGRVHSupp (CO, Branch, TxTp, GRVNo, Supplier, [Name], DocNo, DocTotalExcl, DocTotalIncl, DocTax) "
                                "SELECT %1, C.Account, C.Name, %2, %3, %4, %5 FROM CRDMaster C WHERE C.CO = %6 AND C.Branch = N'HO' "
                                "AND C.Account = %7")
                     .arg(keys, q(QLatin1String(g.docNo)), n(e), n(cents(e + t)), n(t), co, q(QLatin1String(supplier))));
        }
        // The received and the document totals use the same placeholders, so the goods returned
        // and the supplier's credit note agree. After the loop, lineNo is the number of lines.
        sink(QStringLiteral("INSERT INTO STKGRVHead (CO, Branch, TxTp, GRVNo, GRVDate, GRVStatus, Account, WH, DocNo, DocReference, "
                            "OrderNo, GRVDiscount, GRVTax, GRVTotalExcl, GRVTotalIncl, DocTotalExcl, DocTax, DocTotalIncl, DTOUser, "
                            "DocDate, DocType, TaxIndicator, CCYCode, CCYRate, AuthDate, AuthUser, DetailLines) VALUES (%1, %2, N'C', %3, "
                            "N'01', %4, %5, 0, %6, %7, %8, %9, %8, %7, %9, N'BUYER1', %2, N'C', %10, %11, %12, %2, N'BUYER1', %13)")
                 .arg(keys, q(d(on)), q(QLatin1String(g.account)), q(QLatin1String(g.docNo)), q(QLatin1String(g.reference)), n(headerDiscount),
                      n(vat), n(excl), n(cents(excl + vat)))
                 .arg(q(QLatin1String(g.taxIndicator)), q(QLatin1String(g.ccy)), n(g.rate), sqlInt(lineNo)));
    }
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoSupplierReturns) {
    // The first table list names what the generator writes, the second what it reads. STKTxan
    // belongs in the first because of the movement booked for each line.
    registerGenerator({"supplier_returns",
        &generateSupplierReturns,
        {"company"},
        {"STKGRVDDisc", "STKGRVDSer", "STKGRVDSizes", "STKGRVDetl", "STKGRVHCHG", "STKGRVHDisc", "STKGRVHSupp", "STKGRVHead", "STKTxan"},
        {"CRDMaster", "STKMaster"}});
}
