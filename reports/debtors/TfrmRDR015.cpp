// "Debtors Overdue Invoices": the debtor documents due on or before a date
// that are still open, per document (detail) or per account (summary), with
// the account's current aged balance and its last payment. Accounts in
// credit are never listed.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"

#include <QDate>
#include <QHash>
#include <cmath>

namespace {

// No selection criteria are declared here, and Extract accordingly filters only on its own fields.
const ReportFormSpec kSpec{.code = "RDR015",
                           .caption = "Debtors Overdue Invoices",
                           .memo = "Debtors Overdue Report",
                           .title = "Debtors Overdue List",
                           .waitMessage = "Extract Complete"};

// Order of the detail values in Extract. EnteredDate receives the date typed on the form, Balance
// the open amount of the document and CurrentBalance the aged balance of the whole account.
const std::vector<WorkColumn> kDetail = {
    {"Branch", "C", 10},      {"BrName", "C", 50},    {"Account", "C", 25},     {"Name", "C", 50},     {"TranDate", "C", 10},
    {"PaymentDue", "C", 10},  {"EnteredDate", "C", 10}, {"TermFromValue", "I", 0}, {"OVDDays", "I", 0}, {"DocNo", "C", 50},
    {"TxTp", "C", 10},        {"Amount", "F", 0},     {"Balance", "F", 0},      {"CurrentBalance", "F", 0}, {"CRMAccNo", "C", 20},
    {"CRMName", "C", 50},     {"LastPayDate", "C", 50}, {"LastPayAmount", "F", 0}, {"Status", "C", 1},
};
// Two names mean something else here than in the detail table: PaymentDue is the overdue amount,
// not a date, and Balance is the account's current aged balance. The final WHERE Balance > 0
// depends on that.
const std::vector<WorkColumn> kSummary = {
    {"Branch", "C", 10},   {"BrName", "C", 50},  {"Account", "C", 25},     {"Name", "C", 50},
    {"PaymentDue", "F", 0}, {"NumDocs", "I", 0},  {"Balance", "F", 0},      {"CRMAccNo", "C", 20},
    {"CRMName", "C", 50},  {"LastPayDate", "C", 50}, {"LastPayAmount", "F", 0}, {"Status", "C", 1},
};

// Extract first reads the overdue documents, or their totals per account, then calls accounts()
// for balances and last payments, and joins the two in memory by account number. The result goes
// to a work table whose layout, name and template all follow the report type, so those choices
// must stay in step. Both reads are limited to gDebtorBranch, which is why the account number
// alone is enough as the key.
class TfrmRDR015 : public TfrmReportBase {
public:
    TfrmRDR015() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo(QStringLiteral("Source Branch"), BranchPreset::DebtorAgeing);
        edAccount = addAccountEdit(QStringLiteral("edAccount"), QStringLiteral("Account No."),
                                   {.lookup = AccountLookup::Debtor, .nameCaption = "Debtors Name", .hint = "Blank For All Accounts",
                                    .clearPanel = true, .questionMark = true, .refocus = true});
        edDate = addDateEdit(QStringLiteral("edDate"), QStringLiteral("Date"));
        cmbRepType = addCombo(QStringLiteral("cmbRepType"), QStringLiteral("Report Type"),
                              {QStringLiteral("S - Summary"), QStringLiteral("D - Details")});
    }

private:
    BrtComboBox *cmbBranch, *cmbRepType;
    QLineEdit *edAccount, *edDate;

    void OnShow() override { sr_Today({edDate}); }

    // The account's current aged balance (period gAP) and last payment, for
    // every account of the debtor-share branch in two reads.
    struct Account {
        // Stays 0 for an account that has no balance row in the current period.
        double balance = 0;
        QString lastPayDate;
        double lastPayAmount = 0;
    };
    // Fills out by account number and returns false if either read fails. The two reads are joined
    // with ||, so the second is not tried after the first has failed.
    bool accounts(QHash<QString, Account>& out) {
        const QString own = QStringLiteral(" WHERE CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND Branch = ") + sg_Quoted(gDebtorBranch);
        brt::db::ResultSet aged, paid;
        if (!deb_Read(QStringLiteral("SELECT Account, DCURR, D030, D060, D090, D120, D150, D180, DOVER FROM DEBBalance WITH (NOLOCK)") + own +
                          QStringLiteral(" AND AP = ") + sg_Quoted(QString::number(gAP)),
                      aged, QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBBalance :-"), ReportCode(),
                      QStringLiteral("GetBalance")) ||
            // The last payment is the latest by date, the later entry of one day.
            !deb_Read(QStringLiteral("SELECT Account, TranDate, Amount FROM DEBTxan WITH (NOLOCK)") + own +
                          QStringLiteral(" AND TxTp IN ('DEBPMX', 'DEBPMT', 'DEBPMC') ORDER BY Account, TranDate DESC, RecID DESC"),
                      paid, QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBTxan :-"), ReportCode(),
                      QStringLiteral("GetLastPayment")))
            return false;
        for (int r = 0; r < aged.rowCount(); ++r) {
            double sum = 0;
            // Columns are read by position: 0 is the account and 1 to 8 are the buckets from DCURR
            // to DOVER. Changing the select list means changing this range.
            for (int c = 1; c <= 8; ++c) sum += aged.value(r, c).toDouble();
            out[aged.value(r, 0).toString()].balance = sum;
        }
        // The rows come newest first within an account, so walking backwards lets the newest one
        // overwrite the older ones. If row 0 is the latest payment and row 1 an earlier one, row 1
        // is stored first and row 0 replaces it. An account with payments but no balance row gets
        // its entry here.
        for (int r = paid.rowCount() - 1; r >= 0; --r) {
            Account& a = out[paid.value(r, 0).toString()];
            a.lastPayDate = paid.value(r, 1).toString();
            a.lastPayAmount = paid.value(r, 2).toDouble();
        }
        return true;
    }
    bool Extract() override {
        const bool detail = code(cmbRepType) == QLatin1String("D");
        const QString account = edAccount->text().trimmed(), date = edDate->text().trimmed();
        // Used by both report types so that credits reduce the total: a debit of 150 and a credit
        // of 50 add up to 100.
        const QString signedBalance = QStringLiteral("ROUND(CASE WHEN T0.DrCr = 'D' THEN T0.Balance ELSE T0.Balance * -1 END, 2)");
        // The open amount is called Balance in the detail select and PaymentDue in the summary;
        // the loop below picks the name by report type.
        QString sql = detail ? QStringLiteral("SELECT T1.DEFBranch, T2.BrName, T0.Account, T1.Name, T1.TermFromValue, T0.TranDate, T0.DocNo, "
                                              "T0.TxTp, T0.Amount, ") +
                                   signedBalance + QStringLiteral(" AS Balance, T0.PaymentDue, T1.CRMAccNo, T3.CRMName, T1.Status")
                             : QStringLiteral("SELECT T1.DEFBranch, T2.BrName, T0.Account, T1.Name, T1.CRMAccNo, T3.CRMName, T1.Status, "
                                              "COUNT(T0.DocNo) AS NumDocs, ROUND(SUM(") +
                                   signedBalance + QStringLiteral("), 2) AS PaymentDue");
        // The master is outer joined, but the later test on T1.Status also removes documents whose
        // account has no master row, since NULL fails the comparison.
        sql += QStringLiteral(" FROM DEBTxan T0 WITH (NOLOCK) LEFT OUTER JOIN DEBMaster T1 ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND "
                              "T1.Account = T0.Account LEFT OUTER JOIN SYSBranch T2 ON T2.CO = T0.CO AND T2.Branch = T1.DEFBranch "
                              "LEFT OUTER JOIN DEBCRMMaster T3 ON T3.CO = T0.CO AND T3.CRMCode = T1.CRMAccNo WHERE T0.CO = ") +
               sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gDebtorBranch) + branchCondition(QStringLiteral("T1.DEFBranch"));
        if (!account.isEmpty()) sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(account);
        // A blank date removes the limit, so open documents are taken whatever their due date.
        if (!date.isEmpty()) sql += QStringLiteral(" AND T0.PaymentDue <= ") + sg_Quoted(date);
        sql += QStringLiteral(" AND T1.Status <> 'X' AND T0.Balance <> 0");
        // The grouping has to name each plain column of the summary select, so a new column there
        // must be added here too.
        sql += detail ? QStringLiteral(" ORDER BY T0.Account, T0.TranDate DESC")
                      : QStringLiteral(" GROUP BY T1.DEFBranch, T2.BrName, T0.Account, T1.Name, T1.CRMAccNo, T3.CRMName, T1.Status "
                                       "ORDER BY T0.Account");
        line(QStringLiteral("Debtors from"), cmbBranch);
        if (!account.isEmpty()) line(QStringLiteral("Debtors Account"), account);
        if (!date.isEmpty()) line(QStringLiteral("Payment Due Date"), date);
        brt::db::ResultSet rs;
        QHash<QString, Account> info;
        if (!deb_Read(sql, rs, QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBTxan :-"), ReportCode(),
                      detail ? QStringLiteral("PrintReport") : QStringLiteral("PrintHDRReport")))
            return false;
        // Tested before accounts(), which saves its two reads when there is nothing to list.
        if (rs.rowCount() == 0) return refuse(nullptr, QStringLiteral("NO Data found to Process"));
        if (!accounts(info)) return false;
        ShowStatus(QStringLiteral("Warn"), QStringLiteral("Processing....."));
        const std::vector<WorkColumn>& columns = detail ? kDetail : kSummary;
        const QString table = sg_TempTableName(detail ? QStringLiteral("RDR015D") : QStringLiteral("RDR015H"));
        if (!flow().BeginWorkTable(columns, table)) return false;
        // Stays invalid if the date is blank or not in this format, and the overdue days then fall
        // back to 0.
        const QDate on = QDate::fromString(date, QStringLiteral("yyyy/MM/dd"));
        StartProgress();
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            const auto f = [&](const char* c) { return rs.value(r, QLatin1String(c)); };
            const double open = f(detail ? "Balance" : "PaymentDue").toDouble();
            // SQL has already rounded this to cents. In the summary it also drops accounts whose
            // overdue debits and credits cancel out, such as 150 and -150.
            if (open == 0) continue;
            // An account missing from the map yields a default entry with balance 0. That passes
            // the credit test below, as does -0.004 after rounding, so such an account appears in
            // the detail report but is removed from the summary by its final WHERE.
            const Account a = info.value(f("Account").toString());
            // An account in credit is never listed.
            if (sg_RoundTo(2, a.balance) < 0) continue;
            std::vector<QVariant> values;
            if (detail) {
                const QDate due = QDate::fromString(f("PaymentDue").toString().trimmed(), QStringLiteral("yyyy/MM/dd"));
                // Counts from the due date to the chosen date: due five days earlier gives 5, due
                // on the day itself gives 0.
                const qint64 days = on.isValid() && due.isValid() ? due.daysTo(on) : 0;
                values = {f("DEFBranch"), f("BrName"), f("Account"), f("Name"), f("TranDate"), f("PaymentDue"), date, f("TermFromValue"),
                          days, f("DocNo"), f("TxTp"), f("Amount"), open, a.balance, f("CRMAccNo"), f("CRMName"), a.lastPayDate,
                          a.lastPayAmount, f("Status")};
            } else {
                // Here open goes to PaymentDue and the account balance to Balance, following
                // kSummary rather than the detail order.
                values = {f("DEFBranch"), f("BrName"), f("Account"), f("Name"), open, f("NumDocs"), a.balance, f("CRMAccNo"), f("CRMName"),
                          a.lastPayDate, a.lastPayAmount, f("Status")};
            }
            if (!AddWorkValues(values)) return false;
        }
        EndProgress();
        // The template must match the table layout chosen above, as the two layouts have different
        // columns.
        plan().templateName = detail ? QStringLiteral("RDR015D") : QStringLiteral("RDR015H");
        // Accounts at a balance of exactly 0 stay out of the summary.
        return EndWorkTable(detail ? QStringLiteral(" ORDER BY Branch, Account, TranDate, DocNo")
                                   : QStringLiteral(" WHERE Balance > 0 ORDER BY Branch, Account"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR015)
