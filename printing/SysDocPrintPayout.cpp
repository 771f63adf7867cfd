// Till disbursements and replenishments of the log-in branch: through the
// form's report, or on the payout slip.
#include "printing/SysDocPrintPaths.h"

#include "core/SessionState.h"
#include "core/SysFuncText.h"

namespace {

QString q(const QString& v) { return sg_Quoted(v); }

void sdpc_PrintPayout(SdpcCall& c) {
    const QString where = QStringLiteral(" WHERE [CO] = ") + q(gCO) + QStringLiteral(" AND [Branch] = ") + q(gBranch) +
                          QStringLiteral(" AND [TxTp] = ") + q(c.in.txTp) + QStringLiteral(" AND [DocNo] = ") + q(c.in.docNo);
    if (!sdpc_DocumentExists(c, QStringLiteral("POSPayouts"), where)) return;
    bool printed = false;
    if (sdpc_ReportNotSlip(c)) {
        SdpcReportRun run;
        run.where01 = where;
        printed = sdpc_RunReport(c, QStringLiteral("TIL"), c.form.formCode, run);
    } else {
        SlipJob job;
        job.entry = QStringLiteral("DISB");
        job.branch = gBranch;
        job.txTp = c.in.txTp;
        job.docNo = c.in.docNo;
        printed = sdpc_PrintSlip(c, job);
    }
    if (printed)
        sdpc_AuditPrinted(c, sdpc_AuditOf(c, c.in.txTp == QLatin1String("POSDBP") ? sdpc_Comment("Print Till Disbursement")
                                                                                  : sdpc_Comment("Print Till Replenishment")));
}

}  // namespace

BRT_PRINTS(SysDocPrintPayout) {
    prt_RegisterDocumentPrint(QStringLiteral("sdpc_PrintPayout"), {{"POSDBP", "POSDSR"}, false, &sdpc_PrintPayout});
}
