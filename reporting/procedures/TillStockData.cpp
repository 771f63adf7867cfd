// The local till database's stock-data procedure on the embedded engine:
// the same parameters, filters, order and paging as the SQL Server text of
// tilldb/TillProcedures.cpp, which the schema pass creates on a server.
#include "core/db/Connection.h"
#include "core/db/ProcedureRegistry.h"
#include "tilldb/TillProcedures.h"

#include <algorithm>

namespace brt::tilldb {

using brt::db::ProcArgs;
using brt::db::procArg;

namespace {

// An argument counts as given when it holds a value, even an empty string; NULL or an invalid
// variant leaves its filter out.
bool given(const QVariant& v) { return !v.isNull() && v.isValid(); }

// SQL Server's default comparison: case and trailing blanks do not count.
bool sameText(const QVariant& v, const char* text) {
    QString s = v.toString();
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

bool bitSet(const QVariant& v) { return given(v) && v.toBool(); }

}  // namespace

// Builds one SELECT in steps: the fixed columns and join first, then a condition for each filter
// that applies. An optional value is bound beside the text that names it, so statement and
// parameters stay matched.
brt::db::ResultSet stkproc_STK_GetStockData(brt::db::Connection& conn, const ProcArgs& args) {
    const QVariant co = procArg(args, QStringLiteral("CO"), 0);
    const QVariant branch = procArg(args, QStringLiteral("Branch"), 1);
    const QVariant priceCode = procArg(args, QStringLiteral("PriceCode"), 2);
    const QVariant costMethod = procArg(args, QStringLiteral("CostMethod"), 3);
    const QVariant start = procArg(args, QStringLiteral("Start"), 4);
    const QVariant stockCode = procArg(args, QStringLiteral("StockCode"), 5);
    const QVariant propCode = procArg(args, QStringLiteral("PropCode"), 6);
    const QVariant emptiesTill = procArg(args, QStringLiteral("EmptiesTill"), 7);
    const QVariant returnsVoucher = procArg(args, QStringLiteral("ReturnsVoucher"), 8);
    const QVariant retnRows = procArg(args, QStringLiteral("RetnRows"), 9);
    const QVariant searchField = procArg(args, QStringLiteral("SearchField"), 10);
    const QVariant searchText = procArg(args, QStringLiteral("SearchText"), 11);

    // The row limit applies only while search field, search text and start are all absent; any one
    // of them lifts it, whereas a stock code filter leaves it on.
    const bool paged = !given(searchField) && !given(searchText) && !given(start);
    // Without RetnRows a page holds 1000 rows. The largest 32-bit integer stands for no limit, so
    // a RetnRows of that size or more also drops TOP.
    const qint64 pageSize = paged ? (given(retnRows) ? retnRows.toLongLong() : 1000) : 2147483647LL;
    const bool lastCost = given(costMethod) && sameText(costMethod, "L");

    brt::db::Params p;
    p.insert(QStringLiteral("CO"), co);
    p.insert(QStringLiteral("Branch"), branch);
    p.insert(QStringLiteral("PriceCode"), priceCode);

    QString sql = QStringLiteral("SELECT ");
    // TOP takes no negative count, so a RetnRows of -5 becomes TOP 0 and gives no rows; 25 gives
    // TOP 25.
    if (pageSize < 2147483647LL) sql += QStringLiteral("TOP %1 ").arg(std::max<qint64>(pageSize, 0));
    sql += QStringLiteral(
        "M.RecID, M.StockCode, M.LinkCode, M.StockType, M.Description1, M.Barcode, "
        "M.PackSize, M.CostDecimal, M.SellDecimal, ");
    // Both choices use the same two aliases, so the caller reads CostExcl and CostIncl under
    // either cost method; anything but L takes the average.
    sql += lastCost ? QStringLiteral("M.LastCostExcl AS CostExcl, M.LastCostIncl AS CostIncl, ")
                    : QStringLiteral("M.AvgCostExcl AS CostExcl, M.AvgCostIncl AS CostIncl, ");
    // The inner join drops an item that has no price row for this price code.
    sql += QStringLiteral(
        "P.Excl, P.Incl "
        "FROM STKMaster M WITH (NOLOCK) "
        "INNER JOIN STKPrice P WITH (NOLOCK) "
        "ON P.CO = M.CO AND P.Branch = M.Branch AND P.StockCode = M.StockCode AND P.LinkCode = M.LinkCode "
        "AND P.PriceCode = :PriceCode "
        "WHERE M.CO = :CO AND M.Branch = :Branch AND M.StockType <> 'P' AND M.Status <> 'X'");
    if (given(start)) {
        sql += QStringLiteral(" AND M.Description1 LIKE CONCAT('%', :Start, '%')");
        p.insert(QStringLiteral("Start"), start);
    }
    // One of the two alone adds no condition, though it has already lifted the row limit.
    if (given(searchField) && given(searchText)) {
        // Only these four columns can be searched; any other name matches
        // nothing.
        const char* column = nullptr;
        for (const char* c : {"StockCode", "Description1", "Barcode", "SuppCode"})
            if (sameText(searchField, c)) column = c;
        if (column) {
            // The column name is the constant from the list, since a name cannot be bound as a
            // value. arg fills only %1; the '%' wildcards have no digit after them and stay.
            sql += QStringLiteral(" AND M.%1 LIKE CONCAT('%', :SearchText, '%')").arg(QLatin1String(column));
            p.insert(QStringLiteral("SearchText"), searchText);
        } else {
            sql += QStringLiteral(" AND 1 = 0");
        }
    }
    if (given(stockCode)) {
        sql += QStringLiteral(
            " AND (M.StockCode LIKE CONCAT('%', :StockCode, '%') OR M.Description1 LIKE CONCAT('%', :StockCode, '%'))");
        p.insert(QStringLiteral("StockCode"), stockCode);
    }
    if (bitSet(emptiesTill)) sql += QStringLiteral(" AND M.StockType IN ('E', 'K')");
    if (bitSet(returnsVoucher) && given(propCode)) {
        sql += QStringLiteral(" AND M.Property10 = :PropCode");
        p.insert(QStringLiteral("PropCode"), propCode);
    }
    // With TOP, the order also decides which rows are kept: the first by description.
    sql += QStringLiteral(" ORDER BY M.Description1");
    return conn.query(sql, p);
}

}  // namespace brt::tilldb

// The procedure is found under this name only after this function has run.
void brt_RegisterTillStockData() {
    brt::db::ProcedureRegistry::instance().addProcedure(QLatin1String(brt::tilldb::kStockDataProcedure),
                                                        &brt::tilldb::stkproc_STK_GetStockData);
}
