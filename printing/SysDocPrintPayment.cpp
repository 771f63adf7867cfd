// Debtor payments and their reversals through the payment report of the
// debtor module, once whatever the form's copies.
#include "printing/SysDocPrintPaths.h"
#include "printing/SysDocPrintReaders.h"
#include "printing/SysDocPrintWriters.h"

namespace {

void sdpc_PrintPayment(SdpcCall& c) {
    // The report gets no document number or account of this print; the
    // output the caller asked for stays.
    c.reportDocNo.clear();
    c.reportAccount.clear();
    c.mailTo.clear();
    if (!sdpc_Read_Document(c) || !sdpc_CreateTempTables(c.tables) || !sdpc_WriteFormTables(c)) {
        c.failed = true;
        return;
    }
    const QString type = c.in.txTp;
    const QString text = type == QLatin1String("DEBPMT")   ? sdpc_Comment("Re-Print Debtor Payment")
                         : type == QLatin1String("DEBPMR") ? sdpc_Comment("Re-Print Debtor Payment Reversal")
                                                           : QString();
    sdpc_PrintTablesReport(c, QStringLiteral("DEB"), c.form.formCode, sdpc_AuditOf(c, text));
}

}  // namespace

BRT_PRINTS(SysDocPrintPayment) {
    prt_RegisterDocumentPrint(QStringLiteral("sdpc_PrintPayment"),
                              {{"DEBPMT", "DEBPMR", "DEBPMC", "DEBPMX"}, true, &sdpc_PrintPayment});
}
