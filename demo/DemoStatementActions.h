#pragma once
// The rights of the debtor statement's re-print and maintenance actions:
// managers and supervisors may re-print a line's document (DEB 46),
// recalculate balances (DEB 55), re-transmit documents
// (DEB 56) and move a document to another branch (DEB 57); cashiers may not.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateStatementActions(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
