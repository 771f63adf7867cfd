// "Reports : Back Dated Laybyes": the laybyes captured with an earlier date
// in a range of capture dates, with the payment taken at capture and the
// payments since.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reports/sales/LaybyeReports.h"

namespace {

// Lists the laybyes whose BackDated flag is 'Y', with the customer's name joined on. The form base
// brings the date and status fields, the constructor adds the branch choice, and Extract turns
// them into one SELECT for UseSelect. Two sums built by payments() split the POSLPM payments into
// those taken at capture and the others.
const ReportFormSpec kSpec{.code = "RPS049",
                           .caption = "Reports : Back Dated Laybyes",
                           .memo = "Print a Back-Dated Laybye Report and For Selected Branch",
                           .title = "Backdated Laybye Report",
                           .confirmFirst = true,
                           .waitMessage = "Please wait while report loads..."};

// The laybye's payments with or without the capture reference.
QString payments(const char* test) {
    // The test is pasted in as SQL and may use the aliases P and T0, so pass fixed text only. SUM
    // gives NULL, not 0, when no payment matches. With 100 marked BackDated on the laybye date and
    // unmarked payments of 50 and 25, BDPayment is 100 and PaidDate 75.
    return QStringLiteral("(SELECT SUM(P.Amount) FROM POSLBTxan P WITH (NOLOCK) WHERE P.CO = T0.CO AND P.Branch = T0.Branch AND "
                          "P.LBNo = T0.LBNo AND P.TxTp = 'POSLPM' AND ") +
           QLatin1String(test) + QLatin1Char(')');
}

class TfrmRPS049 : public LaybyeHeadForm {
public:
    TfrmRPS049()
        : LaybyeHeadForm(kSpec, {.fromCaption = "Capture : From Date", .toCaption = "Capture : To Date"}, lby_BranchStatusItems()) {
        addBranchCombo("Source Branch", BranchPreset::LoginHeadOfficeY);
    }

private:
    void AddCriteriaLines() override {
        line("Date Range", lby_DateRange(edFromDate, edToDate));
        line("Status", cmbStatus);
    }
    bool Extract() override {
        return UseSelect(
            QStringLiteral("SELECT T0.*, T1.Name, ") +
            payments("P.TxanDate = T0.LBDate AND RTRIM(P.Reference) = 'BackDated'") + QStringLiteral(" AS BDPayment, ") +
            payments("RTRIM(P.Reference) <> 'BackDated'") + QStringLiteral(" AS PaidDate FROM POSLBHead T0 WITH (NOLOCK)") +
            QLatin1String(kLbCustomerJoin) + QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO) + branchCondition(QStringLiteral("T0.Branch")) +
            headConditions(QStringLiteral("T0.DTODate")) + QStringLiteral(" AND T0.BackDated = 'Y'"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS049)
