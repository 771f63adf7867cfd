// "Reports : IBT Status Report": the inter-branch transfer documents of one
// direction and status in a date range, with both branches' names.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockMovementReports.h"


namespace {

// Lists inter-branch transfer headers with the short names of the sending and receiving branches.
// ReadCriteria stores the direction and status codes, Validate checks the dates, and Extract
// builds the conditions and the heading lines side by side. The direction decides both the
// transaction type and how the chosen branch is used. The status condition and its description
// come from one shared helper call.
const ReportFormSpec kSpec{.code = "RST037",
                           .caption = "Reports : IBT Status Report",
                           .memo = "Print an IBT Status Report",
                           .title = "IBT Status Report",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads..."};

class TfrmRST037 : public TfrmReportBase {
public:
    TfrmRST037() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Sending Branch", BranchPreset::StockOwnOrAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmdDocType = addCombo("cmdDocType", "Document Type", {"O - Inter-Branch Transfer OUT", "I - Inter-Branch Transfer IN"});
        cmbStatus = addCombo("cmbStatus", "Document Status",
                             {"A - ALL IBTs", "0 - Captured", "4 - Range Err.Source", "5 - Range Err.Target", "7 - Transmitted",
                              "8 - Pending Auth.", "9 - Authorised", "D - Deleted"});
    }

private:
    BrtComboBox *cmbBranch, *cmdDocType, *cmbStatus;
    QLineEdit *edFromDate, *edToDate;
    QString sDocType, sDocStatus;

    // The dates are set in any case; the focus is moved only if the form is visible.
    void OnShow() override {
        setMonthToDate(edFromDate, edToDate);
        if (isVisible()) edFromDate->setFocus();
    }
    // Extract works from these copies, not from the combos, so they have to be read before it
    // runs.
    void ReadCriteria() override {
        sDocType = code(cmdDocType);
        sDocStatus = code(cmbStatus);
    }
    bool Validate() override { return stk_CheckDateRange(*this, edFromDate, edToDate, kTransferDates); }
    bool Extract() override {
        // T1 is the sending branch and T2 the receiving one. The outer joins keep a transfer whose
        // branch is not in SYSBRANCH, with a null name.
        QString sql = QStringLiteral(
                          "SELECT T0.*, T1.ShortName AS FromBranchName, T2.ShortName AS ToBranchName FROM STKDocHdr T0 WITH "
                          "(NOLOCK) LEFT OUTER JOIN SYSBRANCH T1 WITH (NOLOCK) ON (T1.CO = T0.CO) AND (T1.Branch = T0.FromBranch) "
                          "LEFT OUTER JOIN SYSBRANCH T2 WITH (NOLOCK) ON (T2.CO = T0.CO) AND (T2.Branch = T0.ToBranch) "
                          "WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        const bool in = sDocType == QLatin1String("I");
        // Incoming transfers are those the chosen branch sent to this one.
        if (sSourceBranch.trimmed() != QLatin1String("*ALL*")) {
            // With branch 02 chosen while logged in at 01, IN asks for FromBranch 02 and ToBranch
            // 01, whereas OUT asks only for FromBranch 02. With *ALL* this whole block is skipped,
            // including the limit to the login branch and the heading line.
            sql += QStringLiteral(" AND T0.FromBranch = ") + sg_Quoted(sSourceBranch);
            if (in) sql += QStringLiteral(" AND T0.ToBranch = ") + sg_Quoted(gBranch);
            line(in ? "Sending Branch" : "Branch", cmbBranch);
        }
        sql += in ? QStringLiteral(" AND T0.TxTp = 'STKIBI'") : QStringLiteral(" AND T0.TxTp = 'STKIBO'");
        line("Document Type", in ? QStringLiteral("Inter-Branch Transfer IN") : QStringLiteral("Inter-Branch Transfer OUT"));
        sql += QStringLiteral(" AND T0.TranDate >= ") + sg_Quoted(edFromDate->text().trimmed()) +
               QStringLiteral(" AND T0.TranDate <= ") + sg_Quoted(edToDate->text().trimmed());
        line("From Date", edFromDate->text().trimmed());
        line("To Date", edToDate->text().trimmed());
        QString meaning;
        // The call also fills meaning with the text for the status, so it has to come before the
        // heading line that prints it.
        sql += stk_IBTStatusCondition(QStringLiteral("T0.[Status]"), sDocStatus, &meaning);
        line("STATUS", meaning);
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST037)
