#pragma once
// What the GRV and supplier-return reports read beside the posted vouchers
// of DemoPurchasing: vouchers and returns still open (parked, not
// authorised) in two branches with free stock ordered and received on their
// lines, and the GRV log of every voucher and return: the dates of its
// processing steps by its status, some vouchers posted days after they were
// received.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateOpenGrvs(const GenContext& ctx, const StatementSink& sink);
void generateGrvLog(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
