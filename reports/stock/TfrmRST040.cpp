// "Report : Update Catgeory Sales": the items of a branch with their costs,
// dimensions and selling prices. Despite its menu text it only prints: the
// suite keeps no category sales table this report could bring up to date,
// and the form says so when it opens.
#include "core/SessionState.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/CategoryReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RST040",
                           .caption = "Report : Update Catgeory Sales",
                           .memo = "This Function will upate the Sales on Categories Table",
                           .title = "Update Category Sales Data",
                           .confirm = "",
                           .printItem = "Print",
                           .waitMessage = "Please wait while report loads..."};

class TfrmRST040 : public TfrmReportBase {
public:
    TfrmRST040() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginHeadOfficeY);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit *edFromDate, *edToDate;

    void OnShow() override {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("This report prints the items with their prices; it updates no data."));
    }
    bool Extract() override {
        return UseSelect(stk_PriceCheckSelect(gCO) + branchCondition(QStringLiteral("T0.BRANCH"), QStringLiteral("Branch")) +
                         QStringLiteral(" ORDER BY T0.STOCKCODE, T0.LINKCODE, T1.PRICECODE"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST040)
