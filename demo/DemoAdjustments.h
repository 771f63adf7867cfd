#pragma once
// What the promotion, transfer and adjustment reports read beside the
// stock documents and movements of DemoPurchasing: variant, combo and VIP
// promotions by branch (one without lines, one running past the month),
// warehouse transfer documents with the movements they book (a child pack
// among their lines), two captured inter-branch transfers of two branches
// under one number and the rebates of transfer lines, adjustments of every
// kind over the demo's periods (stock-take counts, write-offs, a debit with
// a negative quantity, a credit with a positive one) and adjustment and
// count documents waiting for authorisation, with and without a supplier.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateAdjustments(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
