#pragma once
// The documents of each company once every generator has written its own,
// and what the till reports need beyond them. The lines get what their
// writer could not know (their document's branch, date and account, the
// item's description, department and last cost, and what derives from
// those); the day's slips join their till's open cash-up; the debtors'
// receipts list what they settle; the retailer gets laybye sales, forfeits
// and expiries and the sales of the same weeks one year before; the
// representatives get their commission terms; and the daily sales
// statistics are what the document lines give.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateSalesReports(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
