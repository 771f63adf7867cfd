/*
 * Applies a change of the books in one transaction and holds the row, period and session helpers
 * used to build it. acc_ApplyLedgerChange runs the guarded and plain steps in order, then expands
 * each follow-up into statements read from the rows just written, and commits. A guard that misses
 * its row count throws Refused, a server error throws DbError, and both roll everything back. The
 * aged-balance readers take their branch from session globals, which are swapped for the read and
 * put back.
 */
#include "tools/accounts/LedgerAction.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysConfig.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/SysTrig.h"
#include "core/db/DbError.h"
#include "core/db/ResultSet.h"
#include "reporting/balances/SysCRDCalcBalances.h"
#include "reporting/balances/SysDEBBalance_ReCalc.h"
#include "reporting/balances/SysDEBBalances.h"
#include "reporting/balances/SysDEBCalcBalance.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// An empty function means no hook is set, which runStep tests before each call.
LedgerFault& faultHook() {
    static LedgerFault hook;
    return hook;
}

// QSaveFile replaces the target only on commit, so an interrupted write leaves the earlier file
// whole.
void writeFailedChange(const QStringList& statements) {
    const QString path = sg_CompanySQLErrorFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write((statements.join(QStringLiteral(" ;\r\n")) + QStringLiteral(" ;\r\n")).toUtf8());
        f.commit();
    }
}

// A refused guard: not a server error, so no "SQL Error" box.
struct Refused {
    QString reason;
};

void runStep(const LedgerStep& step, int number) {
    if (faultHook()) faultHook()(number, step.sql);
    if (step.expectRows == -1) {
        gData.Brantel.Execute(step.sql);
        return;
    }
    // The count is selected in the same batch because @@ROWCOUNT holds only the result of the
    // statement just before it.
    const brt::db::ResultSet rs = gData.Brantel.Execute(step.sql + QStringLiteral(" ; SELECT @@ROWCOUNT AS Changed"));
    // With no count returned, -1 fails both the at-least-one test and an exact count of 0 or more,
    // so the step is refused rather than passed.
    const int changed = rs.rowCount() ? rs.value(0, 0).toInt() : -1;
    if (step.expectRows == kAtLeastOneRow ? changed < 1 : changed != step.expectRows) throw Refused{step.refusal};
}

// The aged-balance readers work on the session's share branch: the
// follow-up's branch for the length of the read.
template <typename Read>
bool inShareBranch(QString& shareBranch, const QString& branch, Read read) {
    // The global is restored on the exception path too, otherwise the session would go on working
    // in the follow-up's branch.
    const QString keep = shareBranch;
    if (!branch.isEmpty()) shareBranch = branch;
    bool ok = false;
    try {
        ok = read();
    } catch (...) {
        shareBranch = keep;
        throw;
    }
    shareBranch = keep;
    return ok;
}

// The statements of a follow-up, read from the rows the change has written.
QStringList expand(const LedgerFollowUp& f) {
    QStringList out;
    // Throwing DbError sends a failed read down the same path as a failed statement, so the steps
    // already run are rolled back.
    const auto failed = [](const QString& what) { throw brt::db::DbError(what); };
    switch (f.kind) {
    case LedgerFollowUp::Kind::DebtorAgedBalances:
        if (!inShareBranch(gDebtorBranch, f.branch, [&] { return deb_AgedBalanceStatements(f.account, f.fromAP, out); }))
            failed(QStringLiteral("The aged balances of ") + f.account + QStringLiteral(" could not be read"));
        break;
    case LedgerFollowUp::Kind::DebtorRollForward: {
        QString statement;
        const QString keep = gScdcBranch;
        const bool ok = scdc_ReCalc_Statement(f.branch, f.account, f.fromAP, statement);
        gScdcBranch = keep;
        if (!ok) failed(gScdcLastError.isEmpty() ? QStringLiteral("Invalid Period Entered") : gScdcLastError);
        out << statement;
        break;
    }
    case LedgerFollowUp::Kind::DebtorBalanceRow: {
        std::vector<DbalRow> rows;
        if (!inShareBranch(gDebtorBranch, f.branch, [&] { return dbal_Calculate_Rows(f.account, f.fromAP, {f.toAP}, rows); }) || rows.empty())
            failed(QStringLiteral("No Period to Re-Build for ") + f.account);
        // The row statements are built under the same branch as the calculation, so the global is
        // swapped a second time.
        inShareBranch(gDebtorBranch, f.branch, [&] {
            for (const DbalRow& r : rows) out << dbal_WriteStatement(f.account, r);
            return true;
        });
        break;
    }
    case LedgerFollowUp::Kind::CreditorAgedBalances:
        if (!inShareBranch(gCreditorBranch, f.branch, [&] { return crd_AgedBalanceStatements(f.account, f.fromAP, out); }))
            failed(QStringLiteral("The aged balances of ") + f.account + QStringLiteral(" could not be read"));
        break;
    case LedgerFollowUp::Kind::ServerTrigger: {
        TSvrTrig trig(&gData.Brantel);
        trig.Prepare();
        trig.CO = f.session.co;
        trig.Branch = f.session.branch;
        // An empty allBranches leaves whatever the trigger row holds after Prepare.
        if (!f.allBranches.isEmpty()) trig.AllBranches = f.allBranches;
        trig.TxTp = f.txTp;
        trig.Account = f.account;
        trig.DocNo = f.docNo;
        trig.Text1 = f.text1;
        trig.Text2 = f.text2;
        trig.CreateDate = f.session.date;
        trig.CreateTime = f.session.time;
        trig.CreateUser = f.session.userCode;
        trig.CreateMacID = f.session.macID;
        QString result;
        trig.GenerateSQL(result);
        // The text "0" means success; any other result is the error and fails the whole change.
        if (result != QLatin1String("0")) failed(QStringLiteral("Error Writing SvrTrig : ") + result);
        out = sg_StatementLines(trig.ReturnSQL());
        break;
    }
    }
    return out;
}

}  // namespace

ToolSession acc_ToolSession() {
    ToolSession s;
    s.co = gCO;
    s.branch = gBranch;
    s.debtorBranch = gDebtorBranch;
    s.creditorBranch = gCreditorBranch;
    s.ledgerBranch = gLedgerBranch;
    s.branchType = gBranchType;
    s.branchCategory = gBranchCategory;
    s.userCode = gUserCode;
    s.macID = gMacID;
    s.modCode = gModCode;
    // Date and time are taken once here, so all statements built from this session carry the same
    // stamp.
    s.date = sg_GetDate(0);
    s.time = sg_GetTime();
    s.ap = gAP;
    return s;
}

QString acc_CreditorAccountWhere(const ToolSession& s, const QString& account, const QString& prefix) {
    return QStringLiteral(" WHERE ") + prefix + QStringLiteral("CO = ") + sg_Quoted(s.co) + QStringLiteral(" AND ") + prefix +
           QStringLiteral("Branch = ") + sg_Quoted(s.creditorBranch) + QStringLiteral(" AND ") + prefix + QStringLiteral("Account = ") +
           sg_Quoted(account);
}

// A missing column and a stored null both come back null; use has to tell them apart.
QVariant RowImage::value(const QString& column) const {
    for (const auto& [name, v] : columns)
        if (name.compare(column, Qt::CaseInsensitive) == 0) return v;
    return {};
}

bool RowImage::has(const QString& column) const {
    for (const auto& c : columns)
        if (c.first.compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void RowImage::set(const QString& column, const QVariant& v) {
    for (auto& c : columns)
        if (c.first.compare(column, Qt::CaseInsensitive) == 0) {
            c.second = v;
            return;
        }
    columns.emplace_back(column, v);
}

RowImage RowImage::of(const brt::db::ResultSet& rs, int row) {
    RowImage out;
    // A row number out of range gives an empty image, which callers detect with empty().
    if (row < 0 || row >= rs.rowCount()) return out;
    for (int c = 0; c < rs.columnCount(); ++c) out.columns.emplace_back(rs.columns()[size_t(c)].name, rs.value(row, c));
    return out;
}

PeriodTable acc_ReadPeriods(const QString& co) {
    const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(
        QStringLiteral("SELECT [AP], [FromDate], [ToDate], [APOpen], [APActive] FROM SysAP WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(co) +
        QStringLiteral(" ORDER BY [AP]"));
    PeriodTable out;
    // Only Y in either case, with or without padding, is true; null and blank count as false.
    const auto flag = [](const QVariant& v) { return v.toString().trimmed().toUpper() == QLatin1String("Y"); };
    for (int r = 0; r < rs.rowCount(); ++r)
        out.push_back({rs.value(r, 0).toInt(), rs.value(r, 1).toString().trimmed(), rs.value(r, 2).toString().trimmed(), flag(rs.value(r, 3)),
                       flag(rs.value(r, 4))});
    return out;
}

// Dates compare as text, which follows the calendar only for zero-padded yyyy/mm/dd: 2024/02/15
// lies between 2024/02/01 and 2024/02/29. Both end dates belong to the period. The pointer refers
// into the caller's table and is valid only while that table lives unchanged.
const PeriodRow* acc_PeriodOf(const PeriodTable& periods, const QString& date) {
    const QString d = date.trimmed();
    if (d.isEmpty()) return nullptr;
    for (const PeriodRow& p : periods)
        if (p.fromDate <= d && d <= p.toDate) return &p;
    return nullptr;
}

const PeriodRow* acc_Period(const PeriodTable& periods, int ap) {
    for (const PeriodRow& p : periods)
        if (p.ap == ap) return &p;
    return nullptr;
}

void LedgerChange::add(const QString& sql) {
    for (const QString& s : sg_StatementLines(sql)) steps_.push_back({s, -1, QString()});
}

// Unlike add, the text is kept whole as one step, so the row count checked is that of its last
// statement. Passing -1 for rows would switch the check off.
void LedgerChange::guard(const QString& sql, int rows, const QString& refusal) { steps_.push_back({sql, rows, refusal}); }

// Steps and follow-ups are joined separately, so the statements of both changes run before the
// first follow-up of either.
void LedgerChange::append(const LedgerChange& other) {
    steps_.insert(steps_.end(), other.steps_.begin(), other.steps_.end());
    followUps_.insert(followUps_.end(), other.followUps_.begin(), other.followUps_.end());
}

// Follow-ups are left out, since their statements are not known until they are read inside the
// transaction.
QStringList LedgerChange::statements() const {
    QStringList out;
    for (const LedgerStep& s : steps_) out << s.sql;
    return out;
}

LedgerPlan acc_Refuse(const QString& text, const QString& field) {
    LedgerPlan p;
    p.refusal = text;
    p.field = field;
    return p;
}

void acc_SetLedgerFault(LedgerFault fault) { faultHook() = std::move(fault); }

// An empty change still opens and commits a transaction and reports Applied.
LedgerOutcome acc_ApplyLedgerChange(const LedgerChange& change) {
    LedgerOutcome out;
    QStringList done;
    const auto serverError = [&](const QString& message) {
        out.state = LedgerOutcome::State::Failed;
        out.message = message;
        sg_ShowErrorBox(QStringLiteral("SQL Error") + QLatin1Char('\r') + message);
    };
    try {
        gData.Brantel.BeginTrans();
    } catch (const brt::db::DbError& e) {
        // No transaction was opened, so there is nothing to roll back and no statement to write to
        // the file.
        serverError(e.message());
        return out;
    }
    try {
        int n = 0;
        for (const LedgerStep& s : change.steps()) {
            // Recorded before it runs, so a failing statement is the last one in the failed-change
            // file.
            done << s.sql;
            runStep(s, n++);
        }
        // Each follow-up is expanded only when its turn comes, so it sees the steps and the
        // follow-ups before it. The numbering runs on: after 3 steps the first follow-up statement
        // is number 3.
        for (const LedgerFollowUp& f : change.followUps())
            for (const QString& sql : expand(f)) {
                done << sql;
                runStep({sql, -1, QString()}, n++);
            }
        gData.Brantel.CommitTrans();
        out.state = LedgerOutcome::State::Applied;
        return out;
    } catch (const Refused& r) {
        // A refusal is an expected outcome, so the books are restored without an error box or a
        // failed-change file; the caller shows the reason.
        gData.Brantel.RollbackTrans();
        out.state = LedgerOutcome::State::Refused;
        out.message = r.reason;
        return out;
    } catch (const brt::db::DbError& e) {
        // The rollback comes first, so the transaction is not held open while the file is written
        // and the error box is shown.
        gData.Brantel.RollbackTrans();
        writeFailedChange(done);
        serverError(e.message());
        return out;
    } catch (const std::exception& e) {
        gData.Brantel.RollbackTrans();
        writeFailedChange(done);
        serverError(QString::fromUtf8(e.what()));
        return out;
    }
}

QString acc_ChangedByAnotherUser(const QString& txTp, const QString& docNo) {
    return QStringLiteral("Document CHANGED by another User : [") + txTp.trimmed() + QStringLiteral("] : ") + docNo.trimmed();
}

QString acc_StillHolds(const QString& column, const QVariant& read) {
    // In SQL a comparison with = NULL is never true, so a null needs its own test or the guard
    // would refuse an unchanged row.
    if (read.isNull()) return column + QStringLiteral(" IS NULL");
    switch (read.typeId()) {
    case QMetaType::Double:
    // Numbers are formatted by type: a double goes through sg_SqlNumber, while an integer 7 gives
    // column = '7'.
    case QMetaType::Float:
        return column + QStringLiteral(" = ") + sg_Quoted(sg_SqlNumber(read.toDouble()));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return column + QStringLiteral(" = ") + sg_Quoted(QString::number(read.toLongLong()));
    default:
        return column + QStringLiteral(" = ") + sg_Quoted(read.toString());
    }
}

void acc_FollowDebtorAccount(LedgerChange& change, const ToolSession& s, const QString& account, int ap) {
    change.follow(LedgerFollowUp::of(LedgerFollowUp::Kind::DebtorAgedBalances, s.debtorBranch, account, ap));
    // Other branch types end with the aged balances alone and queue no trigger.
    if (s.branchType != QLatin1String("H")) return;
    LedgerFollowUp trig;
    trig.kind = LedgerFollowUp::Kind::ServerTrigger;
    trig.account = account;
    trig.txTp = QStringLiteral("DEBBAL");
    // The period travels in the document number, so period 12 is sent as "12".
    trig.docNo = QString::number(ap);
    trig.allBranches = s.branchCategory == QLatin1String("H") ? QStringLiteral("Y") : QString();
    trig.session = s;
    change.follow(trig);
}
