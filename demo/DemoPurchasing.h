#pragma once
// The stock movements, stock documents and purchasing of each company,
// after the stock master and its first movements (DemoStock): issues,
// adjustments, warehouse and inter-branch transfers in every state with
// their claims and the stock in transit, purchase orders with their lines,
// back orders, receipts and collection cards, supplier deal sheets, spiff
// promotions with the till sales that earn them; and the columns the stock
// module writes beside the first movements and order lines. The on-hand of
// every warehouse, now and at each closed period's end, is the sum of its
// movements afterwards as before.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generatePurchasing(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
