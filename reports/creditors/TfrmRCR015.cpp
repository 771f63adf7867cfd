// "Creditor Reports : Payment Due List": the open documents of the creditor
// branch falling due for payment within two dates, with the creditor's bank
// details flagged, per account or in summary.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadCombo.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

namespace {

class TfrmRCR015 : public TfrmReportBase {
public:
    TfrmRCR015()
        : TfrmReportBase(crd_FormSpec("RCR015", {.memo = "Print a Report of Creditor Payments Due",
                                                 .title = "Payments Due List"})) {
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Frame, .keepFocusWhenBlank = true});
        edAccount->setMaxLength(10);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbPayMethod = addCombo("cmbPayMethod", "Default Pay Method", {});
        cmbBankDetails = addCombo("cmbBankDetails", "Check Bank Details", {"N - No", "Y - Yes"});
        cmbOpenAccounts = addCombo("cmbOpenAccounts", "Only Open Accounts", {"N - No", "Y - Yes"});
        cmbSumDetail = addCombo("cmbSumDetail", "Summary / Details", {"S - Summary", "D - Details"});
    }

private:
    QLineEdit *edAccount, *edFromDate, *edToDate;
    BrtComboBox *cmbPayMethod, *cmbBankDetails, *cmbOpenAccounts, *cmbSumDetail;

    void OnShow() override {
        crd_LoadPayMethods(*cmbPayMethod, QStringLiteral("Y"));
        edFromDate->setText(sg_GetDate(0));
        edToDate->setText(sg_GetDate(0));
        edAccount->setFocus();
    }
    bool Extract() override {
        const auto flag = [](bool on) { return sg_Quoted(on ? QStringLiteral("Y") : QStringLiteral("N")); };
        QString sql = QStringLiteral("SELECT T0.Account, T1.Name, T0.DocNo, T0.TranDate, ") + crd_Signed("T0", "Amount") +
                      QStringLiteral(" AS InvAmount, ") + crd_Signed("T0", "Discount") + QStringLiteral(" AS DiscountAmount, ") +
                      crd_Signed("T0", "PaidAmount") +
                      QStringLiteral(" AS PaidAmount, CASE WHEN T0.DrCr = 'C' THEN T0.Balance ELSE 0 END AS CRDBalance, CASE WHEN "
                                     "T0.DrCr = 'D' THEN T0.Balance ELSE 0 END AS DebBalance, ") +
                      crd_Signed("T0", "Balance") +
                      // A blank bank account or branch code is no more a bank
                      // detail than a missing one.
                      QStringLiteral(" AS Balance, T0.PaymentDue AS PAYMENTDUE, CASE WHEN ISNULL(T1.BankAccNo, '') = '' OR "
                                     "ISNULL(T1.BankBranchCode, '') = '' THEN 'N' ELSE 'Y' END AS BankAcc, ") +
                      flag(code(cmbBankDetails) == QLatin1String("Y")) + QStringLiteral(" AS BankDet, ") +
                      flag(code(cmbSumDetail) == QLatin1String("D")) +
                      QStringLiteral(" AS Details, T0.Reference FROM CRDTxans T0 LEFT OUTER JOIN CRDMaster T1 ON T1.CO = T0.CO AND "
                                     "T1.Branch = T0.Branch AND T1.Account = T0.Account WHERE T0.CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gCreditorBranch) +
                      QStringLiteral(" AND T0.Balance <> 0");
        if (const QString account = edAccount->text().trimmed(); !account.isEmpty()) {
            sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(account);
            line(QStringLiteral("Account"), edAccount->text());
        }
        if (const QString from = edFromDate->text().trimmed(); !from.isEmpty()) {
            sql += QStringLiteral(" AND T0.PaymentDue >= ") + sg_Quoted(from);
            line(QStringLiteral("Payment Due Date-From"), from);
        }
        if (const QString to = edToDate->text().trimmed(); !to.isEmpty()) {
            sql += QStringLiteral(" AND T0.PaymentDue <= ") + sg_Quoted(to);
            line(QStringLiteral("Payment Due Date-To"), to);
        }
        if (const QString method = code(cmbPayMethod); method != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T1.PayMthd = ") + sg_Quoted(method);
            line(QStringLiteral("Payment Method"), cmbPayMethod);
        }
        if (code(cmbOpenAccounts) != QLatin1String("N")) {
            sql += QStringLiteral(" AND T1.Status = 'O'");
            line(QStringLiteral("Status"), QStringLiteral("OPEN"));
        }
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.Account, T0.DocNo"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR015)
