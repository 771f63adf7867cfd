// "Daily Sales Summary Report": the till sales of a date range per item and
// selling price, returns against sales, with cost, profit and nett profit;
// optionally only the items sold below cost or below nett cost.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"

#include <QCheckBox>

namespace {

const ReportFormSpec kSpec{.code = "RPS004",
                           .caption = "Daily Sales Summary Report",
                           .memo = "Print a Daily Sales Summary Report",
                           .title = "Daily Sales Summary Report",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::StockAll, .alias = "T1"}};

class TfrmRPS004 : public TfrmReportBase {
public:
    TfrmRPS004() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::SalesLoginOrAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        chkMiscItem = addCheckBox("chkMiscItem", "  Include Service/ Miscellaneous Items");
        chkVAS = addCheckBox("chkVAS", "  Show VAS Sales ONLY");
        cmbBelowCost = addCombo("cmbBelowCost", "Print Below Cost Items Only", {"N - No", "Y - Yes"});
        cmbBelowNettCost = addCombo("cmbBelowNettCost", "Print Below Nett Cost only", {"N - No", "Y - Yes"});
    }

private:
    BrtComboBox *cmbBranch, *cmbBelowCost, *cmbBelowNettCost;
    QLineEdit *edFromDate, *edToDate;
    QCheckBox *chkMiscItem, *chkVAS;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    bool Validate() override {
        ClearStatus();
        return sal_CheckDates(*this, edFromDate, edToDate,
                              {"Please Enter The From Date!", "Please Enter The To Date!", "From Date Cannot Exceed To Date!"});
    }
    bool Extract() override {
        const auto s = [](const char* column) { return sal_SignedSum(QStringLiteral("T0.[%1]").arg(QLatin1String(column))); };
        const QString qty = s("Quantity"), excl = s("LineTotalExcl"), cost = s("TotalCostExcl"), reb = s("RebAvgAmnt");
        const QString nettCost = sal_SignedSum(QStringLiteral("T0.[TotalCostExcl] - T0.[RebAvgAmnt]"));
        QString sql = QStringLiteral(
            "SELECT T0.[CO], T0.[SourceBranch], T0.[StockCode], T0.[LinkCode], T0.[Description1], T0.[PriceExcl], "
            "T0.[PriceIncl], ");
        sql += sal_ItemCostColumns(QStringLiteral("T1"));
        sql += qty + QStringLiteral(" AS Qty, ") + s("DiscountValue") + QStringLiteral(" AS DiscVAL, ") + s("RebAmnt") +
               QStringLiteral(" AS RebateAmnt, ") + excl + QStringLiteral(" AS TotExcl, ") + s("LineTotalIncl") +
               QStringLiteral(" AS TotIncl, ") + s("LineVAT") + QStringLiteral(" AS VAT, ");
        // A net return (negative cost over a negative quantity) keeps a negative unit cost.
        sql += sr_CostColumn(cost, QStringLiteral("TotCostEx")) + QStringLiteral(", ") +
               sr_CostColumn(QStringLiteral("%1 / NULLIF(%2, 0) * CASE WHEN %1 < 0 AND %2 < 0 THEN -1 ELSE 1 END").arg(cost, qty),
                              QStringLiteral("UnitCostEx")) +
               QStringLiteral(", ") + sr_CostColumn(nettCost, QStringLiteral("NettCost")) +
               QStringLiteral(", ") + sr_ProfitColumn(excl + QStringLiteral(" - ") + cost, QStringLiteral("Profit")) +
               QStringLiteral(", ") +
               sr_ProfitColumn(QStringLiteral("(%1 - %2) / NULLIF(%1, 0) * 100").arg(excl, cost), QStringLiteral("GP")) +
               QStringLiteral(", ") +
               sr_ProfitColumn(QStringLiteral("%1 - %2 + %3").arg(excl, cost, reb), QStringLiteral("NetProfit")) +
               QStringLiteral(", ") +
               sr_ProfitColumn(QStringLiteral("(%1 - %2 + %3) / NULLIF(%1, 0) * 100").arg(excl, cost, reb), QStringLiteral("NetGP"));
        sql += QStringLiteral(
            " FROM DOCDetails T0 WITH (NOLOCK) INNER JOIN STKMaster T1 WITH (NOLOCK) ON T0.CO = T1.CO AND "
            "T0.SourceBranch = T1.Branch AND T0.StockCode = T1.StockCode AND T0.LinkCode = T1.LinkCode");
        sql += sal_LineConditions(flow(), {.branch = sSourceBranch, .branchText = cmbBranch->currentText(),
                                           .fromDate = edFromDate->text().trimmed(), .toDate = edToDate->text().trimmed(),
                                           .includeMisc = chkMiscItem->isChecked(), .vasOnly = chkVAS->isChecked()});
        sql += criteriaSQL();
        sql += QStringLiteral(
            " GROUP BY T0.[CO], T0.[SourceBranch], T0.[StockCode], T0.[LinkCode], T0.[Description1], T0.[PriceExcl], "
            "T0.[PriceIncl], T1.[BaseCostExcl], T1.[BaseCostIncl], T1.[LastCostExcl], T1.[LastCostIncl] HAVING T0.[CO] = ") +
               sg_Quoted(gCO);
        // Signed sums, so that a return does not count as a sale below cost.
        if (code(cmbBelowCost) == QLatin1String("Y")) {
            sql += QStringLiteral(" AND ") + cost + QStringLiteral(" > ") + excl;
            line("Below Cost", cmbBelowCost);
        }
        if (code(cmbBelowNettCost) == QLatin1String("Y")) {
            sql += QStringLiteral(" AND ") + nettCost + QStringLiteral(" > ") + excl;
            line("Below Nett Cost", cmbBelowNettCost);
        }
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.[StockCode]"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS004)
