#pragma once
// The sales data of the retailer: a year of point-of-sale documents at every
// branch and till (cash and account sales, returns, laybye payments, voids,
// cash-office disbursements and replenishments; line discounts, sales below
// cost, value-added-services lines, service items, kits and child packs),
// one cash-up per till and day, the daily sales statistics that the
// documents give (per item and per kit item), and the purchasing figures of
// the product sheet. The documents written before it (the till slips of the
// day, the debtors' sales) are completed to the same columns first, so that
// the statistics agree with every document.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateSales(const GenContext& ctx, const StatementSink& sink);
// A company's daily sales statistics, rebuilt from all its till lines: per
// item and day, returns against sales.
void demoDailySalesStats(const StatementSink& sink, const QString& co);

// The laybye account (company parameter 42) and the account of a cash sale
// at each branch.
inline constexpr const char* kDemoLaybyeAccount = "LAY001";

}  // namespace brt::demo
