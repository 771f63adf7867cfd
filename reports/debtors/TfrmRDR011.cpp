// "Reports : Debtors No Movement Report": each account without a transaction
// after a date, with its last transaction on or before it, that
// transaction's type and amount and the account's balance (kept by the
// branch that holds the account), optionally only the accounts whose aged
// balance is in a given state.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"
#include "reporting/balances/SysDEBBalances.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/run/SysTempTables.h"
#include "reports/debtors/DebtorReports.h"

#include <QHash>

namespace {

const ReportFormSpec kSpec{.code = "RDR011",
                           .caption = "Reports : Debtors No Movement Report",
                           .memo = "Print a Report of Debtors who have had NO Transaction Movement \nfrom a selected date",
                           .title = "Debtors : No Movement/Txans",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Printing Report.....",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Debtor, .alias = "T1"}};

const std::vector<WorkColumn> kColumns = {{"Account", "C", 25},     {"Name", "C", 50},     {"Balance", "F", 0},
                                          {"LastTxanDate", "C", 10}, {"LastTxTp", "C", 50}, {"LastTxTpAmount", "F", 0}};

class TfrmRDR011 : public TfrmReportBase {
public:
    TfrmRDR011() : TfrmReportBase(kSpec), table_(QStringLiteral("RDR011"), kColumns) {
        cmbBranch = addBranchCombo(QStringLiteral("Source Branch"), BranchPreset::EveryFromAll);
        edDate = addDateEdit(QStringLiteral("edDate"), QStringLiteral("No Sales Since"));
        cmbBalOptions = addCombo(QStringLiteral("cmbBalOptions"), QStringLiteral("Balance Options"),
                                 deb_BalanceOptionItems(BalanceOptions::Salesrep, true));
    }

private:
    BrtComboBox *cmbBranch, *cmbBalOptions;
    QLineEdit* edDate;
    WindowWorkTable table_;

    void OnShow() override { edDate->setText(sg_GetDate(-30)); }
    void AddCriteriaLines() override {
        line(QStringLiteral("Source Branch"), cmbBranch);
        line(QStringLiteral("Balance Options"), cmbBalOptions);
        line(QStringLiteral("No Sales Since"), edDate->text());
    }
    bool Extract() override {
        const QString date = edDate->text().trimmed(), option = code(cmbBalOptions);
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Selecting Items....."));
        // The newest transaction (by entry) of each account on or before the
        // date. An account that moved after the date (at the chosen branch)
        // has had movement: it is not listed.
        const QString inner = QStringLiteral("SELECT T0.*, T1.Name, ROW_NUMBER() OVER (PARTITION BY T0.Account ORDER BY T0.RecID DESC) AS RowNo "
                                             "FROM DEBTxan T0 LEFT OUTER JOIN DEBMaster T1 ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND "
                                             "T1.Account = T0.Account WHERE T0.CO = ") +
                              sg_Quoted(gCO) + branchCondition(QStringLiteral("T0.SourceBranch")) +
                              (date.isEmpty() ? QString()
                                              : QStringLiteral(" AND T0.TranDate <= ") + sg_Quoted(date) +
                                                    QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM DEBTxan T2 WHERE T2.CO = T0.CO AND "
                                                                   "T2.Account = T0.Account AND T2.TranDate > ") +
                                                    sg_Quoted(date) + branchCondition(QStringLiteral("T2.SourceBranch")) +
                                                    QLatin1Char(')')) +
                              criteriaSQL();
        brt::db::ResultSet rs, aged;
        try {
            rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM (") + inner + QStringLiteral(") X WHERE RowNo = 1 ORDER BY Account"));
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBTxan\\-") + kCR + e.message(), ReportCode(),
                         QStringLiteral("PrintReport"));
            return false;
        }
        if (rs.rowCount() == 0) return false;
        // The aged balances of the current period, read once for every
        // account: of the branch that keeps it, as its balance is.
        QHash<QString, int> agedRow;
        if (option > QLatin1String("0")) {
            try {
                aged = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM DEBBalance WHERE CO = ") + sg_Quoted(gCO) +
                                                 QStringLiteral(" AND AP = ") + sg_Quoted(QString::number(gAP)));
            } catch (const brt::db::DbError& e) {
                sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBBalance :-") + kCR + e.message(), ReportCode(),
                             QStringLiteral("SelectRecord"));
                return false;
            }
            for (int r = 0; r < aged.rowCount(); ++r)
                agedRow.insert(aged.value(r, QStringLiteral("Branch")).toString() + QLatin1Char('|') + aged.value(r, QStringLiteral("Account")).toString(), r);
        }
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Found : ") + QString::number(rs.rowCount()) + QStringLiteral(" Records. Processing....."));
        if (!table_.Create()) return false;
        StartProgress();
        sg_ClearSQL();
        QHash<QString, QString> descriptions;
        try {
            for (int r = 0; r < rs.rowCount(); ++r) {
                StepProgress(r + 1, rs.rowCount());
                const auto f = [&](const char* c) { return rs.value(r, QLatin1String(c)); };
                const QString account = f("Account").toString(), keptBy = f("Branch").toString();
                if (option > QLatin1String("0")) {
                    const auto it = agedRow.constFind(keptBy + QLatin1Char('|') + account);
                    // Without an aged balance the account counts as a zero balance.
                    const AgedBuckets b = it == agedRow.constEnd() ? AgedBuckets{} : deb_AgedBuckets(aged, *it);
                    if (it == agedRow.constEnd() && option != QLatin1String("7")) continue;
                    double raw120 = 0;
                    for (const char* c : {"D120", "D150", "D180", "DOver"}) raw120 += it == agedRow.constEnd() ? 0.0 : aged.value(*it, QLatin1String(c)).toDouble();
                    if (!deb_BalanceOptionPasses(BalanceOptions::Salesrep, option, b, &raw120)) continue;
                }
                const QString txTp = f("TxTp").toString();
                if (!descriptions.contains(txTp)) sld_GetTxDesc(txTp, descriptions[txTp]);
                table_.AddRow({account, f("Name"), deb_GetDEBBalance(keptBy, account, gAP), f("TranDate"), descriptions.value(txTp), f("Amount")});
            }
        } catch (const LookupError& e) {
            // The balance procedure failed: the run ends with the system's error.
            EndProgress();
            sg_ClearSQL();
            sg_ShowErrorBox(e.message());
            return false;
        }
        const bool filled = table_.Flush();
        EndProgress();
        if (!filled) return false;
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Printing Report....."));
        return UseSelect(QStringLiteral("SELECT * FROM ") + table_.Name() + QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR011)
