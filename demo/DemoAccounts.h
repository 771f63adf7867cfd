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

// Access numbers of the tools' functions (module "DEB" and "CRD").
inline constexpr int kDebCorrectTxanRight = 51;
inline constexpr int kDebAllocateRight = 52;
inline constexpr int kDebDeAllocateRight = 53;
inline constexpr int kDebReverseAllocRight = 54;
inline constexpr int kCrdRescheduleRight = 51;
inline constexpr int kCrdAmendRight = 52;

}  // namespace brt::demo
