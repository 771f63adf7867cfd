// "Creditor Reports : Payments Forecast": the open balances falling due
// per payment-due date and creditor, with the weekday of the date.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

namespace {

class TfrmRCR019 : public TfrmReportBase {
public:
    TfrmRCR019()
        : TfrmReportBase(crd_FormSpec("RCR019", {.memo = "Print a Forecast of Creditor Payments by Due Date",
                                                 .title = "Payments ForeCast",
                                                 .enter = {.stays = "edFromDate edToDate"}})) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockHeadOffice);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbStatus = addCombo("cmbStatus", "Account Status",
                             {"*ALL* - Y", "O - Open", "H - On Hold", "C - Closed", "I  - InActive"});
        cmbSumDetail = addCombo("cmbSumDetail", "Summary / Detail", {"S - Summary", "D - Detail"});
    }

private:
    BrtComboBox *cmbBranch, *cmbStatus, *cmbSumDetail;
    QLineEdit *edFromDate, *edToDate;

    bool Extract() override {
        // The weekday column is named DAYNAME for the template. A document
        // without a due date has no weekday (the server reads a blank date
        // as 1900/01/01, a Monday).
        QString sql = QStringLiteral("SELECT T0.ACCOUNT, T1.NAME, T1.STATUS, CASE WHEN T0.PAYMENTDUE = '' THEN '' ELSE "
                                     "DATENAME(WEEKDAY, T0.PAYMENTDUE) END AS DAYNAME, "
                                     "T0.PAYMENTDUE, SUM(CASE WHEN T0.DRCR = 'C' THEN T0.BALANCE ELSE T0.BALANCE * -1 END) AS "
                                     "TOTAL, ") +
                      sg_Quoted(code(cmbSumDetail) == QLatin1String("D") ? QStringLiteral("Y") : QStringLiteral("N")) +
                      QStringLiteral(" AS Details FROM CRDTXANS T0 LEFT OUTER JOIN CRDMASTER T1 ON T1.CO = T0.CO AND T1.BRANCH = "
                                     "T0.BRANCH AND T1.ACCOUNT = T0.ACCOUNT WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        // The branch chosen is the documents' source branch, as the caption
        // says: the creditors' own data branch is the share branch, which
        // would leave every other branch's forecast empty.
        sql += branchCondition(QStringLiteral("T0.SOURCEBRANCH"), QStringLiteral("Branch"));
        sql += QStringLiteral(" AND T0.BALANCE > 0");
        sql += dateConditions(QStringLiteral("T0.PAYMENTDUE"), QStringLiteral("T0.PAYMENTDUE"), edFromDate, edToDate);
        if (const QString status = code(cmbStatus); status != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T1.STATUS = ") + sg_Quoted(status);
            line(QStringLiteral("Account Status"), status);
        }
        return UseSelect(sql + QStringLiteral(" GROUP BY T0.PAYMENTDUE, T0.ACCOUNT, T1.NAME, T1.STATUS ORDER BY T0.PAYMENTDUE, "
                                              "T0.ACCOUNT"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR019)
