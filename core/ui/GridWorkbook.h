#pragma once
// Workbooks (.xlsx) of the program's grids: the data grid's Excel export and
// the screens that keep a grid of their own (RCR031's rebate recon) write
// their sheets through here. A sheet is a heading row of captions, then
// rows whose cells keep their own types: numbers as numbers in their
// column's format, dates as dates, texts as text; a row may carry a fill
// colour and be bold. A sheet name that comes from the user (an account) is
// made one the workbook format takes, and every call into the workbook
// library is checked, so a bad name or a failed write is a refusal with its
// reason, never a crash.
//
//   WorkbookSheet s{sg_WorkbookSheetName(account), {{"Account"}, {"Total", 12, 2}}, {}};
//   s.rows.push_back({{QStringLiteral("ABR001"), 120.5}, QColor(255, 250, 230)});
//   QString error;
//   if (!sg_WriteWorkbook(path, {s}, &error)) ...
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

struct WorkbookColumn {
    QString caption;
    double width = 0;   // in characters; 0: the format's default
    int decimals = -1;  // the numbers' format: fixed decimals; -1 general
};

struct WorkbookRow {
    std::vector<QVariant> cells;  // null: an empty cell
    QColor fill;                  // invalid: none
    bool bold = false;
};

struct WorkbookSheet {
    QString name;
    std::vector<WorkbookColumn> columns;
    std::vector<WorkbookRow> rows;
};

// A name the workbook format takes for a sheet, from the one wanted: each of
// [ ] : * ? / \ replaced by "_", apostrophes at either end removed, at most
// 31 characters, and distinct (case aside) from the names taken and from the
// name "History" by a number: "ABR001", "ABR001 (2)". A name left blank
// becomes "Sheet1".
QString sg_WorkbookSheetName(const QString& wanted, const QStringList& taken = {});

// Writes a new workbook with these sheets in place of the file. Names are
// made valid and unique as sg_WorkbookSheetName does. False with the reason
// on failure; no partial file is left.
bool sg_WriteWorkbook(const QString& path, const std::vector<WorkbookSheet>& sheets, QString* error = nullptr);
