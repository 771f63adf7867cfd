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

inline constexpr const char* kUnitDocPrint = "SysDocPrintControl";
inline constexpr const char* kProgramPrintControl = "SysPrintControl";
