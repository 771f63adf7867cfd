// "Stock Reports : Price List Report": every selected item of a branch (or
// of all branches) with its supplier and buyer and its selling prices
// including VAT for the price codes 01, 02 and 03, each asked of the
// database's GetSellPrice.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

// Copies the selected items into a work table and prices them one at a time on the way. Extract
// reads the items with one joined query, then for each row calls sellPrice once per entry of
// kPriceCodes and appends the results to the row's fixed values. Cost grows with the selection:
// 200 items mean 600 calls to the database. A failed item query ends the run, while a failed price
// does not.
const ReportFormSpec kSpec{.code = "RST068",
                           .caption = "Stock Reports : Price List Report",
                           .memo = "Print a Stock Item Price List - by Buyer",
                           .title = "Price List Report",
                           .printItem = "Print Report",
                           .waitMessage = "",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::Stock, .alias = "T0"},
                           .progress = {.total = true}};

// The order must match the Sell01, Sell02 and Sell03 columns of the work table, since prices are
// appended by position. Another code needs another column at the end of that list.
const char* const kPriceCodes[] = {"01", "02", "03"};

class TfrmRST068 : public TfrmReportBase {
public:
    TfrmRST068() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Branch", BranchPreset::Stock);
        cmbStatus = addCombo("cmbStatus", "Item Status",
                             {"*ALL* - Status(s)", "X - Archived", "A - Active", "H - On-Hold", "R - Restricted",
                              "D - Pending Delete"});
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", "CRDBUYERS", "Buyers", "H");
    }

private:
    BrtComboBox *cmbBranch, *cmbStatus, *cmbBuyer;

    // The price including VAT GetSellPrice gives; 0 without a row or after
    // the error dialog.
    double sellPrice(const QString& branch, const QString& stockCode, const QString& linkCode, const char* priceCode) {
        // The exception is caught here, not in Extract, so one price that cannot be read does not
        // abandon the rows already written.
        try {
            const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(
                QStringLiteral("Exec GetSellPrice ") +
                QStringList{sg_Quoted(gCO), sg_Quoted(branch), sg_Quoted(stockCode), sg_Quoted(linkCode),
                            sg_Quoted(QLatin1String(priceCode))}
                    .join(QLatin1Char(',')));
            // Only the first row's INCL column is used.
            return rs.rowCount() > 0 ? rs.value(0, QStringLiteral("INCL")).toDouble() : 0.0;
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKPrice :-\r") + e.message(),
                         QStringLiteral("RST068"), QStringLiteral("Get_Sell_Price"));
            return 0;
        }
    }
    bool Extract() override {
        // The buyer is found through the item's supplier, not on the item itself. The outer joins
        // keep items whose supplier, buyer or branch name is missing, with those fields blank.
        // BuyerType is tested in the join for the same reason: in the WHERE clause it would drop
        // items without a matching buyer.
        QString sql = QStringLiteral(
                          "SELECT T0.Branch, T3.ShortName, T0.StockCode, T0.LinkCode, T0.Description1, T0.Status, T0.Units, "
                          "T0.PackCase, T0.Supplier, T1.Name, T1.Buyer, T2.BuyerName FROM STKMaster T0 WITH (NOLOCK) "
                          "LEFT OUTER JOIN CRDMaster T1 WITH (NOLOCK) ON (T1.CO = T0.CO) AND (T1.Account = T0.Supplier) "
                          "LEFT OUTER JOIN CRDBuyers T2 WITH (NOLOCK) ON (T2.CO = T1.CO) AND (T2.BuyerCode = T1.Buyer) AND "
                          "(T2.BuyerType = 'H') LEFT OUTER JOIN SYSBranch T3 WITH (NOLOCK) ON (T3.CO = T0.CO) AND "
                          "(T3.Branch = T0.Branch) WHERE T0.CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T0.StockType <> 'P'");
        sql += branchCondition(QStringLiteral("T0.Branch"), QStringLiteral("Branch"));
        // *ALL* adds neither a condition nor a criteria line; the buyer filter below follows the
        // same rule.
        if (const QString status = code(cmbStatus); status != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.STATUS IN (") + sg_Quoted(status) + QLatin1Char(')');
            line("Item Status", cmbStatus);
        }
        if (const QString buyer = code(cmbBuyer); buyer != QLatin1String("*ALL*")) {
            // The test is on the supplier's row, so choosing a buyer also leaves out items with no
            // supplier record, which *ALL* would list.
            sql += QStringLiteral(" AND T1.BUYER IN (") + sg_Quoted(buyer) + QLatin1Char(')');
            line("Buyer", cmbBuyer);
        }
        sql += criteriaSQL();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Reading Data....."));
        brt::db::ResultSet source;
        try {
            source = gData.Brantel.OpenDataSet(sql);
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKMASTER :-\r") + e.message(),
                         QStringLiteral("RST068"), QStringLiteral("PrintReport"));
            return false;
        }
        // An empty selection stops here, before the work table is begun.
        if (source.rowCount() == 0) return false;
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Into Report...."));
        plan().templateName = QStringLiteral("RST068R");
        // The first twelve columns take the fixed values built in the loop, in this order, and the
        // last three take the prices.
        if (!BeginWorkTable({{"BRANCH", "C", 25}, {"BRNAME", "C", 50}, {"STOCKCODE", "C", 25}, {"LINKCODE", "C", 25},
                             {"DESCRIPTION1", "C", 150}, {"STATUS", "C", 1}, {"BUYER", "C", 25}, {"BUYERNAME", "C", 50},
                             {"SUPPLIER", "C", 50}, {"NAME", "C", 50}, {"UNITS", "I", 0}, {"PACKCASE", "I", 0},
                             {"Sell01", "F", 0}, {"Sell02", "F", 0}, {"Sell03", "F", 0}}))
            return false;
        StartProgress();
        const int rows = source.rowCount();
        for (int r = 0; r < rows; ++r) {
            StepProgress(r + 1, rows);
            const auto text = [&](const char* column) { return source.value(r, QLatin1String(column)).toString(); };
            const QString branch = text("Branch"), stockCode = text("StockCode"), linkCode = text("LinkCode");
            // Units and PackCase go into integer columns, and the conversion cuts off a fraction
            // rather than rounding, so 12.9 becomes 12.
            std::vector<QVariant> values{branch, text("ShortName"), stockCode, linkCode, text("Description1"), text("Status"),
                                         text("Buyer"), text("BuyerName"), text("Supplier"), text("Name"),
                                         qint64(source.value(r, QStringLiteral("Units")).toDouble()),
                                         qint64(source.value(r, QStringLiteral("PackCase")).toDouble())};
            // Branch, stock code and link code come from the item's own row, so in a run over
            // several branches each item is priced for its own branch.
            for (const char* priceCode : kPriceCodes) values.push_back(sellPrice(branch, stockCode, linkCode, priceCode));
            if (!AddWorkValues(values))
                return false;
        }
        EndProgress();
        ClearStatus();
        return EndWorkTable();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST068)
