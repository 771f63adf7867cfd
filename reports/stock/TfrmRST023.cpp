// "Stock Control Reports : Valuation By Supplier": the valuation by
// department's twin, summed per supplier; a parent's on-hand is broken into
// whole packs of its children, each under the child's own supplier, and
// what no pack takes stays under the parent's.
#include "reports/stock/StockValuation.h"

#include <cmath>

namespace {

// Quantities and prices in fixed point with four decimals, halves to even.
double fixed4(double v) { return std::nearbyint(v * 10000.0); }

void valueItem(ValuationExtraction& x, const brt::db::ResultSet& rows, int r, const ItemAtDate& item) {
    const QString branch = rows.value(r, "Branch").toString(), stock = rows.value(r, "StockCode").toString();
    if (rows.value(r, "StockType").toString() != "P") {
        const double price = x.prices.excl(branch, stock, rows.value(r, "LinkCode").toString());
        x.totals.add(rows.value(r, "Supplier").toString(), rows.value(r, "Name").toString(),
                     stv_Amounts(item.onhand, rows.value(r, "Units").toDouble(), item.lastCost, item.avgCost, price),
                     !item.costFound);
        return;
    }
    // The parent's on-hand goes into whole packs, largest first; what no
    // pack takes (all of it without packs) stays the parent's own line, at
    // its own units, costs and price, so no stock leaves the valuation.
    double rest = fixed4(item.onhand);
    for (const ChildPack& pack : x.packs.of(branch, stock)) {
        const double u = pack.units;
        const double price4 = fixed4(x.prices.excl(branch, pack.stockCode, pack.linkCode));
        if (rest > 0 && rest < u * 10000.0) continue;
        const double packs = u == 0 ? 0.0 : std::trunc(rest / u / 10000.0);
        rest -= u * packs * 10000.0;
        x.totals.add(pack.supplier, pack.name, stv_Amounts(packs, u, u * item.lastCost, u * item.avgCost, price4 / 10000.0),
                     !item.costFound);
    }
    if (rest != 0)
        x.totals.add(rows.value(r, "Supplier").toString(), rows.value(r, "Name").toString(),
                     stv_Amounts(rest / 10000.0, rows.value(r, "Units").toDouble(), item.lastCost, item.avgCost,
                                 x.prices.excl(branch, stock, rows.value(r, "LinkCode").toString())),
                     !item.costFound);
}

const ValuationByKeySpec kSpec{
    .form = {.code = "RST023",
             .caption = "Stock Control Reports : Valuation By Supplier",
             .memo = "Stock Valuation by Supplier.\n\nDepending on your selection criteria, the report may run for \nsome time.",
             .title = "Stock Valuation : by Supplier",
             .confirm = "Begin Report?",
             .waitMessage = ""},
    .blankDateError = "999999",
    .routine = "PrintReport",
    .itemsSelectedLine = false,
    .query = &stv_SupplierQuery,
    .packsLargestFirst = true,
    .keyColumn = "Supplier",
    .keyLength = 10,
    .nameColumn = "Name",
    .nameLength = 50,
    .keyIndex = false,
    .value = &valueItem};

class TfrmRST023 : public TfrmValuationByKey {
public:
    TfrmRST023() : TfrmValuationByKey(kSpec) {}
};

}  // namespace

BRT_REPORT_FORM(TfrmRST023)
