/*
 * Prepares the rows of a price list by supplier. A query of kSupplierPriceItemColumns goes row by
 * row through prc_PricedRow, which adds rebate, selling price and margins, and
 * prc_SupplierPriceRow then lays the result out in the order of kColumns. prc_PricedRow leaves
 * supplier, buyer, on-hand and rebate percentage at their defaults, so they have to be filled in
 * between the two steps. prc_ReadBranchOnhand collects balances in a query of its own. Company,
 * price code and connection come from the session's globals.
 */
#include "reports/stock/SupplierPrices.h"

#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/db/DbError.h"
#include "core/db/ResultSet.h"
#include "reports/stock/PricingReports.h"

#include <cmath>

const char* const kSupplierPriceItemColumns =
    "T0.StockType, T0.StockCode, T0.LinkCode, T0.Description1, T0.Description2, T0.Description3, T0.Supplier, T0.PackSize, "
    "T0.Units, T0.LastCostExcl, T0.LastCostIncl, T0.AvgCostExcl, T0.AvgCostIncl, T0.BuyCostExcl, T0.BuyCostIncl, "
    "T0.RebateAvgExcl, T0.RebateLastExcl, T0.[Status]";

namespace {

// The order is shared with prc_SupplierPriceRow, which returns bare values without names: a column
// added or moved here must be added or moved there too.
const std::vector<ReportPrintFlow::WorkColumn> kColumns{
    {"Supplier", "C", 20},      {"SuppName", "C", 50},      {"Buyer", "C", 10},         {"BuyerName", "C", 50},
    {"StockCode", "C", 25},     {"LinkCode", "C", 25},      {"PrintCode", "C", 25},     {"Description1", "C", 150},
    {"Description2", "C", 150}, {"Description3", "C", 150}, {"PackSize", "C", 10},      {"Units", "F", 0},
    {"Onhand", "F", 0},         {"LastCostExcl", "F", 0},   {"LastCostIncl", "F", 0},   {"AvgCostExcl", "F", 0},
    {"AvgCostIncl", "F", 0},    {"BuyCostExcl", "F", 0},    {"BuyCostIncl", "F", 0},    {"RebAmntExcl", "F", 0},
    {"RebAmntIncl", "F", 0},    {"RebPerc", "F", 0},        {"SellExcl", "F", 0},       {"SellIncl", "F", 0},
    {"GP", "F", 0},             {"NetGP", "F", 0}};

}  // namespace

const std::vector<ReportPrintFlow::WorkColumn>& prc_SupplierPriceColumns() { return kColumns; }

QStringList prc_SupplierPriceColumnNames() {
    QStringList names;
    for (const auto& c : kColumns) names << QLatin1String(c.name);
    return names;
}

PriceRow prc_PricedRow(const brt::db::ResultSet& rs, int r, const QString& branch, double vatRate, bool lastCost) {
    const auto text = [&](const char* c) { return rs.value(r, QLatin1String(c)).toString(); };
    const auto value = [&](const char* c) { return rs.value(r, QLatin1String(c)).toDouble(); };
    PriceRow p;
    p.stockCode = text("StockCode");
    p.linkCode = text("LinkCode");
    p.description1 = text("Description1");
    p.description2 = text("Description2");
    p.description3 = text("Description3");
    p.packSize = text("PackSize");
    p.units = value("Units");
    p.lastExcl = value("LastCostExcl");
    p.lastIncl = value("LastCostIncl");
    p.avgExcl = value("AvgCostExcl");
    p.avgIncl = value("AvgCostIncl");
    p.buyExcl = value("BuyCostExcl");
    p.buyIncl = value("BuyCostIncl");
    const bool last = lastCost;
    // The rebate follows the same choice of last or average cost as the margins below, so the two
    // never mix.
    p.rebExcl = last ? value("RebateLastExcl") : value("RebateAvgExcl");
    // At a VAT rate of 15, a rebate of 10.00 becomes 11.50 inclusive.
    p.rebIncl = sg_RoundTo(2, (1 + vatRate / 100) * p.rebExcl);
    const SellPrice sell = prc_SellPrice(p.stockCode, p.linkCode, gPriceCode, branch);
    p.sellExcl = sell.excl;
    p.sellIncl = sell.incl;
    const double cost = last ? p.lastExcl : p.avgExcl;
    // Net cost is kept to four decimals: 12.5 less a rebate of 1.23456 is 11.26544 and becomes
    // 11.2654. Both margins use prices and costs without VAT.
    const double nettCost = std::round((cost - p.rebExcl) * 10000) / 10000;
    p.gp = prc_GP(p.sellExcl, cost);
    p.netGP = prc_GP(p.sellExcl, nettCost);
    return p;
}

std::vector<QVariant> prc_SupplierPriceRow(const PriceRow& p) {
    // A child pack prints under its link code; a link code of blanks only counts as none.
    const QString print = p.linkCode.trimmed().isEmpty() ? p.stockCode : p.linkCode;
    return {p.supplier, p.suppName, p.buyer, p.buyerName, p.stockCode, p.linkCode, print, p.description1, p.description2,
            p.description3, p.packSize, double(std::llround(p.units)), p.onhand, p.lastExcl, p.lastIncl, p.avgExcl,
            p.avgIncl, p.buyExcl, p.buyIncl, p.rebExcl, p.rebIncl, p.rebPerc, p.sellExcl, p.sellIncl, p.gp, p.netGP};
}

bool prc_ReadBranchOnhand(const QString& wh, std::map<std::pair<QString, QString>, double>& onhand) {
    QString sql = QStringLiteral("SELECT Branch, StockCode, SUM(Onhand) AS Onhand FROM STKBalance WITH (NOLOCK) WHERE CO = ") +
                  sg_Quoted(gCO);
    // "*ALL*" sums every warehouse of the branch.
    if (wh != QLatin1String("*ALL*")) sql += QStringLiteral(" AND WH = ") + sg_Quoted(wh);
    // One row per branch and stock code matches the map's key, so the loop can assign instead of
    // add. Entries already in the map for other keys stay, and a pair without a balance row gets
    // no entry.
    sql += QStringLiteral(" GROUP BY Branch, StockCode");
    try {
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(sql);
        for (int r = 0; r < rs.rowCount(); ++r)
            onhand[{rs.value(r, 0).toString(), rs.value(r, 1).toString()}] = rs.value(r, 2).toDouble();
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("300013"), QStringLiteral("SQL Error on Table: STKBalance :-\r") + e.message(),
                     QStringLiteral("RST029"), QStringLiteral("GetOnhand"));
        return false;
    }
}
