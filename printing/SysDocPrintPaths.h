#pragma once
// What the document prints share: the print control's document route and
// the document prints of the transaction types (printing/SysDocPrint*.cpp,
// each registered by its types). A report run of a print, built as a report
// request from the print's own values; a slip of a print; the print-audit
// row; the check that a document exists; and the reports of the document
// route (the report print form of a copy, the picking slip and delivery note
// of an invoice, the serial-number sheet). Every routine takes the print it
// serves; each report runs with exactly the data its path binds.
#include "printing/PrintRegistry.h"
#include "printing/SysDocPrintCall.h"

#include <QString>

// What one report run of a print reads: the four print work tables, up to
// two statements, or the definition's own statement with a WHERE text.
struct SdpcReportRun {
    bool printTables = false;
    QString cds01, cds02;
    QString where01;
    // The title of a print beside the document's own copies (its PDF gets a
    // name of its own).
    QString title;
};
// Runs the report with the print's output, document number, account and
// mail recipients; true when it was printed, written or shown. A PDF
// written goes into the call's list; a failure is shown by the report road
// and marks the call failed.
bool sdpc_RunReport(SdpcCall& call, const QString& modCode, const QString& repName, const SdpcReportRun& run);

// One print-audit row into SQL batch 1 (the caller runs the batch); a row
// that does not validate is dropped silently.
void sdpc_WriteAudit(const SdpcAudit& audit);
// The row of a printed print, written and run at once; counts as a printed
// copy of the call.
bool sdpc_AuditPrinted(SdpcCall& call, const SdpcAudit& audit);
// The row of the call's document (module "POS") with its comment.
SdpcAudit sdpc_AuditOf(const SdpcCall& call, const QString& comment, const QString& prtTxTp = QString(),
                       const QString& prtDocNo = QString());
// "[SysDocPrintControl] - " + what.
QString sdpc_Comment(const char* what);
inline const QString kRefundAuditComment = QStringLiteral("[SysDocPrintControl] - Re-Print Debtors Refund");

// The print form's values into the slip values; a form printer becomes the
// user's printer.
void sdpc_TakeFormForSlips(const PrintForm& form);
// The slip of the job on the form's printer; false (and the call failed)
// when it did not come out.
bool sdpc_PrintSlip(SdpcCall& call, SlipJob job);
// The document a filter path prints must exist: a report over no rows or a
// blank slip is no print. Not found is reported ("900002") and fails the call.
bool sdpc_DocumentExists(SdpcCall& call, const QString& table, const QString& where);
// A form whose code is no slip code and that has a report prints through its
// report, else through its slip.
bool sdpc_ReportNotSlip(const SdpcCall& call);

// The report of one copy on the document route; false when its tables could
// not be made or the report failed.
bool sdpc_PrintReportForm(SdpcCall& call);
// The picking slip and delivery note of an invoice, on the order tables the
// control has just rebuilt.
void sp_Print_PickingSlip_OnInvoice(SdpcCall& call);
void sp_Print_DeliveryNote_OnInvoice(SdpcCall& call);
void sdpc_RunSerialSheet(SdpcCall& call);
// A report of the four print tables, once; the audit row once it printed;
// the tables dropped after.
void sdpc_PrintTablesReport(SdpcCall& call, const QString& modCode, const QString& repName, const SdpcAudit& audit);
