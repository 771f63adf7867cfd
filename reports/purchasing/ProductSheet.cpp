/*
 * Gathers stock, order, sales, cost, receipt and price figures for a product sheet and writes them
 * out line by line. Read must come first: it fills the member maps, one query per map, and the
 * on-hand and line methods take their figures from there. Keys join stock code and link code, with
 * an empty link code for figures held per stock code. The caller sets up the work table with
 * BeginLines, gets on-hand figures from Onhand or PackShares and passes them to AddLine. On-hand
 * and sales quantities are stored as read and divided by an item's units on the way out.
 */
#include "reports/purchasing/ProductSheet.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reporting/lookups/SysSTK.h"
#include "reports/sales/TillReports.h"

#include <QDate>
#include <QStringList>
#include <cmath>
#include <functional>

namespace {

// Zero units give 0 instead of an infinite or undefined quotient on the sheet.
double per(double base, double units) { return units == 0 ? 0 : base / units; }
// The separator keeps "AB" with "C" apart from "A" with "BC". With one code given, the second part
// is empty, which matches the rows of queries that select '' as their second column.
QString key(const QVariant& a, const QVariant& b = {}) { return a.toString() + QLatin1Char('\x1f') + b.toString(); }
// A missing key gives a value-initialised V, so 0 for a number and three zeros for a price, and
// the map stays unchanged.
template <class V>
V at(const std::map<QString, V>& m, const QString& k) {
    const auto it = m.find(k);
    return it == m.end() ? V{} : it->second;
}

// Passes the rows to the callback in result order. False means that the query failed and the
// callback was not called; an empty result is a success.
bool read(const QString& report, const QString& sql, const QString& table,
          const std::function<void(const brt::db::ResultSet&, int)>& row) {
    brt::db::ResultSet rs;
    if (!pur_SheetOpen(report, sql, table, rs)) return false;
    for (int r = 0; r < rs.rowCount(); ++r) row(rs, r);
    return true;
}

}  // namespace

bool pur_SheetOpen(const QString& report, const QString& sql, const QString& table, brt::db::ResultSet& rows) {
    try {
        rows = gData.Brantel.OpenDataSet(sql);
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("300005"), QStringLiteral("SQL Error on Table: ") + table + QStringLiteral(" :-\r") + e.message(),
                     report, QStringLiteral("ExtractData"));
        return false;
    }
}

bool pur_OnhandPasses(const QString& option, double q) {
    if (option == QLatin1String("B")) return q > 0;
    if (option == QLatin1String("C")) return q < 0;
    if (option == QLatin1String("D")) return q == 0;
    if (option == QLatin1String("E")) return q >= 0;
    if (option == QLatin1String("F")) return q <= 0;
    if (option == QLatin1String("G")) return q != 0;
    return true;
}

// The queries are chained with &&, so the first failure stops the rest and leaves the later maps
// empty. Use the figures only after true.
bool ProductSheet::Read(const ProductSheetScope& s) {
    // Needed when Read is called again: sum adds to what is there, and a price already present for
    // a key is not replaced.
    totOnhand.clear(), whOnhand.clear(), onOrder.clear(), mtd.clear(), ytd.clear(), globalCost.clear(), grv.clear(), prices.clear();
    const QString co = sg_Quoted(gCO);
    const QString branch = s.branch == QLatin1String("*ALL*") ? QString() : QStringLiteral(" AND Branch = ") + sg_Quoted(s.branch);
    const QString hBranch = s.branch == QLatin1String("*ALL*") ? QString() : QStringLiteral(" AND T1.Branch = ") + sg_Quoted(s.branch);
    // The branch warehouse (branch parameter 1); without it the item's own default warehouse.
    const QString wh = sfbrt_GetParamValue(QStringLiteral("BRANCH"), 1).trimmed();
    // The subquery is tied to the balance row's own item and branch. MIN reduces it to one value
    // when several master rows match, as the equals sign requires.
    const QString whCondition = wh.isEmpty() ? QStringLiteral(" AND B.WH = (SELECT MIN(M.DefaultWH) FROM STKMaster M WHERE M.CO = B.CO "
                                                              "AND M.Branch = B.Branch AND M.StockCode = B.StockCode)")
                                             : QStringLiteral(" AND B.WH = ") + sg_Quoted(wh);
    // Expects code, link code and figure as the first three columns. The returned callback refers
    // to the member map itself and adds, so rows with the same key accumulate.
    const auto sum = [](std::map<QString, double>& into) {
        return [&into](const brt::db::ResultSet& rs, int r) { into[key(rs.value(r, 0), rs.value(r, 1))] += rs.value(r, 2).toDouble(); };
    };
    const QString& report = s.report;
    // The mtd figures are keyed by stock and link code, the ytd figures by stock code alone, and
    // AddLine must look them up the same way. The receipt query takes the latest date per branch
    // and stock code, so a link code with no receipt on that date adds no entry.
    return read(report, QStringLiteral("SELECT StockCode, '', SUM(Onhand) FROM STKBALANCE WHERE CO = ") + co + branch +
                            QStringLiteral(" GROUP BY StockCode"),
                QStringLiteral("STKBALANCE"), sum(totOnhand)) &&
           read(report, QStringLiteral("SELECT B.StockCode, '', SUM(B.Onhand) FROM STKBalance B WITH (NOLOCK) WHERE B.CO = ") + co +
                            QString(branch).replace(QStringLiteral("Branch"), QStringLiteral("B.Branch")) + whCondition +
                            QStringLiteral(" GROUP BY B.StockCode"),
                QStringLiteral("STKBalance"), sum(whOnhand)) &&
           read(report, QStringLiteral("SELECT T2.StockCode, T2.LinkCode, SUM(T2.BalQty) FROM PUROrdHdr T1 WITH (NOLOCK) INNER JOIN "
                                       "PUROrdDet T2 WITH (NOLOCK) ON T1.CO = T2.CO AND T1.Branch = T2.Branch AND T1.OrderNo = "
                                       "T2.OrderNo WHERE T1.CO = ") +
                            co + hBranch + QStringLiteral(" AND T1.[Status] IN ('O','P') GROUP BY T2.StockCode, T2.LinkCode"),
                QStringLiteral("PUROrdHdr"), sum(onOrder)) &&
           read(report, QStringLiteral("SELECT StockCode, LinkCode, SUM(LinkQty) FROM STKDailyStats WITH (NOLOCK) WHERE CO = ") + co +
                            branch + QStringLiteral(" AND Period = ") + sg_Quoted(s.currentPeriod) +
                            QStringLiteral(" GROUP BY StockCode, LinkCode"),
                QStringLiteral("STKDailyStats"), sum(mtd)) &&
           read(report, QStringLiteral("SELECT StockCode, '', SUM(LinkQty) FROM STKDailyStats WITH (NOLOCK) WHERE CO = ") + co + branch +
                            QStringLiteral(" AND Period BETWEEN ") + sg_Quoted(s.fromPeriod) + QStringLiteral(" AND ") + sg_Quoted(s.toPeriod) +
                            QStringLiteral(" GROUP BY StockCode"),
                QStringLiteral("STKDailyStats"), sum(ytd)) &&
           read(report, QStringLiteral("SELECT StockCode, LinkCode, BuyCost") + s.inclEx + QStringLiteral(" FROM GSMMaster WITH (NOLOCK)"),
                QStringLiteral("GSMMaster"), sum(globalCost)) &&
           read(report, QStringLiteral("SELECT G.StockCode, G.LinkCode, G.GRVDate, SUM(G.RecvFreeLinkQty + G.LinkQty) AS QTY FROM STKGRVDetl G "
                                       "WITH (NOLOCK) WHERE G.CO = ") +
                            co + QString(branch).replace(QStringLiteral("Branch"), QStringLiteral("G.Branch")) +
                            QStringLiteral(" AND G.GRVDate = (SELECT MAX(X.GRVDate) FROM STKGRVDetl X WHERE X.CO = G.CO AND X.Branch = "
                                           "G.Branch AND X.StockCode = G.StockCode) GROUP BY G.StockCode, G.LinkCode, G.GRVDate"),
                QStringLiteral("STKGRVDetl"),
                [this](const brt::db::ResultSet& rs, int r) {
                    // The quantity is in base units; the line's own units divide it when it is written.
                    grv[key(rs.value(r, 0), rs.value(r, 1))] =
                        rs.value(r, 2).toString() + QLatin1Char('\x1f') + QString::number(rs.value(r, 3).toDouble(), 'g', 12);
                }) &&
           read(report, QStringLiteral("SELECT StockCode, LinkCode, Excl, Incl, GP, FromDate, ToDate FROM STKPrice WITH (NOLOCK) WHERE CO = ") +
                            co + QStringLiteral(" AND Branch = ") + sg_Quoted(gStockBranch) + QStringLiteral(" AND PriceCode = ") +
                            sg_Quoted(gPriceCode) + QStringLiteral(" ORDER BY RecID"),
                QStringLiteral("STKPrice"), [this](const brt::db::ResultSet& rs, int r) {
                    const QString k = key(rs.value(r, 0), rs.value(r, 1));
                    // Rows come in RecID order and the first one valid today wins: if the first
                    // has expired and the next two are valid, the second is kept.
                    if (prices.count(k) || !sk_PriceValidOn(rs.value(r, 5).toString(), rs.value(r, 6).toString(), QDate::currentDate()))
                        return;
                    prices[k] = {rs.value(r, 2).toDouble(), rs.value(r, 3).toDouble(), rs.value(r, 4).toDouble()};
                });
}

// 48 base units with 12 to the pack give 4. An unknown stock code or zero units give 0.
std::pair<double, double> ProductSheet::Onhand(const QString& stockCode, double units) const {
    return {per(at(totOnhand, key(stockCode)), units), per(at(whOnhand, key(stockCode)), units)};
}

// Rows must be sorted by units, smallest first. With 110 base units over packs of 1, 6 and 24, the
// loop takes 4 of 24 (14 left), 2 of 6 (2 left) and then 2 of 1.
std::vector<std::pair<double, double>> ProductSheet::PackShares(const brt::db::ResultSet& packs, const QString& stockCode) const {
    std::vector<std::pair<double, double>> share(size_t(packs.rowCount()));
    double restTotal = at(totOnhand, key(stockCode)), restWh = at(whOnhand, key(stockCode));
    for (int c = packs.rowCount() - 1; c >= 0; --c) {
        const double u = packs.value(c, "Units").toDouble();
        if (u == 0) continue;
        const bool last = c == 0;
        // trunc rounds towards zero, so negative stock is shared in the same way: -30 over 24
        // gives -1 and leaves -6. The first row is not truncated, so a rest of 3 in packs of 6
        // becomes 0.5.
        const double t = last ? restTotal / u : std::trunc(restTotal / u), w = last ? restWh / u : std::trunc(restWh / u);
        share[size_t(c)] = {t, w};
        restTotal -= t * u;
        restWh -= w * u;
    }
    return share;
}

// AddLine fills these columns by position, so the two lists must change together.
bool ProductSheet::BeginLines(ReportPrintFlow& flow) {
    return flow.BeginWorkTable({{"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"Description1", "C", 150}, {"Description2", "C", 150},
                                {"SuppCode", "C", 50},  {"Status", "C", 1},    {"VATCode", "C", 2},        {"Barcode", "C", 25},
                                {"RuleLines", "C", 1},  {"PrintSupp", "C", 1}, {"Desc2", "C", 1},          {"BRDet", "C", 1},
                                {"Branch", "C", 5},     {"BRName", "C", 50},   {"GRVDetl", "C", 50},       {"Grp", "C", 50},
                                {"CostType", "C", 50},  {"VATInd", "C", 50},   {"CostExcl", "F", 0},       {"Units", "F", 0},
                                {"PackCase", "F", 0},   {"CasePall", "F", 0},  {"Cases", "F", 0},          {"TotalWH", "F", 0},
                                {"Onhand", "F", 0},     {"YTD", "F", 0},       {"MTD", "F", 0},            {"ORD", "F", 0},
                                {"sMIN", "F", 0},       {"GlobalCost", "F", 0}, {"SellExcl", "F", 0},      {"SellIncl", "F", 0},
                                {"GP", "F", 0},         {"Supplier", "C", 50}, {"Name", "C", 50},          {"SaleItem", "C", 1},
                                {"PurchaseItem", "C", 1}});
}

bool ProductSheet::AddLine(ReportPrintFlow& flow, const ProductSheetPrint& print, const brt::db::ResultSet& rs, int r, double totalOnhand,
                           double branchOnhand) const {
    const QString sc = rs.value(r, "StockCode").toString(), lc = rs.value(r, "LinkCode").toString();
    const double units = rs.value(r, "Units").toDouble();
    QString grvText;
    // The entry holds date and base quantity joined by the separator. The fixed words take 33
    // characters, so the cut at 50, the width of GRVDetl, leaves 17 for both.
    if (const auto g = grv.find(key(sc, lc)); g != grv.end()) {
        const QStringList parts = g->second.split(QLatin1Char('\x1f'));
        grvText = (QStringLiteral(" Last Grv Date: ") + parts.value(0) + QStringLiteral(" : Last Grv Qty: ") +
                   QString::number(per(parts.value(1).toDouble(), units), 'g', 10))
                      .left(50);
    }
    const auto [sellExcl, sellIncl, gp] = at(prices, key(sc, lc));
    const auto t = [&](const char* col) { return rs.value(r, col).toString(); };
    const auto f = til_NumValue;  // numbers rounded to 6 decimals
    // The warehouse figure goes into TotalWH and the total into Onhand. Sales figures are divided
    // by units here, while the on-order figure is written as summed.
    return flow.AddWorkValues({t("StockCode"), t("LinkCode"), t("Description1"), t("Description2"), t("SuppCode"), t("Status"),
                               t("VATCode"), t("Barcode"), print.ruleLines, print.printSupp, print.desc2, print.branchDetails,
                               t("Branch"), t("BRName"), grvText, t("Grp"), t("CostType"), t("VATInd"),
                               f(rs.value(r, "CostExcl").toDouble()), f(units), f(rs.value(r, "PackCase").toDouble()),
                               f(rs.value(r, "CasePall").toDouble()), f(rs.value(r, "CasePall").toDouble()), f(branchOnhand),
                               f(totalOnhand), f(per(at(ytd, key(sc)), units)), f(per(at(mtd, key(sc, lc)), units)),
                               f(at(onOrder, key(sc, lc))), f(0), f(at(globalCost, key(sc, lc))), f(sellExcl), f(sellIncl), f(gp),
                               t("Supplier"), t("Name"), t("SaleItem"), t("PurchaseItem")});
}
