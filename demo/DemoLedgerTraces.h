#pragma once
// The general-ledger chart and journal traces of the posting trace: the
// sub-ledger lines get their amount and side, and a few journals that are
// not posted through a control account are added (an expense with VAT in
// the current period, one in a closed period, one already reversed with its
// reversal, and another company's trace under the same number).
#include "demo/DemoGenerators.h"

namespace brt::demo {

// Trace numbers of the journals (the sub-ledgers' traces lie below).
inline constexpr int kDemoJournalTraceOpen = 950001;
inline constexpr int kDemoJournalTraceClosed = 950002;
inline constexpr int kDemoJournalTraceReversed = 950003;
inline constexpr int kDemoJournalTraceReversal = 950004;

void generateLedgerTraces(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
