#pragma once
// What the GRV prints read beside the vouchers of the other generators: per
// scale step two open vouchers of the retailer's branch 01, the first with
// lines received short, over, not at all and returned, their scans at the
// receiving bay (one line scanned twice, one not at all) and the claims
// raised on it; the second tax-inclusive with neither scans nor claims.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateGrvSheets(const GenContext& ctx, const StatementSink& sink);

// The first voucher of a scale step (the second is one above it).
inline constexpr int kGrvSheetsFirstNo = 62000001;
inline int grvSheetsNo(int step, int k) { return kGrvSheetsFirstNo + step * 10 + k; }

}  // namespace brt::demo
