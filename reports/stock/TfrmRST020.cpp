// "Stock Valuation Details : Current Period Only": the stock master joined
// with today's balances, valued at the average cost and at that cost net of
// the average rebate, one line per branch, warehouse and item.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reports/stock/StockValuationRun.h"

namespace {

const ValuationRunSpec kSpec{
    .form = {.code = "RST020",
             .caption = "Stock Valuation Details : Current Period Only",
             .memo = "*Depending on your selection criteria, the report may run for some time.",
             .title = "Stock Valuation Detail (Current Period Only)",
             .confirm = "Would you like to generate the Valuation Detail Report?",
             .printItem = "Print Report",
             .waitMessage = "",
             .criteria = {.item = "Report Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}},
    .branchCaption = "Branch",
    .dateCaption = "Valuation Date",
    .periodEdit = false,
    .costType = false,
    .reportType = true,
    .badWarehouse = "Select a Valid Warehouse or ALL Warehoused",
    .blankDateError = "020-001",
    .generating = "Generating Valuation Detail Report...",
    .generated = "Valuation Detail Report Generated Successfully",
    .errorNo = "020-002",
    .errorText = "Error generating Valuation Detail Report: "};

// "Select Items" as the HAVING of the summed on-hand.
const struct {
    const char* code;
    const char* op;
} kOnhand[] = {{"B", "> 0"}, {"C", "< 0"}, {"D", ">= 0"}, {"E", "<= 0"}, {"F", "= 0"}, {"G", "<> 0"}};

class TfrmRST020 : public TfrmValuationRun {
public:
    TfrmRST020() : TfrmValuationRun(kSpec) {}

private:
    void AddCriteriaLines() override {
        TfrmValuationRun::AddCriteriaLines();
        line(QStringLiteral("Calculated Cost"), QStringLiteral("INCLUDES REBATES"));
        // The figures are today's whatever the date: the heading says so.
        line(QStringLiteral("Valued At"), QStringLiteral("Current balances of ") + sg_GetDate(0));
    }
    bool Extract() override {
        sStartTime = {};
        const QString q = sg_Quoted(sReportType);
        QString sql = QStringLiteral(
            "SELECT T0.Branch, T1.WH, ISNULL(T2.WHName, '') AS [WHName], T0.StockCode, T0.LinkCode, T0.StockType, "
            "T0.Description1, T0.AvgCostExcl, T0.RebateAvgExcl, T0.Supplier, T0.Units, SUM(COALESCE(T1.Onhand, 0)) AS [Onhand], "
            "(T0.AvgCostExcl - T0.RebateAvgExcl) AS [NettCost], (T0.AvgCostExcl * SUM(COALESCE(T1.Onhand, 0))) AS [CostValue], "
            "((T0.AvgCostExcl - T0.RebateAvgExcl) * SUM(COALESCE(T1.Onhand, 0))) AS [NettCostValue], ") + q +
            QStringLiteral(" AS [RepType] FROM STKMaster T0 "
                           // The balances carry no link code: they join the one master row
                           // of their stock code that holds the stock, so no on-hand is
                           // listed twice.
                           " LEFT OUTER JOIN STKBalance T1 ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND "
                           "T1.StockCode = T0.StockCode AND T0.LinkCode = (SELECT MIN(L.LinkCode) FROM STKMaster L WHERE "
                           "L.CO = T0.CO AND L.Branch = T0.Branch AND L.StockCode = T0.StockCode AND L.StockType <> 'C')"
                           " LEFT OUTER JOIN SysWH T2 ON T2.CO = T1.CO AND T2.Branch = T1.Branch AND T2.WH = T1.WH"
                           " WHERE T0.CO = ") + sg_Quoted(gCO);
        if (sSourceBranch.trimmed() != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch);
        // Ticked, "Exclude Archive Items" leaves out the archived items (and,
        // as ever, the service and miscellaneous ones); packs never hold stock.
        if (sExcludeArchiveItems.trimmed() == QLatin1String("Y"))
            sql += QStringLiteral(" AND T0.StockType NOT IN ('C', 'X', 'M') AND T0.Status NOT IN ('X', 'D')");
        else
            sql += QStringLiteral(" AND T0.StockType <> 'C' AND T0.Status <> 'D'");
        if (sWH.trimmed() != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T1.WH = ") + sg_Quoted(sWH);
        sql += criteriaSQL();
        sql += QStringLiteral(" GROUP BY T0.Branch, T1.WH, T2.WHName, T0.StockCode, T0.LinkCode, T0.StockType, "
                              " T0.Description1, T0.AvgCostExcl, T0.RebateAvgExcl, T0.Supplier, T0.Units");
        for (const auto& o : kOnhand)
            if (sSelectItem == QLatin1String(o.code)) {
                sql += QStringLiteral(" HAVING SUM(COALESCE(T1.Onhand, 0)) ") + QLatin1String(o.op);
                line(QStringLiteral("Onhand"), QLatin1String(o.op));
            }
        sql += QStringLiteral(" ORDER BY T0.Branch, T1.WH, T0.Description1");
        brt::db::ResultSet rows;
        if (!RunSelect(sql, rows)) return false;
        if (rows.empty()) {
            ClearStatus();
            ShowStatus(QStringLiteral("Warn"), QStringLiteral("No records found for the selected criteria."));
            return false;
        }
        svr_HideCosts(rows, {"AvgCostExcl", "RebateAvgExcl", "NettCost", "CostValue", "NettCostValue"});
        StartPrinting();
        flow().UseRows(std::move(rows));
        return true;
    }
    void AfterReport() override {
        TfrmValuationRun::AfterReport();
        EndPrinting();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST020)
