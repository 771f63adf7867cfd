#pragma once
// The stock ledger of each company: what the stock movements give once
// every generator has booked its own, and today's cycle count of two items
// at the first branch's main warehouse. The balances of every warehouse now
// and at the end of each closed period (debits less credits, with the
// running balance at every day's end), the quantities on order, in transit
// and reserved, the bins that hold the stock on hand, the daily costs of
// the items that have moved, and the stock documents' totals from their
// lines.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateStockLedger(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
