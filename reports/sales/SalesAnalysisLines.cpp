#include "reports/sales/SalesAnalysisLines.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"

std::vector<ReportPrintFlow::WorkColumn> sal_AnalysisColumns(bool linkCode) {
    if (linkCode)
        return {{"STOCKCODE", "C", 25}, {"LINKCODE", "C", 25}, {"DESCRIPTION1", "C", 150}, {"SUPPLIER", "C", 25},
                {"SUPPNAME", "C", 50},  {"DEPTCODE", "C", 10}, {"DEPTNAME", "C", 50},      {"FOOD", "C", 10},
                {"FOODNAME", "C", 50},  {"STATUS", "C", 1},    {"QTY", "F", 0},           {"TOTREBAMNT", "F", 0},
                {"LINETOTEXCL", "F", 0}, {"TOTCOSTEXCL", "F", 0}, {"TOTPROFIT", "F", 0},   {"NETTPROFIT", "F", 0},
                {"TOTONHAND", "F", 0},  {"UNITS", "I", 0},     {"Details", "C", 1}};
    return {{"StockCode", "C", 25}, {"Description1", "C", 150}, {"Supplier", "C", 25}, {"SuppName", "C", 50},
            {"DeptCode", "C", 10},  {"DeptName", "C", 50},      {"Food", "C", 10},     {"FoodName", "C", 50},
            {"Status", "C", 1},     {"Qty", "F", 0},            {"TotRebAmnt", "F", 0}, {"LineTotExcl", "F", 0},
            {"TotCostExcl", "F", 0}, {"TotProfit", "F", 0},     {"NettProfit", "F", 0}, {"TotOnhand", "F", 0},
            {"Units", "I", 0},      {"Details", "C", 1}};
}

bool sal_OnhandByStockCode(const QString& report, const QString& branch, std::map<QString, double>& onhand) {
    QString q = QStringLiteral("SELECT StockCode, SUM(ONHAND) AS ONHAND FROM STKBALANCE WHERE CO = ") + sg_Quoted(gCO);
    if (branch != QLatin1String("*ALL*")) q += QStringLiteral(" AND Branch = ") + sg_Quoted(branch);
    try {
        const auto b = gData.Brantel.OpenDataSet(q + QStringLiteral(" GROUP BY StockCode"));
        for (int r = 0; r < b.rowCount(); ++r) onhand[b.value(r, "StockCode").toString()] = b.value(r, "ONHAND").toDouble();
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKBalance ") + QLatin1Char('\r') + e.message(), report,
                     QStringLiteral("GetOnhand"));
        return false;
    }
}
