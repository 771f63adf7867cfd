#pragma once
// The balance audit grid (RST065): one column per transaction type (the
// debit types, their total, the credit types, theirs), two lines per item
// (quantities and cost values) from the on-hand before the range to the
// on-hand at its end, with the variance against the stored balance.
#include "core/db/ResultSet.h"

#include <QHash>
#include <QString>
#include <functional>

class QDate;

// The summed on-hand of every stock code of a branch at the end of a day
// (all warehouses and link codes); false after a shown error.
bool bag_OnhandAt(const QString& branch, const QDate& day, QHash<QString, double>& out, const QString& reportCode);

// types: the distinct TxTp, DrCr of the movements; moves: StockCode,
// LinkCode, TxTp, Description1, Qty, Excl, RebExcl, DrCr by item and type;
// open and close: the on-hand per stock code at both ends. step is called
// with each movement row's number and the count.
brt::db::ResultSet bag_BuildGrid(const brt::db::ResultSet& types, const brt::db::ResultSet& moves,
                                 const QHash<QString, double>& open, const QHash<QString, double>& close,
                                 const std::function<void(int row, int rowCount)>& step);

// The grid as the printed audit reads it: one line per item with its
// quantities (StockCode, Description1, OpenBalance, DebitQty, CreditQty,
// NettQty, Onhand, Variance) and cost values (DebitValue, CreditValue,
// NettValue); a group without types counts 0.
brt::db::ResultSet bag_PrintLines(const brt::db::ResultSet& grid);
