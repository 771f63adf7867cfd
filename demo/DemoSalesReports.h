#pragma once
// What the till reports need of the retailer's sales beyond the sales
// generator's year: laybye sales, forfeits and expiries; documents with
// exempt values, without VAT and for export, with document discounts; the
// sub-department of every sales line; the sales representatives'
// commission terms; and the sales of the same
// weeks one year before the year, so that a range can be compared with its
// previous year.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateSalesReports(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
