// "Creditor Reports : Claims Status List": the claims of a claim-date range
// with their status, those processed or outstanding, those due by a date,
// or only those the ledger holds a claim transaction of.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

#include <QCheckBox>

namespace {

// Every branch under "*ALL* - Branches"; the stock-share branch, which only
// head office may change.
constexpr BranchRule kClaimBranch{.items = BranchItems::EveryWithAll, .firstEntry = "Branches", .home = HomeBranch::Stock,
                                  .disabledUnlessHO = true, .alwaysHome = true};

// Reads claim headers from CRDCLAIMHDR rather than ledger transactions, and outer-joins the claim
// reason and creditor name so that a claim lacking either is still listed. Extract narrows the
// claims by branch, reason, claim date, account and status; the two check boxes add a due-date
// limit and a test against the ledger. All conditions are joined with AND, so each further choice
// can only shorten the list.
class TfrmRCR021 : public TfrmReportBase {
public:
    TfrmRCR021()
        : TfrmReportBase(crd_FormSpec("RCR021", {.memo = "Print a Report of Supplier Claims and their Status",
                                                 .title = "Claims Status Report"})) {
        cmbBranch = addBranchCombo("Source Branch", kClaimBranch);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        edAccount = addAccountEdit("edAccount", "Account No.",
                                   {.lookup = AccountLookup::Frame, .nameCaption = "Creditors Name", .keepFocusWhenBlank = true});
        cmbType = addLoadedCombo("cmbType", "Claim Type", "CrdClaimrsn", "Claim Types", "CRD");
        cmbStatus = addCombo("cmbStatus", "Status", {"*ALL* - Y", "P - Processed", "O - Outstanding"});
        chkVerify = addCheckBox("chkVerify", QString(), QStringLiteral("Verify with Transactions"));
        chkByToDate = addCheckBox("chkByToDate", QString(), QStringLiteral("Claims Due by [To Date Only]"));
    }

private:
    BrtComboBox *cmbBranch, *cmbType, *cmbStatus;
    QLineEdit *edFromDate, *edToDate, *edAccount;
    QCheckBox *chkVerify, *chkByToDate;

    // Both dates start from the same call, so an unchanged form asks for the claims of a single
    // day.
    void OnShow() override {
        edFromDate->setText(sg_GetDate(0));
        edToDate->setText(sg_GetDate(0));
    }
    bool Extract() override {
        // POSTED is worked out from POSTDATE, where a blank date gives 'No'. It is separate from
        // STATUS, and the status combo does not filter on it.
        QString sql = QStringLiteral("SELECT T0.ACCOUNT, T0.CLAIMNO, T0.CLAIMDUEDATE, T0.SUPPDOCNO AS INVNO, T0.REFERENCE, "
                                     "T0.CLAIMCODE, T1.DESCRIPTION AS Details, T0.TOTALEXCL, T0.TOTALINCL, T0.VATAMOUNT, T0.STATUS, "
                                     "T2.NAME, T0.POSTDATE, T0.DTOUSER, T0.DTODATE, CASE WHEN T0.POSTDATE = '' THEN 'No' ELSE 'Yes' "
                                     "END AS POSTED FROM CRDCLAIMHDR T0 LEFT OUTER JOIN CRDCLAIMRSN T1 ON T1.CO = T0.CO AND "
                                     "T1.CLAIMCODE = T0.CLAIMCODE LEFT OUTER JOIN CRDMASTER T2 ON T2.CO = T0.CO AND T2.BRANCH = "
                                     "T0.BRANCH AND T2.ACCOUNT = T0.ACCOUNT WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.SOURCEBRANCH"), QStringLiteral("Branch"));
        // The combo's code is compared with the claim's own CLAIMCODE, so the choice works even
        // where the reason table has no row for that code.
        if (code(cmbType) != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.CLAIMCODE = ") + sg_Quoted(code(cmbType));
            line(QStringLiteral("Type"), cmbType);
        }
        sql += dateConditions(QStringLiteral("T0.CLAIMDATE"), QStringLiteral("T0.CLAIMDATE"), edFromDate, edToDate);
        // Adds to the claim-date range above and does not replace it. With a To Date of
        // 2024/03/31, a claim dated 2024/03/20 but due 2024/04/15 is left out when the box is
        // ticked and listed when it is not.
        if (chkByToDate->isChecked()) sql += QStringLiteral(" AND T0.CLAIMDUEDATE <= ") + sg_Quoted(edToDate->text().trimmed());
        sql += crd_SupplierCondition(flow(), QStringLiteral("T0.Account"), edAccount->text(), accountLine(edAccount));
        if (const QString status = code(cmbStatus); status != QLatin1String("*ALL*")) {
            // The combo's letters are not the stored ones: P selects STATUS 'C', and O selects
            // 'O'. The criteria line prints the words Processed or Unprocessed instead of either
            // letter.
            const bool processed = status == QLatin1String("P");
            sql += QStringLiteral(" AND T0.STATUS = ") + sg_Quoted(processed ? QStringLiteral("C") : QStringLiteral("O"));
            line(QStringLiteral("STATUS"), processed ? QStringLiteral("Processed") : QStringLiteral("Unprocessed"));
        }
        // A claim is listed once, however many claim transactions of its
        // number the ledger holds.
        if (chkVerify->isChecked())
            sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM CRDTXANS T3 WHERE T3.CO = T0.CO AND T3.DOCNO = CAST(T0.CLAIMNO AS "
                                  "NVARCHAR(20)) AND T3.TXTP IN ('CRDCLM'))");
        // Groups the claims by creditor and then by DTODATE, which is not the claim date the range
        // filters on; CLAIMNO orders claims that share both.
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.Account, T0.DTODATE, T0.CLAIMNO"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR021)
