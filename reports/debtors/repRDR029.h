#pragma once
// The age analysis by salesrep as a print unit of its own: the aged buckets
// of the debtor accounts for one period, by default branch and salesrep,
// built into a work table, printed through report "RDR029" and dropped
// again. The report form (TfrmRDR029) fills a job and shows the outcome.
//
//   Rdr029Job job{.branch = "*ALL*", .ap = 113, .apDates = "2024/03/01 - 2024/03/31",
//                 .balOption = "0 - All Accounts", .zeroBals = false, .negBals = true};
//   Rdr029Outcome done = rep_RDR029_Run(job);   // done.ok, done.errorMsg
#include "reporting/run/ReportRequest.h"

#include <QString>
#include <vector>

struct Rdr029Job {
    QString branch = QStringLiteral("*ALL*");  // the branch holding the accounts, "*ALL*" for all
    int ap = 0;
    QString apDates;      // the text of the period-dates edit
    QString balOption;    // the whole balance-option item
    bool zeroBals = false, negBals = true;
    QString criteriaSQL;  // the additional criteria's condition (empty: none)
    std::vector<brt::report::ReportCriterionLine> criteriaLines;  // their printed lines
};

struct Rdr029Outcome {
    bool ok = false;   // the report ran
    QString errorMsg;  // why not ("" when the batch reported its own error)
};

Rdr029Outcome rep_RDR029_Run(const Rdr029Job& job);

// The facade of the suite's callers: the globals as the job, the outcome
// into gRdr029ErrorMsg.
extern QString gRdr029Branch, gRdr029APDates, gRdr029BalOption, gRdr029CriteriaSQL, gRdr029ErrorMsg, gRdr029TempTable;
extern int gRdr029AP;
extern bool gRdr029ZeroBals, gRdr029NegBals;
bool rep_RDR029_PrintReport();
