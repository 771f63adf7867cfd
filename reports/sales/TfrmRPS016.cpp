// "Wallet Linked Account : Sales Stats": what the documents of the wallet
// service's debtor account (branch parameter 53) sold, by item, by supplier
// and item, or by the customer's cellphone and item, with the average price
// paid beside the item's current selling price.
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysCrd.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/TillReports.h"

#include <map>

namespace {

// Sums the document lines of one debtor account and sets the average price paid against the price
// valid today. The chosen report format is a row of kSelections, which supplies the extra grouping
// column, the print template and the final sort order. AddCriteriaLines stores that choice in
// sRepSel, and extraction() and Extract read it, so it has to run before them. Extract then works
// out prices and discounts for each group and fills the work table.
const ReportFormSpec kSpec{.code = "RPS016",
                           .caption = "Wallet Linked Account : Sales Stats",
                           .memo = "Wallet Linked Accounts : Sales Report",
                           .title = "Wallet Linked Account : Sales Stats",
                           .confirm = "Begin Printing Report ?",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads..."};

// One report format. lead is pasted in front of the column list, so it must end in a comma and
// space, or be empty. orderBy names columns of the work table and therefore carries no query
// alias.
struct Selection {
    const char* letter;
    const char* lead;  // the grouping column before the item's
    const char* templateName;
    const char* orderBy;
};
// The letters must match the codes in the Report Selection combo, and Extract also tests for 'I'
// and 'C' directly.
const Selection kSelections[] = {{"S", "", "RPS016A", " ORDER BY StockCode"},
                                 {"I", "T2.Supplier, ", "RPS016B", " ORDER BY Supplier, StockCode, LinkCode"},
                                 {"C", "T0.CellPhone, ", "RPS016C", " ORDER BY CellPhone, StockCode"}};

class TfrmRPS016 : public TfrmReportBase {
public:
    TfrmRPS016() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        cmbReportSelection = addCombo("cmbReportSelection", "Report Selection",
                                      {"S - Item Sales Summary", "I - Items Sales By Supplier", "C - Items Sales By Cellphone (Customer)"});
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        edAccount = addAccountEdit("edAccount", "Wallet Account", AccountRule{.lookup = AccountLookup::Debtor});
    }

private:
    BrtComboBox *cmbBranch, *cmbReportSelection;
    QLineEdit *edFromDate, *edToDate, *edAccount;
    // Points into the constant table above, so it is never null and owns nothing. The first row
    // applies until AddCriteriaLines sets another.
    const Selection* sRepSel = &kSelections[0];

    void OnShow() override {
        // Each showing of the form puts the account from the branch parameter back in the field.
        // The lookup is given only the field, so the text has to be set first.
        edAccount->setText(sfbrt_GetParamValue(QStringLiteral("BRANCH"), 53).trimmed());
        accountLookUp(edAccount);
        sr_Today({edFromDate, edToDate});
        cmbReportSelection->setFocus();
    }
    bool Validate() override {
        if (edFromDate->text().trimmed().isEmpty()) return refuse(edFromDate, QStringLiteral("Enter the From Date"));
        if (edToDate->text().trimmed().isEmpty()) return refuse(edToDate, QStringLiteral("Enter the To Date"));
        // An index of -1 means that nothing is selected in the combo.
        if (cmbReportSelection->currentIndex() < 0) return refuse(cmbReportSelection, QStringLiteral("Select a Report Format"));
        // The query filters on the account without a test for empty, so a run without one is
        // refused here; the message names the parameter that fills the field.
        if (edAccount->text().trimmed().isEmpty())
            return refuse(edAccount, QStringLiteral("No Wallet Linked Account Selected. See Branch Param[53]"));
        return true;
    }
    void AddCriteriaLines() override {
        // If no letter matches, the earlier choice stays in force.
        for (const Selection& s : kSelections)
            if (code(cmbReportSelection) == QLatin1String(s.letter)) sRepSel = &s;
        if (sSourceBranch != QLatin1String("*ALL*")) line("Source Branch", cmbBranch);
        line("From Date", edFromDate->text().trimmed());
        line("To Date", edToDate->text().trimmed());
        line("Wallet Account", accountLine(edAccount));
    }
    QString extraction() const {
        const QString group = QLatin1String(sRepSel->lead) + QStringLiteral("T1.StockCode, T1.LinkCode, T1.Description1, T1.Barcode, T3.Excl, T3.Incl");
        QString sql = QStringLiteral("SELECT ") + group;
        // Each pair is a column of the document lines and the alias under which Extract reads its
        // sum.
        const char* const sums[][2] = {{"Quantity", "Quantity"},         {"LineTotalExcl", "TotalExcl"}, {"LineTotalIncl", "TotalIncl"},
                                       {"TotalCostExcl", "TotalCostExcl"}, {"TotalCostIncl", "TotalCostIncl"}, {"Profit", "Profit"}};
        for (const auto& s : sums)
            sql += QStringLiteral(", ") + sal_SignedSum(QStringLiteral("T1.") + QLatin1String(s[0]), QStringLiteral("T1.TxTp")) +
                   QStringLiteral(" AS ") + QLatin1String(s[1]);
        // Item and price records come from the stock branch, whichever source branch was chosen,
        // and the price is the one valid today, not on the day of sale.
        const QString stock = sg_Quoted(gStockBranch), today = sg_Quoted(sg_GetDate(0));
        // The current selling price: the price row of the branch's price code
        // valid today, the latest one where several are.
        const QString valid = QStringLiteral("%1.FromDate <= %2 AND (%1.ToDate = '' OR %1.ToDate >= %2)");
        // The inner joins drop lines whose item has no stock record or no price valid today. An
        // empty ToDate means a price without an end. NOT EXISTS keeps a price row only if no other
        // valid one starts later or, on the same start date, has a higher RecID: of two open
        // prices from January and March, March's stays. Without it, each sale would be counted
        // once per valid price.
        sql += QStringLiteral(
                   " FROM DOCHeader T0 INNER JOIN DOCDetails T1 ON T1.CO = T0.CO AND T1.SourceBranch = T0.SourceBranch AND "
                   "T1.TxTp = T0.TxTp AND T1.DocNo = T0.DocNo INNER JOIN STKMaster T2 ON T2.CO = T1.CO AND T2.Branch = ") +
               stock +
               QStringLiteral(" AND T2.StockCode = T1.StockCode AND T2.LinkCode = T1.LinkCode INNER JOIN STKPrice T3 ON T3.CO = T1.CO "
                              "AND T3.Branch = ") +
               stock + QStringLiteral(" AND T3.StockCode = T1.StockCode AND T3.LinkCode = T1.LinkCode AND T3.PriceCode = ") +
               sg_Quoted(sfbrt_GetParamValue(QStringLiteral("BRANCH"), 6).trimmed()) + QStringLiteral(" AND ") +
               valid.arg(QStringLiteral("T3"), today) +
               QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM STKPrice P WHERE P.CO = T3.CO AND P.Branch = T3.Branch AND P.StockCode = "
                              "T3.StockCode AND P.LinkCode = T3.LinkCode AND P.PriceCode = T3.PriceCode AND ") +
               valid.arg(QStringLiteral("P"), today) +
               QStringLiteral(" AND (P.FromDate > T3.FromDate OR (P.FromDate = T3.FromDate AND P.RecID > T3.RecID)))") +
               QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.SourceBranch = ") + sg_Quoted(sSourceBranch);
        sql += QStringLiteral(" AND T0.TranDate >= ") + sg_Quoted(edFromDate->text().trimmed()) + QStringLiteral(" AND T0.TranDate <= ") +
               sg_Quoted(edToDate->text().trimmed()) + QStringLiteral(" AND T0.Account = ") + sg_Quoted(edAccount->text().trimmed()) +
               QStringLiteral(" GROUP BY ") + group;
        return sql;
    }
    bool Extract() override {
        brt::db::ResultSet rs;
        // A failed read ends the run: no report over an empty table.
        if (!til_Open(*this, extraction(), QStringLiteral("DocHeader"), QStringLiteral("PrintSalesSupplierReport"), rs)) return false;
        // No field is at fault, hence the nullptr. The run ends before a work table is begun.
        if (rs.rowCount() == 0) return refuse(nullptr, QStringLiteral("No Data Found for Selected Date Range"));
        if (!BeginWorkTable({{"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"PrintCode", "C", 25}, {"Description1", "C", 150},
                             {"Barcode", "C", 25}, {"Supplier", "C", 10}, {"SuppName", "C", 50}, {"CellPhone", "C", 20},
                             {"Quantity", "F", 0}, {"PriceExcl", "F", 0}, {"PriceIncl", "F", 0}, {"TotalExcl", "F", 0},
                             {"TotalIncl", "F", 0}, {"Excl", "F", 0}, {"Incl", "F", 0}, {"Discount", "F", 0},
                             {"TotalDiscount", "F", 0}, {"TotalCostExcl", "F", 0}, {"TotalCostIncl", "F", 0}, {"Profit", "F", 0}}))
            return false;
        const bool bySupplier = *sRepSel->letter == 'I', byCell = *sRepSel->letter == 'C';
        // Despite its name, this flag comes from the profit right and hides the cost columns and
        // the profit together.
        const bool cost = sal_MayViewProfit();
        std::map<QString, QString> names;  // supplier -> name, looked up once each
        for (int r = 0; r < rs.rowCount(); ++r) {
            const auto text = [&](const char* c) { return rs.value(r, c).toString(); };
            const auto num = [&](const char* c) { return rs.value(r, c).toDouble(); };
            const double qty = num("Quantity"), incl = num("Incl");
            // A group whose quantities net to nothing has no average price.
            const double priceExcl = qty != 0 ? num("TotalExcl") / qty : 0, priceIncl = qty != 0 ? num("TotalIncl") / qty : 0;
            // The average saving per unit against today's price. With 4 units sold for 90 and a
            // price of 25, the average is 22.50, the discount 2.50 and the total 10. It is
            // negative when customers paid more than today's price. For a net quantity of 0 it
            // equals the full price, but the total discount is still 0.
            const double discount = incl - priceIncl;
            QString supplier, suppName;
            // Supplier is in the query only for format I, so it is read only then; the other
            // formats store blanks.
            if (bySupplier) {
                supplier = text("Supplier");
                // The name is written straight into the map entry, so a supplier whose name stays
                // empty is not looked up again for its next item.
                auto [it, fresh] = names.try_emplace(supplier);
                if (fresh) crd_GetCreditorName(supplier, it->second);
                suppName = it->second;
            }
            const QString link = text("LinkCode");
            // The values follow the column list above by position. CellPhone is read only for
            // format C, the one whose query selects it.
            if (!AddWorkValues({text("StockCode"), link, link.trimmed().isEmpty() ? text("StockCode") : link, text("Description1"),
                                text("Barcode"), supplier, suppName, byCell ? text("CellPhone") : QString(), til_NumValue(qty),
                                til_NumValue(priceExcl), til_NumValue(priceIncl), til_NumValue(num("TotalExcl")),
                                til_NumValue(num("TotalIncl")), til_NumValue(num("Excl")), til_NumValue(incl), til_NumValue(discount),
                                til_NumValue(qty * discount), til_NumValue(cost ? num("TotalCostExcl") : 0),
                                til_NumValue(cost ? num("TotalCostIncl") : 0), til_NumValue(cost ? num("Profit") : 0)}))
                return false;
        }
        // Set on each run, because the format may have changed since the last one.
        plan().templateName = QLatin1String(sRepSel->templateName);
        return EndWorkTable(QLatin1String(sRepSel->orderBy));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS016)
