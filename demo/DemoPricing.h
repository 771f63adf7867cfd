#pragma once
// What the price reports read beside the stock master, its prices and the
// promotions (DemoStock, DemoStockDetail, DemoPurchasing): the numbered
// price levels 01 to 03 (a contract price at and one below the average
// cost), the mark-up, margin and discounts of every price row, the pack
// names, the audit trail of price amendments, price-change sheets with
// their lines, and standard promotions (active, ending today, expired,
// future, the same item on two) with the till sales made under them.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generatePricing(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
