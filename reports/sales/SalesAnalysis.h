#pragma once
// The sales analyses from the daily statistics (RPS010 over every item,
// RPS011 over kit items): one form whose differences are data. Both list one
// line per item over a date range, in one of five sequences each printed by
// its own template, from a work table in which an item held by several
// branches is one line (the first branch record in extraction order fixes
// its descriptive columns and on-hand; later ones add their amounts).
#include "reporting/forms/TfrmReportBase.h"

struct SalesAnalysisKind {
    const char* statsTable;    // "STKDailyStats" / "STKKITSales"
    const char* quantity;      // "LinkQty" / "SaleQty"
    const char* lock;          // the read hint of every table, or ""
    bool linkCode;             // items keyed by stock and link code
    bool warehouse;            // the Warehouse criterion
};

class SalesAnalysisForm : public TfrmReportBase {
public:
    SalesAnalysisForm(const ReportFormSpec& spec, const SalesAnalysisKind& kind);

protected:
    void OnShow() override;
    bool Extract() override;

private:
    QString workColumns() const;
    SalesAnalysisKind kind_;
    BrtComboBox *cmbBranch, *cmbBranchCat, *cmbWH = nullptr, *cmbSortSeq, *cmbDetails;
    QLineEdit *edFromDate, *edToDate;
};
