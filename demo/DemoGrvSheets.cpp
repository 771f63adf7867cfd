/*
 * Turns a small fixed table of vouchers into INSERT statements, once for each scale step, and does
 * nothing for a database other than retail. The generator walks each voucher's lines first,
 * writing the detail row with its scans and rebate and adding up the totals, then the claims, and
 * last the header that carries those totals. Rows that name an item are INSERT ... SELECT
 * statements over STKMaster, so the master must be filled beforehand. An item missing there writes
 * no row, yet its amount still counts in the header, because the sums are made here and not in
 * SQL.
 */
#include "demo/DemoGrvSheets.h"

#include "demo/DemoSql.h"

namespace brt::demo {

namespace {

// Both forms return a finished, quoted literal, so a caller must not put quotes around the result.
QString q(const QString& s) { return sqlText(s); }
// An empty C string becomes an empty text and not a null one. The match on LinkCode needs this for
// plain items, since a comparison with NULL finds no row.
QString q(const char* s) { return sqlText(QString::fromUtf8(s)); }
// Two decimals suit quantities and money; the rebate per pack needs four and calls sqlNumber
// itself.
QString n(double v) { return sqlNumber(v, 2); }

// One pass at the receiving bay. In the table below, status 1 goes with a short line and 2 with
// one not on the order; the other scans leave it blank, even the one that found nothing delivered.
struct Scan {
    double qty;
    const char* status;
    const char* notes;
};
// One voucher line. The code and link together must match a row of STKMaster; a blank link is the
// item itself. Received, invoiced and ordered quantities are independent, which is how a line
// comes out short, undelivered or not ordered.
struct Line {
    const char *code, *link;
    double recv, inv, ord, cost;  // cost: the pack's price excluding VAT
    // Written as it stands. A line marked Y is still added to the voucher's totals like the
    // others.
    const char* returnLine;
    std::vector<Scan> scans;
    // At 0 the line gets no rebate row.
    double rebatePerc = 0;  // the supplier's volume rebate on the line, a percentage of its cost
};
// The quantity is given by hand and not worked out: TIM2001 claims 2 because 5 were invoiced and 3
// received. Claims look up the item with a blank link code, so one cannot be raised on a linked
// pack.
struct Claim {
    const char* code;
    double qty;
    const char* claimCode;
    const char* claimDesc;
};
struct Grv {
    const char *account, *docNo, *reference, *taxIndicator;
    int orderNo;
    // The discount is stored in GRVDiscount and takes no part in the totals. With docOver at
    // 50.00, a voucher of 6499.80 excluding VAT gets a document of 6549.80, with 982.47 VAT on it.
    double discount, docOver;  // the supplier's document above the voucher's total
    std::vector<Line> lines;
    std::vector<Claim> claims;
};

// The apostrophe in this text, like the one in the first voucher's reference, would end the SQL
// literal early if it did not pass through q.
const char* const kLongNote =
    "Pallet 1 of 2 shrink-wrap torn on arrival; bags on the top layer split and re-taped by the driver. Counted twice with the "
    "supervisor, six bags set aside for the supplier's rep to inspect on Thursday. Photos on the receiving tablet. End of the note...";

// Position matters: the first voucher also brings the closed sales order with it. Numbers advance
// by ten a step, so more than ten entries here would run into the next step's numbers.
const Grv kGrvs[] = {
    {"ABR001", "INV-7731", "O'Reilly yard drop", "E", 0, 100.00, 50.00,
     {{"BLD1001", "", 10, 10, 10, 84.50, "N", {{6, "", kLongNote}, {4, "", "Second pallet"}}, 2.5},
      {"TIM2001", "", 3, 5, 5, 28.40, "N", {{3, "1", "Two lengths short"}}},
      {"PNT6001", "", 0, 5, 5, 689.00, "N", {{0, "", "Not delivered"}}},
      {"HWR3005", "", 0, 2, 0, 31.00, "N", {{2, "2", "Not on the order"}}},
      {"GDN7001", "", 4, 4, 4, 19.90, "N", {}},
      {"PLB4003", "", 2, 2, 2, 45.00, "Y", {{2, "", "Returned: cracked"}}},
      {"TIM2003", "TIM2003/6", 2, 2, 2, 2700.00, "N", {}, 2.5}},
     {{"TIM2001", 2, "SHORT", "Short delivered"}, {"PNT6001", 5, "DAMAGE", "Damaged in transit"},
      {"BLD1001", 1, "REBATE", "Volume rebate"}}},
    {"CAP001", "CAP-0932", "Timber order", "I", 0, 10.00, 0.00, {{"TIM2002", "", 4, 4, 4, 61.25, "N", {}}}, {}},
};
// Must agree with the rate of 15 and the VAT amounts written out as literals in the statements
// below.
constexpr double kVat = 0.15;

}  // namespace

void generateGrvSheets(const GenContext& ctx, const StatementSink& sink) {
    // The check is made here because the registration names no database of its own.
    if (ctx.database != QLatin1String("retail")) return;
    const QString co = QStringLiteral("01"), branch = QStringLiteral("01");
    // Counts days back from today, so a negative argument lies ahead: day(-29) is the due date 29
    // days from now. The result is already quoted.
    const auto day = [&](int back) { return q(ctx.today.addDays(-back).toString(QStringLiteral("yyyy/MM/dd"))); };
    for (int step = 0; step < ctx.scale; ++step) {
        int k = 0;
        for (const Grv& g : kGrvs) {
            // The increment happens here, so further down k is 1 while the first voucher is being
            // written.
            const int grvNo = grvSheetsNo(step, k++);
            // Fills the four leading key columns of the voucher's tables through a single marker.
            const QString keys = QStringLiteral("%1, %2, N'STKGRV', %3").arg(q(co), q(branch), sqlInt(grvNo));
            double excl = 0, tax = 0;
            int lineNo = 0;
            const bool inclusive = QLatin1String(g.taxIndicator) == QLatin1String("I");
            for (const Line& l : g.lines) {
                // Line totals follow the voucher's VAT: inclusive totals carry their tax.
                const double lineExcl = demoCents(l.recv * l.cost), lineTax = demoCents(lineExcl * kVat);
                const double total = inclusive ? lineExcl + lineTax : lineExcl;
                // For TIM2002 at 61.25 the inclusive price is 70.44, while the line of 4 totals
                // 245.00 + 36.75 = 281.75. The total comes from the line and not from the rounded
                // price, as 4 x 70.44 would be a cent more.
                const double price = inclusive ? demoCents(l.cost * (1 + kVat)) : l.cost;
                // Shared by the detail, scan and rebate rows, so that they pick the same master
                // row.
                const QString item = QStringLiteral("M.CO = %1 AND M.Branch = %2 AND M.StockCode = %3 AND M.LinkCode = %4")
                                         .arg(q(co), q(branch), q(l.code), q(l.link));
                // The tax is the sum of the rounded line taxes, not a tax on the sum, so the
                // header agrees with its lines to the cent.
                excl += lineExcl;
                tax += lineTax;
                ++lineNo;
                sink(QStringLiteral("INSERT INTO STKGRVDetl (CO, Branch, TxTp, GRVNo, GRVDate, Account, StockCode, LinkCode, Description1, "
                                    "RecvQty, RecvTotal, RecvTax, LinkQty, InvQty, OrderQty, InvPrice, Barcode, SuppCode, ReturnLine, [LineNo], "
                                    "RecvPrice, TaxRate, TaxIndicator, Units, PackSize) SELECT %1, %2, %3, M.StockCode, M.LinkCode, "
                                    "M.Description1, %4, %5, %6, %4, %7, %8, %9, %10, %11, %12, %13, %14, 15, %15, M.Units, M.PackSize "
                                    "FROM STKMaster M WHERE %16")
                         .arg(keys, day(1), q(g.account), n(l.recv), n(total), n(lineTax), n(l.inv), n(l.ord), n(price))
                         .arg(q(QStringLiteral("600%1").arg(QString::fromLatin1(l.code).right(4))), q(QStringLiteral("S-") + QLatin1String(l.code)),
                              q(l.returnLine), sqlInt(lineNo), n(price), q(g.taxIndicator), item));
                // Each scan repeats the line's full ordered and invoiced quantities: BLD1001 gives
                // scans of 6 and 4, both against 10. Adding up OrdQty over scans would count it
                // twice.
                for (const Scan& s : l.scans)
                    sink(QStringLiteral("INSERT INTO STKGRVDScan (CO, Branch, TxTp, GRVNo, Account, StockCode, LinkCode, Description1, "
                                        "ScanQty, OrdQty, InvQty, Status, Notes) SELECT %1, %2, M.StockCode, M.LinkCode, M.Description1, %3, "
                                        "%4, %5, %6, %7 FROM STKMaster M WHERE %8")
                             .arg(keys, q(g.account), n(s.qty), n(l.ord), n(l.inv), q(s.status), q(s.notes), item));
                // The agreement's percentage of the line, and what it comes to per pack.
                if (l.rebatePerc > 0)
                    sink(QStringLiteral("INSERT INTO STKGRVDREB (CO, Branch, TxTp, GRVNo, StockCode, LinkCode, [LineNo], RebateCode, Description, "
                                        "RebatePerc, Rebate, RebateTotal, ClaimMethod) SELECT %1, M.StockCode, M.LinkCode, %2, N'VOL', "
                                        "N'Volume rebate', %3, %4, %5, N'C' FROM STKMaster M WHERE %6")
                             .arg(keys, sqlInt(lineNo), n(l.rebatePerc), sqlNumber(l.cost * l.rebatePerc / 100, 4),
                                  n(demoCents(lineExcl * l.rebatePerc / 100)), item));
            }
            // Written after the lines, and without a line number: a claim is tied to its line by
            // item code alone.
            for (const Claim& c : g.claims)
                sink(QStringLiteral("INSERT INTO STKGRVDClm (CO, Branch, TxTp, GRVNo, StockCode, LinkCode, Description1, Quantity, ClaimCode, "
                                    "ClaimDesc) SELECT %1, M.StockCode, M.LinkCode, M.Description1, %2, %3, %4 FROM STKMaster M WHERE M.CO = %5 "
                                    "AND M.Branch = %6 AND M.StockCode = %7 AND M.LinkCode = ''")
                         .arg(keys, n(c.qty), q(c.claimCode), q(c.claimDesc), q(co), q(branch), q(c.code)));
            const double incl = excl + tax;
            // The supplier's document: its own value, VAT at the rate on it.
            const double docExcl = excl + g.docOver, docTax = demoCents(docExcl * kVat);
            // One order for each step, numbered from SOC00001.
            if (k == 1) {
                // A sales order closed with a balance left on it: nothing to set aside.
                const QString doc = QStringLiteral("SOC%1").arg(step + 1, 5, 10, QLatin1Char('0'));
                sink(QStringLiteral("INSERT INTO ORDHeader (CO, Branch, SourceBranch, TxTp, DocNo, Account, Name, TranDate, Status, TotalExcl, "
                                    "TotalVAT, TotalIncl) VALUES (%1, %2, %2, N'DEBSOR', %3, N'CAK001', N'Cake Bakery', %4, N'9', 4995, "
                                    "749.25, 5744.25)")
                         .arg(q(co), q(branch), q(doc), day(20)));
                // Five ordered at 999 make the header's 4995, and 15 percent VAT makes 749.25. Two
                // are invoiced and three stay as the balance on an order whose status is closed.
                sink(QStringLiteral("INSERT INTO ORDDetails (CO, Branch, TxTp, DocNo, [LineNo], StockCode, LinkCode, Description1, Quantity, "
                                    "Price, PriceExcl, LineTotalExcl, LineVAT, LineTotal, TranDate, Account, Name, QtyInvoice, QtyBalance, "
                                    "DispatchQty, VATRate) SELECT %1, %2, N'DEBSOR', %3, 1, M.StockCode, M.LinkCode, M.Description1, 5, 999, "
                                    "999, 4995, 749.25, 5744.25, %4, N'CAK001', N'Cake Bakery', 2, 3, 2, 15 FROM STKMaster M WHERE M.CO = %1 "
                                    "AND M.Branch = %2 AND M.StockCode = N'PNT6001' AND M.LinkCode = ''")
                         .arg(q(co), q(branch), q(doc), day(20)));
            }
            // The values go in by two arg calls, the second filling %10 to %17. A text given to
            // the first must not hold a percent sign followed by a digit, or the second call would
            // take it for a marker.
            sink(QStringLiteral("INSERT INTO STKGRVHead (CO, Branch, TxTp, GRVNo, GRVDate, GRVStatus, Account, WH, DocNo, DocReference, OrderNo, "
                                "GRVDiscount, GRVTax, GRVTotalExcl, GRVTotalIncl, DocTotalExcl, DocTax, DocTotalIncl, DTOUser, DocDate, DocType, "
                                "TaxIndicator, DueDate) VALUES (%1, %2, N'O', %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, N'BUYER1', %15, "
                                "N'I', %16, %17)")
                     .arg(keys, day(1), q(g.account), q(branch), q(QStringLiteral("%1/%2").arg(QLatin1String(g.docNo)).arg(step)),
                          q(g.reference), sqlInt(g.orderNo), n(g.discount), n(tax))
                     .arg(n(excl), n(incl), n(docExcl), n(docTax), n(docExcl + docTax), day(3), q(g.taxIndicator), day(-29)));
        }
    }
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoGrvSheets) {
    // The tables written and the one read are declared here by hand and must follow the SQL above
    // when a statement is added or dropped.
    registerGenerator({"grv_sheets", &generateGrvSheets, {"company"}, {"ORDDetails", "ORDHeader", "STKGRVDClm", "STKGRVDetl", "STKGRVDREB", "STKGRVDScan", "STKGRVHead"},
        {"STKMaster"}});
}
