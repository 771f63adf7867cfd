#pragma once
// What the VAT201 calculation reads beyond the other generators' ledgers:
// other income with output VAT under the standard rate, under the return's
// own codes (one the return has no field for) and under codes it leaves
// out, zero-rated journals on income and on expense accounts, and
// cash-book expenses with input VAT, one of them zero rated.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateVat201(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
