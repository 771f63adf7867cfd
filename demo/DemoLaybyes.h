#pragma once
// The retailer's laybyes: customers of each trading branch, laybyes held
// for them with their lines and payments. Each laybye's total is the sum of
// its lines, its paid amount the sum of its payments and its balance the
// total less what is paid. Fixed cases stand beside the drawn ones: open
// laybyes aged at the 30-day band edges, one dated ahead of today, one of a
// zero total, back-dated laybyes with and without their capture payment,
// factory orders not received and not collected, a line added after its
// laybye was created, a customer number used at two branches, names with
// an apostrophe and with LIKE wildcards, and more than 500 customers at
// branch 01.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateLaybyes(const GenContext& ctx, const StatementSink& sink);

// The ages in days (today less the creation date) of the fixed open
// laybyes of branch 01; a negative age is a laybye dated ahead of today.
inline constexpr int kLaybyeEdgeAges[] = {0, 1, 30, 31, 180, 181, 330, 331, 360, 361, -10};

}  // namespace brt::demo
