#pragma once
// One document print as a value: the caller's job (never changed by the
// print), the print-form state the print resolves, the document's own
// values that the readers settle, the print work tables, and what it
// printed. Every step of a print (readers, writers, report paths, slips)
// takes the call it serves; nothing of one print reaches the next.
#include "printing/PrintJob.h"
#include "printing/SysDocPrintTables.h"
#include "reporting/run/SysReportForms.h"

#include <QString>
#include <QStringList>

// The debtor behind the document (sdpc_Get_DEBMaster).
struct SdpcDebtor {
    QString tradeName;
    QString email;  // the invoice addresses, ";" between them
    QString vatNumber, telephone, coRegNo, saleType;
    int termValue = 0;
    QString licenseNo, licenseExpDate;
};

// One print-audit row.
struct SdpcAudit {
    QString Branch, TxTp, DocNo, PrtTxTp, PrtDocNo, ModCode, Comment;
};

struct SdpcCall {
    explicit SdpcCall(PrintJob job);

    const PrintJob in;

    // The document's own values, the caller's to begin with: the readers
    // and writers put the document's account, the print branch's source
    // branch and the prices flag ("Y" when blank).
    QString account, sourceBranch, printPrices;

    // The print-form state: the type the form is resolved for (after the
    // substitutions), the sub-type, the print branch and number, the form.
    QString prtTxTp, prtSubType, prtBranch, prtDocNo;
    PrintForm form;
    bool formHasReport() const { return form.hasReport(); }

    // What the reports of the call take besides their data: the document
    // number and account of the PDF's name, the recipients of its e-mail.
    QString reportDocNo, reportAccount, mailTo;

    // Working state.
    SdpcTables tables;
    QString lineOrder;    // the ORDER BY text of the document lines
    QString voucherType;  // of the voucher read
    SdpcDebtor debtor;

    // What it printed: copies audited, PDF files written, and whether
    // anything asked for failed (a document not found, a slip or report
    // that was not made).
    int printedCopies = 0;
    QStringList pdfFiles;
    bool failed = false;
    QString error;  // why, where the print itself knows it

    PrintOutcome outcome() const { return {!failed, printedCopies, pdfFiles, error}; }
};

// The print form's values as the slip layouts of the suite take them,
// copied from the form by every print once it is resolved; gSlipReprint
// while a re-print copy prints.
#define SDPC_SLIP_TEXTS(X) X(gSlipFormCode) X(gSlipReportName) X(gSlipMsgCode) X(gSlipPrinterName) X(gSlipMsgText) X(gSlipDirectPrint)
#define SDPC_DECLARE_SLIP_TEXT(n) extern QString n;
SDPC_SLIP_TEXTS(SDPC_DECLARE_SLIP_TEXT)
#undef SDPC_DECLARE_SLIP_TEXT
extern int gSlipCopies;
extern bool gSlipReprint;

inline constexpr const char* kUnitDocPrint = "SysDocPrintControl";
inline constexpr const char* kProgramPrintControl = "SysPrintControl";
