// "Report : Purchase Order Requests": the purchase orders of a date range
// placed for collection, with their collection cards.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/purchasing/PurchasingReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RPU005",
                           .caption = "Report : Purchase Order Requests",
                           .memo = "Print a Report of Purchase Order Requests",
                           .title = "Orders Placed with Collection method",
                           .waitMessage = ""};

class TfrmRPU005 : public TfrmReportBase {
public:
    TfrmRPU005() : TfrmReportBase(kSpec) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        edAccount = addAccountEdit("edAccount", "Account No.", {.nameCaption = "Name", .keepFocusWhenBlank = true});
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::EveryFromALLBranches);
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit *edFromDate, *edToDate, *edAccount;

    void OnShow() override {
        edFromDate->setText(sg_GetDate(0));
        edToDate->setText(sg_GetDate(0));
    }
    bool Extract() override {
        QString sql = QStringLiteral(
                          "SELECT T0.Branch, T0.OrderNo, T0.OrderDate, T0.DeliveryDate, T0.Account, T2.Name, T0.Status, "
                          "T0.TotalIncl AS OrdTot, T4.CardNo, T4.CardDate, T4.CollectDate, T4.Driver, T4.TotalIncl AS CardTot, "
                          "ROUND(T4.TotalIncl - T0.TotalIncl, 2) AS CardDiff FROM PURORDHdr T0 WITH (NOLOCK) INNER JOIN "
                          "PUROCHead T4 WITH (NOLOCK) ON (T4.CO = T0.CO) AND (T4.Branch = T0.Branch) AND (T4.OrderNo = "
                          "T0.OrderNo) LEFT OUTER JOIN CRDMaster T2 WITH (NOLOCK) ON (T2.CO = T0.CO) AND (T2.Account = "
                          "T0.Account) WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += pur_OrderConditions(flow(), {edFromDate->text().trimmed(), edToDate->text().trimmed(), edAccount->text().trimmed(),
                                            AccountName(edAccount)->text(), sSourceBranch, cmbBranch->currentText()});
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.Branch, T0.OrderNo"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPU005)
