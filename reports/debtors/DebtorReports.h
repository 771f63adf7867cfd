#pragma once
// What several debtor report forms share: the account-status items, the
// post-dated cheque list and the aged buckets and balance options of the
// age analyses. The debtor account edit is the forms' account
// edit (AccountLookup::Debtor, reporting/forms/ReportFormSpec.h); the shapes
// of every family (cost and profit columns, date ranges, today's date
// edits) are reporting/forms/ReportShapes.h.
#include "core/db/ResultSet.h"
#include "reporting/run/SysTempTables.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class TfrmReportBase;

// "O - Open", "C - Closed", "H - On Hold", "I  - In-Active".
QStringList deb_StatusItems();

// The open or all post-dated cheques of the debtor-share branch with the
// debtor's name: "SELECT T0.*, T1.NAME FROM DEBPDC T0 ..." with the company,
// branch and (when given) account conditions.
QString deb_PDCSelect(const QString& account);

// ---- the age analyses ----

// The eight aged buckets of a DEBBalance row (DCurr, D030 .. D180, DOver, or
// the open-item BCurr .. BOver) as four-decimal fixed-point values: each
// amount times 10,000, rounded to a whole number, ties to even.
using AgedBuckets = std::array<qint64, 8>;
qint64 deb_Fixed4(double amount);
double deb_Unfixed4(qint64 value);
AgedBuckets deb_AgedBuckets(const brt::db::ResultSet& rs, int row, bool openItem = false);
// Their sum rounded to the cent (ties to even), held again as four decimals.
qint64 deb_AgedBalance(const AgedBuckets& b);

// The balance options of the age analyses: the code before the first "-"
// of the item; a code that sorts at or before "0" tests nothing.
enum class BalanceOptions {
    Monthly,   // RDR012: 1 .. 4 the buckets from current, 30, 60, 90 days on above 0; 5 those from 30 days on below 0
    Salesrep,  // RDR029, RDR011: 1 .. 5 from current, 30, 60, 90, 120 days on above 0; 6 all below 0; 7 all exactly 0
};
QStringList deb_BalanceOptionItems(BalanceOptions kind, bool withZeroOnly = false);
// Whether a row with these buckets stays under the option. Salesrep sums
// D120 .. DOver before they are held to four decimals (`raw`, when given).
bool deb_BalanceOptionPasses(BalanceOptions kind, const QString& code, const AgedBuckets& b, const double* raw120 = nullptr);

// ---- the sales documents (DOCHeader, DOCDetails) ----

// Cash sale, account sale, cash return, account return, quoted for IN (...).
inline constexpr const char* kDebSalesTypes = "'POSCSH','POSASL','POSCSR','POSART'";
// A cash or account return counts negative in every sales total.
bool deb_IsReturn(const QString& txTp);
// The value as stored on a sale, times -1 on a return, by the type column.
QString deb_Signed(const QString& expr, const QString& txTpColumn);
// Profit / sales excl. x 100; 0 when either is 0. Rounded to 2 decimals
// (ties to even) unless asked not to.
double deb_GP(double profit, double excl, bool rounded = true);
// The price excl. and incl. VAT of a line price stored inclusive ("I") or
// exclusive (any other indicator), the other side rounded to the cent.
// With `neither` an indicator other than "I" and "E" leaves both as stored.
struct DebPrices {
    double excl, incl;
};
DebPrices deb_Prices(double price, const QString& vatIndicator, double vatRate, bool neither = false);
// Opens a query of the form on the company database. A failure shows the
// message ("SQL Error on Table: DocHeader :-"), a line break and the
// server's message under the routine, and answers false.
bool deb_Open(TfrmReportBase& form, const QString& sql, const QString& message, const QString& routine, brt::db::ResultSet& rows);
// The column names of a work table, in order.
QStringList deb_Names(const std::vector<WorkColumn>& columns);

// ---- the customer orders and quotations (ORDHeader T0) ----

// The date checks of the order reports: "The FROM Date is invalid" and "The
// TO Date is invalid" for a blank date, "The FROM Date is after the TO
// Date"; false after the message, with the focus on the date.
class QLineEdit;
bool deb_CheckOrderDates(TfrmReportBase& form, QLineEdit* from, QLineEdit* to);
// The type condition of a document-type code: "O" sales orders, any other
// code but "*ALL*" quotations, "*ALL*" none.
QString deb_OrderTypeCondition(const QString& code);

// ---- reads of the forms' own ----

// The rows of a read, or the form's error (errorNo, the lead text, a
// carriage return and the server's message, from the unit's routine) and
// false.
bool deb_Read(const QString& sql, brt::db::ResultSet& rows, const QString& errorNo, const QString& lead, const QString& unit,
              const QString& routine);

// The audits' "no difference": an amount that truncates toward zero to 0,
// strictly between -1.00 and 1.00 (held to four decimals first).
bool deb_NoDifference(double amount);
