// Purchase-order functions of the company database.
#include "core/db/Connection.h"
#include "core/db/ProcedureRegistry.h"

// dbo.PURFunc_Get_Order_BalanceQty(CO, Branch, StockCode): the item's open
// purchase-order quantity in the branch (ordered less received, open lines).
void brt_RegisterPurchaseOrders() {
    brt::db::ProcedureRegistry::instance().addScalarFunction(
        QStringLiteral("PURFunc_Get_Order_BalanceQty"), 3, [](brt::db::Connection& conn, const QVariantList& args) {
            const auto rs = conn.query(
                QStringLiteral("SELECT SUM(OrderQty - ReceivedQty) AS Qty FROM PURORDDet WHERE CO = :co AND Branch = :br "
                               "AND StockCode = :sc AND LineStatus = 'O' AND OrderQty > ReceivedQty"),
                {{QStringLiteral("co"), args.value(0)}, {QStringLiteral("br"), args.value(1)}, {QStringLiteral("sc"), args.value(2)}});
            const QVariant v = rs.rowCount() > 0 ? rs.value(0, 0) : QVariant();
            return v.isNull() ? QVariant(0.0) : QVariant(v.toDouble());
        });
}
