// The goods behind the suppliers' invoices of the current period: each
// voucher such an invoice names (its header written with the creditor
// ledger) gets its lines, the scans of its receiving bay and the stock
// movements that booked them, so the GRV print utility opened from one of
// these invoices in the creditor statement has something for every print.
//
// A voucher's lines are items the supplier delivers to the voucher's branch:
// the dearest of those it stocks (no service, miscellaneous or kit item),
// then another chosen by the voucher's number. The first takes 60% of the
// voucher's value and VAT, the second the rest to the cent (one line takes
// all when the supplier has one item); the quantity is the value at the
// item's list cost, at least one, and the price is the value over it. Each
// line is scanned at the bay as received and booked in at the day's cost, as
// every receipt of the demo is; a customer of branch 01 waits on an open
// sales order for half of each voucher's first line. A supplier with no such
// item at the branch leaves its vouchers without lines.
#include "demo/DemoGenerators.h"
#include "demo/DemoMoves.h"
#include "demo/DemoSql.h"
#include "demo/DemoStockDetail.h"

#include <QStringList>

namespace brt::demo {

namespace {

QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

// The vouchers of the period's invoices (G).
QString vouchers(const QDate& from) {
    return QStringLiteral(
               "SELECT H.CO, H.Branch, H.TxTp, H.GRVNo, H.GRVDate, H.Account, H.WH, H.GRVTotalExcl AS Excl, H.GRVTax AS Tax, T.DocNo AS InvNo "
               "FROM STKGRVHead H INNER JOIN CRDTxans T ON T.CO = H.CO AND T.TxTp = 'CRDINV' AND T.SourceBranch = H.Branch AND "
               "T.GRVNo = H.GRVNo AND T.Account = H.Account WHERE H.TxTp = 'STKGRV' AND T.TranDate >= %1")
        .arg(sqlText(d(from)));
}

// Line 1 or 2 of each voucher (L): the voucher joined to the supplier's
// items ranked per branch, dearest first.
QString linesOf(int line, const QDate& from) {
    const QString items = QStringLiteral(
        "SELECT M.CO, M.Branch, M.Supplier, M.StockCode, M.LinkCode, M.Description1, M.Units, M.PackSize, "
        "CASE WHEN M.ListCostExcl > 0 THEN M.ListCostExcl ELSE 100 END AS Cost, "
        "ROW_NUMBER() OVER (PARTITION BY M.CO, M.Branch, M.Supplier ORDER BY M.ListCostExcl DESC, M.StockCode) - 1 AS Rk, "
        "COUNT(*) OVER (PARTITION BY M.CO, M.Branch, M.Supplier) AS N FROM STKMaster M WHERE M.LinkCode = '' AND M.Supplier <> '' AND M.StockType NOT IN ('X', 'M', 'K')");
    const QString share = line == 1 ? QStringLiteral("CASE WHEN I.N = 1 THEN G.%1 ELSE ROUND(G.%1 * 0.6, 2) END")
                                    : QStringLiteral("G.%1 - ROUND(G.%1 * 0.6, 2)");
    const QString rank = line == 1 ? QStringLiteral("I.Rk = 0") : QStringLiteral("I.N > 1 AND I.Rk = 1 + G.GRVNo % (I.N - 1)");
    const QString joined = QStringLiteral("SELECT G.CO, G.Branch, G.TxTp, G.GRVNo, G.GRVDate, G.Account, I.StockCode, I.LinkCode, I.Description1, "
                                          "I.Units, I.PackSize, %1 AS Ln, %2 AS LineExcl, %3 AS LineTax, I.Cost FROM (%4) G INNER JOIN (%5) I ON "
                                          "I.CO = G.CO AND I.Branch = G.Branch AND I.Supplier = G.Account AND %6")
                               .arg(line)
                               .arg(share.arg(QStringLiteral("Excl")), share.arg(QStringLiteral("Tax")), vouchers(from), items, rank);
    // The quantity at the item's list cost, at least one.
    return QStringLiteral("SELECT L.*, CASE WHEN ROUND(L.LineExcl / L.Cost, 0) < 1 THEN 1 ELSE ROUND(L.LineExcl / L.Cost, 0) END AS Qty "
                          "FROM (%1) L")
        .arg(joined);
}

void generateGrvInvoices(const GenContext& ctx, const StatementSink& sink) {
    if (ctx.database != QLatin1String("retail")) return;
    const QDate from(ctx.today.year(), ctx.today.month(), 1);
    for (int line = 1; line <= 2; ++line)
        sink(QStringLiteral("INSERT INTO STKGRVDetl (CO, Branch, TxTp, GRVNo, GRVDate, Account, StockCode, LinkCode, Description1, [LineNo], "
                            "OrderQty, InvQty, RecvQty, LinkQty, InvPrice, RecvPrice, RecvTotal, RecvTax, RecvTotalExcl, RecvTotalIncl, "
                            "ReturnLine, Barcode, SuppCode, Units, PackSize) SELECT L.CO, L.Branch, L.TxTp, L.GRVNo, L.GRVDate, L.Account, "
                            "L.StockCode, L.LinkCode, L.Description1, L.Ln, L.Qty, L.Qty, L.Qty, L.Qty, ROUND(L.LineExcl / L.Qty, 4), "
                            "ROUND(L.LineExcl / L.Qty, 4), L.LineExcl, L.LineTax, L.LineExcl, L.LineExcl + L.LineTax, 'N', "
                            "CONCAT('600', L.GRVNo, L.Ln), CONCAT('S-', L.StockCode), L.Units, L.PackSize FROM (%1) L")
                 .arg(linesOf(line, from)));
    // The lines of the period's vouchers (D, with the voucher's warehouse
    // and the invoice).
    const QString lines = QStringLiteral("SELECT D.*, G.WH, G.InvNo FROM STKGRVDetl D INNER JOIN (%1) G ON G.CO = D.CO AND G.Branch = D.Branch AND "
                                         "G.TxTp = D.TxTp AND G.GRVNo = D.GRVNo")
                              .arg(vouchers(from));
    // The bay counted what came.
    sink(QStringLiteral("INSERT INTO STKGRVDScan (CO, Branch, Account, TxTp, GRVNo, StockCode, LinkCode, Description1, ScanQty, OrdQty, InvQty, "
                        "Status, Notes) SELECT D.CO, D.Branch, D.Account, D.TxTp, D.GRVNo, D.StockCode, D.LinkCode, D.Description1, D.RecvQty, "
                        "D.OrderQty, D.InvQty, '', 'Counted at the receiving bay' FROM (%1) D")
             .arg(lines));
    // A customer at branch 01 waits on an open sales order for half of each
    // voucher's first line.
    const QString waiting = QStringLiteral(
        "SELECT D.*, CASE WHEN ROUND(D.RecvQty / 2, 0) < 1 THEN 1 ELSE ROUND(D.RecvQty / 2, 0) END AS OrdQty, ROUND(D.RecvPrice * 1.4, 2) "
        "AS Sell, CONCAT('SOG', D.GRVNo, '-', D.Branch) AS OrdNo FROM (%1) D WHERE D.[LineNo] = 1")
                                .arg(lines);
    sink(QStringLiteral("INSERT INTO ORDDetails (CO, Branch, TxTp, DocNo, [LineNo], StockCode, LinkCode, Description1, Quantity, Price, PriceExcl, "
                        "PriceIncl, LineTotalExcl, LineVAT, LineTotal, LineTotalIncl, TranDate, Account, Name, QtyInvoice, QtyBalance, "
                        "DispatchQty, VATRate, WH) SELECT W.CO, '01', 'DEBSOR', W.OrdNo, 1, W.StockCode, W.LinkCode, W.Description1, W.OrdQty, "
                        "W.Sell, W.Sell, ROUND(W.Sell * 1.15, 2), ROUND(W.OrdQty * W.Sell, 2), ROUND(W.OrdQty * W.Sell * 0.15, 2), "
                        "ROUND(W.OrdQty * W.Sell, 2) + ROUND(W.OrdQty * W.Sell * 0.15, 2), ROUND(W.OrdQty * W.Sell, 2) + "
                        "ROUND(W.OrdQty * W.Sell * 0.15, 2), W.GRVDate, 'CAK001', 'Cake Bakery', 0, W.OrdQty, 0, 15, '01' FROM (%1) W")
             .arg(waiting));
    sink(QStringLiteral("INSERT INTO ORDHeader (CO, Branch, SourceBranch, TxTp, DocNo, Account, Name, TranDate, Status, TotalExcl, TotalVAT, "
                        "TotalIncl) SELECT W.CO, '01', '01', 'DEBSOR', W.OrdNo, 'CAK001', 'Cake Bakery', W.GRVDate, '0', ROUND(W.OrdQty * W.Sell, 2), "
                        "ROUND(W.OrdQty * W.Sell * 0.15, 2), ROUND(W.OrdQty * W.Sell, 2) + ROUND(W.OrdQty * W.Sell * 0.15, 2) FROM (%1) W")
             .arg(waiting));
    // Booked in at the day's cost (the cost share of the voucher's day, as
    // every movement of the demo carries it) in the voucher's period.
    QStringList shares, periods;
    for (QDate day = from.addDays(-3); day <= ctx.today; day = day.addDays(1)) {
        shares << QStringLiteral("WHEN %1 THEN %2").arg(sqlText(d(day)), sqlNumber(demoCostShare(demoPeriodOf(day, ctx.today), day.day(), ctx.today), 4));
        periods << QStringLiteral("WHEN %1 THEN %2").arg(sqlText(d(day))).arg(demoPeriodOf(day, ctx.today));
    }
    const QString cost = QStringLiteral("ROUND(M.LastCostExcl / M.Units * (CASE D.GRVDate %1 ELSE 1 END), 2)").arg(shares.join(QLatin1Char(' ')));
    sink(QStringLiteral("INSERT INTO STKTxan (CO, Branch, StockCode, LinkCode, WH, AP, TranDate, TxDate, TxTp, DocNo, Qty, LinkQty, Onhand, "
                        "Cases, UnitCost, Amount, Price, AvgCostExcl, RebateAvgExcl, DrCr, Details, RefNo, DTOUser, Units) SELECT D.CO, D.Branch, "
                        "D.StockCode, D.LinkCode, D.WH, CASE D.GRVDate %1 ELSE %2 END, D.GRVDate, D.GRVDate, D.TxTp, CAST(D.GRVNo AS nvarchar(20)), "
                        "D.RecvQty * M.Units, D.RecvQty, ABS(D.RecvQty * M.Units), ABS(D.RecvQty * M.Units) / CASE WHEN M.PackCase > 0 THEN "
                        "M.PackCase ELSE 1 END, %3, ROUND(D.RecvQty * M.Units * %3, 2), ROUND(%3 * M.Units, 2), %3, ROUND(%3 * 0.02, 2), 'D', "
                        "'Goods received', D.InvNo, 'BUYER1', M.Units FROM (%4) D INNER JOIN STKMaster M ON M.CO = D.CO AND M.Branch = D.Branch "
                        "AND M.StockCode = D.StockCode AND M.LinkCode = D.LinkCode")
             .arg(periods.join(QLatin1Char(' ')))
             .arg(demoPeriodOf(ctx.today, ctx.today))
             .arg(cost, lines));
}

}  // namespace

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoGrvInvoices) {
    registerGenerator({"grv_invoices", &generateGrvInvoices, {"company"}, {"ORDDetails", "ORDHeader", "STKGRVDetl", "STKGRVDScan", "STKTxan"},
                       {"CRDTxans", "STKGRVHead", "STKMaster"}, {"STKGRVDetl"}});
}
