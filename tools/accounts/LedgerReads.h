#pragma once
// What the account tool windows show, read as values: each routine takes
// the session and what the window holds (an account, periods, a document)
// and gives the rows; the window only lays them out. Each throws
// brt::db::DbError.
#include "core/db/ResultSet.h"
#include "tools/accounts/LedgerAction.h"

#include <QString>
#include <QStringList>

// The lines of a statement: the account's transactions of a period range,
// or every open item (a balance not 0) whatever its period; of one type
// when txTp is not empty. In date order.
struct StatementFilter {
    QString account;
    int fromAP = 0, toAP = 0;
    bool openItemsOnly = false;
    QString txTp;
};

// Debtor statement: its lines, the types the range holds, the account's
// first period, and the document header of a line (for its re-print).
brt::db::ResultSet deb105_ReadLines(const ToolSession& s, const StatementFilter& f);
QStringList deb105_ReadTypes(const ToolSession& s, const QString& account, int fromAP, int toAP);
int deb105_FirstPeriod(const ToolSession& s, const QString& account);
brt::db::ResultSet deb105_ReadDocumentHeader(const ToolSession& s, const QString& txTp, const QString& docNo, const QString& account);
// One debtor transaction by its record number.
brt::db::ResultSet deb105a_ReadTransaction(const ToolSession& s, int recID);

// Creditor statement: its lines and the opening balance (the aged columns
// of period ap summed; 0 without a row).
brt::db::ResultSet crd103_ReadLines(const ToolSession& s, const StatementFilter& f);
double crd103_OpeningBalance(const ToolSession& s, const QString& account, int ap);
// One creditor transaction by its record number.
brt::db::ResultSet crd104_ReadTransaction(const ToolSession& s, int recID);

// A creditor document's transactions (by type and number, in record order),
// its allocation rows (those whose source is the document's transaction
// txNo, not its own, each with its transaction's date as MainTxanDate), and
// how many allocation rows name it as their source.
brt::db::ResultSet crd199_ReadDocument(const ToolSession& s, const QString& account, const QString& txTp, const QString& docNo);
brt::db::ResultSet crd199_ReadAllocations(const ToolSession& s, const QString& account, const QString& txTp, const QString& docNo, int txNo);
int crd199_CountAllocations(const ToolSession& s, const QString& account, const QString& txTp, const QString& docNo);

// A debtor document's transactions and its allocation rows (by date).
brt::db::ResultSet deb199_ReadDocument(const ToolSession& s, const QString& account, const QString& txTp, const QString& docNo);
brt::db::ResultSet deb199_ReadAllocations(const ToolSession& s, const QString& account, const QString& txTp, const QString& docNo);

// A debtor document's lines (with their G.P.%), its allocation lines and
// its foreign-currency payments.
brt::db::ResultSet deb108_ReadLines(const ToolSession& s, const QString& txTp, const QString& docNo);
brt::db::ResultSet deb108_ReadAllocationLines(const ToolSession& s, const QString& txTp, const QString& docNo);
brt::db::ResultSet deb108_ReadForeignPayments(const ToolSession& s, const QString& txTp, const QString& docNo);
