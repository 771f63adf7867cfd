#pragma once
// The over- and understock figures of the stock items: each item's on-hand
// against the stock its sales over a range of periods call for, for a
// number of stock days, with the sales of the first six periods.
#include "reporting/forms/ReportPrintFlow.h"

#include <QDate>
#include <QString>
#include <vector>

class TfrmReportBase;

struct OverStockCriteria {
    QString branch, buyer, type, dc, onhand, supplier, extra;
    int stockDays = 0, apFrom = 0, apTo = 0, sequence = 0;
    // From the periods: the range's first and last day, its days (the date
    // difference) and months, and the first six periods with the month
    // (yyyymm) their daily statistics are kept under.
    QDate firstDay, lastDay;
    int periodDays = 0, periods = 0, statsFrom = 0, statsTo = 0;
    int ap[6] = {}, statsPeriod[6] = {};
};

struct OverStockRow {
    QString branch, brName, account, name, stockCode, description, lastSale;
    double costExcl = 0, onhand = 0, stkValue = 0, salAvg = 0, stkLevel = 0, diffQty = 0, diffValue = 0;
    long long varDays = 9999;
    double sales[6] = {};
};

// The periods of the range (SysAP); false after the error dialog or message.
bool ost_ReadPeriods(TfrmReportBase& form, OverStockCriteria& c);
// The distinct suppliers of the items chosen.
bool ost_CountAccounts(TfrmReportBase& form, const OverStockCriteria& c, long long& accounts);
// The items with their figures, kept by report type and on-hand option, in
// the sequence chosen.
bool ost_Items(TfrmReportBase& form, const OverStockCriteria& c, std::vector<OverStockRow>& rows);

std::vector<ReportPrintFlow::WorkColumn> ost_WorkColumns();
// A row of the work table in its columns' order: the figures at six
// decimals, the stock days and the periods as their numbers.
std::vector<QVariant> ost_Row(const OverStockCriteria& c, const OverStockRow& row);
