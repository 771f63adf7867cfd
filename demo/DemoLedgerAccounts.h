#pragma once
// More of the general-ledger chart for the account picker and look-ups:
// accounts of every type (asset, liability, income, other income, expense)
// with groups, categories and VAT settings, a control account, and the
// accounts the cash-book transaction types post to.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateLedgerAccounts(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
