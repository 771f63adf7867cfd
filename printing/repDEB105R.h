#pragma once
// The balance-forward statement of one debtor account over a range of
// periods: an opening line, the period's transactions with their running
// balance, the account's aged buckets and the statement ageing on every
// line, printed through report "DEB105R" of module "DEB".
//
// Two print units share the run: "repDEB105R", the interactive statement
// of the debtor transaction statement (the user's own statement form when
// one is set, preview), and "repDEB305R", the statement of the statement
// mailing (the aged balances rebuilt first, always "DEB105R", a PDF file
// whose name begins with the account). Both print the same address block,
// the account's first telephone number and the last payment on every line,
// so a debtor reads one statement whichever way it leaves; the mailing's
// statement of a range without transactions adds a line of the statement
// date that ends on the balance.
//
//   PrintJob job{.account = "ABE001"};
//   job.fromAP = 98; job.toAP = 101;
//   job.fromDate = "2026/08/01"; job.toDate = "2026/11/30"; job.stmtDate = sg_GetDate(0);
//   job.outputType = "P";
//   PrintOutcome done = prt_RunPrintUnit("repDEB105R", job);  // done.pdfFiles
//
// A statement whose account, balances, ageing or lines cannot be read is
// not produced: the error is shown and the outcome is not ok, so that a
// mailing never sends a statement of empty fields and zero buckets.
#include "printing/PrintJob.h"

#include <QString>

inline constexpr const char* kUnitStatement = "repDEB105R";
inline constexpr const char* kUnitMailedStatement = "repDEB305R";

// "C.O.D" for 0 days; "30 Days FROM  Invoice " and the like above 0;
// empty below 0.
QString rep_DEB105R_TermsText(int value, const QString& fromType, const QString& from);

// The inputs of the suite's callers (the debtor transaction statement);
// rep_DEB105R_PrintStatement prints them as a job of "repDEB105R" and says
// whether the statement came out.
extern QString gDeb105RAccount, gDeb105RStmtDate, gDeb105RFromAPStart, gDeb105RToAPEnd;
extern int gDeb105RFromAP, gDeb105RToAP;
bool rep_DEB105R_PrintStatement();
