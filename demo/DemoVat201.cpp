#include "demo/DemoVat201.h"

#include "demo/DemoMoves.h"
#include "demo/DemoSql.h"
#include "demo/DemoVat.h"

namespace brt::demo {

void generateVat201(const GenContext& ctx, const StatementSink& sink) {
    if (ctx.database == QLatin1String("wholesale")) return;
    DemoRandom rng = ctx.random(QStringLiteral("vat201"));
    DemoLedger gl{QStringLiteral("01"), ctx, sink, 970000};  // traces of their own, after the other generators
    const char* const out = kDemoOutputVatAccount;
    const char* const in = kDemoInputVatAccount;
    const int perBranch = 2 * ctx.scale;
    for (const QString& branch : {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}) {
        for (int k = 0; k < perBranch; ++k) {
            const QDate date = ctx.today.addDays(-(6 + (k * 300 / perBranch + 7 * branch.toInt()) % 330));
            const QString no = QStringLiteral("V2%1%2").arg(branch).arg(k, 4, 10, QLatin1Char('0'));
            // Income with output VAT: the yard let at the standard rate,
            // rooms let for long stays (O3), scrap sold abroad (O9, no field
            // of the return) and a recovery under code C (left out).
            const struct {
                const char *account, *code, *details, *suffix;
            } income[] = {{"4100", "S", "Yard rental", "R"},
                          {"4000", "O3", "Staff accommodation let", "A"},
                          {"4000", "O9", "Scrap sold for export", "X"},
                          {"4100", "C", "Insurance recovery", "C"}};
            for (const auto& i : income) {
                const double incl = demoCents(rng.amount(200, 2400)), vat = demoVatOf(incl);
                gl.post(branch, date, "DEP", no + QLatin1String(i.suffix), QLatin1String(i.details),
                        {{"8400", 'D', incl, 0}, {i.account, 'C', incl - vat, vat, i.code}, {out, 'C', vat, 0}});
            }
            // Zero-rated journals: on income accounts (O8 and Z count in
            // line OZ, a Z reversal against it) and on an expense account.
            const double zero = demoCents(rng.amount(300, 5000)), back = demoCents(zero / 5), expense = demoCents(rng.amount(100, 900));
            gl.post(branch, date.addDays(1), "GLGJNL", no + QLatin1Char('J'), QStringLiteral("Export sales journal"),
                    {{"1010", 'D', zero, 0}, {"4000", 'C', zero, 0, "O8"}});
            gl.post(branch, date.addDays(1), "GLGJNL", no + QLatin1Char('K'), QStringLiteral("Export sales credited"),
                    {{"4100", 'D', back, 0, "Z"}, {"1010", 'C', back, 0}});
            gl.post(branch, date.addDays(2), "GLGJNL", no + QLatin1Char('L'), QStringLiteral("Repairs abroad"),
                    {{"6100", 'D', expense, 0, "O8"}, {"8400", 'C', expense, 0}});
            // Cash-book expenses with input VAT; every fourth zero rated.
            const double charge = demoCents(rng.amount(40, 700)), chargeVat = demoVatOf(charge);
            const bool zeroRated = k % 4 == 2;
            gl.post(branch, date.addDays(3), "BCHG", no + QLatin1Char('B'), QStringLiteral("Card terminal rental"),
                    {{"6500", 'D', charge - chargeVat, chargeVat, zeroRated ? "Z" : "S"}, {in, 'D', chargeVat, 0}, {"8400", 'C', charge, 0}});
        }
    }
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoVat201) { registerGenerator({"vat201", &generateVat201, {"company"}, {"GLGAccTxans"}, {}}); }
