#pragma once
// Open creditor documents for the allocation tools, in the current period:
// a debit note for a short delivery with the invoice it will settle, and a
// payment that took a settlement discount with the invoice it pays. Each
// pair nets to nothing, so the accounts' balances and aged balances stay
// as the creditor ledger left them.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateCreditorAllocation(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
