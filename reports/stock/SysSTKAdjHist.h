#pragma once
// The yearly history of stock adjustments: the net value of the stock added
// ("STKADD") less the stock taken off ("STKADC") in each of the last three
// calendar years, for one item or for every item of a supplier.
//
//   gAdjHistStockCode = line.StockCode;
//   if (sah_GetItemHistory()) total1 += gAdjHistTotalYear1;
#include <QString>

// Inputs: the stock code and the branch (empty: the stock-share branch).
extern QString gAdjHistStockCode;
extern QString gAdjHistBranch;
// Outputs: the calendar year of the current period, the one before and
// the one before that; "Stock Code Blank" after a call without a code, the
// server's message after an SQL error (the totals then are not whole).
extern double gAdjHistTotalYear1;
extern double gAdjHistTotalYear2;
extern double gAdjHistTotalYear3;
extern QString gAdjHistError;

// False (totals unchanged) for a blank stock code; otherwise the totals.
bool sah_GetItemHistory();
// The three totals from zero; true also after an SQL error, which is shown
// and leaves the years not yet read at 0.
bool sah_GetItemValues();

// The calendar year of a period, from the period's dates; a period the
// period table does not hold is read as "yyyymm".
int sah_YearOf(int ap);
// The first and last period of a calendar year, from the period table;
// "yyyy01" to "yyyy12" for a year it holds no period of.
struct AdjHistPeriods {
    int from = 0, to = 0;
};
AdjHistPeriods sah_YearPeriods(int year);

// The net adjustment value of a year over STKTxan T0 (joined by `join`,
// filtered by `condition`, both with their leading blanks) in a branch.
// Every adjustment type but "STKADD" and "STKADC" counts 0. False on an SQL
// error, with the server's message in `error`.
bool sah_YearValue(const QString& branch, int year, const QString& join, const QString& condition, double& value,
                   QString& error);
