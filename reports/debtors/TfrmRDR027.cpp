// "Debtors Report : Balance Audit": per account of the debtor-share branch,
// the aged balance of the previous period plus the period's debits less its
// credits, against the period's aged balance or the open items.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"

#include <QCheckBox>
#include <QHash>

namespace {

const ReportFormSpec kSpec{.code = "RDR027",
                           .caption = "Debtors Report : Balance Audit",
                           .memo = "Print a Debtors Balance Audit Report",
                           .title = "Debtors Balance Audit",
                           .confirm = "Print Debtors Age Analysis",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads..."};

const std::vector<WorkColumn> kColumns = {
    {"ACCOUNT", "C", 10}, {"NAME", "C", 50},    {"CredLimit", "F", 0}, {"OpenBal", "F", 0},  {"Plus", "F", 0},
    {"Minus", "F", 0},    {"CalcBal", "F", 0},  {"BALANCE", "F", 0},   {"Variance", "F", 0}, {"OpenItem", "F", 0},
};

const QString kAgedTotal = QStringLiteral("(DCURR + D030 + D060 + D090 + D120 + D150 + D180 + DOVER)");

class TfrmRDR027 : public TfrmReportBase {
public:
    TfrmRDR027() : TfrmReportBase(kSpec) {
        edAP = addPeriodEdit(QStringLiteral("edAP"), QStringLiteral("Period"), QStringLiteral("Select the Period"));
        chkZeroBals = addCheckBox(QStringLiteral("chkZeroBals"), QStringLiteral("Include ZERO Balances"));
        chkVariances = addCheckBox(QStringLiteral("chkVariances"), QStringLiteral("Variances Only"));
        cmbVariance = addCombo(QStringLiteral("cmbVariance"), QStringLiteral("Variance Calculation"),
                               {QStringLiteral("1 - Balance"), QStringLiteral("2 - Open Items")});
        cmbStatus = addCombo(QStringLiteral("cmbStatus"), QStringLiteral("Account Status"),
                             {QStringLiteral("*ALL* - All Accounts"), QStringLiteral("O - Open"), QStringLiteral("I - InActive"),
                              QStringLiteral("H - Hold"), QStringLiteral("C - Closed")});
    }

private:
    QLineEdit* edAP;
    QCheckBox *chkZeroBals, *chkVariances;
    BrtComboBox *cmbVariance, *cmbStatus;

    void OnShow() override {
        edAP->setText(QString::number(gAP));
        chkZeroBals->setChecked(true);
        if (isVisible()) edAP->setFocus();
    }
    bool Validate() override {
        if (edAP->text().trimmed().toInt() <= 0) return refuse(edAP, QStringLiteral("Enter the Period"));
        return true;
    }
    // One sum per account of the debtor-share branch; false after the
    // read's error.
    bool sums(const QString& select, const QString& where, const QString& table, const QString& routine, QHash<QString, double>& out) {
        brt::db::ResultSet rs;
        if (!deb_Read(QStringLiteral("SELECT Account, ") + select + QStringLiteral(" AS Amount FROM ") + table +
                          QStringLiteral(" WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND Branch = ") +
                          sg_Quoted(gDebtorBranch) + where + QStringLiteral(" GROUP BY Account"),
                      rs, QStringLiteral("300005"), QStringLiteral("SQL Error on Table: ") + table.toUpper() + QStringLiteral(" :-"),
                      ReportCode(), routine))
            return false;
        for (int r = 0; r < rs.rowCount(); ++r) out.insert(rs.value(r, 0).toString(), rs.value(r, 1).toDouble());
        return true;
    }
    bool Extract() override {
        const QString ap = edAP->text().trimmed(), status = code(cmbStatus);
        const bool zero = chkZeroBals->isChecked(), variancesOnly = chkVariances->isChecked(), byBalance = code(cmbVariance) == QLatin1String("1");
        QString sql = QStringLiteral("SELECT T0.ACCOUNT, T0.NAME, T0.CREDITLIMIT, T1.* FROM DEBMaster T0 LEFT OUTER JOIN DEBBalance T1 ON "
                                     "T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.Account = T0.Account WHERE T0.CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gDebtorBranch) + QStringLiteral(" AND T1.AP = ") +
                      sg_Quoted(ap);
        if (status != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.STATUS = ") + sg_Quoted(status);
        if (!zero) sql += QStringLiteral(" AND (T1.DCURR + T1.D030 + T1.D060 + T1.D090 + T1.D120 + T1.D150 + T1.D180 + T1.DOVER) <> 0");
        brt::db::ResultSet rs;
        if (!deb_Read(sql + QStringLiteral(" ORDER BY T0.ACCOUNT"), rs, QStringLiteral("300005"),
                      QStringLiteral("SQL Error on Table: DEBBALANCE :-"), ReportCode(), QStringLiteral("ExtractData")))
            return false;
        if (rs.rowCount() == 0) {
            sg_ShowError(QStringLiteral("300006"), QStringLiteral("NO Data Found for Selection"), QStringLiteral("DEB327"),
                         QStringLiteral("ExtractData"));
            return false;
        }
        // Every account's figures in four reads, not five per account; a
        // read that fails ends the audit rather than print a variance it
        // did not compute.
        const QString prev = QString::number(sld_GetPrevAP(ap.toInt(), 1));
        QHash<QString, double> openBal, plus, minus, openItem;
        if (!sums(QStringLiteral("SUM") + kAgedTotal, QStringLiteral(" AND AP = ") + sg_Quoted(prev), QStringLiteral("DEBBalance"),
                  QStringLiteral("GetOpenBal"), openBal) ||
            !sums(QStringLiteral("SUM(Amount)"), QStringLiteral(" AND AP = ") + sg_Quoted(ap) + QStringLiteral(" AND DrCr = 'D'"),
                  QStringLiteral("DEBTxan"), QStringLiteral("GetPlus"), plus) ||
            !sums(QStringLiteral("SUM(Amount)"), QStringLiteral(" AND AP = ") + sg_Quoted(ap) + QStringLiteral(" AND DrCr = 'C'"),
                  QStringLiteral("DEBTxan"), QStringLiteral("GetMinus"), minus) ||
            !sums(QStringLiteral("SUM(CASE WHEN DrCr = 'D' THEN Balance ELSE Balance * -1 END)"),
                  QStringLiteral(" AND AP <= ") + sg_Quoted(ap), QStringLiteral("DEBTxan"), QStringLiteral("GetOpenItemBal"), openItem))
            return false;
        if (!flow().BeginWorkTable(kColumns)) return false;
        StartProgress();
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            const QString account = rs.value(r, QStringLiteral("ACCOUNT")).toString();
            double balance = 0;
            for (const char* c : {"DCURR", "D030", "D060", "D090", "D120", "D150", "D180", "DOVER"})
                balance += rs.value(r, QLatin1String(c)).toDouble();
            if (!zero && deb_NoDifference(balance)) continue;
            const double calc = openBal.value(account) + plus.value(account) - minus.value(account);
            const double variance = calc - (byBalance ? balance : openItem.value(account));
            if (variancesOnly && deb_NoDifference(variance)) continue;
            if (!AddWorkValues({account, rs.value(r, QStringLiteral("NAME")), rs.value(r, QStringLiteral("CREDITLIMIT")),
                                openBal.value(account), plus.value(account), minus.value(account), calc, balance, variance,
                                openItem.value(account)}))
                return false;
        }
        EndProgress();
        line(QStringLiteral("Branch"), gBranch + QStringLiteral(" - ") + gBRName);
        line(QStringLiteral("Period"), ap + QStringLiteral(" [") + Edit(QStringLiteral("edAPDates"))->text() + QLatin1Char(']'));
        line(QStringLiteral("Include ZERO Balances"), zero ? QStringLiteral("Yes") : QStringLiteral("No"));
        line(QStringLiteral("Variances Only"), variancesOnly ? QStringLiteral("Yes") : QStringLiteral("No"));
        line(QStringLiteral("Variance Calculation"), byBalance ? QStringLiteral("Balance") : QStringLiteral("Open Item"));
        if (status != QLatin1String("*ALL*")) line(QStringLiteral("Status"), cmbStatus);
        return EndWorkTable(QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR027)
