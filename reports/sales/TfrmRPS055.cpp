// "Sales By Supplier - Sales By Item Summary": the form gathers the criteria; its print unit
// repRPS055 checks the dates and runs the report.
#include "reports/sales/repRPS055.h"

namespace {

const ReportFormSpec kSpec{.code = "RPS055",
                           .caption = "Sales By Supplier - Sales By Item Summary",
                           .memo = "Print a Sales By Supplier - Sales By Item Summary Report",
                           .title = "Sales By Supplier - Sales By Item Summary",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads..."};

class TfrmRPS055 : public SupplierSalesForm {
public:
    TfrmRPS055() : SupplierSalesForm(kSpec, kRps055Kind, &repRPS055_Run) {}
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS055)
