#pragma once
// The maintenance actions of the debtor transaction statement without its
// window: deleting a transaction, re-transmitting a document, moving an
// account sale or return to another branch. Each changes the books in one
// transaction on the company connection (committed whole or not at all)
// and leaves the reason of a refusal or failure in gLastError.
#include <QString>

// The statement line an action works on (the grid's hidden columns).
struct DebtorStatementLine {
    int recID = 0;  // DEBTxan RecID (MainRecID); 0 on the opening line
    QString txTp, docNo, tranDate, sourceBranch;
    int ap = 0;
    double debit = 0, credit = 0;
};

// Deletes the transaction of the account (debtor-share branch) with its
// document (DOCHeader, DOCDetails, DOCPayments, DOCSignatures of its type
// and number), gives every allocation back to the documents it was
// allocated to, removes its allocation rows, writes an audit row and
// rebuilds the account's aged balances from the earlier of its period and
// fromAP.
bool dsa_DeleteTransaction(const QString& account, int recID, int fromAP);
// The allocations the delete gives back: the rows of the account whose
// source is the document, with the allocated document's RecID.
QString dsa_AllocationsSQL(const QString& account, const QString& txTp, const QString& docNo);

// The "Transmission Trigger Created" row of the document under its own type.
bool dsa_Retransmit(const QString& account, const DebtorStatementLine& line);

// Only account sales and returns move.
bool dsa_CanMove(const QString& txTp);
// Check_ToBranch_Document: the account exists in the destination and the
// document of this type and number does not. False with the reason in
// gLastError ("Debtor Account: ... Does NOT EXIST in Branch: ...").
bool dsa_CheckToBranchDocument(const QString& account, const QString& destination, const QString& txTp, const QString& docNo);
// Moves the document (its header, lines, payments, signatures, serial
// numbers), the transaction and its allocation rows from gDebtorBranch to
// the destination, with the "MOVEDOC" audit row, and rebuilds the account's
// aged balances of both branches from the line's period.
bool dsa_MoveToBranch(const QString& account, const DebtorStatementLine& line, const QString& destination);
