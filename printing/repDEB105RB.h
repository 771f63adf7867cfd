#pragma once
// The debtor cash refund re-print: the refund a till paid out to a debtor
// (a POSPayouts row of payout code "DEBRFN" to the ledger account "DEBPAY"),
// printed by the print form of "DEBRFN" through its report or as the
// two-part refund slip (customer copy and internal copy).
//
// It is the print unit "repDEB105RB" (printing/PrintRegistry.h): the job's
// branch (the statement row's SourceBranch), type ("POSCOP") and number.
//
//   PrintJob job{.branch = line.SourceBranch, .txTp = "POSCOP", .docNo = line.DocNo};
//   prt_RunPrintUnit("repDEB105RB", job);
#include "printing/PrintJob.h"
#include "printing/SlipFrame.h"

#include <QString>

// Resolves the form and prints once, whatever the form's copies; a printed
// refund leaves its print-audit row. Not ok when no form was found, the
// refund does not exist or the print failed (each reported).
PrintOutcome rep_DEB105RB_Print(const PrintJob& job);

// The inputs of the suite's callers: sp_PrintControl prints them as a job.
extern QString rep_DEB105RB_Branch, rep_DEB105RB_TxTp, rep_DEB105RB_DocNo;
namespace repDEB105RB {
bool sp_PrintControl();
}  // namespace repDEB105RB

// The refund slip of one payout document of the branch; a refund that does
// not exist is reported and nothing is printed.
SlipResult rep_DEB105RB_PrintRefundSlip(const QString& branch, const QString& txTp, const QString& docNo,
                                        const QString& printerName = QString());
// Single-value look-ups: blank without a row or after an SQL error (shown).
void rep_DEB105RB_GetCashierName(const QString& branch, const QString& tillNo, QString& name);
void rep_DEB105RB_ReadDebMst(const QString& account, QString& name);

inline constexpr const char* kUnitRefundReprint = "repDEB105RB";
