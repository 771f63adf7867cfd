/*
 * Fills the laybye tables of three branches: first the customers, then the laybyes. Each laybye is
 * described by a small struct and handed to the Writer, which makes its lines, derives the
 * payments from their total and writes the header from both. Branch 01 starts with fixed cases,
 * followed, as in the other branches, by drawn ones. The Writer and the generator share one random
 * stream, so adding or moving a draw changes the laybyes after it.
 */
#include "demo/DemoLaybyes.h"

#include "demo/DemoNames.h"
#include "demo/DemoSql.h"
#include "demo/DemoStock.h"

#include <QDate>
#include <cmath>

namespace brt::demo {

namespace {

QString str(const QString& v) { return sqlText(v); }
// A date that does not apply becomes an empty text instead of NULL.
QString d(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QStringLiteral(""); }
double cents(double v) { return demoCents(v); }

// What a laybye should look like; amounts are left to the Writer. The defaults give an open one
// with two lines and 40 percent paid. Status C forces full payment, 2 gives an ordered date alone,
// and 3 adds the received date.
struct Laybye {
    QString branch, no, cust;
    QDate created;
    QString status = QStringLiteral("O");
    int lines = 2;
    bool zeroTotal = false;     // its one line sold at no charge
    // The capture date then falls 3 to 9 days after the laybye's date, and the first payment is
    // marked as taken at capture.
    bool backDated = false;
    bool lateLine = false;       // a line added some days after creation
    double paidShare = 0.4;      // of the total, in payments
};

class Writer {
public:
    Writer(const GenContext& ctx, const StatementSink& sink)
        : rng_(ctx.random(QStringLiteral("laybyes"))), items_(demoStockItems()),
          heads_(sink, QStringLiteral("INSERT INTO POSLBHead (CO, Branch, LBNo, LBCustNo, LBDate, LBExpDate, Status, OpenBalance, "
                                      "TotalVAT, Paid, Balance, CostExcl, CostIncl, Profit, DocNo, DateOrdered, DateReceived, "
                                      "DateCollected, DeliveryDate, BackDated, DTODate, DTOTime, DTOUser)")),
          lines_(sink, QStringLiteral("INSERT INTO POSLBDetail (CO, Branch, Account, DocNo, TxTp, [LineNo], TranDate, StockCode, "
                                      "LinkCode, Description1, Quantity, Price, PriceIncl, LineVAT, LineTotal, LineTotalIncl, "
                                      "CostExcl)")),
          pays_(sink, QStringLiteral("INSERT INTO POSLBTxan (CO, Branch, LBNo, TxTp, TxanDate, Reference, Amount)")) {}

    // Returned by reference: a copy would repeat the numbers that write() draws.
    DemoRandom& rng() { return rng_; }

    // Writes the lines, then the payments, then the header, as each needs sums from the one
    // before. The stock list must not be empty, or there is no item to draw.
    void write(const Laybye& l) {
        double incl = 0, vat = 0, cost = 0, costIncl = 0;
        for (int n = 1; n <= l.lines; ++n) {
            const DemoStockItem& it = items_[static_cast<size_t>(rng_.between(0, static_cast<long long>(items_.size()) - 1))];
            // A zero total comes from a quantity of 0; the line keeps its unit prices.
            const double qty = l.zeroTotal ? 0 : static_cast<double>(rng_.between(1, 3));
            const double rate = it.zeroRated ? 0 : 15;
            // The selling price is cost plus 55 percent with VAT, rounded, and the exclusive price
            // is worked back from it. A cost of 100 gives 178.25 and 155.00.
            const double priceIncl = cents(it.cost * 1.55 * (1 + rate / 100));
            const double price = cents(priceIncl / (1 + rate / 100));
            const double lineIncl = cents(qty * priceIncl), lineExcl = cents(qty * price);
            // VAT is the difference of the two rounded totals, so exclusive plus VAT always meets
            // the inclusive amount. Two of the item above give 356.50 - 310.00 = 46.50.
            const double lineVat = cents(lineIncl - lineExcl), lineCost = cents(qty * it.cost);
            // Only the last line moves, so a late laybye needs at least two lines to keep one on
            // its creation date.
            const QDate on = (l.lateLine && n == l.lines) ? l.created.addDays(12) : l.created;
            lines_.add(QStringLiteral("N'01', %1, %2, %3, N'POSLBS', %4, %5, %6, N'', %7, %8, %9, %10, %11, %12, %13, %14")
                           .arg(str(l.branch), str(l.cust), str(l.no), sqlInt(n), str(d(on)), str(it.code), str(it.description))
                           .arg(sqlNumber(qty, 0), sqlNumber(price, 2), sqlNumber(priceIncl, 2), sqlNumber(lineVat, 2),
                                sqlNumber(lineExcl, 2), sqlNumber(lineIncl, 2), sqlNumber(lineCost, 2)));
            incl += lineIncl;
            vat += lineVat;
            cost += lineCost;
            costIncl += cents(lineCost * (1 + rate / 100));
        }
        // Removes the floating-point residue of the additions before shares are taken.
        incl = cents(incl);
        vat = cents(vat);
        // Payments: a deposit on the day (taken at capture for a back-dated
        // laybye), then monthly instalments up to the laybye's share; a
        // closed laybye is paid in full.
        const double share = l.status == QLatin1String("C") ? 1.0 : l.paidShare;
        const double target = cents(incl * share);
        double paid = 0;
        QDate on = l.created;
        // Each payment is 20 percent of the total, at least 50.00, and never more than what is
        // left. A total of 1000 with a share of 0.4 gives 200 on the day and 200 after 30 days.
        // The half cent stops a rounding residue from making another payment, and a target of 0
        // makes none.
        for (int k = 0; paid + 0.005 < target && k < 8; ++k, on = on.addDays(30)) {
            const double amount = k == 7 ? cents(target - paid) : std::min(cents(target - paid), cents(std::max(incl * 0.2, 50.0)));
            // The capture payment takes the place of LBP1, so the next reference is LBP2.
            const bool capture = l.backDated && k == 0;
            pays_.add(QStringLiteral("N'01', %1, %2, N'POSLPM', %3, %4, %5")
                          .arg(str(l.branch), str(l.no), str(d(on)),
                               str(capture ? QStringLiteral("BackDated") : QStringLiteral("LBP%1").arg(k + 1)), sqlNumber(amount, 2)));
            paid = cents(paid + amount);
        }
        const QString status = l.status;
        // Statuses 2 and 3 always have a factory order; of the others, about one in five does.
        // Because of the short circuit, the first two use up no draw here.
        const bool factory = status == QLatin1String("2") || status == QLatin1String("3") || rng_.chance(0.2);
        const QDate ordered = factory ? l.created.addDays(2) : QDate();
        const QDate received = factory && status != QLatin1String("2") ? l.created.addDays(16) : QDate();
        // The dates build on each other: status 2 stops at ordered, 3 at received, and other
        // factory orders run through to collected.
        const QDate collected = factory && status != QLatin1String("2") && status != QLatin1String("3") ? l.created.addDays(30) : QDate();
        const QDate delivery = rng_.chance(0.5) ? l.created.addDays(rng_.between(14, 60)) : QDate();
        const QDate captured = l.backDated ? l.created.addDays(rng_.between(3, 9)) : l.created;
        // OpenBalance takes the full inclusive total and Balance what is unpaid. Profit is the
        // total less VAT and cost: 356.50 - 46.50 - 200.00 = 110.00. The detail lines hold the
        // plain laybye number in DocNo, so they match LBNo here and not this row's DocNo, which
        // has an L in front.
        heads_.add(QStringLiteral("N'01', %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, %18, %19, %20, "
                                  "N'10:15:00', N'LAYBYE'")
                       .arg(str(l.branch), str(l.no), str(l.cust), str(d(l.created)), str(d(l.created.addDays(90))), str(status),
                            sqlNumber(incl, 2), sqlNumber(vat, 2), sqlNumber(paid, 2))
                       .arg(sqlNumber(cents(incl - paid), 2), sqlNumber(cents(cost), 2), sqlNumber(cents(costIncl), 2),
                            sqlNumber(cents(incl - vat - cost), 2), str(QStringLiteral("L") + l.no), str(d(ordered)),
                            str(d(received)), str(d(collected)), str(d(delivery)))
                       .arg(str(QLatin1String(l.backDated ? "Y" : "N")), str(d(captured))));
    }

private:
    DemoRandom rng_;
    std::vector<DemoStockItem> items_;
    DemoRows heads_, lines_, pays_;
};

}  // namespace

void generateLaybyes(const GenContext& ctx, const StatementSink& sink) {
    DemoRandom names = ctx.random(QStringLiteral("laybye-customers"));
    const struct {
        const char* branch;
        int fixedCustomers;  // beside the scale's
        int laybyes;         // a scale step
    } branches[] = {{"01", 520, 60}, {"02", 30, 40}, {"03", 20, 30}};
    {
        // Lives in a block of its own, so it is destroyed before the Writer opens its rows.
        DemoRows cust(sink, QStringLiteral("INSERT INTO POSLBCust (CO, Branch, LBCustNo, Name, HomePhone, CellPhone, IDNo)"));
        for (const auto& b : branches) {
            const int count = b.fixedCustomers + 20 * ctx.scale;
            for (int n = 1; n <= count; ++n) {
                // Drawn even where a fixed name replaces it below, so the fixed names do not shift
                // the draws that follow.
                QString name = demoPerson(names).full().toUpper();
                // Number 7 exists in every branch, but under another name in 01, so a lookup by
                // number without the branch shows up.
                if (n == 7) name = QLatin1String(b.branch) == QLatin1String("01") ? QStringLiteral("O'BRIEN THANDI") : QStringLiteral("MOKOENA SIPHO");
                if (QLatin1String(b.branch) == QLatin1String("01")) {
                    // These names hold the LIKE wildcards next to near matches. Unescaped, a
                    // search for 100% also finds number 9, and one for SMIT_ also finds 11 and 12.
                    if (n == 8) name = QStringLiteral("100% HARDWARE CLUB");
                    if (n == 9) name = QStringLiteral("100 PERCENT BUILDERS");
                    if (n == 10) name = QStringLiteral("SMIT_JAN");
                    if (n == 11) name = QStringLiteral("SMITH ANNA");
                    if (n == 12) name = QStringLiteral("SMITS PIETER");
                }
                // Comes on top of the count, so the laybyes drawn from 1 to the count do not use
                // it.
                if (QLatin1String(b.branch) == QLatin1String("02") && n == count) {
                    // A customer number that only branch 02 holds.
                    cust.add(QStringLiteral("N'01', N'02', N'N9001', N'NAIDOO PRIYA', N'031 555 0190', N'083 555 0190', N'8001015009087'"));
                }
                // The ID number is made from the customer number, as 7000000007919 for number 1.
                // It is distinct within a branch but repeats across branches.
                cust.add(QStringLiteral("N'01', %1, %2, %3, %4, %5, %6")
                             .arg(str(QLatin1String(b.branch)), str(QString::number(n)), str(name),
                                  str(demoPhone(names, QStringLiteral("021"))), str(demoPhone(names, QStringLiteral("082"))),
                                  str(QStringLiteral("%1").arg(7000000000000LL + static_cast<long long>(n) * 7919, 13, 10,
                                                               QLatin1Char('0')))));
            }
        }
    }
    Writer w(ctx, sink);
    DemoRandom& rng = w.rng();
    for (const auto& b : branches) {
        const QString branch = QLatin1String(b.branch);
        // Must stay the same sum as in the customer loop, or laybyes could be drawn for customers
        // that do not exist.
        const int customers = b.fixedCustomers + 20 * ctx.scale;
        // Each branch starts again at 100001, so a laybye number identifies a laybye only together
        // with its branch.
        int no = 100000;
        auto next = [&] { return QString::number(++no); };
        if (branch == QLatin1String("01")) {
            // Open laybyes at the band edges of the age analysis, one a day
            // ahead, one of a zero total.
            for (int age : kLaybyeEdgeAges) {
                Laybye l{branch, next(), QStringLiteral("7"), ctx.today.addDays(-age)};
                // A quarter of the total takes more than one 20 percent instalment: 1000 is paid
                // as 200 and then 50.
                l.paidShare = 0.25;
                w.write(l);
            }
            Laybye zero{branch, next(), QStringLiteral("11"), ctx.today.addDays(-45)};
            zero.zeroTotal = true;
            zero.lines = 1;
            w.write(zero);
            // Back-dated: captured after their date with the capture payment,
            // and one without any payment.
            Laybye bd{branch, next(), QStringLiteral("8"), ctx.today.addDays(-40)};
            bd.backDated = true;
            w.write(bd);
            Laybye none{branch, next(), QStringLiteral("9"), ctx.today.addDays(-20)};
            none.backDated = true;
            // With a target of 0 the payment loop does not run, so not even the capture payment is
            // written.
            none.paidShare = 0;
            w.write(none);
            Laybye late{branch, next(), QStringLiteral("10"), ctx.today.addDays(-60)};
            // The third line is dated 12 days after the first two, which puts it 48 days back.
            late.lateLine = true;
            late.lines = 3;
            w.write(late);
        }
        for (int i = 0; i < b.laybyes * ctx.scale; ++i) {
            const int back = static_cast<int>(rng.between(0, 420));
            Laybye l{branch, next(), QString::number(rng.between(1, customers)), ctx.today.addDays(-back)};
            l.lines = static_cast<int>(rng.between(1, 4));
            // One draw serves both tables of shares, parted at 90 days, the same span as the
            // header's expiry date. A draw of 70 gives X to an older laybye and C to a newer one;
            // 12 in 100 of the older ones stay open against 60 of the newer.
            const int draw = static_cast<int>(rng.between(0, 99));
            // Older laybyes have mostly run their course.
            if (back > 90)
                l.status = draw < 45 ? QStringLiteral("C") : draw < 65 ? QStringLiteral("E") : draw < 78 ? QStringLiteral("X")
                           : draw < 88 ? QStringLiteral("R") : QStringLiteral("O");
            else
                l.status = draw < 60 ? QStringLiteral("O") : draw < 75 ? QStringLiteral("C") : draw < 87 ? QStringLiteral("2")
                                                                                                       : QStringLiteral("3");
            // Has no effect on status C, which is paid in full.
            l.paidShare = rng.amount(0.1, 0.9, 2);
            l.backDated = rng.chance(0.08);
            // The line count is tested first, so a single line is not moved away from the creation
            // date.
            l.lateLine = l.lines > 1 && rng.chance(0.1);
            w.write(l);
        }
    }
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoLaybyes) {
    // No table is listed as read, because the items come from demoStockItems() and not from the
    // database.
    registerGenerator({"laybyes", &generateLaybyes, {"retail"}, {"POSLBCust", "POSLBHead", "POSLBDetail", "POSLBTxan"}, {}});
}
