/*
 * Works out how far each item's on-hand lies above or below the stock its sales call for.
 * ost_ReadPeriods has to succeed first: it fills the dates, month range and six period slots of
 * the criteria that ost_Items puts into its queries and divisions. ost_Items then reads the items
 * with their totals, reads the monthly sales in a second query, joins the two in memory and
 * applies the report type and on-hand filters. ost_Row finally lays each kept row out in the order
 * of ost_WorkColumns. Database errors are shown by open, and the callers just return false.
 */
#include "reports/stock/OverStock.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/TillReports.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

bool open(TfrmReportBase& form, const QString& sql, const char* table, const char* routine, brt::db::ResultSet& rs) {
    try {
        rs = gData.Brantel.OpenDataSet(sql);
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"),
                     QStringLiteral("SQL Error on Table: %1 :-").arg(QLatin1String(table)) + QLatin1Char('\r') + e.message(),
                     form.ReportCode(), QLatin1String(routine));
        return false;
    }
}

// Gives year and month as one number: 5 March 2024 becomes 202403. An invalid date gives 0, which
// the period slots use as their mark for unused.
int month(const QDate& d) { return d.year() * 100 + d.month(); }
// The items of the company, branch, supplier and DC choice that may be over
// or under stock (never archived, parents and plain items only).
QString itemConditions(const OverStockCriteria& c) {
    // Both item queries append this text, so each has to name STKMaster T0 and have no WHERE of
    // its own.
    QString sql = QStringLiteral(" WHERE T0.[CO] = ") + sg_Quoted(gCO);
    if (c.branch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.[Branch] = ") + sg_Quoted(c.branch);
    if (!c.supplier.isEmpty()) sql += QStringLiteral(" AND T0.[Supplier] = ") + sg_Quoted(c.supplier);
    sql += QStringLiteral(" AND T0.[Status] <> 'X' AND T0.[StockType] IN ('P','N')");
    if (c.dc != QLatin1String("A")) sql += QStringLiteral(" AND T0.[DCItem] = ") + sg_Quoted(c.dc);
    // The extra text is appended as it stands, so it has to bring its own leading " AND ".
    return sql + c.extra;
}

}  // namespace

bool ost_ReadPeriods(TfrmReportBase& form, OverStockCriteria& c) {
    brt::db::ResultSet rs;
    // The sort by AP matters: the first row gives the start of the range and the last row its end.
    if (!open(form,
              QStringLiteral("SELECT * FROM SysAP WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [AP] >= ") +
                  QString::number(c.apFrom) + QStringLiteral(" AND [AP] <= ") + QString::number(c.apTo) + QStringLiteral(" ORDER BY [AP]"),
              "SysAP", "GetPeriods", rs))
        return false;
    const auto date = [](const QVariant& v) { return QDate::fromString(v.toString().trimmed(), QStringLiteral("yyyy/MM/dd")); };
    // On either refusal the criteria are still unchanged.
    if (rs.empty() || !date(rs.value(0, "FromDate")).isValid()) {
        form.ShowStatus(QStringLiteral("Error"), QStringLiteral("To Period is Invalid"));
        return false;
    }
    c.firstDay = date(rs.value(0, "FromDate"));
    c.lastDay = date(rs.value(rs.rowCount() - 1, "ToDate"));
    // This is the difference of the dates, not an inclusive count: 2023/01/01 to 2023/03/31 gives
    // 89.
    c.periodDays = int(c.firstDay.daysTo(c.lastDay));
    // Counts calendar months with both ends included: January to March is 3 - 1 + 1 = 3, and
    // November to February is 12 + 2 - 11 + 1 = 4.
    c.periods = (c.lastDay.year() - c.firstDay.year()) * 12 + c.lastDay.month() - c.firstDay.month() + 1;
    c.statsFrom = month(c.firstDay);
    c.statsTo = month(c.lastDay);
    // Slots beyond the periods found are set to 0, so values from an earlier run cannot remain.
    // Periods after the sixth get no slot but still count in the dates and totals.
    for (int i = 0; i < 6; ++i) {
        c.ap[i] = i < rs.rowCount() ? rs.value(i, "AP").toInt() : 0;
        c.statsPeriod[i] = i < rs.rowCount() ? month(date(rs.value(i, "FromDate"))) : 0;
    }
    return true;
}

bool ost_CountAccounts(TfrmReportBase& form, const OverStockCriteria& c, long long& accounts) {
    // Each supplier once, however many items it supplies.
    QString sql = QStringLiteral("SELECT COUNT(DISTINCT T0.Supplier) AS [SupplierCnt] FROM STKMaster T0 WITH (NOLOCK)");
    // The inner join also drops suppliers without a creditor record in the gCreditorBranch branch;
    // for all buyers no such record is needed.
    if (c.buyer != QLatin1String("*ALL*"))
        sql += QStringLiteral(" INNER JOIN CRDMaster T1 ON T1.[CO] = T0.[CO] AND T1.[Account] = T0.[Supplier] AND T1.[Branch] = ") +
               sg_Quoted(gCreditorBranch) + QStringLiteral(" AND T1.[Buyer] = ") + sg_Quoted(c.buyer);
    brt::db::ResultSet rs;
    if (!open(form, sql + itemConditions(c), "CRDMaster", "Select_BuyerAccounts", rs)) return false;
    accounts = rs.empty() ? 0 : rs.value(0, 0).toLongLong();
    return true;
}

bool ost_Items(TfrmReportBase& form, const OverStockCriteria& c, std::vector<OverStockRow>& rows) {
    // The supplier's creditor record of the creditor-sharing branch: one per
    // item, so neither rows nor sales are repeated per creditor branch.
    QString sql = QStringLiteral(
        "SELECT T0.[CO], T0.Branch, ISNULL(T3.BRName, '') AS BRName, T0.Supplier AS Account, ISNULL(T2.Name, '') AS Name, "
        "T0.StockCode, T0.Description1, T0.AvgCostExcl, (SELECT SUM(B.Onhand) FROM STKBalance B WITH (NOLOCK) WHERE B.CO = "
        "T0.CO AND B.Branch = T0.Branch AND B.StockCode = T0.StockCode) AS Onhand, SUM(T1.LinkQty) AS Qty, (SELECT "
        "MAX(D.TranDate) FROM DOCDetails D WITH (NOLOCK) WHERE D.CO = T0.CO AND D.SourceBranch = T0.Branch AND D.StockCode = "
        "T0.StockCode AND D.TxTp IN ('POSCSH', 'POSASL')) AS LatestSaleDate FROM STKMaster T0 WITH (NOLOCK) LEFT OUTER JOIN "
        "STKDailyStats T1 WITH (NOLOCK) ON T0.CO = T1.CO AND T0.Branch = T1.Branch AND T0.StockCode = T1.StockCode AND "
        "T1.Period >= %1 AND T1.Period <= %2 LEFT OUTER JOIN CRDMASTER T2 ON T2.CO = T0.CO AND T2.Account = T0.Supplier AND "
        "T2.Branch = %3 LEFT OUTER JOIN SYSBRANCH T3 ON T3.CO = T0.CO AND T3.Branch = T0.Branch LEFT OUTER JOIN CrdBuyers T5 "
        "ON T5.[CO] = T2.[CO] AND T5.[BuyerCode] = T2.[Buyer]")
                      .arg(c.statsFrom)
                      .arg(c.statsTo)
                      .arg(sg_Quoted(gCreditorBranch));
    // The WHERE conditions touch T0 only, so the outer joins keep items without sales or creditor
    // record.
    sql += itemConditions(c);
    sql += QStringLiteral(
        " GROUP BY T0.[CO], T0.Branch, T3.BRName, T2.Buyer, T5.BuyerName, T0.Supplier, T2.Name, T0.StockCode, T0.Description1, "
        "T0.AvgCostExcl");
    // HAVING can test the buyer because T2.Buyer is in the GROUP BY. Items whose supplier has no
    // creditor record have a NULL buyer and fall out here.
    if (c.buyer != QLatin1String("*ALL*")) sql += QStringLiteral(" HAVING T2.[Buyer] = ") + sg_Quoted(c.buyer);
    const char* const order[] = {", T0.Supplier, T0.StockCode", ", T0.Supplier, T0.Description1", ", T0.Supplier"};
    // The clamp keeps an unexpected sequence inside the array: -1 sorts as 0, and 7 as 2.
    sql += QStringLiteral(" ORDER BY T0.[CO], T0.Branch") + QLatin1String(order[std::clamp(c.sequence, 0, 2)]);
    brt::db::ResultSet rs, sales;
    if (!open(form, sql, "STKMaster", "Load_StockItems", rs)) return false;
    QStringList periods;
    // Unused slots are skipped. The IN list below needs at least one entry, which a successful
    // ost_ReadPeriods provides through its valid first date.
    for (int p : c.statsPeriod)
        if (p) periods << QString::number(p);
    QString salesSql = QStringLiteral("SELECT Branch, StockCode, Period, SUM(LinkQty) AS LinkQty FROM STKDailyStats WITH (NOLOCK) "
                                      "WHERE CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND Period IN (%1)").arg(periods.join(QLatin1Char(',')));
    if (c.branch != QLatin1String("*ALL*")) salesSql += QStringLiteral(" AND Branch = ") + sg_Quoted(c.branch);
    if (!open(form, salesSql + QStringLiteral(" GROUP BY Branch, StockCode, Period"), "STKDailyStats", "ReadPeriodSalesStats", sales))
        return false;
    // Keyed by "branch|stock code|period", for example "01|ABC|202403"; the lookup further down
    // has to build its key in the same way.
    std::map<QString, double> perPeriod;
    for (int r = 0; r < sales.rowCount(); ++r)
        perPeriod[sales.value(r, "Branch").toString() + QLatin1Char('|') + sales.value(r, "StockCode").toString() + QLatin1Char('|') +
                  sales.value(r, "Period").toString()] = sales.value(r, "LinkQty").toDouble();
    const bool cost = gAllowViewCost.trimmed() == QLatin1String("Y");
    for (int r = 0; r < rs.rowCount(); ++r) {
        OverStockRow row{rs.value(r, "Branch").toString(), rs.value(r, "BRName").toString(), rs.value(r, "Account").toString(),
                         rs.value(r, "Name").toString(), rs.value(r, "StockCode").toString(), rs.value(r, "Description1").toString(),
                         rs.value(r, "LatestSaleDate").toString()};
        const bool hasStock = !rs.value(r, "Onhand").isNull(), hasSales = !rs.value(r, "Qty").isNull();
        const double oh = rs.value(r, "Onhand").toDouble(), q = rs.value(r, "Qty").toDouble();
        const double avgCost = rs.value(r, "AvgCostExcl").toDouble(), days = c.stockDays;
        // The daily rate sets the stock needed and the monthly average is the one shown. With 178
        // sold over 89 days and 3 periods, daily is 2 and average 59.33. A range of a single day
        // has periodDays 0 and gives a daily rate of 0 instead of a division by zero.
        const double daily = c.periodDays ? q / c.periodDays : 0, average = c.periods ? q / c.periods : 0;
        row.onhand = oh;
        row.costExcl = oh != 0 ? avgCost : 0;
        row.stkValue = oh * avgCost;
        if (hasSales) {
            row.salAvg = std::round(average);
            // Continuing the example, 30 stock days call for 2 * 30 = 60.
            row.stkLevel = std::round(daily * days);
        }
        // Positive means too much stock, negative too little: 100 on hand against 60 leaves 40. It
        // stays unrounded for the days calculation.
        const double excess = oh - daily * days;
        if (hasSales && hasStock) {
            row.diffQty = std::round(excess);
            row.diffValue = row.diffQty * row.costExcl;
            // In the example 40 / 59.33 * 30 gives 20 after rounding. Without an excess or an
            // average the field keeps its initial 9999.
            if (excess != 0 && average != 0) row.varDays = std::llround(excess / average * days);
        }
        // Over or under stock needs both a balance and sales to compare.
        const bool known = hasSales && hasStock;
        // The filters use the rounded difference, so an excess of 0.4 rounds to 0 and counts as
        // neither over nor under stock.
        if (c.type == QLatin1String("U") && !(known && row.diffQty < 0)) continue;
        if (c.type == QLatin1String("O") && !(known && row.diffQty > 0)) continue;
        const QString o = c.onhand;  // an item without balance rows holds nothing
        // Each test names the rows to drop: B keeps on-hand above zero, C below zero, D zero or
        // more, E zero or less, F exactly zero and G anything but zero. Any other code keeps all.
        if ((o == QLatin1String("B") && !(oh > 0)) || (o == QLatin1String("C") && !(oh < 0)) ||
            (o == QLatin1String("D") && !(oh >= 0)) || (o == QLatin1String("E") && !(oh <= 0)) ||
            (o == QLatin1String("F") && oh != 0) || (o == QLatin1String("G") && oh == 0))
            continue;
        // A month without sales is not in the map, and operator[] then adds it as 0.
        for (int i = 0; i < 6; ++i)
            if (c.statsPeriod[i])
                row.sales[i] = perPeriod[row.branch + QLatin1Char('|') + row.stockCode + QLatin1Char('|') + QString::number(c.statsPeriod[i])];
        // Cost figures are cleared last because diffValue is worked out from costExcl above.
        // Quantities and days stay visible to users without the cost right.
        if (!cost) row.costExcl = row.stkValue = row.diffValue = 0;
        // Rows are added to whatever the caller's vector already holds.
        rows.push_back(row);
    }
    return true;
}

// The order here is a contract with ost_Row, which fills the columns by position; a column added,
// moved or removed needs the same change there.
std::vector<ReportPrintFlow::WorkColumn> ost_WorkColumns() {
    return {{"Branch", "C", 10},  {"BRName", "C", 50},   {"Account", "C", 20},  {"Name", "C", 50},     {"STKDays", "I", 0},
            {"StockCode", "C", 25}, {"Description1", "C", 150}, {"CostExcl", "F", 0}, {"Onhand", "F", 0}, {"STKValue", "F", 0},
            {"SalMth1", "F", 0},  {"SalMth2", "F", 0},   {"SalMth3", "F", 0},   {"SalMth4", "F", 0},   {"SalMth5", "F", 0},
            {"SalMth6", "F", 0},  {"SalAvg", "F", 0},    {"StkLevel", "F", 0},  {"DiffQty", "F", 0},   {"DiffValue", "F", 0},
            {"VarDays", "F", 0},  {"LastSale", "C", 10}, {"AP1", "I", 0},       {"AP2", "I", 0},       {"AP3", "I", 0},
            {"AP4", "I", 0},      {"AP5", "I", 0},       {"AP6", "I", 0}};
}

std::vector<QVariant> ost_Row(const OverStockCriteria& c, const OverStockRow& row) {
    // The values make 28 in all: 7 here, 3 stock figures, 6 months, 4 comparison figures, the
    // variance days, the last sale and 6 periods.
    std::vector<QVariant> values{row.branch, row.brName, row.account, row.name, c.stockDays, row.stockCode, row.description};
    values.reserve(28);
    for (double v : {row.costExcl, row.onhand, row.stkValue}) values.push_back(til_NumValue(v));
    for (double s : row.sales) values.push_back(til_NumValue(s));
    for (double v : {row.salAvg, row.stkLevel, row.diffQty, row.diffValue}) values.push_back(til_NumValue(v));
    values.push_back(row.varDays);
    values.push_back(row.lastSale);
    for (int ap : c.ap) values.push_back(ap);
    return values;
}
