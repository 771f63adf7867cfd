#pragma once
// What the account enquiry and maintenance tools need beyond the ledgers
// that the debtor and creditor generators write: the full transaction rows
// (VAT, payment due, trace numbers, stamps), the allocation lines as the
// suite writes them, the payment documents' lines that name the documents
// they settle with the payments' open balance, a debtor on the BEES
// ordering platform, general-ledger lines of the creditor transactions (one
// trace shared by two documents), statement and document print-audit rows
// and the rights of the correction and allocation functions.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateAccounts(const GenContext& ctx, const StatementSink& sink);
// The payment documents' open balance, once the documents have the column.
void generateAccountPayments(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
