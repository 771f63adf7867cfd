// "Debtors Report : 7 Day Age Analysis": every account with a balance in the
// current period, aged in 7-day steps by the statement procedures.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/run/SysTempTables.h"
#include "reports/debtors/DebtorReports.h"

#include <QTimer>

namespace {

// T0 is the DEBMaster alias in Extract's statement, where the form's selection criteria are
// appended; the two must agree.
const ReportFormSpec kSpec{.code = "RDR013",
                           .caption = "Debtors Report : 7 Day Age Analysis",
                           .memo = "Print a 7 Day Age Analysis Report\n\nNote: Only Accounts with balances are printed",
                           .title = "7 Days Age Analysis",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::Debtor, .alias = "T0"},
                           .progress = {.text = "Processing Extracted Debtor Accounts : ", .total = true}};

// Filled by position from the AddRow call in Extract, sixteen values for sixteen columns. There is
// no column for 60 days: that amount is folded into DOver.
const std::vector<WorkColumn> kColumns = {
    {"DefBranch", "C", 10}, {"DefBRName", "C", 50}, {"Account", "C", 30}, {"Name", "C", 50}, {"CRMAccNo", "C", 20},
    {"CRMName", "C", 50},   {"Terms", "C", 20},     {"DCurr", "F", 0},    {"D007", "F", 0},  {"D014", "F", 0},
    {"D021", "F", 0},       {"D030", "F", 0},       {"DOver", "F", 0},    {"Balance", "F", 0}, {"AmountDUE", "F", 0},
    {"CreditLimit", "F", 0},
};

// A run first selects the accounts with their current balance, then calls a stored procedure for
// each account that has one, and collects the results in the work table that the report prints
// from. The number of database calls therefore grows with the number of accounts in balance, not
// with the number selected. After the report the form closes itself.
class TfrmRDR013 : public TfrmReportBase {
public:
    TfrmRDR013() : TfrmReportBase(kSpec), table_(QStringLiteral("RDR013"), kColumns) {
        edAccount = addAccountEdit(QStringLiteral("edAccount"), QStringLiteral("Account No."), {.lookup = AccountLookup::Debtor});
        cmbBranch = addBranchCombo(QStringLiteral("Source Branch"), BranchPreset::DebtorAgeing);
    }

private:
    QLineEdit* edAccount;
    BrtComboBox* cmbBranch;
    WindowWorkTable table_;

    bool Extract() override {
        const QString account = edAccount->text().trimmed();
        // The balance is computed by the database function for the session period gAP, and the
        // ageing procedure below gets the same period, so total and buckets refer to one period.
        // The outer joins keep accounts whose branch or CRM account has no master row.
        QString sql = QStringLiteral("SELECT T0.Branch, T0.DefBranch, T1.BRName, T0.Account, T0.[Name], T0.CRMAccNo, T2.CRMName, "
                                     "T0.TermFromValue, T0.TermFromType, T0.TermFrom, T0.CreditLimit, "
                                     "dbo.DEBFunc_GetCurrentBalance(T0.CO, T0.Branch, T0.Account, ") +
                      sg_Quoted(QString::number(gAP)) +
                      QStringLiteral(") AS CurrentBalance FROM DEBMaster T0 LEFT OUTER JOIN SYSBranch T1 ON T1.CO = T0.CO AND "
                                     "T0.DefBranch = T1.Branch LEFT OUTER JOIN DEBCRMMaster T2 ON T2.CO = T0.CO AND T0.CRMAccNo = "
                                     "T2.CRMCode WHERE T0.CO = ") +
                      sg_Quoted(gCO) + branchCondition(QStringLiteral("T0.DefBranch"), QStringLiteral("Branch"));
        // A blank account number means no restriction, and then no account line is added to the
        // criteria either.
        if (!account.isEmpty()) {
            sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(account);
            line(QStringLiteral("Account"), account + QLatin1Char(' ') + AccountName(edAccount)->text());
        }
        sql += criteriaSQL();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data....."));
        brt::db::ResultSet rs;
        try {
            rs = gData.Brantel.OpenDataSet(sql);
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBMaster :-") + kCR + e.message(), ReportCode(),
                         QStringLiteral("ExtractData"));
            return false;
        }
        if (!table_.Create()) return false;
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Building Output Data....."));
        StartProgress();
        sg_ClearSQL();
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            const auto f = [&](const char* c) { return rs.value(r, QLatin1String(c)); };
            const double balance = f("CurrentBalance").toDouble();
            // Skipping here, before the procedure call, saves a round trip for each account at
            // zero. A NULL balance converts to 0 and is skipped as well.
            if (balance == 0) continue;
            const int days = f("TermFromValue").toInt();
            const QString terms = days > 0 ? QString::number(days) + QLatin1Char(' ') + f("TermFromType").toString() + QLatin1Char('/') +
                                                 (f("TermFrom").toString() == QLatin1String("I") ? QStringLiteral("Inv") : QStringLiteral("Stm"))
                                           : QString();
            // Aged on the account's own branch, where its balance is.
            brt::db::ResultSet aged;
            // The sign of the balance picks the procedure, and both take the same four arguments.
            // Zero has already been skipped, so the first branch is reached by debit balances and
            // the second by credit balances.
            try {
                aged = gData.Brantel.OpenDataSet(QStringLiteral("EXEC ") +
                                                 (balance >= 0 ? QStringLiteral("DEB_Statement_Positive_Balances ")
                                                               : QStringLiteral("DEB_Statement_Negative_Balances ")) +
                                                 sg_Quoted(gCO) + QLatin1Char(',') + sg_Quoted(f("Branch").toString()) + QLatin1Char(',') +
                                                 sg_Quoted(f("Account").toString()) + QLatin1Char(',') + sg_Quoted(QString::number(gAP)));
            } catch (const brt::db::DbError& e) {
                // The progress display is closed before the message appears. One failing account
                // ends the whole run, so no report is printed with accounts missing.
                EndProgress();
                sg_ShowError(QStringLiteral("999999"), QStringLiteral("Error on StoredProc DEB_Statement_Balance_Aging :-") + kCR + e.message(),
                             ReportCode(), QStringLiteral("rep_DEB105R_CalcAgedBalances"));
                return false;
            }
            // Reads the first result row only. If the procedure returns no row, the account is
            // still listed, with zeros in its aged columns.
            const auto a = [&](const char* c) { return aged.rowCount() ? aged.value(0, QLatin1String(c)).toDouble() : 0.0; };
            // D060 and DOver are added together for the last aged column: 40 at 60 days and 15
            // beyond it print as 55.
            table_.AddRow({f("DefBranch"), f("BRName"), f("Account"), f("Name"), f("CRMAccNo"), f("CRMName"), terms, balance, a("D007"),
                           a("D014"), a("D021"), a("D030"), a("D060") + a("DOver"), balance, a("AmountDUE"), f("CreditLimit")});
        }
        // Rows count as written only once Flush succeeds, so its result decides whether the select
        // on the table may be used. Progress ends either way.
        const bool filled = table_.Flush();
        EndProgress();
        if (!filled) return false;
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Please wait while report loads..."));
        return UseSelect(QStringLiteral("SELECT * FROM ") + table_.Name() + QStringLiteral(" ORDER BY Account"));
    }
    // The form closes after its report: once the run has ended (a close
    // during the run is refused) and with its MDI frame.
    void AfterReport() override {
        // The base class finishes its own work first, while the form is still open.
        TfrmReportBase::AfterReport();
        ClearStatus();
        // A zero timer runs the close from the event loop, after the present call has returned.
        // Because the form is the timer's context object, the call is dropped if the form is
        // destroyed first.
        QTimer::singleShot(0, this, [this] { dxExitClick(); });
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR013)
