// "Reports : Sales Analysis": the sales of every item over a date range from
// the daily statistics, with rebate, cost, profit, nett profit and on-hand.
#include "reports/sales/SalesAnalysis.h"

namespace {

const ReportFormSpec kSpec{.code = "RPS010",
                           .caption = "Reports : Sales Analysis",
                           .memo = "Sales Analysis Report",
                           .title = "Sales Analysis Report",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::StockAll, .alias = "T1"}};

const SalesAnalysisKind kKind{
    .statsTable = "STKDailyStats", .quantity = "LinkQty", .lock = "WITH (NOLOCK)", .linkCode = true, .warehouse = true};

class TfrmRPS010 : public SalesAnalysisForm {
public:
    TfrmRPS010() : SalesAnalysisForm(kSpec, kKind) {}
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS010)
