// "Sales By Supplier - Sales By Item Detail": the form gathers the criteria; its print unit
// repRPS054 checks the dates and runs the report.
#include "reports/sales/repRPS054.h"

namespace {

const ReportFormSpec kSpec{.code = "RPS054",
                           .caption = "Sales By Supplier - Sales By Item Detail",
                           .memo = "Print a Sales By Supplier - Sales By Item Detail Report",
                           .title = "Sales By Supplier - Sales By Item Detail",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads..."};

class TfrmRPS054 : public SupplierSalesForm {
public:
    TfrmRPS054() : SupplierSalesForm(kSpec, kRps054Kind, &repRPS054_Run) {}
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS054)
