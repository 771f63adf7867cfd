// Dispatch notes (a debtor's, and a till's through a report) and delivery
// orders: the dispatch tables of the document in the debtor branch.
#include "printing/SysDocPrintPaths.h"

#include "core/SessionState.h"
#include "core/SysFuncText.h"

namespace {

QString q(const QString& v) { return sg_Quoted(v); }

QString dispatchFilter(const SdpcCall& c) {
    return QStringLiteral(" WHERE [CO] = ") + q(gCO) + QStringLiteral(" AND [Branch] = ") + q(gDebtorBranch) +
           QStringLiteral(" AND [Account] = ") + q(c.account) + QStringLiteral(" AND [DispatchNo] = ") + q(c.in.docNo);
}

bool dispatchReport(SdpcCall& c, const QString& filter) {
    SdpcReportRun run;
    run.cds01 = QStringLiteral("SELECT * FROM DEBDispHdr WITH (NOLOCK)") + filter;
    run.cds02 = QStringLiteral("SELECT * FROM DEBDispDet WITH (NOLOCK)") + filter;
    return sdpc_RunReport(c, QStringLiteral("TIL"), c.form.formCode, run);
}

void sdpc_PrintDispatchNote(SdpcCall& c) {
    const QString filter = dispatchFilter(c);
    if (!sdpc_DocumentExists(c, QStringLiteral("DEBDispHdr"), filter)) return;
    bool printed = false;
    if (!c.form.formCode.startsWith(QLatin1String("SLIP"))) {
        printed = dispatchReport(c, filter);
    } else {
        SlipJob job;
        job.entry = QStringLiteral("DISPATCH1");
        job.headerFilter = job.lineFilter = filter;
        printed = sdpc_PrintSlip(c, job);
    }
    if (printed) sdpc_AuditPrinted(c, sdpc_AuditOf(c, sdpc_Comment("Re-Print Dispatch Note")));
}

void sdpc_PrintDeliveryOrder(SdpcCall& c) {
    const QString filter = dispatchFilter(c);
    if (!sdpc_DocumentExists(c, QStringLiteral("DEBDispHdr"), filter)) return;
    if (dispatchReport(c, filter)) sdpc_AuditPrinted(c, sdpc_AuditOf(c, sdpc_Comment("Re-Print Delivery Order")));
}

}  // namespace

BRT_PRINTS(SysDocPrintDispatch) {
    prt_RegisterDocumentPrint(QStringLiteral("sdpc_PrintDispatchNote (till)"), {{"POSDN*"}, true, &sdpc_PrintDispatchNote});
    prt_RegisterDocumentPrint(QStringLiteral("sdpc_PrintDispatchNote"), {{"DEBDSP"}, false, &sdpc_PrintDispatchNote});
    prt_RegisterDocumentPrint(QStringLiteral("sdpc_PrintDeliveryOrder"), {{"DEBDEL"}, false, &sdpc_PrintDeliveryOrder});
}
