#pragma once
// What the debtor statements read beyond the debtors' own data: the
// allocation lines of every open item as the open-item statement lists
// them (DEBTxanDetails), from the allocations and the documents that made
// them; and the right to print statements (DEB 45) of the managers and
// supervisors.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateDebtorStatements(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
