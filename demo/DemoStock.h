#pragma once
// The stock and creditor data of each company: creditors, the category
// tree, the stock master with prices and pictures, a year of stock movements
// and the balances they give (now, and at the end of every closed period),
// open purchase orders and the stock module's audit trail.
#include "demo/DemoGenerators.h"

#include <span>
#include <vector>

namespace brt::demo {

struct DemoSupplier {
    const char* account;
    const char* name;
    const char* trade;
    const char* status;
    const char* buyer;
};
// The creditors generateStock writes for each company (share branch HO), in
// its order: the creditor ledger is written for them.
std::span<const DemoSupplier> demoSuppliers();

void generateStock(const GenContext& ctx, const StatementSink& sink);

// The retailer's items at scale step 0, in the stock master's order (a step
// n > 0 repeats them as "<code>-<n>"; a parent "P" has the child pack
// "<code>/6" of six, described "<description> x6"; a step's description
// ends " (line <n>)"): what the sales documents sell.
struct DemoStockItem {
    QString code, type, supplier, description, dept;  // the sub-department is the department's "<dept>1"
    double cost;
    bool zeroRated = false;  // sold without VAT
};
std::vector<DemoStockItem> demoStockItems();
// Whether an item (its code at scale step 0) is sold without VAT.
bool demoZeroRated(const QString& code);

// The program's own report templates (reports/<family>/<code>.json, built
// into the demo) as definitions of the installation in vcSysReports.
void generateReportTemplates(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
