#pragma once
// The creditor ledger of each company: the creditors' classification and
// terms, a year of invoices (from goods-received vouchers), debit notes (from
// supplier returns), payments, settlement discounts, claims, rebates and
// journals with the allocations that settle them, the aged balance of each
// account from its open items, the diary kept against the accounts and the
// creditor module's audit trail (master amendments and banking details).
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateCreditors(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
