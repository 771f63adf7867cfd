/*
 * Fills the voids tables of the retail database; another database gets no rows. For each till it
 * walks back over 364 days, keeps some of them and writes the slips of each day kept. A slip's
 * lines come first, adding up its totals, and its header follows with the sums. One document
 * number runs on over tills and days, and also decides the slip's type and whether the whole slip
 * was voided.
 */
#include "demo/DemoTillVoids.h"

#include "demo/DemoSql.h"
#include "demo/DemoStock.h"

#include <QDate>

namespace brt::demo {

namespace {

// Null text becomes empty text before it is quoted, so both give the same literal.
QString str(const QString& v) { return sqlText(v.isNull() ? QStringLiteral("") : v); }
QString num(double v) { return sqlNumber(v, 2); }
QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

// Till numbers repeat between branches, so branch and till together name a till; the cash account
// goes on the header of its cash slips.
struct VoidTill {
    const char *branch, *till, *cashAccount;
};
// The tills of the sales year, and the spare one.
const VoidTill kTills[] = {{"01", "01", "CASH01"}, {"01", "02", "CASH01"}, {"01", "03", "CASH01"}, {"02", "01", "CASH02"},
                           {"02", "02", "CASH02"}, {"03", "01", "CASH03"}, {"01", kDemoSpareTill, "CASH01"}};
const char* const kTypes[] = {"POSCSH", "POSCSR", "POSASL", "POSART", "POSCSH"};

}  // namespace

void generateTillVoids(const GenContext& ctx, const StatementSink& sink) {
    if (ctx.database != QLatin1String("retail")) return;
    DemoRandom rng = ctx.random(QStringLiteral("tillvoids"));
    const std::vector<DemoStockItem> items = demoStockItems();
    DemoRows headers(sink, QStringLiteral("INSERT INTO POSVoidsHdr (CO, Branch, TxTp, TillNo, DocNo, Account, TranDate, TranTime, "
                                          "TotalVAT, TotalExcl, TotalIncl, VoidType, DTODate, DTOTime, DTOUser)"));
    DemoRows lines(sink, QStringLiteral("INSERT INTO POSVoidsDet (CO, Branch, TxTp, TillNo, DocNo, StockCode, LinkCode, Description1, "
                                        "Quantity, PriceExcl, PriceIncl, LineVAT, LineTotalExcl, LineTotalIncl, VoidType)"));
    long long docNo = 900000;
    // Whole-number division: scales 1 to 9 give one slip a day, scale 10 gives two.
    const int perDay = 1 + ctx.scale / 10;
    for (const VoidTill& t : kTills) {
        const bool spare = QLatin1String(t.till) == QLatin1String(kDemoSpareTill);
        // The till number shifts the pattern, so that tills do not all share their days. Till 02
        // gets 0, 1, 4, 7 and so on days back, as (4 + 2) % 3 is 0; the spare till 09 gets 0, 1,
        // 21, 51 and on to 351.
        for (int back = 0; back < 364; ++back) {
            // Every third day, and today and yesterday at every till; the
            // spare till only now and then.
            if (back > 1 && (back + QString::fromLatin1(t.till).toInt()) % (spare ? 30 : 3) != 0) continue;
            const QDate day = ctx.today.addDays(-back);
            for (int k = 0; k < perDay; ++k) {
                const QString doc = QStringLiteral("V%1").arg(++docNo);
                // The number was raised just above, so the first slip is 900001: with back 0 the
                // remainder is 1, a POSCSR.
                const QString txTp = QLatin1String(kTypes[(docNo + back) % 5]);
                const bool account = txTp == QLatin1String("POSASL") || txTp == QLatin1String("POSART");
                const QString slipVoid = docNo % 4 == 0 ? QStringLiteral("S") : QStringLiteral("L");
                const int count = int(rng.between(1, 3));
                double excl = 0, vat = 0;
                for (int l = 0; l < count; ++l) {
                    // The upper bound leaves out the last item of the stock list, so the list must
                    // hold at least two.
                    const DemoStockItem& it = items[size_t(rng.between(0, qsizetype(items.size()) - 2))];
                    const double qty = double(rng.between(1, 4));
                    // Cost plus 45 per cent, before VAT. A standard-rated cost of 10.00 sells at
                    // 14.50; two make 29.00 with 4.35 VAT.
                    const double price = demoCents(it.cost * 1.45);
                    const double rate = it.zeroRated ? 0 : 15;
                    const double lineExcl = demoCents(price * qty), lineVat = demoCents(lineExcl * rate / 100);
                    excl += lineExcl;
                    vat += lineVat;
                    // The second arg call fills the markers left, %10 to %13. In a whole-slip void
                    // each line is S; otherwise the first is L and the rest P, so three lines read
                    // L, P, P.
                    lines.add(QStringLiteral("N'01', %1, %2, %3, %4, %5, N'', %6, %7, %8, %9, %10, %11, %12, %13")
                                  .arg(str(QLatin1String(t.branch)), str(txTp), str(QLatin1String(t.till)), str(doc), str(it.code),
                                       str(it.description), num(qty), num(price), num(demoCents(price * (1 + rate / 100))))
                                  .arg(num(lineVat), num(lineExcl), num(demoCents(lineExcl + lineVat)),
                                       str(slipVoid == QLatin1String("S") ? slipVoid : (l == 0 ? QStringLiteral("L") : QStringLiteral("P")))));
                }
                const QString time = QStringLiteral("%1:%2:00").arg(rng.between(8, 17), 2, 10, QLatin1Char('0')).arg(rng.between(0, 59), 2, 10, QLatin1Char('0'));
                // Markers 6 and 7 are used twice: the void bears the date and time of the slip
                // itself.
                headers.add(QStringLiteral("N'01', %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %6, %7, N'CASH1'")
                                .arg(str(QLatin1String(t.branch)), str(txTp), str(QLatin1String(t.till)), str(doc),
                                     str(account ? QStringLiteral("ABE001") : QLatin1String(t.cashAccount)), str(d(day)), str(time),
                                     num(demoCents(vat)), num(demoCents(excl)))
                                .arg(num(demoCents(excl + vat)), str(slipVoid)));
            }
        }
    }
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoTillVoids) { registerGenerator({"till_voids", &generateTillVoids, {"company"}, {"POSVoidsDet", "POSVoidsHdr"}, {}}); }
