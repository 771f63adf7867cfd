#pragma once
// The selling prices by supplier: one work-table row per item or child pack,
// its texts and figures, priced at the branch the report reads.
#include "reporting/forms/ReportPrintFlow.h"

#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

namespace brt::db {
class ResultSet;
}

// The item columns the report reads of the stock master (alias T0).
extern const char* const kSupplierPriceItemColumns;

// One row of the work table, the item's texts and figures.
struct PriceRow {
    QString supplier, suppName, buyer, buyerName, stockCode, linkCode, description1, description2, description3, packSize;
    double units = 0, onhand = 0, lastExcl = 0, lastIncl = 0, avgExcl = 0, avgIncl = 0, buyExcl = 0, buyIncl = 0;
    double rebExcl = 0, rebIncl = 0, rebPerc = 0, sellExcl = 0, sellIncl = 0, gp = 0, netGP = 0;
};

// The work table's columns, and their names in order.
const std::vector<ReportPrintFlow::WorkColumn>& prc_SupplierPriceColumns();
QStringList prc_SupplierPriceColumnNames();

// The figures of item row r of a query of kSupplierPriceItemColumns, priced
// at the branch with the log-in's price code; lastCost: last cost, else the
// average cost.
PriceRow prc_PricedRow(const brt::db::ResultSet& rs, int r, const QString& branch, double vatRate, bool lastCost);

// A row of the work table in its columns' order: the print code, the units
// rounded to whole units, the figures as they are.
std::vector<QVariant> prc_SupplierPriceRow(const PriceRow& p);

// Today's on-hand per branch and stock code of one warehouse ("*ALL*": every
// warehouse); false after the error is shown.
bool prc_ReadBranchOnhand(const QString& wh, std::map<std::pair<QString, QString>, double>& onhand);
