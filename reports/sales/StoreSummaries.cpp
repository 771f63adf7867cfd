#include "reports/sales/StoreSummaries.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/TillReports.h"

bool sto_Open(TfrmReportBase& form, const QString& sql, const StoreReadError& error, brt::db::ResultSet& rows) {
    try {
        rows = gData.Brantel.OpenDataSet(sql);
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QLatin1String(error.number), QLatin1String(error.message) + QLatin1Char('\r') + e.message(),
                     QStringLiteral("Tfrm") + form.ReportCode(), QLatin1String(error.routine));
        return false;
    }
}

bool sto_DocumentTotals(TfrmReportBase& form, const QString& branch, const QString& from, const QString& to,
                        const StoreReadError& error, std::vector<StoreDayTotals>& days) {
    const QString sale = QStringLiteral("T0.[TxTp] IN ('POSCSH', 'POSASL')");
    const auto sum = [](const QString& when, const char* column) {
        return QStringLiteral("SUM(CASE WHEN %1 THEN T0.[%2] ELSE 0 END)").arg(when, QLatin1String(column));
    };
    const QString layby = QStringLiteral("T0.[TxTp] = 'POSLPM'"), ret = QStringLiteral("T0.[TxTp] IN ('POSCSR', 'POSART')");
    const QString sql =
        QStringLiteral("SELECT T0.[TranDate], T1.[BRName], ") + sum(sale, "TotalIncl") + QStringLiteral(" AS Sales, ") +
        sum(layby, "TotalIncl") + QStringLiteral(" AS Laybye, ") + sum(sale, "TotalExcl") + QStringLiteral(" AS SalesExcl, ") +
        sum(layby, "TotalExcl") + QStringLiteral(" AS LaybyeExcl, ") + sum(sale, "TotalCostIncl") + QStringLiteral(" AS CostIncl, ") +
        sum(sale, "TotalCostExcl") + QStringLiteral(" AS CostExcl, SUM(CASE WHEN ") + sale +
        QStringLiteral(" THEN 1 ELSE 0 END) AS CashSalesCnt, ") + sum(sale, "CreditCards") + QStringLiteral(" AS CreditCards, ") +
        sum(ret, "TotalIncl") +
        QStringLiteral(" * -1 AS CashReturns, (SELECT SUM(P.[Amount]) FROM POSPayOuts P WITH (NOLOCK) WHERE P.[CO] = T0.[CO] AND "
                       "P.[Branch] = T0.[SourceBranch] AND P.[PayDate] = T0.[TranDate] AND P.") + QLatin1String(kStorePayoutsOnly) +
        QStringLiteral(") AS PayOuts FROM DOCHeader T0 WITH (NOLOCK) "
                       "LEFT OUTER JOIN SysBranch T1 WITH (NOLOCK) ON (T1.[CO] = T0.[CO]) AND (T1.[Branch] = T0.[SourceBranch]) "
                       "WHERE T0.[CO] = ") +
        sg_Quoted(gCO) + QStringLiteral(" AND T0.[SourceBranch] = ") + sg_Quoted(branch) + QStringLiteral(" AND T0.[TranDate] >= ") +
        sg_Quoted(from) + QStringLiteral(" AND T0.[TranDate] <= ") + sg_Quoted(to) +
        QStringLiteral(" GROUP BY T0.[CO], T0.[SourceBranch], T1.[BRName], T0.[TranDate] ORDER BY T0.[TranDate]");
    brt::db::ResultSet rs;
    if (!sto_Open(form, sql, error, rs)) return false;
    days.clear();
    for (int r = 0; r < rs.rowCount(); ++r) {
        const auto num = [&](const char* c) { return rs.value(r, c).toDouble(); };
        StoreDayTotals d;
        d.tranDate = rs.value(r, "TranDate").toString();
        d.brName = rs.value(r, "BRName").toString();
        d.sales = num("Sales");
        d.laybye = num("Laybye");
        d.salesExcl = num("SalesExcl");
        d.laybyeExcl = num("LaybyeExcl");
        d.costIncl = num("CostIncl");
        d.costExcl = num("CostExcl");
        d.creditCards = num("CreditCards");
        d.payOuts = num("PayOuts");
        d.cashReturns = num("CashReturns");
        d.customers = rs.value(r, "CashSalesCnt").toInt();
        days.push_back(d);
    }
    return true;
}

int sto_DayKey(const QString& date) {
    const QString t = date.trimmed();
    return t.mid(0, 4).toInt() * 10000 + t.mid(5, 2).toInt() * 100 + t.mid(8, 2).toInt();
}

QString sto_ItemsSoldSql(const QString& branch, const QString& from, const QString& to, const QString& priceCode,
                         const QString& extraColumns) {
    // The day key compared as a number: Period * 100 + DayNo orders as the
    // text of the period followed by the two-digit day.
    const int fromKey = sto_DayKey(from), toKey = sto_DayKey(to);
    const QString key = QStringLiteral("(T1.[Period] * 100 + T1.[DayNo])");
    const QString days = fromKey == toKey
                             ? QStringLiteral("T1.[Period] = %1 AND T1.[DayNo] = %2").arg(fromKey / 100).arg(fromKey % 100)
                             : QStringLiteral("T1.[Period] >= %1 AND T1.[Period] <= %2 AND %3 >= %4 AND %3 <= %5")
                                   .arg(fromKey / 100).arg(toKey / 100).arg(key).arg(fromKey).arg(toKey);
    return QStringLiteral("SELECT T0.[StockCode], T0.[LinkCode], T0.[Description1], T0.[Units], SUM(T1.[SaleQty] * T0.[Units]) AS "
                          "SaleQty, (SELECT SUM(B.[Onhand]) FROM STKBalance B WITH (NOLOCK) WHERE B.[CO] = T0.[CO] AND B.[Branch] = "
                          "T0.[Branch] AND B.[StockCode] = T0.[StockCode]) AS Onhand, (SELECT TOP 1 P.[Incl] FROM STKPrice P WITH "
                          "(NOLOCK) WHERE P.[CO] = T0.[CO] AND P.[Branch] = T0.[Branch] AND P.[StockCode] = T0.[StockCode] AND "
                          "P.[LinkCode] = T0.[LinkCode] AND P.[PriceCode] = ") +
           sg_Quoted(priceCode) + QStringLiteral(" AND P.[FromDate] <= ") + sg_Quoted(to) + QStringLiteral(" AND (P.[ToDate] = '' OR P.[ToDate] >= ") +
           sg_Quoted(to) + QStringLiteral(") ORDER BY P.[FromDate] DESC, P.[RecID] DESC) AS Incl") + extraColumns +
           QStringLiteral(" FROM STKMaster T0 WITH (NOLOCK) INNER JOIN STKDailyStats T1 WITH (NOLOCK) ON (T1.[CO] = T0.[CO]) AND "
                          "(T1.[Branch] = T0.[Branch]) AND (T1.[StockCode] = T0.[StockCode]) AND (T1.[LinkCode] = T0.[LinkCode]) "
                          "WHERE T0.[CO] = ") +
           sg_Quoted(gCO) + QStringLiteral(" AND T0.[Branch] = ") + sg_Quoted(branch) + QStringLiteral(" AND ") + days +
           QStringLiteral(" AND T1.[SaleQty] <> 0 GROUP BY T0.[CO], T0.[Branch], T0.[StockCode], T0.[LinkCode], T0.[Description1], "
                          "T0.[Units] ORDER BY T0.[Description1], T0.[StockCode], T0.[LinkCode]");
}

bool sto_Fill(ReportPrintFlow& flow, const QString& table, const std::vector<WorkColumn>& columns,
              const std::vector<std::vector<QVariant>>& rows, const QString& orderBy, int set) {
    if (!flow.BeginWorkTable(columns, table)) return false;
    for (const std::vector<QVariant>& values : rows)
        if (!flow.AddWorkValues(values)) return false;
    return flow.EndWorkTable(orderBy, set, table);
}
