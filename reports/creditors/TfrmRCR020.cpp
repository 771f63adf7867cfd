// "Creditors Reports : Claims Generated": the claims posted to the creditor
// ledger and their reversals within two dates.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

namespace {

// Lists CRDTXANS rows of type CRDCLM and CRDCLR, one row per transaction, with the creditor's name
// from an outer join so that a claim without a master row still appears. Extract starts from the
// company and adds the branch, type, date and account conditions in turn before passing the text
// to UseSelect.
class TfrmRCR020 : public TfrmReportBase {
public:
    TfrmRCR020()
        : TfrmReportBase(crd_FormSpec("RCR020", {.memo = "Print a Report of Supplier Claims Generated",
                                                 .title = "Claims Generated Report"})) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::CreditorHeadOffice);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Frame, .keepFocusWhenBlank = true});
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit *edFromDate, *edToDate, *edAccount;

    bool Extract() override {
        // One arg call replaces every %1, so signedAs("AMOUNT") reads T0.AMOUNT in both branches
        // and names the result AMOUNT. A CRDCLR row holding 50.00 gives -50.00, which cancels its
        // claim in a total.
        const auto signedAs = [](const char* column) {
            return QStringLiteral("CASE WHEN T0.TXTP = 'CRDCLM' THEN T0.%1 ELSE T0.%1 * -1 END AS %1").arg(QLatin1String(column));
        };
        QString sql = QStringLiteral("SELECT T0.DOCNO AS CLAIMNO, T0.TRANDATE, T0.ACCOUNT, T1.NAME, T0.GRVNO, T0.REFERENCE AS REFNO, "
                                     "T0.BASEDOCNO AS INVNO, T0.BASEDOCDATE AS INVDATE, ") +
                      signedAs("AMOUNT") + QStringLiteral(", T0.PAYMENTDUE, ") + signedAs("PAIDAMOUNT") +
                      QStringLiteral(" FROM CRDTXANS T0 LEFT OUTER JOIN CRDMASTER T1 ON T0.CO = T1.CO AND T0.BRANCH = T1.BRANCH AND "
                                     "T0.ACCOUNT = T1.ACCOUNT WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.SOURCEBRANCH"), QStringLiteral("Branch"));
        // Keeps the ELSE in signedAs to CRDCLR alone; another type let in here would be negated as
        // well.
        sql += QStringLiteral(" AND T0.TXTP IN ('CRDCLM', 'CRDCLR')");
        sql += dateConditions(QStringLiteral("T0.TRANDATE"), QStringLiteral("T0.TRANDATE"), edFromDate, edToDate);
        sql += crd_SupplierCondition(flow(), QStringLiteral("T0.Account"), edAccount->text(), accountLine(edAccount));
        // RECID settles the order of transactions that share a date.
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.TRANDATE, T0.RECID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR020)
