// "Reports : Daily Summary": the daily sales summary of a source branch, a
// till or one till cash-up over a date range, worked out by the company
// database's procedure, timed and logged.
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"
#include "reports/sales/SalesReports.h"

#include <QCheckBox>
#include <QDateTime>

namespace {

const ReportFormSpec kSpec{.code = "RPS001",
                           .caption = "Reports : Daily Summary",
                           .memo = "*Depending on your selection criteria, the report may run for some time.",
                           .title = "Daily Sales Summary Report",
                           .confirm = "Would you like to generate the Daily Sales Summary Report?",
                           .printItem = "Print Report",
                           .waitMessage = "Preparing to print report..."};

const char* const kProcedure = "dbo.repproc_RPS001_GenerateReport";
const char* const kTiming = "%1 : Started: %2, Ended: %3, Duration: %4 minutes";

class TfrmRPS001 : public TfrmReportBase {
public:
    TfrmRPS001() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginOrAll);
        cmbTill = addLoadedCombo("cmbTill", "Till Number", "POSTILLMASTER", "ALL TILLS");
        cmbCashupNo = addCombo("cmbCashupNo", "Cashup No. for Till", {});
        cmbReportType = addCombo("cmbReportType", "Report Type", {"S - Summary", "D - Detail"});
        cmbProfit = addCombo("cmbProfit", "Print Profits", {"N - No", "Y - Yes"});
        chkCOFValues = addCheckBox("chkCOFValues", "Include Cash Office Disbursements && Replenishments");
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        lblSQL = new QLabel(QStringLiteral("Execution Time : ##"), this);
        lblSQL->setObjectName(QStringLiteral("lblSQL"));
        lblDuration = new QLabel(QStringLiteral("Printing :  Started: %s, Ended: %s, Duration: %d minutes"), this);
        lblDuration->setObjectName(QStringLiteral("lblDuration"));
        addField(QString(), lblSQL, {lblSQL});
        addField(QString(), lblDuration, {lblDuration});
        connect(cmbBranch, &QComboBox::currentIndexChanged, this, [this] { branchChanged(); });
        connect(cmbTill, &QComboBox::currentIndexChanged, this, [this] { cmbTillChange(); });
        connect(cmbCashupNo, &QComboBox::currentIndexChanged, this, [this] { cmbCashupNoChange(); });
    }

    // The till's open cash-up and its 30 latest closed ones, after an empty
    // item that means none.
    void Load_CashupNoCombo() {
        cmbCashupNo->clearItems();
        cmbCashupNo->addItem(QString());
        const QString where = QStringLiteral(" WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") +
                              sg_Quoted(gBranch) + QStringLiteral(" AND [TillNo] = ") + sg_Quoted(code(cmbTill));
        const std::pair<QString, const char*> reads[] = {
            {QStringLiteral("SELECT [CashupNo], [DTODate] AS [CashupDate] FROM POSTillMaster") + where, "001-001"},
            {QStringLiteral("SELECT TOP (30) [CashupNo], [CashupDate] FROM POSTillHistory") + where +
                 QStringLiteral(" ORDER BY [CashupNo] DESC"),
             "001-002"}};
        for (const auto& [sql, number] : reads) {
            try {
                const auto rs = gData.Brantel.OpenDataSet(sql);
                for (int r = 0; r < rs.rowCount(); ++r)
                    if (!rs.value(r, "CashupNo").toString().trimmed().isEmpty())
                        cmbCashupNo->addItem(rs.value(r, "CashupNo").toString() + QStringLiteral(" - ") +
                                             rs.value(r, "CashupDate").toString());
            } catch (const brt::db::DbError& e) {
                sg_ShowError(QLatin1String(number),
                             QStringLiteral("SQL Error: ") + (QLatin1String(number) == QLatin1String("001-001")
                                                                  ? QStringLiteral("POSTillMaster")
                                                                  : QStringLiteral("POSTillHistory")) +
                                 QLatin1Char('\r') + e.message(),
                             ReportCode(), QStringLiteral("Load_CashupNoCombo"));
                return;
            }
        }
    }
    void cmbTillChange() {
        cmbCashupNo->clearItems();
        sCashupNo.clear();
        edFromDate->setEnabled(true);
        edToDate->setEnabled(true);
        const bool all = code(cmbTill) == QLatin1String("*ALL*") || code(cmbTill).isEmpty();
        cmbCashupNo->setEnabled(!all);
        if (!all) Load_CashupNoCombo();
    }
    void cmbCashupNoChange() {
        sCashupNo = sg_GetCode(cmbCashupNo->currentText()).trimmed();
        edFromDate->setEnabled(sCashupNo.isEmpty());
        edToDate->setEnabled(sCashupNo.isEmpty());
    }

private:
    BrtComboBox *cmbBranch, *cmbTill, *cmbCashupNo, *cmbReportType, *cmbProfit;
    QCheckBox* chkCOFValues;
    QLineEdit *edFromDate, *edToDate;
    QLabel *lblSQL, *lblDuration;
    QString sTillNo, sCashupNo, sPrtProfit, sReportType, sCOFValues, sCashier, sDefCashAccount, sDefLaybyeAccount;
    QDateTime sStartTime;
    bool generated_ = false;

    void branchChanged() {
        const bool all = code(cmbBranch) == QLatin1String("*ALL*");
        cmbReportType->setVisible(all);
        cmbReportType->setEnabled(all);
    }
    void OnShow() override {
        const bool headOffice = gBranchCategory.trimmed() == QLatin1String("H");
        cmbReportType->selectCode(headOffice ? QStringLiteral("S") : QStringLiteral("D"));
        branchChanged();
        sDefCashAccount = sal_DefaultCashAccounts().join(QLatin1Char(','));
        sDefLaybyeAccount = sfbrt_GetParamValue(QStringLiteral("CO"), 42).trimmed();
        cmbTill->setCurrentIndex(0);
        cmbTillChange();
        // Profit is printed only for users who may see it.
        cmbProfit->setCurrentIndex(0);
        cmbProfit->setEnabled(sal_MayViewProfit());
        lblSQL->setVisible(false);
        deb_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    void ReadCriteria() override {
        sTillNo = code(cmbTill);
        sPrtProfit = sal_MayViewProfit() ? code(cmbProfit) : QStringLiteral("N");
        sReportType = code(cmbReportType);
        sCOFValues = chkCOFValues->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
        ClearStatus();
    }
    bool Validate() override {
        // The dates are checked even when a cash-up replaces them.
        return sal_CheckDates(*this, edFromDate, edToDate,
                              {"Enter the FROM Date", "Enter the TO Date", "FROM Date Cannot be After TO Date"});
    }
    void AddCriteriaLines() override {
        line("Branch", cmbBranch);
        if (!sCashupNo.isEmpty()) {
            line("Cashup Number", cmbCashupNo);
            sCashier = GetCashier(sCashupNo);
            line("Cashier Name", sCashier);
        } else {
            line("From Date", edFromDate->text());
            line("To Date", edToDate->text());
        }
        if (sTillNo != QLatin1String("*ALL*")) line("TILL", cmbTill);
    }
    QString GetCashier(const QString& cashupNo) {
        try {
            const auto rs = gData.Brantel.OpenDataSet(
                QStringLiteral("SELECT [CO], [Branch], [CashupNo], [Name] FROM POSTillHistory WITH (NOLOCK) WHERE [CO] = ") +
                sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gBranch) + QStringLiteral(" AND [CashupNo] = ") +
                sg_Quoted(cashupNo));
            return rs.rowCount() ? rs.value(0, "Name").toString() : QString();
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("001-003"), QStringLiteral("SQL Error reading object POSTillHistory :-\r") + e.message(),
                         ReportCode(), QStringLiteral("GetCashier"));
            return {};
        }
    }
    bool Extract() override {
        generated_ = false;
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Generating Daily Sales Summary Report..."));
        sStartTime = QDateTime::currentDateTime();
        const std::vector<std::pair<QString, QVariant>> params = {
            {QStringLiteral("CO"), gCO},
            {QStringLiteral("SourceBranch"), sSourceBranch},
            {QStringLiteral("TillNo"), sTillNo},
            {QStringLiteral("CashupNo"), sCashupNo},
            {QStringLiteral("FromDate"), edFromDate->text().trimmed()},
            {QStringLiteral("ToDate"), edToDate->text().trimmed()},
            {QStringLiteral("COFValues"), sCOFValues},
            {QStringLiteral("ReportType"), sReportType},
            {QStringLiteral("PrtProfit"), sPrtProfit},
            {QStringLiteral("DefCashAccount"), sDefCashAccount},
            {QStringLiteral("DefLaybyeAccount"), sDefLaybyeAccount}};
        const ReportDataSource call = ReportDataSource::procedure(QLatin1String(kProcedure), params);
        brt::db::Params bound;
        for (const auto& [name, value] : params) bound.insert(name, value);
        const QDateTime opened = QDateTime::currentDateTime();
        lblSQL->setText(QStringLiteral("Execution Time : Started: ") + opened.toString(QStringLiteral("HH:mm:ss")) +
                        QStringLiteral(", Ended: ..., Duration: ... minutes"));
        lblSQL->setVisible(true);
        brt::db::ResultSet rows;
        try {
            rows = gData.Brantel.OpenDataSet(call.statement(), bound);
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("001-004"), QStringLiteral("Error generating Daily Sale Summary Report: ") + e.message(),
                         ReportCode(), QStringLiteral("PrintReport"));
            flow().Log(QStringLiteral("PrintReport failed: ") + e.message());
            return false;
        }
        const QDateTime ended = QDateTime::currentDateTime();
        lblSQL->setText(QString::fromLatin1(kTiming)
                            .arg(QStringLiteral("Execution Time"), opened.toString(QStringLiteral("HH:mm:ss")),
                                 ended.toString(QStringLiteral("HH:mm:ss")))
                            .arg(sStartTime.secsTo(ended) / 60));
        flow().Log(QStringLiteral("Execution Time: %1 seconds").arg(opened.secsTo(ended)));
        if (rows.rowCount() == 0) {
            ShowStatus(QStringLiteral("Warn"), QStringLiteral("No records found for the selected criteria."));
            return false;
        }
        flow().Log(QStringLiteral("Total Records Fetched: %1").arg(rows.rowCount()));
        sStartTime = QDateTime::currentDateTime();
        lblDuration->setText(QStringLiteral("Printing: Started: ") + sStartTime.toString(QStringLiteral("HH:mm:ss")) +
                             QStringLiteral(", Ended: ..., Duration: ... minutes"));
        const bool headOffice = gBranchCategory.trimmed() == QLatin1String("H");
        plan().templateName = headOffice && sReportType.trimmed() == QLatin1String("D") ? QStringLiteral("RPS001B")
                                                                                          : QStringLiteral("RPS001");
        generated_ = true;
        return flow().UseRows(std::move(rows));
    }
    void AfterReport() override {
        TfrmReportBase::AfterReport();
        if (!generated_) return;
        const QDateTime ended = QDateTime::currentDateTime();
        lblDuration->setText(QString::fromLatin1(kTiming)
                                 .arg(QStringLiteral("Printing"), sStartTime.toString(QStringLiteral("HH:mm:ss")),
                                      ended.toString(QStringLiteral("HH:mm:ss")))
                                 .arg(sStartTime.secsTo(ended) / 60));
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Daily Sales Summary Report Generated Successfully"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS001)
