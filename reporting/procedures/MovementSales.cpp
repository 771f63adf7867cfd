// The sales and on-hand figures of the company database that the movement
// reports call.
//
// DailySalesStats (CO, Branch, FromDate, ToDate) and
// STK_SupplierDailySalesStats (CO, Branch, FromDate, ToDate, Account): the
// items sold in the branch ("*ALL*": every branch) between the two dates
// ("yyyy/mm/dd", both included) according to the daily sales statistics,
// one row per stock code and link code with StockCode, LinkCode,
// Description1, Quantity (in the item's own units) and LineTotalExcl; the
// supplier's version keeps the items the account supplies. One grouped
// query each.
//
// dbo.STKFunc_Get_Onhand_By_Day (CO, Branch, StockCode, Day, WH) and
// dbo.STKFunc_Get_Hist_Onhand_By_Day (CO, Branch, AP, StockCode, Day, WH):
// the item's on-hand in the warehouse at the start of that day of the open
// period (of period AP): its movements dated before the day. Given to the
// engine as queries, so a report's item list reads them as correlated
// sub-queries on the movements' item index.
#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/ProcedureRegistry.h"

namespace {

using brt::db::ProcArgs;
using brt::db::procArg;

// "yyyy/mm/dd" as the number yyyymmdd the statistics' day key makes.
qint64 dayKey(const QVariant& date) {
    QString text = date.toString().trimmed();
    text.remove(QLatin1Char('/'));
    bool ok = false;
    const qint64 key = text.toLongLong(&ok);
    if (!ok || text.size() != 8) throw brt::db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    return key;
}

brt::db::ResultSet dailySales(brt::db::Connection& conn, const ProcArgs& args, bool bySupplier) {
    brt::db::Params p;
    p.insert(QStringLiteral("co"), procArg(args, QStringLiteral("CO"), 0).toString());
    p.insert(QStringLiteral("from"), dayKey(procArg(args, QStringLiteral("FromDate"), 2)));
    p.insert(QStringLiteral("to"), dayKey(procArg(args, QStringLiteral("ToDate"), 3)));
    QString sql = QStringLiteral(
        "SELECT S.StockCode, S.LinkCode, ISNULL(MAX(M.Description1), '') AS Description1, SUM(S.SaleQty) AS Quantity, "
        "SUM(S.SaleExcl) AS LineTotalExcl FROM STKDailyStats S ");
    sql += bySupplier ? QStringLiteral("INNER JOIN ") : QStringLiteral("LEFT OUTER JOIN ");
    sql += QStringLiteral(
        "STKMaster M ON M.CO = S.CO AND M.Branch = S.Branch AND M.StockCode = S.StockCode AND M.LinkCode = S.LinkCode "
        "WHERE S.CO = :co AND S.Period * 100 + S.DayNo BETWEEN :from AND :to");
    const QString branch = procArg(args, QStringLiteral("Branch"), 1).toString().trimmed();
    if (branch.compare(QLatin1String("*ALL*"), Qt::CaseInsensitive) != 0) {
        sql += QStringLiteral(" AND S.Branch = :br");
        p.insert(QStringLiteral("br"), branch);
    }
    if (bySupplier) {
        sql += QStringLiteral(" AND M.Supplier = :acc");
        p.insert(QStringLiteral("acc"), procArg(args, QStringLiteral("Account"), 4).toString().trimmed());
    }
    sql += QStringLiteral(" GROUP BY S.StockCode, S.LinkCode ORDER BY S.StockCode, S.LinkCode");
    return conn.query(sql, p);
}

// The movements of an item in a warehouse dated before a day of a period:
// positive quantities, debits in and credits out.
QString onhandBefore(const QString& period) {
    return QStringLiteral(
               "SELECT ISNULL(SUM(CASE WHEN T.DrCr = 'D' THEN T.Qty ELSE -T.Qty END), 0) FROM STKTxan T WHERE T.CO = @co AND T.Branch = @br AND T.StockCode = @sc AND "
               "T.WH = @wh AND T.TranDate < (SELECT CONCAT(LEFT(MAX(P.FromDate), 8), RIGHT(CONCAT('0', @day), 2)) FROM SysAP P "
               "WHERE P.CO = @co AND %1)")
        .arg(period);
}

}  // namespace

void brt_RegisterMovementSales() {
    auto& registry = brt::db::ProcedureRegistry::instance();
    registry.addProcedure(QStringLiteral("DailySalesStats"),
                          [](brt::db::Connection& conn, const ProcArgs& args) { return dailySales(conn, args, false); });
    registry.addProcedure(QStringLiteral("STK_SupplierDailySalesStats"),
                          [](brt::db::Connection& conn, const ProcArgs& args) { return dailySales(conn, args, true); });
    registry.addScalarQuery(QStringLiteral("STKFunc_Get_Onhand_By_Day"),
                            {QStringLiteral("co"), QStringLiteral("br"), QStringLiteral("sc"), QStringLiteral("day"),
                             QStringLiteral("wh")},
                            onhandBefore(QStringLiteral("P.APOpen = 'Y'")), QStringLiteral("float"));
    registry.addScalarQuery(QStringLiteral("STKFunc_Get_Hist_Onhand_By_Day"),
                            {QStringLiteral("co"), QStringLiteral("br"), QStringLiteral("ap"), QStringLiteral("sc"),
                             QStringLiteral("day"), QStringLiteral("wh")},
                            onhandBefore(QStringLiteral("P.AP = @ap")), QStringLiteral("float"));
}
