#pragma once
// The creditor remittance advice of one payment: the creditor's address
// block and, for every document the payment was allocated to, the
// document's own row (invoices, interest and debit notes), its other
// allocations and the part this payment paid, with running balances and
// the settlement discounts; a payment allocated to nothing prints as one
// unallocated row. Report "CRD030" of module "CRD".
//
//   rep_CRD030R_Account = "ABC001"; rep_CRD030R_TxTp = "CRDPMT"; rep_CRD030R_DocNo = "PMT0001";
//   rep_CRD030R_BatchNo = 0; rep_CRD030R_PayOnDate.clear();
//   const CrdRemittanceRun run = rep_CRD030R_Run();
#include <QString>

extern QString rep_CRD030R_Account, rep_CRD030R_DocNo, rep_CRD030R_TxTp, rep_CRD030R_PayOnDate;
extern int rep_CRD030R_BatchNo;
// The report's output type: blank is the preview.
extern QString rep_CRD030R_OutputType;

struct CrdRemittanceRun {
    bool table = false;      // the work table was made
    bool extracted = false;  // the payment was found and its rows written
    bool printed = false;    // the report ran to its end
    QString pdfPath;
};

CrdRemittanceRun rep_CRD030R_Run();
// False only when the work table could not be made.
bool rep_CRD030R_PrintRemittance();

// The batch number of a payment made by a payment batch ("Payment Batch "
// and the number); 0 for any other payment, also when the number is not a
// whole number.
int rep_CRD030R_BatchOf(const QString& details);
