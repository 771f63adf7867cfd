/*
 * Turns maintenance requests on a debtor's statement lines into ledger plans: ordered SQL steps,
 * some guarded by a row count, and follow-ups for balances or triggers. Two functions read the
 * database, one loading a transaction with its allocations for deletion and the other checking a
 * destination branch before a move. The plan builders work from rows already read and return
 * either a plan or a refusal; applying the plan is left to the caller. Step order matters, because
 * later statements rely on branches and balances that earlier ones have changed.
 */
#include "tools/accounts/DebtorStatementActions.h"

#include "core/DataModules.h"
#include "core/SysAudit.h"
#include "core/SysFuncText.h"
#include "core/SysTrig.h"
#include "core/db/DbError.h"
#include "core/db/ResultSet.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/FieldCorrection.h"

#include <algorithm>
#include <utility>

namespace {

// Marks the audit rows of both the delete and the move.
const QString kProgram = QStringLiteral("DEB105");

// Values are joined straight into the SQL text, so each new one must pass through here or qi.
QString q(const QString& v) { return sg_Quoted(v); }
QString qi(int v) { return sg_Quoted(QString::number(v)); }

// Supplies the WHERE with its leading space, so callers put it right after a table name or SET
// list and add further tests with AND.
QString branchWhere(const ToolSession& s, const QString& branch) {
    return QStringLiteral(" WHERE CO = ") + q(s.co) + QStringLiteral(" AND Branch = ") + q(branch);
}

// The rows of the document of one type and number in a branch.
QString documentWhere(const ToolSession& s, const QString& branch, const QString& txTp, const QString& docNo) {
    // The account is not tested: type and number are taken to identify a document within its
    // branch.
    return branchWhere(s, branch) + QStringLiteral(" AND TxTp = ") + q(txTp) + QStringLiteral(" AND DocNo = ") + q(docNo);
}

// The tables that carry a document by branch, type and number.
const char* const kDocumentTables[] = {"DOCHeader", "DOCDetails", "DOCPayments", "DOCSignatures"};

// The allocation rows of the account that name the document on either side.
QString allocationWhere(const ToolSession& s, const QString& branch, const QString& account, const QString& txTp, const QString& docNo) {
    // The outer brackets around the OR are essential. AND binds tighter, so without them the
    // second half would match the document number in other accounts, branches and companies.
    return branchWhere(s, branch) + QStringLiteral(" AND Account = ") + q(account) + QStringLiteral(" AND ((SourceTxTp = ") + q(txTp) +
           QStringLiteral(" AND SourceDocNo = ") + q(docNo) + QStringLiteral(") OR (TxTp = ") + q(txTp) + QStringLiteral(" AND DocNo = ") +
           q(docNo) + QStringLiteral("))");
}

LedgerFollowUp agedIn(const QString& branch, const QString& account, int ap) {
    return LedgerFollowUp::of(LedgerFollowUp::Kind::DebtorAgedBalances, branch, account, ap);
}

}  // namespace

// The LEFT JOIN keeps an allocation whose target document is gone; its TargetRecID is then null
// and reads as 0. The closing NOT leaves out a row that names the document as its own target,
// since there is no other document to give anything back to.
QString dsa_AllocationsSQL(const ToolSession& s, const QString& account, const QString& txTp, const QString& docNo) {
    return QStringLiteral("SELECT A.RecID, A.TxTp, A.DocNo, A.Amount, T.RecID AS TargetRecID FROM DEBTxanDetail A LEFT JOIN DEBTxan T "
                          "ON T.CO = A.CO AND T.Branch = A.Branch AND T.Account = A.Account AND T.TxTp = A.TxTp AND T.DocNo = A.DocNo "
                          "WHERE A.CO = ") +
           q(s.co) + QStringLiteral(" AND A.Branch = ") + q(s.debtorBranch) + QStringLiteral(" AND A.Account = ") + q(account) +
           QStringLiteral(" AND A.SourceTxTp = ") + q(txTp) + QStringLiteral(" AND A.SourceDocNo = ") + q(docNo) + QStringLiteral(" AND NOT (A.TxTp = ") +
           q(txTp) + QStringLiteral(" AND A.DocNo = ") + q(docNo) + QStringLiteral(") ORDER BY A.RecID");
}

DebtorDeletion dsa_ReadDeletion(const ToolSession& s, const QString& account, int recID) {
    DebtorDeletion d;
    d.account = account;
    const brt::db::ResultSet t = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM DEBTxan") + branchWhere(s, s.debtorBranch) +
                                                           QStringLiteral(" AND Account = ") + q(account) + QStringLiteral(" AND RecID = ") +
                                                           qi(recID));
    d.txan = RowImage::of(t, 0);
    if (d.txan.empty()) return d;
    const QString txTp = d.txan.text(QStringLiteral("TxTp")), docNo = d.txan.text(QStringLiteral("DocNo"));
    // Type and number come from the row just read, so the allocations belong to that RecID
    // whatever the caller's grid showed.
    const brt::db::ResultSet a = gData.Brantel.OpenDataSet(dsa_AllocationsSQL(s, account, txTp, docNo));
    for (int r = 0; r < a.rowCount(); ++r) {
        const auto v = [&](const char* c) { return a.value(r, QLatin1String(c)); };
        d.allocations.push_back({v("RecID").toInt(), {v("TargetRecID").toInt(), v("TxTp").toString(), v("DocNo").toString()},
                                 acc_Cents(v("Amount").toDouble())});
    }
    return d;
}

// The statements use the session's debtor branch, so pass the same session that dsa_ReadDeletion
// was given. A fromAP of 0 or less means that only the transaction's own period counts.
LedgerPlan dsa_DeleteTransaction(const ToolSession& s, const DebtorDeletion& read, int fromAP) {
    if (read.txan.empty()) return acc_Refuse(QStringLiteral("The transaction was NOT FOUND"));
    const QString txTp = read.txan.text(QStringLiteral("TxTp")), docNo = read.txan.text(QStringLiteral("DocNo"));
    const int recID = read.txan.value(QStringLiteral("RecID")).toInt(), ap = read.txan.value(QStringLiteral("AP")).toInt();
    LedgerPlan plan;
    LedgerChange& change = plan.change;
    // Identifies the transaction for both the opening guard and the final delete. The opening
    // update sets Balance to itself: it alters no value, and serves to count whether the row still
    // matches what was read.
    const QString row = branchWhere(s, s.debtorBranch) + QStringLiteral(" AND Account = ") + q(read.account) + QStringLiteral(" AND RecID = ") +
                        qi(recID);
    // First of all the row must still be as it was read: an allocation
    // meanwhile refuses the delete.
    change.guard(QStringLiteral("UPDATE DEBTxan SET Balance = Balance") + row +
                     acc_StillHoldAll(read.txan, {QStringLiteral("Amount"), QStringLiteral("PaidAmount"), QStringLiteral("Balance")}),
                 1, acc_ChangedByAnotherUser(txTp, docNo));
    // The undo steps change this row's paid amount and balance as well as the target's, so they
    // must follow the as-read guard and precede the row's deletion. With 100 paid and a balance of
    // 0, giving back 40 leaves 60 and 40, which the as-read test would no longer match.
    const AllocDocRef source{recID, txTp, docNo};
    // A row whose document is gone only goes itself (below).
    for (const DebtorDeletion::Allocation& a : read.allocations)
        if (a.target.recID > 0) acc_UndoAllocationSteps(change, s, read.account, source, a.target, a.detailRecID, a.amount);
    // Clears what the undo steps leave behind: the row where the document names itself, and rows
    // whose target is gone.
    change.add(QStringLiteral("DELETE FROM DEBTxanDetail") + allocationWhere(s, s.debtorBranch, read.account, txTp, docNo));
    // Tests only the row's identity, not its amounts, because the undo steps above may have
    // changed them.
    change.guard(QStringLiteral("DELETE FROM DEBTxan") + row, 1, acc_ChangedByAnotherUser(txTp, docNo));
    // No row count is demanded here, since the number of lines, payments and signatures differs
    // from document to document.
    for (const char* table : kDocumentTables)
        change.add(QStringLiteral("DELETE FROM ") + QLatin1String(table) + documentWhere(s, s.debtorBranch, txTp, docNo));
    // The audit text joins side and amount, for example "D 125.00" for a debit of 125.
    const double amount = read.txan.number(QStringLiteral("Amount"));
    const QString audit = acc_AuditRow(s, {QStringLiteral("DEB"), kProgram, read.account, txTp + QLatin1Char(' ') + docNo, QStringLiteral("DEBTxan"),
                                           QStringLiteral("Transaction Deleted"),
                                           read.txan.text(QStringLiteral("DrCr")) + QLatin1Char(' ') + QString::number(amount, 'f', 2), QString(),
                                           amount, 0});
    // An empty text means the audit row could not be built. Returning the refusal drops every step
    // gathered so far, so nothing is deleted without its audit.
    if (audit.isEmpty()) return acc_Refuse(QStringLiteral("Error Writing Audit Changes"));
    change.add(audit);
    // Takes the earlier period, but at least 1. Period 14 with fromAP 12 gives 12, period 14 with
    // fromAP 0 gives 14, and 0 with 0 gives 1.
    acc_FollowDebtorAccount(change, s, read.account, std::max(1, std::min(ap, fromAP > 0 ? fromAP : ap)));
    return plan;
}

LedgerPlan dsa_Recalculate(const ToolSession& s, const QString& account, int fromAP) {
    if (fromAP <= 0) return acc_Refuse(QStringLiteral("Invalid Period Entered"));
    LedgerPlan plan;
    // The plan holds no SQL of its own; the whole work is this follow-up, which also carries the
    // session.
    LedgerFollowUp f = LedgerFollowUp::of(LedgerFollowUp::Kind::DebtorRollForward, s.debtorBranch, account, fromAP);
    f.session = s;
    plan.change.follow(f);
    return plan;
}

LedgerPlan dsa_NewBalance(const ToolSession& s, const QString& account, int minAP, int toAP) {
    if (toAP <= 0) return acc_Refuse(QStringLiteral("Invalid Period Entered"));
    LedgerPlan plan;
    // Without a usable earliest period the range shrinks to the one period: minAP 0 and toAP 24
    // give 24 to 24.
    plan.change.follow(LedgerFollowUp::of(LedgerFollowUp::Kind::DebtorBalanceRow, s.debtorBranch, account, minAP > 0 ? minAP : toAP, toAP));
    return plan;
}

LedgerPlan dsa_Retransmit(const ToolSession& s, const QString& account, const DebtorStatementLine& line) {
    // The opening line stands for no document, so a blank type or OBAL has nothing to send again.
    if (line.txTp.trimmed().isEmpty() || line.txTp == QLatin1String("OBAL")) return acc_Refuse(QStringLiteral("Opening Balance Line.... Please select a Transaction Line"));
    LedgerPlan plan;
    LedgerFollowUp f;
    f.kind = LedgerFollowUp::Kind::ServerTrigger;
    f.txTp = line.txTp;
    f.docNo = line.docNo;
    f.account = account;
    f.allBranches = s.branchCategory == QLatin1String("H") ? QStringLiteral("Y") : QStringLiteral("N");
    f.session = s;
    plan.change.follow(f);
    return plan;
}

// The match is exact, so a type with trailing blanks or in lower case does not move.
// dsa_MoveToBranch asks again, whatever its caller has checked.
bool dsa_CanMove(const QString& txTp) { return txTp == QLatin1String("POSASL") || txTp == QLatin1String("POSART"); }

// Call this before dsa_MoveToBranch, which does not itself look for the same document in the
// destination.
QString dsa_CheckToBranchDocument(const ToolSession& s, const QString& account, const QString& destination, const QString& txTp,
                                  const QString& docNo, QString* failedTable) {
    // Notes the table before passing the same exception on, so the caller can name it in its
    // message.
    const auto found = [&](const char* table, const QString& sql) {
        try {
            return gData.Brantel.OpenDataSet(sql).rowCount() > 0;
        } catch (const brt::db::DbError&) {
            if (failedTable) *failedTable = QLatin1String(table);
            throw;
        }
    };
    if (!found("DEBMaster", QStringLiteral("SELECT RecID FROM DEBMaster") + branchWhere(s, destination) + QStringLiteral(" AND Account = ") + q(account)))
        return QStringLiteral("Debtor Account: ") + account + QStringLiteral(" Does NOT EXIST in Branch: ") + destination;
    if (found("DOCHeader", QStringLiteral("SELECT RecID FROM DOCHeader") + documentWhere(s, destination, txTp, docNo)))
        return QStringLiteral("Document: ") + docNo + QStringLiteral(" ALREADY Exists in Branch: ") + destination;
    return QString();
}

LedgerPlan dsa_MoveToBranch(const ToolSession& s, const QString& account, const DebtorStatementLine& line, const QString& destination) {
    // A recID of 0 is the opening line, which has no DEBTxan row to move.
    if (!dsa_CanMove(line.txTp) || line.recID <= 0) return acc_Refuse(QStringLiteral("Only Account Sales and Returns can be Moved"));
    if (destination == s.debtorBranch)
        return acc_Refuse(QStringLiteral("Destination Beranch CANNOT be the same and the Current Branch"));
    const QString from = s.debtorBranch, dest = q(destination);
    LedgerPlan plan;
    LedgerChange& change = plan.change;
    for (const char* table : kDocumentTables)
        change.add(QStringLiteral("UPDATE ") + QLatin1String(table) + QStringLiteral(" SET Branch = ") + dest +
                   documentWhere(s, from, line.txTp, line.docNo));
    // RecID alone would find the row. The old branch, account, type and number are tested too, so
    // a row moved or altered since the statement was read counts 0 and refuses the move.
    change.guard(QStringLiteral("UPDATE DEBTxan SET Branch = ") + dest + branchWhere(s, from) + QStringLiteral(" AND Account = ") + q(account) +
                     QStringLiteral(" AND RecID = ") + qi(line.recID) + QStringLiteral(" AND TxTp = ") + q(line.txTp) +
                     QStringLiteral(" AND DocNo = ") + q(line.docNo),
                 1, acc_ChangedByAnotherUser(line.txTp, line.docNo));
    // Each master keeps its branch's ledger: the row's amount leaves the
    // source's balance and joins the destination's.
    const QString amount = QStringLiteral("(SELECT CASE WHEN DrCr = 'D' THEN Amount ELSE -Amount END FROM DEBTxan WHERE CO = ") + q(s.co) +
                           QStringLiteral(" AND RecID = ") + qi(line.recID) + QLatin1Char(')');
    // The amount is read by RecID without a branch, because the guard above has already put the
    // row in the destination. A debit of 250 takes 250 from the source and adds it to the
    // destination; a credit of 250 counts as -250, so the source rises and the destination falls.
    for (const auto& [branch, sign] : {std::pair{from, QStringLiteral(" - ")}, std::pair{destination, QStringLiteral(" + ")}})
        change.guard(QStringLiteral("UPDATE DEBMaster SET Balance = Balance") + sign + amount + branchWhere(s, branch) +
                         QStringLiteral(" AND Account = ") + q(account),
                     1, QStringLiteral("Debtor Account: ") + account + QStringLiteral(" Does NOT EXIST in Branch: ") + branch);
    change.add(QStringLiteral("UPDATE DEBTxanDetail SET Branch = ") + dest + allocationWhere(s, from, account, line.txTp, line.docNo));
    // The serial numbers sold or returned on the document.
    change.add(QStringLiteral("UPDATE STKSerialMst SET Branch = ") + dest + branchWhere(s, from) + QStringLiteral(" AND ((DocTxTp = ") + q(line.txTp) +
               QStringLiteral(" AND DEBDocNo = ") + q(line.docNo) + QStringLiteral(" AND DEBAccount = ") + q(account) +
               QStringLiteral(") OR (RetnTxTp = ") + q(line.txTp) + QStringLiteral(" AND RetnDocNo = ") + q(line.docNo) +
               QStringLiteral(" AND RetnAccount = ") + q(account) + QStringLiteral("))"));
    TSysAudit audit;
    audit.Prepare();
    audit.CO = s.co;
    // The audit row is filed under the destination, where the document is found afterwards; the
    // old branch survives in OldText.
    audit.Branch = destination;
    audit.MODCode = s.modCode.isEmpty() ? QStringLiteral("DEB") : s.modCode;
    audit.FormCode = kProgram;
    audit.Account = account;
    audit.FieldName = QStringLiteral("MOVEDOC");
    audit.FieldDesc = QStringLiteral("Move Document: ") + line.docNo;
    audit.OldText = QStringLiteral("Move From : ") + from;
    audit.NewText = QStringLiteral("Move To : ") + destination;
    audit.DTODate = s.date;
    audit.DTOTime = s.time;
    audit.DTOUser = s.userCode;
    audit.DTOMACID = s.macID;
    QString result;
    audit.GenerateSQL(result);
    // GenerateSQL reports success as "0"; other text is the error and becomes the refusal.
    // ReturnSQL is therefore asked only after this test.
    if (result != QLatin1String("0")) return acc_Refuse(result);
    change.add(audit.ReturnSQL());
    // Rebuilds from the line's period but not from later than the session's. With the session in
    // 24, a line of 22 gives 22, and a line of 26 or 0 gives 24.
    const int ap = line.ap > 0 ? std::min(line.ap, s.ap) : s.ap;
    change.follow(agedIn(from, account, ap));
    change.follow(agedIn(destination, account, ap));
    return plan;
}
