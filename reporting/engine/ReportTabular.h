#pragma once
// The tabular shorthand: a list report in a few lines.
//
// "table": {
//   "title": "Stock On Hand",           heading of every page ("titleExpr" for an expression)
//   "letterhead": true,                 company and report name on the first page
//   "criteria": true,                   the selection criteria block on the first page
//   "fontSize": 8, "rowHeight": 4.5,
//   "columns": [
//     {"field": "StockCode", "title": "Code", "width": 25},
//     {"expr": "Onhand * AvgCost", "title": "Value", "width": 22, "align": "right",
//      "format": "#,##0.00", "total": "sum", "show": "both"}],   detail (default), group, both
//   "groups": [{"by": "Dept", "header": "'Department ' & Dept", "footer": "'Total ' & Dept",
//               "newPage": false, "repeatHeader": true, "keepTogether": false, "totals": true}],
//   "totals": true,                     grand totals in the summary
//   "summary": "'Items in all'",        the summary's text (default 'Grand Total')
//   "stripe": "#f0f0f0",                shade every second row
//   "detailWhen": "Details = 'Y'",      the detail rows print only when this holds
//   "headingsFollowDetail": true        ... and so do the groups' headers and the headings of the
//                                       columns only they fill
// }
//
// A group's "header": "" leaves it without a header band. "line": true makes
// its footer the group's own line: the columns shown on the group ("show":
// "group" or "both", values of its last row) with its totals; "rule" (true,
// false or an expression) draws the line above a footer. A footer's text
// and the summary's fill the cells left of the first total column.
//
// It expands into ordinary bands before the template is read, so a table
// template can do everything a banded one can ("sort", "subreports" beside it).
#include <QJsonObject>

namespace brt::report {

// Replaces root["table"] by "bands" (and "groups"); throws TemplateError.
void expandTabularShorthand(QJsonObject& root, double printableWidth);

}  // namespace brt::report
