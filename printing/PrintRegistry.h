#pragma once
// What this workstation can print, by name: the slip layouts and the other
// slips, the document prints of the transaction types, and the print units.
// The file that holds one registers it (BRT_PRINTS at its end; the build
// collects every such file), so a new layout, document print or print unit
// is one file. The print control and the tools look names up; a name no file
// registered answers with its reason, so a print never records a copy that
// did not come out.
//
//   // printing/SysPrtSlip02.cpp
//   BRT_PRINTS(SysPrtSlip02) {
//       prt_RegisterSlip("SLIP2", SlipKind::TillLayout, [](const SlipJob& j) { return sps2_PrintSlip(j.request); });
//   }
#include "printing/PrintJob.h"
#include "printing/SlipFrame.h"

#include <QString>
#include <QStringList>
#include <functional>

struct SdpcCall;

// ---- slips ----

// What one slip is asked to print; each entry reads the fields it needs.
struct SlipJob {
    QString entry;         // the name it is registered under
    SlipRequest request;   // till layouts: the open document, re-print flag, form, printer, message
    QString branch, txTp, docNo;                // refund, payout, cages
    QString voucherType, voucherNo, duplicate;  // vouchers
    QString headerFilter, lineFilter;           // dispatch note
};
using SlipEntry = std::function<SlipResult(const SlipJob&)>;

// A till layout is printed by the copies loop of the document route when a
// print form names it; the other slips (vouchers "VOUCHER" and "CCYVOUCHER",
// the dispatch note "DISPATCH1", the till payout "DISB", the stock-cage
// slips "CAGES") by the paths that print them.
enum class SlipKind { TillLayout, Other };

// Names compare after trimming, case as written; an empty entry removes one.
void prt_RegisterSlip(const QString& name, SlipKind kind, SlipEntry print);
// The slip of the job's entry; one nobody registered is reported ("Slip
// layout X is not installed on this workstation") and comes back not printed.
SlipResult prt_PrintSlip(const SlipJob& job);
bool prt_HasSlip(const QString& name);
// Whether a form code names a till slip layout: one of the suite's layout
// codes ("SLIP1" .. "SLIP20", "CASHREFUND"), installed here or not, or a
// layout registered as one.
bool prt_IsTillLayout(const QString& formCode);

// ---- document prints ----

// The path of a document whose transaction type is one of `types` (a type
// ending in "*" stands for every type that begins with the rest); with
// reportOnly only when the print form has a report. Types no document print
// takes go the document route of the print control.
struct DocumentPrint {
    QStringList types;
    bool reportOnly = false;
    std::function<void(SdpcCall&)> print;
};
void prt_RegisterDocumentPrint(const QString& name, DocumentPrint print);
// The print for a type: a report-only one first when the form has a report,
// else one for every form; null for the document route.
const DocumentPrint* prt_FindDocumentPrint(const QString& txTp, bool formHasReport);

// ---- print units ----

// A print of its own (a document re-print, a refund, a statement) run by
// name from the tools and the statement mailing.
using PrintUnit = std::function<PrintOutcome(const PrintJob&)>;
void prt_RegisterPrintUnit(const QString& name, PrintUnit run);
bool prt_HasPrintUnit(const QString& name);
// A unit nobody registered is reported ("Print unit X is not installed on
// this workstation") and comes back not ok.
PrintOutcome prt_RunPrintUnit(const QString& name, const PrintJob& job);

// The registrations of the build again, and nothing else (tests put their
// own entries in place over them).
void prt_ResetPrints();

// The registration routine of a file: the file Unit.cpp ends with
//   BRT_PRINTS(Unit) { prt_Register...; }
#define BRT_PRINTS(Unit) void brt_Register##Unit()
