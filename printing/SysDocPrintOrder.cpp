// Order documents through their report: sales orders, quotations and
// pro-forma invoices, once whatever the form's copies.
#include "printing/SysDocPrintPaths.h"
#include "printing/SysDocPrintReaders.h"
#include "printing/SysDocPrintWriters.h"

namespace {

void sdpc_PrintOrderDocument(SdpcCall& c) {
    if (!sp_Read_OrderDocument(c) || !sdpc_CreateTempTables(c.tables) || !sdpc_WriteOrderTables(c)) {
        c.failed = true;
        return;
    }
    const QString type = c.in.txTp;
    const QString text = type == QLatin1String("DEBQOT")   ? sdpc_Comment("Re-Print Quotation")
                         : type == QLatin1String("DEBSOR") ? sdpc_Comment("Re-Print Sales Order")
                                                           : QString();
    sdpc_PrintTablesReport(c, QStringLiteral("TIL"), c.form.formCode, sdpc_AuditOf(c, text));
}

}  // namespace

BRT_PRINTS(SysDocPrintOrder) {
    prt_RegisterDocumentPrint(QStringLiteral("sdpc_PrintOrderDocument"),
                              {{"DEBSOR", "DEBQOT", "DEBPRO"}, true, &sdpc_PrintOrderDocument});
}
