#pragma once
// What the promotion, transfer, transaction-detail, adjustment and rebate
// report forms share: the values and inserts of their work tables, reads
// that show the form's own error, work tables made for a run but not
// filled, the date messages of the transfer lists and the drop-down check
// list of transaction types.
#include "core/SysFuncText.h"
#include "reporting/forms/CheckListCombo.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reports/stock/StockMovementReports.h"

#include "core/db/ResultSet.h"

#include <QComboBox>
#include <QString>
#include <QStringList>

class QStandardItemModel;

// The dates of the transfer and rebate lists.
inline constexpr DateRangeTexts kTransferListDates{"Enter the From Date", "Enter the To Date",
                                                   "From Date Cannot be Later the TO Date ", true};

// A text value of a work-table row, quoted and cut to its column's width
// (0: uncut); a number with "." decimals, quoted.
QString adj_Text(const QString& value, int width = 0);
QString adj_Number(double value);

// The rows of a read, or the form's error ("SQL Error on Table: <table> :-"
// and the server's message, unless `message` gives another lead text) and
// false.
bool adj_Read(const QString& sql, brt::db::ResultSet& rows, const QString& errorNo, const QString& table,
              const QString& unit, const QString& routine, const QString& message = QString());

// A work table a run makes without filling it; dropped after the run like
// the run's own.
bool adj_CreateTable(ReportPlan& plan, const QString& name, const std::vector<ReportPrintFlow::WorkColumn>& columns);

