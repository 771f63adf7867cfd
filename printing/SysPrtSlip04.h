#pragma once
// Layout "SLIP4" and the layouts built on it: the till slip whose lines show
// their prices without and with VAT and their line VAT, whose totals carry
// the total discount, whose lines show their size and kit promotion items.
// SLIP12 (printing/SysPrtSlip12.cpp) is this slip with its own differences,
// given here as data.
#include "printing/SlipFrame.h"

struct Slip4Variant {
    QString unit;          // the unit in error messages
    QString entryRoutine;  // sps4_PrintSlip
    QString kitsRoutine;   // the kit block's routine in error messages
    bool logo = false;                // the logo picture on top (USER 123)
    bool oneLinePrices = false;       // one price line, the VAT rate in brackets
    bool kitBreakdown = false;        // SLIP1's kit item breakdown, not the kit promotion items
    bool serialNumbers = true;
    bool rewards = true;              // the rewards block (CO 93)
    bool savingsAlways = false;       // the savings lines without TIL 79
    bool starredItems = false;        // the total items between asterisks
    bool indentedBarcode = true;      // "         BARCODE: " (else "BARCODE: ")
};

SlipResult sps4_PrintVariant(const SlipRequest& request, const Slip4Variant& variant);
