// Purchase-order functions of the company database.
#include "core/db/ProcedureRegistry.h"

// dbo.PURFunc_Get_Order_BalanceQty(CO, Branch, StockCode): the item's open
// purchase-order quantity in the branch (ordered less received, open lines;
// 0 when there are none). Given as a query, the embedded engine runs it as a
// sub-query of the statement that calls it, at a built-in's cost a row.
void brt_RegisterPurchaseOrders() {
    brt::db::ProcedureRegistry::instance().addScalarQuery(
        QStringLiteral("PURFunc_Get_Order_BalanceQty"), {QStringLiteral("co"), QStringLiteral("br"), QStringLiteral("sc")},
        QStringLiteral("SELECT ISNULL(SUM(OrderQty - ReceivedQty), 0) FROM PURORDDet WHERE CO = @co AND Branch = @br "
                       "AND StockCode = @sc AND LineStatus = 'O' AND OrderQty > ReceivedQty"),
        QStringLiteral("float"));
}
