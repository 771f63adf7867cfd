// "Reports : Dispatch Notes": every dispatch-note line of a date range with
// its invoice, warehouse and quantities, and optionally the item's costs and
// the invoice's prices.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/DispatchReports.h"

#include <QCheckBox>

namespace {

// The criteria alias is T4 because that is the name Extract gives STKMaster here; T0 is the
// dispatch invoice.
const ReportFormSpec kSpec{.code = "RST062",
                           .caption = "Reports : Dispatch Notes",
                           .memo = "DISPATCH NOTES REPORT",
                           .title = "Dispatch Notes Report",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::StockAll, .alias = "T4"}};

// The costs of the item and the invoice line's prices, totals and profit.
const char* const kCosts[] = {"T4.[LastCostExcl]", "T4.[LastCostIncl]", "T4.[AvgCostExcl]", "T4.[AvgCostIncl]", "T4.[BuyCostExcl]",
                              "T4.[BuyCostIncl]",  "T4.[RebateAvgExcl]", "T4.[RebateLastExcl]"};
// These go into the query as they are, whereas the names in the lists of costs pass through
// sr_CostColumn. A column that shows what an item cost therefore belongs in one of those lists and
// not here.
const char* const kPrices[] = {"T3.[PriceExcl]", "T3.[PriceIncl]", "T3.[LineTotalExcl]", "T3.[LineTotalIncl]"};
const char* const kLineCosts[] = {"T3.[CostExcl]", "T3.[CostIncl]", "T3.[TotalCostExcl]", "T3.[TotalCostIncl]"};

// Takes the text after the bracket and cuts off the last character: "T4.[LastCostExcl]" becomes
// "LastCostExcl]" and then "LastCostExcl". Entries in the cost lists must keep the form
// alias.[name] for this to work.
QString columnName(const char* column) { return QString::fromLatin1(column).section('[', 1).chopped(1); }

// Validate settles the warehouse first. Extract then puts the query together in a fixed order:
// basic columns, optional costs and prices, the Details letter, joins, conditions and sort order.
// The cost box changes both the columns and the layout, and the two have to stay in step.
class TfrmRST062 : public TfrmReportBase {
public:
    TfrmRST062() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbWH = addWarehouseCombo("Warehouse");
        cmbReportType = addCombo("cmbReportType", "Report Type", {"D - Detailed", "G - Grouped by Warehouse/StockCode"});
        cmbStatus = addCombo("cmbStatus", "Status",
                             {"*ALL* - All Dispatch Notes", "B - Open and Partial", "O - Open", "P - Partial", "C - Closed"});
        chkPrintCosts = addCheckBox("chkPrintCosts", "Write Costs and Prices to Report");
    }

private:
    BrtComboBox *cmbBranch, *cmbWH, *cmbReportType, *cmbStatus;
    QLineEdit *edFromDate, *edToDate;
    QCheckBox* chkPrintCosts;

    // Both dates are set again whenever the form is shown.
    void OnShow() override { sr_Today({edFromDate, edToDate}); }
    bool Validate() override {
        // A blank warehouse would otherwise be compared as a code in Extract. *ALL* passes, and
        // leaves the warehouse condition out.
        if (sWH.trimmed().isEmpty()) return refuse(cmbWH, QStringLiteral("Select a Valid Warehouse or ALL Warehoused"));
        return true;
    }
    bool Extract() override {
        // The text ends in a comma on purpose, because at least the Details letter always follows.
        // The balance is rounded to two decimals; the 0 as third argument asks for rounding and
        // not for cutting off.
        QString sql = QStringLiteral(
            "SELECT T0.[CO], T3.[SourceBranch], T0.[DocNo], T0.[Account], T0.[Name], T2.[WH], T5.[WHName], T1.[DispatchNo], "
            "T1.[DispDate], T0.[Status], T2.[LineNo], T2.[StockCode], T2.[LinkCode], T2.[Description1], T2.[Description2], "
            "ROUND(T2.DispatchBalance,2,0) AS [DispatchBalance], T2.[InvQty], T2.[DispatchQty], T3.[Quantity], T4.[Barcode], "
            "T4.[SuppCode], T4.[Units], T4.[DeptCode], T6.[Description] AS DeptDesc, T4.[SubDept], T7.[Description] AS [SubDeptDesc], ");
        // Costs only for users who may view them, whatever the box says.
        if (chkPrintCosts->isChecked()) {
            // Every column added in this block brings its own trailing comma, so the list stays
            // valid with or without the block. The bare name is passed along with the column as
            // its result name.
            for (const char* c : kCosts) sql += sr_CostColumn(QLatin1String(c), columnName(c)) + QStringLiteral(", ");
            for (const char* c : kPrices) sql += QLatin1String(c) + QStringLiteral(", ");
            for (const char* c : kLineCosts) sql += sr_CostColumn(QLatin1String(c), columnName(c)) + QStringLiteral(", ");
            // Profit has its own helper, apart from the cost columns, because a cost could be
            // worked out from the price and the profit.
            sql += sr_ProfitColumn(QStringLiteral("T3.[Profit]"), QStringLiteral("Profit")) + QStringLiteral(", ");
            // The layout with the costs and prices.
            plan().templateName = QStringLiteral("RST062C");
        }
        // Both report types fetch the same rows in the same order; the letter is what tells them
        // apart in the result.
        sql += code(cmbReportType) == QLatin1String("D") ? QStringLiteral("'D'") : QStringLiteral("'G'");
        // The inner joins need the note's header, its line, the invoice line and the item, so a
        // line lacking one of them is not listed. Warehouse, department and sub-department join
        // outside because they only add descriptions. The item is read in the invoice line's
        // source branch, while the invoice itself is looked up in the debtor branch.
        sql += QStringLiteral(
                   " AS [Details] FROM DEBDispInv T0 WITH (NOLOCK) INNER JOIN DEBDispHdr T1 WITH (NOLOCK) ON (T1.CO = T0.CO) AND "
                   "(T1.Branch = T0.Branch) AND (T1.DocNo = T0.DocNo) AND (T1.TxTp = T0.TxTp) AND T1.SourceTxTp NOT IN "
                   "('POSCSR','POSART') INNER JOIN DEBDispDet T2 WITH (NOLOCK) ON (T2.CO = T0.CO) AND (T2.Branch = T0.Branch) AND "
                   "(T2.DocNo = T0.DocNo) AND (T2.TxTp = T0.TxTp) AND (T2.DispatchNo = T1.DispatchNo) INNER JOIN DOCDetails T3 WITH "
                   "(NOLOCK) ON (T3.CO = T2.CO) AND (T3.Branch = T2.Branch) AND (T3.Account = T2.Account) AND (T3.TxTp = T2.TxTp) AND "
                   "(T3.DocNo = T2.DocNo) AND (T3.StockCode = T2.StockCode) AND (T3.LinkCode = T2.LinkCode) INNER JOIN STKMaster T4 "
                   "WITH (NOLOCK) ON (T4.CO = T3.CO) AND (T4.Branch = T3.SourceBranch) AND (T4.StockCode = T3.StockCode) AND "
                   "(T4.LinkCode = T3.LinkCode) LEFT OUTER JOIN SysWH T5 WITH (NOLOCK) ON (T5.CO = T3.CO) AND (T5.Branch = "
                   "T3.SourceBranch) AND (T5.WH = T2.WH) LEFT OUTER JOIN STKDept T6 WITH (NOLOCK) ON (T6.CO = T4.CO) AND "
                   "(T6.DeptCode = T4.DeptCode) LEFT OUTER JOIN STKSubDept T7 WITH (NOLOCK) ON (T7.CO = T4.CO) AND (T7.DeptCode = "
                   "T4.DeptCode) AND (T7.SubDept = T4.SubDept) WHERE T0.[CO] = ") +
               sg_Quoted(gCO) + QStringLiteral(" AND T0.[Branch] = ") + sg_Quoted(gDebtorBranch) +
               branchCondition(QStringLiteral("T3.[SourceBranch]"), QStringLiteral("Source Branch"));
        // The range is on the date of the dispatch note, not of the invoice, and both end days are
        // included.
        sql += QStringLiteral(" AND T1.[DispDate] >= ") + sg_Quoted(edFromDate->text()) + QStringLiteral(" AND T1.[DispDate] <= ") +
               sg_Quoted(edToDate->text());
        line("Date Range", edFromDate->text() + QStringLiteral(" - ") + edToDate->text());
        // The status is that of the invoice, so notes of the same invoice pass or fail together.
        // *ALL* never reaches the helper here.
        if (const QString status = code(cmbStatus); status != QLatin1String("*ALL*")) {
            sql += dsp_StatusCondition(QStringLiteral("T0.[Status]"), status);
            line("Status", cmbStatus);
        }
        // Tests the warehouse of the dispatched line, so one note can be listed in part.
        if (sWH != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T2.[WH] = ") + sg_Quoted(sWH);
            line("Warehouse", cmbWH);
        }
        // Has to be added before the ORDER BY in the next statement.
        sql += criteriaSQL();
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.[CO], T3.[SourceBranch], T2.[WH], T2.[Description1], T1.[DispDate]"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST062)
