#pragma once
// The amendment audit of one stored row: the caller reads the row before
// the change (the pre-image) and after it (the post-image) with the same
// SELECT text, and every column whose value changed becomes one SYSAudit
// row. sau_AuditRows hands the INSERTs to the caller's own transaction (read
// the post-image inside it), so the change and its audit commit or roll back
// together; sau_AmendAudit writes them as a batch of its own.
#include <QHash>
#include <QString>
#include <QStringList>

struct RowImage;
struct ToolSession;

extern QString sau_TableName, sau_CO, sau_Branch, sau_ModCode, sau_FormCode, sau_Account, sau_StockCode, sau_LinkCode,
    sau_Description1;
// "OK", or the reason of a failure.
extern QString sau_Result;

bool sau_ReadOldRecord(const QString& selectText);
bool sau_ReadNewRecord(const QString& selectText);
// The columns never audited (any letter case, trimmed).
bool sau_IsStampColumn(const QString& column);
// The INSERTs of the changed columns; false with the reason in sau_Result.
bool sau_AuditRows(QStringList& rows);
// Compares the two images and runs the INSERTs as batch 1.
bool sau_AmendAudit();

// The columns (not the stamp columns) whose values differ between two images.
QStringList sau_ChangedColumns(const RowImage& pre, const RowImage& post);
// Who an amendment's audit rows name.
struct AmendAuditKey {
    QString tableName, co, branch, modCode, formCode, account, stockCode, linkCode, description1;
};
// The audit rows of the columns whose values differ between the two images
// (the stamp columns left out; a value that appeared or went away counts),
// labelled from `descriptions` (by column, any letter case) and stamped by
// the session. False with the reason in `result` when the key lacks its
// module or form code or the row class refused a row (the other rows are
// still given).
bool sau_CompareImages(const ToolSession& s, const AmendAuditKey& key, const RowImage& pre, const RowImage& post,
                       const QHash<QString, QString>& descriptions, QStringList& rows, QString& result);
