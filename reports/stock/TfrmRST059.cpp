// "Request For PickUp Slip": the stock of the stock branch valued at a date,
// one line per item and balance row, with its unit cost, rebate, nett cost
// and selling price, for a request to collect damaged stock.
#include "core/SessionState.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/DataModules.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockValuation.h"

#include <QRadioButton>

namespace {

// The criteria alias T0 has to stay the name that Extract gives STKMASTER, because criteriaSQL()
// is appended to that query.
const ReportFormSpec kSpec{.code = "RST059",
                           .caption = "Request For PickUp Slip",
                           .memo = "Print a Detailed Stock List Of Damages For PickUp.",
                           .title = "Request For PickUp Slips",
                           .confirm = "Begin Report?",
                           .waitMessage = "",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

// The hooks build on each other. ReadCriteria stores the cost choice and the item filter, Validate
// has the date worked out into `at`, and Extract uses these to pick the balance table and its
// columns. Extract then prices and values the rows in C++, writes them to a work table and hands
// the report a select on that table instead of the first query.
class TfrmRST059 : public TfrmReportBase {
public:
    TfrmRST059() : TfrmReportBase(kSpec) {
        cmbWH = addWarehouseCombo("Warehouse");
        edits.date = addDateEdit("edDate", "Valuation Date");
        const auto costs = addRadioButtons("Cost", {{"rbLastCost", "  Last Cost"}, {"rbAvgCost", "  Average Cost"}}, 1);
        rbLastCost = costs[0];
        edits.period = addTextEdit("edPeriod", "Period", true);
        edits.day = addTextEdit("edDay", "Day", true);
        cmbSelectItems = addCombo("cmbSelectItems", "Select Items", stv_SelectItems());
        // Has to come after the date, period and day edits are created, since it receives the
        // whole struct and would otherwise get unset pointers.
        stv_WatchDate(*this, edits, kBlankDate);
    }

private:
    // Passed to both stv_WatchDate and stv_CheckDate, so the two calls cannot drift apart.
    static constexpr const char* kBlankDate = "300010";
    BrtComboBox *cmbWH, *cmbSelectItems;
    QRadioButton* rbLastCost;
    ValuationDateEdits edits;
    // Handed to stv_CheckDate in Validate and read all through Extract: its period, its date and
    // its current-period flag decide which balances and costs are used.
    ValuationDate at;
    QString sSelectItem, sPRCode, sUseCost;

    void OnShow() override {
        // Copied when the form is shown. The price lookup and the criteria line both use this
        // copy, so they name the same price code.
        sPRCode = gPriceCode;
        stv_ShowToday(edits);
        edits.date->setFocus();
    }
    void ReadCriteria() override {
        ClearStatus();
        // One letter drives both the printed "Cost Used" line and the choice of cost column in
        // Extract. Whatever is not Last Cost counts as average.
        sUseCost = rbLastCost->isChecked() ? "L" : "A";
        sSelectItem = code(cmbSelectItems);
    }
    bool Validate() override { return stv_CheckDate(*this, edits, sWH, kBlankDate, at); }
    void AddCriteriaLines() override {
        line("Valuation Date", edits.date->text());
        line("Warehouse", cmbWH);
        line("Selling Price", sPRCode);
        line("Cost Used", sUseCost == "L" ? "Last Cost Excl" : "Average Cost Excl");
    }
    bool Extract() override {
        const QString co = sg_Quoted(gCO), period = sg_Quoted(QString::number(at.ap));
        // The chosen warehouse limits the balance rows; the daily costs join
        // outside, so an item without them is listed, and marked.
        QString sql = "SELECT T0.STOCKCODE, T0.LINKCODE, T0.STOCKTYPE, T0.DESCRIPTION1, "
                      " T0.LASTCOSTEXCL, T0.AVGCOSTEXCL, T0.REBATEAVGEXCL, "
                      " T0.UNITS, "
                      " T1.ONHAND AS CURRONHAND, "
                      " T1." + stv_DayColumn("ONHAND", at) + " AS HISTONHAND," +
                      " T2." + stv_DayColumn("LASTCOST", at) + " AS HISTLASTCOST," +
                      " T2." + stv_DayColumn("AVGCOST", at) + " AS HISTAVGCOST, " +
                      " T2." + stv_DayColumn("REBAVG", at) + " AS HISTREBATE, T2.RecID AS COSTROW " +
                      " FROM STKMASTER T0 WITH (NOLOCK) " + " INNER JOIN " + stv_BalanceTable(at).toUpper() +
                      " T1 WITH (NOLOCK) ON  T1.CO = T0.CO  AND T1.BRANCH = T0.BRANCH  AND T1.STOCKCODE = T0.STOCKCODE ";
        // This and the warehouse test extend the ON clause of the balance join, so they must be
        // added before the text of the next join. The current period is read without a period
        // test.
        if (!at.currentPeriod) sql += " AND T1.AP = " + period;
        // With *ALL* an item gives one line for every warehouse balance row it has, and the lines
        // are not added together.
        if (sWH != "*ALL*") sql += " AND T1.WH = " + sg_Quoted(sWH);
        // The period test belongs in the ON clause. In the WHERE clause it would fail on the nulls
        // of an item without daily costs and drop that item from the list.
        sql += " LEFT OUTER JOIN STKDAILYCOSTS T2 WITH (NOLOCK) ON  T2.CO = T0.CO  AND T2.BRANCH = T0.BRANCH  AND "
               "T2.STOCKCODE = T0.STOCKCODE  AND T2.LINKCODE = T0.LINKCODE  AND T2.PERIOD = " + period +
               " WHERE T0.CO = " + co + " AND T0.BRANCH = " + sg_Quoted(gStockBranch) + " AND T0.STOCKTYPE IN ('P','N')" +
               criteriaSQL();
        brt::db::ResultSet rows;
        try {
            rows = gData.Brantel.OpenDataSet(sql);
        } catch (const brt::db::DbError& e) {
            sg_ShowError("300001", "SQL Error reading STKMASTER : " + kCR + e.message(), ReportCode(), "PrintReport");
            return false;
        }
        // An empty result is reported but does not stop the run: the work table is still built,
        // without rows, and the report opens on it.
        if (rows.empty()) ShowStatus("Error", "No Stock Master Records on File");
        // The price valid today (the first valid row, as everywhere), and a
        // parent priced by its first pack in the log-in branch.
        ValuationPriceBook prices;
        // Loaded for the stock branch, the same branch that prices.excl() is asked for in the row
        // loop.
        if (!prices.load(gStockBranch, sPRCode)) return false;
        // Maps a stock code to the stock code and link code of the pack that stands in for the
        // parent when it is priced.
        QHash<QString, std::pair<QString, QString>> firstPack;
        try {
            const auto packs = gData.Brantel.OpenDataSet(
                "SELECT STOCKCODE, LINKCODE FROM STKMASTER WITH (NOLOCK) WHERE CO = " + co + " AND Branch = " +
                sg_Quoted(gBranch) + " AND StockType <> 'P' ORDER BY STOCKCODE, UNITS, LINKCODE");
            // The query sorts by UNITS and then LINKCODE, and the first row of a stock code wins.
            // With packs of 6 and 1 units, the pack of 1 is kept; between equal units the lower
            // link code is.
            for (int r = 0; r < packs.rowCount(); ++r)
                if (!firstPack.contains(packs.value(r, 0).toString()))
                    firstPack.insert(packs.value(r, 0).toString(), {packs.value(r, 0).toString(), packs.value(r, 1).toString()});
        } catch (const brt::db::DbError& e) {
            sg_ShowError("300014", "SQL Error on Table: STKMASTER :-" + kCR + e.message(), ReportCode(), "GetChildItem");
            return false;
        }
        // The column order is a contract with the row loop, which fills `values` by position: two
        // texts, eight amounts, then the flag. A new column has to go in at the same place in
        // both.
        if (!BeginWorkTable({{"StockCode", "C", 25}, {"Description1", "C", 150}, {"Onhand", "F", 0}, {"CostExcl", "F", 0},
                             {"RebAmnt", "F", 0}, {"NettCost", "F", 0}, {"SellExcl", "F", 0}, {"CostValue", "F", 0},
                             {"NettCostValue", "F", 0}, {"SellValue", "F", 0}, {"NoDailyCost", "C", 1}}))
            return false;
        // Today and later in the current period read today's balance and
        // the master's costs; any earlier day its day columns.
        const bool now = at.currentPeriod && at.date >= sg_GetDate(0);
        // Counts printed lines only, because rows refused by the item filter leave the loop before
        // the count is raised.
        int noCost = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            StepProgress(r + 1, rows.rowCount());
            // A null turns into 0 here, so an item without daily costs is valued at zero instead
            // of stopping the run.
            const auto number = [&](const char* c) { return rows.value(r, c).toDouble(); };
            const double onhand = number(now ? "CURRONHAND" : "HISTONHAND");
            const double rebate = number(now ? "REBATEAVGEXCL" : "HISTREBATE");
            const double cost = now ? number(sUseCost == "L" ? "LASTCOSTEXCL" : "AVGCOSTEXCL")
                                    : number(sUseCost == "L" ? "HISTLASTCOST" : "HISTAVGCOST");
            // Tests the row id of the daily costs and not the cost itself, so a real cost of 0 is
            // not mistaken for a missing row. Costs taken from the master count as found.
            const bool costFound = now || !rows.value(r, "COSTROW").isNull();
            // Has to wait until the on-hand for the valuation date is known, as the filter judges
            // that quantity and not today's.
            if (!stv_SelectItemPasses(sSelectItem, onhand)) continue;
            const QString stock = rows.value(r, "STOCKCODE").toString();
            std::pair<QString, QString> priced{stock, rows.value(r, "LINKCODE").toString()};
            if (rows.value(r, "STOCKTYPE").toString() == "P") priced = firstPack.value(stock);
            const double sell = prices.excl(gStockBranch, priced.first, priced.second);
            const double nett = cost - rebate;
            if (!costFound) ++noCost;
            std::vector<QVariant> values{stock, rows.value(r, "DESCRIPTION1").toString()};
            // The order is that of the work table's amount columns. With 10 on hand, cost 50,
            // rebate 5 and price 80, nett is 45 and the three values are 500, 450 and 800.
            for (double v : {onhand, cost, rebate, nett, sell, onhand * cost, onhand * nett, onhand * sell})
                values.push_back(stv_AmountValue(v));
            values.push_back(QString(costFound ? "N" : "Y"));
            if (!AddWorkValues(values))
                return false;
        }
        EndProgress();
        if (!EndWorkTable()) return false;
        // Added here and not in AddCriteriaLines because the count is known only after the loop.
        if (noCost > 0)
            line("Valued at Zero Cost", QString("%1 lines without daily costs for period %2").arg(noCost).arg(at.ap));
        // The names must match those given to BeginWorkTable. The second list singles out the
        // columns that hold a cost or a rebate or are worked out from one; the on-hand and selling
        // columns stay out of it.
        return UseSelect(stv_WorkTableSelect(sTempFileName,
                                             {"StockCode", "Description1", "Onhand", "CostExcl", "RebAmnt", "NettCost", "SellExcl",
                                              "CostValue", "NettCostValue", "SellValue", "NoDailyCost"},
                                             {"CostExcl", "RebAmnt", "NettCost", "CostValue", "NettCostValue"},
                                             " WITH (NOLOCK)"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST059)
