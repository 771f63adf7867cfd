// "Creditors Balance Audit": for one period, each creditor's closing balance
// rebuilt from the previous period's stored balance and the period's debits
// and credits, against the balance stored for the period, with the
// difference; optionally only the creditors that differ, and with their
// open-item balance beside.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/ResultSet.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

#include <QHash>
#include <cmath>

namespace {

// Account -> the value of a grouped read (column 1).
QHash<QString, double> byAccount(const brt::db::ResultSet& rs, int column = 1) {
    QHash<QString, double> out;
    for (int r = 0; r < rs.rowCount(); ++r) out.insert(rs.value(r, 0).toString().trimmed(), rs.value(r, column).toDouble());
    return out;
}

}  // namespace

// A difference counts when it shows at two decimals, either way.
bool rcr032_Differs(double diff) { return std::llround(diff * 100.0) != 0; }

namespace {

class TfrmRCR032 : public TfrmReportBase {
public:
    TfrmRCR032()
        : TfrmReportBase(crd_FormSpec("RCR032", {.memo = "Print Creditors Balance Audit Report",
                                                 .title = "Txan Balance Audit",
                                                 .waitMessage = "Report Printing. Please wait...."})) {
        edAP = addPeriodEdit("edAP", "Period", "Period is Invalid");
        cmbDifferences = addCombo("cmbDifferences", "Print Differences Only [Y/N]", {"Y-Yes", "N-No"});
        cmbOpenItemBalance = addCombo("cmbOpenItemBalance", "Print Open Item Balance [Y/N]", {"Y-Yes", "N-No"});
    }

private:
    QLineEdit* edAP;
    BrtComboBox *cmbDifferences, *cmbOpenItemBalance;
    int period_ = 0;

    QLineEdit* dates() const { return Edit(QStringLiteral("edAPDates")); }
    void OnShow() override { edAP->setText(QStringLiteral("0")); }
    bool Validate() override {
        const bool openItems = code(cmbOpenItemBalance) == QLatin1String("Y");
        if (!openItems && dates()->text().trimmed().isEmpty())
            return refuse(edAP, QStringLiteral("Please enter period if you are not printing open Item Balances"));
        // A period given is the one audited, open items or not; without one
        // the current period.
        period_ = dates()->text().trimmed().isEmpty() ? gAP : edAP->text().trimmed().toInt();
        return true;
    }
    void AddCriteriaLines() override { line(QStringLiteral("Period"), dates()->text()); }

    bool Extract() override {
        ShowStatus(QStringLiteral("Msg"), QStringLiteral("Extracting data...."));
        const bool diffsOnly = code(cmbDifferences) == QLatin1String("Y");
        const bool openItems = code(cmbOpenItemBalance) == QLatin1String("Y");
        const QString co = sg_Quoted(gCO), branch = sg_Quoted(gCreditorBranch), p = sg_Quoted(QString::number(period_));
        const QString bucketSum = QLatin1String(kCrdBucketSum);
        QString sql = QStringLiteral("SELECT T1.ACCOUNT, T1.NAME FROM CRDBALANCES T0 INNER JOIN CRDMASTER T1 ON T0.CO = T1.CO AND T0.BRANCH = "
                                     "T1.BRANCH AND T0.ACCOUNT = T1.ACCOUNT WHERE T0.CO = ") +
                      co + QStringLiteral(" AND T0.BRANCH = ") + branch + QStringLiteral(" AND T0.ACCOUNT > '' AND T0.AP = ") + p;
        if (diffsOnly)
            sql += QStringLiteral(" AND (T0.DCURR + T0.D030 + T0.D060 + T0.D090 + T0.D120 + T0.D150 + T0.D180 + T0.DOVER) <> 0");
        brt::db::ResultSet creditors, previous, current, movements, open;
        if (!crd_Open(creditors, sql + QStringLiteral(" ORDER BY T1.ACCOUNT"), QStringLiteral("999999"), QStringLiteral("CRDBALANCES"),
                      ReportCode(), QStringLiteral("PrintReport")))
            return false;
        if (creditors.rowCount() == 0) {
            ShowStatus(QStringLiteral("Msg"), QStringLiteral("No records found...."));
            return false;
        }
        const auto balancesOf = [&](int ap, brt::db::ResultSet& rs) {
            return crd_OpenWith(rs,
                                QStringLiteral("SELECT ACCOUNT, SUM") + bucketSum + QStringLiteral(" FROM CRDBALANCES WHERE CO = ") + co +
                                    QStringLiteral(" AND BRANCH = ") + branch + QStringLiteral(" AND AP = ") +
                                    sg_Quoted(QString::number(ap)) + QStringLiteral(" GROUP BY ACCOUNT"),
                                QStringLiteral("999999"), QStringLiteral("SQL Error Reading CRDBALANCES "), ReportCode(),
                                QStringLiteral("GetOpeningBalance"));
        };
        // The period before: without one, no opening and no current balance.
        const int prevAP = sld_GetPrevAP(period_, 1);
        if (prevAP == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Opening Balance Found for : ") + QStringLiteral("0"));
        } else {
            balancesOf(prevAP, previous);
            balancesOf(period_, current);
        }
        if (!crd_OpenWith(movements,
                          QStringLiteral("SELECT ACCOUNT, SUM(CASE WHEN DRCR = 'D' THEN AMOUNT ELSE 0 END), SUM(CASE WHEN DRCR = 'C' THEN "
                                         "AMOUNT ELSE 0 END) FROM CRDTXANS WHERE CO = ") +
                              co + QStringLiteral(" AND BRANCH = ") + branch + QStringLiteral(" AND AP = ") + p +
                              QStringLiteral(" GROUP BY ACCOUNT"),
                          QStringLiteral("999999"), QStringLiteral("SQL Error Reading CRDTXANS "), ReportCode(),
                          QStringLiteral("GetOpeningBalance")))
            return false;
        if (openItems &&
            !crd_OpenWith(open,
                          QStringLiteral("SELECT ACCOUNT, SUM(CASE WHEN DRCR = 'C' THEN BALANCE WHEN DRCR = 'D' THEN -BALANCE ELSE 0 END) FROM "
                                         "CRDTXANS WHERE CO = ") +
                              co + QStringLiteral(" AND BRANCH = ") + branch + QStringLiteral(" AND BALANCE <> 0 GROUP BY ACCOUNT"),
                          QStringLiteral("999999"), QStringLiteral("SQL Error Reading CRDTXANS "), ReportCode(),
                          QStringLiteral("GetOpenItemBal")))
            return false;
        const auto opening = byAccount(previous), stored = byAccount(current), debits = byAccount(movements, 1),
                   credits = byAccount(movements, 2), openItemBal = byAccount(open);
        if (!BeginWorkTable({{"ACCOUNT", "C", 25}, {"NAME", "C", 50}, {"OPENBAL", "F", 0}, {"DEBITS", "F", 0}, {"CREDITS", "F", 0},
                             {"CLOSEBAL", "F", 0}, {"CURRENTBAL", "F", 0}, {"OPENITEMBAL", "F", 0}, {"DIFF", "F", 0}}))
            return false;
        StartProgress();
        for (int r = 0; r < creditors.rowCount(); ++r) {
            StepProgress(r + 1, creditors.rowCount());
            const QString account = creditors.value(r, 0).toString().trimmed();
            const double openBal = opening.value(account), debit = debits.value(account), credit = credits.value(account);
            const double closeBal = openBal + credit - debit, currentBal = stored.value(account);
            const double diff = closeBal - currentBal;
            if (diffsOnly && !rcr032_Differs(diff)) continue;
            if (!AddWorkValues({account, creditors.value(r, 1).toString(), openBal, debit, credit, closeBal, currentBal,
                                openItemBal.value(account), diff}))
                return false;
        }
        EndProgress();
        return EndWorkTable(QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR032)
