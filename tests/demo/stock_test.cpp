// The demo's stock and creditors hold together: on-hand per warehouse is the
// sum of its movements, closed-period balances the running balance at each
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
     "SELECT B.StockCode, B.WH FROM STKBalance B WHERE ABS(B.Onhand - (SELECT SUM(X.Qty) FROM STKTxan X WHERE X.CO = B.CO "
     "AND X.Branch = B.Branch AND X.StockCode = B.StockCode AND X.WH = B.WH)) > 0.0001"},
    {"movements without a balance row",
     "SELECT X.StockCode, X.WH FROM STKTxan X WHERE NOT EXISTS (SELECT 1 FROM STKBalance B WHERE B.CO = X.CO AND "
     "B.Branch = X.Branch AND B.StockCode = X.StockCode AND B.WH = X.WH)"},
    {"closed-period balances that differ from the running balance",
     "SELECT H.StockCode, H.WH, H.AP FROM STKBalHist H WHERE ABS(H.Onhand - (SELECT SUM(X.Qty) FROM STKTxan X WHERE "
     "X.CO = H.CO AND X.Branch = H.Branch AND X.StockCode = H.StockCode AND X.WH = H.WH AND X.AP <= H.AP)) > 0.0001"},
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
};

void checkRules(const QString& dir) { expectRulesHold(dir, kRules); }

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
    };
    for (const auto& n : needs) EXPECT_FALSE(rowsOf(*conn, QLatin1String(n.sql)).isEmpty()) << "the retailer has no " << n.what;
}

TEST(DemoStock, ALargerScaleKeepsTheRules) {
    QTemporaryDir dir;
    BuildOptions o;
    o.outDir = dir.filePath("demo");
    o.today = testToday();
    o.scale = 3;
    buildDemo(o);
    checkRules(o.outDir);
    auto small = openDemoDatabase(sharedDemoDir(), QLatin1String(kRetailDB));
    auto large = openDemoDatabase(o.outDir, QLatin1String(kRetailDB));
    const auto items = [](brt::db::Connection& c) { return c.query("SELECT COUNT(*) FROM STKMaster").value(0, 0).toInt(); };
    EXPECT_EQ(items(*large), 3 * items(*small)) << "the scale multiplies the items";
}

}  // namespace
