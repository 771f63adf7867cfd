// "Reports : Daily Payments List": the creditor payments and their
// reversals of a date range from one source branch, with the GL account
// the creditor is classed under.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/ResultSet.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

namespace {

// Every branch, no "*ALL*" item; the creditor-share branch, which only head
// office may change.
constexpr BranchRule kPaymentBranch{.items = BranchItems::NoAll, .home = HomeBranch::Creditor, .disabledUnlessHO = true,
                                    .alwaysHome = true};

// Builds one SELECT over CRDTxans, joined to the creditor's master row and, through that row's
// GLNO, to the GL account's description. The constructor makes the controls, OnShow fills in pay
// methods and dates, and Extract turns each choice into a WHERE condition, with a matching
// criteria line for branch, account, trade and pay method. The finished text is run once as a
// trial and then handed to UseSelect.
class TfrmRCR016 : public TfrmReportBase {
public:
    TfrmRCR016()
        : TfrmReportBase(crd_FormSpec("RCR016", {.memo = "Print a Report of Creditor Payments", .title = "Creditors Payments"})) {
        cmbBranch = addBranchCombo("Source Branch", kPaymentBranch);
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Frame});
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbType = addCombo("cmbType", "Account Type", {"*ALL* - All Accounts", "T - Trade Accounts", "N - Non Trade Account"});
        cmbPayMethod = addCombo("cmbPayMethod", "Default Pay Method", {});
        cmbSumDetail = addCombo("cmbSumDetail", "Summary / Details", {"S - Summary", "D - Details"});
    }

private:
    BrtComboBox *cmbBranch, *cmbType, *cmbPayMethod, *cmbSumDetail;
    QLineEdit *edAccount, *edFromDate, *edToDate;

    // The pay method combo is created with no entries, so it has to be loaded here before Extract
    // can read a choice from it. The dates come from the session's gAPFromDate and gAPToDate.
    void OnShow() override {
        crd_LoadPayMethods(*cmbPayMethod, QStringLiteral("All Payment Methods"));
        edFromDate->setText(gAPFromDate);
        edToDate->setText(gAPToDate);
    }
    bool Extract() override {
        // "Summary / Details" chooses whether the template prints each
        // payment or only the totals per day.
        QString sql = QStringLiteral("SELECT T0.TranDate, T0.Account, T1.Name, T0.TxTp, T0.DocNo, T0.Reference, T1.GLNo, "
                                     "T2.Description, CASE WHEN T0.TxTp IN ('CRDPMT', 'CRDPMC') THEN T0.Amount ELSE T0.Amount * -1 "
                                     "END AS Amount, ") +
                      sg_Quoted(code(cmbSumDetail) == QLatin1String("D") ? QStringLiteral("Y") : QStringLiteral("N")) +
                      QStringLiteral(" AS Details FROM CRDTxans T0 LEFT OUTER JOIN CRDMaster T1 ON T1.CO = T0.CO AND T1.Branch = "
                                     "T0.Branch AND T1.Account = T0.Account LEFT OUTER JOIN GLGAccMaster T2 ON T2.CO = T0.CO AND "
                                     "T2.GLAccNo = T1.GLNO WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        // The filter is on the branch the payment came from, while the creditor join uses
        // T0.Branch, so the two may differ on one row.
        if (sSourceBranch != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.SourceBranch = ") + sg_Quoted(sSourceBranch);
            line(QStringLiteral("Branch"), cmbBranch);
        }
        // Trimming makes an account of only spaces count as blank, which leaves the condition out
        // and lists every creditor.
        if (const QString account = edAccount->text().trimmed(); !account.isEmpty()) {
            sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(account);
            line(QStringLiteral("Account"), account + QStringLiteral("/") + AccountName(edAccount)->text());
        }
        sql += dateConditions(QStringLiteral("T0.TranDate"), QStringLiteral("T0.TranDate"), edFromDate, edToDate);
        // T becomes Trade = 'Y' and N stays 'N'; *ALL* adds nothing. Trade comes from the
        // outer-joined master row, so a payment without one is listed under *ALL* but dropped
        // under T or N.
        if (const QString type = code(cmbType); type == QLatin1String("T") || type == QLatin1String("N")) {
            const QString trade = type == QLatin1String("T") ? QStringLiteral("Y") : QStringLiteral("N");
            sql += QStringLiteral(" AND T1.Trade = ") + sg_Quoted(trade);
            line(QStringLiteral("Trade"), trade);
        }
        // This tests the default method on the creditor's master row, not a method of the payment
        // itself, and compares the entry's whole text rather than its code.
        if (code(cmbPayMethod) != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T1.PayMthd = ") + sg_Quoted(cmbPayMethod->currentText());
            line(QStringLiteral("Payment Method"), cmbPayMethod);
        }
        // The Amount CASE relies on this list: its ELSE branch is reached only by CRDPRC and
        // CRDPRV, so a stored 100.00 of either type lists as -100.00. A type added here is negated
        // unless the CASE names it too.
        sql += QStringLiteral(" AND T0.TxTp IN ('CRDPMT', 'CRDPMC', 'CRDPRC', 'CRDPRV') ORDER BY T0.TranDate");
        // The selection is tried first: nothing found is said before the
        // empty report; a statement the server refuses ends the run.
        brt::db::ResultSet found;
        if (!crd_Open(found, sql, QStringLiteral("999999"), QStringLiteral("CRDTxans"), ReportCode(), QStringLiteral("RoutineName")))
            return false;
        if (found.empty())
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("No Payment Data Found for Selection Criteria"), ReportCode(),
                         QStringLiteral("CRDTxans"));
        // Reached with an empty result as well, using the same text that was tried above.
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR016)
