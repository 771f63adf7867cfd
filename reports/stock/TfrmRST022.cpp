// "Stock Valuation By Department": the stock of a branch (or of all
// branches) valued at a date and summed per department, positive and
// negative on-hand apart, at last cost, average cost and selling price.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/run/SysTempTables.h"
#include "reports/stock/StockValuation.h"

namespace {

const ReportFormSpec kSpec{.code = "RST022",
                           .caption = "Stock Valuation By Department ",
                           .memo = "Stock Valuation by Department \nDepending on your selection criteria, \n"
                                   "the report may run for some time.",
                           .title = "Stock Valuation : by Department",
                           .confirm = "Begin Report?",
                           .waitMessage = ""};

class TfrmRST022 : public TfrmReportBase {
public:
    TfrmRST022() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Stock Branch", BranchPreset::StockOwnOrAll);
        cmbWH = addWarehouseCombo("Warehouse");
        cmbSelectItems = addCombo("cmbSelectItems", "Select Items", stv_SelectItems());
        edits.date = addDateEdit("edDate", "Valuation as at");
        edits.period = addTextEdit("edPeriod", "Period", true);
        edits.day = addTextEdit("edDay", "Day", true);
        stv_WatchDate(*this, edits, kBlankDate);
    }

private:
    static constexpr const char* kBlankDate = "300010";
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
        line("Items Selected", cmbSelectItems);
    }
    bool Extract() override {
        ValuationExtraction x;
        x.unit = ReportCode();
        x.routine = "ExtractData";
        // The warehouse limits the on-hand only.
        x.query = stv_DepartmentQuery(sSourceBranch, sWH == "*ALL*" ? QString() : sWH);
        x.at = at;
        x.selectItem = sSelectItem;
        x.priceCode = sPRCode;
        x.progress = [this](int row, int count) { progressRow(row, count); };
        x.value = [&x](const brt::db::ResultSet& rows, int r, const ItemAtDate& item) {
            const QString branch = rows.value(r, "Branch").toString(), stock = rows.value(r, "StockCode").toString();
            double price = 0;
            if (rows.value(r, "StockType").toString() != "P") {
                price = x.prices.excl(branch, stock, rows.value(r, "LinkCode").toString());
            } else {
                // A parent sells at the unit price of its smallest priced pack.
                for (const ChildPack& pack : x.packs.of(branch, stock))
                    if (const double p = x.prices.excl(branch, pack.stockCode, pack.linkCode); p != 0) {
                        price = pack.units != 0 ? sg_RoundTo(2, p / pack.units) : 0.0;
                        break;
                    }
            }
            x.totals.add(rows.value(r, "DeptCode").toString(), rows.value(r, "Description").toString(),
                         stv_Amounts(item.onhand, rows.value(r, "Units").toDouble(), item.lastCost, item.avgCost, price),
                         !item.costFound);
        };
        ShowStatus("Info", "Counting Extracted Data.....");
        const bool ok = x.run();
        EndProgress();
        ClearStatus();
        if (!ok) return false;
        if (x.rows.rowCount() == 0) ShowStatus("Error", "No Stock Master Records on File");
        if (!x.write(flow(), "DeptCode", 10, "Description", 150)) return false;
        stt_CreateIndex(sTempFileName, sTempFileName.mid(2) + "idx01", "[DeptCode]");
        return true;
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

BRT_REPORT_FORM(TfrmRST022)
