// "Report : TDSS Items on Order": the open purchase order lines of a date
// range, of the items bought through the direct supply service or the
// others, optionally only those ordered above the item's last cost.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/purchasing/PurchasingReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RPU004",
                           .caption = "Report : TDSS Items on Order",
                           .memo = "Print a Report of TDSS Items on Order",
                           .title = "TDSS Items on Purchase Orders",
                           .waitMessage = ""};

class TfrmRPU004 : public TfrmReportBase {
public:
    TfrmRPU004() : TfrmReportBase(kSpec) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        edAccount = addAccountEdit("edAccount", "Account No.", {.nameCaption = "Name", .keepFocusWhenBlank = true});
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::EveryFromALLBranches);
        cmbStatus = addCombo("cmbStatus", "TDSS items", {"A - All Items", "T - TDSS only", "N - Non TDSS only"});
        LUCombo1 = addCombo("LUCombo1", "Above L.Cost Only", {"Y - Yes", "N - No"}, 1);
    }

private:
    BrtComboBox *cmbBranch, *cmbStatus, *LUCombo1;
    QLineEdit *edFromDate, *edToDate, *edAccount;

    void OnShow() override {
        edFromDate->setText(sg_GetDate(0));
        edToDate->setText(sg_GetDate(0));
    }
    bool Extract() override {
        // The item's last cost only for users who may see cost.
        const bool cost = gAllowViewCost.trimmed() == QLatin1String("Y");
        QString sql = QStringLiteral(
                          "SELECT T0.Branch, T0.OrderNo, T0.OrderDate, T0.DeliveryDate, T0.Status, T0.Account, T2.Name, "
                          "T1.StockCode, T1.LinkCode, T1.Description1, T3.TDSS, T1.Quantity, T1.RecvQty, T1.BalQty, "
                          "T1.PriceExcl, ROUND(T1.BalQty * T1.PriceExcl, 2) AS BalExcl, ") +
                      (cost ? QStringLiteral("T3.LastCostExcl, T1.PriceExcl - T3.LastCostExcl AS AboveCost")
                            : QStringLiteral("NULL AS LastCostExcl, NULL AS AboveCost")) +
                      QStringLiteral(
                          " FROM PURORDHdr T0 WITH (NOLOCK) INNER JOIN PURORDDet T1 WITH (NOLOCK) ON (T1.CO = T0.CO) AND "
                          "(T1.Branch = T0.Branch) AND (T1.OrderNo = T0.OrderNo) INNER JOIN STKMaster T3 WITH (NOLOCK) ON "
                          "(T3.CO = T1.CO) AND (T3.Branch = T1.Branch) AND (T3.StockCode = T1.StockCode) AND (T3.LinkCode = "
                          "T1.LinkCode) LEFT OUTER JOIN CRDMaster T2 WITH (NOLOCK) ON (T2.CO = T0.CO) AND (T2.Account = "
                          "T0.Account) WHERE T0.CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T0.Status IN ('O','P') AND T1.BalQty > 0");
        sql += pur_OrderConditions(flow(), {edFromDate->text().trimmed(), edToDate->text().trimmed(), edAccount->text().trimmed(),
                                            AccountName(edAccount)->text(), sSourceBranch, cmbBranch->currentText()});
        if (const QString tdss = code(cmbStatus); tdss == QLatin1String("T") || tdss == QLatin1String("N")) {
            sql += tdss == QLatin1String("T") ? QStringLiteral(" AND T3.TDSS = 'Y'") : QStringLiteral(" AND T3.TDSS <> 'Y'");
            line("TDSS items", cmbStatus);
        }
        if (code(LUCombo1) == QLatin1String("Y")) {
            sql += QStringLiteral(" AND T1.PriceExcl > T3.LastCostExcl");
            line("Above L.Cost Only", LUCombo1);
        }
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.Branch, T0.OrderNo, T1.StockCode"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPU004)
