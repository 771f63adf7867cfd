#pragma once
// What the debtor statement units share: reads that stop the statement when
// they fail (shown as the system shows an SQL error), the rows of one
// account of the debtor-share branch, and the run of the finished work table
// through the report road.
#include "core/db/ResultSet.h"
#include "printing/PrintJob.h"

#include <QString>

class ReportPrintFlow;

// Thrown by dst_Read after the error was shown: the statement is not
// produced. The message as shown.
struct StatementReadFailed {
    QString message;
};

// The rows of a SELECT or EXEC; a server error shows errorNo with message,
// a line break and the server's text, then throws StatementReadFailed.
brt::db::ResultSet dst_Read(const QString& sql, const QString& errorNo, const QString& message, const QString& program,
                            const char* routine);
// " WHERE <alias>CO = gCO AND <alias>Branch = gDebtorBranch AND <alias>Account = account".
QString dst_AccountWhere(const QString& account, const QString& alias = QString());
// The work table of the flow's plan printed in module "DEB"; the viewer's
// mail goes to mailTo. Ok when the report ran; its PDF, when one was written.
PrintOutcome dst_Print(ReportPrintFlow& flow, const QString& mailTo);
