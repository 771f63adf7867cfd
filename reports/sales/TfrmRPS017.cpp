// "Sales Stats : AIR TIME Vouchers": the form checks the dates and hands
// them to the print unit repPOS403.
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/repPOS403.h"

namespace {

// Collects a branch and a date range and leaves the report itself to a separate print unit.
// Showing the form presets the dates, validation checks them, and extraction copies the choices
// into globals before it calls the print routine. Those globals are the only link between this
// form and the unit, as the call passes no arguments.
const ReportFormSpec kSpec{.code = "RPS017",
                           .caption = "Sales Stats : AIR TIME Vouchers",
                           .memo = "A report of AIR TIME Voucher Sales.\nThe data is grouped by Voucher Code then Till Number",
                           .title = "Sales Stats : AIR TIME Vouchers",
                           .confirm = "Begin Printing Report ?",
                           .printItem = "Print Report",
                           .waitMessage = "",
                           .templateName = "POS403"};

class TfrmRPS017 : public TfrmReportBase {
public:
    TfrmRPS017() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginHeadOfficeY);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit *edFromDate, *edToDate;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    bool Validate() override {
        return sal_CheckDates(*this, edFromDate, edToDate,
                              {"Select the From Date", "Select the To Date", "From Date CANNOT BE AFTER To Date"});
    }
    bool Extract() override {
        // All four globals must be set before repPOS403_Print is called, since a value assigned
        // later would miss this run. The dates are trimmed, so stray blanks typed by the user
        // don't reach the unit.
        gPos403Branch = sSourceBranch;
        gPos403BranchName = cmbBranch->currentText();
        gPos403FromDate = edFromDate->text().trimmed();
        gPos403ToDate = edToDate->text().trimmed();
        repPOS403_Print();
        return false;  // the unit ran the report
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS017)
