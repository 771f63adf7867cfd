#include "demo/DemoCatalogue.h"

namespace brt::demo {

const std::vector<DemoDatabase>& demoDatabases() {
    static const std::vector<DemoDatabase> dbs = {
        {"common", kCommonDB, "Common control database", {"control", "common"}},
        {"remote", kRemoteDB, "Cloud server's control database (report templates, release notes)", {"control", "remote"}},
        {"retail", kRetailDB, "Kestrel Hardware & Building Supplies (retailer)", {"company", "retail"}},
        {"wholesale", kWholesaleDB, "Marlow Trade Distributors (wholesaler)", {"company", "wholesale"}},
        {"secondary", kSecondaryDB, "Kestrel's secondary database (virtual-product PINs)", {"secondary"}},
        {"till", kTillDB, "This workstation's local till database", {"till"}},
    };
    return dbs;
}

const DemoDatabase* findDemoDatabase(const QString& key) {
    for (const auto& db : demoDatabases())
        if (db.key == key) return &db;
    return nullptr;
}

}  // namespace brt::demo
