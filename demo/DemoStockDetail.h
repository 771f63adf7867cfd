#pragma once
// What each company's stock master carries beyond its items: further child
// packs and kits with their components and extra costs, zero-rated and
// rebated items, the selling prices of packs and kits, bin locations,
// further barcodes and suppliers, makers' part numbers, adjustment reasons
// and the parameters the stock look-ups read. Run at the end of the stock
// generator, on its rows.
#include "demo/DemoGenerators.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace brt::demo {

struct DemoStockLayout {
    QString co;
    // Each stock branch with its warehouses, the main one first.
    std::vector<std::pair<QString, QStringList>> branches;
    QDate firstPeriod;  // first day of the first period
};

// The last cost of an item on a day of a period as a share of its master's
// last cost: costs rise a point a period, on the 15th (in the current
// period no later than today), so that the master holds today's cost.
double demoCostShare(int ap, int day, const QDate& today);

// A branch of a demo company and its warehouses, the main one first.
struct DemoBranchWarehouses {
    QString branch;
    QStringList whs;
};
// The retailer's three branches or the wholesaler's one, with their
// warehouses.
inline std::vector<DemoBranchWarehouses> demoBranchWarehouses(bool wholesale) {
    if (wholesale) return {{"01", {"01", "011"}}};
    return {{"01", {"01", "011"}}, {"02", {"02", "021", "022"}}, {"03", {"03", "031"}}};
}
void generateStockDetail(const GenContext& ctx, const StatementSink& sink, const DemoStockLayout& layout);

}  // namespace brt::demo
