#pragma once
// What the creditor reports need beyond the creditor ledger: the claims
// raised on goods-received vouchers (the posted claims of the ledger and a
// voucher's claims not yet posted), the rebates earned on the vouchers'
// lines, and the ledger accounts the creditors' GL numbers name. (The
// consignment supplier, DUR001, is marked in DemoCreditors.cpp.)
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateCreditorReports(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
