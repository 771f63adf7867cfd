// "Report : Sales Details by Category 0 & 1": the till sales of a branch over
// a date range per item within its head group and level-1 category, with its
// supplier, for one head group or all.
#include "reports/sales/CategorySales.h"

namespace {

const ReportFormSpec kSpec{.code = "RPS019",
                           .caption = "Report : Sales Details by Category 0 & 1",
                           .title = "Sales Details by Category 0 & 1",
                           .waitMessage = "Printing Report....."};

const CategorySalesKind kKind{.upper = 0, .detail = true, .memoStart = "Print a Sales Detail Report by ", .extractingMessage = true};

class TfrmRPS019 : public CategorySalesForm {
public:
    TfrmRPS019() : CategorySalesForm(kSpec, kKind) {}
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS019)
