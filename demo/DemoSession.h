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
GeneratorSpec parameterDefinitionsGenerator();
void generateAccessDefinitions(const GenContext& ctx, const StatementSink& sink);
GeneratorSpec accessDefinitionsGenerator();
void generatePeriods(const GenContext& ctx, const StatementSink& sink);
GeneratorSpec periodsGenerator();
void generateAccessGrants(const GenContext& ctx, const StatementSink& sink);
GeneratorSpec accessGrantsGenerator();
void generateEmployees(const GenContext& ctx, const StatementSink& sink);
GeneratorSpec employeesGenerator();

}  // namespace brt::demo
