/*
 * Prepares two maintenance changes on a creditor account: a rebuild of the aged balances and the
 * deletion of one transaction. A deletion takes two steps: crd103_ReadDeletion fetches the row and
 * its counterparts, and crd103_DeleteTransaction turns that image into a plan for the caller to
 * apply. The counterparts have to be read beforehand, because the detail rows that name them are
 * among those the plan deletes.
 */
#include "tools/accounts/CreditorStatementActions.h"

#include "core/DataModules.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/db/ResultSet.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/FieldCorrection.h"

namespace {

QString q(const QString& v) { return sg_Quoted(v); }

}  // namespace

// With a current period of 8, a request for 8 to 8 passes, 7 to 8 is refused for the differing
// periods and 9 to 9 for lying in the future.
LedgerPlan crd103_Recalculate(const ToolSession& s, const QString& account, int fromAP, int toAP) {
    if (fromAP != toAP) return acc_Refuse(QStringLiteral("From and To Period MUST BE the Same"));
    if (fromAP > s.ap)
        return acc_Refuse(QStringLiteral("Period to ReCalculate cannot be in the Future [") + QString::number(s.ap) + QLatin1Char(']'));
    LedgerPlan plan;
    scbc_FollowAgedBalances(plan.change, s, account, fromAP);
    return plan;
}

CreditorDeletion crd103_ReadDeletion(const ToolSession& s, const QString& account, int recID) {
    CreditorDeletion d;
    d.account = account;
    const QString own = acc_CreditorAccountWhere(s, account);
    d.txan = RowImage::of(gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM CRDTxans") + own + QStringLiteral(" AND RecID = ") +
                                                    q(QString::number(recID))),
                          0);
    // Returns with only the account filled in; crd103_DeleteTransaction recognises the empty row
    // and refuses.
    if (d.txan.empty()) return d;
    const QString txTp = d.txan.text(QStringLiteral("TxTp")), docNo = d.txan.text(QStringLiteral("DocNo"));
    // Converted through an integer, as crd103_DeleteTransaction does, so both look for the same
    // TxNo text; a null counts as 0.
    const QString txNo = QString::number(d.txan.value(QStringLiteral("TxNo")).toInt());
    // The documents this one was allocated to, whose paid amounts give its
    // allocations back.
    const brt::db::ResultSet c = gData.Brantel.OpenDataSet(
        QStringLiteral("SELECT DISTINCT TxTp, DocNo, TxNo FROM CRDTxanDetails") + own + QStringLiteral(" AND SourceTxTp = ") + q(txTp) +
        QStringLiteral(" AND SourceDocNo = ") + q(docNo) + QStringLiteral(" AND SourceTxNo = ") + q(txNo) + QStringLiteral(" AND NOT (TxTp = ") +
        q(txTp) + QStringLiteral(" AND DocNo = ") + q(docNo) + QStringLiteral(")"));
    // The columns are taken by position and must keep the order of the SELECT. DISTINCT gives one
    // key per counterpart however many rows name it, so each is recomputed once.
    for (int r = 0; r < c.rowCount(); ++r) d.counterparts.push_back({c.value(r, 0).toString(), c.value(r, 1).toString(), c.value(r, 2).toInt()});
    return d;
}

LedgerPlan crd103_DeleteTransaction(const ToolSession& s, const CreditorDeletion& read, int fromAP) {
    if (read.txan.empty()) return acc_Refuse(QStringLiteral("System Error : Transaction Record NOT FOUND"));
    const QString own = acc_CreditorAccountWhere(s, read.account);
    const QString txTp = read.txan.text(QStringLiteral("TxTp")), docNo = read.txan.text(QStringLiteral("DocNo"));
    // A null GLTrace becomes 0, and the ledger delete further down is then left out, as there is
    // no trace to search by.
    const int txNo = read.txan.value(QStringLiteral("TxNo")).toInt(), trace = read.txan.value(QStringLiteral("GLTrace")).toInt();
    const QString t = q(txTp), d = q(docNo), n = q(QString::number(txNo));
    LedgerPlan plan;
    LedgerChange& change = plan.change;
    // Comparing the amounts as well as RecID catches an allocation made since the row was read: it
    // would have moved PaidAmount and Balance, no row would match, and the deletion is refused.
    change.guard(QStringLiteral("DELETE FROM CRDTxans") + own + QStringLiteral(" AND RecID = ") + q(read.txan.text(QStringLiteral("RecID"))) +
                     acc_StillHoldAll(read.txan, {QStringLiteral("Amount"), QStringLiteral("PaidAmount"), QStringLiteral("Balance")}),
                 1, acc_ChangedByAnotherUser(txTp, docNo));
    // Both rows of every allocation of the document.
    change.add(QStringLiteral("DELETE FROM CRDTxanDetails") + own + QStringLiteral(" AND ((SourceTxTp = ") + t + QStringLiteral(" AND SourceDocNo = ") +
               d + QStringLiteral(" AND SourceTxNo = ") + n + QStringLiteral(") OR (TxTp = ") + t + QStringLiteral(" AND DocNo = ") + d +
               QStringLiteral(" AND TxNo = ") + n + QStringLiteral("))"));
    // Queued after the detail rows are deleted, so that each counterpart's paid amount no longer
    // includes this document.
    for (const CrdTxanKey& k : read.counterparts) scbc_AddAllocBalance(change, s, read.account, k, false);
    // Only the document's own lines of its trace (a trace may hold others).
    if (trace > 0)
        change.add(QStringLiteral("DELETE FROM GLGAccTxans WHERE CO = ") + q(s.co) + QStringLiteral(" AND GLTrace = ") + q(QString::number(trace)) +
                   QStringLiteral(" AND TxTp = ") + t + QStringLiteral(" AND DocNo = ") + d);
    // Written from the image read earlier, since the row itself will be gone: the old side and
    // amount stand against an empty text and 0.
    const QString audit = acc_AuditRow(s, {QStringLiteral("CRD"), QStringLiteral("CRD103"), read.account, txTp + QLatin1Char(' ') + docNo,
                                           QStringLiteral("CRDTxans"), QStringLiteral("Transaction Deleted"), read.txan.text(QStringLiteral("DrCr")),
                                           QString(), read.txan.number(QStringLiteral("Amount")), 0});
    // Without an audit row the whole deletion is given up, including the statements already
    // queued.
    if (audit.isEmpty()) return acc_Refuse(QStringLiteral("Error Writing Audit Changes"));
    change.add(audit);
    // Comes last so the aged balances are rebuilt from the corrected rows. The period is used as
    // given, so the caller must choose one early enough to cover the deletion.
    scbc_FollowAgedBalances(change, s, read.account, fromAP);
    return plan;
}
