// "Report :  Sales By Customer Group": the till sales of a date range per
// debtor customer group, credit lines against debit lines, with cost,
// profit, rebate and nett profit; optionally only the groups sold below
// cost or below nett cost.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"

#include <QCheckBox>

namespace {

const ReportFormSpec kSpec{.code = "RPS012",
                           .caption = "Report :  Sales By Customer Group",
                           .memo = "DAILY SALES REPORT BY CUSTOMER GROUPS",
                           .title = "Sales By Customer Group",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::StockAll, .alias = "T4"}};

// A credit line ("C") counts against its group, any other line for it.
QString signedSum(const QString& expr) {
    return QStringLiteral("SUM(CASE WHEN T0.DrCr = 'C' THEN (%1) * -1 ELSE (%1) END)").arg(expr);
}
QString round2(const QString& expr) { return QStringLiteral("ROUND(%1, 2)").arg(expr); }

class TfrmRPS012 : public TfrmReportBase {
public:
    TfrmRPS012() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::SalesLoginOrAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        chkMiscItem = addCheckBox("chkMiscItem", "  Include Service/ Miscellaneous Items");
        cmbBelowCost = addCombo("cmbBelowCost", "Print Below Cost Items Only", {"N - No", "Y - Yes"});
        cmbBelowNettCost = addCombo("cmbBelowNettCost", "Print Below Nett Cost only", {"N - No", "Y - Yes"});
    }

private:
    BrtComboBox *cmbBranch, *cmbBelowCost, *cmbBelowNettCost;
    QLineEdit *edFromDate, *edToDate;
    QCheckBox* chkMiscItem;

    void OnShow() override { sr_Today({edFromDate, edToDate}); }
    bool Validate() override { return sal_CheckDates(*this, edFromDate, edToDate, {"", "", "From Date Cannot Exceed To Date!"}); }
    bool Extract() override {
        const QString excl = signedSum(QStringLiteral("T0.LiNetotalExcl")), profit = signedSum(QStringLiteral("T0.Profit"));
        const QString reb = signedSum(QStringLiteral("T0.RebAmnt * T0.Quantity"));
        QString sql = QStringLiteral(" SELECT T0.CO, T2.CustGroup, T2.[Description], ") + round2(signedSum(QStringLiteral("T0.Quantity"))) +
                      QStringLiteral(" AS [Quantity], ") + round2(excl) + QStringLiteral(" AS [TotalExcl], ");
        sql += sr_CostColumn(round2(signedSum(QStringLiteral("T0.TotalCostExcl"))), QStringLiteral("[CostExcl]")) + QStringLiteral(", ") +
               sr_ProfitColumn(round2(profit), QStringLiteral("[Profit]")) + QStringLiteral(", ") +
               sr_ProfitColumn(QStringLiteral("CASE WHEN %1 <> 0 THEN ROUND(%2 / %1 * 100, 2) ELSE 0 END").arg(excl, profit),
                                QStringLiteral("[GP]")) +
               QStringLiteral(", ") + round2(reb) + QStringLiteral(" AS [RebAmnt], ") +
               sr_ProfitColumn(QStringLiteral("ROUND(%1 + %2, 2)").arg(profit, reb), QStringLiteral("[NetProfit]")) +
               QStringLiteral(", ") +
               sr_ProfitColumn(QStringLiteral("CASE WHEN %1 <> 0 THEN ROUND((%2 + %3) / %1 * 100, 2) ELSE 0 END").arg(excl, profit, reb),
                                QStringLiteral("[NetGP]"));
        sql += QStringLiteral(
            " FROM DocDetails T0 LEFT OUTER JOIN DocHeader T3 ON T3.CO = T0.CO AND T3.Branch = T0.Branch AND T3.DocNo = T0.DocNo "
            "AND T3.TxTp = T0.TxTp LEFT OUTER JOIN DEBMaster T1 ON T3.CO = T1.CO AND T3.Branch = T1.Branch AND T3.Account = "
            "T1.Account LEFT OUTER JOIN DEBGROUP T2 ON T2.CO = T1.CO AND T2.CustGroup = T1.GroupCode INNER JOIN STKMaster T4 ON "
            "T0.CO = T4.CO AND T0.SourceBranch = T4.Branch AND T0.StockCode = T4.StockCode AND T0.LinkCode = T4.LinkCode");
        sql += sal_LineConditions(flow(), {.branch = sSourceBranch, .branchText = cmbBranch->currentText(),
                                           .fromDate = edFromDate->text().trimmed(), .toDate = edToDate->text().trimmed(),
                                           .includeMisc = chkMiscItem->isChecked()});
        sql += criteriaSQL();
        sql += QStringLiteral(" GROUP BY T0.[CO], T2.[CustGroup], T2.[Description] HAVING T0.CO = ") + sg_Quoted(gCO);
        // Signed sums, so that credit lines do not count as sales below cost.
        if (code(cmbBelowCost) == QLatin1String("Y")) {
            sql += QStringLiteral(" AND ") + signedSum(QStringLiteral("T0.TotalCostExcl")) + QStringLiteral(" > ") + excl;
            line("Below Cost", cmbBelowCost);
        }
        if (code(cmbBelowNettCost) == QLatin1String("Y")) {
            sql += QStringLiteral(" AND ") + signedSum(QStringLiteral("T0.TotalCostExcl - T0.RebAvgAmnt")) + QStringLiteral(" > ") + excl;
            line("Below Nett Cost", cmbBelowNettCost);
        }
        return UseSelect(sql + QStringLiteral(" ORDER BY T2.[CustGroup]"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS012)
