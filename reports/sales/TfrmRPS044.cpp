// "Reports : Laybye Details": the laybye lines dated in a range, one row
// per line (identical lines once).
#include "reporting/forms/ReportShapes.h"
#include "reports/sales/LaybyeReports.h"

namespace {

// Lists single laybye lines together with the number and expiry date of their laybye. It gives the
// base form the columns, a matching grouping and six sort orders, and the base form builds and
// runs the query. Alias L is the line, H the laybye head and S the stock that the additional
// criteria refer to.
const ReportFormSpec kSpec{.code = "RPS044",
                           .caption = "Reports : Laybye Details",
                           .memo = "Print a list if Stock Items on Laybye for a selected date range.",
                           .title = "Laybye Item Details Report",
                           .confirmFirst = true,
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria",
                                        .kind = CriteriaKind::Stock,
                                        .alias = "S",
                                        .message = "",
                                        .label = "* Additional Criteria Selected *"}};

class TfrmRPS044 : public LaybyeItemsForm {
public:
    // Each pair is the caption shown and the ORDER BY it stands for. The query is grouped, so a
    // sort may use only columns that GroupBy also names. The laybye number is in each order to
    // settle ties.
    TfrmRPS044()
        : LaybyeItemsForm(kSpec, {{"A - Stock Code", "L.StockCode, H.LBNo"},
                                  {"B - Description", "L.Description1, H.LBNo"},
                                  {"C - Laybye Date (Ascending)", "L.TranDate, H.LBNo, L.StockCode"},
                                  {"D - Laybye Date (Descending)", "L.TranDate DESC, H.LBNo, L.StockCode"},
                                  {"E - Expiry Date (Ascending)", "H.LBExpDate, H.LBNo, L.StockCode"},
                                  {"F - Expiry Date (Descending)", "H.LBExpDate DESC, H.LBNo, L.StockCode"}}) {}

private:
    QString Columns() const override {
        return QStringLiteral("L.StockCode, L.LinkCode, L.Description1, L.Quantity, L.Price, L.LineVAT, L.LineTotal, ") +
               sr_CostColumn(QStringLiteral("L.CostExcl"), QStringLiteral("CostExcl")) +
               QStringLiteral(", H.LBNo, L.TranDate, H.LBExpDate");
    }
    // This must name every column that Columns selects, with the raw L.CostExcl in place of the
    // wrapped one. Two lines of a laybye that differ in any of these, such as quantity or price,
    // stay apart.
    QString GroupBy() const override {
        return QStringLiteral("L.StockCode, L.LinkCode, L.Description1, L.Quantity, L.Price, L.LineVAT, L.LineTotal, L.CostExcl, H.LBNo, "
                              "L.TranDate, H.LBExpDate");
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS044)
