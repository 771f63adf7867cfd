#pragma once
// What the store item sales summaries (RPS059 one store and day, RPS061
// every store over a date range) share: the day's document totals of a
// source branch (sales, laybye payments, returns, card takings, cost,
// customers and the till payouts of the day, replenishments not counted) and the items it sold by the
// daily statistics with today's on-hand and the branch's selling price.
#include "core/db/ResultSet.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class ReportPrintFlow;
class TfrmReportBase;
struct WorkColumn;

// The error of a read as the form shows it: its number, its text (the
// server's message follows on a new line) and the routine.
struct StoreReadError {
    const char *number, *message, *routine;
};
// Opens a read of the form; false after the error dialog.
bool sto_Open(TfrmReportBase& form, const QString& sql, const StoreReadError& error, brt::db::ResultSet& rows);

// The till payouts of POSPayOuts: every row but a replenishment of the till
// (type "POSDSR"), which is money coming into the till, not paid out of it.
inline constexpr const char* kStorePayoutsOnly = "[TxTp] <> 'POSDSR'";

// One day's documents of a source branch. Sales are the cash and account
// sales; returns are negative.
struct StoreDayTotals {
    QString tranDate, brName;
    double sales = 0, laybye = 0, salesExcl = 0, laybyeExcl = 0, costIncl = 0, costExcl = 0, creditCards = 0, payOuts = 0,
           cashReturns = 0;
    int customers = 0;  // the number of sales
};
// The days from..to (both "yyyy/mm/dd") that have documents, in date order.
bool sto_DocumentTotals(TfrmReportBase& form, const QString& branch, const QString& from, const QString& to,
                        const StoreReadError& error, std::vector<StoreDayTotals>& days);

// "yyyy/mm/dd" as the daily statistics' key: Period (yyyymm) * 100 + DayNo.
int sto_DayKey(const QString& date);

// The items a branch sold on the days from..to by the daily statistics
// (quantities in base units), ordered by description: StockCode, LinkCode,
// Description1, Units, SaleQty, Onhand (today's, every warehouse and link
// code of the stock code) and Incl (the price of priceCode in force on the
// last day, the latest to start; NULL when none).
// extraColumns, when given, are selected beside them (T0 the stock master).
QString sto_ItemsSoldSql(const QString& branch, const QString& from, const QString& to, const QString& priceCode,
                         const QString& extraColumns = QString());

// A work table of the run filled with the rows (each its values in the
// columns' order, as stt_InsertRow writes them) and read into data set n.
bool sto_Fill(ReportPrintFlow& flow, const QString& table, const std::vector<WorkColumn>& columns,
              const std::vector<std::vector<QVariant>>& rows, const QString& orderBy, int set);
