#pragma once
// What the selling-price report forms share: cost and profit columns that
// follow the user's rights, the gross-profit rule of a price on a cost, and
// the current selling price of an item.
#include <QString>
#include <QStringList>

class QLineEdit;

// Cost and profit columns of a price report's SELECT ("expr AS name"): the
// expression for users who may view cost (profit), NULL for the others, so
// that no template prints what the user may not see.
bool prc_ViewCost();
bool prc_ViewProfit();
QString prc_CostColumn(const QString& expression, const QString& name);
QString prc_ProfitColumn(const QString& expression, const QString& name);

// The work table read back for the report with the cost and profit
// columns the user may not see as NULL (the work table itself holds 0 there):
// "SELECT col, ..., NULL AS LastCostExcl ... FROM table" + orderBy.
struct ReportPlan;
void prc_ReadWorkTable(ReportPlan& plan, const QStringList& columns, const QStringList& costColumns,
                       const QStringList& profitColumns, const QString& orderBy);

// GP% of a price on a cost, both excluding VAT, rounded to 2 decimals with
// ties to even; 0 when the price is 0 or equals the cost.
double prc_GP(double sell, double cost);

// The item's selling price valid today for the price code at the branch
// (sk_GetSellPrice); both 0 when it has none.
struct SellPrice {
    double excl = 0, incl = 0;
};
SellPrice prc_SellPrice(const QString& stockCode, const QString& linkCode, const QString& priceCode, const QString& branch);

// A code edit that takes what is typed in capitals.
void prc_UpperCase(QLineEdit* edit);
