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

}  // namespace brt::tilldb
