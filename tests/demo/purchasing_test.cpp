// The demo's stock documents, transfers, purchase orders, deal sheets and
// spiff promotions hold together with the stock movements they book, and
// offer every case the movement, transfer and purchasing reports select on.
#include "demo/support/DemoTestSupport.h"

#include "demo/DemoCatalogue.h"

#include <gtest/gtest.h>

using namespace brt::demo;
using namespace demotest;

namespace {

struct Rule {
    const char* what;
    const char* sql;
};

// Rows that break a rule; none must come back.
const Rule kRules[] = {
    {"movements not stored positive with their side",
     "SELECT StockCode, DocNo FROM STKTxan WHERE DrCr NOT IN ('D','C') OR Qty = 0 OR (Qty < 0 AND TxTp NOT IN ('STKADD', "
     "'STKADC'))"},
    {"adjustment lines of a side not stored positive",
     "SELECT DocNo FROM STKDocDet WHERE TxTp IN ('STKADD', 'STKADC') AND (Quantity <= 0 OR LinkQty <= 0 OR TotalExcl < 0)"},
    {"movements whose value or link quantity has another sign than the quantity",
     "SELECT StockCode, DocNo FROM STKTxan WHERE Amount * Qty < 0 OR LinkQty * Qty < 0"},
    {"movements without their date", "SELECT StockCode, DocNo FROM STKTxan WHERE TranDate <> TxDate OR TranDate = ''"},
    {"movements of a period outside its dates",
     "SELECT X.StockCode, X.DocNo FROM STKTxan X INNER JOIN SysAP P ON P.CO = X.CO AND P.AP = X.AP WHERE "
     "X.TranDate < P.FromDate OR X.TranDate > P.ToDate"},
    // An adjustment document's lines may carry the side they book (STKADD, STKADC).
    {"document lines of no document",
     "SELECT L.DocNo FROM STKDocDet L WHERE NOT EXISTS (SELECT 1 FROM STKDocHdr H WHERE H.CO = L.CO AND H.Branch = L.Branch "
     "AND (H.TxTp = L.TxTp OR (H.TxTp = 'STKADJ' AND L.TxTp IN ('STKADD','STKADC'))) AND H.DocNo = L.DocNo)"},
    // An adjustment document's total is what its lines add less what they deduct.
    {"documents whose total is not their lines'",
     "SELECT H.DocNo FROM STKDocHdr H WHERE ABS(H.TotalExcl - (SELECT ISNULL(SUM(CASE WHEN L.TxTp = 'STKADC' THEN -L.TotalExcl "
     "ELSE L.TotalExcl END), 0) FROM STKDocDet L WHERE "
     "L.CO = H.CO AND L.Branch = H.Branch AND (L.TxTp = H.TxTp OR (H.TxTp = 'STKADJ' AND L.TxTp IN ('STKADD','STKADC'))) "
     "AND L.DocNo = H.DocNo)) > 0.005"},
    {"transfers out booked by a transfer that never left",
     "SELECT X.DocNo FROM STKTxan X INNER JOIN STKDocHdr H ON H.CO = X.CO AND H.Branch = X.Branch AND H.TxTp = 'STKIBO' "
     "AND H.DocNo = X.DocNo WHERE X.TxTp = 'STKIBO' AND H.Status NOT IN ('7','8','9')"},
    {"transfers sent whose booked quantities differ from their lines",
     "SELECT H.DocNo FROM STKDocHdr H WHERE H.TxTp = 'STKIBO' AND H.Status IN ('7','8','9') AND ABS((SELECT SUM(L.Quantity) "
     "FROM STKDocDet L WHERE L.CO = H.CO AND L.Branch = H.Branch AND L.TxTp = H.TxTp AND L.DocNo = H.DocNo) + (SELECT "
     "ISNULL(SUM(" DEMO_SIGNED_QTY("X") "), 0) FROM STKTxan X WHERE X.CO = H.CO AND X.Branch = H.Branch AND X.TxTp = 'STKIBO' AND X.DocNo = "
     "H.DocNo)) > 0.0001"},
    {"authorised transfers not received by their target, or received before they left",
     "SELECT H.DocNo FROM STKDocHdr H WHERE H.TxTp = 'STKIBO' AND H.Status = '9' AND NOT EXISTS (SELECT 1 FROM STKDocHdr I "
     "WHERE I.CO = H.CO AND I.Branch = H.ToBranch AND I.TxTp = 'STKIBI' AND I.DocNo = H.DocNo AND I.Status = '9' AND "
     "I.TranDate >= H.TranDate AND I.TotalExcl > 0)"},
    {"transfers in booked without an authorised receipt",
     "SELECT X.DocNo FROM STKTxan X WHERE X.TxTp = 'STKIBI' AND NOT EXISTS (SELECT 1 FROM STKDocHdr I WHERE I.CO = X.CO AND "
     "I.Branch = X.Branch AND I.TxTp = 'STKIBI' AND I.DocNo = X.DocNo AND I.Status = '9')"},
    {"stock in transit that is not the transfers on their way",
     "SELECT B.Branch, B.StockCode FROM STKBalance B WHERE ABS(B.InTransit - ISNULL((SELECT SUM(L.Quantity) FROM STKDocDet L "
     "INNER JOIN STKDocHdr H ON H.CO = L.CO AND H.Branch = L.Branch AND H.TxTp = L.TxTp AND H.DocNo = L.DocNo WHERE "
     "H.CO = B.CO AND H.TxTp = 'STKIBO' AND H.Status IN ('7','8') AND H.ToBranch = B.Branch AND H.ToWH = B.WH AND "
     "L.StockCode = B.StockCode), 0)) > 0.0001"},
    {"claims on no authorised transfer to the claiming branch",
     "SELECT C.DocNo FROM STKDocHdr C WHERE C.TxTp = 'STKIBC' AND NOT EXISTS (SELECT 1 FROM STKDocHdr H WHERE H.CO = C.CO "
     "AND H.TxTp = 'STKIBO' AND H.DocNo = C.SourceIBT AND H.ToBranch = C.Branch AND H.Status = '9')"},
    {"order lines of no order",
     "SELECT D.OrderNo FROM PURORDDet D WHERE NOT EXISTS (SELECT 1 FROM PURORDHdr H WHERE H.CO = D.CO AND H.Branch = D.Branch "
     "AND H.OrderNo = D.OrderNo)"},
    {"order lines whose quantities disagree",
     "SELECT OrderNo, StockCode FROM PURORDDet WHERE Quantity <> OrderQty OR RecvQty <> ReceivedQty OR "
     "(LineStatus = 'O' AND ABS(BalQty - (Quantity - RecvQty)) > 0.0001) OR (LineStatus <> 'O' AND BalQty <> 0)"},
    {"orders whose status disagrees with their lines",
     "SELECT H.OrderNo FROM PURORDHdr H WHERE (H.Status = 'C' AND EXISTS (SELECT 1 FROM PURORDDet D WHERE D.CO = H.CO AND "
     "D.Branch = H.Branch AND D.OrderNo = H.OrderNo AND D.BalQty > 0)) OR (H.Status = 'O' AND EXISTS (SELECT 1 FROM PURORDDet "
     "D WHERE D.CO = H.CO AND D.Branch = H.Branch AND D.OrderNo = H.OrderNo AND D.RecvQty > 0)) OR (H.Status = 'D' AND "
     "EXISTS (SELECT 1 FROM PURORDDet D WHERE D.CO = H.CO AND D.Branch = H.Branch AND D.OrderNo = H.OrderNo AND "
     "D.LineStatus = 'O'))"},
    {"orders whose totals are not their lines'",
     "SELECT H.OrderNo FROM PURORDHdr H WHERE ABS(H.TotalIncl - (SELECT SUM(D.TotalIncl) FROM PURORDDet D WHERE D.CO = H.CO "
     "AND D.Branch = H.Branch AND D.OrderNo = H.OrderNo)) > 0.005"},
    {"order lines of items another supplier supplies",
     "SELECT D.OrderNo, D.StockCode FROM PURORDDet D INNER JOIN STKMaster M ON M.CO = D.CO AND M.Branch = D.Branch AND "
     "M.StockCode = D.StockCode AND M.LinkCode = '' WHERE M.Supplier <> D.Account"},
    {"received orders without the receipt of what they received",
     "SELECT D.OrderNo, D.StockCode FROM PURORDDet D INNER JOIN PURORDHdr H ON H.CO = D.CO AND H.Branch = D.Branch AND "
     "H.OrderNo = D.OrderNo WHERE D.RecvQty > 0 AND H.GRVNo <> '' AND ABS(D.RecvQty - ISNULL((SELECT SUM(X.Qty) FROM "
     "STKTxan X WHERE X.CO = D.CO AND X.Branch = D.Branch AND X.TxTp = 'STKGRV' AND X.DocNo = H.GRVNo AND X.StockCode = "
     "D.StockCode), 0)) > 0.0001"},
    {"supplier splits that do not add up to their voucher or return",
     "SELECT H.TxTp, H.GRVNo FROM STKGRVHead H INNER JOIN STKGRVHSupp S ON S.CO = H.CO AND S.Branch = H.Branch AND S.TxTp = "
     "H.TxTp AND S.GRVNo = H.GRVNo GROUP BY H.TxTp, H.GRVNo, H.DocTotalExcl, H.DocTotalIncl, H.DocTax HAVING ABS(H.DocTotalExcl - "
     "SUM(S.DocTotalExcl)) > 0.005 OR ABS(H.DocTotalIncl - SUM(S.DocTotalIncl)) > 0.005 OR ABS(H.DocTax - SUM(S.DocTax)) > 0.005"},
    // (a voucher still open is booked only when it is posted)
    {"posted receipts and returns of goods that were not booked",
     "SELECT G.GRVNo FROM STKGRVDetl G WHERE EXISTS (SELECT 1 FROM STKMaster M WHERE M.CO = G.CO AND M.Branch = G.Branch "
     "AND M.StockCode = G.StockCode AND M.LinkCode = G.LinkCode) AND NOT EXISTS (SELECT 1 FROM STKGRVHead H WHERE H.CO = "
     "G.CO AND H.Branch = G.Branch AND H.TxTp = G.TxTp AND H.GRVNo = G.GRVNo AND H.GRVStatus IN ('O', 'X')) AND ABS(G.RecvQty - ISNULL((SELECT SUM(X.Qty) FROM STKTxan "
     "X WHERE X.CO = G.CO AND X.Branch = G.Branch AND X.TxTp = G.TxTp AND X.DocNo = CAST(G.GRVNo AS nvarchar(20)) AND X.StockCode = "
     "G.StockCode), 0)) > 0.0001"},
    {"spiff lines of a promotion of another branch, or of no promotion",
     "SELECT D.DocNo FROM DOCDetails D WHERE D.PromotionType = 'C' AND NOT EXISTS (SELECT 1 FROM STKCPRHdr H WHERE "
     "H.CO = D.CO AND H.Branch = D.SourceBranch AND H.CPRNo = D.Text1)"},
    {"till lines without their document's date",
     "SELECT D.DocNo FROM DOCDetails D INNER JOIN DOCHeader H ON H.CO = D.CO AND H.Branch = D.Branch AND H.TxTp = D.TxTp "
     "AND H.DocNo = D.DocNo WHERE D.TranDate <> H.TranDate OR D.SourceBranch <> H.SourceBranch"},
    {"promotion till lines that moved no stock",
     "SELECT D.DocNo FROM DOCDetails D WHERE D.DocNo LIKE 'SP%' AND NOT EXISTS (SELECT 1 FROM STKTxan X WHERE X.CO = D.CO AND "
     "X.Branch = D.Branch AND X.DocNo = D.DocNo AND X.StockCode = D.StockCode AND X.TxTp = D.TxTp)"},
};

// Cases the reports need to tell their criteria apart.
const Rule kNeeds[] = {
    {"transfers of every status",
     "SELECT Status FROM STKDocHdr WHERE TxTp = 'STKIBO' GROUP BY Status HAVING COUNT(*) > 0 AND "
     "(SELECT COUNT(DISTINCT Status) FROM STKDocHdr WHERE TxTp = 'STKIBO') = 7"},
    {"transfers received", "SELECT DocNo FROM STKDocHdr WHERE TxTp = 'STKIBI'"},
    {"claims of both statuses",
     "SELECT COUNT(*) FROM STKDocHdr WHERE TxTp = 'STKIBC' HAVING COUNT(DISTINCT Status) = 2"},
    {"claim lines over, short and normal",
     "SELECT COUNT(*) FROM STKDocDet WHERE TxTp = 'STKIBC' HAVING COUNT(DISTINCT IBTType) = 3"},
    {"stock in transit", "SELECT StockCode FROM STKBalance WHERE InTransit > 0"},
    {"every stock movement type",
     "SELECT COUNT(*) FROM STKTxan HAVING COUNT(DISTINCT TxTp) >= 12"},
    {"issues, adjustments and transfers between warehouses",
     "SELECT COUNT(*) FROM STKDocHdr WHERE TxTp IN ('STKISS','STKADJ','STKTRI','STKTRO') HAVING COUNT(DISTINCT TxTp) = 4"},
    {"a movement of a child pack", "SELECT StockCode FROM STKTxan WHERE LinkCode <> ''"},
    {"a movement booked twice",
     "SELECT DocNo FROM STKTxan GROUP BY Branch, StockCode, LinkCode, WH, TranDate, TxTp, DocNo, Details, RefNo, DrCr, Qty, Amount "
     "HAVING COUNT(*) > 1"},
    {"details longer than the report's column", "SELECT DocNo FROM STKTxan WHERE LEN(Details) > 80"},
    {"orders of every status", "SELECT COUNT(*) FROM PURORDHdr HAVING COUNT(DISTINCT Status) = 4"},
    {"back orders", "SELECT OrderNo FROM PURORDHdr WHERE Status = 'P'"},
    {"collection cards", "SELECT OrderNo FROM PUROCHead"},
    {"lines ordered above and below the last cost",
     "SELECT COUNT(*) FROM PURORDDet D INNER JOIN STKMaster M ON M.CO = D.CO AND M.Branch = D.Branch AND M.StockCode = D.StockCode "
     "AND M.LinkCode = D.LinkCode WHERE D.BalQty > 0 HAVING SUM(CASE WHEN D.PriceExcl > M.LastCostExcl THEN 1 ELSE 0 END) > 0 "
     "AND SUM(CASE WHEN D.PriceExcl < M.LastCostExcl THEN 1 ELSE 0 END) > 0"},
    {"direct supply items on order",
     "SELECT D.StockCode FROM PURORDDet D INNER JOIN STKMaster M ON M.CO = D.CO AND M.Branch = D.Branch AND M.StockCode = "
     "D.StockCode AND M.LinkCode = D.LinkCode WHERE M.TDSS = 'Y' AND D.BalQty > 0"},
    {"deal sheets at head office and at a branch", "SELECT COUNT(*) FROM STKDEALHDR HAVING COUNT(DISTINCT Branch) >= 3"},
    {"a deal sheet of a supplier that is not a creditor",
     "SELECT DealNo FROM STKDEALHDR D WHERE NOT EXISTS (SELECT 1 FROM CRDMaster C WHERE C.CO = D.Co AND C.Account = D.Account)"},
    {"creditors without a deal sheet",
     "SELECT Account FROM CRDMaster C WHERE NOT EXISTS (SELECT 1 FROM STKDEALHDR D WHERE D.Co = C.CO AND D.Account = C.Account)"},
    {"a delivery of an item not on file",
     "SELECT GRVNo FROM STKGRVDetl G WHERE NOT EXISTS (SELECT 1 FROM STKMaster M WHERE M.CO = G.CO AND M.Branch = G.Branch "
     "AND M.StockCode = G.StockCode)"},
    {"supplier returns", "SELECT GRVNo FROM STKGRVHead WHERE TxTp = 'STKRTD'"},
    {"spiff sales, returns and a line without a representative",
     "SELECT COUNT(*) FROM DOCDetails WHERE PromotionType = 'C' HAVING COUNT(DISTINCT TxTp) = 2 AND "
     "SUM(CASE WHEN Salesrep = '' THEN 1 ELSE 0 END) > 0"},
    {"promotion lines without spiff", "SELECT CPRNo FROM STKCPRDet WHERE SpifPromo = 'N'"},
};

TEST(DemoPurchasing, DocumentsTransfersOrdersAndPromotionsHoldTogetherWithTheirMovements) {
    for (const char* db : {kRetailDB, kWholesaleDB}) {
        auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(db));
        for (const Rule& r : kRules) {
            const QStringList bad = rowsOf(*conn, QLatin1String(r.sql));
            EXPECT_TRUE(bad.isEmpty()) << db << ": " << bad.size() << " " << r.what << ", e.g. "
                                       << bad.mid(0, 3).join(" ; ").toStdString();
        }
    }
}

TEST(DemoPurchasing, TheRetailerHasEveryCaseTheReportsSelectOn) {
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(kRetailDB));
    for (const Rule& n : kNeeds) EXPECT_FALSE(rowsOf(*conn, QLatin1String(n.sql)).isEmpty()) << "the retailer has no " << n.what;
    // The wholesaler has one branch: no transfers between branches.
    auto wholesale = openDemoDatabase(sharedDemoDir(), QLatin1String(kWholesaleDB));
    EXPECT_TRUE(rowsOf(*wholesale, "SELECT DocNo FROM STKDocHdr WHERE TxTp = 'STKIBO'").isEmpty());
    EXPECT_FALSE(rowsOf(*wholesale, "SELECT OrderNo FROM PURORDHdr").isEmpty()) << "the wholesaler orders too";
}

}  // namespace
