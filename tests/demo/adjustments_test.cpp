// The demo's promotions, warehouse transfers, adjustments and transfer
// rebates hold together with the movements they book, and offer every case
// the promotion, transfer, adjustment and rebate reports select on.
#include "demo/support/DemoTestSupport.h"

#include "demo/DemoCatalogue.h"

#include <gtest/gtest.h>

using namespace brt::demo;
using namespace demotest;

namespace {

const DemoRule kRules[] = {
    {"warehouse transfers whose lines are not what left the one warehouse and reached the other",
     "SELECT H.DocNo FROM STKDocHdr H WHERE H.TxTp = 'STKWHT' AND H.DocNo LIKE 'WD%' AND (ABS((SELECT SUM(L.LinkQty) FROM "
     "STKDocDet L WHERE L.CO = H.CO AND L.Branch = H.Branch AND L.TxTp = H.TxTp AND L.DocNo = H.DocNo) + (SELECT "
     "ISNULL(SUM(" DEMO_SIGNED("X", "LinkQty") "), 0) FROM STKTxan X WHERE X.CO = H.CO AND X.Branch = H.Branch AND X.TxTp = 'STKWHT' AND X.DocNo = "
     "H.DocNo AND X.WH = H.FromWH)) > 0.0001 OR ABS((SELECT SUM(L.LinkQty) FROM STKDocDet L WHERE L.CO = H.CO AND L.Branch = "
     "H.Branch AND L.TxTp = H.TxTp AND L.DocNo = H.DocNo) - (SELECT ISNULL(SUM(" DEMO_SIGNED("X", "LinkQty") "), 0) FROM STKTxan X WHERE X.CO = "
     "H.CO AND X.Branch = H.Branch AND X.TxTp = 'STKWHT' AND X.DocNo = H.DocNo AND X.WH = H.ToWH)) > 0.0001)"},
    {"warehouse transfers between two branches or within one warehouse",
     "SELECT DocNo FROM STKDocHdr WHERE TxTp = 'STKWHT' AND (FromBranch <> ToBranch OR FromBranch <> Branch OR FromWH = ToWH)"},
    {"promotion lines of no promotion",
     "SELECT D.VarPromNo FROM STKVarPromDet D WHERE NOT EXISTS (SELECT 1 FROM STKVarPromHdr H WHERE H.CO = D.CO AND "
     "H.Branch = D.Branch AND H.VarPromNo = D.VarPromNo) UNION ALL SELECT D.ComboNo FROM STKComboDet D WHERE NOT EXISTS "
     "(SELECT 1 FROM STKComboHdr H WHERE H.CO = D.CO AND H.Branch = D.Branch AND H.ComboNo = D.ComboNo) UNION ALL SELECT "
     "D.VIPRewardCode FROM POSVIPRewardDet D WHERE NOT EXISTS (SELECT 1 FROM POSVIPRewardHdr H WHERE H.CO = D.CO AND "
     "H.Branch = D.Branch AND H.VIPRewardCode = D.VIPRewardCode)"},
    {"promotions that end before they start",
     "SELECT VarPromNo FROM STKVarPromHdr WHERE ToDate < FromDate UNION ALL SELECT ComboNo FROM STKComboHdr WHERE ToDate < "
     "FromDate UNION ALL SELECT VIPRewardCode FROM POSVIPRewardHdr WHERE ToDate < FromDate"},
    {"document lines without their inclusive costs",
     "SELECT DocNo FROM STKDocDet WHERE StockCode <> '' AND LastCostExcl > 0 AND (ABS(LastCostIncl - ROUND(LastCostExcl * "
     "1.15, 2)) > 0.005 OR ABS(AvgCostIncl - ROUND(AvgCostExcl * 1.15, 2)) > 0.005)"},
    {"adjustments without their unit price",
     "SELECT DocNo FROM STKTxan WHERE TxTp IN ('STKADD','STKADC') AND Qty <> 0 AND Price = 0"},
    {"rebates on lines that are no transfer between branches",
     "SELECT DocNo FROM STKDocDet WHERE RebAmnt <> 0 AND TxTp NOT IN ('STKIBO','STKIBI')"},
};

TEST(DemoAdjustments, TransfersPromotionsAndAdjustmentsHoldTogether) { expectRulesHold(sharedDemoDir(), kRules); }

TEST(DemoAdjustments, TheRetailerHasEveryCaseTheReportsSelectOn) {
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(kRetailDB));
    const DemoRule needs[] = {
        {"variant, combo and VIP promotions of two branches",
         "SELECT COUNT(*) FROM (SELECT Branch FROM STKVarPromHdr UNION ALL SELECT Branch FROM STKComboHdr UNION ALL SELECT "
         "Branch FROM POSVIPRewardHdr) P HAVING COUNT(DISTINCT Branch) = 2"},
        {"a promotion without lines",
         "SELECT H.VIPRewardCode FROM POSVIPRewardHdr H WHERE NOT EXISTS (SELECT 1 FROM POSVIPRewardDet D WHERE D.CO = H.CO "
         "AND D.Branch = H.Branch AND D.VIPRewardCode = H.VIPRewardCode)"},
        {"a promotion of a single day and one running past the month",
         "SELECT CO FROM STKComboHdr GROUP BY CO HAVING SUM(CASE WHEN FromDate = ToDate THEN 1 ELSE 0 END) > 0 AND "
         "SUM(CASE WHEN FromDate < ToDate THEN 1 ELSE 0 END) > 0"},
        {"warehouse transfer documents both ways", "SELECT Branch FROM STKDocHdr WHERE TxTp = 'STKWHT' GROUP BY Branch "
                                                   "HAVING COUNT(DISTINCT FromWH) = 2"},
        {"a transfer line of a child pack", "SELECT DocNo FROM STKDocDet WHERE TxTp = 'STKWHT' AND LinkCode <> ''"},
        {"adjustments of three calendar years' periods and both kinds",
         "SELECT COUNT(*) FROM STKTxan X INNER JOIN SysAP P ON P.CO = X.CO AND P.AP = X.AP WHERE X.TxTp IN ('STKADD','STKADC') "
         "HAVING COUNT(DISTINCT LEFT(P.FromDate, 4)) >= 2 AND COUNT(DISTINCT X.TxTp) = 2"},
        {"stock-take adjustments and others",
         "SELECT COUNT(*) FROM STKTxan WHERE TxTp IN ('STKADD','STKADC') HAVING SUM(CASE WHEN UPPER(RefNo) LIKE 'STOCK%' THEN 1 "
         "ELSE 0 END) > 0 AND SUM(CASE WHEN UPPER(RefNo) LIKE 'STOCK%' THEN 0 ELSE 1 END) > 0"},
        {"a debit adjustment taken back (a negative quantity on its own side)",
         "SELECT DocNo FROM STKTxan WHERE TxTp = 'STKADD' AND DrCr = 'D' AND Qty < 0"},
        {"a credit adjustment taken back (a negative quantity on its own side)",
         "SELECT DocNo FROM STKTxan WHERE TxTp = 'STKADC' AND DrCr = 'C' AND Qty < 0"},
        {"debit and credit adjustments", "SELECT DocNo FROM STKTxan WHERE TxTp = 'STKADC' AND DrCr = 'C' AND Qty > 0 AND EXISTS "
                                         "(SELECT 1 FROM STKTxan D WHERE D.TxTp = 'STKADD' AND D.DrCr = 'D' AND D.Qty > 0)"},
        {"unauthorised adjustments with and without a supplier, and authorised ones",
         "SELECT COUNT(*) FROM STKDocHdr WHERE TxTp IN ('STKADJ','STKCNT') HAVING SUM(CASE WHEN Status <> 'C' AND BaseDoc <> '' "
         "THEN 1 ELSE 0 END) > 0 AND SUM(CASE WHEN Status <> 'C' AND BaseDoc = '' THEN 1 ELSE 0 END) > 0 AND SUM(CASE WHEN "
         "Status = 'C' THEN 1 ELSE 0 END) > 0"},
        {"an unauthorised count without lines",
         "SELECT H.DocNo FROM STKDocHdr H WHERE H.TxTp = 'STKCNT' AND H.BaseDoc = '' AND NOT EXISTS (SELECT 1 FROM STKDocDet L "
         "WHERE L.CO = H.CO AND L.Branch = H.Branch AND L.DocNo = H.DocNo)"},
        {"a count line without an item", "SELECT DocNo FROM STKDocDet WHERE TxTp = 'STKCNT' AND StockCode = ''"},
        {"transfers of two branches under one number",
         "SELECT DocNo FROM STKDocHdr WHERE TxTp = 'STKIBO' GROUP BY DocNo HAVING COUNT(DISTINCT Branch) > 1"},
        {"transfers with and without rebates",
         "SELECT COUNT(*) FROM STKDocHdr H WHERE H.TxTp = 'STKIBO' HAVING SUM(CASE WHEN EXISTS (SELECT 1 FROM STKDocDet L WHERE "
         "L.CO = H.CO AND L.Branch = H.Branch AND L.TxTp = H.TxTp AND L.DocNo = H.DocNo AND L.RebAmnt > 0) THEN 1 ELSE 0 END) > 0 "
         "AND SUM(CASE WHEN EXISTS (SELECT 1 FROM STKDocDet L WHERE L.CO = H.CO AND L.Branch = H.Branch AND L.TxTp = H.TxTp AND "
         "L.DocNo = H.DocNo AND L.RebAmnt > 0) THEN 0 ELSE 1 END) > 0"},
        {"buyers of the buyer list on the suppliers of adjusted items",
         "SELECT X.DocNo FROM STKTxan X INNER JOIN STKMaster M ON M.CO = X.CO AND M.Branch = X.Branch AND M.StockCode = "
         "X.StockCode AND M.LinkCode = X.LinkCode INNER JOIN CRDBranchInfo D ON D.CO = X.CO AND D.Branch = X.Branch AND "
         "D.Account = M.Supplier INNER JOIN CRDBUYERS E ON E.CO = X.CO AND E.BuyerCode = D.Buyer AND E.BuyerType = 'B' WHERE "
         "X.TxTp IN ('STKADD','STKADC')"},
    };
    for (const auto& n : needs) EXPECT_FALSE(rowsOf(*conn, QLatin1String(n.sql)).isEmpty()) << "the retailer has no " << n.what;
}

}  // namespace
