// "Creditors Reports : Unallocated Transactions": the creditor transactions
// that still carry an open balance.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

namespace {

class TfrmRCR009 : public TfrmReportBase {
public:
    TfrmRCR009()
        : TfrmReportBase(crd_FormSpec("RCR009", {.memo = "Print a Report of Unallocated Creditor Transactions",
                                                 .title = "Unallocated Transactions"})) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::CreditorHeadOffice);
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Frame, .keepFocusWhenBlank = true});
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit* edAccount;
    QLineEdit *edFromDate, *edToDate;

    bool Extract() override {
        QString sql = QStringLiteral(" SELECT T1.ACCOUNT, T1.[NAME], T0.DOCNO, T0.TXTP, T0.TRANDATE,  T0.REFERENCE, T0.DETAILS, ") +
                      crd_Signed(QStringLiteral("T0"), QStringLiteral("AMOUNT")) + QStringLiteral(" AS TOTAL,  ") +
                      crd_Signed(QStringLiteral("T0"), QStringLiteral("BALANCE")) +
                      QStringLiteral(" AS BALANCE  FROM CRDTXANS T0  LEFT OUTER JOIN CRDMASTER T1  ON T0.CO = T1.CO AND "
                                     "T0.BRANCH = T1.BRANCH AND T0.ACCOUNT = T1.ACCOUNT  WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.SOURCEBRANCH"), QStringLiteral("Branch"));
        sql += QStringLiteral(" AND T0.BALANCE > 0 ");
        sql += crd_DateRange(flow(), QStringLiteral("T0.TRANDATE"), edFromDate->text(), edToDate->text());
        if (!edAccount->text().trimmed().isEmpty()) {
            sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(edAccount->text().trimmed());
            line("Supplier", accountLine(edAccount));
        }
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.ACCOUNT "));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR009)
