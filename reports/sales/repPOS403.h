#pragma once
// Print unit of the air-time voucher sales: the sales of the branch's
// air-time item (branch parameter 107) per day, till, voucher and price, in
// a work table, printed by the "POS403" template of module "POS". The caller
// sets the inputs and calls repPOS403_Print, which answers whether the
// report ran.
#include <QString>

extern QString gPos403Branch, gPos403BranchName, gPos403FromDate, gPos403ToDate, gPos403TempTable;

struct Pos403Job {
    QString branch;      // source branch code or "*ALL*"
    QString branchName;  // the branch combo's text, for the criteria
    QString fromDate, toDate;
    QString outputType;  // empty: preview; "P": a PDF
};

bool repPOS403_Print();
// The run on the inputs as a value (the form's and a test's road).
bool repPOS403_Run(const Pos403Job& job);
