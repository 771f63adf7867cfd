#pragma once
// The stock-cage dispatching slips of a sale ("CAGES", printed by the print
// control after a cash or account sale when TIL 92 is "Y"). Every cage of
// the stock branch whose items the document sold gets those lines in the
// work table PRTCAGELINES; the cage named by TIL 93 prints them through the
// report "U_SLIP_CAGE01" on its own printer (the user's printer is left as
// it is) and, once printed, gets its print-audit row. A document line is
// listed once per cage, however often the cage lists its item.
#include <QString>

struct CageSlipJob {
    QString branch, txTp, docNo;  // the document
    QString prtDocNo;             // the number its audit row names (blank: docNo)
};

// Always true: a cage that cannot be read or printed is shown and the sale's
// print goes on.
bool scage_PrintCages(const CageSlipJob& job);
