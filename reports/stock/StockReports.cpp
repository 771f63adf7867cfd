/*
 * Turns the codes picked on stock report forms into pieces of SQL: sort orders, on-hand
 * comparisons, and conditions on stock type and creditor. The item lists give the texts a user
 * picks from, and the functions beside them translate the code in front of the dash. A code that
 * selects everything, or is unknown, gives an empty text, which adds no condition to the query.
 * The functions that take a ReportPrintFlow also write the matching criteria line, so the printed
 * criteria and the query stay in step.
 */
#include "reports/stock/StockReports.h"

#include "core/SysFuncText.h"
#include "reporting/forms/ReportPrintFlow.h"

QStringList stk_SequenceItems() {
    return {"S - Stock Code", "D - Description", "T - Department", "C - Creditor", "H - Head Group",
            "1 - Super Group", "2 - Category", "3 - Sub-Category", "4 - Branch Name"};
}

QString stk_SequenceColumn(const QString& code) {
    static const std::pair<const char*, const char*> kOrder[] = {
        {"S", "STOCKCODE"}, {"D", "DESCRIPTION1"}, {"T", "DEPTCODE"},  {"C", "SUPPLIER"},  {"H", "FOOD"},
        {"1", "CATEGORY1"}, {"2", "CATEGORY2"},    {"3", "CATEGORY3"}, {"4", "CATEGORY4"}};
    for (const auto& [seq, column] : kOrder)
        if (code == QLatin1String(seq)) return QLatin1String(column);
    return QString();
}

QStringList stk_OnhandOptionItems() {
    return {"A - ALL ITEMS", "B - ONHAND > 0 Greater Than", "C - ONHAND < 0 Less      Than", "D - ONHAND = 0 Equal To",
            "E - ONHAND >= 0 ", "F - ONHAND <= 0 ", "G - ONHAND <> 0 Not Equal To"};
}

QString stk_OnhandComparison(const QString& code) {
    static const std::pair<const char*, const char*> kOptions[] = {{"B", "> 0"}, {"C", "< 0"},  {"D", "= 0"},
                                                                   {"E", ">= 0"}, {"F", "<= 0"}, {"G", "<> 0"}};
    for (const auto& [option, comparison] : kOptions)
        if (code == QLatin1String(option)) return QLatin1String(comparison);
    return QString();
}

QStringList stk_StockTypeItems() {
    return {"*ALL* - All Items",           "N - Normal Items.",     "P - Parent Items Only.",
            "C - Parent & Child Items.",   "B - Parent & Normal Items.", "K - Kit Items Only.",
            "M - Miscellaneous Items Only.", "X - Service Items Only."};
}

// "C" and "B" stand for pairs of types and must not reach the plain comparison below: "C" alone
// would leave out the parents. "*ALL*" matches nothing here and sets no condition.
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
    // A trade code other than "B" or "C" adds neither a condition nor a criteria line.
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
    // The day is trimmed for the test, the condition and the printed line alike, so a field of
    // blanks sets no condition.
    if (!c.stockDay.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND T1.StockTakeDate = ") + sg_Quoted(c.stockDay.trimmed());
        flow.Line(QStringLiteral("Stock Take Day"), c.stockDay.trimmed());
    }
    return sql;
}

QString stk_SequenceOrder(const QString& code, const QString& tieBreak) {
    // "5" is handled first because stk_SequenceColumn does not know it and would leave just the
    // tie-break. Code "D" with the tie-break "T0.STOCKCODE" gives " ORDER BY T0.DESCRIPTION1,
    // T0.STOCKCODE".
    if (code == QLatin1String("5")) return QStringLiteral(" ORDER BY T0.BINLOCATION, ") + tieBreak;
    const QString column = stk_SequenceColumn(code);
    if (column.isEmpty()) return QStringLiteral(" ORDER BY ") + tieBreak;
    return QStringLiteral(" ORDER BY T0.") + column + QStringLiteral(", ") + tieBreak;
}

QString stk_SelectItemComparison(const QString& code) {
    // Not interchangeable with the table in stk_OnhandComparison: "D" is ">= 0" here and "= 0"
    // there.
    static const std::pair<const char*, const char*> kItems[] = {{"B", "> 0"}, {"C", "< 0"},  {"D", ">= 0"},
                                                                 {"E", "<= 0"}, {"F", "= 0"}, {"G", "<> 0"}};
    for (const auto& [item, comparison] : kItems)
        if (code == QLatin1String(item)) return QLatin1String(comparison);
    return QString();
}

QString stk_OnhandCondition(ReportPrintFlow& flow, const QString& code, const QString& expression, const QString& joiner) {
    const QString comparison = stk_OnhandComparison(code);
    // Leaving before flow.Line keeps an unfiltered report free of an ONHAND line. Code "B" on
    // "T0.ONHAND" with the default joiner gives " AND T0.ONHAND > 0".
    if (comparison.isEmpty()) return QString();
    flow.Line(QStringLiteral("ONHAND"), comparison);
    return joiner + expression + QLatin1Char(' ') + comparison;
}
