// "Sales Analysis History": each item's till sales of a date range beside
// its sales of the same dates one year before, with its buyer and supplier.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/TillReports.h"

#include <QDate>
#include <map>
#include <vector>

namespace {

// Compares the sales of a date range with the same range a year earlier and gives one row per
// stock code. Extract drives the run: currentYear fills a map of items and records the order of
// their codes, previousYear adds the older figures to the entries already in that map, and the
// result is then written to the work table. The map sorts by code, so order_ is what carries the
// first query's sequence through to the output. currentYear must run first, because it decides
// which items exist.
const ReportFormSpec kSpec{.code = "RPS013",
                           .caption = "Sales Analysis History",
                           .memo = "Print a Sales Analysis History Report",
                           .title = "Sales Analysis History Report",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = ""};

// A debit line counts for the item, any other against it.
QString signedSum(const QString& value) {
    // arg() fills both %1 markers with the same expression, and the parentheses make the minus
    // apply to the whole of it. With a 'D' line of 100 and another line of 30 the sum is 100 - 30
    // = 70. A null DrCr also falls to the ELSE branch and is subtracted.
    return QStringLiteral("SUM(CASE WHEN T0.DrCr = 'D' THEN %1 ELSE (%1) * -1 END)").arg(value);
}

// The same day one year before; 29 February becomes 28 February.
QString yearBefore(const QString& date) {
    // Text that does not parse as yyyy/MM/dd gives an invalid QDate and so an empty string, which
    // is why the pattern has to match what the date fields hold.
    return QDate::fromString(date, QStringLiteral("yyyy/MM/dd")).addYears(-1).toString(QStringLiteral("yyyy/MM/dd"));
}

// The running totals for one stock code. The amounts start at 0 through their initialisers, so an
// item without sales a year ago shows 0 in the previous columns.
struct Item {
    QString link, description, buyer, buyerName, supplier, suppName;
    double excl = 0, profit = 0, prevExcl = 0, prevProfit = 0;
};

class TfrmRPS013 : public TfrmReportBase {
public:
    TfrmRPS013() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockAllHeadOffice);
        cmbDetails = addCombo("cmbDetails", "Print Details", {"Y - Yes", "N - No"});
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", "CRDBUYERS", "Buyers", "H");
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
    }

private:
    BrtComboBox *cmbBranch, *cmbDetails, *cmbBuyer;
    QLineEdit *edFromDate, *edToDate;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        cmbBranch->setFocus();
    }
    // Both dates are needed: the previous year is the same range moved back.
    bool Validate() override {
        return sal_CheckDates(*this, edFromDate, edToDate,
                              {"Please Enter The From Date!", "Please Enter The To Date!", "From Date Cannot Exceed To Date!"});
    }
    std::vector<QString> order_;  // stock codes in the order the first query gave them
    // Returns false only when the query could not be opened. A query without rows returns true and
    // leaves the map empty, so Extract can tell a failed read from a period without sales.
    bool currentYear(std::map<QString, Item>& items) {
        QString sql = QStringLiteral(
            "SELECT T1.StockCode, T1.LinkCode, T1.StockType, T1.Description1, T1.Supplier, T2.Name, T1.[Status], T1.DeptCode, "
            "T1.Units, T1.Food, T4.Description AS DeptName, T5.Description AS FoodName, T6.BuyerCode, T6.BuyerName, ");
        // The aliases matter: the loop below and the one in previousYear read LineTotExcl and
        // TotProfit by these names.
        sql += signedSum(QStringLiteral("T0.Quantity")) + QStringLiteral(" AS Qty, ") +
               signedSum(QStringLiteral("(T0.RebAmnt *  T0.Quantity)")) + QStringLiteral(" AS TotRebAmnt, ") +
               signedSum(QStringLiteral("T0.LineTotalExcl")) + QStringLiteral(" AS LineTotExcl, ") +
               signedSum(QStringLiteral("T0.TotalCostExcl")) + QStringLiteral(" AS TotCostExcl, ") +
               signedSum(QStringLiteral("T0.Profit")) + QStringLiteral(" AS TotProfit");
        // The buyer is reached through the item: its supplier in CRDMASTER names a buyer, and
        // CRDBUYERS is read for type 'H'. These are outer joins, so a sale whose item has no
        // supplier or buyer still counts as long as no buyer was chosen.
        sql += QStringLiteral(
            " FROM DOCDETAILS T0 LEFT OUTER JOIN DOCHEADER T3 ON T3.CO = T0.CO AND T3.BRANCH = T0.BRANCH AND T3.DOCNO = T0.DOCNO "
            "AND T3.TXTP = T0.TXTP LEFT OUTER JOIN STKMASTER T1 ON T1.CO = T0.CO AND T1.BRANCH = T3.SOURCEBRANCH AND "
            "T1.STOCKCODE = T0.STOCKCODE AND T1.LINKCODE = T0.LINKCODE LEFT OUTER JOIN CRDMASTER T2 ON T1.CO = T2.CO AND "
            "T1.SUPPLIER = T2.ACCOUNT LEFT OUTER JOIN CRDBUYERS T6 ON T6.CO = T2.CO AND T6.BUYERCODE = T2.BUYER AND "
            "T6.BUYERTYPE = 'H' LEFT OUTER JOIN STKDEPT T4 ON T1.CO = T4.CO AND T1.DEPTCODE = T4.DEPTCODE LEFT OUTER JOIN "
            "STKCATEGORY0 T5 ON T1.CO = T5.CO AND T1.FOOD = T5.Category0 WHERE T0.CO = ") +
               sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T3.SOURCEBRANCH"), QStringLiteral("Branch"));
        sql += QStringLiteral(" AND T0.TXTP IN ('POSCSH','POSASL','POSCSR','POSART') ");
        sql += dateConditions(QStringLiteral("T0.TRANDATE"), QStringLiteral("T0.TRANDATE"), edFromDate, edToDate);
        // The buyer the user chose restricts the items.
        if (code(cmbBuyer) != QLatin1String("*ALL*")) {
            // A condition on an outer-joined column also removes the rows where the join found
            // nothing, so items without a buyer drop out here.
            sql += QStringLiteral(" AND T6.BUYERCODE = ") + sg_Quoted(code(cmbBuyer));
            line("Buyer", cmbBuyer);
        }
        sql += criteriaSQL();
        // Grouping by link code, supplier and units can return several rows for one stock code,
        // which the loop below merges. The sort order decides both which of them comes first and
        // the order of the report.
        sql += QStringLiteral(
            " GROUP BY T1.STOCKCODE, T1.LINKCODE, T1.STOCKTYPE, T1.DESCRIPTION1, T4.DESCRIPTION, T5.DESCRIPTION, T1.[STATUS], "
            "T1.SUPPLIER, T2.NAME, T1.DEPTCODE, T1.FOOD, T1.UNITS, T6.BUYERCODE, T6.BUYERNAME ORDER BY T1.UNITS DESC, "
            "T1.SUPPLIER, T1.STOCKCODE, T1.LINKCODE ");
        brt::db::ResultSet rs;
        if (!til_Open(*this, sql, QStringLiteral("DOCDETAILS"), QStringLiteral("PrintReport"), rs)) return false;
        // One line per stock code: the first row (most units first) names it.
        for (int r = 0; r < rs.rowCount(); ++r) {
            const auto text = [&](const char* c) { return rs.value(r, c).toString(); };
            // try_emplace leaves an existing entry alone and reports whether the code is new. The
            // descriptive fields are set for a new code only, while the amounts are added for each
            // row: two link codes of one stock code with 60 and 40 become one item with 100.
            auto [it, fresh] = items.try_emplace(text("StockCode"));
            if (fresh) order_.push_back(it->first);
            if (fresh)
                it->second = {text("LinkCode"), text("Description1"), text("BuyerCode"), text("BuyerName"), text("Supplier"),
                              text("Name")};
            it->second.excl += rs.value(r, "LineTotExcl").toDouble();
            it->second.profit += rs.value(r, "TotProfit").toDouble();
        }
        return true;
    }
    // The same range one year before, for the listed stock codes, in one pass.
    bool previousYear(std::map<QString, Item>& items) {
        // This query reads a single table without an alias, so the "T0." that signedSum puts
        // before DrCr has to be stripped.
        QString sql = QStringLiteral(" SELECT StockCode, ") + signedSum(QStringLiteral("LineTotalExcl")).replace(QStringLiteral("T0."), QString()) +
                      QStringLiteral(" AS LineTotExcl, ") + signedSum(QStringLiteral("Profit")).replace(QStringLiteral("T0."), QString()) +
                      QStringLiteral(" AS TotProfit  FROM DocDetails  WHERE CO = ") + sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND SourceBranch = ") + sg_Quoted(sSourceBranch);
        // Both ends move back a year and both are inclusive. The chosen buyer is not repeated in
        // this WHERE; it takes effect through the map, which holds only codes that passed it.
        sql += QStringLiteral(" AND TxTp IN ('POSCSH','POSASL','POSCSR','POSART')  AND TranDate >= ") +
               sg_Quoted(yearBefore(edFromDate->text().trimmed())) + QStringLiteral(" AND TranDate <= ") +
               sg_Quoted(yearBefore(edToDate->text().trimmed())) + QStringLiteral(" GROUP BY StockCode ");
        brt::db::ResultSet rs;
        if (!til_Open(*this, sql, QStringLiteral("DOCDETAILS"), QStringLiteral("PrintReport"), rs)) return false;
        // find() is used rather than operator[], so that a code sold only in the previous year is
        // skipped instead of being added as a nameless item.
        for (int r = 0; r < rs.rowCount(); ++r)
            if (auto it = items.find(rs.value(r, "StockCode").toString()); it != items.end()) {
                it->second.prevExcl += rs.value(r, "LineTotExcl").toDouble();
                it->second.prevProfit += rs.value(r, "TotProfit").toDouble();
            }
        return true;
    }
    bool Extract() override {
        std::map<QString, Item> items;
        // The member outlives a run. Without this, a second run would list the codes of the first
        // again, and items[] below would create blank entries for them.
        order_.clear();
        if (!currentYear(items)) return false;
        // Without items there is nothing to compare, so the second query is skipped. The run still
        // goes on and produces an empty work table.
        if (items.empty()) ShowStatus(QStringLiteral("Error"), QStringLiteral("No Details found for selected dates"));
        else if (!previousYear(items)) return false;
        if (!BeginWorkTable({{"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"Description1", "C", 150}, {"BuyerCode", "C", 25},
                             {"BuyerName", "C", 50}, {"Supplier", "C", 25}, {"SuppName", "C", 50}, {"LineTotExcl", "F", 0},
                             {"TotProfit", "F", 0}, {"PrevLineTotExcl", "F", 0}, {"PrevTotProfit", "F", 0}, {"Details", "C", 1}}))
            return false;
        const QString details = til_YN(code(cmbDetails) == QLatin1String("Y"));
        // A user without the right gets 0 in both profit columns. The columns themselves stay,
        // because the values below are matched to the column list by position.
        const bool profit = sal_MayViewProfit();
        for (const QString& stockCode : order_) {
            // The lookup never inserts here: a code enters order_ only at the moment its entry is
            // created in the map.
            const Item& i = items[stockCode];
            if (!AddWorkValues({stockCode, i.link, i.description, i.buyer, i.buyerName, i.supplier, i.suppName, til_NumValue(i.excl),
                                til_NumValue(profit ? i.profit : 0), til_NumValue(i.prevExcl), til_NumValue(profit ? i.prevProfit : 0),
                                details}))
                return false;
        }
        return EndWorkTable();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS013)
