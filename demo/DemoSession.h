#pragma once
// Generators of the log-in data (see DemoSession.cpp).
#include "demo/DemoGenerators.h"

namespace brt::demo {

// Twelve closed periods and the current one (the month of "today"),
// numbered from kDemoFirstPeriod.
inline constexpr int kDemoPeriodCount = 13;
inline constexpr int kDemoFirstPeriod = 101;
inline constexpr int kDemoCurrentPeriod = kDemoFirstPeriod + kDemoPeriodCount - 1;

void generateParameterDefinitions(const GenContext& ctx, const StatementSink& sink);
void generateAccessDefinitions(const GenContext& ctx, const StatementSink& sink);
void generatePeriods(const GenContext& ctx, const StatementSink& sink);
void generateAccessGrants(const GenContext& ctx, const StatementSink& sink);
void generateEmployees(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
