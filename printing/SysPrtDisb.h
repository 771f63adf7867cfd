#pragma once
// The till pay-out slips: "DISB", a till disbursement (POSDBP: the
// cashier's and the recipient's copy) or a till replenishment (POSDSR: one
// copy), and "CASHREFUND" (printing/SysPrtSlipDebRefund.cpp), a debtor's
// cash refund paid at the till (a customer and an internal copy). Both
// print one frame per copy: title, branch, date and till, the document,
// the amount in the title font, the amounts per currency of a till that
// takes several, and a signature line before the cut.
#include "printing/SlipFrame.h"

#include <QString>
#include <QStringList>
#include <vector>

// What differs between the pay-out slips.
struct PayoutSlipKind {
    QString unit, routine;
    bool refund = false;  // the debtor account and name instead of the payee
    QString amountTitle;  // "PAYOUT AMOUNT", "REFUND AMOUNT"
    QString valuesTitle;  // "PAYOUT VALUES :", "REFUNDED VALUES :"
    // The currency rows' transaction type; blank: the pay-out's own.
    QString currencyTxTp;
    // The text shown when the pay-out is not there, before the number.
    QString notFound;
    QString payoutTable;  // in the read error: "POSPAYOUTS", "POSPayouts"
    QString glAccount;    // a GLAcNo the row must have, blank for none
    struct Copy {
        QStringList titles;
        QString signature;
    };
    std::vector<Copy> copies;
};

// The pay-out of the branch (blank: the log-in branch), type and number.
struct PayoutSlipJob {
    QString branch, txTp, docNo, printerName;
};

// Reads the pay-out (and the currency rows when the company takes several
// currencies) and prints the copies; a pay-out that is not there or a read
// that fails is shown and nothing is printed.
SlipResult spo_PrintPayout(const PayoutSlipJob& job, const PayoutSlipKind& kind);

// The currency amounts of a pay-out: the sum of every row, and the home
// currency's and each further currency's amount (a later row of a code
// replaces an earlier one).
struct PayoutCurrencies {
    double sum = 0;
    QString code[6];
    double amount[6] = {0, 0, 0, 0, 0, 0};
};

SlipResult sdbp_PrintDisbursement(const PayoutSlipJob& job);
SlipResult sdrf_PrintRefund(const PayoutSlipJob& job);
