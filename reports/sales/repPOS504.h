#pragma once
// Print unit of the archived day-end till status: for every cash-up of the
// date (of a branch and till, or all of them) that had pick-ups, its
// tenders, its pick-ups and the number of its till's slips of the day per
// tender, in a work table, printed by the "POS504" template of module
// "POS". The caller sets the inputs and calls repPOS504_Print, which
// answers whether the report ran.
#include <QString>

extern QString gPos504CO, gPos504Branch, gPos504TillNo, gPos504CashUpDate, gPos504AllTills, gPos504BranchText, gPos504TempTable;

struct Pos504Job {
    QString co;
    QString branch;      // code or "*ALL*"
    QString tillNo;      // code or "*ALL*"
    QString cashUpDate;  // empty: every date
    QString allTills;    // "Y" or "N"
    QString branchText;  // the branch combo's text, for the criteria
    QString outputType;  // empty: preview; "P": a PDF
};

// `found` (when given) tells a run that found no cash-up apart from a failed one.
bool repPOS504_Print(bool* found = nullptr);
// The one grouped read of the slip counts of a run: per branch, till and day,
// the slips that carry each tender.
QString repPOS504_SlipCountSql(const Pos504Job& job);
// The run on the inputs as a value (the facade's and a test's road).
bool repPOS504_Run(const Pos504Job& job, bool* found = nullptr);
