// The demo's prices, price amendments, price-change sheets and standard
// promotions hold together with the stock master and the till sales, and
// offer every case the price reports select on.
#include "demo/support/DemoTestSupport.h"

#include "demo/DemoCatalogue.h"

#include <gtest/gtest.h>

using namespace brt::demo;
using namespace demotest;

namespace {

// Rows that break a rule; none must come back.
const DemoRule kRules[] = {
    {"price rows of no item",
     "SELECT P.StockCode FROM STKPrice P WHERE NOT EXISTS (SELECT 1 FROM STKMaster M WHERE M.CO = P.CO AND M.Branch = P.Branch "
     "AND M.StockCode = P.StockCode AND M.LinkCode = P.LinkCode)"},
    {"price rows whose stored GP is not their margin on the average cost",
     "SELECT P.StockCode, P.PriceCode FROM STKPrice P INNER JOIN STKMaster M ON M.CO = P.CO AND M.Branch = P.Branch AND "
     "M.StockCode = P.StockCode AND M.LinkCode = P.LinkCode WHERE P.Excl > 0 AND ABS(P.GP - ROUND((P.Excl - M.AvgCostExcl) / "
     "P.Excl * 100, 2)) > 0.005"},
    {"price codes not in the company's list",
     "SELECT P.PriceCode FROM STKPrice P WHERE NOT EXISTS (SELECT 1 FROM SysPrices S WHERE S.CO = P.CO AND S.PriceCode = "
     "P.PriceCode) AND P.PriceCode IN ('01','02','03')"},
    {"price-change lines of no sheet",
     "SELECT L.PrChgNo FROM STKPRCHGDET L WHERE NOT EXISTS (SELECT 1 FROM STKPRCHGHDR H WHERE H.CO = L.CO AND H.Branch = "
     "L.Branch AND H.PrChgNo = L.PrChgNo)"},
    {"promotion sales of no promotion line",
     "SELECT D.DocNo FROM DOCDetails D WHERE D.PromotionCode = 'CONTR' AND NOT EXISTS (SELECT 1 FROM STKCPRDet P WHERE "
     "P.CO = D.CO AND P.Branch = D.SourceBranch AND P.CPRNo = D.Text1 AND P.StockCode = D.StockCode)"},
    {"promotion sales without their stock movement",
     "SELECT D.DocNo FROM DOCDetails D WHERE D.PromotionCode = 'CONTR' AND NOT EXISTS (SELECT 1 FROM STKTxan X WHERE "
     "X.CO = D.CO AND X.Branch = D.Branch AND X.DocNo = D.DocNo AND X.StockCode = D.StockCode)"},
    {"balances that are not the sum of the movements",
     "SELECT B.Branch, B.StockCode, B.WH FROM STKBalance B WHERE ABS(B.Onhand - ISNULL((SELECT SUM(" DEMO_SIGNED_QTY("X") ") FROM STKTxan X "
     "WHERE X.CO = B.CO AND X.Branch = B.Branch AND X.StockCode = B.StockCode AND X.WH = B.WH), 0)) > 0.0001"},
};

// Cases the reports select on; each must be there.
const DemoRule kNeeds[] = {
    {"contract price at the average cost",
     "SELECT P.StockCode FROM STKPrice P INNER JOIN STKMaster M ON M.CO = P.CO AND M.Branch = P.Branch AND M.StockCode = "
     "P.StockCode AND M.LinkCode = P.LinkCode WHERE P.PriceCode = '03' AND P.Excl = M.AvgCostExcl"},
    {"contract price below the average cost",
     "SELECT P.StockCode FROM STKPrice P INNER JOIN STKMaster M ON M.CO = P.CO AND M.Branch = P.Branch AND M.StockCode = "
     "P.StockCode AND M.LinkCode = P.LinkCode WHERE P.PriceCode = '03' AND P.Excl < M.AvgCostExcl"},
    {"item without a contract price", "SELECT M.StockCode FROM STKMaster M WHERE NOT EXISTS (SELECT 1 FROM STKPrice P WHERE "
                                      "P.CO = M.CO AND P.Branch = M.Branch AND P.StockCode = M.StockCode AND P.PriceCode = '03')"},
    {"VAT rate that changed", "SELECT TaxCode FROM SysTax GROUP BY TaxCode HAVING COUNT(*) > 1"},
    {"price amendments of two branches", "SELECT COUNT(*) FROM SYSAudit WHERE FormCode LIKE 'STKPR%' HAVING COUNT(DISTINCT Branch) = 2"},
    {"price amendment of an item no longer stocked",
     "SELECT A.StockCode FROM SYSAudit A WHERE A.FormCode LIKE 'STKPR%' AND NOT EXISTS (SELECT 1 FROM STKMaster M WHERE "
     "M.CO = A.CO AND M.StockCode = A.StockCode)"},
    {"audited price-row field that is no price", "SELECT StockCode FROM SYSAudit WHERE FormCode LIKE 'STKPR%' AND FieldName <> 'Incl'"},
    {"price-change sheets of both statuses", "SELECT COUNT(*) FROM STKPRCHGHDR HAVING COUNT(DISTINCT SellStatus) = 2"},
    {"promotions of every status", "SELECT COUNT(*) FROM STKCPRHdr WHERE CPRNo LIKE 'PRM%' HAVING COUNT(DISTINCT Status) = 3"},
    {"promotion on the over cost", "SELECT CPRNo FROM STKCPRHdr WHERE PriceRule = 'A'"},
    {"item on two promotions", "SELECT StockCode FROM STKCPRDet WHERE CPRNo LIKE 'PRM01%' GROUP BY StockCode HAVING COUNT(*) > 1"},
    {"promotion return", "SELECT DocNo FROM DOCDetails WHERE PromotionCode = 'CONTR' AND TxTp = 'POSCSR'"},
    {"child pack with a pack name", "SELECT StockCode FROM STKMaster WHERE StockType = 'C' AND PackSize LIKE 'PACK %'"},
};

TEST(DemoPricing, PricesAmendmentsSheetsAndPromotionsHoldTogether) { expectRulesHold(sharedDemoDir(), kRules); }

TEST(DemoPricing, TheRetailerHasEveryCaseThePriceReportsSelectOn) {
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(kRetailDB));
    for (const DemoRule& n : kNeeds) EXPECT_FALSE(rowsOf(*conn, QLatin1String(n.sql)).isEmpty()) << "the retailer has no " << n.what;
}

}  // namespace
