// "Reports : Claims By Date": the claim and claim-reversal transactions of a
// date range, a line per claim document with the claim's amounts and the
// claims and reversals counted, by claim reason.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysCrd.h"
#include "reports/creditors/CreditorReports.h"

namespace {

class TfrmRCR022 : public TfrmReportBase {
public:
    TfrmRCR022()
        : TfrmReportBase(crd_FormSpec("RCR022", {.memo = "Print a Report of Supplier Claims by Date", .title = "Claims By Date Report",
                                                 .enter = {.stays = "edFromDate edToDate"}})) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::CreditorHeadOffice);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Frame}, [this] { edAccountExit(); });
        cmbFood = addCombo("cmbFood", "Food Head Group",
                           {"*ALL* - Y", "F - Food", "N - Non Food", "T -Toileteries", "C - Cellular", "B - Building"});
        cmbTrade = addCombo("cmbTrade", "Trade Accounts", {"*ALL* - Y", "T - Trade", "N - Non Trade"});
    }

    // One creditor's claims are of its own trade flag: the trade combo is
    // locked on all while an account is entered.
    void edAccountExit() {
        QLineEdit* name = AccountName(edAccount);
        cmbTrade->setCurrentIndex(0);
        cmbTrade->setEnabled(true);
        const QString account = edAccount->text().trimmed();
        if (account.isEmpty()) {
            name->clear();
            return;
        }
        QString found;
        crd_GetCreditorName(account, found);
        if (!found.isEmpty()) {
            name->setText(found);
            cmbTrade->setEnabled(false);
            return;
        }
        name->clear();
        ClearStatus();
        ShowStatus(QStringLiteral("Error"), QStringLiteral("Creditor Account Number is INVALID"));
        edAccount->setFocus();
    }

private:
    BrtComboBox *cmbBranch, *cmbFood, *cmbTrade;
    QLineEdit *edFromDate, *edToDate, *edAccount;

    bool Extract() override {
        const auto sum = [](const char* column, const char* as) {
            return QStringLiteral("SUM(CASE WHEN T0.TXTP = 'CRDCLM' THEN T1.%1 ELSE T1.%1 * -1 END) AS %2")
                .arg(QLatin1String(column), QLatin1String(as));
        };
        QString sql = QStringLiteral("SELECT T2.DESCRIPTION AS Desc1, ") + sum("TOTALINCL", "INCL") + QStringLiteral(", ") +
                      sum("TOTALEXCL", "EXCL") + QStringLiteral(", ") + sum("VATAMOUNT", "VAT") +
                      QStringLiteral(", SUM(CASE WHEN T0.TXTP = 'CRDCLM' THEN 1 ELSE 0 END) AS CLAIMCOUNT, SUM(CASE WHEN T0.TXTP = "
                                     "'CRDCLR' THEN 1 ELSE 0 END) AS REVERSECOUNT FROM CRDTXANS T0 LEFT OUTER JOIN CRDCLAIMHDR T1 ON "
                                     "T1.CO = T0.CO AND T1.BRANCH = T0.BRANCH AND T1.ACCOUNT = T0.ACCOUNT AND T1.SOURCEBRANCH = "
                                     "T0.SOURCEBRANCH AND T1.CLAIMNO = T0.DOCNO LEFT OUTER JOIN CRDCLAIMRSN T2 ON T2.CO = T1.CO AND "
                                     "T2.CLAIMCODE = T1.CLAIMCODE LEFT OUTER JOIN CRDMASTER T3 ON T3.CO = T1.CO AND T3.BRANCH = "
                                     "T1.BRANCH AND T3.ACCOUNT = T1.ACCOUNT WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.SOURCEBRANCH"), QStringLiteral("Branch"));
        sql += QStringLiteral(" AND T0.TXTP IN ('CRDCLM', 'CRDCLR')");
        sql += dateConditions(QStringLiteral("T0.TRANDATE"), QStringLiteral("T0.TRANDATE"), edFromDate, edToDate);
        sql += crd_SupplierCondition(flow(), QStringLiteral("T3.ACCOUNT"), edAccount->text(), accountLine(edAccount));
        // The supplier's head group is that of its first item by stock code
        // at the branch, so the same claims are chosen every time.
        if (const QString food = code(cmbFood); food != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND (SELECT TOP(1) S.FOOD FROM STKMASTER S WHERE S.CO = T0.CO AND S.BRANCH = T0.SOURCEBRANCH AND "
                                  "S.SUPPLIER = T3.ACCOUNT ORDER BY S.STOCKCODE) = ") +
                   sg_Quoted(food);
            line(QStringLiteral("Head Group"), cmbFood);
        }
        if (const QString trade = code(cmbTrade); trade == QLatin1String("N") || trade == QLatin1String("T")) {
            const bool yes = trade == QLatin1String("T");
            sql += QStringLiteral(" AND T3.TRADE = ") + sg_Quoted(yes ? QStringLiteral("Y") : QStringLiteral("N"));
            line(QStringLiteral("Trade"), yes ? QStringLiteral("Yes") : QStringLiteral("No"));
        }
        // Every condition is on a grouped column, so it chooses the
        // transactions before they are grouped rather than the groups of the
        // whole ledger after.
        return UseSelect(sql + QStringLiteral(" GROUP BY T0.CO, T0.SOURCEBRANCH, T0.TXTP, T0.TRANDATE, T0.DOCNO, T2.DESCRIPTION, "
                                              "T3.TRADE, T3.ACCOUNT ORDER BY T2.DESCRIPTION, T0.TRANDATE, T0.DOCNO, T0.TXTP"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR022)
