#pragma once
// What the till reconciliation reports look for beside the sales: cash
// slips sold by a representative and brought back with a reason, a
// supervisor and the slip they reverse (one return names an item that slip
// never sold, one a reason the code list does not know, one no slip at
// all), a representative whose returns take back all he sold, lines priced
// beside their base price (inclusive and exclusive), an item sold below cost
// whose average rebate makes up the loss, slips scanned back and slips not
// yet scanned, the sales the tills parked, and the branch parameter that
// names the air-time item (SYS 154).
#include "demo/DemoGenerators.h"

namespace brt::demo {

// The representative of branch 03 whose returns equal his sales.
inline constexpr const char* kDemoReturnsRep = "R05";

void generateTillRecons(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
