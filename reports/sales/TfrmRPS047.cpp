// "Reports : Laybye Statements": per branch and laybye customer, the
// laybyes created in a range with their totals, paid amounts and balances;
// of one customer of the log-in branch, or of every customer.
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/ReportShapes.h"
#include "reports/sales/LaybyeReports.h"
#include "reporting/lookups/TfrmBRT116.h"

namespace {

// Totals the laybyes of each customer per branch, for one chosen account or for all. The account
// is picked or typed, its name is looked up when the edit is left, and Validate looks it up again
// before the run. Lookup and report both tie a chosen account to the log-in branch, so they must
// change together.
const ReportFormSpec kSpec{.code = "RPS047",
                           .caption = "Reports : Laybye Statements",
                           .memo = "This function will print laybye statements for selected Laybye \nClients.",
                           .title = "Laybye Statements",
                           .confirmFirst = true,
                           .waitMessage = "Please wait while report loads..."};

class TfrmRPS047 : public LaybyeHeadForm {
public:
    // The base form's status combo is reused for a yes or no answer, so sStatus holds Y or N here
    // and not a laybye status.
    TfrmRPS047() : LaybyeHeadForm(kSpec, {.statusCaption = "Print Sales"}, {"Y - Yes", "N - No"}) {
        edAccount = addLookupEdit("edAccount", "Account No.", "edName", [this] { edAccountClickBtn(); }, [this] { edAccountExit(); },
                                  "Name");
        addHint("lblBlankForAll", "Blank For All Accounts");
    }

private:
    QLineEdit* edAccount;

    // Both edits take whatever the pick leaves in the two strings, which start out blank.
    void edAccountClickBtn() {
        QString account, name;
        lby_PickCustomer(QString(), account, name);
        edAccount->setText(account);
        Edit("edName")->setText(name);
    }
    void edAccountExit() {
        // Blank means every account and is no error, so only the name is cleared.
        if (edAccount->text().trimmed().isEmpty()) {
            Edit("edName")->clear();
            return;
        }
        ClearStatus();
        // A "?" opens the pick, which replaces the text. The account is therefore read again
        // below, and a picked one goes through the same lookup as a typed one.
        if (edAccount->text().trimmed() == QLatin1String("?")) edAccountClickBtn();
        const QString name = GetCustomerName(edAccount->text().trimmed());
        Edit("edName")->setText(name);
        if (name.isEmpty()) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("Customer Number is INVALID"));
            edAccount->setFocus();
        }
    }
    // The customer's name at the log-in branch; blank when not on file.
    QString GetCustomerName(const QString& account) {
        sg_ClearReturnVars();
        // This query object is shared through gData, so it is closed before its SQL is replaced
        // and again after the name has been copied out.
        BrtQuery& q = gData.vLoadQuery1;
        q.Close();
        q.SetSQL(QStringLiteral("SELECT Name FROM POSLBCUST  WHERE CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND Branch = ") +
                 sg_Quoted(gBranch) + QStringLiteral(" AND LBCustNo = ") + sg_Quoted(account));
        try {
            q.Open();
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error reading POSLBCUST :\r") + e.message(), ReportCode(),
                         QStringLiteral("GetCustomerName"));
            // After a failed read the blank name looks like an unknown account to the callers, so
            // Validate refuses the run.
            return QString();
        }
        const QString name = q.Eof() ? QString() : q.FieldByName(QStringLiteral("Name")).AsString();
        q.Close();
        return name;
    }
    // An account typed but not on file is refused, not printed as every account.
    bool Validate() override {
        const QString account = edAccount->text().trimmed();
        // The account is looked up afresh and the name on the form is not relied on, as that may
        // belong to an earlier entry.
        if (account.isEmpty() || !GetCustomerName(account).isEmpty()) return true;
        return refuse(edAccount, QStringLiteral("Customer Number is INVALID"));
    }
    void AddCriteriaLines() override {
        line("Date Range", lby_DateRange(edFromDate, edToDate));
        line("Status", cmbStatus);
        if (!edAccount->text().trimmed().isEmpty())
            line("Account", edAccount->text().trimmed() + QStringLiteral(" - ") + Edit("edName")->text());
    }
    bool Extract() override {
        // The chosen customer is one of the log-in branch; without one every
        // customer of the company. "N - No" leaves out the laybyes whose sale
        // is done (closed).
        const QString account = edAccount->text().trimmed();
        // The branch goes with the account, since GetCustomerName looked the number up in that
        // branch only. With a blank account both conditions fall away and all branches are
        // covered.
        const QString who = account.isEmpty() ? QString()
                                              : QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gBranch) + QStringLiteral(" AND T0.LBCustNo = ") +
                                                    sg_Quoted(account);
        // The dates come straight from lby_Dates and not from headConditions(), as the combo's Y
        // or N is handled here: N drops status C, while Y adds no status condition. Grouping on
        // branch and account gives a number that occurs in two branches a row in each.
        return UseSelect(QStringLiteral("SELECT T0.Branch, T2.BRName, T0.LBCustNo, T1.Name, COUNT(T0.RecID) AS Laybyes, ") +
                         sr_CostColumn(QStringLiteral("SUM(T0.CostExcl)"), QStringLiteral("CostExcl")) +
                         QStringLiteral(", SUM(T0.TotalVAT) AS TotalVAT, SUM(T0.OpenBalance) AS TotalIncl, SUM(T0.Paid) AS Paid, "
                                        "SUM(T0.Balance) AS Balance, T1.CellPhone AS Cellphone FROM POSLBHead T0 WITH (NOLOCK)") +
                         QLatin1String(kLbCustomerJoin) + QLatin1String(kLbBranchJoin) + QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO) +
                         lby_Dates(QStringLiteral("T0.LBDate"), edFromDate, edToDate) + who +
                         (sStatus == QLatin1String("N") ? QStringLiteral(" AND T0.Status <> 'C'") : QString()) +
                         QStringLiteral(" GROUP BY T0.Branch, T2.BRName, T0.LBCustNo, T1.Name, T1.CellPhone"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS047)
