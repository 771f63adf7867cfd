#pragma once
// The utilities and corrections of the general-ledger posting trace without
// its window: the reversal into a new trace, the administrator's clearing,
// folding the VAT line into its exclusive line, the source branch, a line's
// account and VAT code, and the trace's date. Each is a routine over the
// trace's lines as read, what the user chose or typed and the session, and
// gives the change (with its amendment audit rows) or a refusal in the
// system's words; every update holds only while the lines still have what
// was read, so another user's correction meanwhile refuses this one.
#include "tools/accounts/LedgerAction.h"

#include <QString>
#include <QStringList>
#include <vector>

// What the corrections check a trace against, read by the window: every
// line of the trace in the company (with its account's Description,
// AllowJnls and ControlAcc), the ledger's VAT accounts (parameters GLG 1
// and 2), the cash-book types (GLGCBTxTp) and the journal types (SysTxTp
// "%CR", "%DR", "GLGJNL"), and the company's periods.
struct TraceFacts {
    int trace = 0;
    std::vector<RowImage> lines;
    QStringList vatAccounts, cashBookTypes, journalTypes;
    PeriodTable periods;
};
// The trace a window shows: its number, and the period and type its opener
// gave (0 and empty: any).
struct TraceView {
    int trace = 0, ap = 0;
    QString txTp;
};
// The lines shown, each with its account's Description, AllowJnls and
// ControlAcc, in record order; one line by its record number; how many
// lines the trace holds. Each throws brt::db::DbError.
std::vector<RowImage> glg302_ReadShownLines(const ToolSession& s, const TraceView& v, brt::db::ResultSet* rows = nullptr);
std::vector<RowImage> glg302_ReadLine(const ToolSession& s, int recID);
int glg302_CountLines(const ToolSession& s, int trace);

// Throws brt::db::DbError; `failedTable` names the table whose read failed.
TraceFacts glg302_ReadTrace(const ToolSession& s, int trace, QString* failedTable = nullptr);

// Ctrl+R: the lines shown, reversed into trace `newTrace` (in the current
// period and today's date when `intoCurrent`); each reversed line is
// marked first (a line another user reversed meanwhile refuses the whole
// reversal).
LedgerPlan glg302_ReverseEntry(const ToolSession& s, int trace, const std::vector<RowImage>& lines, int newTrace, bool intoCurrent);
// Ctrl+Del, the administrator's: the trace's lines under a company code of
// their own ("X" and the company), with an audit row.
LedgerPlan glg302_ClearTrace(const ToolSession& s, int trace, int lineCount);

// F7 on the selected line.
LedgerPlan glg302_RemoveVAT(const ToolSession& s, const RowImage& selected, const TraceFacts& f);
// The checks of "Change Branch" on the selected line: the refusal, empty
// when the branch may be changed.
QString glg302_BranchRefusal(const RowImage& selected, const TraceFacts& f);
// The trace's lines to another source branch; nothing when it is the
// trace's own.
LedgerPlan glg302_ChangeBranch(const ToolSession& s, const RowImage& selected, const QString& from, const QString& to, const TraceFacts& f);

// The account typed in "Amend GL Account Number", as its look-up found it.
struct GLAccountFound {
    bool found = false;
    int glAccNo = 0;
    QString description, allowJnls, controlAcc, accType;
};
// The checks of F2 on the selected line: the refusal, empty when its
// account may be amended.
QString glg302_LineDetailRefusal(const RowImage& selected, const TraceFacts& f);
// "Update": the line's account and VAT code to what was chosen.
LedgerPlan glg302_ChangeLineDetail(const ToolSession& s, const RowImage& selected, const QString& typedAccount, const GLAccountFound& account,
                                   const QString& vatCode, const TraceFacts& f);
// The checks of F3 on the selected line.
QString glg302_DateRefusal(const RowImage& selected, const TraceFacts& f);
// "Update": the whole trace to the typed date and its period.
LedgerPlan glg302_ChangeDate(const ToolSession& s, const RowImage& selected, const QString& typedDate, const TraceFacts& f);
