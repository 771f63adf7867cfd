#pragma once
// repRPU007, the back-order list: the lines of partly delivered purchase
// orders that still have a balance, valued at their order prices, printed
// on a run of its own without a criteria window. The unit state the form
// sets (gBOAccount, gBOName, gBOBranch) is the facade of a job value.
#include <QString>

class ReportPrintFlow;

struct BackOrderJob {
    QString account, name;  // blank account: every supplier
    QString branch;         // "*ALL*": every branch
};

extern QString gBOAccount, gBOName, gBOBranch, gBOTable;

// The work table of the flow (its name in gBOTable).
bool CreateBackOrderTable(ReportPrintFlow& flow);
// Fills it with the job's back orders in one transaction; a failed read is
// shown and ends the run.
bool Extract_Data(ReportPrintFlow& flow, const BackOrderJob& job);
// The whole run from the unit state: table, lines, criteria, the report,
// the table dropped. True when the report was run.
bool PrintBackOrderList();
