#pragma once
// Master-data look-ups of the company database: accounting periods, single
// rows by key, document numbers and price rounding. Results come back as
// the function result or an out value, further columns in the shared return
// area (gRetText.., gRetInteger..), which the next look-up overwrites.
// The combo loaders of the same unit live in SysLoadCombo.h.
#include <QString>

#include <stdexcept>

inline constexpr const char* kUnitSysLoadData = "SysLoadData";

// What the raising look-ups raise: the routine's text with the server's
// message.
class LookupError : public std::runtime_error {
public:
    explicit LookupError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// ---- accounting periods (SysAP) ----

// The period holding Date exists, is open and is active. Failures set
// gLastError and gLastErrorCode 1; never raises.
bool sld_ValidAP(const QString& date);
// The period holding Date, 0 when none. Raises on an SQL error.
int sld_GetPeriod(const QString& date);
// Period AP exists; gLastErrorCode 0 found, 1 not found, 2 SQL error.
// Writes its SQL to gSQLDir + "sld_GetAP.log".
bool sld_GetAP(int ap);
// The period Back steps before AP (0: AP itself or the nearest earlier one);
// 0 when there are too few. Leaves the return area alone when none.
int sld_GetPrevAP(int ap, int back);
// The first period after AP, 0 when none.
int sld_GetNextAP(int ap);
// Age bucket 0..7 of a document's period against gAP; -1 when it cannot be
// told. A non-blank date wins over AP.
int sld_GetAGE(const QString& date, int ap);
// Number of periods from FromAP to ToAP, both included.
int sld_GetAPDiff(int fromAP, int toAP);

// The period picker, as the program installs it (core/ui); without one the
// selection returns 0.
using PeriodPickerFn = int (*)();
void sld_SetPeriodPicker(PeriodPickerFn picker);
int sld_SelectAP();

// ---- single-row look-ups ----
void sld_GetTxDesc(const QString& txTp, QString& description);
void sld_GetBranchName(const QString& co, const QString& branch, QString& name);
void sld_GetBuyerName(const QString& buyerCode, QString& name);
void sld_GetSalesRep(const QString& branch, const QString& repCode, QString& name);
void sld_GetSalesrepEmail(const QString& branch, const QString& repCode, QString& email);
void sld_GetSalesRepTelephone(const QString& branch, const QString& repCode, QString& telephone);
void sld_GetCashierName(const QString& branch, const QString& tillNo, const QString& cashupDate, QString& name);
void sld_GetWHName(const QString& wh, const QString& branch, const QString& co, QString& whName);
void sld_PrintMessage(const QString& modCode, const QString& msgCode, QString& msgText);
double sld_GetCCYRate(const QString& ccyCode);
void sld_GetCCYName(const QString& ccyCode, QString& name);
// The distinct default cash accounts of the branch's users, quoted and
// joined by "," for an IN list; empty when there are none.
void sld_Get_DefCashAccount(QString& accounts);
// Pictures into gSharedStream.
bool sld_LoadSmallImage(const QString& imageCode);
bool sld_Load_DOCSignatures(const QString& co, const QString& branch, const QString& txTp, const QString& docNo);
// The debtor's name by account or CRM account number (share branch of the
// debtors), blank when none; gRetText01..12 DefBranch, Status, Telephone,
// Telephone2, Grading, Account, CRMAccNo, AccountType, PreAuthInd, TermFrom,
// TermFromType, GroupType; gRetInteger01 TermFromValue; gRetValue01
// CreditLimit.
void deb_GetDebtorName(const QString& account, QString& name);

// ---- document numbers ----

// The next number of the series, as decimal text; "0" when the procedure
// returns no row. Raises std::runtime_error on bad arguments or a 0.
QString sld_GenerateDocNo(const QString& co, const QString& branch, const QString& modCode, const QString& txTp);

// ---- price rounding ----

// The price rounded by the company's method "0".."9".
double sld_RoundPrice(const QString& method, double price);
