#pragma once
// What the account enquiry and maintenance tools need beyond the ledgers
// that the debtor, document and till generators write: the debtor
// transaction rows in full (VAT, payment due, trace numbers, stamps, aged
// amounts), the aged balance row of every debtor and period as the
// program's own rebuild makes it from the finished ledger, the
// allocation lines as the suite writes them, general-ledger lines of the
// creditor transactions (one trace shared by two documents) and of the
// debtor transactions with the VAT they carry, the ledger's
// transaction types, statement and document print-audit rows and the
// rights of the correction and allocation functions.
#include "demo/DemoGenerators.h"

namespace brt::demo {

// The debtors' control account: its debits less credits are the debtors'
// open items (8100 is the creditors').
inline constexpr const char* kDemoDebtorsControl = "8000";

void generateAccounts(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
