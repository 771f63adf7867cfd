// "Creditors : Banking Authorizations": the audit trail of changes to the
// suppliers' banking details made at this branch, from a date onwards.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

namespace {

class TfrmRCR033 : public TfrmReportBase {
public:
    TfrmRCR033()
        : TfrmReportBase(crd_FormSpec("RCR033", {.memo = "Print Banking Authorizations Audit Report",
                                                 .title = "Bank Account Change Audit"})) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Frame, .keepFocusWhenBlank = true, .hint = "Blank For All Accounts"});
    }

private:
    QLineEdit* edFromDate;
    QLineEdit* edAccount;

    void OnShow() override { edFromDate->setText(sg_GetDate(0)); }
    bool Validate() override {
        ClearStatus();
        if (!edFromDate->text().trimmed().isEmpty()) return true;
        ShowStatus(QStringLiteral("Warn"), QStringLiteral("Please enter range"));
        edFromDate->setFocus();
        return false;
    }
    bool Extract() override {
        // What the audit prints and no more: a bank account number shows its
        // last four characters only.
        QString sql = QStringLiteral("SELECT T0.CO, T0.Branch, T0.Account, T0.FieldName, T0.FieldDesc, ") +
                      crd_MaskedBankAccNo(QStringLiteral("T0"), QStringLiteral("OldText")) + QStringLiteral(" AS OldText, ") +
                      crd_MaskedBankAccNo(QStringLiteral("T0"), QStringLiteral("NewText")) +
                      QStringLiteral(" AS NewText, T0.DTODate, T0.DTOTime, T0.DTOUser, T1.NAME FROM SYSAUDIT T0 LEFT OUTER "
                                     "JOIN CRDMASTER T1 ON T1.CO = T0.CO AND T1.ACCOUNT = T0.ACCOUNT WHERE T0.CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gBranch) +
                      QStringLiteral(" AND T0.ModCode = 'CRD' AND T0.FormCode = 'BANK' AND T0.DTODate >= ") +
                      sg_Quoted(edFromDate->text().trimmed());
        line("From Date", edFromDate->text().trimmed());
        if (!edAccount->text().trimmed().isEmpty()) {
            sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(edAccount->text().trimmed());
            line("Account", edAccount->text().trimmed());
        }
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.ACCOUNT ASC, T0.DTODATE, T0.DTOTIME DESC "));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR033)
