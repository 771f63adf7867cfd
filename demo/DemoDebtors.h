#pragma once
// The debtor data of each company: the classification lists, debtors with
// contacts and terms in every debtor-share branch, a year of invoices,
// returns, receipts, reversals and journals with their allocations,
// post-dated cheques (the aged balances are aged from the finished ledger:
// DemoAccounts.h), the
// sales documents and orders behind the invoices (with price changes and
// sales below cost), debtor amendments in the audit trail, loyalty members
// and the transaction-SMS templates with their recipients.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateDebtors(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
