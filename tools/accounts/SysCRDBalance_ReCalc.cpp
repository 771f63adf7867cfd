#include "tools/accounts/SysCRDBalance_ReCalc.h"

#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "tools/accounts/AccountsLedger.h"

namespace {

QString q(const QString& v) { return sg_Quoted(v); }

QString txanRecID(const ToolSession& s, const QString& account, const CrdTxanKey& k) {
    return QStringLiteral("(SELECT MIN(K.RecID) FROM CRDTxans K WHERE K.CO = ") + q(s.co) + QStringLiteral(" AND K.Branch = ") +
           q(s.creditorBranch) + QStringLiteral(" AND K.Account = ") + q(account) + QStringLiteral(" AND K.TxTp = ") + q(k.txTp) +
           QStringLiteral(" AND K.DocNo = ") + q(k.docNo) + QStringLiteral(" AND K.TxNo = ") + q(QString::number(k.txNo)) +
           QLatin1Char(')');
}

}  // namespace

void scbc_AddAllocBalance(LedgerChange& change, const ToolSession& s, const QString& account, const CrdTxanKey& k, bool keepOpen) {
    const QString paid = QStringLiteral("ABS(COALESCE((SELECT SUM(CASE WHEN D.DrCr = 'C' THEN D.Amount WHEN D.DrCr = 'D' THEN -D.Amount "
                                        "ELSE 0 END) FROM CRDTxanDetails D WHERE D.CO = ") +
                         q(s.co) + QStringLiteral(" AND D.Branch = ") + q(s.creditorBranch) + QStringLiteral(" AND D.Account = ") + q(account) +
                         QStringLiteral(" AND D.SourceTxTp = ") + q(k.txTp) + QStringLiteral(" AND D.SourceDocNo = ") + q(k.docNo) +
                         QStringLiteral(" AND D.SourceTxNo = ") + q(QString::number(k.txNo)) + QStringLiteral("), 0))");
    const QString id = txanRecID(s, account, k);
    change.guard(QStringLiteral("UPDATE CRDTxans SET [PaidAmount] = ") + paid + QStringLiteral(", [Balance] = [Amount] - ") + paid +
                     QStringLiteral(" WHERE [RecID] = ") + id,
                 1, QStringLiteral("Allocated Transaction was NOT FOUND ") + k.txTp + QLatin1Char(' ') + k.docNo);
    if (keepOpen)
        change.guard(QStringLiteral("UPDATE CRDTxans SET [Balance] = [Balance] WHERE [RecID] = ") + id +
                         QStringLiteral(" AND ROUND([Balance], 2) >= 0"),
                     1, QStringLiteral("The balance of ") + k.txTp + QLatin1Char(' ') + k.docNo + QStringLiteral(" has changed. Allocation NOT saved"));
}

bool scbc_Calc_Alloc_Balance(const QString& account, const QString& txTp, const QString& docNo, int txNo) {
    LedgerChange change;
    scbc_AddAllocBalance(change, acc_ToolSession(), account, {txTp, docNo, txNo}, false);
    return acc_ApplyLedgerChange(change).applied();
}

void scbc_FollowAgedBalances(LedgerChange& change, const ToolSession& s, const QString& account, int fromAP) {
    change.follow(LedgerFollowUp::of(LedgerFollowUp::Kind::CreditorAgedBalances, s.creditorBranch, account, fromAP));
}
