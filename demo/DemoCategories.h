#pragma once
// What the category reports, the price and link-code data checks and the
// report writer read beyond the stock generator's rows: a head group with no
// categories under it, a level-1 category with none under it and a level-3
// chain whose level-2 parent is gone; the global master's link codes and
// prices (some of no global item); and the stored queries of the writer.
#include "demo/DemoGenerators.h"

namespace brt::demo {

// Items coded by digits whose stock types the link-code check counts
// (branch 01, no movements, no prices; once per scale step): the stock
// generator adds them to its master.
void demoDigitItems(const GenContext& ctx, const StatementSink& sink, const QString& company);

void generateCategoryChecks(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
