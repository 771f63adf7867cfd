#pragma once
// What the damages, aged-transfer and bin-adjustment reports read beside the
// movements of DemoAdjustments: the retailer's Millbrook branch keeps its
// damaged stock in its returns cage (the branch's damaged-stock warehouse
// parameter), where items of several suppliers were moved days, weeks and
// months ago (two items of one supplier, one written off again), and a
// stock-take recount whose reference is longer than the reports' column.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateDamages(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
