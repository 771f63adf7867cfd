#pragma once
// Sales by supplier (RPS054 detail, RPS055 summary): the cash and account
// sale lines of a branch over a date range with their item's supplier, for
// one supplier or all. Each form gathers and checks its criteria and hands
// them to its print unit (repRPS054, repRPS055), which checks the dates,
// builds the SELECT and runs the report; the two units differ in columns,
// the order and their texts, which are data here.
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/run/ReportRequest.h"

#include <QString>

// A print unit's inputs and what came of its run.
struct SupplierSalesJob {
    QString supplier;  // creditor account; blank: every supplier
    QString branch;    // source branch code or "*ALL*"
    QString fromDate, toDate;  // "yyyy/mm/dd"
    QString outputType{};      // empty: preview; "P": a PDF
};

struct SupplierSalesKind {
    const char* code;           // report code and template
    const char* columns;        // the line columns up to the prices
    const char* costs[2];       // the two cost columns of the line (T0), for users who may see cost
    const char* totals;         // the line totals after them; then Profit and GP
    const char* orderBy;
    const char* successMessage;  // of the form after a printed report
};

// The date check of both units; empty when the dates pass.
QString sal_SupplierSalesDateError(const SupplierSalesJob& job);
// Runs the unit's report. error: the date check's text (the run is not
// started) or the road's failure.
ReportResult sal_PrintSupplierSales(const SupplierSalesKind& kind, const SupplierSalesJob& job, QString& error);

// The form of both: dates, the supplier account ("Blank For All Accounts"),
// the source branch; the print hands over to the unit.
class SupplierSalesForm : public TfrmReportBase {
public:
    // unit: the unit's entry, run with the inputs set; false with its error.
    SupplierSalesForm(const ReportFormSpec& spec, const SupplierSalesKind& kind,
                      bool (*unit)(const SupplierSalesJob& job, QString& error));

protected:
    void OnShow() override;
    bool Validate() override;
    bool Extract() override;

private:
    void accountCheck();
    SupplierSalesKind kind_;
    bool (*unit_)(const SupplierSalesJob&, QString&);
    BrtComboBox* cmbBranch;
    QLineEdit *edFromDate, *edToDate, *edAccount;
};
