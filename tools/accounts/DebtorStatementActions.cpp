#include "tools/accounts/DebtorStatementActions.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysAudit.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/balances/SysDEBBalances.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/DebtorAllocation.h"
#include "tools/accounts/SysWriteTrigger.h"

#include <algorithm>

namespace {

const QString kProgram = QStringLiteral("DEB105");

QString q(const QString& v) { return sg_Quoted(v); }
QString qi(int v) { return sg_Quoted(QString::number(v)); }

QString branchWhere(const QString& branch) { return QStringLiteral(" WHERE CO = ") + q(gCO) + QStringLiteral(" AND Branch = ") + q(branch); }

// The rows of the document of one type and number in a branch.
QString documentWhere(const QString& branch, const QString& txTp, const QString& docNo) {
    return branchWhere(branch) + QStringLiteral(" AND TxTp = ") + q(txTp) + QStringLiteral(" AND DocNo = ") + q(docNo);
}

// The tables that carry a document by branch, type and number.
const char* const kDocumentTables[] = {"DOCHeader", "DOCDetails", "DOCPayments", "DOCSignatures"};

// The allocation rows of the account that name the document on either side.
QString allocationWhere(const QString& branch, const QString& account, const QString& txTp, const QString& docNo) {
    return branchWhere(branch) + QStringLiteral(" AND Account = ") + q(account) + QStringLiteral(" AND ((SourceTxTp = ") + q(txTp) +
           QStringLiteral(" AND SourceDocNo = ") + q(docNo) + QStringLiteral(") OR (TxTp = ") + q(txTp) + QStringLiteral(" AND DocNo = ") +
           q(docNo) + QStringLiteral("))");
}

// The aged balances of the account in another debtor branch, from the
// uncommitted rows of the change.
bool agedStatementsIn(LedgerChange& more, const QString& branch, const QString& account, int ap) {
    const QString keep = gDebtorBranch;
    gDebtorBranch = branch;
    QStringList aged;
    bool ok = false;
    try {
        ok = deb_AgedBalanceStatements(account, ap, aged);
    } catch (const std::exception& e) {
        gLastError = QString::fromUtf8(e.what());
    }
    gDebtorBranch = keep;
    for (const QString& s : aged) more.add(s);
    return ok;
}

QString money(double v) { return QString::number(v, 'f', 2); }

}  // namespace

QString dsa_AllocationsSQL(const QString& account, const QString& txTp, const QString& docNo) {
    return QStringLiteral("SELECT A.RecID, A.TxTp, A.DocNo, A.Amount, T.RecID AS TargetRecID FROM DEBTxanDetail A LEFT JOIN DEBTxan T "
                          "ON T.CO = A.CO AND T.Branch = A.Branch AND T.Account = A.Account AND T.TxTp = A.TxTp AND T.DocNo = A.DocNo "
                          "WHERE A.CO = ") +
           q(gCO) + QStringLiteral(" AND A.Branch = ") + q(gDebtorBranch) + QStringLiteral(" AND A.Account = ") + q(account) +
           QStringLiteral(" AND A.SourceTxTp = ") + q(txTp) + QStringLiteral(" AND A.SourceDocNo = ") + q(docNo) +
           QStringLiteral(" AND NOT (A.TxTp = ") + q(txTp) + QStringLiteral(" AND A.DocNo = ") + q(docNo) + QStringLiteral(") ORDER BY A.RecID");
}

bool dsa_DeleteTransaction(const QString& account, int recID, int fromAP) {
    gLastError.clear();
    if (recID <= 0) return false;
    const QString own = branchWhere(gDebtorBranch) + QStringLiteral(" AND Account = ") + q(account);
    brt::db::ResultSet doc, allocations;
    try {
        doc = gData.Brantel.OpenDataSet(QStringLiteral("SELECT TxTp, DocNo, AP, Amount, DrCr FROM DEBTxan") + own +
                                        QStringLiteral(" AND RecID = ") + qi(recID));
        if (doc.rowCount() == 0) {
            gLastError = QStringLiteral("The transaction was NOT FOUND");
            return false;
        }
        const QString txTp = doc.value(0, QStringLiteral("TxTp")).toString(), docNo = doc.value(0, QStringLiteral("DocNo")).toString();
        // The documents this one was allocated to.
        allocations = gData.Brantel.OpenDataSet(dsa_AllocationsSQL(account, txTp, docNo));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBTxan :-") + kCR + e.message(), kProgram,
                     QStringLiteral("dxClearTxan"));
        return false;
    }
    const QString txTp = doc.value(0, QStringLiteral("TxTp")).toString(), docNo = doc.value(0, QStringLiteral("DocNo")).toString();
    const int ap = doc.value(0, QStringLiteral("AP")).toInt();
    LedgerChange change;
    const AllocDocRef source{recID, txTp, docNo};
    for (int r = 0; r < allocations.rowCount(); ++r) {
        const auto v = [&](const char* c) { return allocations.value(r, QLatin1String(c)); };
        // A row whose document is gone only goes itself (below).
        if (v("TargetRecID").isNull()) continue;
        acc_UndoAllocationSteps(change, acc_ToolSession(), account, source, {v("TargetRecID").toInt(), v("TxTp").toString(), v("DocNo").toString()},
                                v("RecID").toInt(), acc_Cents(v("Amount").toDouble()));
    }
    change.add(QStringLiteral("DELETE FROM DEBTxanDetail") + allocationWhere(gDebtorBranch, account, txTp, docNo));
    change.guard(QStringLiteral("DELETE FROM DEBTxan") + own + QStringLiteral(" AND RecID = ") + qi(recID), 1,
                 QStringLiteral("The transaction was changed by another user"));
    for (const char* table : kDocumentTables)
        change.add(QStringLiteral("DELETE FROM ") + QLatin1String(table) + documentWhere(gDebtorBranch, txTp, docNo));
    const double amount = doc.value(0, QStringLiteral("Amount")).toDouble();
    const QString auditRow = acc_AuditRow({QStringLiteral("DEB"), kProgram, account, txTp + QLatin1Char(' ') + docNo, QStringLiteral("DEBTxan"),
                                           QStringLiteral("Transaction Deleted"), doc.value(0, QStringLiteral("DrCr")).toString() + QLatin1Char(' ') + money(amount),
                                           QString(), amount, 0});
    if (auditRow.isEmpty()) {
        gLastError = QStringLiteral("The audit row could not be made");
        return false;
    }
    change.add(auditRow);
    const int from = std::max(1, std::min(ap, fromAP > 0 ? fromAP : ap));
    const bool done = acc_RunLedgerChange(change, [&](LedgerChange& more) { return acc_AccountFollowUps(more, account, from); });
    if (done) gRefreshEnquiry = 1;
    return done;
}

bool dsa_Retransmit(const QString& account, const DebtorStatementLine& line) {
    gLastError.clear();
    svrt_PrepareTrigger();
    gSvrtTxTp = line.txTp;
    gSvrtDocNo = line.docNo;
    gSvrtAccount = account;
    QString sql;
    if (!svrt_TriggerSQL(sql)) {
        gLastError = QStringLiteral("The trigger could not be made");
        return false;
    }
    LedgerChange change;
    change.add(sql);
    return acc_RunLedgerChange(change);
}

bool dsa_CanMove(const QString& txTp) { return txTp == QLatin1String("POSASL") || txTp == QLatin1String("POSART"); }

bool dsa_CheckToBranchDocument(const QString& account, const QString& destination, const QString& txTp, const QString& docNo) {
    gLastError.clear();
    const struct {
        const char* table;
        QString sql;
    } checks[] = {
        {"DEBMaster", QStringLiteral("SELECT RecID FROM DEBMaster") + branchWhere(destination) + QStringLiteral(" AND Account = ") + q(account)},
        {"DOCHeader", QStringLiteral("SELECT RecID FROM DOCHeader") + documentWhere(destination, txTp, docNo)},
    };
    for (const auto& c : checks) {
        bool found = false;
        try {
            found = gData.Brantel.OpenDataSet(c.sql).rowCount() > 0;
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: ") + QLatin1String(c.table) + QStringLiteral(" :-") + kCR + e.message(),
                         kProgram, QStringLiteral("Check_ToBranch_Document"));
            gLastError = QStringLiteral("SQL Error on Table: ") + QLatin1String(c.table);
            return false;
        }
        if (QLatin1String(c.table) == QLatin1String("DEBMaster") && !found) {
            gLastError = QStringLiteral("Debtor Account: ") + account + QStringLiteral(" Does NOT EXIST in Branch: ") + destination;
            return false;
        }
        if (QLatin1String(c.table) == QLatin1String("DOCHeader") && found) {
            gLastError = QStringLiteral("Document: ") + docNo + QStringLiteral(" ALREADY Exists in Branch: ") + destination;
            return false;
        }
    }
    return true;
}

bool dsa_MoveToBranch(const QString& account, const DebtorStatementLine& line, const QString& destination) {
    gLastError.clear();
    if (!dsa_CanMove(line.txTp) || line.recID <= 0) return false;
    const QString from = gDebtorBranch, dest = q(destination);
    LedgerChange change;
    for (const char* table : kDocumentTables)
        change.add(QStringLiteral("UPDATE ") + QLatin1String(table) + QStringLiteral(" SET Branch = ") + dest +
                   documentWhere(from, line.txTp, line.docNo));
    change.guard(QStringLiteral("UPDATE DEBTxan SET Branch = ") + dest + branchWhere(from) + QStringLiteral(" AND Account = ") + q(account) +
                     QStringLiteral(" AND RecID = ") + qi(line.recID) + QStringLiteral(" AND TxTp = ") + q(line.txTp) +
                     QStringLiteral(" AND DocNo = ") + q(line.docNo),
                 1, QStringLiteral("The transaction was changed by another user"));
    change.add(QStringLiteral("UPDATE DEBTxanDetail SET Branch = ") + dest + allocationWhere(from, account, line.txTp, line.docNo));
    // The serial numbers sold or returned on the document.
    change.add(QStringLiteral("UPDATE STKSerialMst SET Branch = ") + dest + branchWhere(from) + QStringLiteral(" AND ((DocTxTp = ") + q(line.txTp) +
               QStringLiteral(" AND DEBDocNo = ") + q(line.docNo) + QStringLiteral(" AND DEBAccount = ") + q(account) +
               QStringLiteral(") OR (RetnTxTp = ") + q(line.txTp) + QStringLiteral(" AND RetnDocNo = ") + q(line.docNo) +
               QStringLiteral(" AND RetnAccount = ") + q(account) + QStringLiteral("))"));
    audit_Clear();
    gAuditBranch = destination;
    gAuditModCode = gModCode.isEmpty() ? QStringLiteral("DEB") : gModCode;
    gAuditFormCode = kProgram;
    gAuditAccount = account;
    gAuditFieldName = QStringLiteral("MOVEDOC");
    gAuditFieldDesc = QStringLiteral("Move Document: ") + line.docNo;
    gAuditOldText = QStringLiteral("Move From : ") + from;
    gAuditNewText = QStringLiteral("Move To : ") + destination;
    if (!audit_Write()) {
        gLastError = gAuditError;
        return false;
    }
    change.add(gAuditSQL);
    const int ap = line.ap > 0 ? std::min(line.ap, gAP) : gAP;
    const bool done = acc_RunLedgerChange(change, [&](LedgerChange& more) {
        return agedStatementsIn(more, from, account, ap) && agedStatementsIn(more, destination, account, ap);
    });
    if (done) gRefreshEnquiry = 1;
    return done;
}
