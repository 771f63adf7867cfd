#pragma once
// What each company's stock carries beyond the master, the movements and
// the period balances: further child packs and kits with their components
// and extra costs, zero-rated and rebated items, selling prices with
// validity dates and the branches' own price codes, the daily unit costs
// (and the movements' unit costs from them), the balances at the end of
// each day, bins with their contents, further barcodes and suppliers,
// makers' part numbers, adjustment reasons and the parameters the stock
// look-ups read. Run at the end of the stock generator, on its rows.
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

// The day columns of the balances now and at each closed period's end: the
// running balance of each key at every day's end, from one pass over the
// movements up to the period. Run again by generators that add movements.
void demoDayBalances(const StatementSink& sink, const DemoStockLayout& layout);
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
// Every balance of a company (now, and at the end of each closed period) as
// the sum of its movements; a key that moved gets its balance rows.
void demoBalancesFromMovements(const StatementSink& sink, const QString& co);

void generateStockDetail(const GenContext& ctx, const StatementSink& sink, const DemoStockLayout& layout);

}  // namespace brt::demo
