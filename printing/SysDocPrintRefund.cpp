// Debtor refunds: the refund in the debtor ledger through the form's report,
// or its payout at the till of the document's branch on the refund slip.
#include "printing/SysDocPrintPaths.h"

#include "core/SessionState.h"
#include "core/SysFuncText.h"

namespace {

QString q(const QString& v) { return sg_Quoted(v); }

void sdpc_PrintRefund(SdpcCall& c) {
    const QString where = QStringLiteral(" WHERE T0.CO = ") + q(gCO) + QStringLiteral(" AND T0.Branch = ") + q(gDebtorBranch) +
                          QStringLiteral(" AND T0.TxTp = ") + q(c.in.txTp) + QStringLiteral(" AND T0.DocNo = ") + q(c.in.docNo);
    bool printed = false;
    if (sdpc_ReportNotSlip(c)) {
        if (!sdpc_DocumentExists(c, QStringLiteral("DEBTxan T0"), where)) return;
        SdpcReportRun run;
        run.where01 = where;
        printed = sdpc_RunReport(c, QStringLiteral("TIL"), c.form.formCode, run);
    } else {
        SlipJob job;
        job.entry = QStringLiteral("CASHREFUND");
        job.branch = c.in.branch;
        job.txTp = QStringLiteral("POSCOP");
        job.docNo = c.in.docNo;
        printed = sdpc_PrintSlip(c, job);
    }
    if (printed) sdpc_AuditPrinted(c, sdpc_AuditOf(c, kRefundAuditComment));
}

}  // namespace

BRT_PRINTS(SysDocPrintRefund) {
    prt_RegisterDocumentPrint(QStringLiteral("sdpc_PrintRefund"), {{"DEBRFN"}, false, &sdpc_PrintRefund});
}
