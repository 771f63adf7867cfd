// "Reports : Daily Summary": the daily sales summary of a source branch, a
// till or one till cash-up over a date range, worked out by the company
// database's procedure, timed and logged.
#include "core/BrtQuery.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/SalesSummaryRun.h"
#include "reports/sales/TillReports.h"

#include <QCheckBox>
#include <QLabel>

namespace {

const ReportFormSpec kSpec{.code = "RPS001",
                           .caption = "Reports : Daily Summary",
                           .memo = "*Depending on your selection criteria, the report may run for some time.",
                           .title = "Daily Sales Summary Report",
                           .confirm = "Would you like to generate the Daily Sales Summary Report?",
                           .printItem = "Print Report",
                           .waitMessage = "Preparing to print report..."};

const char* const kProcedure = "dbo.repproc_RPS001_GenerateReport";

class TfrmRPS001 : public TfrmReportBase {
public:
    TfrmRPS001() : TfrmReportBase(kSpec), run(this) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginOrAll);
        cmbTill = addLoadedCombo("cmbTill", "Till Number", "POSTILLMASTER", "ALL TILLS");
        cmbCashupNo = addCombo("cmbCashupNo", "Cashup No. for Till", {});
        cmbReportType = addCombo("cmbReportType", "Report Type", {"S - Summary", "D - Detail"});
        cmbProfit = addCombo("cmbProfit", "Print Profits", {"N - No", "Y - Yes"});
        chkCOFValues = addCheckBox("chkCOFValues", "Include Cash Office Disbursements && Replenishments");
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        addField(QString(), run.lblSQL, {run.lblSQL});
        addField(QString(), run.lblDuration, {run.lblDuration});
        connect(cmbBranch, &QComboBox::currentIndexChanged, this, [this] { branchChanged(); });
        connect(cmbTill, &QComboBox::currentIndexChanged, this, [this] { cmbTillChange(); });
        connect(cmbCashupNo, &QComboBox::currentIndexChanged, this, [this] { cmbCashupNoChange(); });
    }

    void cmbTillChange() {
        cmbCashupNo->clearItems();
        sCashupNo.clear();
        edFromDate->setEnabled(true);
        edToDate->setEnabled(true);
        const bool all = code(cmbTill) == QLatin1String("*ALL*") || code(cmbTill).isEmpty();
        cmbCashupNo->setEnabled(!all);
        if (!all) til_LoadCashups(*this, cmbCashupNo, code(cmbTill));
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
    SalesSummaryRun run;
    QString sTillNo, sCashupNo, sPrtProfit, sReportType, sCOFValues, sCashier, sDefCashAccount, sDefLaybyeAccount;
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
        run.lblSQL->setVisible(false);
        sr_Today({edFromDate, edToDate});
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
            sCashier = til_Cashier(*this, sCashupNo);
            line("Cashier Name", sCashier);
        } else {
            line("From Date", edFromDate->text());
            line("To Date", edToDate->text());
        }
        if (sTillNo != QLatin1String("*ALL*")) line("TILL", cmbTill);
    }
    bool Extract() override {
        generated_ = false;
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Generating Daily Sales Summary Report..."));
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
        brt::db::ResultSet rows;
        if (!run.Call(flow(), ReportCode(), QLatin1String(kProcedure), params, rows)) return false;
        if (rows.rowCount() == 0) {
            ShowStatus(QStringLiteral("Warn"), QStringLiteral("No records found for the selected criteria."));
            return false;
        }
        run.StartPrinting(flow(), rows.rowCount());
        const bool headOffice = gBranchCategory.trimmed() == QLatin1String("H");
        plan().templateName = headOffice && sReportType.trimmed() == QLatin1String("D") ? QStringLiteral("RPS001B")
                                                                                          : QStringLiteral("RPS001");
        generated_ = true;
        return flow().UseRows(std::move(rows));
    }
    void AfterReport() override {
        TfrmReportBase::AfterReport();
        if (!generated_) return;
        run.EndPrinting();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Daily Sales Summary Report Generated Successfully"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS001)
