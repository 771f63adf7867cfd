// The stock valuation rule and the valuation procedures of the company
// database on the embedded engine.
#include "reporting/procedures/StockValuations.h"

#include "core/SysFuncText.h"
#include "core/db/Connection.h"
#include "core/db/ProcedureRegistry.h"
#include "reporting/lookups/SysSTK.h"

#include <QDate>
#include <QHash>
#include <stdexcept>

// ---- the rule ----

QString stk_DayColumn(const QString& stem, const QString& day) {
    // The day becomes part of a column name, which cannot be bound as a parameter, so it is
    // checked here and a bad one throws. "07" on the stem "Onhand" gives "Onhand07".
    bool ok = false;
    const int n = day.toInt(&ok);
    // The length test matters beside the range: "7" is a number in range but would name a column
    // "Onhand7" instead of "Onhand07".
    if (!ok || day.size() != 2 || n < 1 || n > 31)
        throw std::invalid_argument("valuation day outside 01..31: " + day.toStdString());
    return stem + day;
}

// The history table is read by accounting period, so stk_ValuationSQL adds the AP condition
// exactly when this returns STKBalHist. The two choices have to change together.
QString stk_BalanceTable(const StockAtDate& at) {
    return at.currentPeriod ? QStringLiteral("STKBalance") : QStringLiteral("STKBalHist");
}

// The running Onhand column is used only when period and day of the month both match today. With
// today 15 March, 10 March in the same period reads Onhand10 of STKBalance, and 15 February in an
// earlier period reads Onhand15 of STKBalHist.
QString stk_OnhandColumn(const StockAtDate& at) {
    return at.currentPeriod && at.todaysDay ? QStringLiteral("Onhand") : stk_DayColumn(QStringLiteral("Onhand"), at.day);
}

// Builds one statement around STKMaster as T0, with balances as OH and daily costs as DC. The
// caller's pieces are spliced in unchanged: columns without a trailing comma, where beginning with
// " AND ", joins and orderBy with a leading space. The left joins keep items that have no balance
// or no cost row.
QString stk_ValuationSQL(const StockAtDate& at, const QString& columns, const QString& joins, const QString& where,
                         const QString& orderBy) {
    // Values enter this statement as literals through sg_Quoted, not as bound parameters, so a
    // further value needs the same treatment.
    const QString co = sg_Quoted(at.co);
    const bool oneBranch = at.branch != QLatin1String("*ALL*");
    // Balances are summed per item before the join, so an item with 5 in one warehouse and 3 in
    // another comes back as one row with Qty 8 instead of two rows.
    QString balances = QStringLiteral("SELECT B.CO, B.Branch, B.StockCode, SUM(B.") + stk_OnhandColumn(at) +
                       QStringLiteral(") AS Qty FROM ") + stk_BalanceTable(at) + QStringLiteral(" B WITH (NOLOCK) WHERE B.CO = ") + co;
    if (oneBranch) balances += QStringLiteral(" AND B.Branch = ") + sg_Quoted(at.branch);
    if (!at.currentPeriod) balances += QStringLiteral(" AND B.AP = ") + sg_Quoted(QString::number(at.ap));
    // A blank warehouse adds no condition, so the sum runs over all warehouses; callers turn
    // "*ALL*" into blank first.
    if (!at.wh.trimmed().isEmpty()) balances += QStringLiteral(" AND B.WH = ") + sg_Quoted(at.wh);
    balances += QStringLiteral(" GROUP BY B.CO, B.Branch, B.StockCode");
    // The lowest RecID picks one cost row per item and period. Joining STKDailyCosts directly
    // would repeat an item that has two rows in the period and count its stock twice.
    QString firstCosts = QStringLiteral("SELECT D.CO, D.Branch, D.StockCode, MIN(D.RecID) AS FirstRow FROM STKDailyCosts D "
                                        "WITH (NOLOCK) WHERE D.CO = ") +
                         co + QStringLiteral(" AND D.Period = ") + sg_Quoted(QString::number(at.ap));
    if (oneBranch) firstCosts += QStringLiteral(" AND D.Branch = ") + sg_Quoted(at.branch);
    firstCosts += QStringLiteral(" GROUP BY D.CO, D.Branch, D.StockCode");
    // With day "07" the stem "LastCost" reads DC.LastCost07. These columns are selected for
    // today's date too, so the day has to be valid even when stk_ItemAtDate then ignores them.
    const auto day = [&at](const char* stem) { return QStringLiteral("DC.") + stk_DayColumn(QLatin1String(stem), at.day); };
    // The Val aliases are the names stk_ItemAtDate reads; rename them in both places.
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(", OH.Qty AS ValOnhand, ") + day("LastCost") +
                  QStringLiteral(" AS ValLastCost, ") + day("AvgCost") + QStringLiteral(" AS ValAvgCost, ") + day("RebLast") +
                  QStringLiteral(" AS ValRebLast, ") + day("RebAvg") +
                  QStringLiteral(" AS ValRebAvg, DC.RecID AS ValCostRow FROM STKMaster T0 WITH (NOLOCK) ") + joins +
                  QStringLiteral(" LEFT OUTER JOIN (") + balances +
                  QStringLiteral(") OH ON OH.CO = T0.CO AND OH.Branch = T0.Branch AND OH.StockCode = T0.StockCode "
                                 " LEFT OUTER JOIN (") +
                  firstCosts +
                  QStringLiteral(") F ON F.CO = T0.CO AND F.Branch = T0.Branch AND F.StockCode = T0.StockCode "
                                 " LEFT OUTER JOIN STKDailyCosts DC WITH (NOLOCK) ON DC.RecID = F.FirstRow "
                                 " WHERE T0.CO = ") +
                  co;
    if (oneBranch) sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(at.branch);
    return sql + where + orderBy;
}

// Turns row r of a stk_ValuationSQL result into quantity and unit costs. For today the costs come
// from the item master, so the caller's columns must include LastCostExcl, AvgCostExcl,
// RebateLastExcl and RebateAvgExcl; for another date they come from the daily cost row.
StockCostsAtDate stk_ItemAtDate(const brt::db::ResultSet& rows, int r, bool isToday) {
    StockCostsAtDate item;
    const auto number = [&](const char* column) { return rows.value(r, QLatin1String(column)).toDouble(); };
    // An item without a balance row has a null quantity here, which reads as 0.
    item.onhand = number("ValOnhand");
    if (isToday) {
        item.lastCost = number("LastCostExcl");
        item.avgCost = number("AvgCostExcl");
        item.rebateLast = number("RebateLastExcl");
        item.rebateAvg = number("RebateAvgExcl");
        return item;
    }
    // Missing costs also read as 0, so only the null row id tells an item with no cost row from
    // one whose cost really is 0. The branch for today leaves costFound at its default.
    item.costFound = !rows.value(r, QStringLiteral("ValCostRow")).isNull();
    item.lastCost = number("ValLastCost");
    item.avgCost = number("ValAvgCost");
    item.rebateLast = number("ValRebLast");
    item.rebateAvg = number("ValRebAvg");
    return item;
}

// Tests the sign of the quantity. A quantity of 0 passes A, D, E and F; a code outside A to G
// passes nothing.
bool stk_SelectItemPasses(const QString& code, double q) {
    if (code == QLatin1String("A")) return true;
    if (code == QLatin1String("B")) return q > 0;
    if (code == QLatin1String("C")) return q < 0;
    if (code == QLatin1String("D")) return q >= 0;
    if (code == QLatin1String("E")) return q <= 0;
    if (code == QLatin1String("F")) return q == 0;
    if (code == QLatin1String("G")) return q != 0;
    return false;
}

// ---- the procedures ----

namespace {

using brt::db::ColumnType;
using brt::db::ProcArgs;
using brt::db::ResultSet;
using brt::db::procArg;

QString text(const ProcArgs& args, const char* name, int position) {
    return procArg(args, QLatin1String(name), position).toString().trimmed();
}

// Failures travel as an ordinary result: one row with the error code in StockCode and the reason
// beside it. The reader has to test StockCode before using the report's other columns, which are
// absent here.
ResultSet errorRow(const QString& message) {
    ResultSet rs({{QStringLiteral("StockCode"), ColumnType::Text}, {QStringLiteral("ErrorMessage"), ColumnType::Text}});
    rs.addRow({QString::fromLatin1(kValuationErrorCode), message});
    return rs;
}

// The criteria text is the stock criteria dialog's: conditions each
// beginning " AND ". Anything that could end the statement is refused.
bool criteriaAcceptable(const QString& sql) {
    const QString t = sql.trimmed();
    if (t.isEmpty()) return true;
    // The text is appended to a WHERE clause that already has conditions, so it has to carry its
    // own leading AND.
    if (!t.startsWith(QLatin1String("AND "), Qt::CaseInsensitive)) return false;
    bool quoted = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // A doubled quote inside a literal flips the state twice and leaves it unchanged. A
        // semicolon in LIKE '%;%' therefore passes, while one outside quotes is refused.
        if (c == QLatin1Char('\'')) quoted = !quoted;
        else if (!quoted && (c == QLatin1Char(';') || (c == QLatin1Char('-') && i + 1 < t.size() && t[i + 1] == c) ||
                             (c == QLatin1Char('/') && i + 1 < t.size() && t[i + 1] == QLatin1Char('*'))))
            return false;
    }
    // A literal left open would swallow the ORDER BY that follows.
    return !quoted;
}

// Finds the accounting period holding a date, both ends included. It returns 0 when there is none,
// which valueItems relies on to refuse the date.
int periodOf(brt::db::Connection& conn, const QString& co, const QString& date) {
    const auto rs = conn.query(QStringLiteral("SELECT AP FROM SysAP WHERE CO = :co AND FromDate <= :d AND ToDate >= :d"),
                               {{QStringLiteral("co"), co}, {QStringLiteral("d"), date}});
    return rs.rowCount() > 0 ? rs.value(0, 0).toInt() : 0;
}

// The first price row valid today of every item of the branch(es).
QHash<QString, double> pricesToday(brt::db::Connection& conn, const QString& co, const QString& branch,
                                   const QString& priceCode) {
    // Reads the prices of all items in one query, so that valueItems can look each one up in
    // memory instead of querying per item.
    QString sql = QStringLiteral("SELECT Branch, StockCode, LinkCode, FromDate, ToDate, Excl FROM STKPrice WITH (NOLOCK) "
                                 "WHERE CO = :co AND PriceCode = :pc");
    brt::db::Params p{{QStringLiteral("co"), co}, {QStringLiteral("pc"), priceCode}};
    if (branch != QLatin1String("*ALL*")) {
        sql += QStringLiteral(" AND Branch = :br");
        p.insert(QStringLiteral("br"), branch);
    }
    // Ascending RecID together with the contains test below makes the first written valid row win,
    // the same choice GetSellPrice makes.
    const auto rs = conn.query(sql + QStringLiteral(" ORDER BY RecID"), p);
    const QDate today = QDate::currentDate();
    QHash<QString, double> out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        // The separator keeps the parts apart: without it "A" with "BC" and "AB" with "C" would
        // share a key. valueItems builds the same key in the same order, so change both together.
        const QString key = rs.value(r, 0).toString() + QChar(0x1f) + rs.value(r, 1).toString() + QChar(0x1f) +
                            rs.value(r, 2).toString();
        // Rows not valid today are never stored, so they do not block later ones: with the first
        // row expired and the next two valid, the second is kept.
        if (out.contains(key) || !sk_PriceValidOn(rs.value(r, 3).toString(), rs.value(r, 4).toString(), today)) continue;
        out.insert(key, rs.value(r, 5).toDouble());
    }
    return out;
}

// One valued line of an item.
struct Valued {
    // Cost, rebate and sell are per unit; the receiver of the line multiplies them by onhand.
    double onhand, cost, rebate, sell;
};

// The items of the ten parameters, each handed to `line` with its values;
// an empty text on success, else the reason.
template <typename Line>
QString valueItems(brt::db::Connection& conn, const ProcArgs& args, const QString& extraColumns, const QString& joins,
                   const QString& orderBy, Line line) {
    // Arguments are checked first, then the period is resolved, then the rows are read and passed
    // on in the order of orderBy. Each refusal returns before the first call of line; exceptions
    // from the queries pass through to the caller.
    const QString co = text(args, "CO", 0), branch = text(args, "Branch", 1), wh = text(args, "WH", 2);
    const QString period = text(args, "Period", 3), day = text(args, "Day", 4), costType = text(args, "CostType", 5).toUpper();
    const QString selectItem = text(args, "SelectItem", 6).toUpper(), priceCode = text(args, "PRCode", 7);
    const bool excludeArchived = text(args, "ExcludeArchivedItems", 8).toUpper() == QLatin1String("Y");
    const QString criteria = procArg(args, QStringLiteral("CriteriaSQL"), 9).toString();
    // Blank is refused rather than read as everything; all branches or warehouses have to be asked
    // for as "*ALL*".
    if (branch.isEmpty()) return QStringLiteral("No branch given");
    if (wh.isEmpty()) return QStringLiteral("No warehouse given");
    const QDate date = QDate::fromString(period + day, QStringLiteral("yyyyMMdd"));
    // The lengths are tested because the two parts are joined before parsing: period "20240" with
    // day "115" would otherwise pass as 15 January 2024. A day that does not exist, such as 30
    // February, fails isValid.
    if (period.size() != 6 || day.size() != 2 || !date.isValid())
        return QStringLiteral("Invalid valuation date: period %1, day %2").arg(period, day);
    if (costType != QLatin1String("L") && costType != QLatin1String("A") && costType != QLatin1String("B"))
        return QStringLiteral("Invalid cost type: %1").arg(costType);
    // The comparison is by text order, so without the length test "AB" would count as lying
    // between "A" and "G".
    if (selectItem.size() != 1 || selectItem < QLatin1String("A") || selectItem > QLatin1String("G"))
        return QStringLiteral("Invalid item selection: %1").arg(selectItem);
    if (!criteriaAcceptable(criteria)) return QStringLiteral("Invalid criteria text");

    const QDate today = QDate::currentDate();
    StockAtDate at;
    at.co = co;
    at.branch = branch;
    // Blank is how StockAtDate says all warehouses; "*ALL*" left in place would be compared with
    // B.WH as a warehouse code.
    at.wh = wh == QLatin1String("*ALL*") ? QString() : wh;
    // The Period argument only helps to form the date. The accounting period number is looked up
    // from that date, as it need not equal the calendar month.
    at.ap = periodOf(conn, co, sg_FormatDate(date));
    if (at.ap <= 0) return QStringLiteral("No accounting period holds %1").arg(sg_FormatDate(date));
    const int currentAp = periodOf(conn, co, sg_FormatDate(today));
    // When no period holds today, currentAp is 0 and this test is skipped; currentPeriod is then
    // false and the history table is read.
    if (currentAp > 0 && at.ap > currentAp) return QStringLiteral("%1 is in a future period").arg(sg_FormatDate(date));
    at.day = day;
    // isToday compares the whole date and decides where costs come from. todaysDay below compares
    // only the day of the month and means something only together with currentPeriod.
    at.isToday = date == today;
    at.currentPeriod = at.ap == currentAp;
    at.todaysDay = date.day() == today.day();

    QString where = QStringLiteral(" AND T0.StockType NOT IN ('C','X','M')");
    if (excludeArchived) where += QStringLiteral(" AND T0.Status <> 'X'");
    // The criteria can name T0 and the aliases brought in by joins, since they are placed in the
    // outer WHERE.
    if (!criteria.trimmed().isEmpty()) where += QLatin1Char(' ') + criteria.trimmed();
    // Branch, StockCode and LinkCode must stay the first three columns: the price key below reads
    // them by position. The cost columns at the end serve stk_ItemAtDate when the date is today.
    const QString sql = stk_ValuationSQL(
        at,
        QStringLiteral("T0.Branch, T0.StockCode, T0.LinkCode, T0.Description1, T0.Supplier, T0.Units, T0.PackCase, "
                       "T0.CasePall, T0.BuyCostExcl, T0.LastCostExcl, T0.AvgCostExcl, T0.RebateLastExcl, T0.RebateAvgExcl") +
            extraColumns,
        joins, where, orderBy);
    const ResultSet rows = conn.query(sql);
    // Prices are those valid today even when the valuation date is in the past, so sell values
    // show old quantities at current prices.
    const QHash<QString, double> prices = pricesToday(conn, co, branch, priceCode);
    for (int r = 0; r < rows.rowCount(); ++r) {
        const StockCostsAtDate item = stk_ItemAtDate(rows, r, at.isToday);
        // The selection tests the quantity summed over the chosen warehouses, so items are dropped
        // here before any line is produced.
        if (!stk_SelectItemPasses(selectItem, item.onhand)) continue;
        Valued v{item.onhand, 0, 0, 0};
        if (costType == QLatin1String("L")) v.cost = item.lastCost, v.rebate = item.rebateLast;
        else if (costType == QLatin1String("A")) v.cost = item.avgCost, v.rebate = item.rebateAvg;
        else v.cost = rows.value(r, QStringLiteral("BuyCostExcl")).toDouble();  // a list cost: no rebate
        // An item without a valid price stays in the report with a sell price of 0.
        v.sell = prices.value(rows.value(r, 0).toString() + QChar(0x1f) + rows.value(r, 1).toString() + QChar(0x1f) +
                                  rows.value(r, 2).toString(),
                              0.0);
        line(rows, r, v);
    }
    return QString();
}

// The columns come from kValuationDetailColumns with Branch added last. The rows in detail are
// filled by position, so that list and the addRow call there must keep the same order.
ResultSet detailColumns() {
    std::vector<brt::db::ColumnDef> columns;
    for (const char* c : kValuationDetailColumns) {
        const QString name = QLatin1String(c);
        // Columns not named here become numbers, so a new text column in the list has to be added
        // to this test.
        const bool textColumn = name == QLatin1String("StockCode") || name == QLatin1String("LinkCode") ||
                                name == QLatin1String("Description1") || name == QLatin1String("Supplier");
        columns.push_back({name, textColumn ? ColumnType::Text : ColumnType::Float});
    }
    columns.push_back({QStringLiteral("Branch"), ColumnType::Text});
    return ResultSet(columns);
}

ResultSet detail(brt::db::Connection& conn, const ProcArgs& args) {
    ResultSet out = detailColumns();
    QString failure;
    try {
        failure = valueItems(conn, args, QString(), QString(), QStringLiteral(" ORDER BY T0.Branch, T0.StockCode, T0.LinkCode"),
                             [&out](const ResultSet& rows, int r, const Valued& v) {
                                 const auto col = [&](const char* c) { return rows.value(r, QLatin1String(c)); };
                                 // With 4 on hand, cost 10, rebate 1 and sell 15, the nett cost is
                                 // 9 and the row carries cost value 40, nett value 36 and sell
                                 // value 60.
                                 const double nett = v.cost - v.rebate;
                                 out.addRow({col("StockCode"), col("LinkCode"), col("Description1"), col("Supplier"),
                                             col("Units").toDouble(), col("PackCase").toDouble(), col("CasePall").toDouble(),
                                             v.onhand, v.cost, v.rebate, nett, v.onhand * v.cost, v.onhand * nett, v.sell,
                                             v.onhand * v.sell, col("Branch")});
                             });
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // Lines already collected before an exception are dropped, so the reader gets a full report or
    // the error row, not a partial one.
    return failure.isEmpty() ? out : errorRow(failure);
}

// Sums per branch and department, in the order first met.
struct DeptSums {
    QString branch, dept, name;
    // items counts the lines added; cost, nett and sell are values already multiplied by quantity,
    // not unit prices.
    double items = 0, onhand = 0, cost = 0, nett = 0, sell = 0;
};

ResultSet summaryRows(const std::vector<DeptSums>& sums) {
    ResultSet out({{QStringLiteral("Branch"), ColumnType::Text},      {QStringLiteral("DeptCode"), ColumnType::Text},
                   {QStringLiteral("DeptName"), ColumnType::Text},    {QStringLiteral("Items"), ColumnType::Float},
                   {QStringLiteral("Onhand"), ColumnType::Float},     {QStringLiteral("CostValue"), ColumnType::Float},
                   {QStringLiteral("NettCostValue"), ColumnType::Float}, {QStringLiteral("SellValue"), ColumnType::Float}});
    for (const DeptSums& s : sums) out.addRow({s.branch, s.dept, s.name, s.items, s.onhand, s.cost, s.nett, s.sell});
    return out;
}

struct DeptTotals {
    std::vector<DeptSums> sums;
    // Holds positions in sums rather than pointers, because the vector may move its elements as it
    // grows.
    QHash<QString, size_t> at;
    void add(const QString& branch, const QString& dept, const QString& name, double onhand, double cost, double nett,
             double sell) {
        const QString key = branch + QChar(0x1f) + dept;
        auto it = at.constFind(key);
        if (it == at.constEnd()) {
            // The size before push_back is the position the new entry takes, so this insert has to
            // come first.
            it = at.insert(key, sums.size());
            // The name is taken from the first line of the department; the numbers start at 0 from
            // their defaults.
            sums.push_back({branch, dept, name});
        }
        DeptSums& s = sums[*it];
        s.items += 1, s.onhand += onhand, s.cost += cost, s.nett += nett, s.sell += sell;
    }
};

// A left join, so items whose department code is not in STKDept are still valued, with an empty
// name.
const QString kDeptJoin = QStringLiteral(" LEFT OUTER JOIN STKDept DP WITH (NOLOCK) ON DP.CO = T0.CO AND DP.DeptCode = T0.DeptCode");

// Runs the same valueItems as detail, so for equal arguments both reports value the same items by
// the same rule.
ResultSet summary(brt::db::Connection& conn, const ProcArgs& args) {
    DeptTotals totals;
    QString failure;
    try {
        failure = valueItems(conn, args, QStringLiteral(", T0.DeptCode, DP.Description AS DeptName"), kDeptJoin,
                             QStringLiteral(" ORDER BY T0.Branch, T0.DeptCode, T0.StockCode, T0.LinkCode"),
                             [&totals](const ResultSet& rows, int r, const Valued& v) {
                                 totals.add(rows.value(r, QStringLiteral("Branch")).toString(),
                                            rows.value(r, QStringLiteral("DeptCode")).toString(),
                                            rows.value(r, QStringLiteral("DeptName")).toString(), v.onhand, v.onhand * v.cost,
                                            v.onhand * (v.cost - v.rebate), v.onhand * v.sell);
                             });
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    return failure.isEmpty() ? summaryRows(totals.sums) : errorRow(failure);
}

// Today's stock of a branch and warehouse at the average cost net of the
// average rebate: one line per item (D) or per department (S).
ResultSet valuationDC(brt::db::Connection& conn, const ProcArgs& args) {
    const QString co = text(args, "CO", 0), branch = text(args, "Branch", 1), wh = text(args, "WH", 2);
    // Any RepType other than S, blank included, gives the item lines.
    const bool summaryType = text(args, "RepType", 3).toUpper() == QLatin1String("S");
    StockAtDate at;
    at.co = co;
    at.branch = branch.isEmpty() ? QStringLiteral("*ALL*") : branch;
    at.wh = wh == QLatin1String("*ALL*") ? QString() : wh;
    const QDate today = QDate::currentDate();
    // This may be 0 when no period holds today without affecting the figures: the period then only
    // selects daily cost rows, whose costs are not used for today.
    at.ap = periodOf(conn, co, sg_FormatDate(today));
    // Padded to two digits, 5 becoming "05", because stk_DayColumn throws on a single digit.
    at.day = QStringLiteral("%1").arg(today.day(), 2, 10, QLatin1Char('0'));
    // Together these select the Onhand column of STKBalance and leave out the AP condition.
    at.isToday = at.currentPeriod = at.todaysDay = true;
    const ResultSet rows = conn.query(stk_ValuationSQL(
        at,
        QStringLiteral("T0.Branch, T0.StockCode, T0.LinkCode, T0.Description1, T0.DeptCode, DP.Description AS DeptName, "
                       "T0.LastCostExcl, T0.AvgCostExcl, T0.RebateLastExcl, T0.RebateAvgExcl"),
        kDeptJoin, QStringLiteral(" AND T0.StockType NOT IN ('C','X','M') AND T0.Status <> 'X'"),
        QStringLiteral(" ORDER BY T0.Branch, T0.DeptCode, T0.StockCode, T0.LinkCode")));
    ResultSet out({{QStringLiteral("Branch"), ColumnType::Text},       {QStringLiteral("DeptCode"), ColumnType::Text},
                   {QStringLiteral("DeptName"), ColumnType::Text},     {QStringLiteral("StockCode"), ColumnType::Text},
                   {QStringLiteral("LinkCode"), ColumnType::Text},     {QStringLiteral("Description1"), ColumnType::Text},
                   {QStringLiteral("Onhand"), ColumnType::Float},      {QStringLiteral("AvgCostExcl"), ColumnType::Float},
                   {QStringLiteral("RebateAvgExcl"), ColumnType::Float}, {QStringLiteral("NettCost"), ColumnType::Float},
                   {QStringLiteral("CostValue"), ColumnType::Float},   {QStringLiteral("NettCostValue"), ColumnType::Float},
                   {QStringLiteral("RepType"), ColumnType::Text}});
    const QString type = summaryType ? QStringLiteral("S") : QStringLiteral("D");
    DeptTotals totals;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const StockCostsAtDate item = stk_ItemAtDate(rows, r, true);
        const auto col = [&](const char* c) { return rows.value(r, QLatin1String(c)); };
        const double nett = item.avgCost - item.rebateAvg;
        if (summaryType) {
            // This report has no sell column, so the sell total is passed as 0.
            totals.add(col("Branch").toString(), col("DeptCode").toString(), col("DeptName").toString(), item.onhand,
                       item.onhand * item.avgCost, item.onhand * nett, 0);
            continue;
        }
        out.addRow({col("Branch"), col("DeptCode"), col("DeptName"), col("StockCode"), col("LinkCode"), col("Description1"),
                    item.onhand, item.avgCost, item.rebateAvg, nett, item.onhand * item.avgCost, item.onhand * nett, type});
    }
    // Empty for the item report, so nothing is added there. A department has no single item or
    // unit cost, so those columns stay blank or null.
    for (const DeptSums& s : totals.sums)
        out.addRow({s.branch, s.dept, s.name, QString(), QString(), QString(), s.onhand, QVariant(), QVariant(), QVariant(),
                    s.cost, s.nett, type});
    return out;
}

}  // namespace

// Binds the names by which reports call these procedures: RST018 gives department totals and
// RST019 item lines, both from the ten parameters valueItems reads, while Valuation_DC takes four.
void brt_RegisterStockValuations() {
    auto& registry = brt::db::ProcedureRegistry::instance();
    registry.addProcedure(QStringLiteral("repproc_RST018_GenerateReport"), summary);
    registry.addProcedure(QStringLiteral("repproc_RST019_GenerateReport"), detail);
    registry.addProcedure(QStringLiteral("Valuation_DC"), valuationDC);
}
