#include "demo/DemoStockLedger.h"

#include "demo/DemoMoves.h"
#include "demo/DemoSession.h"
#include "demo/DemoSql.h"
#include "demo/DemoStockDetail.h"

#include <QDate>
#include <QStringList>

namespace brt::demo {

namespace {

QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }
QString two(int day) { return QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')); }
QString num(double v) { return sqlNumber(v, 4); }

// Day d of a period as the suite writes dates; past the month's end the
// text still sorts after every day of the month and before the next one.
QString dayText(const QDate& periodStart, int day) {
    return QStringLiteral("%1/%2/%3").arg(periodStart.year()).arg(periodStart.month(), 2, 10, QLatin1Char('0')).arg(two(day));
}

// A movement's quantity in the balance: debits add, credits take off.
const char* const kSigned = "CASE WHEN X.DrCr = 'C' THEN -X.Qty ELSE X.Qty END";

// The balance of every key that moved up to the end of a period, with its
// running balance at each day's end of that period: the first period's from
// every movement up to it, each later one from the balances the period
// before closed on and its own movements (every movement carries the period
// its date falls in), so that each movement is read once.
QString balances(const QString& table, const QString& co, int ap, const QDate& periodStart, bool current, bool first) {
    QStringList cols, sums, carried, moved;
    for (int day = 1; day <= 31; ++day) {
        cols << QStringLiteral("Onhand%1").arg(two(day));
        sums << QStringLiteral("SUM(K.D%1)").arg(two(day));
        carried << QStringLiteral("B.Onhand AS D%1").arg(two(day));
        moved << QStringLiteral("CASE WHEN X.TxDate <= %1 THEN %2 ELSE 0 END AS D%3")
                     .arg(sqlText(dayText(periodStart, day)), QLatin1String(kSigned), two(day));
    }
    QString from = QStringLiteral("SELECT X.CO, X.Branch, X.StockCode, X.WH, %1 AS Onhand, %2 FROM STKTxan X WHERE X.CO = %3 AND X.AP %4 %5")
                       .arg(QLatin1String(kSigned), moved.join(QStringLiteral(", ")), co, first ? QStringLiteral("<=") : QStringLiteral("="),
                            sqlInt(ap));
    if (!first)
        from = QStringLiteral("SELECT B.CO, B.Branch, B.StockCode, B.WH, B.Onhand, %1 FROM STKBalHist B WHERE B.CO = %2 AND B.AP = %3 "
                              "UNION ALL ")
                   .arg(carried.join(QStringLiteral(", ")), co, sqlInt(ap - 1)) +
               from;
    return QStringLiteral("INSERT INTO %1 (CO, Branch, StockCode, WH, %2Onhand, %3) SELECT K.CO, K.Branch, K.StockCode, K.WH, "
                          "%4SUM(K.Onhand), %5 FROM (%6) K GROUP BY K.CO, K.Branch, K.StockCode, K.WH ORDER BY K.CO, K.Branch, "
                          "K.StockCode, K.WH")
        .arg(table, current ? QString() : QStringLiteral("AP, "), cols.join(QStringLiteral(", ")),
             current ? QString() : sqlInt(ap) + QStringLiteral(", "), sums.join(QStringLiteral(", ")), from);
}

}  // namespace

void generateStockLedger(const GenContext& ctx, const StatementSink& sink) {
    const bool wholesale = ctx.database == QLatin1String("wholesale");
    const QString co = sqlText(wholesale ? QStringLiteral("02") : QStringLiteral("01"));
    const QDate firstPeriod = demoFirstPeriodStart(ctx.today);
    const auto periodStart = [&](int ap) { return firstPeriod.addMonths(ap - kDemoFirstPeriod); };

    // ---- today's cycle count, booked before the balances are taken ----
    // At the first branch's main warehouse two items stocked nowhere else
    // and on no open order were counted at a little above their minimum;
    // the count books the difference (an addition or a deduction at
    // today's unit cost, positive on its side).
    {
        const QString branch = sqlText(demoBranchWarehouses(wholesale).front().branch);
        const QString wh = sqlText(demoBranchWarehouses(wholesale).front().whs.front());
        const QString share = sqlNumber(demoCostShare(kDemoCurrentPeriod, ctx.today.day(), ctx.today), 4);
        const QString held = QStringLiteral(
            "ISNULL((SELECT SUM(%1) FROM STKTxan X WHERE X.CO = M.CO AND X.Branch = M.Branch AND X.StockCode = M.StockCode), 0)")
                                 .arg(QLatin1String(kSigned));
        const QString cost = QStringLiteral("ROUND(C.LastCostExcl * %1, 2)").arg(share);
        sink(QStringLiteral(
                 "INSERT INTO STKTxan (CO, Branch, StockCode, LinkCode, WH, AP, TranDate, TxDate, TxTp, DocNo, Qty, LinkQty, "
                 "Onhand, Cases, UnitCost, Amount, Price, AvgCostExcl, RebateAvgExcl, DrCr, Details, RefNo, DTOUser) SELECT "
                 "C.CO, C.Branch, C.StockCode, N'', %1, %2, %3, %3, CASE WHEN C.Diff > 0 THEN N'STKADD' ELSE N'STKADC' END, "
                 "N'CNT00001', ABS(C.Diff), ABS(C.Diff), ABS(C.Diff), ABS(C.Diff), %4, ROUND(ABS(C.Diff) * %4, 2), %4, %4, "
                 "ROUND(%4 * 0.02, 2), CASE WHEN C.Diff > 0 THEN N'D' ELSE N'C' END, N'Cycle count', N'STOCK TAKE', "
                 "N'SYSTEM' FROM (SELECT M.RecID, M.CO, M.Branch, M.StockCode, M.LastCostExcl, M.MinQty + CEILING(M.MinQty * "
                 "0.3) - %5 AS Diff FROM STKMaster M WHERE M.RecID IN (SELECT TOP 2 M.RecID FROM STKMaster M WHERE M.CO = %6 "
                 "AND M.Branch = %7 AND M.LinkCode = N'' AND M.StockType = N'N' AND M.Status <> N'X' AND M.PurchaseItem = "
                 "N'Y' AND M.MinQty > 0 AND NOT EXISTS (SELECT 1 FROM PURORDDet P WHERE P.CO = M.CO AND P.Branch = M.Branch "
                 "AND P.StockCode = M.StockCode AND P.LineStatus = N'O') AND NOT EXISTS (SELECT 1 FROM STKTxan X WHERE "
                 "X.CO = M.CO AND X.Branch = M.Branch AND X.StockCode = M.StockCode AND X.WH <> %1) AND EXISTS (SELECT 1 "
                 "FROM STKTxan X WHERE X.CO = M.CO AND X.Branch = M.Branch AND X.StockCode = M.StockCode) ORDER BY "
                 "M.RecID)) C WHERE C.Diff <> 0 ORDER BY C.RecID")
                 .arg(wh, sqlInt(kDemoCurrentPeriod), sqlText(d(ctx.today)), cost, held, co, branch));
    }

    // ---- daily unit costs of every item that has moved by the period ----
    // (moved by the period's last day: the item's movements by its key and
    // date, which the period index would scan whole for each item). The
    // inner SELECT is DISTINCT (its RecID makes every row distinct) so that
    // the engine reads its levels as values: merged into the outer query,
    // each of the 124 columns would compute its level's rounding again.
    for (int ap = kDemoFirstPeriod; ap <= kDemoCurrentPeriod; ++ap) {
        // A period has two cost levels: before and from its step day.
        const double before = demoCostShare(ap, 1, ctx.today), after = demoCostShare(ap, 31, ctx.today);
        QStringList cols, values, levels;
        const char* const stems[] = {"LastCost", "AvgCost", "RebLast", "RebAvg"};
        const char* const masters[] = {"LastCostExcl", "AvgCostExcl", "RebateLastExcl", "RebateAvgExcl"};
        for (int k = 0; k < 4; ++k) {
            levels << QStringLiteral("ROUND(M.%1 * %2, 2) AS %3B, ROUND(M.%1 * %4, 2) AS %3A")
                          .arg(QLatin1String(masters[k]), num(before), QLatin1String(stems[k]), num(after));
            for (int day = 1; day <= 31; ++day) {
                cols << QLatin1String(stems[k]) + two(day);
                values << QLatin1String(stems[k]) +
                              (demoCostShare(ap, day, ctx.today) == after ? QStringLiteral("A") : QStringLiteral("B"));
            }
        }
        sink(QStringLiteral("INSERT INTO STKDailyCosts (CO, Branch, StockCode, LinkCode, Period, %1) SELECT CO, Branch, "
                            "StockCode, LinkCode, %2, %3 FROM (SELECT DISTINCT M.RecID, M.CO, M.Branch, M.StockCode, M.LinkCode, %4 "
                            "FROM STKMaster M WHERE M.CO = %5 AND M.StockType IN (N'N', N'P', N'C', N'K') AND "
                            "(M.StockType = N'K' OR EXISTS (SELECT 1 FROM STKTxan X WHERE X.CO = M.CO AND X.Branch = "
                            "M.Branch AND X.StockCode = M.StockCode AND X.TranDate <= %6))) L ORDER BY RecID")
                 .arg(cols.join(QStringLiteral(", ")), sqlInt(ap), values.join(QStringLiteral(", ")),
                      levels.join(QStringLiteral(", ")), co, sqlText(d(periodStart(ap).addMonths(1).addDays(-1)))));
    }
    // The stock program missed one closing of Millbrook's bolts: no daily
    // costs for that period, though the bolts were on hand.
    if (!wholesale)
        sink(QStringLiteral("DELETE FROM STKDailyCosts WHERE CO = %1 AND Branch = N'01' AND StockCode = N'HWR3002' AND "
                            "Period = %2")
                 .arg(co, sqlInt(kDemoCurrentPeriod - 3)));

    // ---- balances now and at each closed period's end ----
    sink(balances(QStringLiteral("STKBalance"), co, kDemoCurrentPeriod, periodStart(kDemoCurrentPeriod), true, true));
    for (int ap = kDemoFirstPeriod; ap < kDemoCurrentPeriod; ++ap)
        sink(balances(QStringLiteral("STKBalHist"), co, ap, periodStart(ap), false, ap == kDemoFirstPeriod));

    // What the balances reserve: sales orders, dispatches and laybyes; the
    // quantities on order in the branch's own warehouse, on consignment at
    // Riverside, unpacked, and in cases of the item's case size.
    sink(QStringLiteral("UPDATE STKBalance SET SalesOrder = RecID % 4, Dispatch = RecID % 3, Laybye = CASE WHEN RecID % 5 > 2 "
                        "THEN RecID % 5 - 2 ELSE 0 END WHERE CO = %1")
             .arg(co));
    sink(QStringLiteral("UPDATE STKBalance SET PurOrder = ISNULL((SELECT SUM(P.OrderQty - P.ReceivedQty) FROM PURORDDet P "
                        "WHERE P.CO = STKBalance.CO AND P.Branch = STKBalance.Branch AND P.StockCode = STKBalance.StockCode "
                        "AND P.LineStatus = N'O'), 0) WHERE CO = %1 AND WH = Branch")
             .arg(co));
    sink(QStringLiteral("UPDATE STKBalance SET Consignment = RecID % 3 WHERE CO = %1 AND Branch = N'02'").arg(co));
    sink(QStringLiteral("UPDATE STKBalance SET Unpacked = 1 WHERE CO = %1 AND RecID % 7 = 0").arg(co));
    sink(QStringLiteral("UPDATE STKBalance SET Cases = Onhand / ISNULL((SELECT MAX(M.PackCase) FROM STKMaster M WHERE "
                        "M.CO = STKBalance.CO AND M.Branch = STKBalance.Branch AND M.StockCode = STKBalance.StockCode AND "
                        "M.LinkCode = N'' AND M.PackCase > 0), 1) WHERE CO = %1")
             .arg(co));
    // Stock in transit is what the transfers sent and not yet received
    // carry to the receiving warehouse: summed once per warehouse and item,
    // and set on the balances that have some (every other balance keeps
    // none).
    sink(QStringLiteral("UPDATE STKBalance SET InTransit = T.Qty FROM STKBalance INNER JOIN (SELECT H.ToBranch, H.ToWH, "
                        "L.StockCode, SUM(L.Quantity) AS Qty FROM STKDocHdr H INNER JOIN STKDocDet L ON L.CO = H.CO AND L.Branch "
                        "= H.Branch AND L.TxTp = H.TxTp AND L.DocNo = H.DocNo WHERE H.CO = %1 AND H.TxTp = N'STKIBO' AND H.Status "
                        "IN (N'7', N'8') GROUP BY H.ToBranch, H.ToWH, L.StockCode) T ON T.ToBranch = STKBalance.Branch AND T.ToWH = "
                        "STKBalance.WH AND T.StockCode = STKBalance.StockCode WHERE STKBalance.CO = %1")
             .arg(co));

    // ---- bins ----
    // What lies in the bins adds up to the warehouse's on-hand: the pick bin
    // holds up to twelve (and any shortfall), the overflow bin of the main
    // branch's warehouses six of a large stock, the bulk bin the rest.
    const std::vector<DemoBranchWarehouses> layout = demoBranchWarehouses(wholesale);
    QStringList mainWhs;
    for (const QString& wh : layout.front().whs) mainWhs << sqlText(wh);
    const QString overflow = QStringLiteral("(Onhand > 30 AND WH IN (%1))").arg(mainWhs.join(QStringLiteral(", ")));
    sink(QStringLiteral("UPDATE STKBalance SET BinLoc1 = CONCAT(WH, N'-A1'), BinLoc2 = CASE WHEN Onhand > 12 THEN "
                        "CONCAT(WH, N'-A2') ELSE N'' END, BinLoc3 = CASE WHEN %2 THEN N'OVERFLOW' ELSE N'' END WHERE CO = %1")
             .arg(co, overflow));
    const QString binBranch = QStringLiteral("ISNULL((SELECT MAX(W.Branch) FROM SysWH W WHERE W.CO = STKBalance.CO AND W.WH = "
                                             "STKBalance.WH), N'')");
    const QString dates = QStringLiteral("%1, %2").arg(sqlText(d(ctx.today.addDays(-20))), sqlText(d(ctx.today.addDays(-3))));
    const QString bins = QStringLiteral("INSERT INTO STKBalBins (CO, Branch, StockCode, WH, BinLoc, Onhand, InDate, OutDate) ");
    sink(bins + QStringLiteral("SELECT CO, %1, StockCode, WH, CONCAT(WH, N'-A1'), CASE WHEN Onhand > 12 THEN 12 ELSE Onhand "
                               "END, %2 FROM STKBalance WHERE CO = %3 ORDER BY RecID")
                    .arg(binBranch, dates, co));
    sink(bins + QStringLiteral("SELECT CO, %1, StockCode, WH, N'OVERFLOW', 6, %2 FROM STKBalance WHERE CO = %3 AND %4 ORDER BY "
                               "RecID")
                    .arg(binBranch, dates, co, overflow));
    sink(bins + QStringLiteral("SELECT CO, %1, StockCode, WH, CONCAT(WH, N'-A2'), Onhand - 12 - CASE WHEN %4 THEN 6 ELSE 0 END, "
                               "%2 FROM STKBalance WHERE CO = %3 AND Onhand > 12 ORDER BY RecID")
                    .arg(binBranch, dates, co, overflow));
    // A pick bin counted again: the newer row holds what the counter found
    // there, the older one keeps the rest, so the bins still add up.
    const QString recounted =
        QStringLiteral("CO = %1 AND BinLoc = N'01-A1' AND StockCode IN (N'BLD1002', N'GDN7001')").arg(co);
    sink(QStringLiteral("INSERT INTO STKBalBins (CO, Branch, StockCode, WH, BinLoc, Onhand, InDate, OutDate) SELECT CO, Branch, "
                        "StockCode, WH, BinLoc, Onhand - 5, InDate, %1 FROM STKBalBins WHERE %2 AND Onhand >= 5 ORDER BY RecID")
             .arg(sqlText(d(ctx.today.addDays(-1))), recounted));
    sink(QStringLiteral("UPDATE STKBalBins SET Onhand = 5 WHERE %1 AND RecID < (SELECT MAX(X.RecID) FROM STKBalBins X WHERE "
                        "X.CO = STKBalBins.CO AND X.StockCode = STKBalBins.StockCode AND X.WH = STKBalBins.WH AND "
                        "X.BinLoc = STKBalBins.BinLoc)")
             .arg(recounted));

    // ---- the stock documents total their lines (a document whose lines
    // carry the types of its adjustments keeps its own totals) ----
    const QString lines = QStringLiteral("FROM STKDocDet L WHERE L.CO = STKDocHdr.CO AND L.Branch = STKDocHdr.Branch AND "
                                         "L.TxTp = STKDocHdr.TxTp AND L.DocNo = STKDocHdr.DocNo");
    sink(QStringLiteral("UPDATE STKDocHdr SET TotalExcl = ISNULL((SELECT ROUND(SUM(L.TotalExcl), 2) %1), 0), DocVAT = "
                        "ISNULL((SELECT ROUND(SUM(L.TotalVAT), 2) %1), 0) WHERE CO = %2 AND EXISTS (SELECT 1 %1)")
             .arg(lines, co));
    sink(QStringLiteral("UPDATE STKDocHdr SET TotalIncl = ROUND(TotalExcl + DocVAT, 2) WHERE CO = %1 AND EXISTS (SELECT 1 %2)")
             .arg(co, lines));
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoStockLedger) {
    registerGenerator({"stock_ledger", &generateStockLedger, {"company"},
        {"STKBalance", "STKBalBins", "STKBalHist", "STKDailyCosts", "STKDocHdr", "STKTxan"},
        {"PURORDDet", "STKBalance", "STKBalBins", "STKDailyCosts", "STKDocDet", "STKDocHdr", "STKMaster", "STKTxan", "SysWH"},
        {"STKBalHist"}});
}
