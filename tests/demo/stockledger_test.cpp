// What the stock ledger derives from the movements holds together with them:
// movements carry their date, side and positive quantity (an adjustment
// taken back is booked negative on its own side), bins their warehouse's
// branch; and the demo has what the count sheets, the ageing and the bin
// reports show.
#include "demo/support/DemoTestSupport.h"

#include "demo/DemoCatalogue.h"

#include <gtest/gtest.h>

using namespace brt::demo;
using namespace demotest;

namespace {

const DemoRule kRules[] = {
    {"movements without their date or side, or whose on-hand column is not their quantity",
     "SELECT StockCode, RecID FROM STKTxan WHERE TranDate = '' OR ABS(Onhand - ABS(Qty)) > 0.0001 OR DrCr NOT IN ('D', 'C')"},
    {"bin contents under another branch than their warehouse's",
     "SELECT N.StockCode, N.WH FROM STKBalBins N WHERE NOT EXISTS (SELECT 1 FROM SysWH W WHERE W.CO = N.CO AND "
     "W.Branch = N.Branch AND W.WH = N.WH)"},
    {"balances whose first bin is not their warehouse's pick bin",
     "SELECT StockCode, WH FROM STKBalance WHERE BinLoc1 <> CONCAT(WH, '-A1')"},
};

TEST(DemoStockLedger, MovementsAndBinsHoldTogether) { expectRulesHold(sharedDemoDir(), kRules, std::size(kRules)); }

TEST(DemoStockLedger, TheCountAndBinReportsHaveTheirCases) {
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(kRetailDB));
    const struct {
        const char* what;
        const char* sql;
    } needs[] = {
        {"empty barcodes", "SELECT StockCode FROM STKMaster WHERE Barcode = ''"},
        {"barcodes of blanks or a lone dot", "SELECT StockCode FROM STKMaster WHERE Barcode <> '' AND "
                                             "LTRIM(RTRIM(Barcode)) IN ('', '.')"},
        {"items without a bin location", "SELECT StockCode FROM STKMaster WHERE Binlocation = '' AND StockType = 'N'"},
        {"every count frequency", "SELECT CO FROM STKMaster WHERE Frequency <> '' GROUP BY CO HAVING "
                                  "COUNT(DISTINCT Frequency) = 5"},
        {"pick bins below the item's bin minimum",
         "SELECT N.StockCode FROM STKBalBins N INNER JOIN STKMaster M ON M.CO = N.CO AND M.Branch = N.Branch AND "
         "M.StockCode = N.StockCode AND M.LinkCode = '' WHERE N.Onhand < M.BinlocMin"},
        {"a bin counted twice", "SELECT StockCode FROM STKBalBins GROUP BY CO, StockCode, WH, BinLoc HAVING COUNT(*) > 1"},
        {"express items", "SELECT StockCode FROM STKMaster WHERE Express = 'Y' AND StockType = 'N'"},
        {"DC and semi-DC items", "SELECT CO FROM STKMaster GROUP BY CO HAVING COUNT(DISTINCT DCItem) = 3"},
    };
    for (const auto& n : needs) EXPECT_FALSE(rowsOf(*conn, QLatin1String(n.sql)).isEmpty()) << "the retailer has no " << n.what;
}

}  // namespace
