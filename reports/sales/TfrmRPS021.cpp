// "Report : Category 1 & 2 Sales Detail": the till sales of a branch over a
// date range per item within its level-1 and level-2 category, with its
// supplier, for one level-1 category or all.
#include "reports/sales/CategorySales.h"

namespace {

const ReportFormSpec kSpec{.code = "RPS021",
                           .caption = "Report : Category 1 & 2 Sales Detail",
                           .title = "Category 1 & 2 Sales Detail",
                           .waitMessage = "Printing Report....."};

const CategorySalesKind kKind{.upper = 1, .detail = true, .memoStart = "Print a Sales Detail Report by ", .extractingMessage = true};

class TfrmRPS021 : public CategorySalesForm {
public:
    TfrmRPS021() : CategorySalesForm(kSpec, kKind) {}
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS021)
