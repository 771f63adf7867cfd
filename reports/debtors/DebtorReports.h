#pragma once
// What several debtor report forms share: the debtor account edits (pick
// list and look-up), the account-status items, the post-dated cheque list
// and the cost and profit columns that only users with the right see.
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class TfrmReportBase;
class ReportPrintFlow;
class QLineEdit;

// How leaving an account edit checks it.
struct DebtorAccountExit {
    bool clearPanel = false;   // status panel 1 cleared first
    bool questionMark = false; // a typed "?" opens the pick list first
    bool refocus = false;      // an unknown account takes the focus back
};

// The handlers of a debtor account edit and its read-only name edit: the
// button opens the pick list (no start text) and puts the chosen account in
// the edit; leaving a non-blank account shows its name, or "Debtor Account
// Number is INVALID" in status panel 1. The run is not blocked by either.
std::function<void()> deb_AccountButton(TfrmReportBase* form, const QString& account, const QString& name);
std::function<void()> deb_AccountExit(TfrmReportBase* form, const QString& account, const QString& name, DebtorAccountExit rule);

inline constexpr const char* kInvalidDebtorAccount = "Debtor Account Number is INVALID";

// "O - Open", "C - Closed", "H - On Hold", "I  - In-Active".
QStringList deb_StatusItems();

// The open or all post-dated cheques of the debtor-share branch with the
// debtor's name: "SELECT T0.*, T1.NAME FROM DEBPDC T0 ..." with the company,
// branch and (when given) account conditions.
QString deb_PDCSelect(const QString& account);

// A cost or a profit column: the expression for users who may view cost
// (profit), NULL otherwise, "AS" the name either way.
QString deb_CostColumn(const QString& expression, const QString& name);
QString deb_ProfitColumn(const QString& expression, const QString& name);

// Date edits start at today's server date.
void deb_Today(std::initializer_list<QLineEdit*> edits);

// " AND column >= from AND column <= to" for the dates given (an empty edit
// sets no limit), each with its criteria line.
QString deb_DateRange(ReportPrintFlow& flow, const QString& column, const QLineEdit* from, const QLineEdit* to,
                      const QString& fromLabel = QStringLiteral("From Date"), const QString& toLabel = QStringLiteral("To Date"));
// " AND column >= from AND column <= to" for the accounts given; no lines.
QString deb_AccountRange(const QString& column, const QLineEdit* from, const QLineEdit* to);
