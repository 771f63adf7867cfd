// "Creditor Reports : Creditor Master Amendment Audit": the creditor module's
// audit trail of master-file changes, old and new value side by side.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

namespace {

class TfrmRCR004 : public TfrmReportBase {
public:
    TfrmRCR004()
        : TfrmReportBase(crd_FormSpec("RCR004", {.memo = "Print a Report of Creditor Master File Amendments",
                                                 .title = "Creditor Master Amendment Audit"})) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::CreditorHeadOffice);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
        cmbUser = addLoadedCombo("cmbUser", "User", "SysUser", "Y");
        cmbFunction = addCombo("cmbFunction", "Function",
                               {"*ALL* - All Amendments", "Inserts", "Deletions", "Account Name", "Status", "Term Day",
                                "Statement/Invoice", "Term Discount", "Swell Percent", "Download", "Banking Details"});
    }

private:
    BrtComboBox *cmbBranch, *cmbUser, *cmbFunction;
    QLineEdit *edFromDate, *edToDate;

    bool Extract() override {
        // A bank account number shows its last four characters only.
        const auto value = [](const char* side) {
            return QStringLiteral(" CASE WHEN T0.OLDTEXT <> T0.NEWTEXT THEN ") +
                   crd_MaskedBankAccNo(QStringLiteral("T0"), QLatin1String(side) + QStringLiteral("TEXT")) +
                   QStringLiteral(" ELSE Str(T0.%1VALUE, 60, 2)  END AS %1VAL, ").arg(QLatin1String(side));
        };
        QString sql = QStringLiteral(" SELECT T0.ACCOUNT, T1.[NAME],  T0.FIELDDESC, ") + value("OLD") + value("NEW") +
                      QStringLiteral(" T0.DTODATE, T0.DTOTIME, T0.DTOUSER  FROM SYSAUDIT T0  LEFT OUTER JOIN CRDMASTER T1 "
                                     " ON  (T1.CO = T0.CO)  AND (T1.ACCOUNT = T0.ACCOUNT)  WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.BRANCH"), QStringLiteral("Branch"));
        sql += QStringLiteral(" AND T0.MODCODE = 'CRD'");
        sql += crd_DateRange(flow(), QStringLiteral("T0.DTODATE"), edFromDate->text(), edToDate->text());
        if (const QString user = code(cmbUser); user != QLatin1String("*ALL*") && !user.isEmpty()) {
            sql += QStringLiteral(" AND T0.DTOUSER = ") + sg_Quoted(user);
            line("User", cmbUser);
        }
        // The banking details are the rows of their own form; every other
        // amendment is known by its field description.
        if (cmbFunction->currentIndex() > 0) {
            sql += cmbFunction->currentText() == QLatin1String("Banking Details")
                       ? QStringLiteral(" AND T0.FORMCODE = 'BANK'")
                       : QStringLiteral(" AND T0.FIELDDESC = ") + sg_Quoted(cmbFunction->currentText());
            line("Function", cmbFunction);
        }
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR004)
