// Selling-price procedures of the company database.
//
// GetSellPrice (CO, Branch, StockCode, LinkCode, PriceCode[, OnDate]): the
// price row of the item and price code at the branch that is valid on the
// day (today when no day is given): FromDate at or before it and ToDate at
// or after it, a blank ToDate counting as still valid. Of several valid rows
// the first written wins, as the program's own price look-up
// (sk_GetSellPrice) takes it, so every report shows the same price. One row
// with EXCL, INCL, FROMDATE, TODATE, PRICECODE; no row when the item has no
// such price.
#include "core/db/Connection.h"
#include "core/db/ProcedureRegistry.h"

#include <QDate>

void brt_RegisterSellingPrices() {
    brt::db::ProcedureRegistry::instance().addProcedure(
        QStringLiteral("GetSellPrice"), [](brt::db::Connection& conn, const brt::db::ProcArgs& args) {
            const auto arg = [&](const char* name, int position) {
                return brt::db::procArg(args, QLatin1String(name), position).toString().trimmed();
            };
            QString day = arg("OnDate", 5);
            if (day.isEmpty()) day = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
            return conn.query(
                QStringLiteral("SELECT TOP 1 Excl AS EXCL, Incl AS INCL, FromDate AS FROMDATE, ToDate AS TODATE, PriceCode AS PRICECODE "
                               "FROM STKPrice WHERE CO = :co AND Branch = :br AND StockCode = :sc AND LinkCode = :lc AND "
                               "PriceCode = :pc AND LTRIM(RTRIM(FromDate)) <= :day AND (LTRIM(RTRIM(ToDate)) = '' OR ToDate >= :day) "
                               "ORDER BY RecID"),
                {{QStringLiteral("co"), arg("CO", 0)},
                 {QStringLiteral("br"), arg("Branch", 1)},
                 {QStringLiteral("sc"), arg("StockCode", 2)},
                 {QStringLiteral("lc"), arg("LinkCode", 3)},
                 {QStringLiteral("pc"), arg("PriceCode", 4)},
                 {QStringLiteral("day"), day}});
        });
}
