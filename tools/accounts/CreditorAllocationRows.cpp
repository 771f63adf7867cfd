/*
 * Builds the statements that change a creditor account's allocation rows and returns them in a
 * LedgerPlan, leaving it to the caller to apply them. A plan comes back refused, empty when there
 * is nothing to change, or filled with statements queued in the order they depend on each other.
 * Row changes go in first, then scbc_AddAllocBalance for the transactions whose rows changed, and
 * scbc_FollowAgedBalances at the end. Nothing is kept between calls: the values the user saw come
 * in as parameters and are compared again in the WHERE clauses.
 */
#include "tools/accounts/CreditorAllocationRows.h"

#include "core/SysFuncText.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/TypedInput.h"

#include <algorithm>

namespace {

QString q(const QString& v) { return sg_Quoted(v); }

}  // namespace

// Matches by type and number without TxNo, so several rows of the account can qualify; the guard
// therefore asks for at least one row and not exactly one.
LedgerPlan crd199_EditDetails(const ToolSession& s, const QString& account, const QString& txTp, const QString& docNo, const QString& readDetails,
                              const QString& typed) {
    const TypedText t = acc_ReadCode(QStringLiteral("Details"), typed, 50);
    if (!t.ok) return acc_Refuse(t.refusal, QStringLiteral("Details"));
    // Compared without outer spaces: if "Rent " was read and "Rent" is the new value, the plan
    // stays empty and nothing is written.
    if (t.value == readDetails.trimmed()) return {};
    const QString filter = acc_CreditorAccountWhere(s, account) + QStringLiteral(" AND [TxTp] = ") + q(txTp) + QStringLiteral(" AND [DocNo] = ") + q(docNo);
    LedgerPlan plan;
    // The transaction's own row holds what was read; its allocation rows
    // follow it.
    plan.change.guard(QStringLiteral("UPDATE CRDTxans SET  [Details] = ") + q(t.value) + filter + QStringLiteral(" AND ") +
                          acc_StillHolds(QStringLiteral("[Details]"), readDetails),
                      kAtLeastOneRow, acc_ChangedByAnotherUser(txTp, docNo));
    // Queued without an expected row count, because a transaction that was never allocated has no
    // detail rows and its Details must still be editable.
    plan.change.add(QStringLiteral("UPDATE CRDTxanDetails SET  [Details] = ") + q(t.value) + filter);
    return plan;
}

// An unchanged side gives an empty plan, so the balances are not recomputed either. The document
// is taken as given: the caller must pass the one whose paid amount depends on this row.
LedgerPlan crd199_SetDrCr(const ToolSession& s, const QString& account, int detailRecID, const QString& readDrCr, const QString& side,
                          const CrdTxanKey& document, int fromAP) {
    if (detailRecID <= 0) return acc_Refuse(QStringLiteral("Allocation Detail Record was NOT FOUND "));
    if (side == readDrCr.trimmed()) return {};
    LedgerPlan plan;
    // RecID names a single row, hence exactly one row is expected; none means it is gone or its
    // side is no longer the one read.
    plan.change.guard(QStringLiteral("UPDATE CRDTxanDetails SET  DRCR = ") + q(side) + acc_CreditorAccountWhere(s, account) + QStringLiteral(" AND RecID = ") +
                          q(QString::number(detailRecID)) + QStringLiteral(" AND ") + acc_StillHolds(QStringLiteral("DRCR"), readDrCr),
                      1, QStringLiteral("Allocation Detail Record was NOT FOUND "));
    // Must follow the update above, since the paid amount and balance are worked out from the rows
    // and would otherwise still count the old side.
    scbc_AddAllocBalance(plan.change, s, account, document, false);
    scbc_FollowAgedBalances(plan.change, s, account, fromAP);
    return plan;
}

// Carries no guard because no value read earlier goes into it; the figures are rebuilt from
// whatever rows are there when it is applied.
LedgerPlan crd199_Recalculate(const ToolSession& s, const QString& account, const CrdTxanKey& key, int fromAP) {
    LedgerPlan plan;
    scbc_AddAllocBalance(plan.change, s, account, key, false);
    scbc_FollowAgedBalances(plan.change, s, account, fromAP);
    return plan;
}

LedgerPlan crd199a_Reverse(const ToolSession& s, const QString& account, const CrdTxanKey& doc, int documentAP, double balance,
                           const std::vector<CreditorAllocationRow>& rows) {
    if (rows.empty()) return {};
    const QString base = QStringLiteral("DELETE FROM CRDTxanDetails ") + acc_CreditorAccountWhere(s, account);
    // An empty TxNo leaves its condition out. The CRDDIS rows need this: they hold the other
    // transaction's TxNo in their DocNo column, so there is no separate number to match.
    const auto pair = [&](const QString& srcTxTp, const QString& srcDocNo, const QString& srcTxNo, const QString& txTp, const QString& docNo,
                          const QString& txNo) {
        QString sql = base + QStringLiteral(" AND SourceTxTp = ") + q(srcTxTp) + QStringLiteral(" AND SourceDocNo = ") + q(srcDocNo) +
                      QStringLiteral(" AND TxTp = ") + q(txTp) + QStringLiteral(" AND DocNo = ") + q(docNo);
        if (!srcTxNo.isEmpty()) sql += QStringLiteral(" AND SourceTxNo = ") + q(srcTxNo);
        if (!txNo.isEmpty()) sql += QStringLiteral(" AND TxNo = ") + q(txNo);
        return sql;
    };
    LedgerPlan plan;
    LedgerChange& change = plan.change;
    int fromAP = documentAP;
    double given = 0;
    const QString docTxNo = QString::number(doc.txNo);
    for (const CreditorAllocationRow& l : rows) {
        const QString lineTxNo = QString::number(l.txNo);
        // The row seen from the line: gone means another user reversed it.
        change.guard(pair(l.txTp, l.docNo, lineTxNo, doc.txTp, doc.docNo, docTxNo), kAtLeastOneRow,
                     QStringLiteral("Allocation Detail Record was NOT FOUND ") + l.txTp + QLatin1Char(' ') + l.docNo);
        change.add(pair(doc.txTp, doc.docNo, docTxNo, l.txTp, l.docNo, lineTxNo));
        // The settlement-discount rows of the pair, whichever of the two
        // was the document when it was posted.
        change.add(pair(l.txTp, l.docNo, lineTxNo, QStringLiteral("CRDDIS"), docTxNo, QString()));
        change.add(pair(QStringLiteral("CRDDIS"), docTxNo, QString(), l.txTp, l.docNo, lineTxNo));
        change.add(pair(doc.txTp, doc.docNo, docTxNo, QStringLiteral("CRDDIS"), lineTxNo, QString()));
        change.add(pair(QStringLiteral("CRDDIS"), lineTxNo, QString(), doc.txTp, doc.docNo, docTxNo));
        scbc_AddAllocBalance(change, s, account, {l.txTp, l.docNo, l.txNo}, false);
        if (l.period > 0) fromAP = std::min(fromAP, l.period);
        given += l.amount;
    }
    // Done once after the loop, when the deletes of all the document's lines are already queued.
    scbc_AddAllocBalance(change, s, account, doc, false);
    // This figure goes to the audit row only; the stored balance comes from the recomputation. A
    // balance of 120.00 with lines of 30.00 and 20.00 is recorded as 120.00 to 170.00.
    const double after = acc_Cents(balance + given);
    const QString audit = acc_AuditRow(s, {QStringLiteral("CRD"), QStringLiteral("CRD199A"), account, doc.txTp + QLatin1Char(' ') + doc.docNo,
                                           QStringLiteral("Balance"), QStringLiteral("Allocation Reversal"), QString::number(balance, 'f', 2),
                                           QString::number(after, 'f', 2), balance, after});
    // Refusing here gives up the whole plan, deletes included, so a reversal is not posted without
    // its audit row.
    if (audit.isEmpty()) return acc_Refuse(QStringLiteral("Error Writing Audit Changes"));
    change.add(audit);
    scbc_FollowAgedBalances(change, s, account, fromAP);
    return plan;
}
