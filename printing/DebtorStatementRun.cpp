#include "printing/DebtorStatementRun.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reporting/run/ReportRunner.h"

brt::db::ResultSet dst_Read(const QString& sql, const QString& errorNo, const QString& message, const QString& program,
                            const char* routine) {
    try {
        return gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        const QString shown = message.isEmpty() ? e.message() : message + kCR + e.message();
        sg_ShowError(errorNo, shown, program, QLatin1String(routine));
        throw StatementReadFailed{shown};
    }
}

QString dst_AccountWhere(const QString& account, const QString& alias) {
    return QStringLiteral(" WHERE ") + alias + QStringLiteral("CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND ") + alias +
           QStringLiteral("Branch = ") + sg_Quoted(gDebtorBranch) + QStringLiteral(" AND ") + alias + QStringLiteral("Account = ") +
           sg_Quoted(account);
}

PrintOutcome dst_Print(ReportPrintFlow& flow, const QString& mailTo) {
    ReportRequest request = flow.Request(QStringLiteral("DEB"));
    request.mailTo = mailTo;
    const ReportResult done = sr_PrintRequest(request);
    PrintOutcome outcome;
    outcome.ok = done.ok();
    outcome.printedCopies = outcome.ok ? 1 : 0;
    if (!outcome.ok) outcome.error = done.errorText;
    if (!done.pdfPath.isEmpty()) outcome.pdfFiles << done.pdfPath;
    return outcome;
}
