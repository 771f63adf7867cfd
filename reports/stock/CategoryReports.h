#pragma once
// What the category reports and the stock data checks share: the captions
// and lists of the category levels, the items-with-prices query of the
// price checks, and the row loop of a data check with its progress.
#include "core/db/ResultSet.h"

#include <QString>

class BrtComboBox;
class TfrmReportBase;

// The caption of a category level (0 the head group, 1 to 4): the suite
// parameters STK 148 and 124 to 127, or the level's usual name when a
// company has not named it.
QString stk_CategoryCaption(int level);
// Fills a category combo with the level's list: "*ALL* - All " + caption
// first, or no first entry with withAll false; item 0 chosen.
void stk_LoadCategoryCombo(BrtComboBox* combo, int level, bool withAll = true);
// The items with their costs, dimensions and selling prices (one row per
// item and price code; an item without prices once) of the company.
QString stk_PriceCheckSelect(const QString& company);

// A data check's driving rows: "Extracting data...." on the form's status
// bar, then the query. False on a server error (shown as "999999" naming
// the table, routine "PrintReport") or, with needRows, when there is no row
// (no message).
bool stk_CheckRows(TfrmReportBase& form, const QString& sql, const QString& table, brt::db::ResultSet& rows,
                   bool needRows = true);
// The messages of a data check between its row loop and its report.
void stk_CheckPrinting(TfrmReportBase& form);
// A code cut to the width of its work-table column.
QString stk_WorkCode(const QString& code);
