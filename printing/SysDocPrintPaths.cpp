#include "printing/SysDocPrintPaths.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "printing/SysDocPrintControl.h"
#include "printing/SysDocPrintReaders.h"
#include "printing/SysDocPrintSlips.h"
#include "printing/SysDocPrintTables.h"
#include "printing/SysDocPrintWriters.h"
#include "printing/repDEB105RB.h"
#include "reporting/run/SysReport.h"
#include "reporting/run/SysTempTables.h"

namespace {

const QString kProgram = QLatin1String(kProgramPrintControl);

QString q(const QString& v) { return sg_Quoted(v); }

SdpcAudit auditOf(const QString& comment, const QString& prtTxTp = QString(), const QString& prtDocNo = QString()) {
    return {sdpc_Branch, sdpc_TxTp, sdpc_DocNo, prtTxTp, prtDocNo, QStringLiteral("POS"), comment};
}
QString comment(const char* what) { return QStringLiteral("[SysDocPrintControl] - ") + QLatin1String(what); }

// A report of the four print tables; the audit row once it printed.
void printTablesReport(const QString& modCode, const QString& repName, const SdpcAudit& audit) {
    SdpcReportRun run;
    run.printTables = true;
    if (sdpc_RunReport(modCode, repName, run)) sdpc_AuditPrinted(audit);
    sdpc_DropDocumentTables();
}

// The document a filter path prints must exist: a report over no rows or a
// blank slip is no print.
bool exists(const QString& table, const QString& where) {
    BrtQuery query(QStringLiteral("qryPrintExists"), &gData.Brantel);
    query.SetSQL(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WITH (NOLOCK)") + where);
    try {
        query.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: ") + table + QStringLiteral(" :-") + kCR + e.message(),
                     kProgram, QStringLiteral("sdpc_PrintControl"));
        sdpc_Work.failed = true;
        return false;
    }
    if (!query.Eof() && query.Fields(0).AsInteger() > 0) return true;
    sg_ShowError(QStringLiteral("900002"), QStringLiteral("Document NOT FOUND : [") + sdpc_TxTp + QStringLiteral("] : ") + sdpc_DocNo,
                 kProgram, QStringLiteral("sdpc_PrintControl"));
    sdpc_Work.failed = true;
    return false;
}

bool slip(SlipJob job) {
    job.request.printerName = gSlipPrinterName;
    job.request.formCode = gSlipFormCode;
    const bool printed = sdpc_PrintSlip(job).printed;
    if (!printed) sdpc_Work.failed = true;
    return printed;
}

// The dispatch filter of the debtor branch and the document's account.
QString dispatchFilter() {
    return QStringLiteral(" WHERE [CO] = ") + q(gCO) + QStringLiteral(" AND [Branch] = ") + q(gDebtorBranch) +
           QStringLiteral(" AND [Account] = ") + q(sdpc_Account) + QStringLiteral(" AND [DispatchNo] = ") + q(sdpc_DocNo);
}

bool dispatchReport(const QString& filter) {
    SdpcReportRun run;
    run.cds01 = QStringLiteral("SELECT * FROM DEBDispHdr WITH (NOLOCK)") + filter;
    run.cds02 = QStringLiteral("SELECT * FROM DEBDispDet WITH (NOLOCK)") + filter;
    return sdpc_RunReport(QStringLiteral("TIL"), gSlipFormCode, run);
}

bool reportOrSlip() { return !gSlipFormCode.startsWith(QLatin1String("SLIP")) && !gSlipReportName.trimmed().isEmpty(); }

bool filterReport(const QString& where) {
    SdpcReportRun run;
    run.where01 = where;
    return sdpc_RunReport(QStringLiteral("TIL"), gSlipFormCode, run);
}

// The picking slip or the delivery note of an invoice, on the order tables
// the control has just rebuilt.
void invoiceExtra(const char* type, const char* program, const char* what) {
    gPrtTxTp = QLatin1String(type);
    if (!sr_GetFormDetails()) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("Error Reading Form Details") + kCR + gLastError, QLatin1String(program),
                     QStringLiteral("sp_PrintControl"));
        sdpc_Work.failed = true;
        return;
    }
    printTablesReport(QStringLiteral("TIL"), gPrtFormCode, auditOf(comment(what), QLatin1String(type), sdpc_DocNo));
}

// The voucher read into PRTVOUCHERS, then its slip `copies` times, each
// audited once it printed; a voucher that does not exist is reported.
void printVoucher(int copies, bool currencySlip) {
    if (!sdpc_CreateVoucherTable()) {
        sdpc_Work.failed = true;
        return;
    }
    if (sdpc_Read_Voucher()) {
        SlipJob job;
        job.entry = currencySlip && sdpc_Work.voucherType == QLatin1String("D") ? QStringLiteral("CCYVOUCHER") : QStringLiteral("VOUCHER");
        job.voucherType = sdpc_Work.voucherType;
        job.voucherNo = sdpc_DocNo;
        job.duplicate = QStringLiteral("N");
        for (int copy = 1; copy <= copies; ++copy)
            if (slip(job)) sdpc_AuditPrinted(auditOf(comment("Re-Print Voucher")));
    } else {
        exists(QStringLiteral("POSVouchers"), QStringLiteral(" WHERE [CO] = ") + q(gCO) + QStringLiteral(" AND [VoucherBranch] = ") +
                                                  q(gPrtBranch) + QStringLiteral(" AND [VoucherNo] = ") + q(gPrtDocNo));
    }
    stt_DropTable(sdpc_Work.tblVOUCHERS);
}

}  // namespace

void sdpc_PrintOrderDocument() {
    if (!sp_Read_OrderDocument() || !sdpc_CreateTempTables() || !sdpc_WriteOrderTables()) {
        sdpc_Work.failed = true;
        return;
    }
    const QString type = sdpc_TxTp;
    const QString text = type == QLatin1String("DEBQOT")   ? comment("Re-Print Quotation")
                         : type == QLatin1String("DEBSOR") ? comment("Re-Print Sales Order")
                                                           : QString();
    // Once, whatever the form's copies.
    printTablesReport(QStringLiteral("TIL"), gPrtFormCode, auditOf(text));
}

bool sdpc_PrintPayment() {
    // The viewer gets no title, number or account of this call; the output
    // the caller asked for stays.
    const QString outputType = gOutPutType;
    sr_ClearReportVars();
    gOutPutType = outputType;
    if (!sdpc_Read_Document() || !sdpc_CreateTempTables() || !sdpc_WriteFormTables()) {
        sdpc_Work.failed = true;
        return true;
    }
    const QString type = sdpc_TxTp;
    const QString text = type == QLatin1String("DEBPMT")   ? comment("Re-Print Debtor Payment")
                         : type == QLatin1String("DEBPMR") ? comment("Re-Print Debtor Payment Reversal")
                                                           : QString();
    printTablesReport(QStringLiteral("DEB"), gPrtFormCode, auditOf(text));
    return true;
}

void sdpc_PrintDispatchNote() {
    const QString filter = dispatchFilter();
    if (!exists(QStringLiteral("DEBDispHdr"), filter)) return;
    bool printed = false;
    if (!gSlipFormCode.startsWith(QLatin1String("SLIP"))) {
        printed = dispatchReport(filter);
    } else {
        SlipJob job;
        job.entry = QStringLiteral("DISPATCH1");
        job.headerFilter = job.lineFilter = filter;
        printed = slip(job);
    }
    if (printed) sdpc_AuditPrinted(auditOf(comment("Re-Print Dispatch Note")));
}

void sdpc_PrintDeliveryOrder() {
    const QString filter = dispatchFilter();
    if (!exists(QStringLiteral("DEBDispHdr"), filter)) return;
    if (dispatchReport(filter)) sdpc_AuditPrinted(auditOf(comment("Re-Print Delivery Order")));
}

bool sdpc_PrintVoucherForm() {
    sdpc_PrintTxTp = QStringLiteral("V");  // undone when the call returns
    // A voucher slip per copy of the form; the form's report is not run.
    printVoucher(gPrtCopies, false);
    return true;
}

void sdpc_PrintVoucher() {
    // One slip, whatever the form's copies; "D" the currency voucher.
    printVoucher(1, true);
}

void sdpc_PrintRefund() {
    // The refund in the debtor ledger; its payout at the till of sdpc_Branch.
    const QString where = QStringLiteral(" WHERE T0.CO = ") + q(gCO) + QStringLiteral(" AND T0.Branch = ") + q(gDebtorBranch) +
                          QStringLiteral(" AND T0.TxTp = ") + q(sdpc_TxTp) + QStringLiteral(" AND T0.DocNo = ") + q(sdpc_DocNo);
    bool printed = false;
    if (reportOrSlip()) {
        if (!exists(QStringLiteral("DEBTxan T0"), where)) return;
        printed = filterReport(where);
    } else {
        SlipJob job;
        job.entry = QStringLiteral("CASHREFUND");
        job.branch = sdpc_Branch;
        job.txTp = QStringLiteral("POSCOP");
        job.docNo = sdpc_DocNo;
        printed = slip(job);
    }
    if (printed) sdpc_AuditPrinted(auditOf(kRefundAuditComment));
}

void sdpc_PrintPayout() {
    const QString where = QStringLiteral(" WHERE [CO] = ") + q(gCO) + QStringLiteral(" AND [Branch] = ") + q(gBranch) +
                          QStringLiteral(" AND [TxTp] = ") + q(sdpc_TxTp) + QStringLiteral(" AND [DocNo] = ") + q(sdpc_DocNo);
    if (!exists(QStringLiteral("POSPayouts"), where)) return;
    bool printed = false;
    if (reportOrSlip()) {
        printed = filterReport(where);
    } else {
        SlipJob job;
        job.entry = QStringLiteral("DISB");
        job.branch = gBranch;
        job.txTp = sdpc_TxTp;
        job.docNo = sdpc_DocNo;
        printed = slip(job);
    }
    if (printed)
        sdpc_AuditPrinted(auditOf(sdpc_TxTp == QLatin1String("POSDBP") ? comment("Print Till Disbursement")
                                                                       : comment("Print Till Replenishment")));
}

bool sdpc_PrintReportForm() {
    if (!sdpc_CreateTempTables() || !sdpc_WriteFormTables()) {
        sdpc_Work.failed = true;
        return false;
    }
    SdpcReportRun run;
    run.printTables = true;
    const QString report = sdpc_PickingSlipReport.trimmed() == QLatin1String("Y") ? QStringLiteral("DEBPIK3") : gSlipFormCode;
    const bool ok = sdpc_RunReport(QStringLiteral("TIL"), report, run);
    sdpc_DropDocumentTables();
    return ok;
}

void sp_Print_PickingSlip_OnInvoice() {
    invoiceExtra("DEBPIK", "sp_Print_PickingSlip_OnInvoice", "Re-Print Picking Slip On Invoice");
}

void sp_Print_DeliveryNote_OnInvoice() {
    invoiceExtra("DEBDNT", "sp_Print_DeliveryNote_OnInvoice", "Re-Print Delivery Note On Invoice");
}

void sdpc_RunSerialSheet() {
    gPrtFormCode = QStringLiteral("INVSER");
    // The sheet's rows are in PRTINVSER: its report reads them as data set 1.
    SdpcReportRun run;
    run.cds01 = QStringLiteral("SELECT * FROM ") + sdpc_Work.tblSER;
    if (sdpc_RunReport(QStringLiteral("TIL"), QStringLiteral("INVSER"), run))
        sdpc_AuditPrinted(auditOf(comment("Re-Print Serial Sheet"), QStringLiteral("INVSER"), sdpc_DocNo));
}
