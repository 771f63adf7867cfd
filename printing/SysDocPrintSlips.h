#pragma once
// The slips a document print can call, by name: the till slip layouts by
// their form code ("SLIP1" .. "SLIP20"), the debtor cash refund
// ("CASHREFUND"), the voucher and currency voucher slips ("VOUCHER",
// "CCYVOUCHER"), the dispatch note slip ("DISPATCH1"), the till payout slip
// ("DISB") and the stock-cage dispatching slips ("CAGES"). A layout this
// installation does not have answers not printed with its reason, so the
// print never records a copy that did not come out. Tests put capturing
// entries in place.
#include "printing/SlipFrame.h"

#include <QString>
#include <functional>

// What one slip is asked to print; each entry reads the fields it needs.
struct SlipJob {
    QString entry;         // the name above
    SlipRequest request;   // till layouts: the open document, re-print flag, form, printer, message
    QString branch, txTp, docNo;          // refund, payout, cages
    QString voucherType, voucherNo, duplicate;  // vouchers
    QString headerFilter, lineFilter;     // dispatch note
};

using SlipEntry = std::function<SlipResult(const SlipJob&)>;

// Names compare after trimming, case as written.
SlipResult sdpc_PrintSlip(const SlipJob& job);
bool sdpc_HasSlip(const QString& entry);
// The entries: SLIP1 and CASHREFUND are this installation's own; an empty
// entry removes one. sdpc_ResetSlips() puts the installation's back.
void sdpc_SetSlip(const QString& entry, SlipEntry print);
void sdpc_ResetSlips();
// Whether a form code names a till slip layout (the copies loop prints it).
bool sdpc_IsSlipLayout(const QString& formCode);
