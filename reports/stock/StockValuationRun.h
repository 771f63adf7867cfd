#pragma once
// The current and stored-procedure valuations (RST018, RST019, RST020):
// branch, warehouse, a period or a valuation date with its period and day,
// the cost used, "Select Items", "Exclude Archive Items", the timing labels
// and the report's own log. What tells them apart is data.
#include "core/db/Connection.h"
#include "core/db/ResultSet.h"
#include "reports/stock/StockValuation.h"

#include <QDateTime>
#include <QLabel>

class QCheckBox;
class QRadioButton;

struct ValuationRunSpec {
    ReportFormSpec form;
    const char* branchCaption = "Stock Branch";
    const char* dateCaption = "or Specific Date";
    bool periodEdit = true;   // "Select Period" beside the date
    bool costType = true;     // " Cost Type ": last, average, buying
    int selectItems = 7;      // the first n of "A - All Items" .. "G - ..."
    bool reportType = false;  // "Report Type": "D - Details", "S - Summary"
    bool dateBeforeWarehouse = false;  // the order of the criteria lines
    const char* archiveLine = "Archived Items";
    // The checks' texts.
    const char* noPeriodOrDate = "Select a Period or a Date";
    const char* badWarehouse = "Select a Valid Warehouse or ALL Warehouses";
    const char* blankDate = "Enter the Valuation Date";
    const char* futureDate = "Date Selected is a Future Date";
    const char* futurePeriod = "Period CANNOT be Future Dated";
    const char* blankDateError = "";  // the error dialog of a blank date left (empty: none)
    // The extraction: its status texts and its error dialog.
    const char* generating = "Generating Report...";
    const char* generated = "";
    const char* errorNo = "";
    const char* errorText = "";
};

class TfrmValuationRun : public TfrmReportBase {
public:
    explicit TfrmValuationRun(const ValuationRunSpec& spec);

    // One line of the report's log, LOGS/<code>_Error.log: the time, ": "
    // and the text; failures to write are swallowed.
    void WriteErrorLog(const QString& text) const;
    QLabel* lblSQL() const { return lblSQL_; }
    QLabel* lblDuration() const { return lblDuration_; }

protected:
    void OnShow() override;
    void ReadCriteria() override;
    bool Validate() override;
    void AddCriteriaLines() override;

    // The procedure's call with the ten parameters, the rows fetched, the
    // labels and the log. False after the error was shown: a failing call,
    // or a row of the error convention anywhere in the result.
    bool RunProcedure(const QString& procedure, brt::db::ResultSet& rows);
    // A SELECT of the form's own, with the same labels and log.
    bool RunSelect(const QString& sql, brt::db::ResultSet& rows);
    // "Printing: Started: ..." before the report, and the complete text.
    void StartPrinting(const char* stem = "Printing");
    void EndPrinting(const char* stem = "Printing complete");
    void failed(const QString& message);

    const ValuationRunSpec run_;
    BrtComboBox *cmbBranch, *cmbWH, *cmbSelectItems, *cmbRepType = nullptr;
    QLineEdit* edAP = nullptr;
    ValuationDateEdits edits;
    QRadioButton *rbLastCost = nullptr, *rbAvgCost = nullptr, *rbBuyCost = nullptr;
    QCheckBox* chkExcludeArchiveItems;
    ValuationDate at;
    QString sPeriod, sDay, sUseCost, sSelectItem, sReportType, sPRCode, sExcludeArchiveItems;
    QDateTime sStartTime;

private:
    bool fetch(const QString& sql, const brt::db::Params& params, brt::db::ResultSet& rows);
    QLabel *lblSQL_, *lblDuration_;
    bool printing_ = false;
};

// "Started: hh:nn:ss, Ended: ..., Duration: ... minutes" while a step runs.
QString svr_Pending(const QString& stem, const QDateTime& from);
// "Started: hh:nn:ss, Ended: hh:nn:ss, Duration: n minutes" (whole minutes).
QString svr_Span(const QString& stem, const QDateTime& from, const QDateTime& to);
// Appends a line to LOGS/<code>_Error.log (from any thread).
void svr_AppendLog(const QString& code, const QString& text);
// Costs print only for users whose rights let them see costs: the named
// columns become blank for any other user.
void svr_HideCosts(brt::db::ResultSet& rows, std::initializer_list<const char*> columns);
