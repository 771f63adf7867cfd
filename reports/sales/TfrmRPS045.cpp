// "Reports : Laybye Summary (Branch)": per branch, the laybyes created in a
// range with their totals.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reports/sales/LaybyeReports.h"

namespace {

// Adds up the laybyes of each branch into one row with their number, cost, VAT, total, paid amount
// and balance. The base form holds the dates and the status and turns them into conditions through
// headConditions(), while this class supplies the status list, the criteria lines and the grouped
// select.
const ReportFormSpec kSpec{.code = "RPS045",
                           .caption = "Reports : Laybye Summary (Branch)",
                           .memo = "Print a Laybye Summary (Branch) Report.",
                           .title = "Laybye Branch Summary Report",
                           .confirmFirst = true,
                           .waitMessage = "Please wait while report loads...",
                           .enter = {.stays = "edFromDate edToDate"}};

class TfrmRPS045 : public LaybyeHeadForm {
public:
    TfrmRPS045() : LaybyeHeadForm(kSpec, {}, lby_BranchStatusItems()) {}

private:
    // The status is noted only when it narrows the report; for all statuses the date range stands
    // alone.
    void AddCriteriaLines() override {
        line("Date Range", lby_DateRange(edFromDate, edToDate));
        if (sStatus != QLatin1String("*ALL*")) line("Status", cmbStatus);
    }
    // The cost is summed first and the whole sum is passed to sr_CostColumn, so CostExcl needs no
    // place in GROUP BY. A branch without a matching laybye has no row.
    bool Extract() override {
        return UseSelect(QStringLiteral("SELECT T0.Branch, T2.BRName, COUNT(T0.RecID) AS Laybyes, ") +
                         sr_CostColumn(QStringLiteral("SUM(T0.CostExcl)"), QStringLiteral("CostExcl")) +
                         QStringLiteral(", SUM(T0.TotalVAT) AS TotalVAT, SUM(T0.OpenBalance) AS TotalIncl, SUM(T0.Paid) AS Paid, "
                                        "SUM(T0.Balance) AS Balance FROM POSLBHead T0 WITH (NOLOCK)") +
                         QLatin1String(kLbBranchJoin) + QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO) +
                         headConditions() +
                         QStringLiteral(" GROUP BY T0.Branch, T2.BRName"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS045)
