#pragma once
// An independent valuation of the demo's stock at a date, for the tests of
// the valuation forms: on-hand from the stock movements, unit costs from
// the masters (today) or the first daily-cost row of the period, selling
// prices from the first price row valid today, each read straight from the
// tables and worked out here.
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QHash>
#include <QString>
#include <cmath>
#include <map>
#include <vector>

namespace valuation {

struct Item {
    QString branch, code, link, type, description, dept, supplier;
    double units = 0, onhand = 0, last = 0, avg = 0, rebLast = 0, rebAvg = 0;
    double masterLast = 0, masterAvg = 0, masterRebAvg = 0;
    bool costFound = true;
};

inline brt::db::ResultSet query(const QString& sql) { return gData.Brantel.Execute(sql); }

inline QString day2(const QDate& d) { return QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')); }

// The period holding a date (0: none).
inline int periodOf(const QDate& d) {
    const QString t = sg_FormatDate(d);
    const auto rs = query("SELECT AP FROM SysAP WHERE CO = '01' AND FromDate <= '" + t + "' AND ToDate >= '" + t + "'");
    return rs.rowCount() ? rs.value(0, 0).toInt() : 0;
}

// The on-hand of every stock code of a branch at the end of a day (today:
// every movement), per warehouse when one is given.
inline QHash<QString, double> onhandAt(const QDate& date, bool today, const QString& wh) {
    QString sql = "SELECT Branch, StockCode, SUM(CASE WHEN DrCr = 'D' THEN Qty ELSE -Qty END) FROM STKTxan WHERE CO = '01'";
    if (!today) sql += " AND TxDate <= '" + sg_FormatDate(date) + "'";
    if (!wh.isEmpty()) sql += " AND WH = '" + wh + "'";
    sql += " GROUP BY Branch, StockCode";
    QHash<QString, double> out;
    const auto rs = query(sql);
    for (int r = 0; r < rs.rowCount(); ++r) out[rs.value(r, 0).toString() + "|" + rs.value(r, 1).toString()] = rs.value(r, 2).toDouble();
    return out;
}

// The master rows of a branch ("*ALL*": every branch) valued at the date.
inline std::vector<Item> items(const QString& branch, const QString& wh, const QDate& date, const QString& typesOut) {
    const bool today = date == QDate::currentDate();
    const int ap = periodOf(date);
    const auto onhand = onhandAt(date, today, wh);
    QString sql = "SELECT Branch, StockCode, LinkCode, StockType, Description1, DeptCode, Supplier, Units, LastCostExcl, "
                  "AvgCostExcl, RebateLastExcl, RebateAvgExcl FROM STKMaster WHERE CO = '01' AND StockType NOT IN (" +
                  typesOut + ")";
    if (branch != "*ALL*") sql += " AND Branch = '" + branch + "'";
    const auto rs = query(sql);
    // The first daily-cost row of each stock code in the period.
    QHash<QString, std::vector<double>> costs;
    const QString d = day2(date);
    const auto dc = query("SELECT Branch, StockCode, LastCost" + d + ", AvgCost" + d + ", RebLast" + d + ", RebAvg" + d +
                          " FROM STKDailyCosts WHERE CO = '01' AND Period = " + QString::number(ap) + " ORDER BY RecID");
    for (int r = 0; r < dc.rowCount(); ++r) {
        const QString key = dc.value(r, 0).toString() + "|" + dc.value(r, 1).toString();
        if (!costs.contains(key))
            costs[key] = {dc.value(r, 2).toDouble(), dc.value(r, 3).toDouble(), dc.value(r, 4).toDouble(), dc.value(r, 5).toDouble()};
    }
    std::vector<Item> out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        Item i;
        i.branch = rs.value(r, 0).toString();
        i.code = rs.value(r, 1).toString();
        i.link = rs.value(r, 2).toString();
        i.type = rs.value(r, 3).toString();
        i.description = rs.value(r, 4).toString();
        i.dept = rs.value(r, 5).toString();
        i.supplier = rs.value(r, 6).toString();
        i.units = rs.value(r, 7).toDouble();
        i.masterLast = rs.value(r, 8).toDouble();
        i.masterAvg = rs.value(r, 9).toDouble();
        i.masterRebAvg = rs.value(r, 11).toDouble();
        const QString key = i.branch + "|" + i.code;
        i.onhand = onhand.value(key, 0.0);
        if (today) {
            i.last = i.masterLast, i.avg = i.masterAvg, i.rebLast = rs.value(r, 10).toDouble(), i.rebAvg = i.masterRebAvg;
        } else if (costs.contains(key)) {
            const auto& c = costs[key];
            i.last = c[0], i.avg = c[1], i.rebLast = c[2], i.rebAvg = c[3];
        } else {
            i.costFound = false;
        }
        out.push_back(i);
    }
    return out;
}

// Selling prices: the first row of each item valid today, in the order written.
inline QHash<QString, double> prices(const QString& priceCode) {
    const QDate today = QDate::currentDate();
    const QString t = sg_FormatDate(today), noEnd = sg_FormatDate(today.addDays(5));
    QHash<QString, double> out;
    const auto rs = query("SELECT Branch, StockCode, LinkCode, FromDate, ToDate, Excl FROM STKPrice WHERE CO = '01' AND "
                          "PriceCode = '" + priceCode + "' ORDER BY RecID");
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString key = rs.value(r, 0).toString() + "|" + rs.value(r, 1).toString() + "|" + rs.value(r, 2).toString();
        const QString to = rs.value(r, 4).toString().trimmed().isEmpty() ? noEnd : rs.value(r, 4).toString();
        if (!out.contains(key) && rs.value(r, 3).toString().trimmed() <= t && to >= t) out[key] = rs.value(r, 5).toDouble();
    }
    return out;
}

struct Pack {
    QString code, link, supplier;
    double units;
};
// The child packs of a parent, by their units.
inline std::vector<Pack> packs(const QString& branch, const QString& code, bool largestFirst) {
    const auto rs = query("SELECT StockCode, LinkCode, Supplier, Units FROM STKMaster WHERE CO = '01' AND Branch = '" + branch +
                          "' AND StockCode = '" + code + "' AND StockType = 'C' ORDER BY Units " +
                          (largestFirst ? "DESC" : "ASC") + ", LinkCode");
    std::vector<Pack> out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out.push_back({rs.value(r, 0).toString(), rs.value(r, 1).toString(), rs.value(r, 2).toString(), rs.value(r, 3).toDouble()});
    return out;
}

inline bool passes(const QString& option, double q) {
    if (option == "A") return true;
    if (option == "B") return q > 0;
    if (option == "C") return q < 0;
    if (option == "D") return q >= 0;
    if (option == "E") return q <= 0;
    if (option == "F") return q == 0;
    if (option == "G") return q != 0;
    return false;
}

// The 17 amounts of the department and supplier valuations, by name.
struct Sums {
    std::map<QString, double> v;
    int noCost = 0;
    void add(double q, double u, double last, double avg, double price) {
        if (q > 0) {
            v["PlusLastCost"] += q * last, v["PlusAvgCost"] += q * avg, v["PlusSell"] += q * price;
            v["PlusSelectItem"] += 1, v["PlusUnits"] += u * q, v["SummUPlus"] += u * q, v["SummIPlus"] += 1;
        } else if (q < 0) {
            v["LessLastCost"] += -q * last, v["LessAvgCost"] += -q * avg, v["LessSell"] += -q * price;
            v["LessUnits"] += -u * q, v["SummULess"] += -u * q, v["SummILess"] += -1, v["LessSelectItem"] += -1;
        } else {
            v["SummIZero"] += 1;
        }
        v["SummItems"] += 1, v["SummUnits"] += u * q;
    }
};

inline const char* const kAmounts[] = {"PlusLastCost", "PlusAvgCost", "PlusSell",  "PlusSelectItem", "PlusUnits", "LessLastCost",
                                       "LessAvgCost",  "LessSell",    "LessSelectItem", "LessUnits", "SummItems", "SummUnits",
                                       "SummIPlus",    "SummUPlus",   "SummIZero", "SummILess",      "SummULess"};

// The lines of the valuation procedures: every item but packs, services and
// miscellaneous items (archived ones when asked) valued with the cost type
// (L last, A average, B buying cost without rebate), the price of its own
// link code.
struct Line {
    Item item;
    double cost = 0, rebate = 0, sell = 0;
};
inline std::vector<Line> procedureLines(const QString& branch, const QString& wh, const QDate& date, const QString& costType,
                                        const QString& option, bool excludeArchived, const QString& priceCode) {
    QHash<QString, QString> status;
    QHash<QString, double> buy;
    const auto ms = query("SELECT Branch, StockCode, LinkCode, Status, BuyCostExcl FROM STKMaster WHERE CO = '01'");
    for (int r = 0; r < ms.rowCount(); ++r) {
        const QString key = ms.value(r, 0).toString() + "|" + ms.value(r, 1).toString() + "|" + ms.value(r, 2).toString();
        status[key] = ms.value(r, 3).toString();
        buy[key] = ms.value(r, 4).toDouble();
    }
    const auto sell = prices(priceCode);
    std::vector<Line> out;
    for (const Item& i : items(branch, wh, date, "'C','X','M'")) {
        const QString key = i.branch + "|" + i.code + "|" + i.link;
        if (excludeArchived && status.value(key) == "X") continue;
        if (!passes(option, i.onhand)) continue;
        Line l{i, i.avg, i.rebAvg, sell.value(key)};
        if (costType == "L") l.cost = i.last, l.rebate = i.rebLast;
        if (costType == "B") l.cost = buy.value(key), l.rebate = 0;
        out.push_back(l);
    }
    return out;
}

// The value columns of a detail row of the valuation forms against its own
// on-hand, costs, rebate and selling price.
inline void expectRowValues(const brt::db::ResultSet& rows, int r) {
    const auto n = [&](const char* c) { return rows.value(r, c).toDouble(); };
    EXPECT_NEAR(n("NettCost"), n("CostExcl") - n("RebAmnt"), 1e-9);
    EXPECT_NEAR(n("CostValue"), n("Onhand") * n("CostExcl"), 1e-6);
    EXPECT_NEAR(n("NettCostValue"), n("Onhand") * n("NettCost"), 1e-6);
    EXPECT_NEAR(n("SellValue"), n("Onhand") * n("SellExcl"), 1e-6);
}

}  // namespace valuation
