// "Stock Control : IBT Claim Report": the lines of the claims a branch made
// on inter-branch transfers that arrived over or short.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockMovementReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RST076",
                           .caption = "Stock Control : IBT Claim Report",
                           .memo = "IBT CLAIM REPORT",
                           .title = "IBT Claim Report",
                           .confirm = "Print Report?",
                           .askTitle = "Info",
                           .waitMessage = "Printing Report. Please Wait..."};

class TfrmRST076 : public TfrmReportBase {
public:
    TfrmRST076() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginLockedBranches);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbDocStatus = addCombo("cmbDocStatus", "Document Status", {"*ALL* - All Documents", "1 - Claim Raised", "2 - Pending Claim"});
        cmbClaimType = addCombo("cmbClaimType", "Claim Type", {"*ALL* - All Claims", "O - Over Delivered", "S - Short Delivered"});
    }

private:
    BrtComboBox *cmbBranch, *cmbDocStatus, *cmbClaimType;
    QLineEdit *edFromDate, *edToDate;

    void OnShow() override { stk_TodayRange(edFromDate, edToDate); }
    bool Validate() override { return stk_CheckDateRange(*this, edFromDate, edToDate, kPromotionDates); }
    bool Extract() override {
        StockExtraction busy(*this);
        QString sql = QStringLiteral(
                          "SELECT CASE WHEN T1.IBTType = 'N' THEN 'Normal' WHEN T1.IBTType = 'O' THEN 'Over-Delivered' ELSE "
                          "'Short-Delivered' END AS IBTType, CASE WHEN T0.[Status] = '1' THEN 'Claim Raised' ELSE "
                          "'Pending Claim' END AS [Status], T1.StockCode, T1.LinkCode, T1.Description1, T1.Quantity AS ClaimQty, "
                          "T0.DocNo, T0.SourceIBT FROM STKDocHdr T0 WITH (NOLOCK) INNER JOIN STKDocDet T1 WITH (NOLOCK) ON "
                          "(T1.CO = T0.CO) AND (T1.Branch = T0.Branch) AND (T1.TxTp = T0.TxTp) AND (T1.DocNo = T0.DocNo) "
                          "WHERE T0.CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch) +
                      QStringLiteral(" AND T0.TxTp = 'STKIBC' AND T0.Trandate >= ") + sg_Quoted(edFromDate->text()) +
                      QStringLiteral(" AND T0.Trandate <= ") + sg_Quoted(edToDate->text());
        if (const QString status = code(cmbDocStatus); status != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.[Status] = ") + sg_Quoted(status);
            line("Document Status", cmbDocStatus);
        }
        if (const QString type = code(cmbClaimType); type != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T1.IBTType = ") + sg_Quoted(type);
            line("Claim Type", cmbClaimType);
        }
        sql += QStringLiteral(" ORDER BY T0.Trandate");
        line("Sourcebranch", cmbBranch);
        line("From Date", edFromDate->text());
        line("To Date", edToDate->text());
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST076)
