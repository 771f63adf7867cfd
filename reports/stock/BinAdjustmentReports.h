#pragma once
// What the two bin-location adjustment reports share: the form with its
// dates and bin range of the log-in branch, their checks, and the
// adjustments of the range read for the work table.
#include "reporting/forms/TfrmReportBase.h"

#include "core/db/ResultSet.h"

// A stock-take adjustment names the take in its reference.
bool stk_IsStockTake(const QString& refNo);

class TfrmBinAdjustments : public TfrmReportBase {
public:
    struct Twin {
        bool datesRequired;                 // blank dates refused
        const char *fromBinLine, *toBinLine;  // criteria labels
        bool toBinLineFirst;
        const char* select;                 // the adjustment query's columns
        const char* orderBy;
        const char* program;                // in the error of the adjustment query
    };
    TfrmBinAdjustments(const ReportFormSpec& spec, const Twin& twin);

protected:
    QLineEdit *edFromDate, *edToDate;
    BrtComboBox *cmbFromBinLocation, *cmbtoBinLocation;
    QString sFromBinLocation, sToBinLocation;

    void OnShow() override;
    void ReadCriteria() override;
    bool Validate() override;
    void AddCriteriaLines() override;
    // The adjustments of the branch, dates and bins; false after the
    // message (none found, or the query's error).
    bool ReadAdjustments(brt::db::ResultSet& rows);

private:
    Twin twin_;
};
