/*
 * Adds special stock movements to the retailer's company database and fills the secondary database
 * with PINs. The movements go through one helper that builds a stock transaction. The till return
 * also gets a document header and line, both selected from the item's STKMaster row so that their
 * amounts follow its cost. That row must therefore exist first; without it the two selects insert
 * nothing. The PIN generator is independent and shares no state with the movements.
 */
#include "demo/DemoMovement.h"

#include "demo/DemoItems.h"
#include "demo/DemoMoves.h"
#include "demo/DemoSession.h"
#include "demo/DemoSql.h"

#include <QDate>

namespace brt::demo {

namespace {

QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

}  // namespace

void generateMovement(const GenContext& ctx, const StatementSink& sink) {
    // Movements the reports tell apart (the retailer's range): an item
    // received into the branch's second warehouse and never sold; a return
    // on a day without sales; stock sent to the second warehouse and part of
    // it brought back.
    if (ctx.database == QLatin1String("wholesale")) return;
    const QString co = QStringLiteral("01"), br = QStringLiteral("01");
    const int cur = kDemoCurrentPeriod;
    // Dates are counted from the start of the first demo period: day(cur, 2) adds the months
    // between the two periods, then one day. The cap at today means that early in the current
    // period several movements can share one date.
    const QDate first = demoFirstPeriodStart(ctx.today);
    // A day of the period, never after today.
    const auto day = [&](int ap, int n) { return std::min(first.addMonths(ap - kDemoFirstPeriod).addDays(n - 1), ctx.today); };
    // The quantity is passed positive and the side gives the direction: 'D' brings stock into the
    // warehouse, 'C' takes it out. The document number serves as the reference too.
    const auto move = [&](const QString& wh, const QString& code, const QDate& on, const char* txTp, const char* docNo, double qty,
                          char side, const char* details) {
        DemoMove m;
        m.branch = br;
        m.wh = wh;
        m.code = code;
        m.txTp = QLatin1String(txTp);
        m.docNo = QLatin1String(docNo);
        m.ref = m.docNo;
        m.date = on;
        m.qty = qty;
        m.side = side;
        m.details = QLatin1String(details);
        sink(demoMoveStatement(co, m, ctx.today));
    };
    move(QStringLiteral("011"), QLatin1String(kNeverSoldItem), day(cur, 2), "STKADD", "MA0001", 30, 'D', "Opening stock");
    // A transfer is two rows with the same document number, date and quantity but opposite sides,
    // one per warehouse. Ten go out and four come back, so 011 ends six up and 01 six down;
    // changing one row of a pair would unbalance the stock.
    move(QStringLiteral("01"), QStringLiteral("TIM2001"), day(cur, 3), "STKWHT", "MW0001", 10, 'C', "To warehouse 011");
    move(QStringLiteral("011"), QStringLiteral("TIM2001"), day(cur, 3), "STKWHT", "MW0001", 10, 'D', "From warehouse 01");
    move(QStringLiteral("011"), QStringLiteral("TIM2001"), day(cur, 5), "STKWHT", "MW0002", 4, 'C', "To warehouse 01");
    move(QStringLiteral("01"), QStringLiteral("TIM2001"), day(cur, 5), "STKWHT", "MW0002", 4, 'D', "From warehouse 011");

    // A cash return of an item on a day it sold nothing, back into stock,
    // with its till slip at the selling price (cost x 1.45).
    const QDate back = day(cur - 1, 28);
    move(QStringLiteral("01"), QLatin1String(kReturnedItem), back, "POSCSR", "MR0001", 2, 'D', "Till return");
    // This is SQL text, not a number: the server works it out from the item's row, so each
    // statement using it must name STKMaster as M. A cost of 10.60 gives a price of 15.37.
    const QString price = QStringLiteral("ROUND(M.BuyCostExcl * 1.45, 2)");
    // The slip's totals are its line's, paid back in cash.
    const QString excl = QStringLiteral("ROUND(2 * %1, 2)").arg(price), vat = QStringLiteral("ROUND(ROUND(2 * %1, 2) * 0.15, 2)").arg(price);
    // With that cost the slip is 30.74 plus 4.61 VAT, 35.35 in all, against a cost of 21.20 and so
    // a profit of 9.54. The sum has no brackets, so it fits only where it stands as a whole column
    // value.
    const QString incl = excl + QStringLiteral(" + ") + vat, cost = QStringLiteral("ROUND(2 * M.BuyCostExcl, 2)");
    sink(QStringLiteral("INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, Account, Name, TranDate, TranTime, "
                        "AP, DrCr, DTODate, DTOTime, DTOUser, TotalExcl, TotalVAT, TotalIncl, TotalTaxable, TotalCostExcl, "
                        "TotalCostIncl, Profit, Cash, Tendered, FinalTotal) SELECT N'01', N'01', N'01', N'POSCSR', N'MR0001', N'01', "
                        "N'', N'Cash Sale', %1, N'12:00:00', %2, N'C', %1, N'12:00:00', N'CASH1', %3, %4, %5, %5, %6, ROUND(%6 * "
                        "1.15, 2), %3 - %6, %5, %5, %5 FROM STKMaster M WHERE M.CO = N'01' AND M.Branch = N'01' AND M.StockCode = "
                        "%7 AND M.LinkCode = N''")
             .arg(sqlText(d(back)), sqlInt(demoPeriodOf(back, ctx.today)), excl, vat, incl, cost,
                  sqlText(QLatin1String(kReturnedItem))));
    // The line must repeat the header's rounding steps for the two to agree. The total is built
    // from the rounded exclusive amount and its VAT, not from the inclusive unit price: 2 x 17.68
    // would give 35.36 instead of 35.35.
    sink(QStringLiteral("INSERT INTO DOCDetails (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, [LineNo], StockCode, LinkCode, "
                        "StockType, Description1, TranDate, Quantity, Price, PriceExcl, PriceIncl, VATCode, VATRate, LineVAT, "
                        "LineTotalExcl, LineTotalIncl, CostExcl, TotalCostExcl, Profit, WH, DrCr) SELECT M.CO, M.Branch, "
                        "M.Branch, N'POSCSR', N'MR0001', N'01', 1, M.StockCode, N'', M.StockType, M.Description1, %1, 2, "
                        "ROUND(%2 * 1.15, 2), %2, ROUND(%2 * 1.15, 2), N'S', 15, ROUND(ROUND(2 * %2, 2) * 0.15, 2), "
                        "ROUND(2 * %2, 2), ROUND(2 * %2, 2) + ROUND(ROUND(2 * %2, 2) * 0.15, 2), M.BuyCostExcl, "
                        "ROUND(2 * M.BuyCostExcl, 2), ROUND(2 * %2, 2) - ROUND(2 * M.BuyCostExcl, 2), N'01', N'C' FROM "
                        "STKMaster M WHERE M.CO = N'01' AND M.Branch = N'01' AND M.StockCode = %3 AND M.LinkCode = N''")
             .arg(sqlText(d(back)), price, sqlText(QLatin1String(kReturnedItem))));
}

void generatePins(const GenContext& ctx, const StatementSink& sink) {
    // Each branch holds its own PINs; some are sold (status 1), the rest
    // wait for the tills (status 0).
    int pin = 0;
    // The counter runs on across steps, branches and cards, so no PIN number repeats; the first is
    // 7300007919. The sums are done in 64 bits because the numbers exceed the 32-bit range.
    for (int step = 0; step < ctx.scale; ++step)
        for (const QString& branch : {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")})
            for (int k = 0; k < int(std::size(kVirtualCards)); ++k) {
                // The first card at step 0 has 2 + 1 = 3 waiting PINs at branch 01, 4 at branch 02
                // and 5 at branch 03. Two sold ones are added each time, so the VALUES list is
                // never empty.
                const int available = 2 * (k + 1) + branch.toInt() + step % 3;
                QStringList rows;
                for (int n = 0; n < available + 2; ++n)
                    rows << QStringLiteral("(N'01', %1, %2, %3, %4)")
                                .arg(sqlText(branch), sqlText(stepCode(kVirtualCards[k], step)),
                                     sqlText(QStringLiteral("%1").arg(7300000000LL + (++pin) * 7919LL)),
                                     sqlText(n < available ? QStringLiteral("0") : QStringLiteral("1")));
                sink(QStringLiteral("INSERT INTO PinMaster (CO, BRANCH, STOCKCODE, PINNo, STATUS) VALUES ") +
                     rows.join(QStringLiteral(", ")));
            }
}

}  // namespace brt::demo

// The two generators run against different databases. STKMaster is only read by the movements, so
// it is in their last list and not among the tables written.
BRT_DEMO_GENERATORS(DemoMovement) {
    registerGenerator({"pins", &generatePins, {"secondary"},
        {"PinMaster"},
        {}});
    registerGenerator({"movement", &generateMovement, {"company"},
        {"DOCDetails", "DOCHeader", "STKTxan"},
        {"STKMaster"}});
}
