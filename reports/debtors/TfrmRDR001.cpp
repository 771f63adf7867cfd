// "Reports : Debtors Master": the debtor accounts with their details, and
// on request their addresses and bank details.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RDR001",
                           .caption = "Reports : Debtors Master",
                           .memo = "Print a Report of Debtors Master",
                           .title = "Debtors Master",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Debtor, .alias = "T0"},
                           .gridOutputBox = true};

class TfrmRDR001 : public TfrmReportBase {
public:
    TfrmRDR001() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::DebtorLogin);
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", {"A - Account Number", "N - Name "});
        cmbPrtStatus = addCombo("cmbPrtStatus", "Account Status", QStringList{"*ALL* - ALL"} + deb_StatusItems());
        cmbPrtAddress = addCombo("cmbPrtAddress", "Print Addresses", {"N - No", "Y - Yes"});
        cmbPrtBankDetails = addCombo("cmbPrtBankDetails", "Print Bank Details", {"N - No", "Y - Yes"});
        cmbPrtCostPlus = addCombo("cmbPrtCostPlus", "Cost Plus Accounts", {"*ALL* - All Accounts", "Y - Yes", "N - No"});
    }

private:
    BrtComboBox *cmbBranch, *cmbSortSeq, *cmbPrtStatus, *cmbPrtAddress, *cmbPrtBankDetails, *cmbPrtCostPlus;

    bool Extract() override {
        QString sql = QStringLiteral(" SELECT T0.*, ") + sg_Quoted(code(cmbPrtAddress)) + QStringLiteral(" AS PrtAddress,") +
                      sg_Quoted(code(cmbPrtBankDetails)) + QStringLiteral(" AS PrtBankDetails FROM DEBMaster T0  WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        // A branch chosen lists the accounts that buy there, whichever
        // share branch keeps them.
        if (sSourceBranch == QLatin1String("*ALL*"))
            sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gDebtorBranch);
        else
            sql += branchCondition("T0.DefBranch", "Source Branch");
        if (code(cmbPrtStatus) != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.Status = ") + sg_Quoted(code(cmbPrtStatus));
            line("Account Status", cmbPrtStatus);
        }
        if (code(cmbPrtCostPlus) == QLatin1String("Y")) {
            sql += QStringLiteral(" AND (T0.CostPlus <> 0  OR T0.CostPlusF <> 0) ");
            line("Cost Plus Only", "Yes");
        } else if (code(cmbPrtCostPlus) == QLatin1String("N")) {
            sql += QStringLiteral(" AND T0.CostPlus = 0  AND T0.CostPlusF = 0 ");
            line("Cost Plus", "No");
        }
        sql += criteriaSQL();
        sql += code(cmbSortSeq) == QLatin1String("N") ? QStringLiteral(" ORDER BY T0.[Name] ") : QStringLiteral(" ORDER BY T0.Account ");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR001)
