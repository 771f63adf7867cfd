#pragma once
// The debtor cash refund re-print: the refund a till paid out to a debtor
// (a POSPayouts row of payout code "DEBRFN" to the ledger account "DEBPAY"),
// printed by the print form of "DEBRFN" through its report or as the
// two-part refund slip (customer copy and internal copy).
//
//   rep_DEB105RB_Branch = line.SourceBranch;
//   rep_DEB105RB_TxTp = "POSCOP";
//   rep_DEB105RB_DocNo = line.DocNo;
//   repDEB105RB::sp_PrintControl();
#include "printing/SlipFrame.h"

#include <QString>

extern QString rep_DEB105RB_Branch, rep_DEB105RB_TxTp, rep_DEB105RB_DocNo;

namespace repDEB105RB {
// Resolves the form and prints once, whatever the form's copies; a printed
// refund leaves its print-audit row. False when no form was found, the
// refund does not exist or the print failed (each reported).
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
inline const QString kRefundAuditComment = QStringLiteral("[SysDocPrintControl] - Re-Print Debtors Refund");
