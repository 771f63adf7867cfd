#pragma once
// The shapes report forms of every family share in their statements and
// criteria: the cost and profit columns that only users with the right see,
// date and code ranges with their criteria lines, and date edits that start
// at today's server date. A family's own helpers (reports/<family>/) build
// on these; a form of one family never includes another family's helpers.
#include <QString>
#include <QStringList>
#include <initializer_list>

class ReportPrintFlow;
class QLineEdit;

// Whether the user may view cost (gAllowViewCost) and profit (gAllowViewProfit).
bool sr_MayViewCost();
bool sr_MayViewProfit();

// A cost or a profit column: the expression for users who may view cost
// (profit), NULL otherwise, "AS" the name either way.
QString sr_CostColumn(const QString& expression, const QString& name);
QString sr_ProfitColumn(const QString& expression, const QString& name);

// "SELECT [RecID], [a], ... FROM table" over a work table's columns, the
// named cost and profit columns NULL for a user without the right (so a
// report never prints what a table holds for everyone); with hideProfit
// the profit columns are NULL for every user (a report "without profits").
QString sr_WorkTableSelect(const QString& table, const QStringList& columns, const QStringList& costColumns,
                           const QStringList& profitColumns, bool hideProfit = false);

// Date edits start at today's server date.
void sr_Today(std::initializer_list<QLineEdit*> edits);

// " AND column >= from AND column <= to" for the dates given (an empty edit
// sets no limit), each with its criteria line.
QString sr_DateRange(ReportPrintFlow& flow, const QString& column, const QLineEdit* from, const QLineEdit* to,
                     const QString& fromLabel = QStringLiteral("From Date"), const QString& toLabel = QStringLiteral("To Date"));
// " AND column >= from AND column <= to" for the codes given; no lines.
QString sr_CodeRange(const QString& column, const QLineEdit* from, const QLineEdit* to);
