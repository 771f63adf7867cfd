#pragma once
// The retailer's cash-ups as the cash office closes them: each closed
// cash-up's declared tenders, floats, slip counts, pick-ups and payouts, its
// over or short against what its slips took; the pick-ups of today's open
// cash-ups; till
// replenishments, disbursements and cash transfers; vouchers issued at the
// tills; and the cash office's consolidated day, bank and card deposits per
// branch.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateTillCashups(const GenContext& ctx, const StatementSink& sink);
GeneratorSpec tillCashupsGenerator();

// The float a till of the branch opens and closes with.
double demoTillFloat(const QString& branch);

}  // namespace brt::demo
