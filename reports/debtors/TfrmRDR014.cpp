// "Debtors Report : Age Analysis by Date": the open transactions that are
// past their account's terms at a chosen date, by account, in summary or
// with every transaction.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

// The alias T0 ties the selection criteria to DEBMaster in the statement Extract builds.
const ReportFormSpec kSpec{.code = "RDR014",
                           .caption = "Debtors Report : Age Analysis by Date",
                           .memo = "Print an Age Analysis by Date Report",
                           .title = "Age Analysis By Date",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::Debtor, .alias = "T0"}};

// Every branch under "*ALL* - Y", the log-in branch (head office: the
// debtor-share branch).
constexpr BranchRule kBranches{.items = BranchItems::EveryWithAll, .firstEntry = "Y", .home = HomeBranch::LoginDebtorAtHO,
                               .alwaysHome = true};

// Needs no work table: Extract builds a single select that ages, signs and filters the
// transactions in the database and passes it on for printing. Summary and details use the same
// rows, and a Details column tells the report which of the two was asked for.
class TfrmRDR014 : public TfrmReportBase {
public:
    TfrmRDR014() : TfrmReportBase(kSpec) {
        edAccount = addAccountEdit(QStringLiteral("edAccount"), QStringLiteral("Account No."),
                                   {.lookup = AccountLookup::Debtor, .nameCaption = "Debtors Name"});
        cmbBranch = addBranchCombo(QStringLiteral("Source Branch"), kBranches);
        edDate = addDateEdit(QStringLiteral("edDate"), QStringLiteral("Date"));
        // The letter before the dash is the value that code() is compared with in Extract, so the
        // captions may change but the D must stay.
        cmbRepType = addCombo(QStringLiteral("cmbRepType"), QStringLiteral("Report Type"), {QStringLiteral("S - Summary"), QStringLiteral("D - Details")});
    }

private:
    QLineEdit *edAccount, *edDate;
    BrtComboBox *cmbBranch, *cmbRepType;

    void OnShow() override { edDate->setText(sg_GetDate(0)); }
    // Asked after the confirmation, as the form always did.
    void AddCriteriaLines() override {
        const QString account = edAccount->text().trimmed();
        if (!account.isEmpty()) line(QStringLiteral("Account"), accountLine(edAccount));
    }
    // Returns false when the date is missing; otherwise the outcome is that of UseSelect.
    bool Extract() override {
        const QString date = edDate->text().trimmed();
        // The date is needed by both the Days column and the terms test, so a blank one is refused
        // before any SQL is put together.
        if (date.isEmpty()) return refuse(edDate, QStringLiteral("Please Enter Valid Date!"));
        const QString account = edAccount->text().trimmed();
        // One expression serves the printed Days and the WHERE clause, so a row cannot show an age
        // different from the one it was selected by. A transaction dated 45 days before the chosen
        // date gives 45; a later one gives a negative number.
        const QString days = QStringLiteral("DATEDIFF(day, T1.TranDate, ") + sg_Quoted(date) + QLatin1Char(')');
        // Amounts carry their sign from DRCR: a credit of 100 comes out as -100, so the report can
        // simply add up. DEBBal is the account's own balance and repeats on each of its
        // transactions. Although DEBTxan is outer joined, accounts without transactions disappear,
        // because the balance test below fails on NULL.
        QString sql = QStringLiteral("SELECT T0.DEFBranch, T2.BRName, T0.Account, T0.[NAME], T0.TermFromValue, T0.Balance AS DEBBal, T1.DocNo, "
                                     "T1.TranDate, T0.TelePhone AS Phone, T0.Contact, T0.CRMAccNo, T3.CRMName, "
                                     "CASE WHEN T1.DRCR = 'D' THEN T1.Amount ELSE T1.Amount * -1 END AS Amount, "
                                     "CASE WHEN T1.DRCR = 'D' THEN T1.Balance ELSE T1.Balance * -1 END AS InvBal, ") +
                      days + QStringLiteral(" AS Days, '") + (code(cmbRepType) == QLatin1String("D") ? QStringLiteral("Y") : QStringLiteral("N")) +
                      QStringLiteral("' AS Details FROM DEBMaster T0 LEFT OUTER JOIN DEBTxan T1 ON T1.CO = T0.CO AND T1.SourceBranch = "
                                     "T0.Branch AND T1.Account = T0.Account LEFT OUTER JOIN SYSBranch T2 ON T2.CO = T0.CO AND T0.DEFBranch = "
                                     "T2.Branch LEFT OUTER JOIN DEBCRMMaster T3 ON T3.CO = T0.CO AND T0.CRMAccNo = T3.CRMCode WHERE T0.CO = ") +
                      sg_Quoted(gCO) + branchCondition(QStringLiteral("T1.SourceBranch"), QStringLiteral("Branch"));
        if (!account.isEmpty()) {
            sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(account);
            line(QStringLiteral("Account"), account + QLatin1Char(' ') + AccountName(edAccount)->text());
        }
        // An age equal to the terms already counts: with terms of 30, day 30 is listed and day 29
        // is not. Rounding to cents keeps out documents with a remainder such as 0.004.
        sql += QStringLiteral(" AND ROUND(T1.Balance,2) <> 0 AND ") + days + QStringLiteral(" >= T0.TermFromValue") + criteriaSQL();
        // This order keeps the documents of one account together within its branch, which grouping
        // by account relies on.
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.DEFBranch, T0.Account, T1.DocNo"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR014)
