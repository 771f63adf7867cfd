// "Reports : Claims By Supplier": the claims of a claim-date range for a
// range of suppliers, by buyer, reason and status.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

namespace {

// Collects the report's criteria from the form's controls and turns them into a single SELECT over
// the claim headers, which the base form then runs. The constructor creates the controls, OnShow
// fills in the dates, and Extract reads the controls directly when it builds the statement. A
// blank date or account adds no condition, and neither does the code *ALL* for status, buyer or
// type.
class TfrmRCR023 : public TfrmReportBase {
public:
    TfrmRCR023()
        : TfrmReportBase(crd_FormSpec("RCR023", {.memo = "Print a Report of Supplier Claims by Supplier",
                                                 .title = "Claims By Supplier Report"})) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::CreditorHeadOffice);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        edAccountFrom = addAccountEdit("edAccountFrom", "From Account No.",
                                       {.lookup = AccountLookup::Frame, .nameEdit = "edNameFrom", .keepFocusWhenBlank = true});
        edAccountTo = addAccountEdit("edAccountTo", "To Account No.",
                                     {.lookup = AccountLookup::Frame, .nameEdit = "edNameTo", .keepFocusWhenBlank = true});
        cmbType = addLoadedCombo("cmbType", "Claim Type", "CrdClaimrsn", "All Claim Types", "CRD");
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", "CrdBuyers", "Y", "H");
        // Each entry must begin with its code: Extract compares that code with *ALL* and otherwise
        // matches it against the STATUS column.
        cmbClaimStatus = addCombo("cmbClaimStatus", "Claim Status", {"*ALL* - All Cliams", "O - Open", "C - Posted", "D - Deleted"});
    }

private:
    BrtComboBox *cmbBranch, *cmbType, *cmbBuyer, *cmbClaimStatus;
    QLineEdit *edFromDate, *edToDate, *edAccountFrom, *edAccountTo;

    void OnShow() override {
        // Both dates get the same value, and Extract includes both bounds, so the form opens on a
        // range of a single date.
        edFromDate->setText(sg_GetDate(-1));
        edToDate->setText(sg_GetDate(-1));
    }
    bool Extract() override {
        // The outer joins keep a claim whose supplier or reason record is absent, leaving the name
        // or description null. The text ends in the company condition, so whatever follows can
        // simply begin with AND.
        QString sql = QStringLiteral("SELECT T1.ACCOUNT, T2.NAME, T1.CLAIMNO, T1.CLAIMDATE, T1.VATAMOUNT, T1.TOTALINCL, T1.TOTALEXCL, "
                                     "T3.Description, T1.Status, T1.ClaimDueDate FROM CRDClaimHdr T1 WITH (NOLOCK) LEFT OUTER JOIN "
                                     "CRDMaster T2 WITH (NOLOCK) ON T2.CO = T1.CO AND T2.BRANCH = T1.BRANCH AND T2.ACCOUNT = "
                                     "T1.ACCOUNT LEFT OUTER JOIN CRDClaimRsn T3 WITH (NOLOCK) ON T3.CO = T1.CO AND T3.ClaimCode = "
                                     "T1.ClaimCode WHERE T1.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T1.SOURCEBRANCH"), QStringLiteral("Branch"));
        if (const QString status = code(cmbClaimStatus); status != QLatin1String("*ALL*"))
            sql += QStringLiteral(" AND T1.STATUS = ") + sg_Quoted(status);
        // Each bound stands alone: From A100 with a blank To, in the account fields below, gives
        // only Account >= 'A100' and leaves the upper end open. A claim with no date drops out as
        // soon as either date is filled in.
        if (const QString from = edFromDate->text().trimmed(); !from.isEmpty()) {
            sql += QStringLiteral(" AND T1.CLAIMDATE >= ") + sg_Quoted(from);
            line(QStringLiteral("From Claim Date"), from);
        }
        if (const QString to = edToDate->text().trimmed(); !to.isEmpty()) {
            sql += QStringLiteral(" AND T1.CLAIMDATE <= ") + sg_Quoted(to);
            line(QStringLiteral("To Claim Date"), to);
        }
        if (const QString from = edAccountFrom->text().trimmed(); !from.isEmpty()) {
            sql += QStringLiteral(" AND T1.Account >= ") + sg_Quoted(from);
            line(QStringLiteral("From Supplier"), accountLine(edAccountFrom));
        }
        if (const QString to = edAccountTo->text().trimmed(); !to.isEmpty()) {
            sql += QStringLiteral(" AND T1.Account <= ") + sg_Quoted(to);
            line(QStringLiteral("To Supplier"), accountLine(edAccountTo));
        }
        // The buyer comes from the supplier's master record, not from the claim, so choosing one
        // also drops claims that found no master record.
        if (const QString buyer = code(cmbBuyer); buyer != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T2.BUYER = ") + sg_Quoted(buyer);
            line(QStringLiteral("Buyer"), cmbBuyer);
        }
        if (const QString type = code(cmbType); type != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T1.CLAIMCODE = ") + sg_Quoted(type);
            line(QStringLiteral("Type"), cmbType);
        }
        // The claim number settles the order of claims that share a supplier and a date.
        return UseSelect(sql + QStringLiteral(" ORDER BY T1.ACCOUNT, T1.CLAIMDATE, T1.CLAIMNO"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR023)
