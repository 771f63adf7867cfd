// "Stock Control Reports : Valuation By Supplier": the valuation by
// department's twin, summed per supplier; a parent's on-hand is broken into
// whole packs of its children, each under the child's own supplier.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockValuation.h"

#include <cmath>

namespace {

const ReportFormSpec kSpec{.code = "RST023",
                           .caption = "Stock Control Reports : Valuation By Supplier",
                           .memo = "Stock Valuation by Supplier.\n\nDepending on your selection criteria, the report may run "
                                   "for \nsome time.",
                           .title = "Stock Valuation : by Supplier",
                           .confirm = "Begin Report?",
                           .waitMessage = ""};

// Quantities and prices in fixed point with four decimals, halves to even.
double fixed4(double v) { return std::nearbyint(v * 10000.0); }

class TfrmRST023 : public TfrmReportBase {
public:
    TfrmRST023() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Stock Branch", BranchPreset::StockOwnOrAll);
        cmbWH = addWarehouseCombo("Warehouse");
        cmbSelectItems = addCombo("cmbSelectItems", "Select Items", stv_SelectItems());
        edits.date = addDateEdit("edDate", "Valuation as at");
        edits.period = addTextEdit("edPeriod", "Period", true);
        edits.day = addTextEdit("edDay", "Day", true);
        stv_WatchDate(*this, edits, kBlankDate);
    }

private:
    static constexpr const char* kBlankDate = "999999";
    BrtComboBox *cmbBranch, *cmbWH, *cmbSelectItems;
    ValuationDateEdits edits;
    ValuationDate at;
    QString sSelectItem, sPRCode;

    void OnShow() override {
        sPRCode = gPriceCode;
        stv_ShowToday(edits);
        edits.date->setFocus();
    }
    void ReadCriteria() override { sSelectItem = code(cmbSelectItems); }
    bool Validate() override { return stv_CheckDate(*this, edits, sWH, kBlankDate, at); }
    void AddCriteriaLines() override {
        line("Branch", cmbBranch);
        line("Warehouse", cmbWH);
        line("Valuation Date", edits.date->text());
        line("Selling Price", sPRCode);
    }
    bool Extract() override {
        ValuationExtraction x;
        x.unit = ReportCode();
        x.routine = "PrintReport";
        x.query = stv_SupplierQuery(sSourceBranch, sWH == "*ALL*" ? QString() : sWH);
        x.at = at;
        x.selectItem = sSelectItem;
        x.priceCode = sPRCode;
        x.packsLargestFirst = true;
        x.progress = [this](int row, int count) { progressRow(row, count); };
        x.value = [&x](const brt::db::ResultSet& rows, int r, const ItemAtDate& item) {
            const QString branch = rows.value(r, "Branch").toString(), stock = rows.value(r, "StockCode").toString();
            if (rows.value(r, "StockType").toString() != "P") {
                const double price = x.prices.excl(branch, stock, rows.value(r, "LinkCode").toString());
                x.totals.add(rows.value(r, "Supplier").toString(), rows.value(r, "Name").toString(),
                             stv_Amounts(item.onhand, rows.value(r, "Units").toDouble(), item.lastCost, item.avgCost, price),
                             !item.costFound);
                return;
            }
            // The parent's on-hand goes into whole packs, largest first; what
            // no pack can take is left out. The parent writes no line.
            double rest = fixed4(item.onhand);
            for (const ChildPack& pack : x.packs.of(branch, stock)) {
                const double u = pack.units;
                const double price4 = fixed4(x.prices.excl(branch, pack.stockCode, pack.linkCode));
                if (rest > 0 && rest < u * 10000.0) continue;
                const double packs = u == 0 ? 0.0 : std::trunc(rest / u / 10000.0);
                rest -= u * packs * 10000.0;
                x.totals.add(pack.supplier, pack.name,
                             stv_Amounts(packs, u, u * item.lastCost, u * item.avgCost, price4 / 10000.0), !item.costFound);
            }
        };
        ShowStatus("Info", "Counting Extracted Data.....");
        const bool ok = x.run();
        EndProgress();
        ClearStatus();
        if (!ok) return false;
        if (x.rows.rowCount() == 0) ShowStatus("Error", "No Stock Master Records on File");
        return x.write(flow(), "Supplier", 10, "Name", 50);
    }
    void progressRow(int row, int count) {
        if (row == 1) {
            ShowStatus("Info", QString("Processing : %1 Records....").arg(count));
            StartProgress();
        }
        StepProgress(row, count);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST023)
