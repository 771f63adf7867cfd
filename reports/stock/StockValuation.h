#pragma once
// Stock valued at a date, as the valuation forms share it (RST022, RST023,
// RST059, RST079): the check of the valuation date and its period and day,
// the on-hand and the four unit costs of each item at the date, "Select
// Items", the selling price valid today, parents' child packs, the value
// lines and their sums per key, and the work-table rows they become.
//
// The on-hand and the costs come from one joined query rather than three
// look-ups per item: the on-hand is the sum of every balance row of the
// item's stock code in its branch (and warehouse) at the day's end; the
// costs are the first daily-cost row of the stock code for the period, or
// the master's when the date is today. An item whose period has no daily
// costs is valued at zero cost and listed as such.
#include "core/db/ResultSet.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reporting/procedures/StockValuations.h"
#include "reporting/forms/TfrmReportBase.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QLineEdit;

// ---- the valuation date ----

struct ValuationDate {
    QString date;                // "yyyy/mm/dd"
    QString day;                 // "01".."31"
    int ap = 0;                  // the accounting period holding the date
    bool isToday = false;        // the server's date: the master's costs
    bool currentPeriod = false;  // the current period: today's balances
    bool todaysDay = false;      // the server's day of the month: the balance's Onhand column
};

// The date edit of a form and the two read-only edits its check fills.
struct ValuationDateEdits {
    QLineEdit* date = nullptr;
    QLineEdit* period = nullptr;
    QLineEdit* day = nullptr;
};

// Shows today's server date and empties the period and day.
void stv_ShowToday(const ValuationDateEdits& e);
// Leaving the date edit: a date fills the period (year and month) and the
// day; a blank one is refused with the form's error number (none: let be).
void stv_WatchDate(TfrmReportBase& form, const ValuationDateEdits& e, const QString& blankErrorNo);
// Leaving a period edit: a known period values the stock at its last day.
void stv_WatchPeriod(TfrmReportBase& form, QLineEdit* period, const ValuationDateEdits& e);
// The date part of the check, with the warehouse code of the form: a
// warehouse, a date, its accounting period (a date outside every period is
// refused), not after the current period. Sets the edits. False after the
// message, with the focus on the field.
bool stv_CheckDate(TfrmReportBase& form, const ValuationDateEdits& e, const QString& warehouse,
                   const QString& blankErrorNo, ValuationDate& at,
                   const QString& futureText = QStringLiteral("Date Selected is a Future Date"));

// The day column of a stem at the date ("Onhand" + "05"); the day is
// always checked to be 01..31 first.
QString stv_DayColumn(const QString& stem, const ValuationDate& at);
// The balance table and column that hold the on-hand at the date.
QString stv_BalanceTable(const ValuationDate& at);
QString stv_OnhandColumn(const ValuationDate& at);

// ---- "Select Items" ----

QStringList stv_SelectItems();
// Whether an on-hand passes the item code ("A" always, "B".."G" by their
// comparison, any other code never).
bool stv_SelectItemPasses(const QString& code, double onhand);

// ---- the valuation query ----

struct ValuationQuery {
    QString branch;   // "*ALL*" or a branch
    QString wh;       // blank: every warehouse
    QString columns;  // the form's own master columns ("T0.Branch, T0.StockCode, ...")
    QString joins;    // the form's own joins
    QString where;    // the form's conditions after the company and branch (" AND ...")
    QString orderBy;  // " ORDER BY ..."
};
// The master rows of the valuation by department (RST022) and by supplier
// (RST023) of a branch and warehouse (blank: every one).
ValuationQuery stv_DepartmentQuery(const QString& branch, const QString& wh);
ValuationQuery stv_SupplierQuery(const QString& branch, const QString& wh);

// The form's master rows with ValOnhand (the on-hand at the date, NULL
// without balance rows), ValLastCost, ValAvgCost, ValRebLast, ValRebAvg
// and ValCostRow (the daily-cost row, NULL when there is none).
QString stv_ValuationSQL(const ValuationQuery& q, const ValuationDate& at);

// The rule itself lives with the valuation procedures, which share it.
using ItemAtDate = StockCostsAtDate;
StockAtDate stv_StockAtDate(const QString& branch, const QString& wh, const ValuationDate& at);
// Row r of the valuation query (which also selected the master's
// LastCostExcl, AvgCostExcl, RebateLastExcl and RebateAvgExcl).
ItemAtDate stv_ItemAtDate(const brt::db::ResultSet& rows, int r, const ValuationDate& at);

// ---- selling prices and packs ----

// The first price row valid today of every item of a branch ("*ALL*":
// every branch) for a price code, read at once.
class ValuationPriceBook {
public:
    // False after a failing read was shown ("200011").
    bool load(const QString& branch, const QString& priceCode);
    static QString sql(const QString& branch, const QString& priceCode);
    double excl(const QString& branch, const QString& stockCode, const QString& linkCode) const;

private:
    QHash<QString, double> prices_;
};

struct ChildPack {
    QString stockCode, linkCode, supplier, name;
    double units = 0;
};
// The child packs (type C) of the parents of a branch ("*ALL*": every
// branch), read at once, smallest or largest first.
class ValuationPacks {
public:
    // False after a failing read was shown ("999999", routine "ProcessChildItems").
    bool load(const QString& branch, bool largestFirst, const QString& unit);
    static QString sql(const QString& branch, bool largestFirst);
    const std::vector<ChildPack>& of(const QString& branch, const QString& stockCode) const;

private:
    QHash<QString, std::vector<ChildPack>> packs_;
};

// ---- value lines ----

// The 17 amount columns of the valuation by department and by supplier.
enum ValuationAmount {
    PlusLastCost, PlusAvgCost, PlusSell, PlusSelectItem, PlusUnits, LessLastCost, LessAvgCost, LessSell, LessSelectItem,
    LessUnits, SummItems, SummUnits, SummIPlus, SummUPlus, SummIZero, SummILess, SummULess, kValuationAmounts
};
extern const char* const kValuationAmountColumns[kValuationAmounts];

struct ValuationAmounts {
    double v[kValuationAmounts] = {};
};
// The amounts of an item (or a number of packs) of on-hand q, units per
// item u, unit costs and unit selling price.
ValuationAmounts stv_Amounts(double q, double units, double lastCost, double avgCost, double price);

// The sums per key (a department, a supplier) in the order keys are met.
// Each amount is taken as the text the work-table statement would carry,
// so the sums are those the database would make of them.
class ValuationTotals {
public:
    void add(const QString& key, const QString& name, const ValuationAmounts& amounts, bool noCost);
    int size() const { return int(keys_.size()); }
    // One row per key in the columns of stv_AmountWorkTable: the key, its
    // name, the amounts, and NoCostItems (the items valued without daily
    // costs), the numbers as stv_AmountValue gives them.
    std::vector<std::vector<QVariant>> rows() const;

private:
    struct Row {
        QString name;
        ValuationAmounts sums;
        int noCost = 0;
    };
    QStringList keys_;
    QHash<QString, Row> rows_;
};

// The items valued without daily costs, listed for the report (data set 2).
class ValuationNoCostList {
public:
    void add(const QString& branch, const QString& stockCode, const QString& linkCode, const QString& description,
             double onhand);
    brt::db::ResultSet rows() const;
    int size() const { return int(rows_.size()); }

private:
    std::vector<std::vector<QVariant>> rows_;
};

// The work table of the valuations by department and by supplier: the key,
// its name, the 17 amounts and the count of items valued without daily
// costs.
std::vector<ReportPrintFlow::WorkColumn> stv_AmountWorkTable(const char* keyColumn, int keyLength, const char* nameColumn,
                                                             int nameLength);

// A value as the work-table statements write it: the general float-to-text
// conversion (15 significant digits, "." and no grouping) in SQL quotes.
QString stv_Amount(double v);
// The number stv_Amount's text stores.
double stv_AmountValue(double v);
// The SELECT of a work table for data set 1: every column, the cost
// columns blank for a user who may not view cost.
QString stv_WorkTableSelect(const QString& table, const QStringList& columns, const QStringList& costColumns,
                            const QString& tail = QString());

// ---- the run of the valuations by department and by supplier ----

// Reads the master rows with their on-hand and costs at the date, the
// selling prices and the packs at once, then hands each row that passes
// "Select Items" to the form's own step, which adds its value lines to the
// totals. False after a shown error (nothing is to be reported then).
struct ValuationExtraction {
    QString unit, routine;   // the form's code and routine, for errors
    ValuationQuery query;
    ValuationDate at;
    QString selectItem;      // "A".."G"
    QString priceCode;
    bool packsLargestFirst = false;
    std::function<void(int row, int count)> progress;  // the form's progress bar (row 1 starts it)
    std::function<void(const brt::db::ResultSet& rows, int r, const ItemAtDate& item)> value;

    brt::db::ResultSet rows;
    ValuationPriceBook prices;
    ValuationPacks packs;
    ValuationTotals totals;
    ValuationNoCostList noCost;

    // The form's status panel says what is being done; "No Stock Master
    // Records on File" when there is nothing to value.
    bool run(TfrmReportBase& form);
    // The totals into the run's work table (key and name columns with their
    // widths), data set 1 its rows (costs blank for users who may not view
    // cost) and data set 2 the items valued without daily costs, with a
    // criteria line saying how many there are.
    bool write(ReportPrintFlow& flow, const char* keyColumn, int keyLength, const char* nameColumn, int nameLength);
};

// ---- the valuation by department and its twin by supplier ----

// What tells the twins apart, as data.
struct ValuationByKeySpec {
    ReportFormSpec form;
    const char* blankDateError;  // the error number of a blank date
    const char* routine;         // the extraction's routine name in errors
    bool itemsSelectedLine;      // the criteria line "Items Selected"
    ValuationQuery (*query)(const QString& branch, const QString& wh);
    bool packsLargestFirst;
    const char* keyColumn;
    int keyLength;
    const char* nameColumn;
    int nameLength;
    bool keyIndex;  // an index on the key column of the work table
    // The form's own step: the row's value lines into x.totals.
    void (*value)(ValuationExtraction& x, const brt::db::ResultSet& rows, int r, const ItemAtDate& item);
};

// The twins' window: "Stock Branch", "Warehouse", "Select Items", the date
// "Valuation as at" with its period and day; the run of ValuationExtraction
// into the work table of the 17 amounts per key.
class TfrmValuationByKey : public TfrmReportBase {
public:
    explicit TfrmValuationByKey(const ValuationByKeySpec& spec);

protected:
    void OnShow() override;
    void ReadCriteria() override;
    bool Validate() override;
    void AddCriteriaLines() override;
    bool Extract() override;

private:
    ValuationByKeySpec spec_;
    BrtComboBox *cmbBranch_, *cmbWH_, *cmbSelectItems_;
    ValuationDateEdits edits_;
    ValuationDate at_;
    QString sSelectItem_, sPRCode_;
};

// ---- the valuation by bin location ----

// One line per stock code, link code and bin: the same bin name in two
// warehouses adds up, the unit cost stays the item's.
struct BinLine {
    QString stockCode, linkCode, description, bin;
    double onhand = 0, avgCost = 0, total = 0;
};
extern const char* const kBinLineColumns[8];
// The master rows of a branch ("*ALL*": every branch) with the bins of
// their own branch's warehouses (one warehouse when given), the form's
// additional criteria appended.
QString stv_BinValuationSQL(const QString& branch, const QString& wh, const QString& criteria);
// The lines of the query's rows whose bin quantity passes "Select Items".
std::vector<BinLine> stv_BinLines(const brt::db::ResultSet& rows, const QString& selectItem,
                                  const std::function<void(int, int)>& progress = {});
QString stv_BinLineInsert(const QString& table, const BinLine& line);
// The same line as the values of the columns of kBinLineColumns, the
// amounts as stv_AmountValue gives them.
std::vector<QVariant> stv_BinLineRow(const BinLine& line);

// ---- the pipe-separated export ----

// The text in the Windows ANSI code page (1252); characters it lacks
// become "?".
QByteArray stv_ToWindows1252(const QString& text);
// The file a typed export path names: relative paths stand under the
// program folder, and no path may leave it. False with the reason.
bool stv_ExportPath(const QString& typed, QString& path, QString& reason);
