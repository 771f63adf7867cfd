// "ALL Stores : Item Sales Summary": the trading summary of every trading
// store, or one, over a date range (sales, laybye payments, net sales after
// returns, payouts, card takings, cash to submit, returns) and the items
// each sold with today's on-hand and the store's selling price.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/StoreSummaries.h"
#include "reports/sales/TillReports.h"

namespace {

// Reads the list of stores, then works through them one at a time, gathering rows in two lists
// that are written to two temporary tables at the end. For each store, Extract sets the current
// branch code and name in member fields, and priceCode, branchTotals and itemsSold work from
// those. priceCode has to come before itemsSold, which uses the code it leaves in sDefPrice. A
// read that fails for one store ends the run before either table is filled.
const ReportFormSpec kSpec{.code = "RPS061",
                           .caption = "ALL Stores : Item Sales Summary",
                           .memo = "ALL Stores : Item Sales Summary",
                           .title = "ALL Stores : Item Sales Summary",
                           .confirm = "Print Report?",
                           .askTitle = "Info",
                           .printItem = "Print Report",
                           .waitMessage = "Report Printing. Please wait....",
                           .exitQuestion = "Exit Screen?",
                           .progress = {.total = true}};

// The trading branches under "All Branches"; every user starts on all of them.
constexpr BranchRule kBranches{.alwaysFirst = true};

// The codes 061-01 to 061-04 follow the order in which Extract reaches the reads.
const StoreReadError kBranchList{"061-01", "SQL Error on Table: SysBranch :-", "ReadBranches"};
const StoreReadError kPriceCode{"061-02", "SQL Error on Table: SysParameter", "Get_DefaultPrice"};
const StoreReadError kDocuments{"061-03", "SQL Error on Table: DOCHeader", "Read_Document_Info"};
const StoreReadError kItems{"061-04", "SQL Error Reading Data for STKMaster ", "Read_Stock_Movements"};

// Rounds to two decimals, applied after summing so that the rounding of single days does not add
// up.
double r2(double v) { return sg_RoundTo(2, v); }

class TfrmRPS061 : public TfrmReportBase {
public:
    TfrmRPS061() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", kBranches);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit *edFromDate, *edToDate;
    // The branch code, branch name and price code describe the store being worked on and change
    // with each turn of the loop in Extract.
    QString sDefPrice, sSourcebranch, sBRName, sTempTable, sTempTableA;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    // Has to run before each Extract, because the loop there overwrites sSourcebranch and leaves
    // the last store's code in it.
    void ReadCriteria() override { sSourcebranch = code(cmbBranch); }
    bool Validate() override {
        ClearStatus();
        if (edFromDate->text().trimmed().isEmpty()) return refuse(edFromDate, QStringLiteral("Enter the From Date"));
        if (edToDate->text().trimmed().isEmpty()) return refuse(edToDate, QStringLiteral("Enter the TO Date"));
        // Compares text, so the dates must be written year first with fixed widths for the order
        // to be right. The same day in both fields passes.
        if (edFromDate->text().trimmed() > edToDate->text().trimmed())
            return refuse(edToDate, QStringLiteral("From Date is AFTER the TO Date"));
        return true;
    }
    void AddCriteriaLines() override {
        line("SourceBranch", cmbBranch);
        line("Date Range", edFromDate->text().trimmed() + QStringLiteral("  -  ") + edToDate->text().trimmed());
    }
    bool Extract() override {
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        sTempTable = sg_TempTableName(QStringLiteral("RPS061"));
        sTempTableA = sg_TempTableName(QStringLiteral("RPS061A"));
        // Worked out before the loop, which replaces *ALL* in sSourcebranch with the code of the
        // first store.
        const bool all = sSourcebranch == QLatin1String("*ALL*");
        brt::db::ResultSet branches;
        // The category is tested here only for all stores. A single branch is read whatever its
        // category, and the loop decides whether to use it.
        if (!sto_Open(*this,
                      QStringLiteral("SELECT [Branch], [BRName], [ShortName], [BranchCategory] FROM SysBranch WITH (NOLOCK) WHERE [CO] = ") +
                          sg_Quoted(gCO) +
                          (all ? QStringLiteral(" AND [BranchCategory] <> 'H'") : QStringLiteral(" AND [Branch] = ") + sg_Quoted(sSourcebranch)) +
                          QStringLiteral(" ORDER BY [Branch]"),
                      kBranchList, branches))
            return false;
        // No field is to blame for an empty branch list, so there is no control to pass.
        if (branches.rowCount() == 0) return refuse(nullptr, QStringLiteral("No Records on File [SysBranch] "));
        std::vector<std::vector<QVariant>> headers, items;
        for (int b = 0; b < branches.rowCount(); ++b) {
            if (all) {
                // Counts from 1, so the last store brings the progress to its full total.
                StepProgress(b + 1, branches.rowCount());
            }
            // Matters when one branch was chosen, as the statement did not test its category then.
            // A branch of category H is passed over without an error, and both tables are filled
            // with no rows.
            if (branches.value(b, "BranchCategory").toString().trimmed() == QLatin1String("H")) continue;
            ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Info For: ") + branches.value(b, "ShortName").toString());
            sSourcebranch = branches.value(b, "Branch").toString();
            // Cut to the 50 characters of the BRName column in both tables.
            sBRName = branches.value(b, "BRName").toString().left(50);
            // The || chain keeps the order and stops at the first failure.
            if (!priceCode() || !branchTotals(from, to, headers) || !itemsSold(from, to, items)) return false;
        }
        // The second table is filled only if the first one was. The items were gathered store by
        // store; sorting by StockCode and then BRName puts the stores that sold the same item next
        // to each other.
        return sto_Fill(flow(), sTempTable, {{"BRName", "C", 50}, {"FromDate", "C", 10}, {"ToDate", "C", 10}, {"Sales", "F", 0}, {"Laybyes", "F", 0},
                                 {"TotalSales", "F", 0}, {"PayOuts", "F", 0}, {"CreditCards", "F", 0}, {"CashToSubmit", "F", 0},
                                 {"Exchanges", "F", 0}},
                    headers, QString(), 1) &&
               sto_Fill(flow(), sTempTableA, {{"BRName", "C", 50}, {"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"Description1", "C", 150},
                                  {"Onhand", "F", 0}, {"SaleQty", "F", 0}, {"SellIncl", "F", 0}},
                    items, QStringLiteral(" ORDER BY StockCode, BRName"), 2);
    }
    // The branch's selling price code (branch parameter 6); blank when none.
    bool priceCode() {
        brt::db::ResultSet rs;
        if (!sto_Open(*this,
                      QStringLiteral("SELECT [ParamValue] FROM SYSParameter WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                          QStringLiteral(" AND [Branch] = ") + sg_Quoted(sSourcebranch) +
                          QStringLiteral(" AND [ModCode] = '' AND [UserCode] = '' AND [ParamNo] = 6"),
                      kPriceCode, rs))
            return false;
        // Set to blank when the store has no such parameter, otherwise the code of the store
        // before it would be used for this one.
        sDefPrice = rs.rowCount() ? rs.value(0, "ParamValue").toString().trimmed() : QString();
        return true;
    }
    // The branch's totals over the days of the range that have documents;
    // none: no row.
    bool branchTotals(const QString& from, const QString& to, std::vector<std::vector<QVariant>>& headers) {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Document Information..."));
        std::vector<StoreDayTotals> days;
        if (!sto_DocumentTotals(*this, sSourcebranch, from, to, kDocuments, days)) return false;
        // Still a success: the store gets no totals row, but the caller goes on to its items.
        if (days.empty()) return true;
        StoreDayTotals t;
        for (const StoreDayTotals& d : days) {
            t.sales += d.sales;
            t.laybye += d.laybye;
            t.creditCards += d.creditCards;
            t.payOuts += d.payOuts;
            t.cashReturns += d.cashReturns;
        }
        // Returns are added, so they lower the figure when they are held as negative amounts.
        // Sales of 1000 and returns of -100 give net sales of 900, and with payouts of 50 and
        // cards of 300 the cash to submit is 550. Laybye payments are reported in their own column
        // and take no part in either figure.
        const double netSales = r2(t.sales + t.cashReturns), cashToSubmit = r2(netSales - (t.payOuts + t.creditCards));
        // The order must match the columns listed for the first table in Extract; net sales go
        // into TotalSales.
        headers.push_back({sBRName, from, to, til_NumValue(t.sales), til_NumValue(t.laybye), til_NumValue(netSales), til_NumValue(t.payOuts),
                           til_NumValue(t.creditCards), til_NumValue(cashToSubmit), til_NumValue(t.cashReturns)});
        return true;
    }
    bool itemsSold(const QString& from, const QString& to, std::vector<std::vector<QVariant>>& items) {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Stock Movement Information..."));
        brt::db::ResultSet rs;
        if (!sto_Open(*this, sto_ItemsSoldSql(sSourcebranch, from, to, sDefPrice), kItems, rs)) return false;
        // Adds to the rows of the stores before it, so the list must not be cleared here. The
        // store name leads each row because one table holds the items of several stores.
        for (int r = 0; r < rs.rowCount(); ++r)
            items.push_back({sBRName, rs.value(r, "StockCode"), rs.value(r, "LinkCode"), rs.value(r, "Description1"),
                             til_NumValue(rs.value(r, "Onhand").toDouble()), til_NumValue(r2(rs.value(r, "SaleQty").toDouble())),
                             til_NumValue(rs.value(r, "Incl").toDouble())});
        return true;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS061)
