#pragma once
// The slips that do not list the sale item by item on their first part:
// "SLIP5", the exit-door security pass, and "SLIP6" (printing/
// SysPrtSlip06.cpp), the bulk pick-up slip headed by its pick-up number and
// followed in the same job by the picking slip. Both show the document's
// identity, its totals, its tenders and its barcode.
#include "printing/SlipFrame.h"

#include <functional>

class SlipWriter;

struct ExitSlipVariant {
    QString unit, entryRoutine;
    bool pickup = false;  // SLIP6: the pick-up number, the letterhead name, the licence line
    QString pickupNo;     // SLIP6's number of this document
    // SLIP6's picking slip, after the pass in the same job.
    std::function<void(SlipWriter&)> after;
};

SlipResult sps5_PrintVariant(const SlipRequest& request, const ExitSlipVariant& variant);
