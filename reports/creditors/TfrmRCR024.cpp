// "Reports : Claims Due": the open claims whose due date lies within two
// dates, with the creditor's buyer.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

namespace {

// Selects claims of status O by due date, together with the supplier's buyer, in one SELECT that
// the base form runs. ReadCriteria stores the buyer's code in sBuyer, and Extract depends on it,
// so it has to run first; the dates are read from their fields during Extract. The source branch
// comes from sSourceBranch, which this class only reads.
class TfrmRCR024 : public TfrmReportBase {
public:
    TfrmRCR024()
        : TfrmReportBase(crd_FormSpec("RCR024", {.memo = "Print a Report of Open Supplier Claims Due", .title = "Claims Due"})) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::CreditorHeadOffice);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", "CRDBUYERS", "Buyers", "H");
    }

private:
    BrtComboBox *cmbBranch, *cmbBuyer;
    QLineEdit *edFromDate, *edToDate;
    QString sBuyer;

    void OnShow() override {
        edFromDate->setText(sg_GetDate(0));
        edToDate->setText(sg_GetDate(0));
    }
    void ReadCriteria() override { sBuyer = code(cmbBuyer); }
    bool Extract() override {
        // The buyer type is tested in the join and not in the WHERE clause, so a claim whose buyer
        // has no 'H' record still prints, with a null buyer name. A WHERE test would remove it.
        QString sql = QStringLiteral("SELECT T0.ACCOUNT, T1.NAME, T0.CLAIMNO, T0.CLAIMDATE, T0.CLAIMDUEDATE, T0.GRVNO, T0.VATAMOUNT, "
                                     "T0.TOTALINCL, T1.BUYER, T2.BUYERNAME FROM CRDCLAIMHDR T0 LEFT OUTER JOIN CRDMASTER T1 ON T1.CO = "
                                     "T0.CO AND T1.BRANCH = T0.BRANCH AND T1.ACCOUNT = T0.ACCOUNT LEFT OUTER JOIN CRDBUYERS T2 ON "
                                     "T2.CO = T1.CO AND T2.BUYERCODE = T1.BUYER AND T2.BUYERTYPE = 'H' WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.SOURCEBRANCH = ") + sg_Quoted(sSourceBranch);
            line(QStringLiteral("Branch"), cmbBranch);
        } else {
            line(QStringLiteral("Branch(es)"), cmbBranch);
        }
        sql += QStringLiteral(" AND T0.STATUS = 'O'");
        // Either date may be blank, which leaves that end open. With both blank, claims without a
        // due date are listed too; one filled bound excludes them, since null satisfies no
        // comparison.
        if (const QString from = edFromDate->text().trimmed(); !from.isEmpty()) {
            sql += QStringLiteral(" AND T0.CLAIMDUEDATE >= ") + sg_Quoted(from);
            line(QStringLiteral("From Due Date"), from);
        }
        if (const QString to = edToDate->text().trimmed(); !to.isEmpty()) {
            sql += QStringLiteral(" AND T0.CLAIMDUEDATE <= ") + sg_Quoted(to);
            line(QStringLiteral("To Due Date"), to);
        }
        // Unlike the dates, the buyer puts a criteria line on the report even when nothing is
        // filtered; only the label changes to the plural.
        if (sBuyer != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T1.BUYER = ") + sg_Quoted(sBuyer);
            line(QStringLiteral("Buyer"), cmbBuyer);
        } else {
            line(QStringLiteral("Buyer(s)"), cmbBuyer);
        }
        // Within a supplier the earliest due date comes first.
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.ACCOUNT, T0.CLAIMDUEDATE, T0.CLAIMNO"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR024)
