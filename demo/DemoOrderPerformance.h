#pragma once
// How the suppliers deliver against the orders (DemoPurchasing): the
// delivery diary of the orders, some booked on another day than the order
// asked; head office's copy of the branches' order cards, some above or
// below the order and some missing; the stock lines of the supplier claims
// and their reversals of the creditor ledger (DemoCreditors).
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateOrderPerformance(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
