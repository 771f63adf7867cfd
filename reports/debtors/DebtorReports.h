#pragma once
// What several debtor report forms share: the account-status items, the
// post-dated cheque list and the aged buckets and balance options of the
// age analyses. The debtor account edit is the forms' account
// edit (AccountLookup::Debtor, reporting/forms/ReportFormSpec.h); the shapes
// of every family (cost and profit columns, date ranges, today's date
// edits) are reporting/forms/ReportShapes.h.
#include "core/db/ResultSet.h"

#include <QString>
#include <QStringList>
#include <array>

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

// ---- reads of the forms' own ----

// The rows of a read, or the form's error (errorNo, the lead text, a
// carriage return and the server's message, from the unit's routine) and
// false.
bool deb_Read(const QString& sql, brt::db::ResultSet& rows, const QString& errorNo, const QString& lead, const QString& unit,
              const QString& routine);

// The audits' "no difference": an amount that truncates toward zero to 0,
// strictly between -1.00 and 1.00 (held to four decimals first).
bool deb_NoDifference(double amount);
