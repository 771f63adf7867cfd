#pragma once
// What the count sheets, the stock ageing, the out-of-stock, barcode and bin
// reports read beyond the stock generator's rows: count frequencies, bin
// limits and rates, DC flags, missing barcodes and bin locations, the
// balances' cases and further bins, the movements' dates, sides and
// unsigned quantities, and the bins' branch, dates and a re-counted bin.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateStockCounts(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
