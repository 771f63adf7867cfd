// "Profitability by Till": the sales, cost, profit and rebates of each till
// per day, with GP% before and after the average-cost rebate. Returns count
// against the sales, as in the other till reports; text lines (stock type
// "H", which on a debtor's payment carry the amount paid) are no sales.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/TillReports.h"

namespace {

// Sums document lines per till and day in SQL, then derives the net profit and both GP figures in
// C++ while copying the result into a work table. ReadCriteria has to store the till and branch
// codes before Extract runs, since Extract filters on those members and not on the combos.
// Work-table values are passed by position, so the column list and the row list in Extract must be
// changed together. An empty result ends the run before a work table is begun.
const ReportFormSpec kSpec{.code = "RPS029",
                           .caption = "Profitability by Till",
                           .memo = "Profitability per Till and Day",
                           .title = "Profitability by Till",
                           .confirm = "Print Report ?",
                           .askTitle = "Profitability Report",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads..."};

// The trading branches under "*ALL*"; every user starts on the stock-share
// branch and may change it.
constexpr BranchRule kBranches{.home = HomeBranch::Stock, .alwaysHome = true};

class TfrmRPS029 : public TfrmReportBase {
public:
    TfrmRPS029() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", kBranches);
        cmbTill = addLoadedCombo("cmbTill", "Select Till", "POSTILLMASTER", "ALL TILLS");
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
    }

private:
    BrtComboBox *cmbBranch, *cmbTill;
    QLineEdit *edFromDate, *edToDate;
    // Codes taken from the combos by ReadCriteria; Extract compares them with "*ALL*" to decide
    // whether a filter is added.
    QString sTillNo, sBranch;

    void OnShow() override { sr_Today({edFromDate, edToDate}); }
    void ReadCriteria() override {
        ClearStatus();
        sTillNo = code(cmbTill);
        sBranch = code(cmbBranch);
    }
    bool Validate() override { return sal_CheckDates(*this, edFromDate, edToDate, {.order = "From Date is AFTER To Date"}); }
    bool Extract() override {
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        // The rebates are multiplied by the quantity inside the sum, since each line has its own
        // quantity: 5 units at 2.00 and 3 units at 1.00 give 13.00, which cannot be had from
        // totals summed separately. Cost and profit are summed for every user here; what may be
        // seen is settled when the rows are copied.
        QString sql = QStringLiteral("SELECT T0.[TillNo], T0.[TranDate], ") +
                      QStringList{sal_SignedSum(QStringLiteral("T0.[LineTotalExcl]")) + QStringLiteral(" AS LineTotalExcl"),
                                  sal_SignedSum(QStringLiteral("T0.[LineTotalIncl]")) + QStringLiteral(" AS LineTotalIncl"),
                                  sal_SignedSum(QStringLiteral("T0.[TotalCostExcl]")) + QStringLiteral(" AS TotalCostExcl"),
                                  sal_SignedSum(QStringLiteral("T0.[TotalCostIncl]")) + QStringLiteral(" AS TotalCostIncl"),
                                  sal_SignedSum(QStringLiteral("T0.[Profit]")) + QStringLiteral(" AS Profit"),
                                  sal_SignedSum(QStringLiteral("T0.[RebAmnt] * T0.[Quantity]")) + QStringLiteral(" AS RebAmnt"),
                                  sal_SignedSum(QStringLiteral("T0.[RebAvgAmnt] * T0.[Quantity]")) + QStringLiteral(" AS RebAvgAmnt")}
                          .join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM DOCDetails T0 WITH (NOLOCK) WHERE T0.[CO] = ") + sg_Quoted(gCO) +
                      QStringLiteral(" AND T0.[StockType] <> 'H'");
        if (sBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.[Branch] = ") + sg_Quoted(sBranch);
        if (sTillNo != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.[TillNo] = ") + sg_Quoted(sTillNo);
        // The SELECT list holds only TillNo, TranDate and sums, so these two columns suffice for
        // the GROUP BY. A further plain column would have to be added to both places.
        sql += QStringLiteral(" AND T0.[TranDate] >= ") + sg_Quoted(from) + QStringLiteral(" AND T0.[TranDate] <= ") + sg_Quoted(to) +
               QStringLiteral(" GROUP BY T0.[TillNo], T0.[TranDate] ORDER BY T0.[TillNo], T0.[TranDate]");
        brt::db::ResultSet rs;
        if (!til_Open(*this, sql, QStringLiteral("DOCDetails"), QStringLiteral("PrintReport"), rs)) return false;
        // Tested before BeginWorkTable, so a range without sales leaves with a message and no
        // table started. Returning false tells the caller that there is nothing to print.
        if (rs.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("NO DATA FOUND FOR THE DATES SELECTED"));
            return false;
        }
        // Twelve columns, filled by position from AddWorkValues below. TranDate comes first here
        // although the query selects TillNo first; that does no harm because the result is read by
        // column name.
        if (!BeginWorkTable({{"TranDate", "C", 10}, {"TillNo", "C", 5}, {"LineTotalExcl", "F", 0}, {"LineTotalIncl", "F", 0},
                             {"TotalCostExcl", "F", 0}, {"TotalCostIncl", "F", 0}, {"Profit", "F", 0}, {"GP", "F", 0},
                             {"RebAmnt", "F", 0}, {"RebAvgAmnt", "F", 0}, {"NetProfit", "F", 0}, {"NetGP", "F", 0}}))
            return false;
        // Cost and profit print only for a user who may see them.
        const bool profit = sal_MayViewProfit();
        for (int r = 0; r < rs.rowCount(); ++r) {
            const auto num = [&](const char* c) { return rs.value(r, c).toDouble(); };
            // Net profit adds only the average-cost rebate: a profit of 200 with RebAvgAmnt 50 and
            // RebAmnt 30 gives 250, not 280. RebAmnt is printed but enters no calculation.
            const double excl = num("LineTotalExcl"), gross = num("Profit"), net = gross + num("RebAvgAmnt");
            // Writes 0 for a user without the right, so the row keeps its twelve values and the
            // later columns do not shift. The test covers GP, rebates and net figures too, because
            // the hidden profit could be worked out from them.
            const auto shown = [&](double v) { return til_NumValue(profit ? v : 0); };
            // The two sales totals are stored for every user, the costs pass through til_Cost, and
            // everything from Profit onwards goes through shown. Both GP values divide against the
            // same LineTotalExcl, so they differ only by the rebate.
            if (!AddWorkValues({rs.value(r, "TranDate").toString(), rs.value(r, "TillNo").toString(), til_NumValue(excl),
                                til_NumValue(num("LineTotalIncl")), til_NumValue(til_Cost(num("TotalCostExcl"))),
                                til_NumValue(til_Cost(num("TotalCostIncl"))), shown(gross), shown(til_GP(gross, excl)),
                                shown(num("RebAmnt")), shown(num("RebAvgAmnt")), shown(net), shown(til_GP(net, excl))}))
                return false;
        }
        line("Date Range", from + QStringLiteral("  -  ") + to);
        line("Till No", cmbTill);
        // The sort is given again because the printed order is taken from the work table, not from
        // the query that filled it.
        return EndWorkTable(QStringLiteral(" ORDER BY TillNo, TranDate"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS029)
