// "Sales Analysis - KIT Items": the sales of kit items over a date range
// from the kit sales statistics, a kit analysed as the item that was sold.
#include "reports/sales/SalesAnalysis.h"

namespace {

const ReportFormSpec kSpec{.code = "RPS011",
                           .caption = "Sales Analysis - KIT Items",
                           .memo = "Sales Analysis Report - KIT Items",
                           .title = "Sales Analysis Report - KIT Items",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T1"}};

const SalesAnalysisKind kKind{.statsTable = "STKKITSales", .quantity = "SaleQty", .lock = "", .linkCode = false, .warehouse = false};

class TfrmRPS011 : public SalesAnalysisForm {
public:
    TfrmRPS011() : SalesAnalysisForm(kSpec, kKind) {}
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS011)
