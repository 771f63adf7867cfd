// "Store : Item Sales Summary": one store's trading day: the day's sales,
// laybye payments, payouts, card takings, cash to submit and returns, the
// payouts, every item sold with its on-hand and selling price, and a
// footer with the items sold, stock value, active items, customers, cost
// and GP. The store reported is the one the form shows.
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/SysServerDate.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/run/SysTempTables.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/StoreSummaries.h"
#include "reports/sales/TillReports.h"


namespace {

// Fills four temporary tables, one for each part of the report, instead of running a single
// select. Extract names the tables and then runs headerRow, payOuts, itemsSold and footer in that
// order, stopping at the first that fails. The steps share state through member fields: headerRow
// leaves the sales, cost and customer totals, itemsSold leaves the quantity sold and the stock
// value, and footer turns them into its row. The footer therefore has to run last. The price code
// used for the items is read earlier, in OnShow.
const ReportFormSpec kSpec{.code = "RPS059",
                           .caption = "Store Sales Summary ",
                           .memo = "Store : Item Sales Summary",
                           .title = "Store : Item Sales Summary",
                           .confirm = "Begin Printing Report?",
                           .printItem = "Print Report",
                           .waitMessage = "Report Printing. Please wait....",
                           .toolbar = "NNN",
                           .enter = {.prints = "edDate"}};

// The trading branches under "All Branches": the stock-share branch, never changed.
constexpr BranchRule kBranches{.home = HomeBranch::Stock, .disabled = true, .alwaysHome = true};

// Passed along with each read to say which one failed. kItems and kCount carry the same message,
// so only their last text tells them apart.
const StoreReadError kDocuments{"RPS059", "SQL Error Reading Data for DOCHeader ", "Read_Document_Info"};
const StoreReadError kPayOuts{"RPS059", "SQL Error Reading Data for POSPayOuts ", "Read_PayOuts"};
const StoreReadError kItems{"RPS059", "SQL Error Reading Data for STKMaster ", "Read_Stock_Movements"};
const StoreReadError kCount{"RPS059", "SQL Error Reading Data for STKMaster ", "Get_Item_Count"};

// Rounds to two decimals; sg_RoundTo takes the number of decimals first and the value second.
double r2(double v) { return sg_RoundTo(2, v); }

class TfrmRPS059 : public TfrmReportBase {
public:
    TfrmRPS059() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Sales Branch", kBranches);
        edDate = addDateEdit("edDate", "Sales Date");
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit* edDate;
    // The price code is set when the form is shown, the four table names at the start of each
    // extract.
    QString sDefPrice, sTempTableA, sTempTableB, sTempTableC, sTempTableD;
    // This field and the totals below outlive a run, so each step assigns or resets its own before
    // footer reads them.
    int sTotalCustomers = 0;
    double sTotalItemsSold = 0, sStockValue = 0, sCostExcl = 0, sCostIncl = 0, sTotalSales = 0, sTotalSalesExcl = 0;

    void OnShow() override {
        sDefPrice = sfbrt_GetParamValue(QStringLiteral("BRANCH"), 6).trimmed();
        sr_Today({edDate});
    }
    // Dates are compared as text, which follows the calendar only while both sides are written
    // year first with fixed widths. Today passes, since only a later date is turned down.
    bool Validate() override {
        ClearStatus();
        const QString date = edDate->text().trimmed();
        if (date.isEmpty()) return refuse(edDate, QStringLiteral("Enter the Date"));
        if (date > sg_GetServerDate()) {
            edDate->setFocus();
            return false;
        }
        return true;
    }
    void AddCriteriaLines() override {
        line("SourceBranch", cmbBranch);
        line("Date", edDate->text().trimmed());
    }
    // The && chain keeps the order of the steps and skips the rest once one returns false.
    bool Extract() override {
        sTempTableA = sg_TempTableName(QStringLiteral("RPS059A"));
        sTempTableB = sg_TempTableName(QStringLiteral("RPS059B"));
        sTempTableC = sg_TempTableName(QStringLiteral("RPS059C"));
        sTempTableD = sg_TempTableName(QStringLiteral("RPS059D"));
        const QString date = edDate->text().trimmed();
        return headerRow(date) && payOuts(date) && itemsSold(date) && footer();
    }
    // Step A: the day's document totals (a day without documents is all 0).
    bool headerRow(const QString& date) {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Document Information..."));
        // From and to are the same day, so the first entry is the one wanted. An empty list is not
        // an error: it becomes a row of zeros.
        std::vector<StoreDayTotals> days;
        if (!sto_DocumentTotals(*this, sSourceBranch, date, date, kDocuments, days)) return false;
        const StoreDayTotals d = days.empty() ? StoreDayTotals{} : days.front();
        // Left unrounded here so that cash to submit is rounded once, at the end. Sales of 1000,
        // laybye payments of 200, cards of 300 and payouts of 50 give 1200 - 350 = 850.
        const double totalSales = d.sales + d.laybye;
        sTotalSales = r2(totalSales);
        // Laybye payments are part of this total too, and it is the figure the footer divides by
        // for GP%.
        sTotalSalesExcl = r2(d.salesExcl + d.laybyeExcl);
        sCostExcl = r2(d.costExcl);
        sCostIncl = r2(d.costIncl);
        sTotalCustomers = d.customers;
        const double cashToSubmit = r2(totalSales - (d.creditCards + d.payOuts));
        // The values follow the column list by position, so a column added to one needs its value
        // at the same place in the other. CashPurchases is written as a constant 0, and the cash
        // returns go into Exchanges.
        return sto_Fill(flow(), sTempTableA,
                    {{"Sales", "F", 0}, {"Laybyes", "F", 0}, {"TotalSales", "F", 0}, {"PayOuts", "F", 0}, {"CashPurchases", "F", 0},
                     {"CreditCards", "F", 0}, {"CashToSubmit", "F", 0}, {"Exchanges", "F", 0}},
                    {{til_NumValue(d.sales), til_NumValue(d.laybye), til_NumValue(totalSales), til_NumValue(d.payOuts), 0,
                      til_NumValue(d.creditCards), til_NumValue(cashToSubmit), til_NumValue(d.cashReturns)}},
                    QString(), 1);
    }
    // Step B: the day's till payouts (a replenishment is not one).
    bool payOuts(const QString& date) {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Payout Information..."));
        brt::db::ResultSet rs;
        // kStorePayoutsOnly is SQL text placed straight after an AND, so it must be a complete
        // condition.
        if (!sto_Open(*this,
                      QStringLiteral("SELECT [Payee], [Details], [Reference], [Amount] FROM POSPayOuts WITH (NOLOCK) WHERE [CO] = ") +
                          sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(sSourceBranch) +
                          QStringLiteral(" AND [PayDate] = ") + sg_Quoted(date) + QStringLiteral(" AND ") + QLatin1String(kStorePayoutsOnly) +
                          QStringLiteral(" ORDER BY [RecID]"),
                      kPayOuts, rs))
            return false;
        // A day without payouts leaves this list empty, and the table is still filled from it,
        // with no rows. The date is added last in each row to match the Trandate column.
        std::vector<std::vector<QVariant>> rows;
        for (int r = 0; r < rs.rowCount(); ++r)
            rows.push_back({rs.value(r, "Payee"), rs.value(r, "Details"), rs.value(r, "Reference"),
                            til_NumValue(r2(rs.value(r, "Amount").toDouble())), date});
        return sto_Fill(flow(), sTempTableB, {{"Payee", "C", 50}, {"Details", "C", 50}, {"Reference", "C", 20}, {"Amount", "F", 0}, {"Trandate", "C", 10}},
                    rows, QString(), 2);
    }
    // Step C: the items sold, valued at the day's on-hand and average cost
    // for a day of a closed period, at today's otherwise.
    bool itemsSold(const QString& date) {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Stock Movement Information..."));
        const int period = sld_GetPeriod(date);
        // A period of 0 counts as not past. With gAP at 12, period 11 is past, while 12 and 0 use
        // today's figures.
        const bool past = period != 0 && period < gAP;
        // The last two characters of the date pick the day's column: a date ending in 07 reads
        // Onhand07 and AvgCost07. This needs the day to stand last, with two digits.
        const QString dd = date.right(2);
        // Begins with a comma because it is added to the select list of the items statement. The
        // past form adds both OnhandVal and AvgCost, the other form only AvgCost, so OnhandVal may
        // be read only when past is true. The first arg() replaces both %1 marks with the day and
        // the second both %2 marks with the period.
        const QString extra =
            past ? QStringLiteral(", (SELECT SUM(H.[Onhand%1]) FROM STKBalHist H WITH (NOLOCK) WHERE H.[CO] = T0.[CO] AND H.[Branch] = "
                                  "T0.[Branch] AND H.[StockCode] = T0.[StockCode] AND H.[AP] = %2) AS OnhandVal, (SELECT MAX(C.[AvgCost%1]) "
                                  "FROM STKDailyCosts C WITH (NOLOCK) WHERE C.[CO] = T0.[CO] AND C.[Branch] = T0.[Branch] AND C.[StockCode] = "
                                  "T0.[StockCode] AND C.[LinkCode] = T0.[LinkCode] AND C.[Period] = %2) AS AvgCost")
                       .arg(dd)
                       .arg(period)
                 : QStringLiteral(", MAX(T0.[AvgCostIncl]) AS AvgCost");
        brt::db::ResultSet rs;
        if (!sto_Open(*this, sto_ItemsSoldSql(sSourceBranch, date, date, sDefPrice, extra), kItems, rs)) return false;
        // Both sums are added to row by row below, so without this reset a second run would start
        // from the first run's totals.
        sTotalItemsSold = 0;
        sStockValue = 0;
        std::vector<std::vector<QVariant>> rows;
        for (int r = 0; r < rs.rowCount(); ++r) {
            // A NULL value reads as 0, so an item with no on-hand or cost adds nothing to the
            // stock value.
            const auto num = [&](const char* c) { return rs.value(r, c).toDouble(); };
            sTotalItemsSold += num("SaleQty");
            // Five on hand at a cost of 10 and three at 20 add up to 50 + 60 = 110. The day's
            // on-hand serves the valuation alone; the row below carries the Onhand column in both
            // cases.
            sStockValue += (past ? num("OnhandVal") : num("Onhand")) * num("AvgCost");
            rows.push_back({rs.value(r, "StockCode"), rs.value(r, "LinkCode"), rs.value(r, "Description1"), date,
                            til_NumValue(num("Onhand")), til_NumValue(r2(num("SaleQty"))), til_NumValue(num("Incl"))});
        }
        return sto_Fill(flow(), sTempTableC,
                    {{"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"Description1", "C", 150}, {"Trandate", "C", 10},
                     {"Onhand", "F", 0}, {"SaleQty", "F", 0}, {"SellIncl", "F", 0}},
                    rows, QString(), 3);
    }
    // Step D: the footer.
    bool footer() {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Footer Information..."));
        brt::db::ResultSet rs;
        // Active items are counted as they stand now, whatever date is reported.
        if (!sto_Open(*this,
                      QStringLiteral("SELECT COUNT(*) AS Items FROM STKMaster WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                          QStringLiteral(" AND [Branch] = ") + sg_Quoted(sSourceBranch) + QStringLiteral(" AND [Status] = 'A'"),
                      kCount, rs))
            return false;
        const int items = rs.rowCount() ? rs.value(0, "Items").toInt() : 0;
        // Sales of 1000 and a cost of 750, both without VAT, give 250 / 1000 * 100 = 25. Without
        // sales the GP is 0, which keeps the division away from a zero divisor.
        const double gp = sTotalSalesExcl == 0 ? 0 : r2(r2(sTotalSalesExcl - sCostExcl) / sTotalSalesExcl * 100);
        // Cost, stock value and GP print only for a user who may see them.
        return sto_Fill(flow(), sTempTableD,
                    {{"TotalItemsSold", "F", 0}, {"StockValue", "F", 0}, {"Items", "I", 0}, {"Customers", "I", 0},
                     {"CostExcl", "F", 0}, {"CostIncl", "F", 0}, {"GP", "F", 0}},
                    {{til_NumValue(sTotalItemsSold), til_NumValue(til_Cost(sStockValue)), items, sTotalCustomers,
                      til_NumValue(til_Cost(sCostExcl)), til_NumValue(til_Cost(sCostIncl)), til_NumValue(sal_MayViewProfit() ? gp : 0)}},
                    QString(), 4);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS059)
