#include "demo/DemoTillCashups.h"

#include "demo/DemoSales.h"
#include "demo/DemoSql.h"

#include <QDate>

namespace brt::demo {

namespace {

// Empty texts stay texts (the columns take no NULL).
QString str(const QString& v) { return sqlText(v.isNull() ? QStringLiteral("") : v); }
QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }
QString money(double v) { return sqlNumber(v, 2); }

const char* const kTenders[] = {"Cash", "Cheques", "CreditCards", "Vouchers", "Transfers",
                                "TenderAmount1", "TenderAmount2", "TenderAmount3", "TenderAmount4"};
const char* const kCounts[] = {"CashCount", "ChequesCount", "CreditCardsCount", "VouchersCount", "TransfersCount",
                               "Tender1Count", "Tender2Count", "Tender3Count", "Tender4Count"};

// The cash-ups of the company with what their slips give, once a cash-up:
// the slips of its till's day that carry its number, grouped, as S.
QString fromSlipsOfCashups(const QString& co, const QString& columns) {
    return QStringLiteral("FROM POSTillHistory INNER JOIN (SELECT H.CO, H.SourceBranch, H.TranDate, H.TillNo, H.CashupNo, %1 FROM "
                          "DOCHeader H WHERE H.CO = %2 GROUP BY H.CO, H.SourceBranch, H.TranDate, H.TillNo, H.CashupNo) S ON S.CO = "
                          "POSTillHistory.CO AND S.SourceBranch = POSTillHistory.Branch AND S.TranDate = POSTillHistory.CashupDate AND "
                          "S.TillNo = POSTillHistory.TillNo AND S.CashupNo = CAST(POSTillHistory.CashupNo AS nvarchar(10)) WHERE "
                          "POSTillHistory.CO = %2")
        .arg(columns, co);
}
// What a slip's amount (an expression over H) counts for in its cash-up:
// returns and cancelled slips take it off.
QString signedAmount(const QString& amount) {
    return QStringLiteral("CASE WHEN H.TxTp IN ('POSCSR', 'POSART', 'POSCOD') THEN -%1 ELSE %1 END").arg(amount);
}

// Over or short: what was declared against what the slips took. The
// grouped pass left the slips' takings, negated, in OverUnder (nothing for
// a cash-up without slips).
void overUnder(const QString& co, const StatementSink& sink) {
    QStringList declared;
    for (const char* t : kTenders) declared << QLatin1String(t);
    sink(QStringLiteral("UPDATE POSTillHistory SET OverUnder = %1 + OverUnder WHERE CO = %2").arg(declared.join(QStringLiteral(" + ")), str(co)));
}

struct PayoutKind {
    const char *txTp, *code, *payee, *details;
    int dayOfWeek;
    QString till;
    double low, high;
};

}  // namespace

double demoTillFloat(const QString& branch) { return branch == QLatin1String("01") ? 500 : branch == QLatin1String("02") ? 400 : 300; }

QString demoSignedTender(const QString& column) { return signedAmount(QStringLiteral("H.") + column); }

QString demoTillFloatSql(const QString& branch) {
    return QStringLiteral("CASE %1 WHEN '01' THEN %2 WHEN '02' THEN %3 ELSE %4 END")
        .arg(branch, money(demoTillFloat(QStringLiteral("01"))), money(demoTillFloat(QStringLiteral("02"))),
             money(demoTillFloat(QStringLiteral("03"))));
}

void generateTillCashups(const GenContext& ctx, const StatementSink& sink) {
    const bool retail = ctx.database == QLatin1String("retail");
    const QString co = retail ? QStringLiteral("01") : QStringLiteral("02");
    DemoRandom rng = ctx.random(QStringLiteral("till_cashups"));
    const QDate first = ctx.today.addDays(1 - kDemoCashupDays);
    const QString floatOf = demoTillFloatSql(QStringLiteral("Branch"));

    // What each cash-up expects is what every slip of it took, whichever
    // generator wrote the slip; the cashier's count keeps its over or under.
    // Every cash-up starts at nothing, and those with slips are then set
    // from one grouped pass over the slips (a sub-query per column and
    // cash-up read the branch's day of slips seventeen times over): the
    // expected cash and cards, the slips' other tenders and the count of
    // each tender, and what they took in all (negated, as OverUnder, until
    // the declared tenders are known).
    QStringList reset = {QStringLiteral("DeclaredCash = DeclaredCash - ExpectedCash + 0"), QStringLiteral("ExpectedCash = 0"),
                         QStringLiteral("DeclaredCards = DeclaredCards - ExpectedCards + 0"), QStringLiteral("ExpectedCards = 0")};
    QStringList set = {QStringLiteral("DeclaredCash = DeclaredCash - ExpectedCash + S.Cash"), QStringLiteral("ExpectedCash = S.Cash"),
                       QStringLiteral("DeclaredCards = DeclaredCards - ExpectedCards + S.Cards"), QStringLiteral("ExpectedCards = S.Cards")};
    QStringList sums = {QStringLiteral("ROUND(SUM(%1), 2) AS Cash").arg(demoSignedTender(QStringLiteral("Cash"))),
                        QStringLiteral("ROUND(SUM(%1), 2) AS Cards").arg(demoSignedTender(QStringLiteral("CreditCards")))};
    QStringList expected;
    for (int i = 0; i < 9; ++i) {
        const QString c = QLatin1String(kTenders[i]), n = QLatin1String(kCounts[i]);
        expected << QStringLiteral("H.") + c;
        if (c != QLatin1String("Cash") && c != QLatin1String("CreditCards")) {
            reset << c + QStringLiteral(" = 0");
            set << QStringLiteral("%1 = S.%1").arg(c);
            sums << QStringLiteral("SUM(%1) AS %2").arg(demoSignedTender(c), c);
        }
        reset << n + QStringLiteral(" = 0");
        set << QStringLiteral("%1 = S.%1").arg(n);
        sums << QStringLiteral("COUNT(CASE WHEN H.%1 > 0 THEN 1 END) AS %2").arg(c, n);
    }
    reset << QStringLiteral("OverUnder = 0") << QStringLiteral("Payouts = 0") << QStringLiteral("Pickups = 0");
    set << QStringLiteral("OverUnder = -S.Expected");
    // A slip's tenders added up once, then signed: negation is exact, so the
    // slip adds what its signed tenders add up to.
    sums << QStringLiteral("SUM(%1) AS Expected").arg(signedAmount(QLatin1Char('(') + expected.join(QStringLiteral(" + ")) + QLatin1Char(')')));
    sink(QStringLiteral("UPDATE POSTillHistory SET %1 WHERE CO = %2").arg(reset.join(QStringLiteral(", ")), str(co)));
    sink(QStringLiteral("UPDATE POSTillHistory SET %1 ").arg(set.join(QStringLiteral(", "))) +
         fromSlipsOfCashups(str(co), sums.join(QStringLiteral(", "))));

    // The disbursement codes of the tills (kept off the customer-code lists).
    if (retail)
        sink(QStringLiteral("INSERT INTO SYSCodeMaster (CO, CodeType, Code, Description, UserFld3) VALUES (%1, N'POSCPC', N'CLEAN', "
                        "N'Cleaning materials', N'N'), (%1, N'POSCPC', N'POST', N'Postage and courier', N'N'), (%1, N'POSCPC', "
                        "N'REPAIR', N'Shop fitting repairs', N'N'), (%1, N'POSCPC', N'LEVY', N'Municipal levy', N'N'), (%1, N'POSCPC', "
                        "N'FUEL', N'Delivery vehicle fuel', N'N'), (%1, N'POSCPC', N'STAFF', N'Staff tea, coffee & O''Brien''s milk', "
                        "N'N'), (%1, N'POSCPC', N'FLOAT', N'Float replenishment', N'N'), (%1, N'POSCPC', N'DEBRFN', N'Debtor cash "
                        "refund', N'N'), (%1, N'POSCPC', N'CASHIN', N'Cash transferred in', N'N'), (%1, N'POSCPC', N'CASHOUT', "
                        "N'Cash transferred out', N'N')")
             .arg(str(co)));

    // Declared tenders: the cards and vouchers as the slips took them, the
    // cash as counted; a few cash-ups a fraction of a cent over (which still
    // balances) or a cent either way.
    const QString declaredCash = QStringLiteral("ExpectedCash + CASE CashupNo % 50 WHEN 7 THEN 0.004 WHEN 11 THEN -0.01 WHEN 13 THEN "
                                                "0.01 ELSE DeclaredCash - ExpectedCash END");
    sink(QStringLiteral("UPDATE POSTillHistory SET OpenFloat = %1, CloseFloat = %1, CreditCards = DeclaredCards, AdminTill = CASE WHEN "
                        "Branch = '01' AND TillNo = '03' THEN 'Y' ELSE 'N' END, DeclaredCash = %2, Cash = %2 WHERE CO = %3")
             .arg(floatOf, declaredCash, str(co)));
    if (!retail) {
        overUnder(co, sink);
        return;
    }

    // Pick-ups: most cash-ups hand over their cards and vouchers and part
    // of the cash at midday, some more cash late in the afternoon; every
    // fourth hands over nothing.
    const QString seqOf = QStringLiteral("(CashupNo % 10000)");
    sink(QStringLiteral("INSERT INTO POSTillPickups (CO, Branch, TillNo, CashupNo, PickupNo, PickUpDate, PickUpTime, Cash, CreditCards, "
                        "Vouchers, DTOUser) SELECT CO, Branch, TillNo, CashupNo, 1, CashupDate, N'13:00:00', ROUND(Cash * 0.06, 0) * "
                        "10, CreditCards, Vouchers, N'SUPER1' FROM POSTillHistory WHERE CO = %1 AND %2 % 4 <> 0 AND %2 < 9000 AND Cash "
                        "> 20")
             .arg(str(co), seqOf));
    sink(QStringLiteral("INSERT INTO POSTillPickups (CO, Branch, TillNo, CashupNo, PickupNo, PickUpDate, PickUpTime, Cash, DTOUser) SELECT "
                        "CO, Branch, TillNo, CashupNo, 2, CashupDate, N'16:30:00', ROUND(Cash * 0.02, 0) * 10, N'SUPER1' FROM "
                        "POSTillHistory WHERE CO = %1 AND %2 % 4 <> 0 AND %2 % 5 = 0 AND %2 < 9000 AND Cash > 100")
             .arg(str(co), seqOf));
    // Today's open cash-ups of Millbrook's first two tills have handed over
    // part of their cash and their cards and vouchers so far.
    sink(QStringLiteral("INSERT INTO POSTillPickups (CO, Branch, TillNo, CashupNo, PickupNo, PickUpDate, PickUpTime, Cash, CreditCards, "
                        "Vouchers, DTOUser) SELECT CO, Branch, TillNo, CashupNo, 1, DTODate, N'12:15:00', ROUND(Cash * 0.06, 0) * 10, "
                        "CreditCards, Vouchers, N'SUPER1' FROM POSTillMaster WHERE CO = %1 AND Branch = N'01' AND TillNo IN (N'01', "
                        "N'02') AND CashupNo <> 0 AND DTODate = %2 AND Cash + CreditCards + Vouchers > 0")
             .arg(str(co), str(d(ctx.today))));

    // Till payouts: Tuesday's float replenishment at each branch's first
    // till, cash moved between the tills on Thursdays, staff refreshments
    // now and then at any till.
    const struct {
        const char* branch;
        QStringList tills;
    } kBranches[] = {{"01", {"01", "02", "03"}}, {"02", {"01", "02"}}, {"03", {"01"}}};
    {
        DemoRows pay(sink, QStringLiteral("INSERT INTO POSPayOuts (CO, Branch, TillNo, CashupNo, DocNo, TxTp, PayoutCode, PayDate, "
                                          "PayTime, Payee, Details, Reference, Supervisor, Amount, VATAmount, DTODate, DTOTime, DTOUser)"));
        int docNo = 0;
        for (const auto& b : kBranches) {
            const QString br = QLatin1String(b.branch);
            for (QDate day = first; day < ctx.today; day = day.addDays(1)) {
                const int seq = first.daysTo(day) + 1;
                const auto add = [&](const QString& till, const char* txTp, const char* code, const QString& payee, const QString& details,
                                     const QString& time, double amount) {
                    const int no = ++docNo;
                    pay.add(QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, N'SUPER1', %13, 0, %8, %9, N'CASH1'")
                                .arg(str(co), str(br), str(till), demoCashupNo(br, till, seq),
                                     str(QStringLiteral("CU%1%2").arg(br).arg(no, 6, 10, QLatin1Char('0'))),
                                     str(QLatin1String(txTp)), str(QLatin1String(code)), str(d(day)), str(time))
                                .arg(str(payee), str(details), str(QStringLiteral("PO %1").arg(7000 + no)), money(amount)));
                };
                if (day.dayOfWeek() == 2)
                    add(b.tills.first(), "POSDSR", "FLOAT", QStringLiteral("Cash office"), QStringLiteral("Float replenishment from the safe"),
                        QStringLiteral("08:10:00"), 100.0 * rng.between(2, 5));
                if (day.dayOfWeek() == 4 && b.tills.size() > 1) {
                    const double moved = 50.0 * rng.between(2, 8);
                    add(b.tills.last(), "POSDBP", "CASHOUT", QStringLiteral("Till %1").arg(b.tills.first()),
                        QStringLiteral("Cash moved to till %1").arg(b.tills.first()), QStringLiteral("10:20:00"), moved);
                    add(b.tills.first(), "POSDSR", "CASHIN", QStringLiteral("Till %1").arg(b.tills.last()),
                        QStringLiteral("Cash moved from till %1").arg(b.tills.last()), QStringLiteral("10:25:00"), moved);
                }
                if (rng.chance(0.08))
                    add(b.tills[int(rng.between(0, b.tills.size() - 1))], "POSDBP", "STAFF", QStringLiteral("O'Brien's Corner Cafe"),
                        QStringLiteral("Staff tea, coffee and milk"), QStringLiteral("15:45:00"), rng.amount(20, 90));
            }
        }
    }
    // What each cash-up paid out (replenishments put money in) and handed
    // over, each from one grouped pass.
    sink(QStringLiteral("UPDATE POSTillHistory SET Payouts = S.Amount FROM POSTillHistory INNER JOIN (SELECT P.CO, P.Branch, P.TillNo, "
                        "P.PayDate, SUM(P.Amount) AS Amount FROM POSPayOuts P WHERE P.CO = %1 AND P.TxTp <> 'POSDSR' GROUP BY P.CO, "
                        "P.Branch, P.TillNo, P.PayDate) S ON S.CO = POSTillHistory.CO AND S.Branch = POSTillHistory.Branch AND "
                        "S.TillNo = POSTillHistory.TillNo AND S.PayDate = POSTillHistory.CashupDate WHERE POSTillHistory.CO = %1")
             .arg(str(co)));
    sink(QStringLiteral("UPDATE POSTillHistory SET Pickups = S.Amount FROM POSTillHistory INNER JOIN (SELECT K.CO, K.Branch, K.TillNo, "
                        "K.PickUpDate, K.CashupNo, SUM(K.Cash + K.Cheques + K.CreditCards + K.Vouchers + K.Transfers + K.TenderAmount1 "
                        "+ K.TenderAmount2 + K.TenderAmount3 + K.TenderAmount4) AS Amount FROM POSTillPickups K WHERE K.CO = %1 GROUP "
                        "BY K.CO, K.Branch, K.TillNo, K.PickUpDate, K.CashupNo) S ON S.CO = POSTillHistory.CO AND S.Branch = "
                        "POSTillHistory.Branch AND S.TillNo = POSTillHistory.TillNo AND S.PickUpDate = POSTillHistory.CashupDate AND "
                        "S.CashupNo = POSTillHistory.CashupNo WHERE POSTillHistory.CO = %1")
             .arg(str(co)));
    overUnder(co, sink);

    // Vouchers issued at the tills: gift vouchers and cash-back vouchers,
    // some handed to the cash office the next day, some still unpaid.
    {
        DemoRows vouchers(sink, QStringLiteral("INSERT INTO POSVouchers (CO, VoucherBranch, VoucherNo, VoucherType, DateCreated, "
                                               "VoucherExpDate, Amount, Status, TillNo, Name, Description, PickUpDate, PaidDate, "
                                               "DocTxTp, DocNo)"));
        int no = 0;
        for (const auto& b : kBranches) {
            const QString br = QLatin1String(b.branch);
            for (QDate day = first; day <= ctx.today; day = day.addDays(1)) {
                const int n = int(rng.between(0, 2));
                for (int k = 0; k < n; ++k) {
                    ++no;
                    const bool cashBack = rng.chance(0.4), unpaid = rng.chance(0.3), pickedUp = !unpaid && rng.chance(0.7);
                    vouchers.add(QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, N'POSCSH', %14")
                                     .arg(str(co), str(br), str(QStringLiteral("TV%1%2").arg(br).arg(no, 6, 10, QLatin1Char('0'))),
                                          str(cashBack ? QStringLiteral("P") : QStringLiteral("G")), str(d(day)),
                                          str(d(day.addYears(1))), money(cashBack ? 10.0 * rng.between(5, 30) : 50.0 * rng.between(1, 8)),
                                          str(unpaid ? QStringLiteral("U") : QStringLiteral("P")), str(b.tills[k % b.tills.size()]))
                                     .arg(str(cashBack ? QStringLiteral("Cash back") : QStringLiteral("Gift voucher")),
                                          str(cashBack ? QStringLiteral("Cash back on a card payment") : QStringLiteral("Gift voucher sold")),
                                          str(pickedUp ? d(day.addDays(1)) : QString()), str(unpaid ? QString() : d(day.addDays(2))),
                                          str(QString::number(800000 + no))));
                }
            }
        }
    }

    // The cash office's day per branch: the tills' cash-ups together, a bank
    // deposit of each round of pick-ups (cash and cheques) and one card
    // deposit.
    sink(QStringLiteral("INSERT INTO POSCOFConsolidateHist (CO, Branch, TranDate, Tills, OpenFloat, CloseFloat, Cash, CreditCards, "
                        "Vouchers, Pickups, Payouts, OverUnder, DTOUser) SELECT CO, Branch, CashupDate, COUNT(*), SUM(OpenFloat), "
                        "SUM(CloseFloat), SUM(Cash), SUM(CreditCards), SUM(Vouchers), SUM(Pickups), SUM(Payouts), SUM(OverUnder), "
                        "N'COF1' FROM POSTillHistory WHERE CO = %1 GROUP BY CO, Branch, CashupDate")
             .arg(str(co)));
    sink(QStringLiteral("INSERT INTO POSCOFDeposits (CO, Branch, DepositDate, DepositSlipNo, BankAccount, Cash, Cheques, DTOUser) SELECT "
                        "CO, Branch, PickUpDate, N'DS' + Branch + REPLACE(PickUpDate, '/', '') + CAST(PickupNo AS nvarchar(2)), "
                        "N'62001234567', SUM(Cash), SUM(Cheques), N'COF1' FROM POSTillPickups WHERE CO = %1 AND PickUpDate < %2 GROUP "
                        "BY CO, Branch, PickUpDate, PickupNo")
             .arg(str(co), str(d(ctx.today))));
    sink(QStringLiteral("INSERT INTO POSCOFCardDeposits (CO, Branch, DepositDate, DepositAmount, DTOUser) SELECT CO, Branch, PickUpDate, "
                        "SUM(CreditCards), N'COF1' FROM POSTillPickups WHERE CO = %1 AND PickUpDate < %2 GROUP BY CO, Branch, "
                        "PickUpDate HAVING SUM(CreditCards) > 0")
             .arg(str(co), str(d(ctx.today))));
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoTillCashups) {
    registerGenerator({"till_cashups", &generateTillCashups, {"company"},
        {"SYSCodeMaster", "POSTillHistory", "POSTillPickups", "POSPayOuts", "POSVouchers", "POSCOFConsolidateHist", "POSCOFDeposits",
         "POSCOFCardDeposits"},
        {"DOCHeader", "POSTillHistory", "POSTillMaster", "POSTillPickups", "POSPayOuts"}});
}
