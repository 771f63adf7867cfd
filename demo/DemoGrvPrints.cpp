/*
 * Writes two complete goods received vouchers, one in local currency and one in a foreign one,
 * from a fixed table in memory. For each voucher generateGrvPrints first writes the lines with
 * their discounts, selling prices, sizes and serials, adding up the totals as it goes, then the
 * rebates, charges, header discounts, claims and supplier split. The header row comes last because
 * it needs those totals. Amounts in the table are in local currency without VAT; VAT, inclusive
 * and foreign amounts are worked out while writing.
 */
#include "demo/DemoGrvPrints.h"

#include "demo/DemoSql.h"

#include <cmath>
#include <vector>

namespace brt::demo {

namespace {

QString q(const QString& s) { return sqlText(s); }
QString n(double v) { return sqlNumber(v, 4); }
constexpr double kVat = 0.15;

// One discount on a line. `excl` is the amount for the whole line and `value` the figure behind
// it: type "P" with 2.5 on 6 × 112.00 = 672.00 gives 16.80. The line's total uses Line::discount,
// not these rows, so where rows are given they must add up to it by hand (16.80 + 5.60 = 22.40).
struct Disc {
    const char* description;
    const char* type;
    double value, excl;
};
// A selling price before and after the voucher. `excl` must not be zero, as the margin divides by
// it; an `oldExcl` of 0 means there was no earlier price.
struct Price {
    const char *code, *description;
    double excl, oldExcl;
};
// One voucher line. `discount` is for the whole line, not per unit, and `price` must not be zero
// when `prices` has entries. `scaleType` is "" for goods that are not weighed and must never be
// null, since its first character is read.
struct Line {
    const char* code;
    double ordered, invoiced, received, price, discount;
    bool returned;
    std::vector<Disc> discounts;
    std::vector<Price> prices;
    std::vector<std::pair<const char*, double>> sizes;
    std::vector<const char*> serials;
    const char* scaleType;
};
struct Amount {
    const char *code, *description;
    double excl;
};
// `stockCode` must equal the code of a line that is not returned, or the rebate is worked out on
// zero.
struct Rebate {
    const char *code, *stockCode, *description;
    double perc;
    const char *method, *freq;
};
// One voucher with its details. `rate` is local currency per foreign unit, and 0 on a local
// voucher. The shares in `split` should add up to 1; an empty split writes no supplier rows.
struct Grv {
    int grvNo;
    const char *account, *docNo, *ccy;
    double rate, invoiceAbove;  // the supplier's invoice above the GRV
    std::vector<Line> lines;
    std::vector<Amount> charges, headerDiscounts, claims;
    std::vector<std::pair<const char*, double>> split;  // supplier, share of the invoice
    std::vector<Rebate> rebates;
};

// The local voucher covers the odd cases: a line received above its order, one never ordered, one
// short, and BLD1001 a second time as a return. Its SHORT claim of 169.00 matches that return, 2 ×
// 84.50.
const std::vector<Grv>& grvs() {
    static const std::vector<Grv> g = {
        {kDemoPrintGrvLocal,
         "ABR001",
         "INV-A7731",
         "",
         0,
         100.00,
         {
             {"BLD1001", 10, 10, 10, 84.50, 0, false, {}, {{"01", "Retail", 119.00, 112.00}, {"02", "Trade", 104.00, 99.00}},
              {{"25kg", 6}, {"40kg", 3}, {"50kg", 1}}, {}, ""},
             {"BLD1002", 4, 6, 6, 112.00, 22.40, false,
              {{"Volume discount", "P", 2.5, 16.80}, {"Promotion allowance", "V", 0.93, 5.60}}, {{"01", "Retail", 159.00, 149.00}}, {}, {}, ""},
             {"TIM2002", 0, 5, 5, 61.25, 5.00, false, {}, {{"01", "Retail", 89.99, 85.00}, {"03", "Builder's price", 79.50, 0}}, {},
              {"SN-TIM-0001", "SN-TIM-0002"}, "W"},
             {"PLB4003", 6, 4, 4, 45.00, 0, false, {}, {}, {}, {}, ""},
             {"BLD1001", 0, 2, 2, 84.50, 0, true, {}, {}, {}, {}, ""},
         },
         {{"DEL", "Delivery to site", 120.00}, {"FUEL", "Driver's fuel levy on deliveries beyond the town boundary (per km)", 26.09}},
         {{"SET", "Settlement discount 2%", 30.00}, {"EARLY", "Early payment allowance", 12.50}},
         {{"SHORT", "Short delivery - 2 bags torn", 169.00}, {"PRICE", "Price difference on BLD1002", 44.80}},
         {{"ABR001", 0.6}, {"CAP001", 0.4}},
         {{"VOL", "BLD1001", "Volume rebate", 2.5, "I", "M"},
          {"VOL", "BLD1002", "Volume rebate", 2.5, "I", "M"},
          {"GROW", "TIM2002", "Growth rebate", 1.0, "C", "W"}}},
        {kDemoPrintGrvForeign,
         "CAP001",
         "USINV-0442",
         "USD",
         18.50,
         0,
         {
             {"TIM2002", 20, 20, 20, 55.50, 11.10, false, {{"Import rebate", "P", 1.0, 11.10}}, {{"01", "Retail", 89.99, 85.00}}, {}, {}, ""},
             {"BLD1002", 5, 5, 5, 111.00, 0, false, {}, {{"01", "Retail", 159.00, 149.00}}, {}, {}, ""},
         },
         {{"FRT", "Sea freight", 925.00}},
         {{"VOL", "Volume discount", 74.00}},
         {{"DMG", "Damaged in transit", 111.00}},
         {},
         {{"IMP", "TIM2002", "Importer's allowance", 3.0, "C", "Q"}}},
    };
    return g;
}

double cents(double v) { return std::round(v * 100) / 100; }
// A rate of 0 gives 0 instead of a division by zero; 55.50 at 18.50 gives 3.00.
double foreign(double v, double rate) { return rate > 0 ? cents(v / rate) : 0; }

}  // namespace

void generateGrvPrints(const GenContext& ctx, const StatementSink& sink) {
    if (ctx.database == QLatin1String("wholesale")) return;
    const QString co = q(QStringLiteral("01")), br = q(QStringLiteral("01")), tx = q(QStringLiteral("STKGRV"));
    const QString date = ctx.today.addDays(-3).toString(QStringLiteral("yyyy/MM/dd"));
    const QString docDate = ctx.today.addDays(-5).toString(QStringLiteral("yyyy/MM/dd"));
    // Thirty days after the invoice date.
    const QString due = ctx.today.addDays(25).toString(QStringLiteral("yyyy/MM/dd"));
    // Ends in a comma, so the statements below put the voucher number straight after it ("%1%2").
    const QString keys = co + QStringLiteral(", ") + br + QStringLiteral(", ") + tx + QStringLiteral(", ");
    for (const Grv& g : grvs()) {
        const QString grv = sqlInt(g.grvNo);
        double excl = 0, tax = 0, discount = 0;
        int lineNo = 0;
        for (const Line& l : g.lines) {
            ++lineNo;
            // For BLD1002: 6 × 112.00 − 22.40 = 649.60, VAT 97.44.
            const double total = cents(l.received * l.price - l.discount), vat = cents(total * kVat);
            // Returned lines are written and numbered like the others but stay out of the
            // voucher's totals.
            if (!l.returned) {
                excl += total;
                tax += vat;
                discount += l.discount;
            }
            const double r = g.rate;
            // Branch and description come from the item master, so a code missing there writes no
            // line and raises no error, while the totals still count it. The chained .arg() calls
            // fill the lowest numbers left, so the order of the arguments matters, and a text with
            // a percent sign and digit in an early call would be taken for a placeholder by a
            // later one.
            sink(QStringLiteral("INSERT INTO STKGRVDetl (CO, Branch, TxTp, GRVNo, GRVDate, Account, StockCode, LinkCode, Description1, "
                                "[LineNo], OrderQty, InvQty, RecvQty, LinkQty, InvPrice, RecvPrice, RecvDiscount, RecvTotal, RecvTax, "
                                "RecvTotalExcl, RecvTotalIncl, RecvCCYPrice, RecvCCYDiscount, RecvCCYTax, RecvCCYTotalExcl, "
                                "RecvCCYTotalIncl, RecvDocCharges, RecvDocDisc, ReturnLine, Barcode, SuppCode, ScaleType, RecvWeight, "
                                "InvWeight, RecvCases, InvCases, SizeItem) SELECT M.CO, M.Branch, %1, %2, %3, %4, M.StockCode, "
                                "M.LinkCode, M.Description1, %5, %6, %7, %8, %8, %9, %9, %10, %11, %12, %11, %13, %14, %15, %16, "
                                "%17, %18, %19, %20, %21, %22, %23, %24, %25, %25, %26, %26, %27 FROM STKMaster M "
                                "WHERE M.CO = %28 AND M.Branch = %29 AND M.StockCode = %30 AND M.LinkCode = ''")
                     .arg(tx, grv, q(date), q(QLatin1String(g.account)), sqlInt(lineNo), n(l.ordered), n(l.invoiced), n(l.received),
                          n(l.price))
                     .arg(n(l.discount), n(total), n(vat), n(total + vat), n(foreign(l.price, r)), n(foreign(l.discount, r)),
                          n(foreign(vat, r)), n(foreign(total, r)), n(foreign(total + vat, r)))
                     .arg(n(cents(g.charges.empty() ? 0 : 2.5 * lineNo)), n(cents(1.25 * lineNo)), q(l.returned ? "Y" : "N"),
                          q(QStringLiteral("600%1%2").arg(g.grvNo).arg(lineNo)), q(QStringLiteral("S-") + QLatin1String(l.code)),
                          q(QLatin1String(l.scaleType)), n(*l.scaleType ? l.received * 2.5 : 0), sqlInt(std::lround(l.received / 2)),
                          q(l.sizes.empty() ? "N" : "Y"))
                     .arg(co, br, q(QLatin1String(l.code))));
            // The six key values shared by the discount, price and size rows. They hold no line
            // number, so details of two lines with the same code could not be told apart.
            const QString item = keys + grv + QStringLiteral(", ") + q(QLatin1String(l.code)) + QStringLiteral(", N''");
            int seq = 0;
            for (const Disc& d : l.discounts)
                sink(QStringLiteral("INSERT INTO STKGRVDDisc (CO, Branch, TxTp, GRVNo, StockCode, LinkCode, SeqNo, Description, DiscType, "
                                    "DiscValue, Discount, DiscountIncl, CCYRate, CCYTotal) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                         .arg(item, sqlInt(++seq), q(QLatin1String(d.description)), q(QLatin1String(d.type)), n(d.value), n(d.excl),
                              n(cents(d.excl * (1 + kVat))), n(r), n(foreign(d.excl * (1 + kVat), r))));
            for (const Price& p : l.prices) {
                // Markup is on cost, margin on the selling price: 119.00 against a cost of 84.50
                // gives 40.83 and 28.99.
                const double mup = cents((p.excl / l.price - 1) * 100), gp = cents((1 - l.price / p.excl) * 100);
                // The old price is measured against this voucher's cost too: 112.00 over 84.50
                // gives 32.54.
                const double oldMup = p.oldExcl > 0 ? cents((p.oldExcl / l.price - 1) * 100) : 0;
                const double oldGp = p.oldExcl > 0 ? cents((1 - l.price / p.oldExcl) * 100) : 0;
                sink(QStringLiteral("INSERT INTO STKGRVDPrice (CO, Branch, TxTp, GRVNo, StockCode, LinkCode, PriceCode, Description, Excl, "
                                    "Incl, MUP, GP, OldExcl, OldIncl, OldMUP, OldGP) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11)")
                         .arg(item, q(QLatin1String(p.code)), q(QLatin1String(p.description)), n(p.excl), n(cents(p.excl * (1 + kVat))),
                              n(mup), n(gp), n(p.oldExcl), n(cents(p.oldExcl * (1 + kVat))))
                         .arg(n(oldMup), n(oldGp)));
            }
            // The quantities should add up to what was received (6 + 3 + 1 = 10); the cost is the
            // line's price before discount.
            for (const auto& [size, qty] : l.sizes)
                sink(QStringLiteral("INSERT INTO STKGRVDSizes (CO, Branch, TxTp, GRVNo, StockCode, LinkCode, SizeCode, Quantity, CostExcl, "
                                    "CostIncl) VALUES (%1, %2, %3, %4, %5)")
                         .arg(item, q(QLatin1String(size)), n(qty), n(l.price), n(cents(l.price * (1 + kVat)))));
            for (const char* serial : l.serials)
                sink(QStringLiteral("INSERT INTO STKGRVDSer (CO, Branch, TxTp, GRVNo, [LineNo], StockCode, LinkCode, SerialNo) "
                                    "VALUES (%1, %2, %3, %4, %5, N'', %6)")
                         .arg(co, br, tx, grv, sqlInt(lineNo), q(QLatin1String(l.code)) + QStringLiteral(", ") + q(QLatin1String(serial))));
        }
        for (const Rebate& rb : g.rebates) {
            double base = 0;
            // Codes are compared as text, since == on two char pointers would compare addresses.
            // BLD1001 counts 845.00 without its return, so 2.5% gives 21.13.
            for (const Line& l : g.lines)
                if (!l.returned && QLatin1String(l.code) == QLatin1String(rb.stockCode)) base += cents(l.received * l.price - l.discount);
            const double total = cents(base * rb.perc / 100);
            sink(QStringLiteral("INSERT INTO STKGRVDREB (CO, Branch, TxTp, GRVNo, StockCode, LinkCode, RebateCode, Description, RebatePerc, "
                                "RebateTotal, RebateVAT, ClaimMethod, ClaimFreq) VALUES (%1%2, %3, N'', %4, %5, %6, %7, %8, %9, %10)")
                     .arg(keys, grv, q(QLatin1String(rb.stockCode)), q(QLatin1String(rb.code)), q(QLatin1String(rb.description)), n(rb.perc),
                          n(total), n(cents(total * kVat)), q(QLatin1String(rb.method)))
                     .arg(q(QLatin1String(rb.freq))));
        }
        for (const Amount& c : g.charges)
            sink(QStringLiteral("INSERT INTO STKGRVHCHG (CO, Branch, TxTp, GRVNo, CHGType, CHGDesc, ChgTotal, ChgVAT, ChgIncl, Costed) "
                                "VALUES (%1%2, %3, %4, %5, %6, %7, %8)")
                     .arg(keys, grv, q(QLatin1String(c.code)), q(QLatin1String(c.description)), n(c.excl), n(cents(c.excl * kVat)),
                          n(cents(c.excl * (1 + kVat))), q(QLatin1String(c.code) == QLatin1String("FUEL") ? "N" : "Y")));
        // Only reported in the header (30.00 + 12.50 = 42.50); it is not taken off the voucher's
        // total, nor are the charges added to it.
        double headerDiscount = 0;
        for (const Amount& d : g.headerDiscounts) {
            headerDiscount += d.excl;
            sink(QStringLiteral("INSERT INTO STKGRVHDisc (CO, Branch, TxTp, GRVNo, Description, Discount, DiscountVAT, DiscountIncl) "
                                "VALUES (%1%2, %3, %4, %5, %6)")
                     .arg(keys, grv, q(QLatin1String(d.description)), n(d.excl), n(cents(d.excl * kVat)), n(cents(d.excl * (1 + kVat)))));
        }
        for (const Amount& c : g.claims)
            sink(QStringLiteral("INSERT INTO STKGRVDClm (CO, Branch, TxTp, GRVNo, ClaimCode, ClaimDesc, Total, TaxAmount, CCYRate) "
                                "VALUES (%1%2, %3, %4, %5, %6, %7)")
                     .arg(keys, grv, q(QLatin1String(c.code)), q(QLatin1String(c.description)), n(c.excl), n(cents(c.excl * kVat)), n(g.rate)));
        // Locally 1975.85 + 100.00 = 2075.85. VAT is worked out afresh on that sum, giving 311.38,
        // so the invoice differs from the voucher in both amounts.
        const double docExcl = cents(excl + g.invoiceAbove), docTax = cents(docExcl * kVat);
        // Each share is rounded by itself: 60% and 40% of 2075.85 are 1245.51 and 830.34, which
        // still meet the total. Other shares may miss it by a cent. A supplier without an account
        // at branch HO gets no row.
        for (const auto& [supplier, share] : g.split)
            sink(QStringLiteral("INSERT INTO STKGRVHSupp (CO, Branch, TxTp, GRVNo, Supplier, [Name], DocNo, DocTotalExcl, DocTotalIncl, DocTax) "
                                "SELECT %1%2, C.Account, C.Name, %3, %4, %5, %6 FROM CRDMaster C WHERE C.CO = %7 AND C.Branch = N'HO' "
                                "AND C.Account = %8")
                     .arg(keys, grv, q(QLatin1String(g.docNo)), n(cents(docExcl * share)), n(cents((docExcl + docTax) * share)),
                          n(cents(docTax * share)), co, q(QLatin1String(supplier))));
        // Must follow the loops above, which fill the totals. The local voucher comes to 1975.85 +
        // 296.38 = 2272.23. The user and date of authorisation are left empty.
        sink(QStringLiteral("INSERT INTO STKGRVHead (CO, Branch, TxTp, GRVNo, GRVDate, GRVStatus, Account, WH, DocNo, DocReference, "
                            "OrderNo, GRVDiscount, GRVTax, GRVTotalExcl, GRVTotalIncl, DocTotalExcl, DocTax, DocTotalIncl, DTOUser, "
                            "DocDate, DocType, TaxIndicator, CCYCode, CCYRate, AuthDate, AuthUser, DueDate) VALUES (%1%2, %3, N'O', %4, "
                            "N'01', %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, N'BUYER1', %15, N'I', N'E', %16, %17, N'', N'', %18)")
                 .arg(keys, grv, q(date), q(QLatin1String(g.account)), q(QLatin1String(g.docNo)),
                      q(QStringLiteral("DEL/%1 O'Brien dock").arg(g.grvNo % 100)), sqlInt(4400 + g.grvNo % 100), n(headerDiscount),
                      n(cents(tax)))
                 .arg(n(cents(excl)), n(cents(excl + tax)), n(docExcl), n(docTax), n(cents(docExcl + docTax)), q(docDate),
                      q(QLatin1String(g.ccy)), n(g.rate), q(due)));
    }
}

}  // namespace brt::demo

// A table added to the statements above must be added here as well, because the builder orders
// generators by these lists. The two masters are read by the INSERT ... SELECT statements, so they
// have to be filled first.
BRT_DEMO_GENERATORS(DemoGrvPrints) {
    registerGenerator({"grv_prints",
        &generateGrvPrints,
        {"company"},
        {"STKGRVDClm", "STKGRVDDisc", "STKGRVDREB", "STKGRVDPrice", "STKGRVDSer", "STKGRVDSizes", "STKGRVDetl", "STKGRVHCHG",
         "STKGRVHDisc", "STKGRVHSupp", "STKGRVHead"},
        {"CRDMaster", "STKMaster"}});
}
