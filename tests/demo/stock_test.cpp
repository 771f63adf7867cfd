// The demo's stock and creditors hold together: on-hand per warehouse is the
// sum of its movements (debits less credits), closed-period balances the running balance at each
// period's end, and every item's supplier, categories and warehouses exist.
#include "demo/support/DemoTestSupport.h"

#include "demo/DemoBuilder.h"
#include "demo/DemoCatalogue.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brt::demo;
using namespace demotest;

namespace {

const DemoRule kRules[] = {
    {"balance rows that differ from their movements",
     "SELECT B.StockCode, B.WH FROM STKBalance B WHERE ABS(B.Onhand - (SELECT SUM(" DEMO_SIGNED_QTY("X") ") FROM STKTxan X WHERE X.CO = B.CO "
     "AND X.Branch = B.Branch AND X.StockCode = B.StockCode AND X.WH = B.WH)) > 0.0001"},
    {"movements without a balance row",
     "SELECT X.StockCode, X.WH FROM STKTxan X WHERE NOT EXISTS (SELECT 1 FROM STKBalance B WHERE B.CO = X.CO AND "
     "B.Branch = X.Branch AND B.StockCode = X.StockCode AND B.WH = X.WH)"},
    {"closed-period balances that differ from the running balance",
     "SELECT H.StockCode, H.WH, H.AP FROM STKBalHist H WHERE ABS(H.Onhand - (SELECT SUM(" DEMO_SIGNED_QTY("X") ") FROM STKTxan X WHERE "
     "X.CO = H.CO AND X.Branch = H.Branch AND X.StockCode = H.StockCode AND X.WH = H.WH AND X.AP <= H.AP)) > 0.0001 "
     // the balance audits' deliberate variances (checked on their own below)
     "AND NOT (H.CO = '01' AND H.Branch = '01' AND H.WH = '01' AND H.AP = 103)"},
    {"closed-period balances of the current period or later",
     "SELECT H.StockCode, H.AP FROM STKBalHist H WHERE H.AP >= (SELECT MAX(AP) FROM SysAP WHERE CO = H.CO)"},
    {"movements in a warehouse of another branch",
     "SELECT X.StockCode, X.WH FROM STKTxan X WHERE NOT EXISTS (SELECT 1 FROM SysWH W WHERE W.CO = X.CO AND "
     "W.Branch = X.Branch AND W.WH = X.WH)"},
    {"items whose supplier is not a creditor",
     "SELECT M.StockCode FROM STKMaster M WHERE NOT EXISTS (SELECT 1 FROM CRDMaster C WHERE C.CO = M.CO AND "
     "C.Account = M.Supplier)"},
    {"items whose category level 4 is not under its level 3",
     "SELECT M.StockCode FROM STKMaster M WHERE NOT EXISTS (SELECT 1 FROM STKCATEGORY4 C WHERE C.CO = M.CO AND "
     "C.Category4 = M.Category4 AND C.Category3 = M.Category3)"},
    {"level-1 categories without their head group",
     "SELECT C.Category1 FROM STKCATEGORY1 C WHERE NOT EXISTS (SELECT 1 FROM STKCategory0 H WHERE H.CO = C.CO AND "
     "H.Category0 = C.FOODLINK)"},
    {"child items without their parent",
     "SELECT M.StockCode FROM STKMaster M WHERE M.StockType = 'C' AND NOT EXISTS (SELECT 1 FROM STKMaster P WHERE "
     "P.CO = M.CO AND P.Branch = M.Branch AND P.StockCode = M.StockCode AND P.StockType = 'P')"},
    {"movements of service, miscellaneous or kit items",
     "SELECT X.StockCode FROM STKTxan X INNER JOIN STKMaster M ON M.CO = X.CO AND M.Branch = X.Branch AND "
     "M.StockCode = X.StockCode AND M.LinkCode = '' WHERE M.StockType IN ('X','M','K')"},
    {"bin contents that differ from their warehouse's on-hand",
     "SELECT B.StockCode, B.WH FROM STKBalance B WHERE ABS(B.Onhand - (SELECT COALESCE(SUM(N.Onhand), 0) FROM "
     "STKBalBins N WHERE N.CO = B.CO AND N.StockCode = B.StockCode AND N.WH = B.WH)) > 0.0001"},
    {"bin contents in a bin the warehouse does not have",
     "SELECT N.StockCode, N.WH, N.BinLoc FROM STKBalBins N WHERE NOT EXISTS (SELECT 1 FROM STKBinLoc L WHERE "
     "L.CO = N.CO AND L.WH = N.WH AND L.BinLoc = N.BinLoc)"},
    {"bins in a warehouse of another branch",
     "SELECT L.BinLoc, L.WH FROM STKBinLoc L WHERE NOT EXISTS (SELECT 1 FROM SysWH W WHERE W.CO = L.CO AND "
     "W.Branch = L.Branch AND W.WH = L.WH)"},
    {"kits without components",
     "SELECT M.StockCode FROM STKMaster M WHERE M.StockType = 'K' AND NOT EXISTS (SELECT 1 FROM STKKitMaster K WHERE "
     "K.CO = M.CO AND K.Branch = M.Branch AND K.StockCode = M.StockCode)"},
    {"kit structures of items that are no kit",
     "SELECT K.StockCode FROM STKKitMaster K WHERE NOT EXISTS (SELECT 1 FROM STKMaster M WHERE M.CO = K.CO AND "
     "M.Branch = K.Branch AND M.StockCode = K.StockCode AND M.StockType = 'K')"},
    {"price rows that end before they start",
     "SELECT StockCode, PriceCode FROM STKPrice WHERE ToDate <> '' AND ToDate < FromDate"},
    {"further barcodes and suppliers of items not on file",
     "SELECT A.Barcode FROM STKAltBarCodes A WHERE NOT EXISTS (SELECT 1 FROM STKMaster M WHERE M.CO = A.CO AND "
     "M.Branch = A.Branch AND M.StockCode = A.StockCode AND M.LinkCode = A.LinkCode) UNION ALL SELECT S.SuppCode FROM "
     "STKAltSuppliers S WHERE NOT EXISTS (SELECT 1 FROM CRDMaster C WHERE C.CO = S.CO AND C.Account = S.Account)"},
    {"daily costs of items not on file",
     "SELECT C.StockCode, C.LinkCode FROM STKDailyCosts C WHERE NOT EXISTS (SELECT 1 FROM STKMaster M WHERE "
     "M.CO = C.CO AND M.Branch = C.Branch AND M.StockCode = C.StockCode AND M.LinkCode = C.LinkCode)"},
};

QString two(int day) { return QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')); }

// The balances the audits are meant to find wrong: three rows of the
// retailer's branch 01, warehouse 01, period 103 (DemoStockDocs.h).
const char* const kNotDeliberate = " AND NOT (B.CO = '01' AND B.Branch = '01' AND B.WH = '01' AND B.AP = 103)";

// The rules that hold day by day: the day columns of the balances are the
// running balance at each day's end, each movement's unit cost is the daily
// last cost of its day, and the master holds today's daily costs.
void checkDayRules(brt::db::Connection& conn, const char* db) {
    const auto periods = rowsOf(conn, "SELECT AP, FromDate FROM SysAP ORDER BY AP");
    const int current = periods.last().section('\t', 0, 0).toInt();
    for (const QString& p : periods) {
        const int ap = p.section('\t', 0, 0).toInt();
        const QString month = p.section('\t', 1, 1).left(8);
        const QString table = ap == current ? "STKBalance" : "STKBalHist";
        const QString period = ap == current ? QString() : " AND B.AP = " + QString::number(ap);
        for (int day = 1; day <= 31; ++day) {
            const QString date = "'" + month + two(day) + "'";
            const QStringList bad = rowsOf(
                conn, "SELECT B.StockCode, B.WH FROM " + table + " B WHERE B.CO <> ''" + period + (ap == current ? "" : kNotDeliberate) + " AND ABS(B.Onhand" +
                          two(day) + " - (SELECT COALESCE(SUM(" DEMO_SIGNED_QTY("X") "), 0) FROM STKTxan X WHERE X.CO = B.CO AND X.Branch = "
                          "B.Branch AND X.StockCode = B.StockCode AND X.WH = B.WH AND X.AP <= " + QString::number(ap) +
                          " AND X.TxDate <= " + date + ")) > 0.0001");
            EXPECT_TRUE(bad.isEmpty()) << db << ": " << bad.size() << " balances of period " << ap << " day " << day
                                       << " differ from the movements up to that day, e.g. " << bad.value(0).toStdString();
            const QStringList costs = rowsOf(
                conn, "SELECT X.StockCode, X.TxDate FROM STKTxan X INNER JOIN STKDailyCosts C ON C.CO = X.CO AND "
                      "C.Branch = X.Branch AND C.StockCode = X.StockCode AND C.LinkCode = '' AND C.Period = X.AP WHERE "
                      "X.AP = " + QString::number(ap) + " AND X.TxDate = " + date + " AND ABS(X.UnitCost - C.LastCost" +
                          two(day) + ") > 0.0001");
            EXPECT_TRUE(costs.isEmpty()) << db << ": movements whose unit cost is not the day's last cost, e.g. "
                                         << costs.value(0).toStdString();
        }
    }
    const QString today = two(testToday().day());
    const QStringList stale = rowsOf(
        conn, "SELECT M.StockCode, M.LinkCode FROM STKMaster M INNER JOIN STKDailyCosts C ON C.CO = M.CO AND "
              "C.Branch = M.Branch AND C.StockCode = M.StockCode AND C.LinkCode = M.LinkCode AND C.Period = " +
                  QString::number(current) + " WHERE ABS(M.LastCostExcl - C.LastCost" + today +
                  ") + ABS(M.AvgCostExcl - C.AvgCost" + today + ") + ABS(M.RebateLastExcl - C.RebLast" + today +
                  ") + ABS(M.RebateAvgExcl - C.RebAvg" + today + ") > 0.0001");
    EXPECT_TRUE(stale.isEmpty()) << db << ": masters whose costs are not today's daily costs, e.g. "
                                 << stale.value(0).toStdString();
}

void checkRules(const QString& dir) {
    expectRulesHold(dir, kRules);
    for (const char* db : {kRetailDB, kWholesaleDB}) checkDayRules(*openDemoDatabase(dir, QLatin1String(db)), db);
}

TEST(DemoStock, TheBalanceAuditsHaveExactlyThreeWrongBalancesToFind) {
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(kRetailDB));
    const QStringList wrong = rowsOf(*conn,
        "SELECT H.StockCode FROM STKBalHist H WHERE H.CO = '01' AND H.Branch = '01' AND H.WH = '01' AND H.AP = 103 AND "
        "ABS(H.Onhand - (SELECT SUM(" DEMO_SIGNED_QTY("X") ") FROM STKTxan X WHERE X.CO = H.CO AND X.Branch = H.Branch AND X.StockCode = "
        "H.StockCode AND X.WH = H.WH AND X.AP <= H.AP)) > 0.0001");
    EXPECT_EQ(wrong.size(), 3) << wrong.join(", ").toStdString();
    const QStringList movedWrong = rowsOf(*conn,
        "SELECT X.StockCode FROM STKTxan X WHERE X.DrCr NOT IN ('D', 'C') OR X.Qty = 0 OR (X.Qty < 0 AND X.TxTp NOT IN "
        "('STKADD', 'STKADC')) OR X.Amount * X.Qty < 0 OR X.LinkQty * X.Qty < 0");
    EXPECT_TRUE(movedWrong.isEmpty()) << "movements not stored positive with their side (only an adjustment taken back is "
                                         "booked negative on its own side)";
    const QStringList uncosted = rowsOf(*conn, "SELECT StockCode FROM STKTxan WHERE AvgCostExcl <> UnitCost OR RebateAvgExcl < 0");
    EXPECT_TRUE(uncosted.isEmpty()) << "movements without the costs they were posted at";
}

TEST(DemoStock, StockBalancesCategoriesAndCreditorsHoldTogether) {
    checkRules(sharedDemoDir());
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(kRetailDB));
    // What the stock reports need to show: items at nothing, below nothing,
    // never moved, archived, with and without pictures and prices.
    const struct {
        const char* what;
        const char* sql;
    } needs[] = {
        {"balances at exactly nothing", "SELECT StockCode FROM STKBalance WHERE Onhand = 0"},
        {"balances below nothing", "SELECT StockCode FROM STKBalance WHERE Onhand < 0"},
        {"normal items that never moved",
         "SELECT M.StockCode FROM STKMaster M WHERE M.StockType = 'N' AND NOT EXISTS (SELECT 1 FROM STKTxan X WHERE "
         "X.CO = M.CO AND X.Branch = M.Branch AND X.StockCode = M.StockCode)"},
        {"archived items", "SELECT StockCode FROM STKMaster WHERE Status = 'X'"},
        {"pictures", "SELECT StockCode FROM STKMstImages WHERE DATALENGTH(Imagedata) > 1"},
        {"empty pictures", "SELECT StockCode FROM STKMstImages WHERE DATALENGTH(Imagedata) = 0"},
        {"items without prices",
         "SELECT M.StockCode FROM STKMaster M WHERE NOT EXISTS (SELECT 1 FROM STKPrice P WHERE P.CO = M.CO AND "
         "P.StockCode = M.StockCode)"},
        {"open purchase orders", "SELECT StockCode FROM PURORDDet WHERE LineStatus = 'O' AND OrderQty > ReceivedQty"},
        {"stock amendments in the audit trail", "SELECT StockCode FROM SYSAudit WHERE ModCode = 'STK'"},
        // The look-ups, the kit costs and the valuations at a date.
        {"kits with extra costs and waste", "SELECT StockCode FROM STKMaster WHERE StockType = 'K' AND KitCost1 > 0 AND "
                                             "KitWastePerc > 0"},
        {"production kits", "SELECT K.StockCode FROM STKKitMaster K INNER JOIN STKMaster M ON M.CO = K.CO AND "
                            "M.Branch = K.Branch AND M.StockCode = K.StockCode WHERE M.KitFunction = '3' AND "
                            "K.KitProdItem = 'Y'"},
        {"kits with a cost factor", "SELECT StockCode FROM STKMaster WHERE StockType = 'K' AND KitCostFactor <> 0"},
        {"kit components missing from the stock master",
         "SELECT K.KitStockCode FROM STKKitMaster K WHERE NOT EXISTS (SELECT 1 FROM STKMaster M WHERE M.CO = K.CO AND "
         "M.Branch = K.Branch AND M.StockCode = K.KitStockCode AND M.LinkCode = K.KitLinkCode)"},
        {"kit components that are zero-rated", "SELECT K.KitStockCode FROM STKKitMaster K INNER JOIN STKMaster M ON "
                                               "M.CO = K.CO AND M.Branch = K.Branch AND M.StockCode = K.KitStockCode "
                                               "WHERE M.VATCode = 'Z'"},
        {"parents with packs from another supplier",
         "SELECT C.StockCode FROM STKMaster C INNER JOIN STKMaster P ON P.CO = C.CO AND P.Branch = C.Branch AND "
         "P.StockCode = C.StockCode AND P.LinkCode = '' WHERE C.StockType = 'C' AND C.Supplier <> P.Supplier"},
        {"rebated items", "SELECT StockCode FROM STKMaster WHERE RebateAvgExcl > 0"},
        {"prices that start after today", "SELECT StockCode FROM STKPrice WHERE FromDate > '2024/03/15'"},
        {"prices that have run out", "SELECT StockCode FROM STKPrice WHERE ToDate <> '' AND ToDate < '2024/03/15'"},
        {"two prices of one code valid today",
         "SELECT StockCode FROM STKPrice WHERE FromDate <= '2024/03/15' AND (ToDate = '' OR ToDate >= '2024/03/15') "
         "GROUP BY CO, Branch, StockCode, LinkCode, PriceCode HAVING COUNT(*) > 1"},
        {"pick, receiving and bulk bins",
         "SELECT WH FROM STKBinLoc GROUP BY WH HAVING COUNT(DISTINCT BinType) = 3"},
        {"a bin name in two warehouses with stock in both",
         "SELECT StockCode FROM STKBalBins GROUP BY StockCode, BinLoc HAVING COUNT(DISTINCT WH) > 1"},
        {"bins holding less than nothing", "SELECT StockCode FROM STKBalBins WHERE Onhand < 0"},
        {"further barcodes of packs", "SELECT Barcode FROM STKAltBarCodes WHERE LinkCode <> ''"},
        {"further suppliers", "SELECT SuppCode FROM STKAltSuppliers"},
        {"makers' part numbers", "SELECT OEMNumber FROM STKMstManufItems"},
        {"items on hand without daily costs for a closed period",
         "SELECT H.StockCode FROM STKBalHist H WHERE H.Onhand <> 0 AND NOT EXISTS (SELECT 1 FROM STKDailyCosts C WHERE "
         "C.CO = H.CO AND C.Branch = H.Branch AND C.StockCode = H.StockCode AND C.LinkCode = '' AND C.Period = H.AP)"},
        {"daily costs that change within a closed period",
         "SELECT StockCode FROM STKDailyCosts WHERE LastCost01 <> LastCost31 AND Period < 113"},
    };
    for (const auto& n : needs) EXPECT_FALSE(rowsOf(*conn, QLatin1String(n.sql)).isEmpty()) << "the retailer has no " << n.what;
}

TEST(DemoStock, ALargerScaleKeepsTheRules) {
    checkRules(largerDemoDir());
    const char* count = "SELECT COUNT(*) FROM STKMaster";
    EXPECT_EQ(countOf(largerDemoDir(), count), largerScale() * countOf(sharedDemoDir(), count))
        << "the scale multiplies the items";
}

}  // namespace
