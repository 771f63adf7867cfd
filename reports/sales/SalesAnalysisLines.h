#pragma once
// The lines of the sales analyses (SalesAnalysisForm): their work-table
// columns and the on-hand each line carries.
#include "reporting/forms/ReportPrintFlow.h"

#include <QString>
#include <map>
#include <vector>

// The work table: stock and link code in upper case for the daily
// statistics, the stock code alone in mixed case for the kit sales.
std::vector<ReportPrintFlow::WorkColumn> sal_AnalysisColumns(bool linkCode);

// The on-hand of each stock code today over all its link codes and
// warehouses in the branch ("*ALL*": every branch). A failure shows
// "SQL Error on Table: STKBalance " with the server's message (999999,
// GetOnhand) and answers false.
bool sal_OnhandByStockCode(const QString& report, const QString& branch, std::map<QString, double>& onhand);
