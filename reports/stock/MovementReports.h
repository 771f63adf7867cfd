#pragma once
// What the movement and ranking report forms share: reading a query with the
// form's own error text, the whole days of a date range, the on-hand of each
// stock code of a branch as one grouped read, and the cost and profit
// columns a user may see.
#include "core/db/ResultSet.h"
#include "reporting/forms/ReportPrintFlow.h"

#include <QStringList>
#include <vector>

#include <QString>

class QLineEdit;

// Opens the query; on a database error shows "SQL Error on " + kind + ": " +
// name + " :-", a line break and the server's message under the error
// number and routine, and answers false.
bool mv_Read(const QString& sql, brt::db::ResultSet& rows, const QString& name, const QString& routine,
             const QString& errorNo = QStringLiteral("999999"), const QString& kind = QStringLiteral("Table"));

// The whole days between two "yyyy/mm/dd" dates, without sign (1 to 31
// January gives 30).
int mv_WholeDays(const QString& from, const QString& to);

// "(SELECT CO, StockCode, SUM(Onhand) AS Onhand ... GROUP BY CO, StockCode)"
// over the branch's balances (every branch for "*ALL*"), to join on CO and
// StockCode: the on-hand of a stock code over all its link codes and
// warehouses.
QString mv_OnhandByCode(const QString& branch);

// The item code a report prints: the link code when there is one.
QString mv_PrintCode(const QString& stockCode, const QString& linkCode);

// The work table's column names.
QStringList mv_ColumnNames(const std::vector<ReportPrintFlow::WorkColumn>& columns);

// An item of a sales ranking: the rows of a stock code's link codes merged,
// the first of them in ranking order giving the item's own columns, with
// the sums of QTY, TotRebAmnt, LineTotExcl and TotCostExcl.
struct MovedItem {
    std::vector<QVariant> first;
    double qty = 0, reb = 0, excl = 0, cost = 0;
    // "S" sales value, "Q" quantity, "P" profit.
    double measure(const QString& by) const;
};
// The rows merged per stock code and ranked by their sums (highest first,
// or lowest for slow movers), ties by Units (most first), stock code and
// link code; the first `count`.
std::vector<MovedItem> mv_RankByStockCode(const brt::db::ResultSet& rows, const QString& by, bool slow, int count);
