#pragma once
// Layout "SLIP8", the plain till slip of account customers with a customer
// block and, for account sales and returns, a balance block; and "SLIP9"
// (printing/SysPrtSlip09.cpp), which shares its header and shows the line
// prices without VAT, the boxes of a line, the customer's cellphone and
// delivery address, wallet payments, the time of printing and always the
// document barcode with its digits.
#include "printing/SlipBlocks.h"

#include <QString>

// The account's balance before a document: its debtor-ledger postings in
// the debtor-share branch up to the document's date, the document's own
// left out. False after a read error (shown).
bool sps8_PreviousBalance(const QString& account, const QString& txTp, const QString& docNo, const QString& tranDate,
                          double& balance);

// The header of both layouts: title, letterhead, document lines and the
// customer block. SLIP9 highlights its title and date, has no reverse
// sequence before the title, and prints the rep in the header only when
// TIL 15 is not "Y"; its customer block has the cellphone and the delivery
// address.
enum class AccountSlipHeader { Slip8, Slip9 };
void sps8_PrintHeader(SlipWriter& w, const SlipRequest& r, const SlipHead& h, AccountSlipHeader style);

SlipResult sps8_PrintSlip(const SlipRequest& request);
SlipResult sps9_PrintSlip(const SlipRequest& request);
