#pragma once
// What the debtor sales, price-change and order reports look for beside the
// documents of the other generators: till slips whose lines were charged
// away from their base price (raised and lowered, with and without a
// supervisor, under promotion codes, of service items, exclusive of VAT, on
// a debtor's account and for a walk-in customer, and a return), and the
// customers' quotations and sales orders of every status with their
// delivery and production dates, dispatched boxes, link-coded lines and a rep
// the branch does not know.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateDebtorSales(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
