// "Debtors Balance Audit" (transactions): per account of the debtor-share
// branch, the balance procedure's balance of the previous period plus the
// period's debits less its credits, against its balance of the period.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "reporting/balances/SysDEBBalances.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"

#include <QHash>
#include <QTime>

namespace {

// Rebuilds each account's closing balance from its movements and sets it beside the figure the
// balance procedure gives. OnShow resets the period, Validate insists on a positive one, and
// Extract does the rest: it reads the accounts, then the period's totals into a hash, and joins
// the two in memory while it fills the work table. Two balance calls are made per account, so the
// run time grows with the number of accounts. The heading lines and the final sort come last, once
// the rows are written.
const ReportFormSpec kSpec{.code = "RDR028",
                           .caption = "Debtors Balance Audit",
                           .memo = "Print Debtors Balance Audit Report",
                           .title = "Txan Balance Audit",
                           .printItem = "Print Report",
                           .waitMessage = "Printing Report. Please wait....",
                           .progress = {.total = true, .label = "lblProcess"}};

// AddWorkValues passes its values by position, so this order must match the list in Extract.
// CloseBal is the calculated balance, CurrentBal the one the procedure returns, and Diff is the
// first less the second.
const std::vector<WorkColumn> kColumns = {
    {"Account", "C", 25}, {"Name", "C", 50},     {"OpenBal", "F", 0},    {"Debits", "F", 0},
    {"Credits", "F", 0},  {"CloseBal", "F", 0},  {"CurrentBal", "F", 0}, {"Diff", "F", 0},
};

class TfrmRDR028 : public TfrmReportBase {
public:
    TfrmRDR028() : TfrmReportBase(kSpec) {
        edAP = addPeriodEdit(QStringLiteral("edAP"), QStringLiteral("Period"), QStringLiteral("Select the Period"));
        cmbSaleType = addCombo(QStringLiteral("cmbSaleType"), QStringLiteral("Sales Type"),
                               {QStringLiteral("L - All Account Sale Accounts"), QStringLiteral("A - Account Sales Only"),
                                QStringLiteral("B - Both Cash & Account Sales")});
        cmbDifferences = addCombo(QStringLiteral("cmbDifferences"), QStringLiteral("Print Differences Only"),
                                  {QStringLiteral("Y-Yes"), QStringLiteral("N-No")});
        lblStart = addHint(QStringLiteral("lblStart"), QStringLiteral("Started :"));
        lblEnded = addHint(QStringLiteral("lblEnded"), QStringLiteral("Completed :"));
        lblProcess = addHint(QStringLiteral("lblProcess"), QStringLiteral("Processing : 0"));
    }

private:
    QLineEdit* edAP;
    BrtComboBox *cmbSaleType, *cmbDifferences;
    QLabel *lblStart, *lblEnded, *lblProcess;

    void OnShow() override {
        // Zero is a value that Validate refuses, so the user has to choose a period before the
        // audit can run.
        edAP->setText(QStringLiteral("0"));
        if (isVisible()) edAP->setFocus();
    }
    bool Validate() override {
        // toInt gives 0 for blank or non-numeric text, so this one test also catches those.
        if (edAP->text().trimmed().toInt() <= 0) return refuse(nullptr, QStringLiteral("Please select the Run Period"));
        return true;
    }
    bool Extract() override {
        // The balance at the end of prevAP serves as the opening balance of ap.
        const int ap = edAP->text().trimmed().toInt(), prevAP = sld_GetPrevAP(ap, 1);
        // The first character of the choice is its code: "A - Account Sales Only" becomes "A". A
        // reworded choice must keep its letter in front.
        const QString saleType = cmbSaleType->currentText().left(1);
        const bool differencesOnly = cmbDifferences->currentText().startsWith(QLatin1Char('Y'));
        QString sql = QStringLiteral("SELECT Account, Name FROM DEBMaster WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO) +
                      QStringLiteral(" AND Branch = ") + sg_Quoted(gDebtorBranch);
        // "L" is a choice of this form and not a value to look for in SaleType: it widens to both
        // 'A' and 'B'. The other two choices are compared with the column as they stand.
        sql += saleType == QLatin1String("L") ? QStringLiteral(" AND SaleType IN ('A', 'B')")
                                              : QStringLiteral(" AND SaleType = ") + sg_Quoted(saleType);
        brt::db::ResultSet accounts;
        if (!deb_Read(sql + QStringLiteral(" ORDER BY Account"), accounts, QStringLiteral("999999"),
                      QStringLiteral("SQL Error on Table: DEBMaster :-"), ReportCode(), QStringLiteral("PrintReport")))
            return false;
        ShowStatus(QStringLiteral("Msg"), QStringLiteral("Extracting data...."));
        lblStart->setText(QStringLiteral("Started : ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
        lblEnded->setText(QStringLiteral("Completed : "));
        // Leaves before the work table is begun, so there is nothing to undo.
        if (accounts.rowCount() == 0) {
            ShowStatus(QStringLiteral("Msg"), QStringLiteral("No records found...."));
            return false;
        }
        // The period's debits and credits of every account in one read; a
        // failed read ends the audit rather than audit on zeros.
        brt::db::ResultSet moved;
        // Grouping gives one row per account. Debits of 100 and 50 with a credit of 30 come back
        // as 150 and 30; a row whose DrCr is neither D nor C adds to neither sum.
        if (!deb_Read(QStringLiteral("SELECT Account, SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE 0 END) AS Debits, "
                                     "SUM(CASE WHEN DrCr = 'C' THEN Amount ELSE 0 END) AS Credits FROM DEBTxan WITH (NOLOCK) WHERE CO = ") +
                          sg_Quoted(gCO) + QStringLiteral(" AND Branch = ") + sg_Quoted(gDebtorBranch) + QStringLiteral(" AND AP = ") +
                          sg_Quoted(QString::number(ap)) + QStringLiteral(" GROUP BY Account"),
                      moved, QStringLiteral("999999"), QStringLiteral("SQL Error Reading DEBTXAN "), ReportCode(),
                      QStringLiteral("GetDebitsAndCredits")))
            return false;
        // Keyed by account, so the loop below finds its totals without a query per account. Column
        // 1 goes in as debits and column 2 as credits, the order in which they are unpacked.
        QHash<QString, std::pair<double, double>> debitCredit;
        for (int r = 0; r < moved.rowCount(); ++r)
            debitCredit.insert(moved.value(r, 0).toString(), {moved.value(r, 1).toDouble(), moved.value(r, 2).toDouble()});
        if (!flow().BeginWorkTable(kColumns)) return false;
        StartProgress();
        // The try encloses the whole loop, so the first balance that cannot be had stops the
        // audit, and no account is shown with a made-up figure.
        try {
            for (int r = 0; r < accounts.rowCount(); ++r) {
                StepProgress(r + 1, accounts.rowCount());
                const QString account = accounts.value(r, 0).toString();
                const double open = deb_GetDEBBalance(account, prevAP);
                // An account without transactions in the period is not in the hash; value() then
                // returns a pair of zeros, and the closing balance equals the opening one.
                const auto [debits, credits] = debitCredit.value(account);
                // With 100 open, 50 of debits and 30 of credits, close is 120; if the procedure
                // returns 115 for the period, Diff is 5.
                const double close = open + debits - credits, current = deb_GetDEBBalance(account, ap);
                // The test is left to deb_NoDifference because sums of doubles seldom compare
                // exactly equal. Skipped accounts have already been counted in the progress.
                if (differencesOnly && deb_NoDifference(close - current)) continue;
                if (!AddWorkValues({account, accounts.value(r, 1), open, debits, credits, close, current, close - current}))
                    return false;
            }
        } catch (const LookupError& e) {
            // The balance procedure failed: the audit ends with the system's error.
            EndProgress();
            sg_ShowErrorBox(e.message());
            return false;
        }
        EndProgress();
        lblEnded->setText(QStringLiteral("Completed : ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
        line(QStringLiteral("Period"), Edit(QStringLiteral("edAPDates"))->text());
        line(QStringLiteral("Accounts"), cmbSaleType);
        line(QStringLiteral("Print Differences Only"), cmbDifferences);
        return EndWorkTable(QStringLiteral(" ORDER BY Account"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR028)
