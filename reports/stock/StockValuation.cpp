/*
 * Values stock at a chosen date and prepares the result for printing, by a key such as department
 * or supplier, or by bin location. For the keyed reports the form first checks the date and fills
 * a ValuationDate, from which the query, its tables and its columns are chosen.
 * ValuationExtraction::run then loads the items, selling prices and child packs and hands the
 * selected items to a callback, and write stores the totals in a work table and selects them back.
 * The bin valuation has its own query and merges its rows in memory. The last functions encode
 * text and check the file name for an export.
 */
#include "reports/stock/StockValuation.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "core/ui/BrtComboBox.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysSTK.h"
#include "reporting/run/SysTempTables.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <stdexcept>

// Names and amounts are paired by position: ValuationTotals::inserts lists these names in order
// and then the sums of v in index order. Moving a name without its index in ValuationAmounts would
// store sums under the wrong column.
const char* const kValuationAmountColumns[kValuationAmounts] = {
    "PlusLastCost", "PlusAvgCost", "PlusSell",  "PlusSelectItem", "PlusUnits", "LessLastCost",
    "LessAvgCost",  "LessSell",    "LessSelectItem", "LessUnits", "SummItems", "SummUnits",
    "SummIPlus",    "SummUPlus",   "SummIZero", "SummILess",      "SummULess"};

namespace {

// Pads to two digits, so day 7 becomes "07" and compares equal to the last two characters of a
// yyyy/mm/dd date.
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
// The general float-to-text conversion of the work-table statements.
QString general(double v) {
    // Fifteen digits drop the binary tail of a double: 0.1 + 0.2 is written as "0.3". Very small
    // or large values come out with an exponent, such as "1e-05", and are then written by
    // sg_SqlNumber instead.
    const QString s = QString::number(v, 'g', 15);
    return s.contains(QLatin1Char('e')) ? sg_SqlNumber(v) : s;
}
// Rounds a value as its text would, so that sums made in memory agree with sums of the written
// amounts.
double asWritten(double v) { return general(v).toDouble(); }

void refuseWith(TfrmReportBase& form, QWidget* field, const QString& message) {
    form.ClearStatus();
    form.ShowStatus(QStringLiteral("Error"), message);
    if (field) field->setFocus();
}

}  // namespace

// ---- the valuation date ----

void stv_ShowToday(const ValuationDateEdits& e) {
    e.date->setText(sg_GetDate(0));
    // setText does not emit editingFinished, so period and day are blanked here rather than left
    // from an earlier date. They are filled when the user leaves the date field or when
    // stv_CheckDate runs.
    e.period->clear();
    e.day->clear();
}

void stv_WatchDate(TfrmReportBase& form, const ValuationDateEdits& e, const QString& blankErrorNo) {
    // The edits are captured by value, so the caller's struct need not outlive this call. The form
    // is the context object, which ends the connection when the form is destroyed and keeps the
    // captured reference valid.
    QObject::connect(e.date, &QLineEdit::editingFinished, &form, [&form, e, blankErrorNo] {
        const QString text = e.date->text().trimmed();
        if (text.isEmpty()) {
            sg_ShowError(blankErrorNo, QStringLiteral("Enter the Valuation Date"), form.ReportCode(),
                         QStringLiteral("edDateExit"));
            e.date->setFocus();
            return;
        }
        // A preview cut from the text alone: "2024/03/15" shows period "202403" and day "15".
        // stv_CheckDate later replaces the period with the one sld_GetPeriod finds, which need not
        // be the calendar month.
        e.period->setText(text.left(4) + text.mid(5, 2));
        e.day->setText(text.right(2));
    });
}

bool stv_CheckDate(TfrmReportBase& form, const ValuationDateEdits& e, const QString& warehouse,
                   const QString& blankErrorNo, ValuationDate& at, const QString& futureText) {
    // Starts from defaults, so nothing of an earlier date remains in the caller's struct when a
    // check fails. The caller may use it only after a true result, as later refusals leave it
    // partly filled.
    at = ValuationDate();
    if (warehouse.trimmed().isEmpty()) {
        refuseWith(form, form.Combo(QStringLiteral("cmbWH")), QStringLiteral("Select a Valid Warehouse or ALL Warehoused"));
        return false;
    }
    const QString text = e.date->text().trimmed();
    if (text.isEmpty()) {
        sg_ShowError(blankErrorNo, QStringLiteral("Enter the Valuation Date"), form.ReportCode(), QStringLiteral("dxPrintClick"));
        e.date->setFocus();
        return false;
    }
    // The parse also refuses dates that do not exist, such as 2024/02/30, before the text goes to
    // the period lookup.
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid()) {
        refuseWith(form, e.date, QStringLiteral("Enter the Valuation Date as yyyy/mm/dd"));
        return false;
    }
    at.date = text;
    at.day = twoDigits(d.day());
    try {
        at.ap = sld_GetPeriod(text);
    } catch (const LookupError& err) {
        // A failed lookup is reported as an error of its own, apart from a date without a period,
        // which comes back as zero or less and is refused below.
        sg_ShowError(QStringLiteral("999999"), err.message(), form.ReportCode(), QStringLiteral("ValidateCriteria"));
        return false;
    }
    // A date no period holds has no balances or costs to value it with.
    if (at.ap <= 0) {
        // The period shown may still be the preview from stv_WatchDate, so it is cleared to match
        // the message.
        e.period->clear();
        e.day->setText(at.day);
        refuseWith(form, e.date, QStringLiteral("Date Selected is not in an Accounting Period"));
        return false;
    }
    e.period->setText(QString::number(at.ap));
    e.day->setText(at.day);
    // The limit is the current period, not today: a later day within the current period passes.
    // Period and day are already shown by now, so the user sees which period was refused.
    if (at.ap > gAP) {
        refuseWith(form, e.date, futureText);
        return false;
    }
    const QString today = sg_GetDate(0);
    // The three flags are independent facts. If today is the 15th, the 15th of an earlier period
    // sets todaysDay but neither isToday nor currentPeriod. The text comparisons rely on
    // sg_GetDate(0) giving the same yyyy/mm/dd form as the edit.
    at.isToday = text == today;
    at.currentPeriod = at.ap == gAP;
    at.todaysDay = at.day == today.right(2);
    return true;
}

// The single bridge from the form's date to the struct the stk_ functions take. A field added to
// ValuationDate has to be copied here to reach them.
StockAtDate stv_StockAtDate(const QString& branch, const QString& wh, const ValuationDate& at) {
    StockAtDate s;
    s.co = gCO;
    s.branch = branch;
    s.wh = wh;
    s.ap = at.ap;
    s.day = at.day;
    s.isToday = at.isToday;
    s.currentPeriod = at.currentPeriod;
    s.todaysDay = at.todaysDay;
    return s;
}

QString stv_DayColumn(const QString& stem, const ValuationDate& at) { return stk_DayColumn(stem, at.day); }

// Branch and warehouse are passed blank, so what is left to choose the table by is the company,
// the period, the day and the date flags.
QString stv_BalanceTable(const ValuationDate& at) { return stk_BalanceTable(stv_StockAtDate(QString(), QString(), at)); }

QString stv_OnhandColumn(const ValuationDate& at) { return stk_OnhandColumn(stv_StockAtDate(QString(), QString(), at)); }

// ---- "Select Items" ----

QStringList stv_SelectItems() {
    return {"A - All Items",
            "B - Items where Onhand > 0",
            "C - Items where Onhand < 0",
            "D - Items where Onhand >= 0",
            "E - Items where Onhand <= 0",
            "F - Items where Onhand = 0",
            "G - Items where Onhand <> 0"};
}

bool stv_SelectItemPasses(const QString& code, double q) { return stk_SelectItemPasses(code, q); }

// ---- the valuation query ----

QString stv_ValuationSQL(const ValuationQuery& q, const ValuationDate& at) {
    return stk_ValuationSQL(stv_StockAtDate(q.branch, q.wh, at), q.columns, q.joins, q.where, q.orderBy);
}

ValuationQuery stv_DepartmentQuery(const QString& branch, const QString& wh) {
    // The initialisers follow the order branch, wh, columns, joins, where, orderBy. Child rows
    // (type C) are left out of the items and read separately by ValuationPacks. The outer join
    // keeps items whose department has no STKDept row. Kits (K) are left out here but not in
    // stv_SupplierQuery, so the two reports can differ in their totals.
    return {branch, wh,
            QStringLiteral("T0.Branch, T0.StockCode, T0.LinkCode, T0.StockType, T0.Description1, T0.Units, T0.DeptCode, "
                           "T1.Description, T0.LastCostExcl, T0.AvgCostExcl, T0.RebateAvgExcl, T0.RebateLastExcl"),
            QStringLiteral(" LEFT OUTER JOIN STKDept T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.DeptCode = T0.DeptCode"),
            QStringLiteral(" AND T0.StockType NOT IN ('C','X','M','K')"),
            QStringLiteral(" ORDER BY T0.Branch, T0.DeptCode, T0.StockCode, T0.LinkCode")};
}

ValuationQuery stv_SupplierQuery(const QString& branch, const QString& wh) {
    // Creditor names are those of the creditor-share branch.
    return {branch, wh,
            QStringLiteral("T0.Branch, T0.Supplier, T1.Name, T0.StockCode, T0.LinkCode, T0.StockType, T0.Description1, "
                           "T0.Units, T0.DeptCode, T0.LastCostExcl, T0.AvgCostExcl, T0.RebateAvgExcl, T0.RebateLastExcl"),
            QStringLiteral(" LEFT OUTER JOIN CRDMaster T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = ") +
                sg_Quoted(gCreditorBranch) + QStringLiteral(" AND T1.Account = T0.Supplier"),
            QStringLiteral(" AND T0.StockType NOT IN ('C','X','M')"),
            QStringLiteral(" ORDER BY T0.Branch, T0.Supplier, T0.StockCode, T0.LinkCode")};
}

ItemAtDate stv_ItemAtDate(const brt::db::ResultSet& rows, int r, const ValuationDate& at) {
    return stk_ItemAtDate(rows, r, at.isToday);
}

// ---- selling prices and packs ----

namespace {
// The separator keeps joined codes apart: without it "A1" with "23" and "A12" with "3" would share
// the key "A123". Packs are keyed without a link code, so the children of a stock code fall under
// one key.
QString itemKey(const QString& branch, const QString& stockCode, const QString& linkCode = QString()) {
    return branch + QChar(0x1f) + stockCode + QChar(0x1f) + linkCode;
}
}  // namespace

QString ValuationPriceBook::sql(const QString& branch, const QString& priceCode) {
    QString sql = QStringLiteral("SELECT Branch, StockCode, LinkCode, FromDate, ToDate, Excl FROM STKPrice WITH (NOLOCK) "
                                 "WHERE CO = ") +
                  sg_Quoted(gCO) + QStringLiteral(" AND PriceCode = ") + sg_Quoted(priceCode);
    // For all branches the filter is dropped, and the Branch column read with the price keeps the
    // branches apart in the key.
    if (branch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND Branch = ") + sg_Quoted(branch);
    // The order decides which price wins, since load keeps the first valid row it meets for an
    // item.
    return sql + QStringLiteral(" ORDER BY RecID");
}

bool ValuationPriceBook::load(const QString& branch, const QString& priceCode) {
    // Emptied before the read, so a failed load leaves no prices of another branch or price code
    // behind.
    prices_.clear();
    const QString sql = ValuationPriceBook::sql(branch, priceCode);
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("200011"), QStringLiteral("SQL Error Reading : STKPRICE ") + kCR + e.message(),
                     QStringLiteral("SysSTK"), QStringLiteral("sk_GetSellPrice"));
        return false;
    }
    // The first row valid today of each item, as sk_GetSellPrice finds it.
    const QDate today = QDate::currentDate();
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString key = itemKey(rs.value(r, 0).toString(), rs.value(r, 1).toString(), rs.value(r, 2).toString());
        // If the rows with RecID 10 and 12 are both valid, 10 is kept. If 10 has expired it is
        // skipped without taking the key, and 12 is used.
        if (prices_.contains(key) || !sk_PriceValidOn(rs.value(r, 3).toString(), rs.value(r, 4).toString(), today)) continue;
        prices_.insert(key, rs.value(r, 5).toDouble());
    }
    return true;
}

double ValuationPriceBook::excl(const QString& branch, const QString& stockCode, const QString& linkCode) const {
    // An item without a valid price is valued at a selling price of 0, the same as one priced at
    // 0.
    return prices_.value(itemKey(branch, stockCode, linkCode), 0.0);
}

QString ValuationPacks::sql(const QString& branch, bool largestFirst) {
    QString sql = QStringLiteral("SELECT T0.Branch, T0.StockCode, T0.LinkCode, T0.Units, T0.Supplier, T1.Name FROM STKMaster T0 "
                                 "WITH (NOLOCK) LEFT OUTER JOIN CRDMaster T1 WITH (NOLOCK) ON T1.CO = T0.CO AND "
                                 "T1.Branch = ") +
                  sg_Quoted(gCreditorBranch) + QStringLiteral(" AND T1.Account = T0.Supplier WHERE T0.CO = ") + sg_Quoted(gCO);
    if (branch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(branch);
    // The sort by Units sets the order in which of() returns the packs of an item: 24, 12, 6 with
    // largestFirst, otherwise 6, 12, 24. LinkCode settles packs of equal size, so the order is the
    // same on each run.
    return sql + QStringLiteral(" AND T0.StockType = ") + sg_Quoted(QStringLiteral("C")) +
           QStringLiteral(" ORDER BY T0.Branch, T0.StockCode, T0.Units ") +
           (largestFirst ? QStringLiteral("DESC") : QStringLiteral("ASC")) + QStringLiteral(", T0.LinkCode");
}

bool ValuationPacks::load(const QString& branch, bool largestFirst, const QString& unit) {
    packs_.clear();
    const QString sql = ValuationPacks::sql(branch, largestFirst);
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: StkMaster :-") + kCR + e.message(), unit,
                     QStringLiteral("ProcessChildItems"));
        return false;
    }
    // Rows are appended as they arrive, which carries the query's order into the list of each
    // parent. Units, column 3, is given last because the initialiser follows the field order of
    // ChildPack.
    for (int r = 0; r < rs.rowCount(); ++r)
        packs_[itemKey(rs.value(r, 0).toString(), rs.value(r, 1).toString())].push_back(
            {rs.value(r, 1).toString(), rs.value(r, 2).toString(), rs.value(r, 4).toString(), rs.value(r, 5).toString(),
             rs.value(r, 3).toDouble()});
    return true;
}

const std::vector<ChildPack>& ValuationPacks::of(const QString& branch, const QString& stockCode) const {
    // Static, so that the returned reference stays valid for an item without packs. A reference to
    // a found list holds only until the next load, which clears packs_.
    static const std::vector<ChildPack> none;
    const auto it = packs_.constFind(itemKey(branch, stockCode));
    return it == packs_.constEnd() ? none : *it;
}

// ---- value lines ----

ValuationAmounts stv_Amounts(double q, double u, double lastCost, double avgCost, double price) {
    ValuationAmounts a;
    if (q > 0) {
        a.v[PlusLastCost] = q * lastCost;
        a.v[PlusAvgCost] = q * avgCost;
        a.v[PlusSell] = q * price;
        a.v[PlusSelectItem] = 1;
        a.v[PlusUnits] = u * q;
        a.v[SummUPlus] = u * q;
        a.v[SummIPlus] = 1;
    } else if (q < 0) {
        // The signs are turned so that shortages add up as positive amounts. With q = -3, u = 12
        // and a last cost of 10, LessLastCost is 30 and LessUnits is 36, while SummUnits below
        // keeps its sign and is -36.
        a.v[LessLastCost] = -(q * lastCost);
        a.v[LessAvgCost] = -(q * avgCost);
        a.v[LessSell] = -(q * price);
        a.v[LessUnits] = -(u * q);
        a.v[SummULess] = -(u * q);
        // Item counts, unlike the amounts, stay negative: five items below zero add up to -5 in
        // SummILess and LessSelectItem.
        a.v[SummILess] = -1;
        a.v[LessSelectItem] = -1;
    } else {
        a.v[SummIZero] = 1;
    }
    // Set for positive, negative and zero on-hand alike, so SummItems counts each item valued.
    a.v[SummItems] = 1;
    a.v[SummUnits] = u * q;
    return a;
}

void ValuationTotals::add(const QString& key, const QString& name, const ValuationAmounts& amounts, bool noCost) {
    auto it = rows_.find(key);
    if (it == rows_.end()) {
        // keys_ remembers the order in which keys first arrive, and inserts writes the rows in
        // that order. The name given with the first item of a key is kept; later names for it are
        // ignored.
        keys_ << key;
        it = rows_.insert(key, Row{name, {}, 0});
    }
    // Amounts are rounded to their written form before adding, so the total equals the sum of the
    // amounts as they would be stored one by one.
    for (int i = 0; i < kValuationAmounts; ++i) it->sums.v[i] += asWritten(amounts.v[i]);
    if (noCost) ++it->noCost;
}

QStringList ValuationTotals::inserts(const QString& table, const QString& keyColumn, int keyLength,
                                     const QString& nameColumn, int nameLength) const {
    QStringList columns{keyColumn, nameColumn};
    for (const char* c : kValuationAmountColumns) columns << QLatin1String(c);
    columns << QStringLiteral("NoCostItems");
    QStringList out;
    for (const QString& key : keys_) {
        const Row& row = rows_[key];
        // Key and name are cut to the lengths the work table was created with, so write passes the
        // same lengths to both. Grouping has already been done on the full key, so two keys that
        // are alike after the cut remain two rows.
        QStringList values{sg_Quoted(key.left(keyLength)), sg_Quoted(row.name.left(nameLength))};
        for (double v : row.sums.v) values << stv_Amount(v);
        values << stv_Amount(row.noCost);
        out << QStringLiteral(" INSERT INTO ") + table + QStringLiteral(" ( ") + columns.join(QStringLiteral(", ")) +
                   QStringLiteral(" ) VALUES ( ") + values.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    return out;
}

void ValuationNoCostList::add(const QString& branch, const QString& stockCode, const QString& linkCode,
                              const QString& description, double onhand) {
    rows_.push_back({branch, stockCode, linkCode, description, onhand});
}

brt::db::ResultSet ValuationNoCostList::rows() const {
    using brt::db::ColumnType;
    // The columns stand in the order in which add stores its values, since rows are copied over by
    // position.
    brt::db::ResultSet rs({{QStringLiteral("Branch"), ColumnType::Text},
                           {QStringLiteral("StockCode"), ColumnType::Text},
                           {QStringLiteral("LinkCode"), ColumnType::Text},
                           {QStringLiteral("Description1"), ColumnType::Text},
                           {QStringLiteral("Onhand"), ColumnType::Float}});
    for (const auto& r : rows_) rs.addRow(r);
    return rs;
}

// The number is sent as quoted text and converted by the server to the type of the column.
QString stv_Amount(double v) { return sg_Quoted(general(v)); }

std::vector<ReportPrintFlow::WorkColumn> stv_AmountWorkTable(const char* keyColumn, int keyLength, const char* nameColumn,
                                                             int nameLength) {
    std::vector<ReportPrintFlow::WorkColumn> columns{{keyColumn, "C", keyLength}, {nameColumn, "C", nameLength}};
    for (const char* c : kValuationAmountColumns) columns.push_back({c, "F", 0});
    // NoCostItems is not among kValuationAmountColumns, so it is added by hand here, in inserts
    // and in the select of write. The three places must agree.
    columns.push_back({"NoCostItems", "F", 0});
    return columns;
}

QString stv_WorkTableSelect(const QString& table, const QStringList& columns, const QStringList& costColumns,
                            const QString& tail) {
    // Costs print only for users whose rights let them see costs.
    const bool viewCost = gAllowViewCost.trimmed() == QLatin1String("Y");
    QStringList list;
    // The alias keeps the column in the result under its own name, for example "NULL AS
    // PlusLastCost", so the set of columns is the same for all users. A right other than "Y",
    // blank included, hides the costs.
    for (const QString& c : columns)
        list << (!viewCost && costColumns.contains(c) ? QStringLiteral("NULL AS ") + c : c);
    return QStringLiteral("SELECT ") + list.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table + tail;
}

// ---- the run of the valuations by department and by supplier ----

bool ValuationExtraction::run(TfrmReportBase& form) {
    form.ShowStatus(QStringLiteral("Info"), QStringLiteral("Counting Extracted Data....."));
    const QString sql = stv_ValuationSQL(query, at);
    try {
        rows = gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        form.ClearStatus();
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error reading STKMaster : ") + kCR + e.message(), unit, routine);
        return false;
    }
    // Both loads come before the loop because the value callback may look up prices and packs for
    // any row. They show their own errors, so only the status is cleared here.
    if (!prices.load(query.branch, priceCode) || !packs.load(query.branch, packsLargestFirst, unit)) {
        form.ClearStatus();
        return false;
    }
    const int count = rows.rowCount();
    form.ShowStatus(QStringLiteral("Info"), QStringLiteral("Processing : %1 Records....").arg(count));
    for (int r = 0; r < count; ++r) {
        if (progress) progress(r + 1, count);
        const ItemAtDate item = stv_ItemAtDate(rows, r, at);
        // The selection comes first, so an item left out by it is neither valued nor listed as
        // lacking a cost.
        if (!stv_SelectItemPasses(selectItem, item.onhand)) continue;
        if (!item.costFound)
            noCost.add(rows.value(r, QStringLiteral("Branch")).toString(), rows.value(r, QStringLiteral("StockCode")).toString(),
                       rows.value(r, QStringLiteral("LinkCode")).toString(),
                       rows.value(r, QStringLiteral("Description1")).toString(), item.onhand);
        // The totals are left to this callback; run adds nothing to them itself. Unlike progress,
        // value is called without a test, so it must be set before run.
        value(rows, r, item);
    }
    form.ClearStatus();
    // An empty result is still a success: the caller goes on to write an empty work table, with
    // this message left in the status.
    if (count == 0) form.ShowStatus(QStringLiteral("Error"), QStringLiteral("No Stock Master Records on File"));
    return true;
}

bool ValuationExtraction::write(ReportPrintFlow& flow, const char* keyColumn, int keyLength, const char* nameColumn,
                                int nameLength) {
    // The table has to be begun before its name is asked for, and ended before it is selected
    // from. A failure at any of these steps stops the report.
    if (!flow.BeginWorkTable(stv_AmountWorkTable(keyColumn, keyLength, nameColumn, nameLength))) return false;
    const QString table = flow.WorkTable();
    for (const QString& insert : totals.inserts(table, QLatin1String(keyColumn), keyLength, QLatin1String(nameColumn), nameLength))
        if (!flow.AddWorkRow(insert)) return false;
    if (!flow.EndWorkTable()) return false;
    QStringList columns{QLatin1String(keyColumn), QLatin1String(nameColumn)};
    for (const char* c : kValuationAmountColumns) columns << QLatin1String(c);
    columns << QStringLiteral("NoCostItems");
    // The four cost amounts are masked for users without the right to see costs; selling values
    // and units stay visible.
    flow.UseSelect(stv_WorkTableSelect(table, columns,
                                       {QStringLiteral("PlusLastCost"), QStringLiteral("PlusAvgCost"),
                                        QStringLiteral("LessLastCost"), QStringLiteral("LessAvgCost")}));
    // The items without a cost go to the report straight from memory and are not stored in the
    // work table. The criteria line below appears only when there are some.
    flow.UseRows(noCost.rows(), 2);
    if (noCost.size() > 0)
        flow.Line(QStringLiteral("Valued at Zero Cost"),
                  QStringLiteral("%1 items without daily costs for period %2").arg(noCost.size()).arg(at.ap));
    return true;
}

// ---- the valuation by department and its twin by supplier ----

TfrmValuationByKey::TfrmValuationByKey(const ValuationByKeySpec& spec) : TfrmReportBase(spec.form), spec_(spec) {
    cmbBranch_ = addBranchCombo(QStringLiteral("Stock Branch"), BranchPreset::StockOwnOrAll);
    cmbWH_ = addWarehouseCombo(QStringLiteral("Warehouse"));
    cmbSelectItems_ = addCombo(QStringLiteral("cmbSelectItems"), QStringLiteral("Select Items"), stv_SelectItems());
    edits_.date = addDateEdit(QStringLiteral("edDate"), QStringLiteral("Valuation as at"));
    edits_.period = addTextEdit(QStringLiteral("edPeriod"), QStringLiteral("Period"), true);
    edits_.day = addTextEdit(QStringLiteral("edDay"), QStringLiteral("Day"), true);
    // Must follow the three assignments above, because the handler copies edits_ as it stands at
    // this moment.
    stv_WatchDate(*this, edits_, QLatin1String(spec_.blankDateError));
}

void TfrmValuationByKey::OnShow() {
    sPRCode_ = gPriceCode;
    stv_ShowToday(edits_);
    edits_.date->setFocus();
}

void TfrmValuationByKey::ReadCriteria() { sSelectItem_ = code(cmbSelectItems_); }

bool TfrmValuationByKey::Validate() {
    // Fills at_, which Extract uses for the query, so Extract depends on a successful Validate.
    return stv_CheckDate(*this, edits_, sWH, QLatin1String(spec_.blankDateError), at_);
}

void TfrmValuationByKey::AddCriteriaLines() {
    line(QStringLiteral("Branch"), cmbBranch_);
    line(QStringLiteral("Warehouse"), cmbWH_);
    line(QStringLiteral("Valuation Date"), edits_.date->text());
    line(QStringLiteral("Selling Price"), sPRCode_);
    if (spec_.itemsSelectedLine) line(QStringLiteral("Items Selected"), cmbSelectItems_);
}

bool TfrmValuationByKey::Extract() {
    ValuationExtraction x;
    x.unit = ReportCode();
    x.routine = QLatin1String(spec_.routine);
    // The warehouse limits the on-hand only.
    x.query = spec_.query(sSourceBranch, sWH == QLatin1String("*ALL*") ? QString() : sWH);
    x.at = at_;
    x.selectItem = sSelectItem_;
    x.priceCode = sPRCode_;
    x.packsLargestFirst = spec_.packsLargestFirst;
    // The progress display starts with the first row, so a failed query or an empty result does
    // not open it.
    x.progress = [this](int row, int count) {
        if (row == 1) StartProgress();
        StepProgress(row, count);
    };
    // x is captured by reference because the callback must add to the same totals that write reads
    // afterwards. The callback is kept inside x, so it does not outlive it.
    x.value = [&x, this](const brt::db::ResultSet& rows, int r, const ItemAtDate& item) { spec_.value(x, rows, r, item); };
    const bool ok = x.run(*this);
    // Called before the result is tested, so the progress display is also closed after a failed
    // run.
    EndProgress();
    if (!ok || !x.write(flow(), spec_.keyColumn, spec_.keyLength, spec_.nameColumn, spec_.nameLength)) return false;
    // The index is created after write has filled the table. Its name is the table name without
    // its first two characters, followed by "idx01".
    if (spec_.keyIndex)
        stt_CreateIndex(sTempFileName, sTempFileName.mid(2) + QStringLiteral("idx01"),
                        QStringLiteral("[") + QLatin1String(spec_.keyColumn) + QStringLiteral("]"));
    return true;
}

// ---- the valuation by bin location ----

const char* const kBinLineColumns[8] = {"StockCode",  "LinkCode", "Description1", "Onhand",
                                        "AvgCostExcl", "TotalValue", "BinLoc",      "BinOnhand"};

QString stv_BinValuationSQL(const QString& branch, const QString& wh, const QString& criteria) {
    // A warehouse belongs to one branch: each master row meets the bins of
    // its own branch's warehouses only.
    QString sql = QStringLiteral(
                      "SELECT T0.[Branch], T0.[StockCode], T0.[LinkCode], T0.[Description1],  T0.[AvgCostExcl], "
                      "T1.[BinLoc], T1.[Onhand] AS BinOnhand  FROM STKMaster T0 WITH (NOLOCK)  LEFT OUTER JOIN (SELECT "
                      "N.[CO], W.[Branch], N.[StockCode], N.[WH], N.[BinLoc], N.[Onhand] FROM STKBalBins N WITH (NOLOCK) "
                      "INNER JOIN SysWH W WITH (NOLOCK) ON W.[CO] = N.[CO] AND W.[WH] = N.[WH]) T1    ON T1.[CO] = T0.[CO] "
                      "   AND T1.[Branch] = T0.[Branch]   AND T1.[StockCode] = T0.[StockCode]  WHERE T0.[CO] = ") +
                  sg_Quoted(gCO);
    if (branch != QLatin1String("*ALL*")) sql += QStringLiteral("  AND T0.[Branch] = ") + sg_Quoted(branch);
    // A condition on T1 drops the rows where the outer join found no bin. With a warehouse chosen,
    // items without bins therefore disappear; without one they stay, with empty bin columns.
    if (!wh.trimmed().isEmpty()) sql += QStringLiteral("  AND T1.[WH] = ") + sg_Quoted(wh);
    return sql + QStringLiteral("   AND T0.[StockType] NOT IN ('C','X','M')") + criteria +
           QStringLiteral(" ORDER BY T0.[Branch], T0.[StockCode], T1.[BinLoc] ");
}

std::vector<BinLine> stv_BinLines(const brt::db::ResultSet& rows, const QString& selectItem,
                                  const std::function<void(int, int)>& progress) {
    std::vector<BinLine> out;
    // Holds positions in out rather than pointers, because push_back may move the lines in memory.
    QHash<QString, size_t> at;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (progress) progress(r + 1, rows.rowCount());
        const double qty = rows.value(r, QStringLiteral("BinOnhand")).toDouble();
        // The selection is applied to the quantity of a single bin row, before rows are merged,
        // and not to the item's total.
        if (!stv_SelectItemPasses(selectItem, qty)) continue;
        BinLine l{rows.value(r, QStringLiteral("StockCode")).toString(), rows.value(r, QStringLiteral("LinkCode")).toString(),
                  rows.value(r, QStringLiteral("Description1")).toString(), rows.value(r, QStringLiteral("BinLoc")).toString(),
                  asWritten(qty), rows.value(r, QStringLiteral("AvgCostExcl")).toDouble(), 0};
        l.total = asWritten(qty * l.avgCost);
        const QString key = l.stockCode + QChar(0x1f) + l.linkCode + QChar(0x1f) + l.bin;
        // Rows alike in stock code, link code and bin, as from two branches, become one line.
        // Description and average cost stay those of the first row, while totals add up at each
        // row's own cost: 10 at 2.00 and 5 at 3.00 give 15 on hand and a total of 35.
        if (const auto it = at.constFind(key); it != at.constEnd()) {
            out[*it].onhand += asWritten(qty);
            out[*it].total += l.total;
            continue;
        }
        at.insert(key, out.size());
        out.push_back(l);
    }
    return out;
}

QString stv_BinLineInsert(const QString& table, const BinLine& l) {
    // Onhand and BinOnhand both receive the merged bin quantity. The values must keep the order of
    // the column list, and the texts are cut to fixed lengths before quoting.
    return QStringLiteral(" INSERT INTO ") + table +
           QStringLiteral("(StockCode, LinkCode, Description1, Onhand, AvgCostExcl, TotalValue, BinLoc, BinOnhand  ) VALUES ( ") +
           QStringList{sg_Quoted(l.stockCode.left(25)), sg_Quoted(l.linkCode.left(25)), sg_Quoted(l.description.left(150)),
                       stv_Amount(l.onhand), stv_Amount(l.avgCost), stv_Amount(l.total), sg_Quoted(l.bin.left(20)),
                       stv_Amount(l.onhand)}
               .join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

// ---- the pipe-separated export ----

QByteArray stv_ToWindows1252(const QString& text) {
    // Code page 1252 where it differs from Latin-1: 0x80..0x9F.
    static const char32_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray out;
    out.reserve(text.size());
    // Going through UCS-4 makes a character outside the basic plane count once, so it becomes one
    // question mark and not two.
    for (const char32_t c : text.toUcs4()) {
        // In these two ranges the code page has the same values as Unicode, so the character is
        // its own byte.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += char(c);
            continue;
        }
        // The position in the table gives the byte: 0x20AC stands at index 0 and becomes 0x80. A
        // character found nowhere in it, the control codes 0x80 to 0x9F included, stays a question
        // mark. Zero marks a byte with no character.
        char byte = '?';
        for (int i = 0; i < 32; ++i)
            if (high[i] && high[i] == c) byte = char(0x80 + i);
        out += byte;
    }
    return out;
}

bool stv_ExportPath(const QString& typed, QString& path, QString& reason) {
    // Cleared first, so that after a refusal the caller holds no path, just the reason.
    path.clear();
    QString t = typed.trimmed();
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (t.isEmpty()) {
        reason = QStringLiteral("No export file was named");
        return false;
    }
    // The canonical form resolves links and is empty when the folder does not exist. Root and
    // target folder are both brought to it, as otherwise the prefix comparison below could fail
    // for the same folder spelt in two ways.
    const QString root = QFileInfo(gRootDir).canonicalFilePath();
    if (root.isEmpty()) {
        reason = QStringLiteral("The program folder cannot be found");
        return false;
    }
    // A relative name is taken from the program folder, not from the working directory. cleanPath
    // folds ".." parts, so "out/../a.txt" becomes "a.txt" in the program folder.
    const QString full = QDir::cleanPath(QDir::isAbsolutePath(t) ? t : root + QLatin1Char('/') + t);
    const QFileInfo file(full);
    // The folder is resolved rather than the file, since the export file need not exist yet and
    // canonicalFilePath would then be empty.
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (folder.isEmpty()) {
        reason = QStringLiteral("The folder of %1 does not exist").arg(typed.trimmed());
        return false;
    }
    // The added slash makes the match end at a folder name: with the root "/app", "/app/out"
    // passes and "/app2" does not.
    if (folder != root && !folder.startsWith(root + QLatin1Char('/'))) {
        reason = QStringLiteral("%1 is not in the program's folders").arg(typed.trimmed());
        return false;
    }
    // An existing link is refused because only its folder was resolved above, and the link itself
    // could point outside the program folder.
    if (file.fileName().isEmpty() || file.isDir() || file.isSymLink()) {
        reason = QStringLiteral("%1 is not a file name").arg(typed.trimmed());
        return false;
    }
    // Built from the resolved folder, so the path handed back is the one that was compared with
    // the root.
    path = folder + QLatin1Char('/') + file.fileName();
    return true;
}
