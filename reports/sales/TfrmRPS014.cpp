// "Sales on Items with Line Discount": every document line of a branch and
// date range that carries a line discount, as stored (no sign), with its
// margins.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/TillReports.h"

namespace {

// Lists discounted document lines one for one, without grouping or netting. Validate checks the
// dates, then Extract builds one query from the form's fields, stops if it finds nothing, writes
// the criteria lines and copies each row to the work table. On the way it adds a printable code, a
// readable discount and a GP figure, and puts 0 in place of amounts the user may not see. The
// order set by the query is kept through the work table's RecID.
const ReportFormSpec kSpec{.code = "RPS014",
                           .caption = "Sales on Items with Line Discount",
                           .memo = "List of Items sold with a Line Discount",
                           .title = "Sales on Items with Line Discount",
                           .confirm = "Begin Printing Report ?",
                           .printItem = "Print Report",
                           .waitMessage = "Printing Report. Please wait....."};

// "10 %" for a percentage, "5 (V)" for a value, nothing for another type.
QString discountText(const QString& type, double value) {
    // Format 'g' with 6 keeps six significant digits and drops trailing zeros, so 7.50 prints as
    // "7.5". From a million upwards it switches to exponent form: 1234567 gives "1.23457e+06".
    const QString number = QString::number(value, 'g', 6);
    if (type == QLatin1String("P")) return number + QStringLiteral(" %");
    if (type == QLatin1String("V")) return number + QStringLiteral(" (V)");
    // The text stays empty for other types, but the raw number still reaches the work table in
    // DiscountValue.
    return {};
}

class TfrmRPS014 : public TfrmReportBase {
public:
    TfrmRPS014() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginHeadOfficeY);
        cmbTill = addLoadedCombo("cmbTill", "Till Number", "POSTILLMASTER", "ALL TILLS");
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        // The account is optional: Extract filters on it, and prints it with the debtor's name,
        // only when the field is not empty.
        edAccount = addAccountEdit("edAccount", "Account No.",
                                   {.lookup = AccountLookup::Debtor, .nameCaption = "Debtors Name", .clearPanel = true});
    }

private:
    BrtComboBox *cmbBranch, *cmbTill;
    QLineEdit *edFromDate, *edToDate, *edAccount;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    bool Validate() override {
        // Extract puts both dates in its WHERE without testing them for empty, so it relies on
        // this check to stop an incomplete range.
        return sal_CheckDates(*this, edFromDate, edToDate,
                              {"Enter the FROM DATE", "Enter the TO DATE", "The FROM DATE Cannot be After the TO DATE"});
    }
    bool Extract() override {
        // Removes a message such as "NO DATA FOUND" left by an earlier run before the new one
        // starts.
        ClearStatus();
        // Trimmed once here, so the query and the printed criteria use exactly the same values.
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed(), account = edAccount->text().trimmed();
        // The header supplies only the name, but the inner join also means that a line without a
        // matching header is left out. All four key columns are needed, since a document number
        // alone need not be unique across branches and types. NOLOCK reads without waiting for
        // writers, so lines of a transaction still in progress can appear.
        QString sql = QStringLiteral(
                          "SELECT T0.[TillNo], T0.[TranDate], T0.[TxTp], T0.[Account], T1.[Name], T0.[DocNo], T0.[StockCode], "
                          "T0.[LinkCode], T0.[Description1], T0.[Description2], T0.[Quantity], T0.[PriceExcl], T0.[PriceIncl], "
                          "T0.[DiscountType], T0.[DiscountValue], T0.[LineDiscount], T0.[LineVAT], T0.[LineTotalExcl], "
                          "T0.[LineTotalIncl], T0.[CostExcl], T0.[CostIncl], T0.[TotalCostExcl], T0.[TotalCostIncl], T0.[Profit] "
                          "FROM DOCDetails T0 WITH (NOLOCK) INNER JOIN DOCHeader T1 WITH (NOLOCK) ON (T1.[CO] = T0.[CO]) AND "
                          "(T1.[Branch] = T0.[Branch]) AND (T1.[TxTp] = T0.[TxTp]) AND (T1.[DocNo] = T0.[DocNo]) WHERE T0.[CO] = ") +
                      sg_Quoted(gCO);
        // "*ALL*" is every branch, as the item says.
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.[SourceBranch] = ") + sg_Quoted(sSourceBranch);
        // Both dates are inclusive. "<> 0" keeps negative discounts as well as positive ones, and
        // drops lines where LineDiscount is null.
        sql += QStringLiteral(" AND T0.[TranDate] >= ") + sg_Quoted(from) + QStringLiteral(" AND T0.[TranDate] <= ") + sg_Quoted(to) +
               QStringLiteral(" AND T0.[LineDiscount] <> 0");
        if (code(cmbTill) != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.[TillNo] = ") + sg_Quoted(code(cmbTill));
        if (!account.isEmpty()) sql += QStringLiteral(" AND T0.[Account] = ") + sg_Quoted(account);
        // Branch follows DocNo so that documents of one day with the same number in different
        // branches do not have their lines mixed; LineNo then keeps the lines of each in sequence.
        sql += QStringLiteral(" ORDER BY T0.[TranDate], T0.[DocNo], T0.[Branch], T0.[LineNo]");
        brt::db::ResultSet rs;
        if (!til_Open(*this, sql, QStringLiteral("DOCDetails"), QStringLiteral("Extract_Data"), rs)) return false;
        // Checked before the criteria lines and the work table are begun, so a range without
        // discounts ends with the message alone.
        if (rs.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("NO DATA FOUND FOR SELECTED DATE RANGE"));
            return false;
        }
        line("Selected Dates", from + QStringLiteral(" - ") + to);
        line("Selected Till", cmbTill);
        if (!account.isEmpty()) line("Selected Account", account + QStringLiteral(" / ") + AccountName(edAccount)->text());
        // The column order is a contract with AddWorkValues below, which passes its values without
        // names. A column added here needs its value at the same place there.
        if (!BeginWorkTable({{"TillNo", "C", 5},          {"TranDate", "C", 10},       {"TxTp", "C", 6},
                             {"Account", "C", 10},        {"Name", "C", 50},           {"DocNo", "C", 15},
                             {"StockCode", "C", 25},      {"LinkCode", "C", 25},       {"PrintCode", "C", 25},
                             {"Description1", "C", 150},  {"Description2", "C", 150},  {"Quantity", "F", 0},
                             {"PriceExcl", "F", 0},       {"PriceIncl", "F", 0},       {"DiscountType", "C", 20},
                             {"DiscountValue", "F", 0},   {"LineDiscount", "F", 0},    {"LineVAT", "F", 0},
                             {"LineTotalExcl", "F", 0},   {"LineTotalIncl", "F", 0},   {"CostExcl", "F", 0},
                             {"CostIncl", "F", 0},        {"TotalCostExcl", "F", 0},   {"TotalCostIncl", "F", 0},
                             {"Profit", "F", 0},          {"GP", "F", 0}}))
            return false;
        // Cost and profit print only for a user who may see them.
        const bool cost = til_MayViewCost(), profit = sal_MayViewProfit();
        StartProgress();
        for (int r = 0; r < rs.rowCount(); ++r) {
            // r counts from 0, so r + 1 makes the last step equal the total: 200 of 200, not 199
            // of 200.
            StepProgress(r + 1, rs.rowCount());
            const auto text = [&](const char* c) { return rs.value(r, c).toString(); };
            const auto num = [&](const char* c) { return rs.value(r, c).toDouble(); };
            // A hidden amount becomes 0 and not a blank, so it looks the same as a true zero. The
            // caller passes the right that applies: cost for the four cost columns, profit for
            // Profit.
            const auto money = [&](const char* c, bool shown) { return til_NumValue(shown ? num(c) : 0); };
            // PrintCode is the link code, or the stock code when the link code is blank or only
            // spaces. GP is worked out from the line's own Profit and LineTotalExcl and follows
            // the profit right, because it would otherwise reveal the hidden profit.
            if (!AddWorkValues({text("TillNo"), text("TranDate"), text("TxTp"), text("Account"), text("Name"), text("DocNo"),
                                text("StockCode"), text("LinkCode"),
                                text("LinkCode").trimmed().isEmpty() ? text("StockCode") : text("LinkCode"), text("Description1"),
                                text("Description2"), til_NumValue(num("Quantity")), til_NumValue(num("PriceExcl")),
                                til_NumValue(num("PriceIncl")), discountText(text("DiscountType"), num("DiscountValue")),
                                til_NumValue(num("DiscountValue")), til_NumValue(num("LineDiscount")), til_NumValue(num("LineVAT")),
                                til_NumValue(num("LineTotalExcl")), til_NumValue(num("LineTotalIncl")), money("CostExcl", cost),
                                money("CostIncl", cost), money("TotalCostExcl", cost), money("TotalCostIncl", cost),
                                money("Profit", profit), til_NumValue(profit ? til_GP(num("Profit"), num("LineTotalExcl")) : 0)}))
                return false;
        }
        EndProgress();
        // Sorting by RecID returns the rows in the order they were added, which is the query's
        // order by date, document and line.
        return EndWorkTable(QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS014)
