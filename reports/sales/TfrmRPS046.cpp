// "Reports : Laybye Factory Order": the laybyes created in a range with the
// dates of their factory order, of every status or those not received or
// not collected.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reports/sales/LaybyeReports.h"

namespace {

// Lists laybyes with the dates on which their order was placed, received and collected. The base
// form supplies the date range and the combo, here captioned as an order status, and its
// headConditions() narrows the select that Extract builds.
const ReportFormSpec kSpec{.code = "RPS046",
                           .caption = "Reports : Laybye Factory Order",
                           .memo = "This function will print a LAYBYE FACTORY ORDER Reports.",
                           .title = "Laybye Factory Order Report",
                           .confirmFirst = true,
                           .waitMessage = "Please wait while report loads..."};

class TfrmRPS046 : public LaybyeHeadForm {
public:
    // Codes 2 and 3 describe the state of the order, not the open or closed status of the laybye.
    TfrmRPS046()
        : LaybyeHeadForm(kSpec, {.statusCaption = "Order Status"}, {"*ALL* - ALL Laybyes", "2 - Not Received", "3 - Not Collected"}) {}

private:
    bool Extract() override {
        // The result is kept so that the criteria lines can be added after the select and still be
        // returned; they are added whether or not it succeeded. GROUP BY repeats the selected
        // columns, so rows alike in all of them print once.
        const bool ok = UseSelect(
            QStringLiteral("SELECT T0.Branch, T0.LBNo, T0.LBDate, T0.LBCustNo, T0.OpenBalance, T1.Name, T0.DateOrdered, T0.DateReceived, "
                           "T0.DateCollected FROM POSLBHead T0 WITH (NOLOCK)") +
            QLatin1String(kLbCustomerJoin) + QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO) +
            headConditions() +
            QStringLiteral(" GROUP BY T0.Branch, T0.LBNo, T0.LBDate, T0.LBCustNo, T0.OpenBalance, T1.Name, T0.DateOrdered, T0.DateReceived, "
                           "T0.DateCollected"));
        line("Selected Dates", lby_DateRange(edFromDate, edToDate));
        line("Selected Status", cmbStatus);
        return ok;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS046)
