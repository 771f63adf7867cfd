#include "demo/DemoStockCounts.h"

#include "demo/DemoSql.h"

#include <QDate>

namespace brt::demo {

namespace {
QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }
}  // namespace

void generateStockCounts(const GenContext& ctx, const StatementSink& sink) {
    const bool wholesale = ctx.database == QLatin1String("wholesale");
    const QString co = sqlText(wholesale ? QStringLiteral("02") : QStringLiteral("01"));
    const auto run = [&](const QString& statement) { sink(statement.arg(co)); };

    // ---- the master ----
    // Count frequencies in turn (the services and archived lines none), bin
    // limits on the stocked lines, every fourth line from the DC.
    run(QStringLiteral("UPDATE STKMaster SET Frequency = CASE RecID % 5 WHEN 0 THEN N'D' WHEN 1 THEN N'W' WHEN 2 THEN N'M' "
                       "WHEN 3 THEN N'Q' ELSE N'A' END WHERE CO = %1 AND StockType IN (N'N', N'P', N'C') AND Status <> N'X'"));
    run(QStringLiteral("UPDATE STKMaster SET BinlocMin = 10 + RecID % 4 * 5, BinlocMax = 40 + RecID % 4 * 10, "
                       "BinLocRate = 1 + RecID % 3 WHERE CO = %1 AND StockType IN (N'N', N'P', N'C')"));
    run(QStringLiteral("UPDATE STKMaster SET DCItem = CASE RecID % 4 WHEN 0 THEN N'Y' WHEN 1 THEN N'S' ELSE N'N' END "
                       "WHERE CO = %1"));
    // Barcodes never captured: empty, blanks only, a lone "." with blanks
    // around it; and bin locations never captured.
    run(QStringLiteral("UPDATE STKMaster SET Barcode = N'' WHERE CO = %1 AND StockCode IN (N'TIM2004', N'GDN7003')"));
    run(QStringLiteral("UPDATE STKMaster SET Barcode = N'   ' WHERE CO = %1 AND StockCode = N'HWR3006'"));
    run(QStringLiteral("UPDATE STKMaster SET Barcode = N' . ' WHERE CO = %1 AND StockCode = N'ELE5004'"));
    run(QStringLiteral("UPDATE STKMaster SET Binlocation = N'' WHERE CO = %1 AND StockCode IN (N'BLD1003', N'PNT6004', "
                       "N'TLS8006') AND LinkCode = N''"));

    // ---- the balances ----
    run(QStringLiteral("UPDATE STKBalance SET Cases = Onhand / ISNULL((SELECT MAX(M.PackCase) FROM STKMaster M WHERE "
                       "M.CO = STKBalance.CO AND M.Branch = STKBalance.Branch AND M.StockCode = STKBalance.StockCode AND "
                       "M.LinkCode = N'' AND M.PackCase > 0), 1) WHERE CO = %1"));
    run(QStringLiteral("UPDATE STKBalance SET BinLoc1 = CONCAT(WH, N'-A1'), BinLoc2 = CASE WHEN Onhand > 12 THEN "
                       "CONCAT(WH, N'-A2') ELSE N'' END WHERE CO = %1"));
    run(QStringLiteral("UPDATE STKBalance SET BinLoc3 = N'OVERFLOW' WHERE CO = %1 AND Onhand > 30 AND Branch = N'01'"));

    // ---- the movements ----
    // The till and the stock module book quantities without sign, the side
    // in DrCr; a movement's date is its transaction date.
    run(QStringLiteral("UPDATE STKTxan SET TranDate = TxDate WHERE CO = %1 AND TranDate = N''"));
    run(QStringLiteral("UPDATE STKTxan SET DrCr = CASE WHEN Qty < 0 THEN N'C' ELSE N'D' END, "
                       "Onhand = ABS(Qty), Cases = ABS(Qty) / ISNULL((SELECT MAX(M.PackCase) FROM STKMaster M WHERE "
                       "M.CO = STKTxan.CO AND M.Branch = STKTxan.Branch AND M.StockCode = STKTxan.StockCode AND "
                       "M.LinkCode = N'' AND M.PackCase > 0), 1) WHERE CO = %1"));

    // ---- the bins ----
    // A warehouse's bins belong to its branch; what came in and went out last.
    run(QStringLiteral("UPDATE STKBalBins SET Branch = ISNULL((SELECT MAX(W.Branch) FROM SysWH W WHERE W.CO = STKBalBins.CO "
                       "AND W.WH = STKBalBins.WH), N''), InDate = %2, OutDate = %3 WHERE CO = %1")
            .arg(QStringLiteral("%1"), sqlText(d(ctx.today.addDays(-20))), sqlText(d(ctx.today.addDays(-3)))));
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
}

}  // namespace brt::demo
