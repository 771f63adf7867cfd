/*
 * Gives the movement and ranking reports their query reading, date arithmetic, an on-hand subquery
 * and the ranking itself. mv_RankByStockCode first merges the rows per stock code, then sorts the
 * merged items by the sum that MovedItem::measure picks, and only then cuts the list, so the cut
 * falls on whole items and not on single link codes.
 */
#include "reports/stock/MovementReports.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"

#include <QDate>
#include <algorithm>
#include <map>

bool mv_Read(const QString& sql, brt::db::ResultSet& rows, const QString& name, const QString& routine,
             const QString& errorNo, const QString& kind) {
    try {
        rows = gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(errorNo, QStringLiteral("SQL Error on ") + kind + QStringLiteral(": ") + name + QStringLiteral(" :-\r") + e.message(),
                     QStringLiteral("TBrtQuery"), routine);
        return false;
    }
    return true;
}

int mv_WholeDays(const QString& from, const QString& to) {
    const QDate f = QDate::fromString(from.trimmed(), QStringLiteral("yyyy/MM/dd"));
    const QDate t = QDate::fromString(to.trimmed(), QStringLiteral("yyyy/MM/dd"));
    // An unreadable or blank date gives 0, the same answer as two equal dates.
    if (!f.isValid() || !t.isValid()) return 0;
    return int(std::abs(f.daysTo(t)));
}

// The subquery comes without an alias, so the caller has to add one after the closing bracket when
// joining it.
QString mv_OnhandByCode(const QString& branch) {
    QString sql = QStringLiteral("(SELECT CO, StockCode, SUM(Onhand) AS Onhand FROM STKBalance WITH (NOLOCK) WHERE CO = ") +
                  sg_Quoted(gCO);
    if (branch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND Branch = ") + sg_Quoted(branch);
    return sql + QStringLiteral(" GROUP BY CO, StockCode)");
}

QString mv_PrintCode(const QString& stockCode, const QString& linkCode) {
    return linkCode.trimmed().isEmpty() ? stockCode : linkCode;
}

QStringList mv_ColumnNames(const std::vector<ReportPrintFlow::WorkColumn>& columns) {
    QStringList names;
    for (const auto& c : columns) names << QLatin1String(c.name);
    return names;
}

double MovedItem::measure(const QString& by) const {
    if (by == QLatin1String("Q")) return qty;
    // Profit is sales less cost: excl 100 and cost 70 measure 30. A code other than "Q" or "P"
    // ranks by sales value.
    if (by == QLatin1String("P")) return excl - cost;
    return excl;
}

std::vector<MovedItem> mv_RankByStockCode(const brt::db::ResultSet& rows, const QString& by, bool slow, int count) {
    std::vector<MovedItem> items;
    std::map<QString, size_t> at;
    const int qty = rows.indexOf(QStringLiteral("QTY")), reb = rows.indexOf(QStringLiteral("TotRebAmnt")),
              excl = rows.indexOf(QStringLiteral("LineTotExcl")), cost = rows.indexOf(QStringLiteral("TotCostExcl"));
    const int units = rows.indexOf(QStringLiteral("Units")), code = rows.indexOf(QStringLiteral("StockCode")),
              link = rows.indexOf(QStringLiteral("LinkCode"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        // The map holds positions in items and not pointers, because push_back may move the
        // elements. Upper-casing the key merges codes that differ only in case.
        auto [it, fresh] = at.emplace(rows.value(r, code).toString().toUpper(), items.size());
        // The first row met supplies the item's descriptive columns, so the order of the incoming
        // rows decides which link code represents the item.
        if (fresh) items.push_back({rows.row(r)});
        // Taken after the push_back, which could have left an earlier reference dangling.
        MovedItem& m = items[it->second];
        m.qty += rows.value(r, qty).toDouble();
        m.reb += rows.value(r, reb).toDouble();
        m.excl += rows.value(r, excl).toDouble();
        m.cost += rows.value(r, cost).toDouble();
    }
    const auto text = [](const MovedItem& m, int c) { return m.first[size_t(c)].toString(); };
    std::stable_sort(items.begin(), items.end(), [&](const MovedItem& a, const MovedItem& b) {
        const double ma = a.measure(by), mb = b.measure(by);
        // Only the measure turns round for slow movers; the tie-breaks below keep their direction,
        // so more Units still come first.
        if (ma != mb) return slow ? ma < mb : ma > mb;
        const double ua = a.first[size_t(units)].toDouble(), ub = b.first[size_t(units)].toDouble();
        if (ua != ub) return ua > ub;
        // A compare result of 0 means equal codes and falls through to the link code.
        if (const int c = text(a, code).compare(text(b, code), Qt::CaseInsensitive)) return c < 0;
        return text(a, link).compare(text(b, link), Qt::CaseInsensitive) < 0;
    });
    // A count of 0 or less empties the list, and a count above its size leaves it whole.
    if (int(items.size()) > count) items.resize(size_t(std::max(count, 0)));
    return items;
}
