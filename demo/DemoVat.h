#pragma once
// What the VAT reports reconcile beyond the documents and ledgers of the
// other generators: the company's VAT rate and VAT accounts, cash-office and
// till payouts with and without VAT, cash-book postings to the input and the
// output VAT account, general journals that carry VAT, and debtor journals
// with VAT beside a credit journal and a payment that offset them.
#include "demo/DemoGenerators.h"

namespace brt::demo {

// The VAT accounts of the ledger ("GLG" 1 and 2) and the rate ("CO" 1).
inline constexpr const char* kDemoInputVatAccount = "9500";
inline constexpr const char* kDemoOutputVatAccount = "9510";
inline constexpr const char* kDemoVatRate = "15";

// VAT of an amount that includes it, at the demo's rate, to the cent.
double demoVatOf(double incl);

// Ledger postings of a generator: each post is one trace whose lines
// balance; each line an account, its side, its amount, the VAT it carries
// and its VAT code.
struct DemoLedger {
    QString co;
    const GenContext& ctx;
    const StatementSink& sink;
    int trace;
    struct Line {
        const char* account;
        char side;
        double amount, vat;
        const char* vatCode = "";
    };
    void post(const QString& branch, const QDate& date, const char* txTp, const QString& docNo, const QString& details,
              std::initializer_list<Line> lines);
};

void generateVat(const GenContext& ctx, const StatementSink& sink);

}  // namespace brt::demo
