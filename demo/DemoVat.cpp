/*
 * Writes one company's VAT parameters, payouts, ledger postings and open debtor documents: company
 * 02 with a single branch for the wholesale database, else company 01 with three. Amounts are
 * drawn with VAT included; the VAT is worked out of them to the cent and the net is what remains,
 * so the parts add up to the whole again. Ledger entries go through one DemoLedger, which numbers
 * the postings and writes the lines as the caller gives them. The debtor documents go straight to
 * their own table, for retail only.
 */
#include "demo/DemoVat.h"

#include "demo/DemoMoves.h"
#include "demo/DemoSql.h"

#include <cmath>

namespace brt::demo {

namespace {

QString q(const QString& v) { return sqlText(v); }
QString day(const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }
double vatOf(double incl) { return demoVatOf(incl); }


QString money(double v) { return sqlNumber(v, 2); }

}  // namespace

// The VAT share of a gross amount: 115.00 holds 15.00 and 100.00 holds 13.04. The 15 and 115 are
// written out, so a change of kDemoVatRate must be made here as well, and in the rate of the
// debtor rows.
double demoVatOf(double incl) { return demoCents(incl * 15.0 / 115.0); }

// Writes one row for each line, all with the same trace, date, document number and details. Debits
// and credits are not compared here: the caller must pass lines that balance.
void DemoLedger::post(const QString& branch, const QDate& date, const char* txTp, const QString& docNo, const QString& details,
                      std::initializer_list<Line> lines) {
    // Raised before use, so a ledger made with 900000 posts its first entry as 900001. Another
    // ledger on the same table must start far enough away that their traces do not meet.
    ++trace;
    DemoRows rows(sink, QStringLiteral("INSERT INTO GLGAccTxans (CO, Branch, SourceBranch, GLTrace, AP, TranDate, TxTp, DocNo, "
                                       "GLAccNo, Details, Debit, Credit, DrCr, Amount, VATAmount, VATCode, DTODate, DTOTime, DTOUser)"));
    // A 'D' line of 115 gives Debit 115, Credit 0 and Amount 115; a 'C' line swaps the first two.
    // Amounts are given as positive numbers and the side tells the direction. The line's VAT only
    // goes along as information and adds to neither side.
    for (const Line& l : lines)
        rows.add(QStringLiteral("%1, %2, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %5, N'09:15:00', N'DEMO'")
                     .arg(q(co), q(branch), sqlInt(trace), sqlInt(demoPeriodOf(date, ctx.today)), q(day(date)),
                          q(QLatin1String(txTp)), q(docNo), q(QLatin1String(l.account)), q(details))
                     .arg(money(l.side == 'D' ? l.amount : 0), money(l.side == 'C' ? l.amount : 0),
                          q(QString(QLatin1Char(l.side))), money(l.amount), money(l.vat), q(QLatin1String(l.vatCode))));
}

void generateVat(const GenContext& ctx, const StatementSink& sink) {
    const bool retail = ctx.database != QLatin1String("wholesale");
    const QString co = retail ? QStringLiteral("01") : QStringLiteral("02");
    const QStringList branches = retail ? QStringList{"01", "02", "03"} : QStringList{"01"};
    DemoRandom rng = ctx.random(QStringLiteral("vat"));

    sink(QStringLiteral("INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (%1, N'', N'', N'', 1, "
                        "%2), (%1, N'', N'GLG', N'', 1, %3), (%1, N'', N'GLG', N'', 2, %4)")
             .arg(q(co), q(QLatin1String(kDemoVatRate)), q(QLatin1String(kDemoInputVatAccount)),
                  q(QLatin1String(kDemoOutputVatAccount))));
    sink(QStringLiteral("INSERT INTO SysTxTp (ModCode, TxTp, TxTpDesc, TxTpType, AllowGL) VALUES (N'COF', N'COFDBP', N'Cash Office "
                        "Payout', N'N', N'Y'), (N'GLG', N'GLGJNL', N'General Journal', N'N', N'Y')"));

    // Payouts over the year: most carry standard-rate VAT, postage and
    // levies none.
    const struct {
        const char *code, *details;
        bool vat;
    } kPayouts[] = {{"CLEAN", "Cleaning materials", true}, {"POST", "Postage and courier", false},
                    {"REPAIR", "Shop fitting repairs", true}, {"LEVY", "Municipal levy", false},
                    {"FUEL", "Delivery vehicle fuel", true}};
    const int perBranch = 10 * ctx.scale;
    // Runs on across the branches, so document numbers stay unique in the company. A cash-office
    // payout and its till payout share the number under the prefixes CO and TP.
    int docNo = 0;
    for (const QString& branch : branches) {
        DemoRows office(sink, QStringLiteral("INSERT INTO POSCOFPayouts (CO, Branch, DocNo, TxTp, PayoutCode, PayDate, PayTime, Payee, "
                                             "Details, Reference, Amount, VATAmount, GLAcNo, DTODate, DTOTime, DTOUser)"));
        DemoRows till(sink, QStringLiteral("INSERT INTO POSPayouts (CO, Branch, TillNo, CashupNo, DocNo, TxTp, PayoutCode, PayDate, "
                                           "PayTime, Payee, Details, Reference, Supervisor, Amount, VATAmount, GLAcNo, DTODate, "
                                           "DTOTime, DTOUser)"));
        for (int k = 0; k < perBranch; ++k) {
            ++docNo;
            // Spreads the payouts evenly over the year, with a few days of chance added. At scale
            // 1 there are ten a branch, so k = 3 gives 3 * 347 / 10 = 104; with 2 drawn, the date
            // is 109 days back. The remainder keeps the date between 3 and 352 days back, so the
            // till payout a day later is still in the past.
            const QDate date = ctx.today.addDays(-(3 + (k * 347 / perBranch + int(rng.between(0, 6))) % 350));
            // The branch number shifts the start, so branch 01 begins with POST and branch 02 with
            // REPAIR.
            const auto& p = kPayouts[(k + branch.toInt()) % 5];
            const double incl = demoCents(rng.amount(40, 1600));
            const double vat = p.vat ? vatOf(incl) : 0;
            office.add(QStringLiteral("%1, %2, %3, N'COFDBP', %4, %5, N'10:05:00', N'Kestrel Cash Office', %6, %7, %8, %9, N'6120', %5, "
                                      "N'10:05:00', N'DEMO'")
                           .arg(q(co), q(branch), q(QStringLiteral("CO%1").arg(docNo, 6, 10, QLatin1Char('0'))),
                                q(QLatin1String(p.code)), q(day(date)), q(QLatin1String(p.details)),
                                q(QStringLiteral("SLIP %1").arg(4000 + docNo)), money(incl), money(vat)));
            // Each office payout has a smaller one at till 01 the day after, for a third of the
            // amount. Its VAT is worked out anew from the rounded third: 100.00 gives 33.33 with
            // 4.35 VAT.
            const QDate tillDate = date.addDays(1);
            const double tillIncl = demoCents(incl / 3);
            till.add(QStringLiteral("%1, %2, N'01', 0, %3, N'POSDBP', %4, %5, N'11:40:00', N'', %6, %7, N'SUPER1', %8, %9, N'6120', %5, "
                                    "N'11:40:00', N'CASH1'")
                         .arg(q(co), q(branch), q(QStringLiteral("TP%1").arg(docNo, 6, 10, QLatin1Char('0'))),
                              q(QLatin1String(p.code)), q(day(tillDate)), q(QLatin1String(p.details)),
                              q(QStringLiteral("TILL %1").arg(docNo)), money(tillIncl), money(p.vat ? vatOf(tillIncl) : 0)));
        }
    }

    // Cash-book postings: bank charges with input VAT (one refunded),
    // deposits of sundry income with output VAT, interest without VAT; and
    // general journals that carry VAT, one of them reversed.
    DemoLedger gl{co, ctx, sink, 900000};
    const int postings = 4 * ctx.scale;
    for (const QString& branch : branches) {
        for (int k = 0; k < postings; ++k) {
            // At scale 1, branch 02 and k = 1 give 331 / 4 = 82 plus 22, so 109 days back. The
            // least is 5 days, which keeps the postings dated up to three days later before today.
            const QDate date = ctx.today.addDays(-(5 + (k * 331 / postings + 11 * branch.toInt()) % 345));
            const QString no = QStringLiteral("CB%1%2").arg(branch).arg(k, 4, 10, QLatin1Char('0'));
            const double incl = demoCents(rng.amount(20, 900)), vat = vatOf(incl);
            // With the reversal below at remainder 3, each run of four rounds has one refund and
            // one reversed journal. The count is a multiple of four, so every branch gets both
            // even at scale 1.
            const bool refund = k % 4 == 1;
            // A charge of 115 debits 6500 with 100 and the input VAT account with 15, and credits
            // 8400 with 115. A refund keeps the amounts and swaps all three sides; swapping only
            // some would leave the trace out of balance.
            gl.post(branch, date, "BCHG", no, refund ? QStringLiteral("Bank charges refunded") : QStringLiteral("Bank charges"),
                    {{"6500", refund ? 'C' : 'D', incl - vat, 0}, {kDemoInputVatAccount, refund ? 'C' : 'D', vat, 0},
                     {"8400", refund ? 'D' : 'C', incl, 0}});
            // Income runs the other way: 8400 is debited with the gross, and the net and the
            // output VAT are credited.
            const double income = demoCents(rng.amount(100, 2500)), outVat = vatOf(income);
            gl.post(branch, date.addDays(2), "DEP", no + QLatin1Char('D'), QStringLiteral("Scrap and pallets sold"),
                    {{"8400", 'D', income, 0}, {"4900", 'C', income - outVat, 0}, {kDemoOutputVatAccount, 'C', outVat, 0}});
            if (k % 2 == 0) {
                const double interest = demoCents(rng.amount(5, 120));
                gl.post(branch, date.addDays(3), "INT", no + QLatin1Char('I'), QStringLiteral("Interest received"),
                        {{"8400", 'D', interest, 0}, {"4950", 'C', interest, 0}});
            }
            // Unlike the cash-book lines above, the 6600 line also carries its VAT in the VAT
            // amount. For 115 it is posted at 100 carrying 15, and the 15 is posted once more as
            // the line on the input VAT account.
            const double jnl = demoCents(rng.amount(150, 3000)), jnlVat = vatOf(jnl);
            const bool reversed = k % 4 == 3;
            gl.post(branch, date.addDays(1), "GLGJNL", QStringLiteral("JNL%1%2").arg(branch).arg(k, 4, 10, QLatin1Char('0')),
                    reversed ? QStringLiteral("Rent journal reversed") : QStringLiteral("Rent of the yard"),
                    {{"6600", reversed ? 'C' : 'D', jnl - jnlVat, jnlVat}, {kDemoInputVatAccount, reversed ? 'C' : 'D', jnlVat, 0},
                     {"8400", reversed ? 'D' : 'C', jnl, 0}});
        }
    }

    // Debtor journals with VAT (charges for damaged pallets and delivery),
    // each with a credit journal with its VAT and a payment of the rest, all
    // three still open: together they leave the account's balance as it was.
    if (!retail) return;
    const char* const kDebtors[] = {"ABE001", "OBR001", "BAK001"};
    const int journals = 3 * ctx.scale;
    for (int k = 0; k < journals; ++k) {
        const QDate date = ctx.today.addDays(-(8 + (k * 320 / journals) % 340));
        const QString source = k % 2 ? QStringLiteral("02") : QStringLiteral("01");
        const QString account = QLatin1String(kDebtors[k % 3]);
        // The credit is a fifth and the payment is taken as the remainder, not as a rounded 80 per
        // cent, so the three cancel to the cent: 1150.00 less 230.00 less 920.00 is nothing.
        const double incl = demoCents(rng.amount(300, 4000)), credit = demoCents(incl * 0.2), paid = demoCents(incl - credit);
        const QString jdr = QStringLiteral("VJD%1").arg(k, 5, 10, QLatin1Char('0')), jcr = QStringLiteral("VJC%1").arg(k, 5, 10, QLatin1Char('0')),
                      pmt = QStringLiteral("VPM%1").arg(k, 5, 10, QLatin1Char('0'));
        const int ap = demoPeriodOf(date, ctx.today);
        DemoRows txans(sink, QStringLiteral("INSERT INTO DEBTxan (CO, Branch, SourceBranch, Account, AP, TxTp, DocNo, TranDate, Reference, "
                                            "Details, DrCr, Amount, PaidAmount, Balance, VATCode, VATRate, VATAmount, DTODate, DTOTime, "
                                            "DTOUser)"));
        // The amount fills both Amount and Balance, with PaidAmount 0, which is what leaves a row
        // open. All three rows take the debit journal's number as reference, which ties them
        // together. A row without VAT, the payment, gets an empty code and rate 0.
        const auto row = [&](const char* txTp, const QString& no, const char* drCr, double amount, double vat, const char* details) {
            txans.add(QStringLiteral("%1, N'01', %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, 0, %11, %12, %13, %14, %7, N'14:00:00', N'DEMO'")
                          .arg(q(co), q(source), q(account), sqlInt(ap), q(QLatin1String(txTp)), q(no), q(day(date)), q(jdr),
                               q(QLatin1String(details)))
                          .arg(q(QLatin1String(drCr)), money(amount), q(vat != 0 ? QStringLiteral("S") : QStringLiteral("")),
                               vat != 0 ? QStringLiteral("15") : QStringLiteral("0"), money(vat)));
        };
        row("DEBJDR", jdr, "D", incl, vatOf(incl), "Damaged pallets and delivery");
        row("DEBJCR", jcr, "C", credit, vatOf(credit), "Pallets returned");
        row("DEBPMT", pmt, "C", paid, 0, "Paid by EFT");
    }
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoVat) {
    registerGenerator({"vat", &generateVat, {"company"},
        {"SYSParameter", "SysTxTp", "POSCOFPayouts", "POSPayouts", "GLGAccTxans", "DEBTxan"},
        {}});
}
