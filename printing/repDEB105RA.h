#pragma once
// The open-item statement of one debtor account: every transaction with a
// balance still open, each followed by what was allocated against it (a
// payment shown by its own document), printed through report "DEB105RA" of
// module "DEB". It has no period range: it shows the account as it is.
//
//   PrintJob job{.account = "CAK001"};
//   PrintOutcome done = prt_RunPrintUnit("repDEB105RA", job);
//
// An account without open items shows "System Error : DEBTxan Data NOT
// FOUND"; a read that fails is shown and no statement is produced.
#include "printing/PrintJob.h"

#include <QString>

inline constexpr const char* kUnitOpenItemStatement = "repDEB105RA";

// The input of the suite's callers (the debtor transaction statement);
// rep_DEB105RA_PrintStatement prints it as a job of "repDEB105RA".
extern QString gDeb105RAAccount;
bool rep_DEB105RA_PrintStatement();
