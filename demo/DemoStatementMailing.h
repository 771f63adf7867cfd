#pragma once
// What the statement mailing reads beyond the debtors' own data: the
// debtor module's stored statement messages of each branch (one with an
// apostrophe), two WhatsApp statement contacts without an e-mail address
// on one account, and a second mailed-statement contact that shares an
// account's first contact's e-mail address.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateStatementMailing(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
