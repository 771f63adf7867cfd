#pragma once
// A tool's action as a value. The window reads what an action works on
// (the rows chosen, the periods) into plain values; the action's routine
// turns them, the session and what the user typed into the change of the
// books, or into a refusal in the system's words; the window shows the
// refusal or applies the change. A change runs in one transaction on the
// company connection, committed whole or rolled back whole; each guarded
// statement's row count is checked inside it, so a row that another user
// changed since it was read fails the whole change instead of being
// overwritten unseen.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

// The session an action works in: the window passes acc_ToolSession(), a
// test builds its own.
struct ToolSession {
    QString co, branch, debtorBranch, creditorBranch, ledgerBranch, branchType, branchCategory;
    QString userCode, macID, modCode;
    QString date, time;  // the server's date, the workstation's time
    int ap = 0;          // the current period
};
ToolSession acc_ToolSession();
// " WHERE CO = .. AND Branch = .. AND Account = .." of a creditor account at
// the session's creditor share branch, the columns under `prefix` ("T0.").
QString acc_CreditorAccountWhere(const ToolSession& s, const QString& account, const QString& prefix = QString());

// One stored row as read: its columns in their order, with their types
// and nulls.
namespace brt::db {
class ResultSet;
}
struct RowImage {
    std::vector<std::pair<QString, QVariant>> columns;
    bool empty() const { return columns.empty(); }
    // Any letter case; a null value for a column the row lacks.
    QVariant value(const QString& column) const;
    QString text(const QString& column) const { return value(column).toString(); }
    double number(const QString& column) const { return value(column).toDouble(); }
    bool has(const QString& column) const;
    // Replaces the column's value, or adds the column.
    void set(const QString& column, const QVariant& v);
    static RowImage of(const brt::db::ResultSet& rs, int row);
};

// One accounting period of the company (SysAP).
struct PeriodRow {
    int ap = 0;
    QString fromDate, toDate;
    bool open = false, active = false;
};
using PeriodTable = std::vector<PeriodRow>;
// The company's periods; throws brt::db::DbError.
PeriodTable acc_ReadPeriods(const QString& co);
// The period whose dates hold the date ("yyyy/mm/dd"), or of that number;
// null when there is none.
const PeriodRow* acc_PeriodOf(const PeriodTable& periods, const QString& date);
const PeriodRow* acc_Period(const PeriodTable& periods, int ap);

// One statement of a change. expectRows -1: any count; kAtLeastOneRow: one
// or more; otherwise the statement must touch exactly that many rows, or the
// change fails with `refusal` as its reason.
inline constexpr int kAtLeastOneRow = -2;
struct LedgerStep {
    QString sql;
    int expectRows = -1;
    QString refusal;
};

// What is read inside the transaction after the statements, from the rows
// they wrote, and written with them: an account's aged balances, its
// roll-forward or rebuilt balance row, a server-trigger row (one per
// trading branch at a head office).
struct LedgerFollowUp {
    enum class Kind { DebtorAgedBalances, DebtorRollForward, DebtorBalanceRow, CreditorAgedBalances, ServerTrigger };
    Kind kind = Kind::DebtorAgedBalances;
    // The aged balances: the share branch and account, from period fromAP
    // (the roll-forward: of that period; the balance row: of period toAP
    // from fromAP's movements on).
    QString branch, account;
    int fromAP = 0, toAP = 0;
    // ServerTrigger: the row's type, document and texts, made by the session
    // (its company, log-in branch and stamps); allBranches "Y" gives one row
    // per trading branch.
    QString txTp, docNo, text1, text2, allBranches;
    ToolSession session;

    // A follow-up of the kind for the account of a share branch.
    static LedgerFollowUp of(Kind kind, const QString& branch, const QString& account, int fromAP, int toAP = 0) {
        LedgerFollowUp f;
        f.kind = kind;
        f.branch = branch;
        f.account = account;
        f.fromAP = fromAP;
        f.toAP = toAP;
        return f;
    }
};

class LedgerChange {
public:
    // Statements (one per line of a text such as a row class's ReturnSQL;
    // a line break inside a quoted value stays in its statement) that may
    // touch any number of rows.
    void add(const QString& sql);
    // A statement that must touch exactly `rows` rows (kAtLeastOneRow: some).
    void guard(const QString& sql, int rows, const QString& refusal);
    void follow(const LedgerFollowUp& followUp) { followUps_.push_back(followUp); }
    void append(const LedgerChange& other);
    bool isEmpty() const { return steps_.empty() && followUps_.empty(); }
    const std::vector<LedgerStep>& steps() const { return steps_; }
    const std::vector<LedgerFollowUp>& followUps() const { return followUps_; }
    QStringList statements() const;

private:
    std::vector<LedgerStep> steps_;
    std::vector<LedgerFollowUp> followUps_;
};

// An action's answer: the change to apply, or the refusal (and the field it
// names, for the window's focus) with nothing to apply.
struct LedgerPlan {
    LedgerChange change;
    QString refusal, field;
    bool refused() const { return !refusal.isEmpty(); }
};
LedgerPlan acc_Refuse(const QString& text, const QString& field = QString());

// What applying a change came to: applied, refused by a guard (the
// guard's reason), or failed on the server (its message; the executors'
// "SQL Error" box was shown and the change written to the failed-batch
// file).
struct LedgerOutcome {
    enum class State { Applied, Refused, Failed };
    State state = State::Failed;
    QString message;
    bool applied() const { return state == State::Applied; }
};
LedgerOutcome acc_ApplyLedgerChange(const LedgerChange& change);

// Test seam: called before each statement of a change with its number
// (from 0) and text; throwing a DbError there fails the statement.
using LedgerFault = std::function<void(int step, const QString& sql)>;
void acc_SetLedgerFault(LedgerFault fault);

// The refusal of a row changed since it was read, naming it as the system
// names a document ("[TxTp] : DocNo").
QString acc_ChangedByAnotherUser(const QString& txTp, const QString& docNo);

// A WHERE condition that holds while a column still has the value read:
// text compared as the server compares it, a number as its shortest
// decimal text, a null as null.
QString acc_StillHolds(const QString& column, const QVariant& read);

// The follow-ups an action on a debtor account ends with: its aged
// balances from period `ap` and, at a head-office branch, the "DEBBAL"
// trigger of that period.
void acc_FollowDebtorAccount(LedgerChange& change, const ToolSession& s, const QString& account, int ap);
