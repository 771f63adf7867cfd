// "Reports : Items Not Sold Since": the items whose last document line is
// dated on or before a chosen date, or that no document ever carried, with
// their supplier, buyer, on-hand and its value at average cost.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/MovementReports.h"
#include "reports/stock/PricingReports.h"
#include "reports/stock/StockReports.h"

namespace {

// The criteria alias T0 is the name Extract gives STKMaster in its query. The two have to stay the
// same, because criteriaSQL() is added to that query's WHERE clause.
const ReportFormSpec kSpec{.code = "RST055",
                           .caption = "Reports : Items Not Sold Since",
                           .memo = "Print a Report of Items Not Sold Since Selected Date",
                           .title = "Items Not Sold Since",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Printing Report.....",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

// Extract fills these columns by position from its SELECT list, so the order here and the order
// there have to match: the seventh SELECT value, cost times on-hand, lands in TotalValue. Add or
// move a column in both places.
const std::vector<ReportPrintFlow::WorkColumn> kColumns = {
    {"StockCode", "C", 25}, {"Description1", "C", 150}, {"Barcode", "C", 25},   {"Supplier", "C", 25},
    {"SupplierName", "C", 50}, {"AvgCostExcl", "F", 0}, {"TotalValue", "F", 0}, {"BuyerCode", "C", 10},
    {"BuyerName", "C", 50}, {"TranDate", "C", 10},      {"Onhand", "F", 0},     {"Details", "C", 1}};

// The position of a pair is the index of its entry in the sequence combo, and Extract uses that
// index to pick the clause. The T0 columns named here also stand in Extract's GROUP BY, as SQL
// requires for sorting a grouped query; a new sequence needs its column there too. Sorting by
// TranDate puts items without a document line first, since their date is an empty string.
const std::pair<const char*, const char*> kSequences[] = {
    {"A - Last Sale Date (Oldest to Latest)", " ORDER BY TranDate "},
    {"S - Stock Code", " ORDER BY T0.STOCKCODE"},
    {"D - Description", " ORDER BY T0.DESCRIPTION1"},
    {"T - Department", " ORDER BY T0.DEPTCODE, T0.STOCKCODE"},
    {"C - Creditor", " ORDER BY T0.SUPPLIER, T0.STOCKCODE"},
    {"H - Head Group (Category1)", " ORDER BY T0.FOOD, T0.STOCKCODE"},
    {"1 - Super Group (Category2)", " ORDER BY T0.CATEGORY1, T0.STOCKCODE"},
    {"2 - Category (Category3)", " ORDER BY T0.CATEGORY2, T0.STOCKCODE"},
    {"3 - Sub-Category (Category4)", " ORDER BY T0.CATEGORY3, T0.STOCKCODE"}};

// The constructor builds the controls and Extract reads them straight from the form. The selected
// branch arrives through sSourceBranch, and a combo entry is reduced to its short form by code().
class TfrmRST055 : public TfrmReportBase {
public:
    TfrmRST055() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockOwnOrAll);
        edDate = addDateEdit("edDate", "Items Not Sold Since");
        QStringList sequences;
        // The combo is filled from kSequences itself, so entry and clause cannot drift apart.
        for (const auto& [item, order] : kSequences) sequences << QLatin1String(item);
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", sequences);
        cmbOptions = addCombo("cmbOptions", "Report Options", stk_OnhandOptionItems(), 1);
        cmbType = addCombo("cmbType", "Report Type", {"S - Summary", "D - Detail"});
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", "CRDBUYERS", "Buyers", "H");
    }

private:
    BrtComboBox *cmbBranch, *cmbSortSeq, *cmbOptions, *cmbType, *cmbBuyer;
    QLineEdit* edDate;

    void OnShow() override { edDate->setText(sg_GetDate(-30)); }
    void AddCriteriaLines() override {
        line("Sort Sequence", cmbSortSeq);
        line("Source Branch", cmbBranch);
        line("Selected Items", cmbOptions);
        line("Selected Buyer", cmbBuyer);
        line("Items Not Sold Since", edDate->text());
    }
    // Builds one grouped SELECT and lets the server insert its result into the work table. The
    // join to DocDetails repeats an item once per document line, which is why on-hand is taken
    // with MAX: an item with 12 on hand and 5 lines gives 12, where SUM would give 60. An item
    // without an on-hand row counts as 0.
    bool Extract() override {
        // The last document line of an item in its branch, of any type; an
        // item no document ever carried has none and counts as not sold.
        QString sql = QStringLiteral(
                          "SELECT T0.StockCode, T0.Description1, T0.Barcode, T0.Supplier, T2.Name, T0.AvgCostExcl, "
                          "T0.AvgCostExcl * ISNULL(MAX(T4.Onhand), 0), COALESCE(T3.BuyerCode, '') AS BuyerCode, "
                          "COALESCE(T3.BuyerName, '') AS BuyerName, COALESCE(MAX(T1.TranDate), '') AS TranDate, "
                          "ISNULL(MAX(T4.Onhand), 0) AS Onhand, ") +
                      sg_Quoted(code(cmbType) == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("Y")) +
                      QStringLiteral(" FROM STKMaster T0 LEFT JOIN DocDetails T1 ON T0.CO = T1.CO AND T0.Branch = T1.SourceBranch AND "
                                     "T0.StockCode = T1.StockCode LEFT OUTER JOIN CRDMaster T2 ON T2.CO = T0.CO AND T2.ACCOUNT = "
                                     "T0.Supplier LEFT OUTER JOIN CRDBUYERS T3 ON T3.CO = T0.CO AND T3.BuyerCode = T2.Buyer LEFT "
                                     "OUTER JOIN ") +
                      mv_OnhandByCode(sSourceBranch) +
                      QStringLiteral(" T4 ON T4.CO = T0.CO AND T4.StockCode = T0.StockCode WHERE T0.CO = ") + sg_Quoted(gCO);
        // For *ALL* the branch condition is left out. The branch is not grouped on either, so rows
        // of several branches whose grouped columns agree become one line with the latest date
        // among them.
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch);
        sql += QStringLiteral(" AND T0.StockType NOT IN ('C','K','M') AND T0.Status NOT IN ('X','D')") + criteriaSQL();
        // Buyers are reached through the supplier by outer joins, so an item whose supplier has no
        // buyer has a null code here. Choosing a buyer drops such items, while *ALL* keeps them.
        if (const QString buyer = code(cmbBuyer); buyer != QLatin1String("*ALL*"))
            sql += QStringLiteral(" AND BuyerCode = ") + sg_Quoted(buyer);
        // The date is tested in HAVING because it concerns the latest line of the whole group.
        // With the 15th chosen, an item with lines on the 10th and the 20th has a maximum of the
        // 20th and stays out; a WHERE test on the lines would have let it in through the 10th.
        sql += QStringLiteral(
            " GROUP BY T0.StockCode, T0.Description1, T0.Barcode, T0.AvgCostExcl, T0.Supplier, T2.Name, T0.DEPTCODE, T0.FOOD, "
            "T0.CATEGORY1, T0.CATEGORY2, T0.CATEGORY3, T0.CATEGORY4, T3.BuyerCode, T3.BuyerName HAVING (MAX(T1.TranDate) <= ") +
               sg_Quoted(edDate->text()) + QStringLiteral(" OR MAX(T1.TranDate) IS NULL)");
        // An empty comparison means no on-hand filter. The text continues the HAVING clause with
        // AND, so it has to come before ORDER BY.
        if (const QString comparison = stk_OnhandComparison(code(cmbOptions)); !comparison.isEmpty())
            sql += QStringLiteral(" AND ISNULL(MAX(T4.Onhand), 0) ") + comparison;
        // A combo without a selection has index -1, which the maximum turns into 0, the first
        // sequence.
        sql += QLatin1String(kSequences[std::max(cmbSortSeq->currentIndex(), 0)].second);
        ClearStatus();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Selecting Items....."));
        // One statement fills the table in the sequence's order.
        if (!flow().BeginWorkTable(kColumns) ||
            !AddWorkRow(QStringLiteral("INSERT INTO ") + sTempFileName + QStringLiteral(" (") +
                        mv_ColumnNames(kColumns).join(QStringLiteral(", ")) + QStringLiteral(") ") + sql) ||
            !flow().EndWorkTable(QStringLiteral(" ORDER BY RecID")))
            return false;
        // Reading by RecID repeats the order in which the rows were inserted, so the chosen
        // sequence reaches the print without being sorted again.
        prc_ReadWorkTable(plan(), mv_ColumnNames(kColumns), {"AvgCostExcl", "TotalValue"}, {}, QStringLiteral(" ORDER BY RecID"));
        return true;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST055)
