// "Creditors Reports : Swell Allowance Report": per supplier with an active
// swell rebate, the swell percentage, its invoices less its debit notes of a
// date range and its buyer.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

namespace {

class TfrmRCR029 : public TfrmReportBase {
public:
    TfrmRCR029()
        : TfrmReportBase(crd_FormSpec("RCR029", {.memo = "Print a Report of Creditors Swell Allowance Report",
                                                 .title = "Swell Allowances"})) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::CreditorHeadOffice);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Frame, .keepFocusWhenBlank = true});
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit *edFromDate, *edToDate, *edAccount;

    void OnShow() override {
        edFromDate->setText(sg_GetDate(0));
        edToDate->setText(sg_GetDate(0));
        edAccount->setFocus();
    }

    bool Extract() override {
        // A creditor's transactions are those of its own ledger branch, so a
        // supplier kept at two share branches is not counted twice; the
        // branch chosen is the creditors' share branch. Each swell
        // percentage of a supplier's active agreements counts its
        // transactions once, however many agreement lines give it.
        QString sql = QStringLiteral(" SELECT T0.ACCOUNT, T0.[NAME], T1.REBATEPERC AS SWELL, SUM(ISNULL(CASE WHEN T2.TXTP = 'CRDINV' "
                                     "THEN T2.AMOUNT END, 0)) - SUM(ISNULL(CASE WHEN T2.TXTP = 'CRDDBN' THEN T2.AMOUNT END, 0)) AS "
                                     "AMOUNT, T4.BUYERNAME AS BUYER FROM (SELECT DISTINCT T3.CO, T3.ACCOUNT, D.REBATEPERC FROM "
                                     "CRDRebateMst T3 INNER JOIN CRDRebateDet D ON T3.CO = D.CO AND T3.ACCOUNT = D.ACCOUNT AND "
                                     "T3.REBATENO = D.REBATENO WHERE T3.CO = ") +
                      sg_Quoted(gCO) +
                      QStringLiteral(" AND T3.STATUS = 'A' AND D.REBATEPERC <> 0 AND D.REBATECODE = 'Swell') T1 INNER JOIN CRDMaster T0 "
                                     "ON T0.CO = T1.CO AND T0.ACCOUNT = T1.ACCOUNT INNER JOIN CRDTXANS T2 ON T2.CO = T0.CO AND "
                                     "T2.BRANCH = T0.BRANCH AND T2.ACCOUNT = T0.ACCOUNT INNER JOIN SYSBUYER T4 ON T0.CO = T4.CO AND "
                                     "T0.BUYER = T4.BUYERCODE WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.BRANCH"), QStringLiteral("Branch"));
        sql += crd_DateRange(flow(), QStringLiteral("T2.TRANDATE"), edFromDate->text(), edToDate->text());
        const QString account = edAccount->text().trimmed();
        if (!account.isEmpty()) {
            sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(account);
            line(QStringLiteral("Supplier"), accountLine(edAccount));
        }
        return UseSelect(sql + QStringLiteral(" GROUP BY T0.ACCOUNT, T0.[NAME], T1.REBATEPERC, T4.BUYERNAME ORDER BY T0.ACCOUNT, "
                                              "T0.[NAME], T1.REBATEPERC, T4.BUYERNAME "));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR029)
