#pragma once
// The two shared SQL batches. Each call adds one whole statement as one line
// ending in " ;"; an executor of a data module (gData.brt_ExecSQL,
// gData.brt_ExecSQL_NoTrans, cData.cmn_ExecSQL, tData.til_ExecSQL,
// nData.vpn_ExecSQL) consumes the batch.
#include <QString>
#include <QStringList>

// Mode "NEW" (any case) empties the batch first. Always true.
bool sg_AddSQL(const QString& line, const QString& mode = QString());
bool sg_AddSQL2(const QString& line, const QString& mode = QString());
void sg_ClearSQL();
void sg_ClearSQL2();

// The statements of a text that holds one per line (a row class's
// ReturnSQL), each whole and without its closing ";": only a line break
// outside a quoted value or a bracketed name ends a statement, so a text
// value with a line break in it stays in its statement.
QStringList sg_StatementLines(const QString& text);

// Batch 1 for 1, batch 2 for every other number.
QStringList& sg_SQLBatch(int memoNo);
// The batch's command text: its lines joined by CR LF, with a CR LF after
// the last.
QString sg_SQLBatchText(int memoNo);

// Marks a batch as holding a password (a log-in password change, a stored
// connection). Its failed-batch file, message and gLastError then show
// "********" for every quoted value of the batch, or only for the given
// values when the caller names them. The mark lasts until an executor
// consumes the batch or it is cleared; mode "NEW" keeps it, so a caller may
// mark before or after its first line. Values of columns whose name holds
// "PSWD" are masked in every batch, marked or not.
void sg_MarkSQLSecret(int memoNo, const QString& secretValue = QString());
bool sg_SQLBatchHasSecret(int memoNo);

// The text with passwords masked: quoted values assigned to, compared with
// or inserted into a column whose name contains "PSWD" (any case), and the
// given secret values wherever they appear; with maskAllLiterals every
// quoted value.
QString sg_MaskSQLSecrets(const QString& sql, const QStringList& secrets = {}, bool maskAllLiterals = false);

// The failed-batch files.
QString sg_CompanySQLErrorFile();  // gRootDir + "SQL/SQLError-Brantel.TXT"
QString sg_CommonSQLErrorFile();   // gRootDir + "CMNSQLError.TXT"
QString sg_TillSQLErrorFile();     // gSQLDir + "SQLError-TILL.log"
QString sg_VPNSQLErrorFile();      // gRootDir + "Temp/VPNSQLError.SQL"
