#include "tilldb/TillProcedures.h"

#include "core/db/Connection.h"

#include <algorithm>

namespace brt::tilldb {

using brt::db::ProcArgs;
using brt::db::procArg;

QString dropStockDataProcedureText() {
    return QStringLiteral(
        "IF  EXISTS ( SELECT * FROM sys.objects   WHERE object_id = OBJECT_ID(N'[dbo].[stkproc_STK_GetStockData]')"
        "    AND type in (N'P', N'PC')) DROP PROCEDURE [dbo].[stkproc_STK_GetStockData]");
}

QString stockDataProcedureText() {
    return QStringLiteral(
        "CREATE PROCEDURE [dbo].[stkproc_STK_GetStockData]\r\n"
        "    @CO             NVARCHAR(10),\r\n"
        "    @Branch         NVARCHAR(10),\r\n"
        "    @PriceCode      NVARCHAR(10),\r\n"
        "    @CostMethod     NVARCHAR(1),\r\n"
        "    @Start          NVARCHAR(100) = NULL,\r\n"
        "    @StockCode      NVARCHAR(50)  = NULL,\r\n"
        "    @PropCode       NVARCHAR(50)  = NULL,\r\n"
        "    @EmptiesTill    BIT           = 0,\r\n"
        "    @ReturnsVoucher BIT           = 0,\r\n"
        "    @RetnRows       INT           = 1000,\r\n"
        "    @SearchField    NVARCHAR(50)  = NULL,\r\n"
        "    @SearchText     NVARCHAR(100) = NULL\r\n"
        "AS\r\n"
        "BEGIN\r\n"
        "    SET NOCOUNT ON;\r\n"
        "\r\n"
        "    DECLARE @PageSize INT;\r\n"
        "    IF @SearchField IS NULL AND @SearchText IS NULL AND @Start IS NULL\r\n"
        "        SET @PageSize = @RetnRows;\r\n"
        "    ELSE\r\n"
        "        SET @PageSize = 2147483647;\r\n"
        "\r\n"
        "    SELECT M.RecID, M.StockCode, M.LinkCode, M.StockType, M.Description1, M.Barcode,\r\n"
        "           M.PackSize, M.CostDecimal, M.SellDecimal,\r\n"
        "           CASE WHEN @CostMethod = 'L' THEN M.LastCostExcl ELSE M.AvgCostExcl END AS CostExcl,\r\n"
        "           CASE WHEN @CostMethod = 'L' THEN M.LastCostIncl ELSE M.AvgCostIncl END AS CostIncl,\r\n"
        "           P.Excl, P.Incl\r\n"
        "      FROM STKMaster M WITH (NOLOCK)\r\n"
        "     INNER JOIN STKPrice P WITH (NOLOCK)\r\n"
        "        ON P.CO = M.CO AND P.Branch = M.Branch\r\n"
        "       AND P.StockCode = M.StockCode AND P.LinkCode = M.LinkCode\r\n"
        "       AND P.PriceCode = @PriceCode\r\n"
        "     WHERE M.CO = @CO\r\n"
        "       AND M.Branch = @Branch\r\n"
        "       AND M.StockType <> 'P'\r\n"
        "       AND M.Status <> 'X'\r\n"
        "       AND (@Start IS NULL OR M.Description1 LIKE '%' + @Start + '%')\r\n"
        "       AND (@SearchField IS NULL OR @SearchText IS NULL\r\n"
        "            OR (@SearchField = 'StockCode'    AND M.StockCode    LIKE '%' + @SearchText + '%')\r\n"
        "            OR (@SearchField = 'Description1' AND M.Description1 LIKE '%' + @SearchText + '%')\r\n"
        "            OR (@SearchField = 'Barcode'      AND M.Barcode      LIKE '%' + @SearchText + '%')\r\n"
        "            OR (@SearchField = 'SuppCode'     AND M.SuppCode     LIKE '%' + @SearchText + '%'))\r\n"
        "       AND (@StockCode IS NULL OR M.StockCode LIKE '%' + @StockCode + '%'\r\n"
        "                               OR M.Description1 LIKE '%' + @StockCode + '%')\r\n"
        "       AND (@EmptiesTill = 0 OR M.StockType IN ('E', 'K'))\r\n"
        "       AND (@ReturnsVoucher = 0 OR @PropCode IS NULL OR M.Property10 = @PropCode)\r\n"
        "     ORDER BY M.Description1\r\n"
        "    OFFSET 0 ROWS FETCH NEXT @PageSize ROWS ONLY\r\n"
        "    OPTION (OPTIMIZE FOR UNKNOWN, RECOMPILE);\r\n"
        "END\r\n");
}

namespace {

bool given(const QVariant& v) { return !v.isNull() && v.isValid(); }

// SQL Server's default comparison: case and trailing blanks do not count.
bool sameText(const QVariant& v, const char* text) {
    QString s = v.toString();
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

bool bitSet(const QVariant& v) { return given(v) && v.toBool(); }

}  // namespace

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

    const bool paged = !given(searchField) && !given(searchText) && !given(start);
    const qint64 pageSize = paged ? (given(retnRows) ? retnRows.toLongLong() : 1000) : 2147483647LL;
    const bool lastCost = given(costMethod) && sameText(costMethod, "L");

    brt::db::Params p;
    p.insert(QStringLiteral("CO"), co);
    p.insert(QStringLiteral("Branch"), branch);
    p.insert(QStringLiteral("PriceCode"), priceCode);

    QString sql = QStringLiteral("SELECT ");
    if (pageSize < 2147483647LL) sql += QStringLiteral("TOP %1 ").arg(std::max<qint64>(pageSize, 0));
    sql += QStringLiteral(
        "M.RecID, M.StockCode, M.LinkCode, M.StockType, M.Description1, M.Barcode, "
        "M.PackSize, M.CostDecimal, M.SellDecimal, ");
    sql += lastCost ? QStringLiteral("M.LastCostExcl AS CostExcl, M.LastCostIncl AS CostIncl, ")
                    : QStringLiteral("M.AvgCostExcl AS CostExcl, M.AvgCostIncl AS CostIncl, ");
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
    if (given(searchField) && given(searchText)) {
        // Only these four columns can be searched; any other name matches
        // nothing.
        const char* column = nullptr;
        for (const char* c : {"StockCode", "Description1", "Barcode", "SuppCode"})
            if (sameText(searchField, c)) column = c;
        if (column) {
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
    sql += QStringLiteral(" ORDER BY M.Description1");
    return conn.query(sql, p);
}

void registerTillProcedures() {
    brt::db::ProcedureRegistry::instance().addProcedure(QLatin1String(kStockDataProcedure), &stkproc_STK_GetStockData);
}

}  // namespace brt::tilldb
