// "Reports : Accrued Rebate Values": creditor transactions with the order
// number of their goods-received voucher and their type's description, all
// of them or the rebates still to be claimed or already claimed; by document
// (data set 1) and by type (data set 2).
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

namespace {

// The report types: the invoices of vouchers whose lines earn a rebate
// claimed back afterwards (accrued, not yet claimed), and the rebates
// claimed from the supplier with their reversals.
QString typeCondition(const QString& type) {
    if (type == QLatin1String("U"))
        return QStringLiteral(" AND T0.TXTP = 'CRDINV' AND EXISTS (SELECT 1 FROM STKGRVDREB R WITH (NOLOCK) WHERE R.CO = T0.CO AND "
                              "R.Branch = T0.SOURCEBRANCH AND R.GRVNo = T0.GRVNO AND R.ClaimMethod = 'C')");
    if (type == QLatin1String("C")) return QStringLiteral(" AND T0.TXTP IN ('CRDREB', 'CRDRRV')");
    return {};
}

class TfrmRCR028 : public TfrmReportBase {
public:
    TfrmRCR028()
        : TfrmReportBase(crd_FormSpec("RCR028", {.memo = "Print a Report of Accrued Rebate Values", .title = "Rebate Accrued Values"})) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockHeadOffice);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Frame, .keepFocusWhenBlank = true});
        cmbRepType = addCombo("cmbRepType", "Report Type", {"*ALL* - All Rebates", "U - Unclaimed Rebates", "C - Claimed Rebates"});
    }

private:
    BrtComboBox *cmbBranch, *cmbRepType;
    QLineEdit *edFromDate, *edToDate, *edAccount;

    bool Extract() override {
        // A voucher's invoice finds its voucher at the branch that received
        // it, by number; the transaction's own branch is the creditors'
        // share branch. Other transactions have no order number.
        QString sql = QStringLiteral("SELECT T0.TRANDATE, T1.ACCOUNT, T1.[NAME], T0.TXTP, T0.DOCNO, T0.BASEDOCNO, T0.REFERENCE, T2.ORDERNO AS "
                                     "ORDERNUM, "
                                     "T0.AMOUNT, T0.VATAMOUNT, T3.TXTPDESC FROM CRDTXANS T0 WITH (NOLOCK) LEFT OUTER JOIN CRDMASTER T1 "
                                     "WITH (NOLOCK) ON (T0.CO = T1.CO) AND (T0.BRANCH = T1.BRANCH) AND (T0.ACCOUNT = T1.ACCOUNT) LEFT "
                                     "OUTER JOIN STKGRVHEAD T2 WITH (NOLOCK) ON (T0.CO = T2.CO) AND (T0.SOURCEBRANCH = T2.BRANCH) AND "
                                     "(T0.BASEDOCTYPE = 'STKGRV') AND (T2.TXTP = 'STKGRV') AND (T0.GRVNO = T2.GRVNO) LEFT OUTER JOIN SYSTXTP T3 WITH (NOLOCK) ON "
                                     "(T3.TXTP = T0.TXTP) WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.SOURCEBRANCH"), QStringLiteral("Branch"));
        const QString type = code(cmbRepType);
        if (type != QLatin1String("*ALL*")) {
            sql += typeCondition(type);
            line(QStringLiteral("Type"), cmbRepType);
        }
        sql += crd_DateRange(flow(), QStringLiteral("T0.TRANDATE"), edFromDate->text(), edToDate->text());
        const QString account = edAccount->text().trimmed();
        if (!account.isEmpty()) {
            sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(account);
            line(QStringLiteral("Supplier"), accountLine(edAccount));
        }
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.DOCNO, T0.RECID"), 1) &&
               UseSelect(sql + QStringLiteral(" ORDER BY T0.TXTP, T0.RECID"), 2);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR028)
