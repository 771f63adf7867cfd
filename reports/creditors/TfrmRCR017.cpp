// "Reports : Payments with GL Class": the creditor payments of a date range
// with the creditor's pay method, trade flag and the GL account it is
// classed under, by date or by GL account.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

namespace {

class TfrmRCR017 : public TfrmReportBase {
public:
    TfrmRCR017()
        : TfrmReportBase(crd_FormSpec("RCR017", {.memo = "Print a Report of Creditor Payments with GL Class",
                                                 .title = "Payments With GL Type",
                                                 .waitMessage = ""})) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::CreditorHeadOffice);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbType = addCombo("cmbType", "Account Type", {"*ALL* - Y", "T - Trade Accounts", "N - Non Trade Account"});
        cmbSumDetail = addCombo("cmbSumDetail", "Print Sequence", {"D - Date", "T - Type+Class"});
    }

private:
    BrtComboBox *cmbBranch, *cmbType, *cmbSumDetail;
    QLineEdit *edFromDate, *edToDate;
    QString sSortSeq;

    void ReadCriteria() override { sSortSeq = code(cmbSumDetail); }
    bool Extract() override {
        QString sql = QStringLiteral("SELECT T0.TRANDATE, T0.ACCOUNT, T1.NAME, T1.PAYMTHD, T0.REFERENCE, T0.AMOUNT, CASE WHEN "
                                     "T1.TRADE = 'Y' THEN 'TRADE' ELSE 'Non-TRADE' END AS TRADE, T2.Description FROM CRDTXANS T0 LEFT "
                                     "OUTER JOIN CRDMASTER T1 ON T1.CO = T0.CO AND T1.BRANCH = T0.BRANCH AND T1.ACCOUNT = T0.ACCOUNT "
                                     "LEFT OUTER JOIN GLGAccMaster T2 ON T2.CO = T0.CO AND T2.GLAccNo = T1.GLNO WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.SOURCEBRANCH"), QStringLiteral("Branch"));
        sql += QStringLiteral(" AND T0.TXTP IN ('CRDPMT')");
        sql += dateConditions(QStringLiteral("T0.TRANDATE"), QStringLiteral("T0.TRANDATE"), edFromDate, edToDate);
        if (const QString type = code(cmbType); type == QLatin1String("T") || type == QLatin1String("N")) {
            const QString trade = type == QLatin1String("T") ? QStringLiteral("Y") : QStringLiteral("N");
            sql += QStringLiteral(" AND T1.TRADE = ") + sg_Quoted(trade);
            line(QStringLiteral("Trade"), trade);
        }
        // Within the GL account or the day, the payments in the order they
        // were entered, so the listing is the same every time.
        return UseSelect(sql + (sSortSeq == QLatin1String("T") ? QStringLiteral(" ORDER BY T2.Description, T0.RECID")
                                                               : QStringLiteral(" ORDER BY T0.TRANDATE, T0.RECID")));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR017)
