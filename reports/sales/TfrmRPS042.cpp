// "Reports : Laybye Summary": the laybyes created in a range, of a status
// or all.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reports/sales/LaybyeReports.h"
#include "reports/sales/SalesReports.h"

namespace {

// Lists laybye heads with their dates, status and amounts, one row for each distinct set of
// values. The base form supplies the date edits, the status combo and headConditions(), which
// turns them into SQL; this class sets their captions, checks the dates, notes the criteria and
// builds the select.
const ReportFormSpec kSpec{.code = "RPS042",
                           .caption = "Reports : Laybye Summary",
                           .memo = "Print a Laybye Summary Report.",
                           .title = "Laybye Summary Report",
                           .confirmFirst = true,
                           .waitMessage = "Please wait while report loads..."};

class TfrmRPS042 : public LaybyeHeadForm {
public:
    // The part of a status item before the dash is its code and the rest is for the user, so a
    // caption can be reworded but its code must match the stored status.
    TfrmRPS042()
        : LaybyeHeadForm(kSpec,
                         {.fromCaption = "Laybyes Created : From Date", .toCaption = "Labyes Created : To Date", .statusFirst = true},
                         {"*ALL* - All Laybyes", "C - Closed Laybyes", "E - Expired", "X - Expired & Refunded", "R - Refunded",
                          "O - Open Laybyes"}) {}

private:
    // The three messages are for a missing from date, a missing to date and a range that runs
    // backwards, in that order.
    bool Validate() override {
        return sal_CheckDates(*this, edFromDate, edToDate,
                              {"From Date must be entered", "To Date must be entered", "From Date CANNOT be after To Date"});
    }
    void AddCriteriaLines() override {
        line("Laybyes Created : From Date", edFromDate->text().trimmed());
        line("Laybyes Created : To Date", edToDate->text().trimmed());
        line("Laybye Status", cmbStatus);
    }
    // Nothing is summed: GROUP BY only folds rows alike in every column. A column added to the
    // select must be added there too, and cost is grouped by its raw column because sr_CostColumn
    // wraps it in the select.
    bool Extract() override {
        return UseSelect(QStringLiteral("SELECT T0.Branch, T0.LBCustNo, T1.Name, T0.LBNo, T0.LBDate, T0.LBExpDate, T0.Status, ") +
                         sr_CostColumn(QStringLiteral("T0.CostExcl"), QStringLiteral("CostExcl")) +
                         QStringLiteral(", T0.TotalVAT, T0.OpenBalance, T0.Paid, T0.Balance FROM POSLBHead T0 WITH (NOLOCK)") +
                         QLatin1String(kLbCustomerJoin) + QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO) +
                         headConditions() +
                         QStringLiteral(" GROUP BY T0.Branch, T0.LBCustNo, T1.Name, T0.LBNo, T0.LBDate, T0.LBExpDate, T0.Status, T0.CostExcl, "
                                        "T0.TotalVAT, T0.OpenBalance, T0.Paid, T0.Balance"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS042)
