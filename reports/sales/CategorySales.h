#pragma once
// The category sales summaries and details (RPS018 to RPS021): one form over
// two adjacent levels of the stock category tree (0 and 1, or 1 and 2), per
// category pair or per item, whose differences are data. Sales count, returns
// against them; the items' average rebates are added to the profit; the GP
// percentages are worked out in the form and the lines go to a work table.
#include "reporting/forms/TfrmReportBase.h"

struct CategorySalesKind {
    int upper;                 // the upper level: 0 or 1 (the lower is the next)
    bool detail;               // one line per item (with its supplier), and a category combo
    const char* memoStart;     // "Print a Sales Summary Report by " / "... Detail ..."
    bool extractingMessage;    // "Extracting Data....." while the query runs
};

// The company's name of a category level (0 to 2): the session parameters
// STK 148, 124 and 125, or the level's usual name when none is set.
QString sal_CategoryLevelName(int level);

class CategorySalesForm : public TfrmReportBase {
public:
    CategorySalesForm(const ReportFormSpec& spec, const CategorySalesKind& kind);
    // The extraction's statement on the criteria of the last run (the
    // benchmark reads it).
    QString selectSql() const;

protected:
    void OnShow() override;
    void AddCriteriaLines() override;
    bool Extract() override;

private:
    CategorySalesKind kind_;
    BrtComboBox *cmbBranch, *cmbCat = nullptr;
    QLineEdit *edFromDate, *edToDate;
    class QCheckBox* chkPrintProfit;
    QString sPrintProfit, sCat;
};
