#pragma once
// What the account tools share when they change the books: one transaction
// per user action on the company connection, with guarded statements whose
// row count is checked inside it (so a balance that another user changed in
// the meantime fails the whole action instead of going below zero), the
// rights of the tools' functions, the open-period test, the administrator
// marker, the amendment audit rows and the opening of child windows.
#include "tools/accounts/LedgerAction.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

// Access numbers of the tools' functions. DEB 45 and 46 are the suite's
// print rights; the rest are the tools' own rows of the DEB, CRD and GLG
// modules.
namespace accright {
inline constexpr int kDebPrintStatement = 45;
inline constexpr int kDebPrintTxan = 46;
inline constexpr int kDebCorrectTxan = 51;
inline constexpr int kDebAllocate = 52;
inline constexpr int kDebDeAllocate = 53;
inline constexpr int kDebReverseAlloc = 54;
inline constexpr int kDebRecalcBalance = 55;
inline constexpr int kDebRetransmit = 56;
inline constexpr int kDebMoveBranch = 57;
inline constexpr int kCrdReschedule = 51;
inline constexpr int kCrdAmend = 52;
inline constexpr int kCrdAllocate = 53;
inline constexpr int kCrdReverseAlloc = 54;
inline constexpr int kGlgCorrectTrace = 51;
}  // namespace accright

// The right, with the supervisor over-rides of the access check; a refusal
// shows the "Security Access" dialog.
bool acc_CheckRight(const QString& modCode, int accessNo);

// The period exists and is open (SysAP APOpen "Y"). Read errors count as
// closed.
bool acc_PeriodOpen(int ap);

// The administrator marker (setting [Accounts] AdministratorMarker of
// brtSettings.ini, 7 characters, empty = nobody) matches the user's
// SuperCardNo: an exact compare in constant time.
QString& acc_AdministratorMarker();
bool acc_IsAdministrator(const QString& superCardNo);
void acc_LoadAccountsSettings(const QString& path = QString());

// One amendment audit row (SYSAudit) of a changed column, as an INSERT for
// the change's own transaction; empty when the row class refused it.
struct AuditChange {
    QString modCode, formCode, account, docKey, fieldName, fieldDesc;
    QString oldText, newText;
    double oldValue = 0, newValue = 0;
};
QString acc_AuditRow(const ToolSession& s, const AuditChange& change);
QString acc_AuditRow(const AuditChange& change);

// Opens a tool window of another Part by its class through the form
// registry (OpenMDIChild); a class not built yet says so on the status bar
// (acc_NotYetAvailable with `what`). The caller fills the return area first.
bool acc_OpenTool(class MessageStatusBar* bar, const QString& formClass, const QString& what);

// The title of the general-ledger trace opened from a statement line, up to
// the line's source branch and "]".
inline const QString kGLTraceTitle = QStringLiteral("General Ledger Transanction Trace Details :  [ ");

// The record id the creditor transaction details window opens on; the
// window takes it and puts it back to 0.
extern int gRecID;

// An amount as the ledgers keep it: to the cent.
double acc_Cents(double v);

// Raised by a tool that changed an account's rows, so that the statements
// rebuild when they are activated again; each statement lowers it once it
// has rebuilt.
extern int gRefreshEnquiry;

// What a drill-down of a later release says in place of its window.
void acc_NotYetAvailable(class MessageStatusBar* bar, const QString& what);

// The message a status panel shows (what sg_SetStatusPanel put there, or
// the panel's own text once cleared).
QString acc_StatusText(const class MessageStatusBar* bar, int panel);
