#pragma once
// The creditor statement print: one creditor account over a range of
// periods, headed by its name, contact details, terms and the aged open
// balances of the last period, an opening-balance line and every
// transaction of the range with its running balance; with parameter CRD 46
// "Y" also the totals per transaction type ("CRD103RA", else "CRD103R").
//
//   rep_CRD103R_Account = "ABC001";
//   rep_CRD103R_FromAP = 110; rep_CRD103R_ToAP = 113;
//   rep_CRD103R_FromDate = "2026/09/01"; rep_CRD103R_ToDate = "2026/12/31";
//   rep_CRD103R_StmtDate = sg_GetDate(0);
//   const CrdStatementRun run = rep_CRD103R_Run();   // run.printed
#include <QString>

extern QString rep_CRD103R_Account, rep_CRD103R_FromDate, rep_CRD103R_ToDate, rep_CRD103R_StmtDate;
extern int rep_CRD103R_FromAP, rep_CRD103R_ToAP;
// The report's output type: blank is the preview ("V").
extern QString rep_CRD103R_OutputType;

struct CrdStatementRun {
    bool tables = false;   // the work tables were made
    bool printed = false;  // a report ran to its end
    QString pdfPath;
};

// No report for a creditor that is not there, a range without transactions
// or a summary that cannot be built; the work tables are dropped in every
// case.
CrdStatementRun rep_CRD103R_Run();
// False only when the work tables could not be made.
bool rep_CRD103R_PrintStatement();

// The statement's transactions of the inputs' account and range.
QString rep_CRD103R_TxansSQL();

// The payment terms as the statement prints them ("C.O.D", "30 Days FROM
// Invoice ", blank for a negative value).
QString rep_CRD103R_TermsText(int termFromValue, const QString& termFromType, const QString& termFrom);
