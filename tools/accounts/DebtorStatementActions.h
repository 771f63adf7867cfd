#pragma once
// The maintenance actions of the debtor transaction statement without its
// window, each a routine over the rows read and the session that gives the
// change of the books or a refusal: deleting a transaction, the
// roll-forward of the closing balance, the new aged balance, re-transmitting
// a document and moving an account sale or return to another branch. The
// window reads, asks, applies and says what happened.
#include "tools/accounts/DebtorAllocation.h"
#include "tools/accounts/LedgerAction.h"

#include <QString>
#include <vector>

// The statement line an action works on (the grid's hidden columns).
struct DebtorStatementLine {
    int recID = 0;  // DEBTxan RecID (MainRecID); 0 on the opening line
    QString txTp, docNo, tranDate, sourceBranch;
    int ap = 0;
    double debit = 0, credit = 0;
};

// A transaction to delete as read: its row and the allocations whose source
// it is, each with the allocated document (recID 0 when that is gone).
struct DebtorDeletion {
    QString account;
    RowImage txan;
    struct Allocation {
        int detailRecID = 0;
        AllocDocRef target;
        double amount = 0;
    };
    std::vector<Allocation> allocations;
};
// The read of the allocations the delete gives back: the rows of the account
// whose source is the document, with the allocated document's RecID.
QString dsa_AllocationsSQL(const ToolSession& s, const QString& account, const QString& txTp, const QString& docNo);
// Reads the transaction of the account (debtor-share branch) and its
// allocations; throws brt::db::DbError. An empty txan: not on file.
DebtorDeletion dsa_ReadDeletion(const ToolSession& s, const QString& account, int recID);
// The transaction deleted with its document (DOCHeader, DOCDetails,
// DOCPayments, DOCSignatures of its type and number), every allocation given
// back to the document it was allocated to, its allocation rows removed, an
// audit row, and the aged balances from the earlier of its period and
// fromAP. The delete holds only while the row has the paid amount and
// balance read (an allocation meanwhile refuses it).
LedgerPlan dsa_DeleteTransaction(const ToolSession& s, const DebtorDeletion& read, int fromAP);

// The roll-forward of the account's closing balance row of period fromAP.
LedgerPlan dsa_Recalculate(const ToolSession& s, const QString& account, int fromAP);
// The account's aged balance row of period toAP rebuilt from its earliest
// period minAP.
LedgerPlan dsa_NewBalance(const ToolSession& s, const QString& account, int minAP, int toAP);

// The "Transmission Trigger Created" row of the document under its own type
// (one per trading branch at a head office).
LedgerPlan dsa_Retransmit(const ToolSession& s, const QString& account, const DebtorStatementLine& line);

// Only account sales and returns move.
bool dsa_CanMove(const QString& txTp);
// Check_ToBranch_Document: the account exists in the destination and the
// document of this type and number does not; the refusal in the system's
// words, empty when it may move. Throws brt::db::DbError (`failedTable`
// names the table).
QString dsa_CheckToBranchDocument(const ToolSession& s, const QString& account, const QString& destination, const QString& txTp,
                                  const QString& docNo, QString* failedTable = nullptr);
// Moves the document (its header, lines, payments, signatures, serial
// numbers), the transaction (guarded: still in this branch) and its
// allocation rows from the debtor branch to the destination, with the
// "MOVEDOC" audit row; the transaction's amount leaves the source master's
// balance and joins the destination's (both masters must be there), and
// the account's aged balances of both branches are rebuilt from the line's
// period.
LedgerPlan dsa_MoveToBranch(const ToolSession& s, const QString& account, const DebtorStatementLine& line, const QString& destination);
