/*
 * Adds up an item's stock adjustments for three calendar years and leaves the results in globals.
 * sah_GetItemHistory checks the stock code and hands over to sah_GetItemValues, which turns the
 * current period into a year and calls sah_YearValue once per year; that in turn asks
 * sah_YearPeriods which periods to sum. The inputs must be set before the call, and the totals
 * read before the next one resets them.
 */
#include "reports/stock/SysSTKAdjHist.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"

QString gAdjHistStockCode;
QString gAdjHistBranch;
double gAdjHistTotalYear1 = 0;
double gAdjHistTotalYear2 = 0;
double gAdjHistTotalYear3 = 0;
QString gAdjHistError;

bool sah_GetItemHistory() {
    gAdjHistError.clear();
    if (gAdjHistStockCode.trimmed().isEmpty()) {
        gAdjHistError = QStringLiteral("Stock Code Blank");
        return false;
    }
    return sah_GetItemValues();
}

bool sah_GetItemValues() {
    gAdjHistError.clear();
    gAdjHistTotalYear1 = gAdjHistTotalYear2 = gAdjHistTotalYear3 = 0;
    const int year = sah_YearOf(gAP);
    const QString branch = gAdjHistBranch.isEmpty() ? gStockBranch : gAdjHistBranch;
    const QString condition = QStringLiteral(" AND T0.StockCode = ") + sg_Quoted(gAdjHistStockCode);
    // Oldest year first, to match the loop: with a current year of 2024, back = 2 reads 2022 into
    // gAdjHistTotalYear3 and back = 0 reads 2024 into gAdjHistTotalYear1.
    double* totals[] = {&gAdjHistTotalYear3, &gAdjHistTotalYear2, &gAdjHistTotalYear1};
    for (int back = 2; back >= 0; --back) {
        QString error;
        if (!sah_YearValue(branch, year - back, QString(), condition, *totals[2 - back], error)) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKTxan :-\r") + error,
                         QStringLiteral("SysSTKAdjHist"), QStringLiteral("sah_GetItemValues"));
            gAdjHistError = error;
            break;
        }
    }
    return true;
}

int sah_YearOf(int ap) {
    // The suite numbers periods "yyyymm"; the dates of the period decide,
    // so that a company numbering its periods otherwise is read right too.
    try {
        const auto rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT FromDate FROM SysAP WITH (NOLOCK) WHERE CO = ") +
                                                  sg_Quoted(gCO) + QStringLiteral(" AND AP = ") + sg_SqlNumber(ap));
        if (rs.rowCount() > 0) {
            bool ok = false;
            const int year = rs.value(0, 0).toString().left(4).toInt(&ok);
            if (ok) return year;
        }
    } catch (const brt::db::DbError&) {
    }
    // Reached when the period is not found, its date does not start with a number or the query
    // fails: 202405 gives 2024.
    return QString::number(ap).left(4).toInt();
}

AdjHistPeriods sah_YearPeriods(int year) {
    // The fallback for a failed query or a year without periods: 2024 gives 202401 to 202412.
    AdjHistPeriods p{year * 100 + 1, year * 100 + 12};
    try {
        const QString y = QString::number(year);
        // A period belongs to the year in which it starts, so one running from 2023/12/28 into
        // January counts for 2023.
        const auto rs = gData.Brantel.OpenDataSet(
            QStringLiteral("SELECT MIN(AP) AS FromAP, MAX(AP) AS ToAP FROM SysAP WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO) +
            QStringLiteral(" AND FromDate >= ") + sg_Quoted(y + QStringLiteral("/01/01")) + QStringLiteral(" AND FromDate <= ") +
            sg_Quoted(y + QStringLiteral("/12/31")));
        // MIN and MAX without grouping return a row even when nothing matches, with nulls in it;
        // the null test is what keeps the fallback.
        if (rs.rowCount() > 0 && !rs.value(0, 0).isNull()) p = {rs.value(0, 0).toInt(), rs.value(0, 1).toInt()};
    } catch (const brt::db::DbError&) {
    }
    return p;
}

bool sah_YearValue(const QString& branch, int year, const QString& join, const QString& condition, double& value,
                   QString& error) {
    const AdjHistPeriods p = sah_YearPeriods(year);
    const QString sql =
        QStringLiteral("SELECT T0.TXTP, SUM(CASE WHEN T0.TXTP = 'STKADD' THEN T0.Amount WHEN T0.TXTP = 'STKADC' THEN "
                       "T0.Amount*-1 ELSE 0 END) AS TotalExcl FROM STKTxan T0 WITH (NOLOCK)") +
        join + QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(branch) +
        condition + QStringLiteral(" AND T0.TxTp LIKE 'STKAD%' AND T0.AP >= ") + sg_Quoted(QString::number(p.from)) +
        QStringLiteral(" AND T0.AP <= ") + sg_Quoted(QString::number(p.to)) + QStringLiteral(" GROUP BY T0.TXTP ");
    try {
        const auto rs = gData.Brantel.OpenDataSet(sql);
        // Adds to what the caller passed in, so value must start at 0. Additions of 500 and
        // reductions of 120 arrive as rows of 500 and -120 and leave 380.
        for (int r = 0; r < rs.rowCount(); ++r) value += rs.value(r, QStringLiteral("TotalExcl")).toDouble();
    } catch (const brt::db::DbError& e) {
        error = e.message();
        return false;
    }
    return true;
}
