#include "demo/DemoCatalogue.h"

namespace brt::demo {

const std::vector<DemoDatabase>& demoDatabases() {
    static const std::vector<DemoDatabase> dbs = {
        {"common", kCommonDB, "Common control database",
         {"common/10_control_schema.sql", "common/11_release_notes_schema.sql", "common/20_suite_data.sql",
          "common/30_site_data.sql", "gen:release_notes", "common/40_parameters_access_schema.sql",
          "gen:parameter_definitions", "gen:access_definitions",
          "common/50_report_definitions_schema.sql", "common/60_report_definitions.sql", "gen:report_templates",
          "common/70_till_transaction_types.sql", "common/75_account_transaction_types.sql",
          "common/76_stock_transaction_types.sql", "common/80_help_notes.sql",
          "common/95_document_print_definitions.sql"}},
        {"remote", kRemoteDB, "Cloud server's control database (report templates, release notes)",
         {"common/10_control_schema.sql", "common/11_release_notes_schema.sql", "common/20_suite_data.sql",
          "remote/30_cloud_data.sql", "gen:release_notes",
          "common/50_report_definitions_schema.sql", "remote/60_report_definitions.sql"}},
        {"retail", kRetailDB, "Kestrel Hardware & Building Supplies (retailer)",
         {"company/10_system_schema.sql", "retail/20_company_data.sql", "company/30_session_schema.sql",
          "retail/30_users_access_data.sql", "gen:periods", "gen:access_grants", "gen:employees",
          "company/50_report_definitions_schema.sql",
          "company/40_grids_lists_schema.sql", "retail/40_master_lists_data.sql",
          "company/60_stock_schema.sql", "gen:stock",
          "company/70_till_documents_schema.sql", "retail/70_till_documents_data.sql",
          "company/71_creditor_schema.sql", "gen:creditors",
          "company/80_workstation_logins_schema.sql", "gen:workstation_logins",
          "company/90_debtor_schema.sql", "gen:debtors",
          "company/85_purchasing_schema.sql", "gen:purchasing",
          "company/87_adjustments_schema.sql", "gen:adjustments",
          "company/86_pricing_schema.sql", "gen:pricing",
          "company/91_accounts_schema.sql", "gen:accounts",
          "company/95_document_print_schema.sql", "retail/95_document_print_data.sql", "gen:account_payments",
          "company/95_stock_counts_schema.sql", "gen:stock_counts",
          "company/95_sales_schema.sql", "gen:sales",
          "company/96_sales_reports_schema.sql", "gen:sales_reports",
          "company/87_category_checks_schema.sql", "gen:category_checks",
          "company/92_stock_documents_schema.sql", "gen:stock_documents",
          "company/96_movement_schema.sql", "gen:movement", "gen:audit_variances"}},
        {"wholesale", kWholesaleDB, "Marlow Trade Distributors (wholesaler)",
         {"company/10_system_schema.sql", "wholesale/20_company_data.sql", "company/30_session_schema.sql",
          "wholesale/30_users_access_data.sql", "gen:periods", "gen:access_grants", "gen:employees",
          "company/50_report_definitions_schema.sql",
          "company/40_grids_lists_schema.sql", "wholesale/40_master_lists_data.sql",
          "company/60_stock_schema.sql", "gen:stock", "company/70_till_documents_schema.sql",
          "company/71_creditor_schema.sql", "gen:creditors",
          "company/80_workstation_logins_schema.sql", "gen:workstation_logins",
          "company/90_debtor_schema.sql", "gen:debtors",
          "company/85_purchasing_schema.sql", "gen:purchasing",
          "company/87_adjustments_schema.sql", "gen:adjustments",
          "company/86_pricing_schema.sql", "gen:pricing",
          "company/91_accounts_schema.sql", "gen:accounts",
          "company/95_document_print_schema.sql", "gen:account_payments",
          "company/95_stock_counts_schema.sql", "gen:stock_counts",
          "company/95_sales_schema.sql", "gen:sales",
          "company/96_sales_reports_schema.sql", "gen:sales_reports",
          "company/87_category_checks_schema.sql", "gen:category_checks",
          "company/92_stock_documents_schema.sql", "gen:stock_documents",
          "company/96_movement_schema.sql", "gen:movement", "gen:audit_variances"}},
        {"secondary", kSecondaryDB, "Kestrel's secondary database (virtual-product PINs)",
         {"secondary/10_pins_schema.sql", "gen:pins"}},
        {"till", kTillDB, "This workstation's local till database", {"till/10_till_control.sql"}},
    };
    return dbs;
}

const DemoDatabase* findDemoDatabase(const QString& key) {
    for (const auto& db : demoDatabases())
        if (db.key == key) return &db;
    return nullptr;
}

}  // namespace brt::demo
