// "Salesrep - Profitability Report": per branch and sales representative the
// till sales less returns, their cost, discounts, profit and GP%, and what
// the lines sold for against the items' base prices.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/TillReports.h"

#include <QCheckBox>

namespace {

// Builds one grouped SQL statement over DOCDetails and hands it to UseSelect, so the sums,
// percentages and rounding are done by the database and not in C++. The constructor lays out the
// controls, OnShow fills both dates, Validate checks them, and Extract turns the controls into
// select columns, joins and conditions. Extract also records criteria with line() beside the
// conditions they describe, so a change to one calls for a change to the other. The alias T3 in
// the spec must stay that of the STKMaster join, because the additional criteria refer to it.
const ReportFormSpec kSpec{.code = "RPS057",
                           .caption = "Salesrep - Profitability Report",
                           .memo = "SALES REPRESENTATIVE PROFITABILITY REPORT",
                           .title = "Salesrep profitability report",
                           .confirm = "Print Salesrep Profitability Report?",
                           .printItem = "Print Report",
                           .waitMessage = "Printing Report. Please Wait...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::StockAll, .alias = "T3"}};

// A line's base value: the base price without VAT ("I": it holds VAT) or
// with VAT ("E": it holds none), times the quantity.
const char* const kBaseExcl =
    "CASE WHEN T0.VATIndicator = 'I' THEN T0.BasePrice / (1 + T0.VATRate / 100) * T0.Quantity ELSE T0.BasePrice * T0.Quantity END";
// With indicator 'E', a base price of 100, a VAT rate of 15 and a quantity of 2 this gives 100 *
// 1.15 * 2 = 230, where kBaseExcl gives 200. An indicator other than the one tested falls to the
// ELSE branch, which takes the price as it stands.
const char* const kBaseIncl =
    "CASE WHEN T0.VATIndicator = 'E' THEN T0.BasePrice * (1 + T0.VATRate / 100) * T0.Quantity ELSE T0.BasePrice * T0.Quantity END";

class TfrmRPS057 : public TfrmReportBase {
public:
    TfrmRPS057() : TfrmReportBase(kSpec) {
        chkCommission = addCheckBox("chkCommission", "  Only Reps marked for Commission");
        chkMiscItem = addCheckBox("chkMiscItem", "  Include Service/ Miscellaneous Items");
        addBranchCombo("Source Branch", BranchPreset::SalesLoginOrAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
    }

private:
    QLineEdit *edFromDate, *edToDate;
    QCheckBox *chkCommission, *chkMiscItem;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    bool Validate() override {
        ClearStatus();
        return til_CheckRepDates(*this, edFromDate, edToDate);
    }
    bool Extract() override {
        const bool commission = chkCommission->isChecked();
        line("Sales Rep(s)", commission ? QStringLiteral("Marked for Commission") : QStringLiteral("ALL Salesreps"));
        // Turns a NULL total into 0. The statement groups by branch and representative only, so
        // what til_Signed returns has to be an aggregate of the line column.
        const auto sum = [](const QString& value) { return QStringLiteral("ISNULL(%1, 0)").arg(til_Signed(value)); };
        // Kept apart because GP% uses both: sales of 200 with a profit of 50 give ROUND(50 / 200 *
        // 100, 2) = 25. If either is 0 or NULL the CASE yields 0, which also avoids a division by
        // zero.
        const QString excl = til_Signed(QStringLiteral("T0.LineTotalExcl")), profit = til_Signed(QStringLiteral("T0.Profit"));
        // Used twice below, as a total of its own and in BasePriceProfit: lines sold for 180
        // against a base value of 200 show -20.
        const QString baseExcl = til_Signed(QLatin1String(kBaseExcl));
        QString sql = QStringLiteral("SELECT T0.SourceBranch, T2.BRName, T0.SalesRep AS RepCode, T1.RepName, ") +
                      sum(QStringLiteral("T0.LineTotalExcl")) + QStringLiteral(" AS LineTotalExcl, ") +
                      sum(QStringLiteral("T0.LineTotalIncl")) + QStringLiteral(" AS LineTotalIncl, ") +
                      sr_CostColumn(sum(QStringLiteral("T0.TotalCostExcl")), QStringLiteral("TotalCostExcl")) + QStringLiteral(", ") +
                      sr_CostColumn(sum(QStringLiteral("T0.TotalCostIncl")), QStringLiteral("TotalCostIncl")) + QStringLiteral(", ") +
                      til_Signed(QStringLiteral("T0.LineDiscount")) + QStringLiteral(" AS TotalLineDiscount, ") +
                      til_Signed(QStringLiteral("T0.TotalDiscount")) + QStringLiteral(" AS TotalDiscount, ") +
                      sr_ProfitColumn(profit, QStringLiteral("TotalProfit")) + QStringLiteral(", ") +
                      sr_ProfitColumn(QStringLiteral("CASE WHEN %1 <> 0 AND %2 <> 0 THEN ROUND(%2 / %1 * 100, 2) ELSE 0 END")
                                          .arg(excl, profit),
                                      QStringLiteral("TotalGP")) +
                      QStringLiteral(", ROUND(") + baseExcl + QStringLiteral(", 2) AS TotalBasePriceExcl, ROUND(") +
                      til_Signed(QLatin1String(kBaseIncl)) + QStringLiteral(", 2) AS TotalBasePriceIncl, ROUND(ISNULL(") + excl +
                      QStringLiteral(", 0) - ") + baseExcl + QStringLiteral(", 2) AS BasePriceProfit");
        // The commission choice acts through this join, which must supply the alias T1 that
        // RepName is read from.
        sql += QStringLiteral(" FROM DOCDetails T0") + til_RepJoin(commission, QStringLiteral("T1"));
        // The inner join on STKMaster drops a line whose item has no stock record at the selling
        // branch. The branch join is an outer one, so a missing SysBranch row costs only the name.
        sql += QStringLiteral(
                   " LEFT OUTER JOIN SysBranch T2 ON T2.CO = T0.CO AND T2.Branch = T0.SourceBranch INNER JOIN STKMaster T3 ON "
                   "T3.CO = T0.CO AND T3.Branch = T0.SourceBranch AND T3.StockCode = T0.StockCode AND T3.LinkCode = T0.LinkCode "
                   "WHERE T0.CO = ") +
               sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.SourceBranch"), QStringLiteral("Branch(s)"));
        sql += QStringLiteral(" AND T0.TranDate >= ") + sg_Quoted(edFromDate->text().trimmed());
        line("Sales Start Date", edFromDate->text().trimmed());
        sql += QStringLiteral(" AND T0.TranDate <= ") + sg_Quoted(edToDate->text().trimmed());
        line("Sales End Date", edToDate->text().trimmed());
        // These are WHERE conditions, so they have to be added before the GROUP BY below.
        sql += til_RepLineConditions(chkMiscItem->isChecked(), false) + criteriaSQL();
        // BRName and RepName are grouped on because they are selected without an aggregate.
        return UseSelect(sql + QStringLiteral(" GROUP BY T0.SourceBranch, T2.BRName, T0.SalesRep, T1.RepName ORDER BY T2.BRName, "
                                              "T0.SalesRep"));
    }
};

}  // namespace

// The class sits in an unnamed namespace and cannot be named from another source file, so this
// line has to stay here, after the class.
BRT_REPORT_FORM(TfrmRPS057)
