// "Debtors Report : Document Summary by Salesrep": the sales documents of a
// date range with their rep, credit notes negated, counted as invoices and
// credit notes.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"

#include <QCheckBox>

namespace {

const ReportFormSpec kSpec{.code = "RDR008",
                           .caption = "Debtors Report : Document Summary by Salesrep",
                           .memo = "Print a Document Summary by Salesrep",
                           .title = "Debtors Documents Sales By Rep",
                           .confirm = "Begin Printing Report ?",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads..."};

class TfrmRDR008 : public TfrmReportBase {
public:
    TfrmRDR008() : TfrmReportBase(kSpec) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginHeadOfficeY);
        cmbDocType = addCombo("cmbDocType", "Document Type", {"A - All Documents ", "I - INVOICES ONLY", "C - CREDIT NOTES ONLY"});
        cmbSalesreps = addLoadedCombo("cmbSalesreps", "Sales Rep", "SysSalesReps", "Y");
        cmbDetails = addCombo("cmbDetails", "Details", {"Y - Yes", "N - No"});
        chkProfit = addCheckBox("chkProfit", "Print Profit");
        const AccountRule rule{.lookup = AccountLookup::Debtor, .nameEdit = "edFromName", .hint = "**Optional...", .clearPanel = true,
                               .questionMark = true, .refocus = true};
        edFromAccount = addAccountEdit("edFromAccount", "From Account No.", rule);
        AccountRule to = rule;
        to.nameEdit = "edToName";
        edToAccount = addAccountEdit("edToAccount", "To Account No.", to);
        addHint("lblAccounts", "[ Leave From and To Account No Blank for All Accounts ]");
        connect(cmbDetails, &QComboBox::currentIndexChanged, this, [this] { cmbDetailsChange(); });
    }

    // Profit prints only with the details, and only for a user with the right.
    void cmbDetailsChange() {
        const bool details = code(cmbDetails) == QLatin1String("Y");
        if (!details) chkProfit->setChecked(false);
        chkProfit->setEnabled(details && sr_MayViewProfit());
    }

private:
    QLineEdit *edFromDate, *edToDate, *edFromAccount, *edToAccount;
    BrtComboBox *cmbBranch, *cmbDocType, *cmbSalesreps, *cmbDetails;
    QCheckBox* chkProfit;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        cmbDetailsChange();
    }
    bool Extract() override {
        const auto signedAs = [](const char* c) {
            return deb_Signed(QStringLiteral("T0.") + QLatin1String(c), QStringLiteral("T0.TXTP")) + QStringLiteral(" AS ") + QLatin1String(c);
        };
        const auto only = [](const char* type, const char* name) {
            return QStringLiteral("CASE WHEN T0.TXTP = '%1' THEN T0.TOTALINCL ELSE 0 END AS %2").arg(QLatin1String(type), QLatin1String(name));
        };
        const bool profit = chkProfit->isEnabled() && chkProfit->isChecked() && sr_MayViewProfit();
        QString sql = QStringLiteral("SELECT T0.TRANDATE, T0.ACCOUNT, T0.[NAME], T0.DOCNO, T1.REPNAME, ") + signedAs("DOCDISCOUNT") +
                      QStringLiteral(", ") + signedAs("TOTALVAT") + QStringLiteral(", ") + signedAs("TOTALINCL") + QStringLiteral(", ") +
                      sr_ProfitColumn(deb_Signed(QStringLiteral("T0.PROFIT"), QStringLiteral("T0.TXTP")), QStringLiteral("PROFIT")) +
                      QStringLiteral(", ") + signedAs("TOTALEXCL") +
                      QStringLiteral(", CASE WHEN T0.TXTP IN ('POSCSH','POSASL') THEN 1 ELSE 0 END AS CNTINV, CASE WHEN T0.TXTP IN "
                                     "('POSCSR','POSART') THEN 1 ELSE 0 END AS CNTCRED, ") +
                      only("POSCSH", "CASHSALES") + QStringLiteral(", ") + only("POSASL", "ACCSALES") + QStringLiteral(", ") +
                      only("POSCSR", "CASHRET") + QStringLiteral(", ") + only("POSART", "ACCRET") + QStringLiteral(", ") +
                      sg_Quoted(code(cmbDetails)) + QStringLiteral(" AS Details, ") + sg_Quoted(profit ? "Y" : "N") +
                      QStringLiteral(" AS PRNTPROF FROM DOCHEADER T0 LEFT OUTER JOIN SYSSALESREPS T1 ON T1.CO = T0.CO AND T1.BRANCH = "
                                     "T0.BRANCH AND T1.REPCODE = T0.SALESREP WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        // One condition at a time: their criteria lines keep this order.
        sql += branchCondition(QStringLiteral("T0.SOURCEBRANCH"), QStringLiteral("Branch"));
        sql += sr_CodeRange(QStringLiteral("T0.ACCOUNT"), edFromAccount, edToAccount);
        sql += sr_DateRange(flow(), QStringLiteral("T0.TRANDATE"), edFromDate, edToDate);
        const QString docType = code(cmbDocType);
        if (docType == QLatin1String("I")) {
            sql += QStringLiteral(" AND T0.TXTP IN ('POSCSH','POSASL')");
            line("Doc Type", "Invoices");
        } else if (docType == QLatin1String("C")) {
            sql += QStringLiteral(" AND T0.TXTP IN ('POSCSR','POSART')");
            line("Doc Type", "Credit Notes");
        } else {
            sql += QStringLiteral(" AND T0.TXTP IN (") + QLatin1String(kDebSalesTypes) + QLatin1Char(')');
        }
        if (code(cmbSalesreps) != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.SALESREP = ") + sg_Quoted(code(cmbSalesreps));
            line("Sales Rep", cmbSalesreps);
        }
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.TRANDATE, T0.DOCNO"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR008)
