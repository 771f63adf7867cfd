/*
 * Builds about a year of wallet and air-time slips at the retail tills, with the parameters,
 * accounts and stock item they refer to. generateTillSales first writes the branch parameters,
 * debtor accounts and air-time items, then composes Sale lines and hands them to one Slips object,
 * which numbers the slip, works out its amounts and adds a header row and its line rows. Two loops
 * walk back through the days for the wallet and counter sales, and three slips for a quiet day at
 * branch 03 come last.
 */
#include "demo/DemoTillSales.h"

#include <QDate>
#include <cmath>

#include "demo/DemoItems.h"
#include "demo/DemoSales.h"
#include "demo/DemoSession.h"
#include "demo/DemoSql.h"
#include "demo/DemoStock.h"

namespace brt::demo {

namespace {

// A null string goes on as an empty one, so the QString() given for a missing phone, barcode or
// cash-up number ends up as empty text.
QString str(const QString& v) { return sqlText(v.isNull() ? QStringLiteral("") : v); }
QString num(double v) { return sqlNumber(v, 4); }
// Halves round away from zero, on losses too: 0.125 gives 0.13 and -0.125 gives -0.13.
double cents(double v) { return std::round(v * 100) / 100; }
QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

// One line as sold, filled by position in airtime() and item(), so a new field belongs at the end.
// Price and cost are per unit and without VAT.
struct Sale {
    QString code, link, type, description, barcode, tileSize, tileGrade;
    double qty, excl, cost, rebate = 0;  // rebate: average per unit
    bool zeroRated = false;
};

// Writes slips for one run and keeps the document number running across them. It holds references
// to the context and the sink, so both have to outlive it.
class Slips {
public:
    Slips(const GenContext& ctx, const StatementSink& sink) : ctx_(ctx), sink_(sink) {}
    // One slip with its lines; the header's totals and tenders are what its
    // lines give (the sales-reports generator adds them up).
    void slip(const QString& branch, const QString& txTp, const QString& till, const QDate& day, const QString& account,
              const QString& name, const QString& cellPhone, const std::vector<Sale>& lines) {
        const QString doc = QString::number(++docNo_);
        // Counts back whole calendar months and ignores the day: with today in March 2024, a slip
        // of December 2023 is 12 + 3 - 12 = 3 periods before the current one.
        const int ap = kDemoCurrentPeriod - ((ctx_.today.year() - day.year()) * 12 + ctx_.today.month() - day.month());
        // The transaction type alone sets the direction. Quantities and amounts stay positive on a
        // return, and DrCr C marks it.
        const bool ret = txTp == QLatin1String("POSCSR");
        const QString drCr = ret ? QStringLiteral("C") : QStringLiteral("D");
        // In its till's cash-up of the day when the tills' year holds it.
        const int cashup = demoCashupSeq(ctx_.today, day);
        // A sequence of 0 or less means no cash-up for that day, and CashupNo stays empty.
        headers_.add(QStringLiteral("N'01', %1, %1, %2, %3, %4, N'', %5, %6, %7, %8, N'11:00:00', %9, %10, N'Y', %11")
                  .arg(str(branch), str(txTp), str(doc), str(till), str(account), str(name), str(cellPhone), str(d(day)),
                       sqlInt(ap))
                  .arg(str(drCr), str(cashup > 0 ? demoCashupNo(branch, till, cashup) : QString())));
        int lineNo = 0;
        for (const Sale& s : lines) {
            const double rate = s.zeroRated ? 0 : 15;
            // The line is rounded as a whole, so it can differ from unit price times quantity:
            // three at 1.02 give 3.06 plus 0.46 VAT, 3.52, while PriceIncl is 1.17 and three of
            // those make 3.51.
            const double excl = cents(s.excl * s.qty), vat = cents(excl * rate / 100), cost = cents(s.cost * s.qty);
            // The arg calls fill the markers in turn, nine, nine, nine and four, so a new column
            // means renumbering the markers behind it and keeping the groups in step.
            lines_.add(QStringLiteral("N'01', %1, %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, %18, "
                                      "%19, %20, %21, %22, %23, %24, %25, %26, %27, %28, %29, %30, %31, N'N'")
                      .arg(str(branch), str(txTp), str(doc), str(till), sqlInt(++lineNo), str(s.code), str(s.link), str(s.type),
                           str(s.description))
                      .arg(str(s.barcode), str(s.tileSize), str(s.tileGrade), num(s.qty), num(s.excl),
                           num(cents(s.excl * (1 + rate / 100))), num(vat), num(excl), num(excl + vat))
                      .arg(num(s.cost), num(cents(s.cost * 1.15)), num(cost), num(cents(cost * 1.15)), num(s.rebate),
                           num(s.rebate), num(cents(excl - cost)), str(drCr), str(d(day)))
                      .arg(str(account), str(s.zeroRated ? QStringLiteral("Z") : QStringLiteral("S")), num(rate), sqlInt(ap)));
        }
    }

private:
    const GenContext& ctx_;
    // Has to stay above headers_ and lines_: members are initialised in order of declaration, and
    // both are built from it.
    const StatementSink& sink_;
    // Ten a statement (nothing here reads them).
    DemoRows headers_{sink_, QStringLiteral("INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, CashierID, Account, "
                                            "Name, CellPhone, TranDate, TranTime, AP, DrCr, VATIndicator, CashupNo)")};
    DemoRows lines_{sink_, QStringLiteral("INSERT INTO DOCDetails (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, [LineNo], StockCode, "
                                          "LinkCode, StockType, Description1, Barcode, TileSize, TileGrade, Quantity, PriceExcl, "
                                          "PriceIncl, LineVAT, LineTotalExcl, LineTotalIncl, CostExcl, CostIncl, TotalCostExcl, "
                                          "TotalCostIncl, RebAmnt, RebAvgAmnt, Profit, DrCr, TranDate, Account, VATCode, VATRate, "
                                          "AP, FreeLineInd)")};
    // Numbers clear of the till reconciliations (8800001 on) at every scale
    // to 1000 (about 210 slips a scale step).
    long long docNo_ = 8400000;
};

// The air-time vouchers: the network's voucher code as the line's tile size,
// the network as its grade.
Sale airtime(const char* voucher, const char* network, double incl, double qty) {
    // The price given includes VAT, and cost is 95% of the price without it: 29 gives 25.22 and a
    // cost of 23.96. Rebate and zeroRated keep their defaults, so air time carries 15% VAT.
    return {QLatin1String(kDemoAirtimeItem),
            QString(),
            QStringLiteral("M"),
            QStringLiteral("Air Time Voucher %1").arg(QLatin1String(network)),
            QString(),
            QLatin1String(voucher),
            QLatin1String(network),
            qty,
            cents(incl / 1.15),
            cents(incl / 1.15 * 0.95)};
}

}  // namespace

void generateTillSales(const GenContext& ctx, const StatementSink& sink) {
    if (ctx.database != QLatin1String("retail")) return;
    for (const char* branch : {"01", "02", "03"}) {
        sink(QStringLiteral("INSERT INTO SYSParameter (CO, Branch, ModCode, "
                            "UserCode, ParamNo, ParamValue) VALUES (N'01', %1, N'', "
                            "N'', 53, %2)")
                 .arg(str(QLatin1String(branch)), str(QLatin1String(kDemoWalletAccount))));
        sink(QStringLiteral("INSERT INTO SYSParameter (CO, Branch, ModCode, "
                            "UserCode, ParamNo, ParamValue) VALUES (N'01', %1, N'', "
                            "N'', 107, %2)")
                 .arg(str(QLatin1String(branch)), str(QLatin1String(kDemoAirtimeItem))));
    }
    // The wallet service's account (one per scale step, as every debtor),
    // kept as the carpentry customers are.
    for (int step = 0; step < ctx.scale; ++step) {
        // Step 0 takes the account that the parameter above and the wallet slips name; step 1
        // gives WAL002, step 2 WAL003.
        const QString wallet =
            step == 0 ? QLatin1String(kDemoWalletAccount) : QStringLiteral("WAL%1").arg(step + 1, 3, 10, QLatin1Char('0'));
        sink(QStringLiteral("INSERT INTO DEBMaster (CO, Branch, Account, Name, TradeName, "
                            "LegalName, Status, AccountType, DefBranch, "
                            "Area, Region, Route, GroupType, GroupCode, Category, Category2, "
                            "SalesRep, Grading, SaleType, CellPhone, "
                            "EMail, CreateDate) VALUES (N'01', N'01', %1, N'Cellwise Wallet "
                            "Services', N'Cellwise', N'Cellwise Wallet "
                            "Services (Pty) Ltd', N'O', N'BF', N'01', N'STH', N'WC', N'R2', "
                            "N'', N'BUILD', N'SMALL', N'TRD', N'R03', "
                            "N'A', N'A', N'082-555-0100', N'wallet@cellwise.example.com', "
                            "N'2023/10/11')")
                 .arg(str(wallet)));
        // The air-time item of the stock branch (at every scale step): a
        // miscellaneous item of no price code, so the wallet report leaves it out.
        sink(QStringLiteral("INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, "
                            "StockType, Description1, Supplier, Food, Category1, "
                            "Category2, Category3, Category4, DeptCode, Status) VALUES "
                            "(N'01', N'01', %1, N'', N'M', N'Air Time "
                            "Voucher', N'SER001', N'PT', N'ACC', N'ACCS', N'ACCS1', "
                            "N'ACCS11', N'PNT', N'A')")
                 .arg(str(stepCode(kDemoAirtimeItem, step))));
    }

    Slips slips(ctx, sink);
    // Copies, zero-rated items included. The wallet loop picks from the first eight without a
    // check, so the stock list has to hold at least eight items of type N.
    std::vector<DemoStockItem> items;
    for (const DemoStockItem& it : demoStockItems())
        if (it.type == QLatin1String("N")) items.push_back(it);
    const auto item = [](const DemoStockItem& it, double qty, double markup) {
        return Sale{it.code,   QString(),   it.type, it.description,          QString(),
                    QString(), QString(),   qty,     cents(it.cost * markup), it.cost,
                    0,         it.zeroRated};
    };
    // Both loops draw from this one generator, so an added or dropped draw changes the values
    // drawn after it.
    DemoRandom rng = ctx.random(QStringLiteral("tillsales"));
    const QStringList phones{QStringLiteral("082-555-0141"), QStringLiteral("083-555-0172"), QStringLiteral("084-555-0193")};
    // Wallet customers buy a few items and air time, every few days, at two
    // branches; now and then one brings an item back.
    for (int back = 2; back < 360; back += 5)
        for (int s = 0; s < ctx.scale; ++s) {
            const QDate day = ctx.today.addDays(-back);
            // Every third slip goes to branch 02, shifted by the scale step: at step 0 back 2 and
            // 7 give branch 01 and back 12 gives 02.
            const QString branch = (back / 5 + s) % 3 == 2 ? QStringLiteral("02") : QStringLiteral("01");
            const QString phone = phones[int(rng.between(0, 2))];
            std::vector<Sale> lines;
            const int count = int(rng.between(1, 3));
            for (int l = 0; l < count; ++l)
                lines.push_back(item(items[size_t(rng.between(0, 7))], double(rng.between(1, 3)), rng.chance(0.5) ? 1.45 : 1.3));
            if (rng.chance(0.4)) lines.push_back(airtime("VOD029", "Vodacell", 29, 1));
            slips.slip(branch, QStringLiteral("POSCSH"), QStringLiteral("01"), day, QLatin1String(kDemoWalletAccount),
                       QStringLiteral("Cellwise Wallet"), phone, lines);
            // Hits every seventh pass: back 7, 42, 77 and so on. The item comes from back, not
            // from the sale just written, so it need not be on that slip: back 42 returns item 2.
            // Back % 8 keeps the index within the first eight.
            if (back % 35 == 7)
                slips.slip(branch, QStringLiteral("POSCSR"), QStringLiteral("01"), day, QLatin1String(kDemoWalletAccount),
                           QStringLiteral("Cellwise Wallet"), phone, {item(items[size_t(back % 8)], 1, 1.45)});
        }
    // Air time over the counter at every till of branches 01 and 02; on some
    // days till 01 of branch 01 sells one voucher at two prices.
    for (int back = 1; back < 360; back += 3)
        for (int s = 0; s < ctx.scale; ++s) {
            const QDate day = ctx.today.addDays(-back);
            const QString branch = back % 2 ? QStringLiteral("01") : QStringLiteral("02");
            const QString till = (back / 3) % 2 ? QStringLiteral("02") : QStringLiteral("01");
            // The scale step plays no part in day, branch or till here, so a larger scale puts
            // more slips, with their own drawn quantities, on the same till and day.
            std::vector<Sale> lines{airtime("VOD029", "Vodacell", 29, double(rng.between(1, 4))),
                                    airtime("MTX012", "MTX Mobile", 12, double(rng.between(1, 6)))};
            // The same voucher at 30 beside the 29 above, as two lines of one slip.
            if (back % 9 == 1) lines.push_back(airtime("VOD029", "Vodacell", 30, 1));
            // On a return day (back 4, 31, 58) the whole slip is a return. Such a day has back % 9
            // equal to 4, so it does not also get the second price.
            slips.slip(branch, back % 27 == 4 ? QStringLiteral("POSCSR") : QStringLiteral("POSCSH"), till, day,
                       QStringLiteral("CASH") + branch, QStringLiteral("Cash Sale"), QString(), lines);
        }
    // The quiet day at branch 03: a pair whose return takes back its sale,
    // an item sold at cost that earns its rebate, and air time.
    const QDate quiet = ctx.today.addDays(-kDemoQuietDayBack);
    const DemoStockItem& first = items.front();
    // Takes the first item of that supplier in another department than the returned pair, or the
    // second item when there is none. It points into items, which must not grow from here on.
    const DemoStockItem* rebated = &items[1];
    for (const DemoStockItem& it : items)
        if (it.supplier == QLatin1String("BOL001") && it.dept != first.dept) {
            rebated = &it;
            break;
        }
    slips.slip(QStringLiteral("03"), QStringLiteral("POSCSH"), QStringLiteral("01"), quiet, QStringLiteral("CASH03"),
               QStringLiteral("Cash Sale"), QString(), {item(first, 2, 1.4), airtime("VOD029", "Vodacell", 29, 2)});
    // Same item, quantity and markup as the sale, so the pair comes to nothing and the two
    // air-time vouchers remain.
    slips.slip(QStringLiteral("03"), QStringLiteral("POSCSR"), QStringLiteral("01"), quiet, QStringLiteral("CASH03"),
               QStringLiteral("Cash Sale"), QString(), {item(first, 2, 1.4)});
    // With a cost in whole cents the line's profit is 0, and what it earns is the rebate: three
    // units at 2.50, 7.50.
    Sale atCost = item(*rebated, 3, 1.0);
    atCost.rebate = 2.5;
    slips.slip(QStringLiteral("03"), QStringLiteral("POSCSH"), QStringLiteral("01"), quiet, QStringLiteral("CASH03"),
               QStringLiteral("Cash Sale"), QString(), {atCost});
}

}  // namespace brt::demo

// The table list names the tables written above, directly or through Slips, and has to follow when
// an insert is added.
BRT_DEMO_GENERATORS(DemoTillSales) {
    registerGenerator({
        "till_sales", &generateTillSales, {"company"}, {"DEBMaster", "DOCDetails", "DOCHeader", "STKMaster", "SYSParameter"}, {}});
}
