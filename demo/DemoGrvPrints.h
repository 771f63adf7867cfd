#pragma once
// What the GRV print utility's prints read: two received vouchers of the
// retailer's branch 01 with every side table filled: lines ordered, not
// ordered, invoiced above their order and returned, line discounts, selling
// prices by price code, a size and a serial-number breakdown, charges,
// header discounts, a supplier split and claims; one in local currency, one
// in US dollars.
#include "demo/DemoGenerators.h"

namespace brt::demo {

inline constexpr int kDemoPrintGrvLocal = 69000001;
inline constexpr int kDemoPrintGrvForeign = 69000002;

void generateGrvPrints(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
