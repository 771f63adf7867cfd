// "Reports : Creditors No Transaction": the creditors without a transaction
// since a date, each with its last transaction (on or before the date) and
// its balance for the current period, optionally only those whose aged
// balance passes a balance option.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/SysServerDate.h"
#include "core/db/ResultSet.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

#include <QHash>
#include <cmath>

namespace {

// Every branch under "All Branches", the first item for every log-in.
constexpr BranchRule kBranch{.items = BranchItems::EveryWithAll, .firstEntry = "All Branches", .alwaysFirst = true};

// Four decimals, a half to the even value: zero means zero to four places.
qint64 fixed4(double v) { return qint64(std::nearbyint(v * 10000.0)); }

}  // namespace

// The aged buckets of a creditor for the balance options (four decimals).
struct CrdAged {
    qint64 current = 0, d30 = 0, d60 = 0, d90 = 0, d120 = 0;
    double balance = 0;  // the sum as stored, as the report prints it
    qint64 total() const { return current + d30 + d60 + d90 + d120; }
};

QString crd_LastTransactionsSQL(const QString& sourceBranch, const QString& date) {
    // A transaction dated after the date means the creditor has moved since.
    QString inner = QStringLiteral("SELECT T0.*, T1.Name, ROW_NUMBER() OVER (PARTITION BY T0.CO, T0.Branch, T0.Account ORDER BY "
                                   "T0.TranDate DESC, T0.RecID DESC) AS rn FROM CRDTxans T0 WITH (NOLOCK) LEFT OUTER JOIN CRDMaster T1 "
                                   "WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.Account = T0.Account WHERE T0.CO = ") +
                    sg_Quoted(gCO);
    if (sourceBranch != QLatin1String("*ALL*")) inner += QStringLiteral(" AND T0.SourceBranch = ") + sg_Quoted(sourceBranch);
    QString sql = QStringLiteral(";WITH cte AS  ( ") + inner + QStringLiteral(" )  SELECT * FROM cte WHERE rn = 1 ");
    if (!date.isEmpty()) sql += QStringLiteral(" AND TranDate <= ") + sg_Quoted(date);
    return sql + QStringLiteral(" ORDER BY Branch, Account");
}

// Whether the option keeps a creditor; `found` false: it has no balance row.
bool rcr014_Keeps(int option, bool found, const CrdAged& a) {
    if (!found) return option == 0 || option == 7;
    switch (option) {
    case 1: return a.total() > 0;
    case 2: return a.d30 + a.d60 + a.d90 + a.d120 > 0;
    case 3: return a.d60 + a.d90 + a.d120 > 0;
    case 4: return a.d90 + a.d120 > 0;
    case 5: return a.d120 > 0;
    case 6: return a.total() < 0;
    case 7: return a.total() == 0;
    default: return true;
    }
}

namespace {

class TfrmRCR014 : public TfrmReportBase {
public:
    TfrmRCR014()
        : TfrmReportBase(crd_FormSpec("RCR014", {.memo = "Print a Report of Creditors With No Transactions Since Selected Date",
                                                 .title = "Creditors : No Movement Report",
                                                 .waitMessage = "Printing Report....."})) {
        cmbBranch = addBranchCombo("Source Branch", kBranch);
        edDate = addDateEdit("edDate", "No Transaction Since");
        cmbBalOptions = addCombo("cmbBalOptions", "Balance Options",
                                 {"0 - All Accounts", "1 - Current Balance > 0", "2 - 30 Days Balance > 0", "3 - 60 Days Balance > 0",
                                  "4 - 90 Days Balance > 0", "5 - 120+Days Balance > 0", "6 - All Negative Balances Only",
                                  "7 - Zero Balances Only"});
    }

private:
    BrtComboBox *cmbBranch, *cmbBalOptions;
    QLineEdit* edDate;

    void OnShow() override { edDate->setText(sg_GetDate(-30)); }
    void AddCriteriaLines() override {
        line(QStringLiteral("Source Branch"), cmbBranch);
        line(QStringLiteral("Balance Options"), cmbBalOptions);
        line(QStringLiteral("No Sales Since"), edDate->text().trimmed());
    }

    bool Extract() override {
        const QString date = edDate->text().trimmed();
        const int option = code(cmbBalOptions).toInt();
        const QString sql = crd_LastTransactionsSQL(sSourceBranch, date);
        brt::db::ResultSet last, balances;
        if (!crd_Open(last, sql, QStringLiteral("999999"), QStringLiteral("CRDTxans"), ReportCode(), QStringLiteral("PrintReport")))
            return false;
        // The balance rows of the current period, read once.
        if (!crd_Open(balances,
                      QStringLiteral("SELECT Branch, Account, DCurr, D030, D060, D090, D120, D150, D180, DOver FROM CRDBalances WITH (NOLOCK) "
                                     "WHERE CO = ") +
                          sg_Quoted(gCO) + QStringLiteral(" AND AP = ") + sg_Quoted(QString::number(gAP)),
                      QStringLiteral("999999"), QStringLiteral("CRDBalances"), ReportCode(), QStringLiteral("SelectRecord")))
            return false;
        QHash<QString, CrdAged> aged;
        for (int r = 0; r < balances.rowCount(); ++r) {
            const auto v = [&](const char* c) { return fixed4(balances.value(r, QLatin1String(c)).toDouble()); };
            CrdAged a{v("DCurr"), v("D030"), v("D060"), v("D090"), v("D120") + v("D150") + v("D180") + v("DOver"), 0.0};
            for (int c = 2; c < balances.columnCount(); ++c) a.balance += balances.value(r, c).toDouble();
            aged.insert(balances.value(r, 0).toString().trimmed() + QLatin1Char('|') + balances.value(r, 1).toString().trimmed(), a);
        }
        if (!BeginWorkTable({{"Account", "C", 25}, {"Name", "C", 50}, {"Balance", "F", 0}, {"LastTxanDate", "C", 10}, {"LastTxTp", "C", 50},
                             {"LastTxTpAmount", "F", 0}}))
            return false;
        QHash<QString, QString> typeNames;
        StartProgress();
        for (int r = 0; r < last.rowCount(); ++r) {
            StepProgress(r + 1, last.rowCount());
            const auto v = [&](const char* c) { return last.value(r, QLatin1String(c)); };
            const QString account = v("Account").toString().trimmed();
            const auto found = aged.constFind(v("Branch").toString().trimmed() + QLatin1Char('|') + account);
            const CrdAged a = found == aged.constEnd() ? CrdAged{} : *found;
            if (!rcr014_Keeps(option, found != aged.constEnd(), a)) continue;
            const QString txTp = v("TxTp").toString();
            if (!typeNames.contains(txTp)) {
                QString desc;
                sld_GetTxDesc(txTp, desc);
                typeNames.insert(txTp, desc);
            }
            if (!AddWorkValues({account, v("Name").toString(), a.balance, v("TranDate").toString(), typeNames.value(txTp),
                                v("Amount").toDouble()}))
                return false;
        }
        EndProgress();
        return EndWorkTable(QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR014)
