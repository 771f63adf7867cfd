#include "demo/DemoOrderPerformance.h"

#include "demo/DemoSql.h"

namespace brt::demo {

void generateOrderPerformance(const GenContext& ctx, const StatementSink& sink) {
    const QString co = sqlText(ctx.database == QLatin1String("wholesale") ? QStringLiteral("02") : QStringLiteral("01"));
    // Every order that is not deleted is booked for its delivery date; one
    // in five came a day late, so it no longer matches its order's date.
    sink(QStringLiteral(
             "INSERT INTO PURDelDiary (CO, Branch, DeliveryDate, OrderNo, OrderDate, Account, ReceiveCases, GRVNo, VehicleRegNo) "
             "SELECT H.CO, H.Branch, CASE WHEN H.RecID % 5 = 0 THEN CONVERT(nvarchar(10), DATEADD(day, 1, H.DeliveryDate), 111)"
             " ELSE H.DeliveryDate END, H.OrderNo, H.OrderDate, H.Account, "
             "2 + H.RecID % 9, H.GRVNo, CASE H.RecID % 3 WHEN 0 THEN N'CA 555-101' WHEN 1 THEN N'ND 555-232' ELSE "
             "N'CY 555-747' END FROM PURORDHdr H WHERE H.CO = %1 AND H.Status <> 'D' AND H.DeliveryDate <> ''")
             .arg(co));
    // Head office's card totals: a third as ordered, a third a tenth above,
    // the rest without a card at head office.
    sink(QStringLiteral("INSERT INTO GSMOCBranch (CO, Branch, CardNo, OrderNo, TotalExcl) SELECT H.CO, H.Branch, H.OrdCardNo, "
                        "H.OrderNo, CASE WHEN H.RecID % 3 = 0 THEN H.TotalExcl ELSE ROUND(H.TotalExcl * 1.1, 2) END FROM "
                        "PURORDHdr H WHERE H.CO = %1 AND H.RecID % 3 <> 2")
             .arg(co));
    // The lines of a claim: some of the supplier's items at the claiming
    // branch (one pair in four); an item whose code ends in 5 is claimed on
    // its price alone (no link quantity: a price claim).
    sink(QStringLiteral(
             "INSERT INTO CRDCLAIMDETL (CO, Branch, ClaimNo, StockCode, LinkCode, Description1, LinkQty, Units, TotalExcl) "
             "SELECT T.CO, T.Branch, T.DocNo, M.StockCode, M.LinkCode, M.Description1, CASE WHEN M.StockCode LIKE '%5' THEN 0 ELSE "
             "((M.RecID + T.RecID) / 4) % 4 + 1 END, M.Units, CASE WHEN M.StockCode LIKE '%5' THEN ROUND(M.LastCostExcl * 0.1, 2) "
             "ELSE ROUND((((M.RecID + T.RecID) / 4) % 4 + 1) * "
             "M.LastCostExcl, 2) END FROM CRDTxans T INNER JOIN STKMaster M ON M.CO = T.CO AND M.Branch = T.SourceBranch AND "
             "M.Supplier = T.Account WHERE T.CO = %1 AND T.TxTp = 'CRDCLM' AND (M.RecID + T.RecID) % 4 = 0")
             .arg(co));
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoOrderPerformance) {
    registerGenerator({"order_performance", &generateOrderPerformance, {"company"},
        {"CRDCLAIMDETL", "GSMOCBranch", "PURDelDiary"},
        {"CRDTxans", "PURORDHdr", "STKMaster"}});
}
