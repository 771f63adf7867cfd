// "Report : Top Fast/Slow Moving Items Report": the N items of a branch that
// sold the most (or the least) in a date range by value, quantity or profit
// according to the daily sales statistics, with their on-hand, orders, daily
// rate, days of stock, quantity to order and over/under percentage.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysSTK.h"
#include "reports/stock/MovementReports.h"
#include "reports/stock/PricingReports.h"

#include <QCheckBox>
#include <algorithm>

namespace {

// The criteria alias is T1 because rankingQuery gives that name to STKMaster; T0 is the statistics
// table there.
const ReportFormSpec kSpec{.code = "RST056",
                           .caption = "Report : Top Fast/Slow Moving Items Report",
                           .title = "TOP FAST/SLOW MOVING ITEMS",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::StockAll, .alias = "T1"}};

using WorkColumn = ReportPrintFlow::WorkColumn;
// Extract builds each row as a plain list of 33 values in this order, without names. A column
// added, removed or moved here needs the same change in the list that Extract builds.
const std::vector<WorkColumn> kColumns = {
    {"StockCode", "C", 25}, {"LinkCode", "C", 25},  {"ItemCode", "C", 25},    {"Description1", "C", 150},
    {"Supplier", "C", 25},  {"SuppName", "C", 50},  {"DeptCode", "C", 10},    {"DeptName", "C", 50},
    {"Food", "C", 10},      {"FoodName", "C", 50},  {"Barcode", "C", 25},     {"Status", "C", 1},
    {"PackSize", "C", 10},  {"Qty", "F", 0},        {"TotRebAmnt", "F", 0},   {"LineTotExcl", "F", 0},
    {"TotCostExcl", "F", 0}, {"TotProfit", "F", 0}, {"NettProfit", "F", 0},   {"TotOnhand", "F", 0},
    {"Units", "I", 0},      {"UnitQty", "F", 0},    {"UnitOnhand", "F", 0},   {"MinQty", "F", 0},
    {"MaxQty", "F", 0},     {"PurOrder", "F", 0},   {"Days", "I", 0},         {"DailyRate", "F", 0},
    {"DaysStock", "F", 0},  {"ToOrder", "F", 0},    {"OverUnder", "F", 0},    {"Details", "C", 1},
    {"SortBy", "C", 1}};
// ReadCriteria copies the sort letter, the grouping flags and the item count into members.
// Validate, AddCriteriaLines and Extract work from those members, so it has to run before them.
// Extract then ranks the sales, looks up stock and orders per ranked item and writes the work
// table.
class TfrmRST056 : public TfrmReportBase {
public:
    TfrmRST056() : TfrmReportBase(kSpec) {
        cmbReportType = addCombo("cmbReportType", "Report Type", {"Fast Moving Items", "Slow Moving Items"});
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockOwnOrAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
        edNumItems = addNumberEdit("edNumItems", "Number of Items");
        edNumItems->setText(QStringLiteral("100"));
        cmbSort = addCombo("cmbSort", "Sort By", {"S - Sales Value", "Q - Quantity", "P - Profit"});
        cmbDetails = addCombo("cmbDetails", "Print Detail Lines", {"Y - YES", "N - NO"});
        chkIgnoreQuantities = addCheckBox("chkIgnoreQuantities", "Ignore Negative/Zero quantities");
        chkMiscItem = addCheckBox("chkMiscItem", "  Include Service/ Miscellaneous Items");
        chkSuppGroup = addCheckBox("chkSuppGroup", "Group Report By Supplier");
        chkDepartment = addCheckBox("chkDepartment", "Group Report By Department");
    }

private:
    BrtComboBox *cmbReportType, *cmbBranch, *cmbSort, *cmbDetails;
    QLineEdit *edFromDate, *edToDate, *edNumItems;
    QCheckBox *chkIgnoreQuantities, *chkMiscItem, *chkSuppGroup, *chkDepartment;
    QString sSortSeq, sDeptGroup;
    int sSuppGroup = 0, sItems = 0;

    void OnShow() override {
        setMonthToDate(edFromDate, edToDate);
        chkIgnoreQuantities->setChecked(true);
        // Ranking by profit shows the profit order: only for users who may see profit.
        if (!prc_ViewProfit() && cmbSort->count() == 3) cmbSort->removeItem(2);
        cmbReportType->setFocus();
    }
    void ReadCriteria() override {
        sSortSeq = code(cmbSort);
        sSuppGroup = chkSuppGroup->isChecked() ? 1 : 0;
        sDeptGroup = chkDepartment->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
        bool whole = false;
        // Text that is not a whole number, such as "12.5" or an empty field, makes the conversion
        // fail and leaves 0, which Validate refuses along with other counts below 10.
        sItems = edNumItems->text().trimmed().toInt(&whole);
        if (!whole) sItems = 0;
    }
    bool Validate() override {
        if (sItems < 10) {
            ClearStatus();
            return refuse(edNumItems, QStringLiteral("Number of Items must be a whole number of 10 or more"));
        }
        // The two groupings exclude each other because Extract can use just one row order and one
        // template per print.
        if (sSuppGroup == 1 && sDeptGroup == QLatin1String("Y")) {
            ClearStatus();
            ShowStatus(QStringLiteral("Error"), QStringLiteral("Please select either to group by Supplier OR Department, not both!"));
            return false;
        }
        return true;
    }
    void AddCriteriaLines() override {
        if (sSourceBranch == QLatin1String("*ALL*"))
            line("All Branches", cmbBranch);
        else
            line("Branch", cmbBranch);
        line("Report Type", QStringLiteral("Top [%1] ").arg(sItems) + cmbReportType->currentText());
        line("Date Range", QStringLiteral("[") + edFromDate->text() + QStringLiteral(" - ") + edToDate->text() + QLatin1Char(']'));
        // Prints the words behind the dash, so "Q - Quantity" appears as "Quantity".
        line("Sorted by", sg_GetTextAfter(cmbSort->currentText(), QStringLiteral("-")).trimmed());
    }
    // Returns the sales of the range as one row per grouped item, already sorted by the chosen
    // measure. A stock code can have several rows, for instance one per link code. The query sets
    // no limit on the rows; the wanted number of items is handed to mv_RankByStockCode in Extract
    // instead.
    QString rankingQuery() {
        // Joins the year-month period and the day into one text key, so that a date range can
        // cross months. Period 202403 and day 7 give 20240307. The leading zero is needed because
        // the keys compare as text: without it 2024037 would sort after 20240312.
        const QString dayKey = QStringLiteral("CAST(T0.PERIOD as VARCHAR(6)) + RIGHT('0' + CAST(T0.DAYNO AS VARCHAR(2)), 2)");
        QString sql = QStringLiteral(
                          "SELECT T0.StockCode, T0.LinkCode, T1.StockType, T1.Description1, T1.Supplier, T2.Name, T1.[Status], "
                          "T1.BarCode, T1.PackSize, T1.Units, T1.DeptCode, T1.Food, T1.MinQty, T1.MaxQty, T1.QtyDecimal, "
                          "T4.Description AS DeptName, T5.Description AS FoodName, SUM(T0.LinkQty) AS QTY, SUM(T0.RebateExcl) AS "
                          "TotRebAmnt, SUM(T0.SaleExcl) AS LineTotExcl, SUM(T0.SaleExcl - T0.SaleCostEx) AS Profit, "
                          "SUM(T0.SaleCostEx) AS TotCostExcl FROM STKDailyStats T0 WITH (NOLOCK) INNER JOIN STKMaster T1 WITH "
                          "(NOLOCK) ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.StockCode = T0.StockCode AND T1.LinkCode = "
                          "T0.LinkCode LEFT OUTER JOIN CRDMaster T2 WITH (NOLOCK) ON T2.CO = T0.CO AND T2.Account = T1.Supplier "
                          "LEFT OUTER JOIN STKDept T4 WITH (NOLOCK) ON T4.CO = T0.CO AND T4.DeptCode = T1.DeptCode LEFT OUTER "
                          "JOIN STKCategory0 T5 WITH (NOLOCK) ON T5.CO = T0.CO AND T5.Category0 = T1.Food WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch);
        // Stock types M and X take part just when the box is ticked.
        if (!chkMiscItem->isChecked()) sql += QStringLiteral(" AND T1.StockType NOT IN ('M','X')");
        sql += QStringLiteral(" AND ") + dayKey + QStringLiteral(" >= ") + sg_Quoted(sg_DateToYMD(edFromDate->text())) +
               QStringLiteral(" AND ") + dayKey + QStringLiteral(" <= ") + sg_Quoted(sg_DateToYMD(edToDate->text()));
        // The extra criteria belong to the WHERE clause and so must be added before GROUP BY.
        sql += criteriaSQL();
        sql += QStringLiteral(
            " GROUP BY T0.StockCode, T0.LinkCode, T1.StockType, T1.Description1, T1.Supplier, T2.Name, T1.[Status], T1.BarCode, "
            "T1.PackSize, T1.Units, T1.DeptCode, T1.Food, T1.MinQty, T1.MaxQty, T1.QtyDecimal, T4.Description, T5.Description");
        // The test applies to the total over the range, not to single days: 5 sold and 5 returned
        // add up to 0 and the row goes. This matters most for slow movers, where the ascending
        // order would otherwise put zero and negative totals at the top.
        if (chkIgnoreQuantities->isChecked()) sql += QStringLiteral(" HAVING SUM(T0.LinkQty) > '0'");
        // The same letter goes to mv_RankByStockCode, so the measure sorted on here has to agree
        // with the one used there. Any letter other than Q or P means sales value.
        const QString measure = sSortSeq == QLatin1String("Q")   ? QStringLiteral("SUM(T0.LinkQty)")
                                : sSortSeq == QLatin1String("P") ? QStringLiteral("SUM(T0.SaleExcl - T0.SaleCostEx)")
                                                                 : QStringLiteral("SUM(T0.SaleExcl)");
        // Equal measures are settled by the larger Units first and then by the codes, which keeps
        // the order of tied items the same from run to run.
        return sql + QStringLiteral(" ORDER BY ") + measure + (slow() ? QStringLiteral(" ASC") : QStringLiteral(" DESC")) +
               QStringLiteral(", T1.Units DESC, T0.StockCode, T0.LinkCode");
    }
    // Rests on "Slow Moving Items" being the second entry of the report type combo; reordering the
    // entries would reverse the ranking.
    bool slow() const { return cmbReportType->currentIndex() == 1; }
    // Returns false on a failed read, an empty result or a failed write, so no print plan is set
    // up in those cases. The ranking query runs before the work table is begun, so a range without
    // sales ends early with its message.
    bool Extract() override {
        brt::db::ResultSet rows;
        if (!mv_Read(rankingQuery(), rows, QStringLiteral("STKDAILYSTATS"), QStringLiteral("PrintReport"))) return false;
        if (rows.rowCount() == 0) {
            ClearStatus();
            ShowStatus(QStringLiteral("Error"), QStringLiteral("NO DATA FOUND"));
            return false;
        }
        // The ranked lines keep the totals of an item apart from its descriptive fields, which are
        // read from the row held in first.
        const std::vector<MovedItem> lines = mv_RankByStockCode(rows, sSortSeq, slow(), sItems);
        const int days = mv_WholeDays(edFromDate->text(), edToDate->text());
        if (!flow().BeginWorkTable(kColumns))
            return false;
        ClearStatus();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Processing : %1 Records....").arg(lines.size()));
        StartProgress();
        const QStringList texts = {"StockCode", "LinkCode", "Description1", "Supplier", "Name", "DeptCode", "DeptName",
                                   "Food", "FoodName", "BarCode", "Status", "PackSize"};
        for (size_t n = 0; n < lines.size(); ++n) {
            StepProgress(int(n) + 1, int(lines.size()));
            const MovedItem& l = lines[n];
            // Looks a value up by the column name of the ranking query, so each name used here has
            // to stay in that SELECT list, including QtyDecimal and Units, which steer the
            // calculation.
            const auto field = [&](const char* c) { return l.first[size_t(rows.indexOf(QLatin1String(c)))]; };
            const int dec = field("QtyDecimal").toInt();
            const int units = field("Units").toInt();
            double onhand = 0, onOrder = 0;
            try {
                // The look-up returns the on-hand and leaves the quantity on order in the global
                // gRetValue[1]. That value has to be read before another call can overwrite it.
                // Both are rounded to the item's own number of decimals.
                onhand = sg_RoundTo(dec, sk_GetOnhandStock(field("StockCode").toString(), QString(), sSourceBranch, QString()));
                onOrder = sg_RoundTo(dec, gRetValue[1]);
            } catch (const brt::db::DbError&) {
                return false;  // the look-up showed its error
            }
            // With 120 sold in 30 days the rate is 4 a day. No quantity or no days gives 0 instead
            // of a division by zero.
            const double rate = l.qty != 0 && days != 0 ? sg_RoundTo(dec, l.qty / days) : 0;
            // An on-hand of 60 at a rate of 4 lasts 15 days. The rate is tested after rounding, so
            // one that rounds to 0 also gives 0 days instead of a division by zero.
            const double daysStock = onhand != 0 && rate != 0 ? sg_RoundTo(dec, onhand / rate) : 0;
            // The need is the quantity sold in the range less what is on hand and on order: 120 -
            // 60 - 20 = 40. A negative result means that stock and orders exceed those sales.
            const double toOrder = l.qty - onhand - onOrder;
            // The same need as a percentage of the sales: 40 of 120 is 33.333. With 150 on hand
            // the need is -50 and the percentage -41.667. Without sales it is 0.
            const double overUnder = l.qty != 0 && toOrder != 0 ? sg_RoundTo(3, toOrder / l.qty * 100) : 0;
            std::vector<QVariant> v;
            v.reserve(kColumns.size());
            for (const QString& c : texts) v.push_back(field(c.toLatin1().constData()));
            // The printed code goes in as the third value, behind StockCode and LinkCode, because
            // ItemCode is the third work column. The text fields after it move up by one and so
            // line up with theirs.
            v.insert(v.begin() + 2, mv_PrintCode(field("StockCode").toString(), field("LinkCode").toString()));
            // The two profits differ by the rebate: sales of 100 at a cost of 70 with a rebate of
            // 5 give TotProfit 30 and NettProfit 35.
            v.insert(v.end(), {l.qty, l.reb, l.excl, l.cost, l.excl - l.cost, l.excl - l.cost + l.reb, onhand});
            v.push_back(units);
            // A pack size of no units prints no unit figures.
            v.push_back(units ? sg_RoundTo(2, l.qty / units) : 0.0);
            v.push_back(units ? sg_RoundTo(2, onhand / units) : 0.0);
            v.insert(v.end(), {field("MinQty").toDouble(), field("MaxQty").toDouble(), onOrder});
            v.push_back(days);
            v.insert(v.end(), {rate, daysStock, toOrder, overUnder});
            v.push_back(code(cmbDetails));
            v.push_back(sSortSeq);
            if (!AddWorkValues(v)) return false;
        }
        EndProgress();
        if (!flow().EndWorkTable()) return false;
        // Grouped templates print the groups in turn, the ranking order within each.
        const QString order = sSuppGroup == 1            ? QStringLiteral(" ORDER BY Supplier, RecID")
                              : sDeptGroup == QLatin1String("Y") ? QStringLiteral(" ORDER BY DeptCode, RecID")
                                                          : QStringLiteral(" ORDER BY RecID");
        prc_ReadWorkTable(plan(), mv_ColumnNames(kColumns),
                          {"TotCostExcl"}, {"TotProfit", "NettProfit"}, order);
        // Chosen by the same tests as the row order above. A template with groups needs the rows
        // of a group next to each other, so the two choices must change together.
        plan().templateName = sSuppGroup == 1 ? QStringLiteral("RST056") : sDeptGroup == QLatin1String("Y") ? QStringLiteral("RST056B") : QStringLiteral("RST056A");
        return true;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST056)
