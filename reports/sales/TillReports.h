#pragma once
// What the till report forms (monthly audit, transactions, departments,
// sales history, sales representatives, store performance) share beside
// the sales helpers: numbers written into work-table rows, GP% by the
// program's rounding, the reads a form opens itself with their error
// dialog, and the profit choices that follow the user's right.
#include "core/SysFuncText.h"
#include "core/db/ResultSet.h"

#include <QString>
#include <QStringList>

class BrtComboBox;
class QCheckBox;
class TfrmReportBase;

// A number as work-table rows carry it: quoted decimal text with ".".
QString til_Num(double value);
// The number til_Num writes (rounded to 6 decimals), as the value to give
// stt_InsertRow.
double til_NumValue(double value);
// A whole number, quoted.
QString til_Int(long long value);
// Profit / sales excl. x 100 rounded to 2 decimals (ties to even); 0 when
// either is 0.
double til_GP(double profit, double excl);
// "Y" or "N".
inline QString til_YN(bool yes) { return yes ? QStringLiteral("Y") : QStringLiteral("N"); }


// Opens a query of the form on the company database. A failure shows
// "SQL Error on Table: <table> :-" (the table and the mark as the form
// writes them) with the server's message under the routine's name and
// answers false.
bool til_Open(TfrmReportBase& form, const QString& sql, const QString& table, const QString& routine,
              brt::db::ResultSet& rows, const QString& mark = QStringLiteral(" :-"));

// A "Print PROFIT Values" box: ticked for a user who may see profit; a user
// who may not cannot tick it.
void til_ProfitBox(QCheckBox* box);
// A "Y - Yes" / "N - No" profit combo: a user who may not see profit is held
// at "N".
void til_ProfitCombo(BrtComboBox* combo);
// The profit choice as it may be printed: "Y" only for a user with the right.
QString til_PrintProfit(bool chosen);

// The text of a form's last query, kept for support as LOGS/<code>.TXT in
// the program folder (replacing the previous one); never in the working
// folder.
void til_KeepQuery(const QString& code, const QString& sql);

// The conditions of the department reports on the sales lines T0, each
// restriction with its criteria line under the form's own label.
struct DeptSalesFilter {
    QString branch, branchText, fromDate, toDate, dept, deptText, rep, repText;
    bool includeMisc = false, vasOnly = false;
    const char* branchLabel;
    const char* fromLabel;
    const char* toLabel;
    const char* deptLabel;
    const char* repLabel;
};
class ReportPrintFlow;
QString til_DeptConditions(ReportPrintFlow& flow, const DeptSalesFilter& f);
// The signed sum of a sales line value (returns count against the sales).
QString til_Signed(const QString& expr);

// The sales-representative reports' date checks ("Enter the FROM Date",
// "Enter the TO Date", "Date Range Error").
class QLineEdit;
bool til_CheckRepDates(TfrmReportBase& form, QLineEdit* from, QLineEdit* to);
// The sales representative of each line T0 under the alias: every line
// (left outer join), or only the lines of reps marked for commission.
QString til_RepJoin(bool commissionOnly, const QString& alias);
// Their conditions on the sales lines T0 beyond company, branch and dates:
// the four sale types, never heading lines, service items only when asked
// for, value-added services only when asked for.
QString til_RepLineConditions(bool includeMisc, bool vasOnly);

// True when the session's user may see cost figures.
bool til_MayViewCost();
// A cost as the user may see it: 0 without the right.
inline double til_Cost(double value) { return til_MayViewCost() ? value : 0; }

// A till's cash-up combo: an empty item (none), then the till's open cash-up
// and its 30 latest closed ones as "<no> - <date>", of the log-in branch. A
// failed read shows its error under "Load_CashupNoCombo" and ends the list.
void til_LoadCashups(TfrmReportBase& form, BrtComboBox* combo, const QString& tillNo);
// The cashier of a closed cash-up of the log-in branch; empty when there is
// none or after the read's error (under "GetCashier").
QString til_Cashier(TfrmReportBase& form, const QString& cashupNo);
// The join condition (" AND ...") that keeps one archived cash-up of a
// document's till and day: the day's first, so a till cashed up twice in a
// day does not double the document's rows. `hist` is the cash-up history's
// alias; the others are the document's branch, till and date expressions.
QString til_FirstCashupOfDay(const QString& hist, const QString& branch, const QString& till, const QString& date);
