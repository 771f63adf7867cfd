#pragma once
// The cash-ups as the cash office closes them: each closed cash-up's
// expected and declared tenders from every slip it holds, floats and slip
// counts, its over or short against what its slips took; the retailer's
// pick-ups and payouts, the pick-ups of today's open cash-ups; till
// replenishments, disbursements and cash transfers; vouchers issued at the
// tills; and the cash office's consolidated day, bank and card deposits per
// branch.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateTillCashups(const GenContext& ctx, const StatementSink& sink);

// The float a till of the branch opens and closes with.
double demoTillFloat(const QString& branch);
// The same as a T-SQL expression of a branch column.
QString demoTillFloatSql(const QString& branch);
// What a slip H's tender (a column of DOCHeader H) adds to its till: returns
// and cash-office disbursements take money out.
QString demoSignedTender(const QString& column);

}  // namespace brt::demo
