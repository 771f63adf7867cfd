#pragma once
// The tenders, vouchers and rewards that the voucher, tender and rewards
// reports look for: three days of slips at branches 01 and 02 paid in cash,
// by card (keyed by hand or through the terminal), by cheque and with
// vouchers; the "Solstice" rewards scheme's loyalty sales, loaded funds and
// redemptions; the till vouchers of every type and status; the cheques the
// tills deposited; the mobile-money transactions of Boloro and Mobi-Cash;
// and one card slip older than the tills' cash-up history.
#include "demo/DemoGenerators.h"

namespace brt::demo {

// Days before the build's today of the first of the three days.
inline constexpr int kDemoTenderFirstBack = 12;
inline constexpr int kDemoTenderDays = 3;
// Days before the build's today of the slip older than the cash-ups.
inline constexpr int kDemoTenderOldBack = 370;

void generateTenders(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
