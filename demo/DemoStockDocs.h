#pragma once
// What the valuation and balance audits need beside the other families'
// stock documents: count adjustments whose lines add or deduct, in every
// period; the costs each movement carried; and the balances the audits
// are meant to find wrong.
#include "demo/DemoGenerators.h"

namespace brt::demo {

// The closed period whose stored balances of three retail items (the first
// three balance rows of branch 01, warehouse 01, by 1.5 or 0.5, from the
// 20th on) differ from their movements on purpose: what the balance audits
// find.
inline constexpr int kDemoAuditVariancePeriod = 103;

void generateStockDocuments(const GenContext& ctx, const StatementSink& sink);
// Last of the company generators.
void generateAuditVariances(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
