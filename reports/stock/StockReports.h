#pragma once
// The stock report forms and what they share: registration by report code,
// the embedded engine's stand-in for the company database's open-order
// function, and the criteria items several stock forms use.
#include <QString>
#include <QStringList>

class QWidget;

// Registers every stock report form with the shell's registry and the
// database functions they call. Call once at start-up (and in tests) before
// the company connection opens.
void brt_RegisterStockReports();

// dbo.PURFunc_Get_Order_BalanceQty(CO, Branch, StockCode): the item's open
// purchase-order quantity in the branch (ordered less received, open lines).
void brt_RegisterPurchaseOrderFunctions();

// "Stock Type" items of the master and creditor reports and their condition
// on the stock master alias T0 (with a leading " AND ").
QStringList stk_StockTypeItems();
QString stk_StockTypeCondition(const QString& code);

// The trade, status, buyer and stock-take criteria of the creditor reports
// (RST003, RST004) on the creditor master alias T1, with their lines.
struct CreditorCriteria {
    QString trade, status, statusText, buyer, buyerText, stockDay;
};
QString crd_CreditorConditions(const CreditorCriteria& c);

// The factories, one per form file.
QWidget* brt_CreateRST001();
QWidget* brt_CreateRST002();
QWidget* brt_CreateRST003();
QWidget* brt_CreateRST004();
QWidget* brt_CreateRST013();
