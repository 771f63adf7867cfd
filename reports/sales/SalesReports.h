#pragma once
// What the sales report forms share: the point-of-sale sale types and the
// sales sign rule, the conditions on the document lines that the line
// reports share (branch, dates, stock types, value-added services) with
// their criteria lines, the date checks in each form's own words, and the
// default cash accounts of the log-in branch.
#include <QString>
#include <QStringList>

class QLineEdit;
class ReportPrintFlow;
class TfrmReportBase;

// Cash sale, account sale, cash return, account return, quoted for IN (...).
inline constexpr const char* kSalesTxTypes = "'POSCSH', 'POSASL', 'POSCSR', 'POSART'";

// The sales sign rule on one value: itself on a sale, * -1 on a return
// (POSCSR, POSART), by the transaction type column given.
QString sal_Signed(const QString& expr, const QString& txTp = QStringLiteral("T0.[TxTp]"));
// SUM of the signed value.
QString sal_SignedSum(const QString& expr, const QString& txTp = QStringLiteral("T0.[TxTp]"));

// The shared conditions of the document-line reports on alias T0, each
// restriction with its criteria line: the company and the sale types, the
// source branch (unless "*ALL*"), the dates that are given ("Sales Start
// Date", "Sales End Date"), never heading lines ("H"), service and
// miscellaneous items only when asked for, value-added services only when
// asked for.
struct SalesLineFilter {
    QString branch;      // code or "*ALL*"
    QString branchText;  // the combo's text
    QString fromDate, toDate;
    bool includeMisc = false;
    bool vasOnly = false;
};
QString sal_LineConditions(ReportPrintFlow& flow, const SalesLineFilter& f);

// The date checks of a form in its own words: a blank date (when the form
// requires both) and a From date after the To date. False after the status
// message "Error", with the focus on the date.
struct SalesDateTexts {
    const char* blankFrom = "";  // empty: a blank date is no error
    const char* blankTo = "";
    const char* order = "";
};
bool sal_CheckDates(TfrmReportBase& form, QLineEdit* from, QLineEdit* to, const SalesDateTexts& texts);

// The default accounts of the users of the log-in branch (SysUser.DefAccount
// of the company and branch), each once, as plain values.
QStringList sal_DefaultCashAccounts();

// The item's base and last costs (excl. and incl. VAT) from the stock master
// alias, each NULL for a user who may not view cost, with a trailing ", ".
QString sal_ItemCostColumns(const QString& alias);

// True when the session's user may see profit (and so cost) figures.
bool sal_MayViewProfit();
