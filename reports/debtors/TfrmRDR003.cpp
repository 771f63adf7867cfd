// "Debtors P.D.C Report": the debtors' post-dated cheques by branch and due
// date.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

const ReportFormSpec kSpec{.code = "RDR003",
                           .caption = "Debtors P.D.C Report",
                           .memo = "Print a report of Debtor P.D.C'S",
                           .title = "PDC Report",
                           .waitMessage = "Please wait while report loads..."};

class TfrmRDR003 : public TfrmReportBase {
public:
    TfrmRDR003() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::DebtorLoginLocked);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Debtor});
        cmbStatus = addCombo("cmbStatus", "Account Status", {"*ALL* - All", "P - Posted", "U - UnPosted"});
    }

private:
    BrtComboBox *cmbBranch, *cmbStatus;
    QLineEdit *edFromDate, *edToDate, *edAccount;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    bool Extract() override {
        // The debtor is joined in the cheque's branch, so an account kept in
        // several share branches lists each cheque once.
        QString sql = QStringLiteral(
                          " SELECT T0.BRANCH, T2.BRNAME, T0.DUEDATE, T0.ACCOUNT, T1.[NAME],  T0.CHEQUENO, T0.AMOUNT, T0.DOCNO, "
                          " T0.POSTDATE,  CASE WHEN T0.STATUS = 'P' THEN 'Posted' ELSE 'UnPosted' END AS Posted "
                          " FROM DEBPDC T0  LEFT OUTER JOIN DEBMASTER T1  ON  (T1.CO = T0.CO)  AND (T1.BRANCH = T0.BRANCH) "
                          " AND (T1.ACCOUNT = T0.ACCOUNT)  LEFT OUTER JOIN SYSBRANCH T2 ON  (T2.CO = T0.CO) AND (T2.BRANCH = T0.BRANCH)"
                          " WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition("T0.BRANCH", "Branch");
        const QString account = edAccount->text().trimmed();
        if (!account.isEmpty()) {
            sql += QStringLiteral(" AND T0.ACCOUNT = ") + sg_Quoted(account);
            line("Account ", account);
        }
        sql += sr_DateRange(flow(), "T0.DUEDATE", edFromDate, edToDate, "From Date ", "To Date ");
        if (code(cmbStatus) != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.STATUS = ") + sg_Quoted(code(cmbStatus));
            line("Posting Status", cmbStatus);
        }
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.BRANCH, T0.DUEDATE"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR003)
