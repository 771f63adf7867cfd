#pragma once
// The document print control: prints or re-prints one trading document of
// the suite as the point of sale prints it. The document's type names a
// print form (reporting/run/SysReportForms.h); the form decides whether the
// document goes to a receipt printer as a till slip layout, through a report
// fed from the print work tables, or through the document print that the
// type's file registered (printing/PrintRegistry.h). Every printed copy
// leaves a print-audit row.
//
// A print is a value: sdpc_PrintDocument takes a job and works on its own
// call (printing/SysDocPrintCall.h), so prints in one loop share nothing.
//
//   PrintJob job;
//   job.branch = "01"; job.txTp = "POSASL"; job.docNo = "100242"; job.account = "OBR001";
//   job.outputType = "P";
//   PrintOutcome done = sdpc_PrintDocument(job);   // done.pdfFiles
#include "printing/PrintJob.h"

#include <QString>

// Prints the document of the job. Not ok when no print form could be
// resolved (error "900001"), when the document was not found, or when a
// slip or report that was asked for was not made, so a caller (the
// statement mailing) never takes a PDF for made that was not. Only a copy
// that printed leaves its print-audit row. A page print (job.pageOnly)
// runs the page report of the document's page form once and prints no
// slip; a type without a page form is not ok, the reason in the outcome's
// error and no dialog. Registered as the print unit "SysDocPrintControl".
PrintOutcome sdpc_PrintDocument(const PrintJob& job);

// The ORDER BY text of the document lines for an input line order, else
// (blank) the value of parameter POS 15.
QString sdpc_LineOrderText(const QString& lineOrder, const QString& pos15);

// ---- the inputs of the suite's callers ----
// Callers that print as the suite does fill these and call
// sdpc_PrintControl, which prints them as one job (preview output) and
// leaves them as they were set: they keep their values between calls, so a
// caller sets every input it relies on.
//   sdpc_Branch            branch of the document (DOCHeader.SourceBranch)
//   sdpc_TxTp, sdpc_DocNo  transaction type and number
//   sdpc_Account           debtor account (the writers put the document's own)
//   sdpc_SourceBranch      branch of the sales-rep and serial-sheet look-ups
//   sdpc_MarkReprint       "Y": every copy is a re-print
//   sdpc_PrintPrices       PrintPrices of the report print form ("Y" when blank)
//   sdpc_PrintTxTp         resolve the print form of this type instead
//   sdpc_SubType           "DEBPIK": the picking-slip form
//   sdpc_LineOrder         order of the lines, "0".."8" or "X"
//   sdpc_DocTitle          document title; gives PRTINVHDR.DOCType
//   sdpc_PrintPickingSlip, sdpc_PrintDeliveryNote, sdpc_PrintSerialSheet,
//   sdpc_PickingSlipReport "Y": the extra prints of an invoice
#define SDPC_INPUTS(X)                                                                                   \
    X(sdpc_Branch) X(sdpc_TxTp) X(sdpc_DocNo) X(sdpc_Account) X(sdpc_SourceBranch) X(sdpc_MarkReprint)    \
    X(sdpc_PrintPrices) X(sdpc_PrintTxTp) X(sdpc_SubType) X(sdpc_LineOrder) X(sdpc_DocTitle)             \
    X(sdpc_PrintPickingSlip) X(sdpc_PrintDeliveryNote) X(sdpc_PrintSerialSheet) X(sdpc_PickingSlipReport)

#define SDPC_DECLARE_INPUT(n) extern QString n;
SDPC_INPUTS(SDPC_DECLARE_INPUT)
#undef SDPC_DECLARE_INPUT

// Every input blank.
void sdpc_ClearInputs();
// The inputs as a job.
PrintJob sdpc_InputJob();
// sdpc_PrintDocument of the inputs; true when it came out whole.
bool sdpc_PrintControl();
