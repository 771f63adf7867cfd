#pragma once
// The creditors the audit reports find: stored period balances that
// disagree, on purpose, with the transactions behind them (the rest of the
// ledger agrees to the cent), and the rebates the recon reconciles.
#include "demo/DemoGenerators.h"

namespace brt::demo {

// AUD001 stores 12.34 too much for the period before the current one and
// 25.00 too much for the current one; AUD002 0.50 too much for the period
// before; AUD003 0.75 too much for the current one. AUD001 also holds an
// open journal of 0.60, and AUD002 no transaction in the current period.
inline constexpr const char* kAuditCreditors[] = {"AUD001", "AUD002", "AUD003"};

void generateCreditorAudits(const GenContext& ctx, const StatementSink& sink);

// REB001, the creditor of the rebate recon: invoices and a debit note of
// two periods with their claims and rebate postings (one without a code,
// negative), an agreement for each period and a trade-agreement claim; its
// ledger and balances agree.
void generateRebateRecon(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
