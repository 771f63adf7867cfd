#pragma once
// The supplier claims beyond those of one voucher: the numbered claim
// reasons the claims carry, and claims of other suppliers and branches,
// open, deleted, and posted without a ledger transaction.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateCreditorClaims(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
