// "Reports : Debtors Terms": the payment terms of the accounts of one status.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RDR002",
                           .caption = "Reports : Debtors Terms",
                           .memo = "Print a Report of Debtors Terms",
                           .title = "Debtors Terms",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads..."};

class TfrmRDR002 : public TfrmReportBase {
public:
    TfrmRDR002() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::DebtorShare);
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", {"A - Account Number", "N - Name "});
        cmbStatus = addCombo("cmbStatus", "Account Status", deb_StatusItems());
    }

private:
    BrtComboBox *cmbBranch, *cmbSortSeq, *cmbStatus;

    bool Extract() override {
        QString sql = QStringLiteral(
                          "SELECT T0.ACCOUNT, T0.[NAME], T0.TELEPHONE,  T0.CONTACT, T0.CREDITLIMIT, T0.TERMFROMVALUE, "
                          " CASE WHEN T0.TERMFROMTYPE = 'D' THEN 'Days From' ELSE 'Months From' END AS TermType, "
                          " CASE WHEN T0.TERMFROM = 'I' THEN 'Invoice At' ELSE 'Statement At' END AS TermFrom, "
                          " T0.TERMDISCOUNT   FROM DEBMASTER T0  WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition("T0.BRANCH", "Branch");
        // Always one status.
        sql += QStringLiteral(" AND T0.STATUS = ") + sg_Quoted(code(cmbStatus));
        line("Account Status", cmbStatus);
        sql += code(cmbSortSeq) == QLatin1String("N") ? QStringLiteral(" ORDER BY T0.[NAME] ") : QStringLiteral(" ORDER BY T0.ACCOUNT ");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR002)
