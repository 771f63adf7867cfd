#pragma once
// What the dispatch and trip-sheet reports read: the retailer's recent
// account sales awaiting or given dispatch (open, partly dispatched in one
// note, closed in two; some with a note raised from a credit that the
// dispatch list leaves out), the lines of each note with the invoice's
// quantities and box sizes, and the delivery trip sheets of two branches
// (authorised and not, with and without lines, one number used in both
// branches, one without a known driver and one whose kilometres are not a
// number) with the fleet's drivers.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateDispatch(const GenContext& ctx, const StatementSink& sink);
void generateTripSheets(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
