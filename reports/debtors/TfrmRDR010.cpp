// "Debtors Journals": the debit and credit journals of a date range.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

const ReportFormSpec kSpec{.code = "RDR010",
                           .caption = "Debtors Journals",
                           .memo = "Print a report of Debtor Journals",
                           .title = "Debtors Journals",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads..."};

class TfrmRDR010 : public TfrmReportBase {
public:
    TfrmRDR010() : TfrmReportBase(kSpec) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::DebtorShare);
        edFromAccount = addAccountEdit("edFromAccount", "From Account No.", {.lookup = AccountLookup::Debtor, .nameEdit = "edFromName",
                                                                             .clearPanel = true, .questionMark = true, .refocus = true});
        edToAccount = addAccountEdit("edToAccount", "To Account No.", {.lookup = AccountLookup::Debtor, .nameEdit = "edToName",
                                                                       .clearPanel = true, .questionMark = true, .refocus = true});
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit *edFromDate, *edToDate, *edFromAccount, *edToAccount;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    bool Extract() override {
        QString sql = QStringLiteral(
                          "SELECT T0.TRANDATE, T0.DOCNO, T0.ACCOUNT, T1.NAME, T0.REFERENCE, T0.DETAILS, T0.GLACCNO, "
                          "CASE WHEN T0.DRCR = 'C' THEN T0.AMOUNT ELSE 0 END AS Credit, "
                          "CASE WHEN T0.DRCR = 'D' THEN T0.AMOUNT ELSE 0 END AS Debit FROM DEBTXAN T0 WITH (NOLOCK) "
                          "LEFT OUTER JOIN DEBMASTER T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.BRANCH = T0.BRANCH AND "
                          "T1.ACCOUNT = T0.ACCOUNT WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        // The ledger branch, not where the journal was made.
        sql += branchCondition("T0.BRANCH", "Branch");
        sql += sr_CodeRange("T0.ACCOUNT", edFromAccount, edToAccount);
        sql += sr_DateRange(flow(), "T0.TRANDATE", edFromDate, edToDate);
        sql += QStringLiteral(" AND T0.TXTP IN ('DEBJCR','DEBJDR') ORDER BY T0.TRANDATE, T0.DOCNO");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR010)
