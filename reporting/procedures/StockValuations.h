#pragma once
// Stock valued at a date: the rule the valuation reports and the embedded
// valuation procedures share. The on-hand is the sum of every balance row
// of the item's stock code in its branch (and warehouse) at the day's end;
// the costs are the first daily-cost row of the stock code for the period,
// or the master's when the date is today. An item whose period has no
// daily costs is valued at zero cost (costFound false).
//
// repproc_RST018_GenerateReport and repproc_RST019_GenerateReport (CO,
// Branch, WH, Period "yyyymm", Day "dd", CostType L/A/B, SelectItem A..G,
// PRCode, ExcludeArchivedItems Y/N, CriteriaSQL on the master alias T0):
// the summary per branch and department, and the detail per item. A
// failure answers one row: StockCode "ERROR" with ErrorMessage.
// Valuation_DC (CO, Branch, WH [, RepType D/S]): today's stock per branch
// and item (D) or per branch and department (S) at the average cost net of
// the average rebate.
#include "core/db/ResultSet.h"

#include <QString>

struct StockAtDate {
    QString co;
    QString branch;  // "*ALL*" or a branch
    QString wh;      // blank: every warehouse
    int ap = 0;      // the accounting period holding the date
    QString day;     // "01".."31"
    bool isToday = false;        // the master's costs
    bool currentPeriod = false;  // today's balance table
    bool todaysDay = false;      // the balance's Onhand column
};

// The day column of a stem ("Onhand" + "05"); any day outside 01..31
// throws std::invalid_argument, so nothing else becomes part of a name.
QString stk_DayColumn(const QString& stem, const QString& day);
QString stk_BalanceTable(const StockAtDate& at);
QString stk_OnhandColumn(const StockAtDate& at);

// The caller's master rows (its columns on STKMaster T0, its joins, its
// conditions after the company and branch, its order) with ValOnhand (NULL
// without balance rows), ValLastCost, ValAvgCost, ValRebLast, ValRebAvg and
// ValCostRow (NULL without daily costs).
QString stk_ValuationSQL(const StockAtDate& at, const QString& columns, const QString& joins, const QString& where,
                         const QString& orderBy);

struct StockCostsAtDate {
    double onhand = 0, lastCost = 0, avgCost = 0, rebateLast = 0, rebateAvg = 0;
    bool costFound = true;  // false: no daily costs for the period
};
// Row r of the valuation query, which also selected the master's
// LastCostExcl, AvgCostExcl, RebateLastExcl and RebateAvgExcl.
StockCostsAtDate stk_ItemAtDate(const brt::db::ResultSet& rows, int r, bool isToday);

// Whether an on-hand passes "Select Items": "A" always, "B" > 0, "C" < 0,
// "D" >= 0, "E" <= 0, "F" = 0, "G" <> 0, any other code never.
bool stk_SelectItemPasses(const QString& code, double onhand);

// The detail procedure's columns, in its order (the CSV export writes them).
inline constexpr const char* kValuationDetailColumns[] = {
    "StockCode", "LinkCode", "Description1", "Supplier",      "Units",    "PackCase",  "CasePall", "Onhand",
    "CostExcl",  "RebAmnt",  "NettCost",     "CostValue",     "NettCostValue", "SellExcl", "SellValue"};
inline constexpr const char* kValuationErrorCode = "ERROR";
