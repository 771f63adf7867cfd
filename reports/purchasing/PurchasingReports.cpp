/*
 * Builds the SQL conditions of an order report and its printed criteria lines side by side, so
 * that a filter applied is also shown.
 */
#include "reports/purchasing/PurchasingReports.h"

#include "core/SysFuncText.h"
#include "reporting/forms/ReportPrintFlow.h"

QString pur_OrderConditions(ReportPrintFlow& flow, const OrderCriteria& c) {
    // Both dates are inclusive. The text begins with AND, so the caller's query needs a WHERE
    // before it.
    QString sql = QStringLiteral(" AND T0.OrderDate >= ") + sg_Quoted(c.fromDate) + QStringLiteral(" AND T0.OrderDate <= ") +
                  sg_Quoted(c.toDate);
    flow.Line(QStringLiteral("From Date"), c.fromDate);
    flow.Line(QStringLiteral("To Date"), c.toDate);
    if (!c.account.isEmpty()) {
        sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(c.account);
        flow.Line(QStringLiteral("Account"), c.account + QStringLiteral(" - ") + c.accountName);
    }
    if (c.branch != QLatin1String("*ALL*")) {
        sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(c.branch);
        flow.Line(QStringLiteral("Branch"), c.branchText);
    }
    return sql;
}
