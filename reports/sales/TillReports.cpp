/*
 * Supplies the pieces that several sales report forms put together: numbers as quoted text, SQL
 * conditions and joins, the limits on profit and cost, and small reads of the cash-up tables. The
 * SQL pieces are fragments which a form adds to its own query, and those on sales lines expect the
 * alias T0. The reads show a database error in a dialog and return a plain result instead of
 * passing the exception on. Company, log-in branch and the cost right come from the session at the
 * time of the call.
 */
#include "reports/sales/TillReports.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/BrtComboBox.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

// Always six decimals with a point, whatever the locale: 12.5 becomes '12.500000'. Negative zero
// compares equal to 0, so the test below also replaces it.
QString til_Num(double value) {
    if (value == 0) value = 0;  // no "-0"
    return sg_Quoted(QString::number(value, 'f', 6));
}

// Goes through the same text as til_Num, so both give the same number: 1.23456789 becomes
// 1.234568.
double til_NumValue(double value) { return QString::number(value, 'f', 6).toDouble(); }

QString til_Int(long long value) { return sg_Quoted(QString::number(value)); }

// The test on excl avoids a division by zero. A profit of 25 on sales of 200 gives 12.5; a loss
// gives a negative percentage.
double til_GP(double profit, double excl) {
    if (profit == 0 || excl == 0) return 0;
    return sg_RoundTo(2, profit / excl * 100);
}

// rows is assigned only on success, so after false it must not be taken as this query's result.
bool til_Open(TfrmReportBase& form, const QString& sql, const QString& table, const QString& routine,
              brt::db::ResultSet& rows, const QString& mark) {
    try {
        rows = gData.Brantel.OpenDataSet(sql);
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: ") + table + mark +
                                                   QLatin1Char('\r') + e.message(),
                     form.ReportCode(), routine);
        return false;
    }
}

void til_ProfitBox(QCheckBox* box) {
    box->setChecked(sal_MayViewProfit());
    box->setEnabled(sal_MayViewProfit());
}

// A user with the right keeps the combo as it stands; otherwise "N" is selected before the combo
// is locked.
void til_ProfitCombo(BrtComboBox* combo) {
    if (sal_MayViewProfit()) return;
    combo->selectCode(QStringLiteral("N"));
    combo->setEnabled(false);
}

// Tests the right again, so the printed choice does not depend on the state of the box or combo.
QString til_PrintProfit(bool chosen) { return til_YN(chosen && sal_MayViewProfit()); }

// The folder is made when it is not there. If the file cannot be opened nothing is written and no
// error is raised, so the report goes on without it.
void til_KeepQuery(const QString& code, const QString& sql) {
    const QString folder = gRootDir + QLatin1String(kLogsFolder);
    QDir().mkpath(folder);
    QFile f(folder + QLatin1Char('/') + code + QStringLiteral(".TXT"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) f.write(sql.toUtf8());
}

// Both places marked %1 take the expression. The brackets in the ELSE matter: for "A - B" the
// whole difference is negated, not just B. Every type other than the two sale types is subtracted,
// so the query has to limit the types itself.
QString til_Signed(const QString& expr) {
    return QStringLiteral("SUM(CASE WHEN T0.TxTp IN ('POSCSH', 'POSASL') THEN %1 ELSE (%1) * -1 END)").arg(expr);
}

// Besides returning the conditions it writes the criteria lines to the flow, so call it once for
// each report. An empty date leaves that end of the range open and prints no line. The label
// pointers of the filter have no default value; the caller has to set them.
QString til_DeptConditions(ReportPrintFlow& flow, const DeptSalesFilter& f) {
    QString sql = QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO);
    if (f.branch != QLatin1String("*ALL*")) {
        sql += QStringLiteral(" AND T0.SourceBranch = ") + sg_Quoted(f.branch);
        flow.Line(QLatin1String(f.branchLabel), f.branchText);
    }
    sql += QStringLiteral(" AND T0.TxTp IN ('POSCSH','POSASL', 'POSART','POSCSR')");
    if (!f.fromDate.isEmpty()) {
        sql += QStringLiteral(" AND T0.TranDate >= ") + sg_Quoted(f.fromDate);
        flow.Line(QLatin1String(f.fromLabel), f.fromDate);
    }
    if (!f.toDate.isEmpty()) {
        sql += QStringLiteral(" AND T0.TranDate <= ") + sg_Quoted(f.toDate);
        flow.Line(QLatin1String(f.toLabel), f.toDate);
    }
    if (f.dept != QLatin1String("*ALL*")) {
        sql += QStringLiteral(" AND T0.Dept = ") + sg_Quoted(f.dept);
        flow.Line(QLatin1String(f.deptLabel), f.deptText);
    }
    if (f.rep.trimmed() != QLatin1String("*ALL*")) {
        sql += QStringLiteral(" AND T0.Salesrep = ") + sg_Quoted(f.rep);
        flow.Line(QLatin1String(f.repLabel), f.repText);
    }
    sql += QStringLiteral(" AND T0.StockType NOT IN ('H')");
    if (!f.includeMisc) sql += QStringLiteral(" AND T0.StockType NOT IN ('M','X')");
    if (f.vasOnly) sql += QStringLiteral(" AND SUBSTRING(T0.SapDocNo, 10, 1) IN ('B', 'H', 'R')");
    return sql;
}

bool til_CheckRepDates(TfrmReportBase& form, QLineEdit* from, QLineEdit* to) {
    return sal_CheckDates(form, from, to, {"Enter the FROM Date", "Enter the TO Date", "Date Range Error"});
}

// The commission test sits in the join itself. As an inner join it drops lines without a matching
// representative or whose representative is not marked "Y"; the outer join keeps them with empty
// representative columns.
QString til_RepJoin(bool commissionOnly, const QString& alias) {
    return QStringLiteral(" %1 JOIN SysSalesReps %2 ON %2.CO = T0.CO AND %2.Branch = T0.SourceBranch AND %2.RepCode = T0.SalesRep%3")
        .arg(commissionOnly ? QStringLiteral("INNER") : QStringLiteral("LEFT OUTER"), alias,
             commissionOnly ? QStringLiteral(" AND %1.EarnComm = 'Y'").arg(alias) : QString());
}

// Begins with AND, so it has to follow a WHERE that is already there.
QString til_RepLineConditions(bool includeMisc, bool vasOnly) {
    QString sql = QStringLiteral(" AND T0.TxTp IN ('POSCSH', 'POSCSR', 'POSASL', 'POSART') AND T0.StockType NOT IN ('H')");
    if (!includeMisc) sql += QStringLiteral(" AND T0.StockType NOT IN ('M','X')");
    if (vasOnly) sql += QStringLiteral(" AND SUBSTRING(T0.SapDocNo, 10, 1) IN ('B', 'H', 'R')");
    return sql;
}

// Only a capital "Y" grants the right; an empty or other value refuses it.
bool til_MayViewCost() { return gAllowViewCost.trimmed() == QLatin1String("Y"); }

void til_LoadCashups(TfrmReportBase& form, BrtComboBox* combo, const QString& tillNo) {
    combo->clearItems();
    combo->addItem(QString());
    const QString where = QStringLiteral(" WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") +
                          sg_Quoted(gBranch) + QStringLiteral(" AND [TillNo] = ") + sg_Quoted(tillNo);
    // The open cash-up's date is renamed to CashupDate so that one loop can read both results. The
    // array order puts the open cash-up ahead of the closed ones.
    const struct {
        QString sql;
        const char* number;
        const char* table;
    } reads[] = {{QStringLiteral("SELECT [CashupNo], [DTODate] AS [CashupDate] FROM POSTillMaster") + where, "001-001", "POSTillMaster"},
                 {QStringLiteral("SELECT TOP (30) [CashupNo], [CashupDate] FROM POSTillHistory") + where +
                      QStringLiteral(" ORDER BY [CashupNo] DESC"),
                  "001-002", "POSTillHistory"}};
    // Rows without a cash-up number are skipped. When the second read fails, what the first one
    // added stays in the combo.
    for (const auto& read : reads) {
        try {
            const auto rs = gData.Brantel.OpenDataSet(read.sql);
            for (int r = 0; r < rs.rowCount(); ++r)
                if (!rs.value(r, "CashupNo").toString().trimmed().isEmpty())
                    combo->addItem(rs.value(r, "CashupNo").toString() + QStringLiteral(" - ") + rs.value(r, "CashupDate").toString());
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QLatin1String(read.number), QStringLiteral("SQL Error: ") + QLatin1String(read.table) + QLatin1Char('\r') + e.message(),
                         form.ReportCode(), QStringLiteral("Load_CashupNoCombo"));
            return;
        }
    }
}

QString til_Cashier(TfrmReportBase& form, const QString& cashupNo) {
    try {
        const auto rs = gData.Brantel.OpenDataSet(
            QStringLiteral("SELECT [CO], [Branch], [CashupNo], [Name] FROM POSTillHistory WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
            QStringLiteral(" AND [Branch] = ") + sg_Quoted(gBranch) + QStringLiteral(" AND [CashupNo] = ") + sg_Quoted(cashupNo));
        return rs.rowCount() ? rs.value(0, "Name").toString() : QString();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("001-003"), QStringLiteral("SQL Error reading object POSTillHistory :-\r") + e.message(),
                     form.ReportCode(), QStringLiteral("GetCashier"));
        return {};
    }
}

// The lowest number of the day wins: with cash-ups 101 and 105 for one till and day, only 101 is
// joined. The branch, till and date go in as SQL expressions, not as quoted values, so a caller
// with a literal has to quote it first.
QString til_FirstCashupOfDay(const QString& hist, const QString& branch, const QString& till, const QString& date) {
    return QStringLiteral(" AND %1.CashupNo = (SELECT MIN(H.CashupNo) FROM POSTillHistory H WITH (NOLOCK) WHERE H.CO = %1.CO AND "
                          "H.Branch = %2 AND H.TillNo = %3 AND H.CashupDate = %4)")
        .arg(hist, branch, till, date);
}
