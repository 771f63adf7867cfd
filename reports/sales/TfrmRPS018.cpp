// "Report : Category 0 & 1 Sales Summary": the till sales of a branch over a
// date range per head group and level-1 category, returns against sales, with
// the rebate-adjusted profit.
#include "reports/sales/CategorySales.h"

namespace {

const ReportFormSpec kSpec{.code = "RPS018",
                           .caption = "Report : Category 0 & 1 Sales Summary",
                           .title = "Category 0 & 1 Sales Summary",
                           .waitMessage = "Printing Report....."};

const CategorySalesKind kKind{.upper = 0, .detail = false, .memoStart = "Print a Sales Summary Report by ", .extractingMessage = true};

class TfrmRPS018 : public CategorySalesForm {
public:
    TfrmRPS018() : CategorySalesForm(kSpec, kKind) {}
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS018)
