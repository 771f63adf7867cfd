#pragma once
// The slips that cashiers voided at every till of the retailer: cash and
// account sales and returns, a line or the whole slip at a time, on every
// third day of the sales year and on today and yesterday, and the voids of
// a till that has no master record (a spare till brought in for a sale
// day), which the void list takes its cashier for from elsewhere or drops.
#include "demo/DemoGenerators.h"

namespace brt::demo {

// The spare till of branch 01 (no POSTillMaster row).
inline constexpr const char* kDemoSpareTill = "09";

void generateTillVoids(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
