#pragma once
// The voucher slips of the till voucher table: "VOUCHER", the titled slip
// of the voucher types change, empties, gift, pension, ATM, returns (two
// copies), stokvel, stokvel discount and corporate with the branch's
// letterhead and a CODE39 barcode; and "CCYVOUCHER"
// (printing/SysPrt_CCYVoucher.cpp), the change voucher a till issues in a
// foreign currency, which ends with the cash-drawer kick.
#include "printing/SlipFrame.h"

#include <QString>

class BrtQuery;

// The voucher to print: the voucher's number and branch (blank: the log-in
// branch), the type the caller knows (the voucher's own replaces it), "Y"
// for a duplicate, the printer (blank: the user's) and the time printed on
// it (blank: this clock).
struct VoucherSlipJob {
    QString voucherNo, branch, voucherType, duplicate, printerName, printTime;
};

SlipResult spv_PrintVoucher(const VoucherSlipJob& job);
SlipResult spvccy_PrintVoucher(const VoucherSlipJob& job);

// ---- what both slips share ----

// The branch letterhead of the voucher slips after the title: the name in
// bold, the business address, telephone, fax and e-mail, the registration
// and VAT numbers and the "=" rule.
void spv_BranchLetterhead(SlipWriter& w);
// Whole days from DateCreated to VoucherExpDate ("yyyy/mm/dd"); 0 when
// either is blank.
int spv_DaysValid(const QString& dateCreated, const QString& expiryDate);
// The text of a CODE39 barcode: upper case, and only the characters the
// symbology has (0-9, A-Z, blank, "-", ".", "$", "/", "+", "%").
QString spv_Code39Text(const QString& text);
// The barcode block of a voucher: print settings, centred CODE39 (none for
// a text without a character the symbology has), left alignment.
void spv_Code39Block(SlipWriter& w, const QString& text);
// The voucher row of voucherNo in the branch into `q`; false when there is
// none or the read failed (shown as errorNo with "SQL Error on Table: " +
// table).
bool spv_ReadVoucher(BrtQuery& q, const QString& branch, const QString& voucherNo, const QString& table, const QString& unit,
                     const QString& routine);
