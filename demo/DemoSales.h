#pragma once
// The sales data of the retailer: a year of point-of-sale documents at every
// branch and till (cash sales, returns, laybye payments, voids,
// cash-office disbursements and replenishments; line discounts, sales below
// cost, value-added-services lines, service items, kits and child packs),
// one cash-up per till and day (the till's open one today). The account
// sales at the tills come with the debtors' ledger (the debtor generator).
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateSales(const GenContext& ctx, const StatementSink& sink);
GeneratorSpec salesGenerator();
// The number of a till's cash-up: the branch, the till and the cash-up's
// sequence (one a day from the first day of the sales year).
QString demoCashupNo(const QString& branch, const QString& till, int seq);

// The laybye account (company parameter 42) and the account of a cash sale
// at each branch.
inline constexpr const char* kDemoLaybyeAccount = "LAY001";

}  // namespace brt::demo
