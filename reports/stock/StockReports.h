#pragma once
// What several stock report forms share: the stock-type criteria and the
// creditor criteria of the trade creditor reports.
#include <QString>
#include <QStringList>

// "Report Sequence" and "Report Options" of the on-hand and transaction
// reports: the stock-master column a sequence code orders by ("STOCKCODE",
// "DESCRIPTION1", ...), and the on-hand comparison of an option code
// ("> 0"), empty for "A - ALL ITEMS".
QStringList stk_SequenceItems();
QString stk_SequenceColumn(const QString& code);
QStringList stk_OnhandOptionItems();
QString stk_OnhandComparison(const QString& code);

// "Stock Type" items of the master and creditor reports and their condition
// on the stock master alias T0 (with a leading " AND ").
QStringList stk_StockTypeItems();
QString stk_StockTypeCondition(const QString& code);

// The trade, status, buyer and stock-take criteria of the creditor reports
// (RST003, RST004) on the creditor master alias T1, with their lines.
struct CreditorCriteria {
    QString trade, status, statusText, buyer, buyerText, stockDay;
};
class ReportPrintFlow;
QString crd_CreditorConditions(ReportPrintFlow& flow, const CreditorCriteria& c);

// The ORDER BY of a sequence code on T0 ("5 - Binlocation" too) with a
// tie-break that keeps an item's rows together; the condition of an option
// code on an on-hand expression with its criteria line ("ONHAND", comparison).
QString stk_SequenceOrder(const QString& code, const QString& tieBreak);
QString stk_OnhandCondition(ReportPrintFlow& flow, const QString& code, const QString& expression,
                            const QString& joiner = QStringLiteral(" AND "));

// "Select Items" ("A - All Items" .. "G - Items where Onhand <> 0"): the
// comparison of a code (empty for A); its order differs from the options'.
QString stk_SelectItemComparison(const QString& code);
