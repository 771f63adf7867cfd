// "Report : Category 1 & 2 Sales Summary": the till sales of a branch over a
// date range per level-1 and level-2 category, returns against sales, with the
// rebate-adjusted profit.
#include "reports/sales/CategorySales.h"

namespace {

const ReportFormSpec kSpec{.code = "RPS020",
                           .caption = "Report : Category 1 & 2 Sales Summary",
                           .title = "Category 1 & 2 Sales Summary",
                           .waitMessage = "Printing Report....."};

const CategorySalesKind kKind{.upper = 1, .detail = false, .memoStart = "Print a Sales Summary Report by ", .extractingMessage = false};

class TfrmRPS020 : public CategorySalesForm {
public:
    TfrmRPS020() : CategorySalesForm(kSpec, kKind) {}
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS020)
