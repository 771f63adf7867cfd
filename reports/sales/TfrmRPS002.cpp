// "Monthly Sales Audit": the documents of a source branch (or all) over a
// date range, one line per accounting period or per day: taxable, VAT,
// exempt, no-VAT and export values, document discounts, laybye movements,
// cash and card takings, cost, rebates, profit and GP%, with the grand
// profit and GP% on every line.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/TillReports.h"

#include <QCheckBox>

namespace {

const ReportFormSpec kSpec{.code = "RPS002",
                           .caption = "Monthly Sales Audit",
                           .memo = "PRINT A MONTHLY SALES AUDIT REPORT",
                           .title = "Monthly Sales Audit Report",
                           .waitMessage = "Please wait while report loads...",
                           .progress = {.total = true, .label = "lblProcessing"}};

const char* const kSales = "('POSCSH', 'POSASL')";
const char* const kReturns = "('POSCSR', 'POSART')";

// Sales less returns of a value, optionally under a further condition.
QString salesLessReturns(const QString& value, const QString& sales = QString(), const QString& returns = QString()) {
    return QStringLiteral("SUM(CASE WHEN T0.TxTp IN %1%2 THEN %3 WHEN T0.TxTp IN %4%5 THEN (%3) * -1 ELSE 0 END)")
        .arg(QLatin1String(kSales), sales, value, QLatin1String(kReturns), returns);
}
// A value of one type less (optionally) that of another.
QString typeLess(const char* plus, const char* minus, const char* value) {
    QString s = QStringLiteral("SUM(CASE WHEN T0.TxTp = '%1' THEN T0.%2").arg(QLatin1String(plus), QLatin1String(value));
    if (*minus) s += QStringLiteral(" WHEN T0.TxTp = '%1' THEN T0.%2 * -1").arg(QLatin1String(minus), QLatin1String(value));
    return s + QStringLiteral(" ELSE 0 END)");
}

// The sums of the query, in work-table order after the key.
const char* const kSums[] = {"TotalSalesLessExemptExcl", "TotalSalesLessExemptIncl", "TotalSalesEx", "TotalSalesVAT",
                             "TotalSalesNOVATExempt", "TotalSalesExempt", "Export", "TotalSalesIncl", "TotalSalesDiscount",
                             "LaybyeSales", "LaybyePayments", "LaybyeExp", "LaybyeCost", "CashTaken", "CardsTaken", "TotCost",
                             "TotalRebAmnt"};

class TfrmRPS002 : public TfrmReportBase {
public:
    TfrmRPS002() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginOrAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbReportType = addCombo("cmbReportType", "Report Type", {"S - Summary", "D - Detail"});
        chkPrintProfit = addCheckBox("chkPrintProfit", "  Print PROFIT Values");
        chkExcludeLaybyes = addCheckBox("chkExcludeLaybyes", "  Exclude Laybye Values");
        chkVAS = addCheckBox("chkVAS", "  Show VAS Sales ONLY");
        lblProcessing = new QLabel(QStringLiteral("Processing :"), this);
        lblProcessing->setObjectName(QStringLiteral("lblProcessing"));
        addField(QString(), lblProcessing, {lblProcessing});
    }

private:
    BrtComboBox *cmbBranch, *cmbReportType;
    QLineEdit *edFromDate, *edToDate;
    QCheckBox *chkPrintProfit, *chkExcludeLaybyes, *chkVAS;
    QLabel* lblProcessing;
    QString sReportType, sPrintProfit;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        til_ProfitBox(chkPrintProfit);
        chkExcludeLaybyes->setChecked(true);
        edFromDate->setFocus();
    }
    void ReadCriteria() override {
        sReportType = code(cmbReportType);
        sPrintProfit = til_PrintProfit(chkPrintProfit->isChecked());
    }
    bool Validate() override {
        if (sSourceBranch.trimmed().isEmpty()) return refuse(cmbBranch, QStringLiteral("Please select a sourcebranch!"));
        if (edToDate->text().trimmed() < edFromDate->text().trimmed())
            return refuse(edToDate, QStringLiteral("To Date cannot be prior to the From Date!"));
        return true;
    }
    QString query() {
        const bool detail = sReportType == QLatin1String("D");
        const QString key = detail ? QStringLiteral("T0.TranDate") : QStringLiteral("T0.AP");
        const QString noVAT = QStringLiteral(" AND T0.VATIndicator = 'N' AND T0.ExportDoc <> 'Y'");
        const QString withVAT = QStringLiteral(" AND T0.VATIndicator <> 'N' AND T0.ExportDoc <> 'Y'");
        const QString sums[] = {
            salesLessReturns(QStringLiteral("((T0.TotalExcl - T0.TotalExempt) - (T0.DocDiscount - T0.DocDiscVAT))")),
            salesLessReturns(QStringLiteral("((T0.TotalIncl + T0.DocDiscount) - T0.TotalExempt)")),
            salesLessReturns(QStringLiteral("T0.TotalExcl")),
            salesLessReturns(QStringLiteral("T0.TotalVAT")),
            salesLessReturns(QStringLiteral("T0.TotalExempt"), noVAT, noVAT),
            salesLessReturns(QStringLiteral("T0.TotalExempt"), withVAT, withVAT),
            salesLessReturns(QStringLiteral("T0.TotalExempt"), QStringLiteral(" AND T0.VATIndicator = 'N' AND T0.ExportDoc = 'Y'"),
                             QStringLiteral(" AND T0.ExportDoc = 'Y'")),
            salesLessReturns(QStringLiteral("T0.TotalIncl")),
            salesLessReturns(QStringLiteral("T0.DocDiscount")),
            typeLess("POSLBS", "", "TotalIncl"),
            typeLess("POSLPM", "POSLBF", "TotalIncl"),
            typeLess("POSLEF", "", "TotalIncl"),
            typeLess("POSLBS", "POSLEF", "TotalCostIncl"),
            typeLess("POSCSH", "POSCSR", "Cash"),
            typeLess("POSCSH", "POSCSR", "CreditCards"),
            salesLessReturns(QStringLiteral("T0.TotalCostExcl")),
            salesLessReturns(QStringLiteral("T0.TotalRebAmnt"))};
        QString sql = QStringLiteral("SELECT ") + key + QStringLiteral(" AS [Key]");
        for (size_t i = 0; i < std::size(kSums); ++i) sql += QStringLiteral(", ") + sums[i] + QStringLiteral(" AS ") + kSums[i];
        // Only sales and returns move the profit; laybye, debtor and cash
        // office documents have none of their own to take off.
        sql += QStringLiteral(", ") + salesLessReturns(QStringLiteral("T0.Profit")) + QStringLiteral(" AS TotalProfit");
        sql += QStringLiteral(" FROM DOCHeader T0 WITH (NOLOCK) WHERE T0.CO = ") + sg_Quoted(gCO);
        // A document with value-added-services lines counts once.
        if (chkVAS->isChecked())
            sql += QStringLiteral(
                " AND EXISTS (SELECT 1 FROM DOCDetails T1 WITH (NOLOCK) WHERE T1.CO = T0.CO AND T1.Branch = T0.Branch AND "
                "T1.TxTp = T0.TxTp AND T1.DocNo = T0.DocNo AND T1.TranDate = T0.TranDate AND T1.Account = T0.Account AND "
                "SUBSTRING(T1.SapDocNo, 10, 1) IN ('B', 'H', 'R'))");
        sql += branchCondition(QStringLiteral("T0.SOURCEBRANCH"), QStringLiteral("Branch"));
        sql += dateConditions(QStringLiteral("T0.TranDate"), QStringLiteral("T0.TranDate"), edFromDate, edToDate);
        return sql + QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(key);
    }
    bool Extract() override {
        const bool detail = sReportType == QLatin1String("D");
        brt::db::ResultSet rs;
        const QString sql = query();
        if (!til_Open(*this, sql, QStringLiteral("DOCHeader"), QStringLiteral("PrintReport"), rs)) return false;
        std::vector<WorkColumn> columns{{detail ? "TranDate" : "AP", "C", detail ? 10 : 8}};
        for (const char* s : kSums) columns.push_back({s, "F", 0});
        for (const char* s : {"Profit", "GP", "TotalProfit", "TotalGP"}) columns.push_back({s, "F", 0});
        columns.push_back({"PrntProfit", "C", 1});
        if (!flow().BeginWorkTable(columns)) return false;
        const bool profit = sal_MayViewProfit();
        double totalProfit = 0, totalSalesExcl = 0;
        StartProgress();
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            const double excl = rs.value(r, "TotalSalesEx").toDouble();
            const double rowProfit = profit ? rs.value(r, "TotalProfit").toDouble() : 0;
            totalProfit += rowProfit;
            totalSalesExcl += excl;
            // The period as its number, the day as read.
            std::vector<QVariant> v{detail ? rs.value(r, "Key") : QVariant(rs.value(r, "Key").toLongLong())};
            for (const char* s : kSums) {
                const double value = rs.value(r, s).toDouble();
                v.push_back(til_NumValue(QLatin1String(s).contains(QLatin1String("Cost")) ? til_Cost(value) : value));
            }
            for (double x : {rowProfit, til_GP(rowProfit, excl), totalProfit, 0.0}) v.push_back(til_NumValue(x));
            v.push_back(sPrintProfit);
            if (!AddWorkValues(v)) return false;
        }
        EndProgress();
        // Every line carries the grand totals.
        const double totalGP = totalSalesExcl > 0 ? totalProfit / totalSalesExcl * 100 : 0;
        if (!AddWorkRow(QStringLiteral("UPDATE ") + flow().WorkTable() + QStringLiteral(" SET [TOTALPROFIT] = ") + til_Num(totalProfit) +
                        QStringLiteral(", [TOTALGP] = ") + til_Num(totalGP)))
            return false;
        if (!EndWorkTable()) return false;
        const bool noLaybyes = chkExcludeLaybyes->isChecked();
        plan().templateName = detail ? (noLaybyes ? QStringLiteral("RPS002A") : QStringLiteral("RPS002"))
                                     : (noLaybyes ? QStringLiteral("RPS002C") : QStringLiteral("RPS002B"));
        return true;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS002)
