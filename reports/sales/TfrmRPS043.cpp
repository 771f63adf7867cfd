// "Laybye Item Summary": the quantity of each stock item on laybye lines
// dated in a range.
#include "reports/sales/LaybyeReports.h"

namespace {

// Totals the laybye lines per stock item by giving the base form a column list, a grouping and a
// choice of sort orders. The base form puts the query together from these pieces, so they must
// agree with one another and use its aliases, L for the lines and S for the stock criteria.
const ReportFormSpec kSpec{.code = "RPS043",
                           .caption = "Laybye Item Summary",
                           .memo = "Print a SUMMARY List of Stock Items on Laybye for \na selected date range.",
                           .title = "Laybye Item Summary Report",
                           .confirmFirst = true,
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria",
                                        .kind = CriteriaKind::Stock,
                                        .alias = "S",
                                        .message = "",
                                        .label = "* Additional Criteria Selected *"}};

// By laybye date: an item's earliest line ascending, its latest descending.
class TfrmRPS043 : public LaybyeItemsForm {
public:
    // Dates are sorted through MIN or MAX because TranDate is not grouped on. An item with lines
    // on 3 and 20 May takes its place by the 3rd in C and by the 20th in D.
    TfrmRPS043()
        : LaybyeItemsForm(kSpec, {{"A - Stock Code", "L.StockCode, L.LinkCode"},
                                  {"B - Description", "L.Description1, L.StockCode, L.LinkCode"},
                                  {"C - Laybye Date (Ascending)", "MIN(L.TranDate), L.StockCode, L.LinkCode"},
                                  {"D - Laybye Date (Descending)", "MAX(L.TranDate) DESC, L.StockCode, L.LinkCode"}}) {}

private:
    QString Columns() const override {
        return QStringLiteral("L.StockCode, L.LinkCode, L.Description1, SUM(L.Quantity) AS Quantity, MIN(L.TranDate) AS FirstDate, "
                              "MAX(L.TranDate) AS LastDate");
    }
    // The description is part of the key, so an item whose lines carry two descriptions prints as
    // two rows.
    QString GroupBy() const override { return QStringLiteral("L.StockCode, L.LinkCode, L.Description1"); }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS043)
