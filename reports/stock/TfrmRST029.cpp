// "Selling Prices by Supplier": every selected item of one branch or of all
// branches, grouped by supplier, with its on-hand today, its costs and
// rebates, its selling price of the log-in's default price code and its GP
// on cost and on cost less rebate. Parents are not listed: their on-hand is
// broken into whole packs of their child items, largest first.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SysServerDate.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysCrd.h"
#include "reports/stock/PricingReports.h"
#include "reports/stock/StockValuation.h"
#include "reports/stock/SupplierPrices.h"

#include <QRadioButton>

#include <cmath>
#include <map>

namespace {

// Lists stock items with their costs, selling price and on-hand under their supplier. Extract
// reads the items joined to their suppliers, loads the on-hand figures once, and turns each
// selected item into a PriceRow. An ordinary item goes straight to keep(), while a parent goes to
// childRows(), which splits its on-hand over its children and keeps those instead. keep() merges
// repeated items across branches in rows_, and writeRows() copies the result to the work table at
// the end. The lookup maps belong to one run and are cleared when Extract starts.
const ReportFormSpec kSpec{.code = "RST029",
                           .caption = "Selling Prices by Supplier",
                           .memo = "Print a Detailed Item Selling Price Report grouped by Supplier",
                           .title = "Selling Prices by Supplier",
                           .printItem = "Print Report",
                           .waitMessage = "",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

class TfrmRST029 : public TfrmReportBase {
public:
    TfrmRST029() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Stock Branch", BranchPreset::Stock);
        cmbWH = addWarehouseCombo("Warehouse");
        cmbSelectItems = addCombo("cmbSelectItems", "Select Items", stv_SelectItems());
        rbCost = addRadioButtons("Costs", {{"rbLastCost", "  Last Cost"}, {"rbAvgCost", "  Average Cost"}});
    }

private:
    BrtComboBox *cmbBranch, *cmbWH, *cmbSelectItems;
    std::vector<QRadioButton*> rbCost;
    QString sSelectItem, sUseCost;
    std::vector<PriceRow> rows_;
    std::map<std::pair<QString, QString>, size_t> seen_;      // stock and link code -> row
    std::map<std::pair<QString, QString>, double> onhand_;    // branch and stock code -> on-hand today
    // Filled by supplier() on first use, so the buyer and rebate lookups run once for each
    // supplier and not for each item.
    std::map<QString, std::pair<QString, double>> suppliers_;  // supplier -> buyer name, rebate %

    void ReadCriteria() override {
        sSelectItem = code(cmbSelectItems);
        // Button 1 is Average Cost, in the order given to addRadioButtons. Anything else counts as
        // last cost.
        sUseCost = rbCost[1]->isChecked() ? QStringLiteral("A") : QStringLiteral("L");
    }
    bool Validate() override {
        ClearStatus();
        if (sWH.trimmed().isEmpty()) return refuse(cmbWH, QStringLiteral("Select a Valid Warehouse or ALL Warehoused"));
        return true;
    }
    void AddCriteriaLines() override {
        line("Warehouse", cmbWH);
        line("Selling Price", gPriceCode);
        line("Costs Used", sUseCost == QLatin1String("L") ? QStringLiteral("LAST COST") : QStringLiteral("AVERAGE COST"));
    }
    // A stock and link code met again (another branch) adds its on-hand only.
    void keep(PriceRow&& row) {
        // The key is copied out before the row is moved away. On a repeat, the prices, costs and
        // supplier of the first row stay: 5 on hand in one branch and 3 in another give one row
        // with 8.
        const auto key = std::make_pair(row.stockCode, row.linkCode);
        if (const auto it = seen_.find(key); it != seen_.end()) {
            rows_[it->second].onhand += row.onhand;
            return;
        }
        // Must come before push_back, as the size at this point is the index the new row will get.
        seen_[key] = rows_.size();
        rows_.push_back(std::move(row));
    }
    // The returned reference stays valid while further suppliers are added, because std::map does
    // not move its elements.
    const std::pair<QString, double>& supplier(const QString& account) {
        if (const auto it = suppliers_.find(account); it != suppliers_.end()) return it->second;
        QString buyer;
        crd_GetAccountBuyer(account, buyer);
        // Copied from the shared return array before the rebate lookup runs, so the name does not
        // depend on what later calls leave there.
        const QString buyerName = gRetText[1];
        // A blank account skips the lookup, and a lookup that fails gives a rebate of 0.
        const double rebate = !account.trimmed().isEmpty() && crd_GetRebateSummed(account) ? gRetValue[1] : 0.0;
        return suppliers_[account] = {buyerName, rebate};
    }
    // Whole packs of the parent's on-hand, largest first; false on a read error.
    bool childRows(const QString& branch, const PriceRow& parent, double vatRate) {
        brt::db::ResultSet kids;
        try {
            // The shared column list is written for the alias T0. This query has no alias, so the
            // prefix is removed. The descending Units order is what makes the split below start
            // with the largest pack.
            kids = gData.Brantel.OpenDataSet(QStringLiteral("SELECT ") + QString::fromLatin1(kSupplierPriceItemColumns).remove(QStringLiteral("T0.")) +
                                             QStringLiteral(" FROM STKMaster WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO) +
                                             QStringLiteral(" AND Branch = ") + sg_Quoted(branch) + QStringLiteral(" AND StockCode = ") +
                                             sg_Quoted(parent.stockCode) +
                                             QStringLiteral(" AND StockType = 'C' AND [Status] <> 'X' ORDER BY Units DESC"));
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("300014"), QStringLiteral("SQL Error on Table: STKMaster :-\r") + e.message(),
                         QStringLiteral("RST029"), QStringLiteral("ProcessChildItems"));
            return false;
        }
        // Counts in ten-thousandths as a whole number, so that a tiny floating-point error cannot
        // lose a pack: 11.99999999 becomes 120000, which is one full pack of 12.
        qint64 remaining = std::llround(parent.onhand * 10000);
        for (int k = 0; k < kids.rowCount(); ++k) {
            // Children are priced at the branch the report reads.
            PriceRow child = prc_PricedRow(kids, k, branch, vatRate, sUseCost == QLatin1String("L"));
            const qint64 units = std::llround(child.units);
            qint64 packs = 0;
            // A child with 0 units gets 0 packs, which also avoids a division by zero.
            if (units != 0 && kids.value(k, QStringLiteral("Status")).toString().trimmed() != QLatin1String("X")) {
                // With 29 on hand and packs of 12, 6 and 1, remaining starts at 290000. The 12
                // takes 2 packs and leaves 50000, the 6 takes none, and the 1 takes 5. Integer
                // division drops part packs, and what is left after the last child is not listed.
                packs = remaining / units / 10000;
                remaining -= units * packs * 10000;
            }
            child.onhand = double(packs);
            // Supplier, buyer and rebate come from the parent's row, so children are grouped under
            // the parent's supplier.
            child.supplier = parent.supplier;
            child.suppName = parent.suppName;
            child.buyer = parent.buyer;
            child.buyerName = parent.buyerName;
            child.rebPerc = parent.rebPerc;
            child.buyExcl = child.buyIncl = 0;
            // Children with 0 packs are kept too, so their prices still appear.
            keep(std::move(child));
        }
        return true;
    }
    bool Extract() override {
        // seen_ holds indexes into rows_, so the two must be cleared together. Otherwise a second
        // run would add on-hand to the wrong rows.
        rows_.clear();
        seen_.clear();
        onhand_.clear();
        suppliers_.clear();
        // The inner join leaves out items whose supplier has no CRDMaster row. Child items (type
        // C) are excluded here because they enter only through their parent in childRows().
        QString sql = QStringLiteral("SELECT T0.Branch, T0.VATCode, T1.Name, T1.Buyer, ") + QLatin1String(kSupplierPriceItemColumns) +
                      QStringLiteral(" FROM STKMaster T0 WITH (NOLOCK) INNER JOIN CRDMaster T1 WITH (NOLOCK) ON (T1.CO = T0.CO) "
                                     "AND (T1.Account = T0.Supplier) WHERE T0.CO = ") +
                      sg_Quoted(gCO) + branchCondition(QStringLiteral("T0.Branch")) +
                      QStringLiteral(" AND T0.StockType NOT IN ('C', 'X', 'M', 'K') AND T0.Status <> 'X'") + criteriaSQL() +
                      QStringLiteral(" ORDER BY T0.Description1");
        brt::db::ResultSet items;
        try {
            items = gData.Brantel.OpenDataSet(sql);
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("300001"), QStringLiteral("SQL Error reading StkMaster : \r") + e.message(),
                         QStringLiteral("RST029"), QStringLiteral("PrintReport"));
            return false;
        }
        if (items.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Stock Master Records on File"));
            return false;
        }
        // Read once for the chosen warehouse before the loop, which then only looks up branch and
        // stock code. A pair not found counts as 0 on hand.
        if (!prc_ReadBranchOnhand(sWH, onhand_)) return false;
        const QString today = sg_GetDate(0);
        const int count = items.rowCount();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Counting Extracted Data....."));
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Processing : %1 Records....").arg(count));
        StartProgress();
        for (int r = 0; r < count; ++r) {
            StepProgress(r + 1, count);
            const QString branch = items.value(r, QStringLiteral("Branch")).toString();
            const double vatRate = sfbrt_GetVATRate(items.value(r, QStringLiteral("VATCode")).toString(), today);
            const QString stockCode = items.value(r, QStringLiteral("StockCode")).toString();
            const auto found = onhand_.find({branch, stockCode});
            const double onhand = found == onhand_.end() ? 0.0 : found->second;
            // The choice is tested against the item's own on-hand. For a parent this is the figure
            // before the split, and its children are not tested again.
            if (!stv_SelectItemPasses(sSelectItem, onhand)) continue;
            const QString account = items.value(r, QStringLiteral("Supplier")).toString();
            const auto& [buyerName, rebate] = supplier(account);
            const bool parent = items.value(r, QStringLiteral("StockType")).toString() == QLatin1String("P");
            // A parent's row only carries its stock code, supplier data and on-hand to childRows()
            // and is never kept itself, so it needs no prices.
            PriceRow row = parent ? PriceRow{} : prc_PricedRow(items, r, branch, vatRate, sUseCost == QLatin1String("L"));
            if (parent) row.stockCode = stockCode;
            row.supplier = account;
            row.suppName = items.value(r, QStringLiteral("Name")).toString();
            row.buyer = items.value(r, QStringLiteral("Buyer")).toString();
            row.buyerName = buyerName;
            row.rebPerc = rebate;
            row.onhand = onhand;
            if (!parent) {
                keep(std::move(row));
            } else if (!childRows(branch, row, vatRate)) {
                // A failed child read ends the whole report, before anything is written to the
                // work table.
                return false;
            }
        }
        EndProgress();
        ClearStatus();
        return writeRows();
    }
    bool writeRows() {
        if (!flow().BeginWorkTable(prc_SupplierPriceColumns())) return false;
        for (const PriceRow& p : rows_)
            if (!AddWorkValues(prc_SupplierPriceRow(p))) return false;
        // The same order is used to close the work table and to read it back, so both see the rows
        // in one sequence.
        const QString order = QStringLiteral(" ORDER BY [SUPPLIER], [DESCRIPTION3], [UNITS] DESC ");
        if (!EndWorkTable(order)) return false;
        prc_ReadWorkTable(plan(), prc_SupplierPriceColumnNames(),
                          {"LastCostExcl", "LastCostIncl", "AvgCostExcl", "AvgCostIncl", "BuyCostExcl", "BuyCostIncl",
                           "RebAmntExcl", "RebAmntIncl"},
                          {"GP", "NetGP"}, order);
        return true;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST029)
