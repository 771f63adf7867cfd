// "Stock Control Reports : Valuation Summary": the stock of a branch and
// warehouse valued at a date by the company database's summary procedure.
#include "reports/stock/StockValuationRun.h"

namespace {

// Runs a stored procedure through the shared valuation form and gives the rows straight to the
// report, without a work table. The checks and the progress texts come from the base class,
// steered by this spec. Extract does the work before printing starts, and AfterReport closes what
// StartPrinting opened.
const ValuationRunSpec kSpec{
    .form = {.code = "RST018",
             .caption = "Stock Control Reports : Valuation Summary",
             .memo = "*Depending on your selection criteria, the report may run for some time.",
             .title = "Stock Valuation Summary",
             .confirm = "Would you like to generate the Valuation Summary Report?",
             .printItem = "Print Report",
             .waitMessage = "",
             .criteria = {.item = "Report Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}},
    .selectItems = 3,
    .noPeriodOrDate = "Please select a Period or a Date",
    .badWarehouse = "Please select a Valid Warehouse or ALL Warehouses",
    .blankDate = "Please enter the Valuation Date",
    .futureDate = "The selected date is in the future",
    .futurePeriod = "Period cannot be future dated",
    .generating = "Generating Valuation Summary Report...",
    .generated = "Valuation Summary Report Generated Successfully",
    .errorNo = "018-002",
    .errorText = "Error generating Valuation Summary Report: "};

class TfrmRST018 : public TfrmValuationRun {
public:
    TfrmRST018() : TfrmValuationRun(kSpec) {}

private:
    bool Extract() override {
        // Clears the time left by an earlier run, so that it cannot be taken for the start of this
        // one.
        sStartTime = {};
        brt::db::ResultSet rows;
        if (!RunProcedure(QStringLiteral("repproc_RST018_GenerateReport"), rows)) return false;
        // The two cost columns are dealt with before the rows are handed on, so the report
        // receives them already treated.
        svr_HideCosts(rows, {"CostValue", "NettCostValue"});
        if (rows.empty()) {
            ClearStatus();
            ShowStatus(QStringLiteral("Warn"), QStringLiteral("No records found for the selected criteria."));
            return false;
        }
        StartPrinting();
        // The rows are moved, not copied, so rows must not be used after this line; the test for
        // an empty result has to come earlier.
        flow().UseRows(std::move(rows));
        return true;
    }
    void AfterReport() override {
        TfrmValuationRun::AfterReport();
        EndPrinting();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST018)
