#pragma once
// The till sales that the wallet, air-time and category sales reports look
// for beside the tills' own: slips of the wallet service's debtor account
// (its customers' cellphones on the headers, air time among what they buy),
// air-time vouchers of two networks sold at the tills, and one quiet day at
// branch 03 whose category pairs net to nothing, earn only their rebate, or
// sell an item the stock master does not hold. The branch parameters name
// the wallet account (53) and the air-time item (107).
#include "demo/DemoGenerators.h"

namespace brt::demo {

inline constexpr const char* kDemoWalletAccount = "WAL001";
inline constexpr const char* kDemoAirtimeItem = "VASAIRTIME";
// Days before the build's today of the quiet day.
inline constexpr int kDemoQuietDayBack = 800;

void generateTillSales(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
