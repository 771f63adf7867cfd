#include "reports/stock/StockReports.h"

#include "core/SysFuncText.h"
#include "reporting/forms/ReportPrintFlow.h"

QStringList stk_StockTypeItems() {
    return {"*ALL* - All Items",           "N - Normal Items.",     "P - Parent Items Only.",
            "C - Parent & Child Items.",   "B - Parent & Normal Items.", "K - Kit Items Only.",
            "M - Miscellaneous Items Only.", "X - Service Items Only."};
}

QString stk_StockTypeCondition(const QString& code) {
    if (code == QLatin1String("C")) return QStringLiteral(" AND T0.StockType IN ('P','C')");
    if (code == QLatin1String("B")) return QStringLiteral(" AND T0.StockType IN ('P','N')");
    if (code == QLatin1String("N") || code == QLatin1String("P") || code == QLatin1String("K") ||
        code == QLatin1String("M") || code == QLatin1String("X"))
        return QStringLiteral(" AND T0.StockType = ") + sg_Quoted(code);
    return QString();
}

QString crd_CreditorConditions(ReportPrintFlow& flow, const CreditorCriteria& c) {
    QString sql;
    if (c.trade == QLatin1String("B")) {
        sql += QStringLiteral(" AND T1.Trade = 'Y'");
        flow.Line(QStringLiteral("Trade Accounts"), QStringLiteral("YES"));
    } else if (c.trade == QLatin1String("C")) {
        sql += QStringLiteral(" AND T1.Trade = 'N'");
        flow.Line(QStringLiteral("Trade Accounts"), QStringLiteral("NO"));
    }
    if (!c.status.isEmpty() && c.status != QLatin1String("*ALL*")) {
        sql += QStringLiteral(" AND T1.Status = ") + sg_Quoted(c.status);
        flow.Line(QStringLiteral("Account Status"), c.statusText);
    }
    if (!c.buyer.isEmpty() && c.buyer != QLatin1String("*ALL*")) {
        sql += QStringLiteral(" AND T1.Buyer = ") + sg_Quoted(c.buyer);
        flow.Line(QStringLiteral("Buyer"), c.buyerText);
    }
    if (!c.stockDay.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND T1.StockTakeDate = ") + sg_Quoted(c.stockDay.trimmed());
        flow.Line(QStringLiteral("Stock Take Day"), c.stockDay.trimmed());
    }
    return sql;
}
