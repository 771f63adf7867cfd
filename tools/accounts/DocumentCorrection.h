#pragma once
// The correction of a debtor document's static details (the document view,
// F5 then F10) without its window. deb108_ReadDocument reads what the view
// shows and the correction compares against; deb108_CorrectDocument turns
// that and what the user typed into the change: only the columns the user
// changed are written, to the header, the debtor transaction, the lines
// and the document's own ledger lines (a new date moves them all), each
// statement guarded by the values read, so that a document another user
// changed since it was read is refused and nothing of theirs is undone;
// the changed header columns are audited and the aged balances rebuilt in
// the same transaction.
#include "tools/accounts/FieldCorrection.h"

#include <QHash>
#include <QString>
#include <vector>

// In the order the header's update writes them.
const std::vector<CorrectableField>& deb108_Fields();

struct DebtorDocument {
    QString account, txTp, docNo;  // as the view was opened
    RowImage header;               // DOCHeader with MainAccount and MainAccName; empty when not on file
    QString ledgerAccount;         // the main account of a sub-account, else the account
    RowImage ledger;               // the document's DEBTxan row; empty when it has none
    int termFromValue = 0;         // the account's payment terms
    QString termFromType;
    QHash<QString, QString> descriptions;  // the header's column descriptions, for the audit
};

// Reads the document (the view's own header query), its debtor
// transaction, the account's terms and the descriptions of the columns the
// correction may change. Throws brt::db::DbError; `failedTable` then names
// the table whose read failed.
DebtorDocument deb108_ReadDocument(const ToolSession& s, const QString& account, const QString& txTp, const QString& docNo,
                                   QString* failedTable = nullptr);

// The change of the correction, or its refusal naming the field. A
// correction that changes nothing is neither: its change is empty.
LedgerPlan deb108_CorrectDocument(const ToolSession& s, const PeriodTable& periods, const DebtorDocument& read, const TypedFields& typed);
