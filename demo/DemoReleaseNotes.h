#pragma once
// The release notes of the suite: the cloud server holds every release; a
// site's common database holds all but the newest two, so a refresh from the
// cloud has something to bring.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateReleaseNotes(const GenContext& ctx, const StatementSink& sink);
inline constexpr int kReleaseCount = 8;
inline constexpr int kReleasesNotYetAtSite = 2;

}  // namespace brt::demo
