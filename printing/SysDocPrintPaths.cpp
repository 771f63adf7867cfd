#include "printing/SysDocPrintPaths.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"
#include "printing/SysDocPrintReaders.h"
#include "printing/SysDocPrintTables.h"
#include "printing/SysDocPrintWriters.h"
#include "printing/vtSysPrintAudit.h"
#include "reporting/run/ReportRunner.h"

namespace {

const QString kProgram = QLatin1String(kProgramPrintControl);

ReportDataSource selectOf(const QString& sql) { return sql.isEmpty() ? ReportDataSource() : ReportDataSource::select(sql); }

// The picking slip or the delivery note of an invoice: its own form,
// resolved from where the document's left off.
void invoiceExtra(SdpcCall& c, const char* type, const char* program, const char* what, const char* title) {
    c.prtTxTp = QLatin1String(type);
    if (!sr_ResolvePrintForm(c.prtTxTp, c.prtSubType, c.form)) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("Error Reading Form Details") + kCR + gLastError, QLatin1String(program),
                     QStringLiteral("sp_PrintControl"));
        c.failed = true;
        return;
    }
    // The picking slip and the delivery note read the same rebuilt tables;
    // the clean-up of the print drops them.
    SdpcReportRun run;
    run.printTables = true;
    run.title = QLatin1String(title);
    if (sdpc_RunReport(c, QStringLiteral("TIL"), c.form.formCode, run))
        sdpc_AuditPrinted(c, sdpc_AuditOf(c, sdpc_Comment(what), QLatin1String(type), c.in.docNo));
}

}  // namespace

bool sdpc_RunReport(SdpcCall& c, const QString& modCode, const QString& repName, const SdpcReportRun& run) {
    ReportRequest r = sr_SessionRequest(modCode, repName);
    r.docNo = c.reportDocNo;
    r.account = c.reportAccount;
    r.mailTo = c.mailTo;
    if (!run.title.isEmpty()) r.title = run.title;
    if (!c.in.outputType.trimmed().isEmpty()) r.outputType = c.in.outputType;
    if (!c.form.directPrint.trimmed().isEmpty()) r.directPrint = c.form.directPrint;
    if (run.printTables) {
        const SdpcTables& t = c.tables;
        int n = 0;
        for (const QString* table : {&t.HDR, &t.DET, &t.SER, &t.KIT}) r.data[n++] = selectOf(QStringLiteral("SELECT * FROM ") + *table);
    } else {
        r.data[0] = selectOf(run.cds01);
        r.data[1] = selectOf(run.cds02);
    }
    r.where[0] = run.where01;
    const ReportResult result = sr_PrintRequest(r);
    if (!result.ok()) {
        c.failed = true;
        c.error = result.errorText;
        return false;
    }
    if (!result.pdfPath.isEmpty()) c.pdfFiles << result.pdfPath;
    return true;
}

void sdpc_WriteAudit(const SdpcAudit& p) {
    TSysPrintAudit a;
    a.Prepare();
    a.CO = gCO;
    a.Branch = p.Branch;
    a.TxTp = p.TxTp;
    a.DocNo = p.DocNo;
    a.PrtTxTp = p.PrtTxTp;
    a.PrtDocNo = p.PrtDocNo;
    a.ModCode = p.ModCode;
    a.Comment = p.Comment;
    a.DTODate = sg_GetDate(0);
    a.DTOTime = sg_GetTime();
    a.DTOUser = gUserCode;
    a.DTOMacID = gMacID;
    if (a.GenerateSQL().trimmed() == QLatin1String("0")) sg_AddSQL(a.ReturnSQL);
}

bool sdpc_AuditPrinted(SdpcCall& c, const SdpcAudit& audit) {
    sdpc_WriteAudit(audit);
    const bool ok = gData.brt_ExecSQL(1);
    sg_ClearSQL();
    ++c.printedCopies;
    return ok;
}

SdpcAudit sdpc_AuditOf(const SdpcCall& c, const QString& comment, const QString& prtTxTp, const QString& prtDocNo) {
    return {c.in.branch, c.in.txTp, c.in.docNo, prtTxTp, prtDocNo, QStringLiteral("POS"), comment};
}

QString sdpc_Comment(const char* what) { return QStringLiteral("[SysDocPrintControl] - ") + QLatin1String(what); }

void sdpc_TakeFormForSlips(const PrintForm& f) {
    gSlipFormCode = f.formCode;
    gSlipCopies = f.copies;
    gSlipReportName = f.reportName;
    gSlipMsgCode = f.msgCode;
    gSlipPrinterName = f.printerName;
    gSlipMsgText = f.msgText;
    gSlipDirectPrint = f.directPrint;
    if (!f.printerName.trimmed().isEmpty()) gUserPrinter = f.printerName;
}

bool sdpc_PrintSlip(SdpcCall& c, SlipJob job) {
    job.request.printerName = c.form.printerName;
    job.request.formCode = c.form.formCode;
    const bool printed = prt_PrintSlip(job).printed;
    if (!printed) c.failed = true;
    return printed;
}

bool sdpc_DocumentExists(SdpcCall& c, const QString& table, const QString& where) {
    BrtQuery query(QStringLiteral("qryPrintExists"), &gData.Brantel);
    query.SetSQL(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WITH (NOLOCK)") + where);
    try {
        query.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: ") + table + QStringLiteral(" :-") + kCR + e.message(),
                     kProgram, QStringLiteral("sdpc_PrintControl"));
        c.failed = true;
        return false;
    }
    if (!query.Eof() && query.Fields(0).AsInteger() > 0) return true;
    sg_ShowError(QStringLiteral("900002"), QStringLiteral("Document NOT FOUND : [") + c.in.txTp + QStringLiteral("] : ") + c.in.docNo,
                 kProgram, QStringLiteral("sdpc_PrintControl"));
    c.failed = true;
    return false;
}

bool sdpc_ReportNotSlip(const SdpcCall& c) { return !c.form.formCode.startsWith(QLatin1String("SLIP")) && c.formHasReport(); }

void sdpc_PrintTablesReport(SdpcCall& c, const QString& modCode, const QString& repName, const SdpcAudit& audit) {
    SdpcReportRun run;
    run.printTables = true;
    if (sdpc_RunReport(c, modCode, repName, run)) sdpc_AuditPrinted(c, audit);
    sdpc_DropDocumentTables(c.tables);
}

bool sdpc_PrintReportForm(SdpcCall& c) {
    if (!sdpc_CreateTempTables(c.tables) || !sdpc_WriteFormTables(c)) {
        c.failed = true;
        return false;
    }
    SdpcReportRun run;
    run.printTables = true;
    const QString report = c.in.pickingSlipReport.trimmed() == QLatin1String("Y") ? QStringLiteral("DEBPIK3") : c.form.formCode;
    const bool ok = sdpc_RunReport(c, QStringLiteral("TIL"), report, run);
    sdpc_DropDocumentTables(c.tables);
    return ok;
}

void sp_Print_PickingSlip_OnInvoice(SdpcCall& c) {
    invoiceExtra(c, "DEBPIK", "sp_Print_PickingSlip_OnInvoice", "Re-Print Picking Slip On Invoice", "Picking Slip");
}

void sp_Print_DeliveryNote_OnInvoice(SdpcCall& c) {
    invoiceExtra(c, "DEBDNT", "sp_Print_DeliveryNote_OnInvoice", "Re-Print Delivery Note On Invoice", "Delivery Note");
}

void sdpc_RunSerialSheet(SdpcCall& c) {
    c.form.formCode = QStringLiteral("INVSER");
    // The sheet's rows are in PRTINVSER: its report reads them as data set 1.
    SdpcReportRun run;
    run.cds01 = QStringLiteral("SELECT * FROM ") + c.tables.SER;
    run.title = QStringLiteral("Serial Sheet");
    if (sdpc_RunReport(c, QStringLiteral("TIL"), QStringLiteral("INVSER"), run))
        sdpc_AuditPrinted(c, sdpc_AuditOf(c, sdpc_Comment("Re-Print Serial Sheet"), QStringLiteral("INVSER"), c.in.docNo));
}
