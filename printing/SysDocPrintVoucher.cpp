// Vouchers: the voucher read into PRTVOUCHERS, then its slip. A form with a
// report prints a voucher slip per copy of the form (the report itself is
// not run); a form without one prints one slip, the currency change voucher
// for type "D".
#include "printing/SysDocPrintPaths.h"
#include "printing/SysDocPrintReaders.h"

#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/run/SysTempTables.h"

namespace {

void printVoucher(SdpcCall& c, int copies, bool currencySlip) {
    if (!sdpc_CreateVoucherTable(c.tables)) {
        c.failed = true;
        return;
    }
    if (sdpc_Read_Voucher(c)) {
        SlipJob job;
        job.entry = currencySlip && c.voucherType == QLatin1String("D") ? QStringLiteral("CCYVOUCHER") : QStringLiteral("VOUCHER");
        job.voucherType = c.voucherType;
        job.voucherNo = c.in.docNo;
        job.duplicate = QStringLiteral("N");
        for (int copy = 1; copy <= copies; ++copy)
            if (sdpc_PrintSlip(c, job)) sdpc_AuditPrinted(c, sdpc_AuditOf(c, sdpc_Comment("Re-Print Voucher")));
    } else {
        sdpc_DocumentExists(c, QStringLiteral("POSVouchers"),
                            QStringLiteral(" WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [VoucherBranch] = ") +
                                sg_Quoted(c.prtBranch) + QStringLiteral(" AND [VoucherNo] = ") + sg_Quoted(c.prtDocNo));
    }
    stt_DropTable(c.tables.VOUCHERS);
}

// The print type "V" that the suite gives a voucher printed this way
// belongs to that print alone: the caller's job is never changed.
void sdpc_PrintVoucherForm(SdpcCall& c) { printVoucher(c, c.form.copies, false); }

void sdpc_PrintVoucher(SdpcCall& c) { printVoucher(c, 1, true); }

}  // namespace

BRT_PRINTS(SysDocPrintVoucher) {
    prt_RegisterDocumentPrint(QStringLiteral("sdpc_PrintVoucherForm"), {{"POSVCS"}, true, &sdpc_PrintVoucherForm});
    prt_RegisterDocumentPrint(QStringLiteral("sdpc_PrintVoucher"), {{"POSVCS"}, false, &sdpc_PrintVoucher});
}
