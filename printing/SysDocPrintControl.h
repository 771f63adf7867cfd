#pragma once
// The document print control: prints or re-prints one trading document of
// the suite as the point of sale prints it. The caller fills the unit's
// inputs; the readers (SysDocPrintReaders.h) open the
// document, the writers (SysDocPrintWriters.h) copy it into the print work
// tables (SysDocPrintTables.h) that the print forms' templates read.
//
// The unit is not reentrant: its inputs, its working state and the print
// work tables belong to one print at a time.
#include <QString>
#include <QStringList>
#include <functional>

// The inputs, text each. They keep their values between calls, so a caller
// sets every input it relies on.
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

// The debtor behind the document (sdpc_Get_DEBMaster).
struct SdpcDebtor {
    QString tradeName;
    QString email;  // the invoice addresses, ";" between them
    QString vatNumber, telephone, coRegNo, saleType;
    int termValue = 0;
    QString licenseNo, licenseExpDate;
};

// The pending print-audit row of the call.
struct SdpcAudit {
    QString Branch, TxTp, DocNo, PrtTxTp, PrtDocNo, ModCode, Comment;
};

// The working state of one call, cleared at its start.
struct SdpcWork {
    // What the call printed: copies audited, PDF files written, and whether
    // anything asked for failed (a document not found, a slip or report
    // that was not made).
    int printedCopies = 0;
    QStringList pdfFiles;
    bool failed = false;

    // The print work tables: "##tmp_" + base name + "_" + session.
    QString tblHDR, tblDET, tblPAY, tblKIT, tblSER, tblVOUCHERS;
    QString lineOrder;    // the ORDER BY text of the document lines
    QString voucherType;  // of the voucher read
    SdpcDebtor debtor;
    SdpcAudit audit;
};
extern SdpcWork sdpc_Work;

// A fresh working state with the six table names of this session.
void sdpc_ResetWork();

// The print form's values as the slip layouts take them (copied from the
// print-form state by every print); gSlipReprint while a re-print copy prints.
#define SDPC_SLIP_TEXTS(X) X(gSlipFormCode) X(gSlipReportName) X(gSlipMsgCode) X(gSlipPrinterName) X(gSlipMsgText) X(gSlipDirectPrint)
#define SDPC_DECLARE_SLIP_TEXT(n) extern QString n;
SDPC_SLIP_TEXTS(SDPC_DECLARE_SLIP_TEXT)
#undef SDPC_DECLARE_SLIP_TEXT
extern int gSlipCopies;
extern bool gSlipReprint;

// Prints the document the inputs name. False when no print form could be
// resolved (error "900001"), when the document was not found, or when a
// slip or report that was asked for was not made, so a caller (the
// statement mailing) never takes a PDF for made that was not. Only a copy
// that printed leaves its print-audit row. What the call changes of the
// inputs (the print type of a voucher, the source branch, the prices flag)
// is undone when it returns.
bool sdpc_PrintControl();
// The pending print-audit row into SQL batch 1 (the caller runs the batch);
// a row that does not validate is dropped silently.
void sdpc_WriteAudit();
// The ORDER BY text of the document lines for an input line order, else
// (blank) the value of parameter POS 15.
QString sdpc_LineOrderText(const QString& lineOrder, const QString& pos15);

// One document print from the program (the statement mailing, the tools,
// the tests): the inputs are cleared and set from the job, the output goes
// where the job says, and the report parameters of the caller are kept.
struct SdpcPrintJob {
    QString branch, txTp, docNo, account, sourceBranch;
    QString markReprint = QStringLiteral("N");
    QString printPrices = QStringLiteral("Y");
    QString printTxTp, subType, lineOrder, docTitle;
    QString printPickingSlip, printDeliveryNote, printSerialSheet, pickingSlipReport;
    // The report output: "P" PDF into the session's PDF folder, "D" direct
    // print, "N" preview.
    QString outputType = QStringLiteral("N");
};
struct SdpcPrintOutcome {
    bool ok = false;
    int printedCopies = 0;   // audited copies and prints
    QStringList pdfFiles;    // written by the reports of the call
};
SdpcPrintOutcome sdpc_PrintDocument(const SdpcPrintJob& job);

// ---- shared by the print paths ----

// The print-form state into the slip values; a form printer becomes the
// user's printer.
void sdpc_TakeFormForSlips();
// What one report run of a print reads: the four print work tables, up to
// two statements of the caller, or the definition's own statement with a
// WHERE text. Nothing bound by an earlier print stays in effect.
struct SdpcReportRun {
    bool printTables = false;
    QString cds01, cds02;
    QString where01;
};
// Runs the report (output by gOutPutType); true when it was printed,
// written or shown. A PDF written goes into the call's list; a failure is
// shown by the report road and marks the call failed.
bool sdpc_RunReport(const QString& modCode, const QString& repName, const SdpcReportRun& run);
// One print-audit row of a printed print, written and run at once; counts
// as a printed copy.
bool sdpc_AuditPrinted(const SdpcAudit& audit);

inline constexpr const char* kUnitDocPrint = "SysDocPrintControl";
inline constexpr const char* kProgramPrintControl = "SysPrintControl";
