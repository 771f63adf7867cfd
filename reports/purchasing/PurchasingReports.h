#pragma once
// What the purchase order report forms share: the order vocabulary and the
// conditions of a date range, a creditor account and a branch on the order
// header alias T0, with their criteria lines.
#include <QString>

class ReportPrintFlow;

// The order range of the request and collection reports: dates of the
// order, the supplier (with its name for the line) and the branch.
struct OrderCriteria {
    QString fromDate, toDate;
    QString account, accountName;
    QString branch, branchText;  // "*ALL*": every branch
};
QString pur_OrderConditions(ReportPrintFlow& flow, const OrderCriteria& c);
