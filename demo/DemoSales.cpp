#include "demo/DemoSales.h"

#include "demo/DemoSession.h"
#include "demo/DemoSql.h"
#include "demo/DemoStock.h"

#include <QDate>
#include <cmath>
#include <vector>

namespace brt::demo {

namespace {

double cents(double v) { return std::round(v * 100.0) / 100.0; }
QString num(double v) { return sqlNumber(v, 2); }
// Empty texts stay texts (the columns take no NULL).
QString str(const QString& v) { return sqlText(v.isNull() ? QStringLiteral("") : v); }
QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

struct TillBranch {
    const char* branch;
    QStringList tills, whs, reps, cashiers;
    const char* cashAccount;
};

// The retailer's selling branches as the master lists set them up.
const std::vector<TillBranch>& tillBranches() {
    static const std::vector<TillBranch> b = {
        {"01", {"01", "02", "03"}, {"01", "011"}, {"R01", "R02"}, {"Leo Carter", "Mia Fourie", "Joel Abrahams"}, "CASH01"},
        {"02", {"01", "02"}, {"02", "021", "022"}, {"R03"}, {"Kim Naidoo", "Vera Holt"}, "CASH02"},
        {"03", {"01"}, {"03", "031"}, {"R04"}, {"Sam Petersen"}, "CASH03"},
    };
    return b;
}

const char* const kSaleTypes = "'POSCSH', 'POSASL', 'POSCSR', 'POSART'";
// A statistics row's period (yyyymm) and day of a line's date.
const char* const kStatsDay = "CAST(CONCAT(SUBSTRING(D.TranDate, 1, 4), SUBSTRING(D.TranDate, 6, 2)) AS int), "
                              "CAST(SUBSTRING(D.TranDate, 9, 2) AS int)";
// A return's amounts count against the day.
QString signedSum(const QString& expr) {
    return QStringLiteral("SUM(CASE WHEN D.TxTp IN ('POSCSR', 'POSART') THEN (%1) * -1 ELSE (%1) END)").arg(expr);
}

struct Line {
    QString code, link, type, wh, rep, sap, discType;
    double qty = 0, cost = 0, excl = 0, discValue = 0, disc = 0, reb = 0;
    bool free = false;
    double totalExcl() const { return cents(cents(excl * qty) - disc); }
    double vat() const { return cents(totalExcl() * 0.15); }
    double totalCost() const { return cents(cost * qty); }
};

// The sales lines written before this generator get what the sales reports
// read where they left it blank: their document's source branch, date and
// account, the item's department, and the cost and profit columns this
// schema adds. Their own values stay as written.
void completeEarlierDocuments(const QString& co, const StatementSink& sink) {
    const QString header = QStringLiteral(
        "(SELECT H.%1 FROM DOCHeader H WHERE H.CO = DOCDetails.CO AND H.Branch = DOCDetails.Branch AND H.TxTp = DOCDetails.TxTp "
        "AND H.DocNo = DOCDetails.DocNo)");
    const QString hasHeader = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM DOCHeader H WHERE H.CO = DOCDetails.CO AND H.Branch = DOCDetails.Branch AND H.TxTp = "
        "DOCDetails.TxTp AND H.DocNo = DOCDetails.DocNo)");
    const QString master = QStringLiteral(
        "(SELECT M.%1 FROM STKMaster M WHERE M.CO = DOCDetails.CO AND M.Branch = DOCDetails.SourceBranch AND "
        "M.StockCode = DOCDetails.StockCode AND M.LinkCode = DOCDetails.LinkCode)");
    const QString known = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM STKMaster M WHERE M.CO = DOCDetails.CO AND M.Branch = DOCDetails.SourceBranch AND "
        "M.StockCode = DOCDetails.StockCode AND M.LinkCode = DOCDetails.LinkCode)");
    const QString pos = QStringLiteral(" AND TxTp IN (%1)").arg(QLatin1String(kSaleTypes));
    for (const char* column : {"SourceBranch", "TranDate", "Account"})
        sink(QStringLiteral("UPDATE DOCDetails SET %1 = %2 WHERE CO = %3 AND %1 = N''")
                 .arg(QLatin1String(column), header.arg(QLatin1String(column)), str(co)) +
             pos + hasHeader);
    sink(QStringLiteral("UPDATE DOCDetails SET Dept = %1, SubDept = %2 WHERE CO = %3 AND Dept = N''")
             .arg(master.arg(QStringLiteral("DeptCode")), master.arg(QStringLiteral("SubDept")), str(co)) +
         pos + known);
    const char* derived[] = {"CostIncl = ROUND(CostExcl * 1.15, 2) WHERE CostIncl = 0",
                             "TotalCostIncl = ROUND(TotalCostExcl * 1.15, 2) WHERE TotalCostIncl = 0",
                             "TotalDiscount = LineDiscount WHERE TotalDiscount = 0",
                             "Profit = ROUND(LineTotalExcl - TotalCostExcl, 2) WHERE Profit = 0"};
    for (const char* set : derived)
        sink(QStringLiteral("UPDATE DOCDetails SET %1 AND CO = %2").arg(QLatin1String(set), str(co)) + pos);
    sink(QStringLiteral("UPDATE DOCHeader SET TotalCostIncl = ROUND(TotalCostExcl * 1.15, 2) WHERE CO = %1 AND TotalCostIncl = 0")
             .arg(str(co)) +
         pos);
}

void generateTillDocuments(const GenContext& ctx, const StatementSink& sink);
void completeSales(const GenContext& ctx, const QString& co, const StatementSink& sink);

}  // namespace

void demoDailySalesStats(const StatementSink& sink, const QString& co) {
    const QString day = QLatin1String(kStatsDay);
    sink(QStringLiteral("DELETE FROM STKDailyStats WHERE CO = %1").arg(str(co)));
    sink(QStringLiteral("INSERT INTO STKDailyStats (CO, Branch, StockCode, LinkCode, Period, DayNo, SaleQty, LinkQty, SaleExcl, "
                        "SaleCostEx, RebateExcl) SELECT D.CO, D.SourceBranch, D.StockCode, D.LinkCode, %1, %2, %3, ROUND(%4, 2), "
                        "ROUND(%5, 2), ROUND(%6, 2) FROM DOCDetails D INNER JOIN STKMaster M ON M.CO = D.CO AND M.Branch = "
                        "D.SourceBranch AND M.StockCode = D.StockCode AND M.LinkCode = D.LinkCode WHERE D.CO = %7 AND D.TxTp IN "
                        "(%8) AND D.StockType <> 'H' GROUP BY D.CO, D.SourceBranch, D.StockCode, D.LinkCode, D.TranDate")
             .arg(day, signedSum(QStringLiteral("D.Quantity")), signedSum(QStringLiteral("D.Quantity * M.Units")),
                  signedSum(QStringLiteral("D.LineTotalExcl")), signedSum(QStringLiteral("D.TotalCostExcl")),
                  signedSum(QStringLiteral("D.RebAvgAmnt")), str(co), QLatin1String(kSaleTypes)));
}

void generateSales(const GenContext& ctx, const StatementSink& sink) {
    const bool retail = ctx.database == QLatin1String("retail");
    const QString co = retail ? QStringLiteral("01") : QStringLiteral("02");
    sink(QStringLiteral("INSERT INTO SysTxTp (ModCode, TxTp, TxTpDesc, TxTpType, AllowGL) VALUES (N'POS', N'POSLPM', N'Laybye "
                        "Payment', N'N', N'Y'), (N'POS', N'POSVOD', N'Voided Slip', N'N', N'N'), (N'POS', N'POSCOD', N'Cash "
                        "Office Disbursement', N'N', N'Y'), (N'POS', N'POSCOR', N'Cash Office Replenishment', N'N', N'Y')"));
    sink(QStringLiteral("INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (%1, N'', N'', "
                        "N'', 42, %2)")
             .arg(str(co), str(QLatin1String(kDemoLaybyeAccount))));
    completeEarlierDocuments(co, sink);
    if (retail) generateTillDocuments(ctx, sink);
    completeSales(ctx, co, sink);
}

namespace {

void generateTillDocuments(const GenContext& ctx, const StatementSink& sink) {
    const QString co = QStringLiteral("01");
    DemoRandom rng = ctx.random(QStringLiteral("sales"));
    const std::vector<DemoStockItem> items = demoStockItems();

    const QDate first = ctx.today.addDays(-364);
    long long docNo = 2000000;
    int lineSeq = 0, vasSeq = 0;
    for (const TillBranch& b : tillBranches()) {
        const QString br = QString::fromLatin1(b.branch);
        for (int ti = 0; ti < b.tills.size(); ++ti) {
            const QString till = b.tills[ti];
            int cashup = 0;
            for (QDate day = first; day <= ctx.today; day = day.addDays(1)) {
                const QString cashupNo = QStringLiteral("%1%2%3").arg(br, till).arg(++cashup, 4, 10, QLatin1Char('0'));
                const QString cashier = b.cashiers[(ti + day.dayOfYear()) % b.cashiers.size()];
                double expectedCash = 0, expectedCards = 0;
                const auto header = [&](const QString& txTp, const QString& doc, const QString& account, const QString& name,
                                        const QString& status, double excl, double vat, double cost, double reb, double disc,
                                        double cash, double cards, double vouchers) {
                    const QString time = QStringLiteral("%1:%2:%3")
                                             .arg(rng.between(8, 17), 2, 10, QLatin1Char('0'))
                                             .arg(rng.between(0, 59), 2, 10, QLatin1Char('0'))
                                             .arg(rng.between(0, 59), 2, 10, QLatin1Char('0'));
                    sink(QStringLiteral("INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, CashierID, Account, "
                                        "Name, TranDate, TranTime, AP, Status, DrCr, TotalExcl, TotalVAT, TotalIncl, TotalTaxable, "
                                        "TotalLineDisc, TotalDiscount, Cash, CreditCards, Vouchers, Tendered, FinalTotal, "
                                        "TotalCostExcl, TotalCostIncl, Profit, TotalRebAmnt, CashupNo, Supervisor, DTODate, DTOTime, "
                                        "DTOUser) VALUES (%1, %2, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, "
                                        "%16, %17, %17, %18, %19, %20, %21, %16, %22, %23, %24, %25, %26, %27, %9, %10, %6)")
                             .arg(str(co), str(br), str(txTp), str(doc), str(till),
                                  str(QStringLiteral("CASH%1").arg(ti + 1)), str(account), str(name), str(d(day)))
                             .arg(str(time), sqlInt(kDemoCurrentPeriod - ((ctx.today.year() - day.year()) * 12 + ctx.today.month() - day.month())), str(status),
                                  str(txTp == QLatin1String("POSCSR") || txTp == QLatin1String("POSART") ? QStringLiteral("C")
                                                                                                              : QStringLiteral("D")),
                                  num(excl), num(vat), num(cents(excl + vat)), num(disc), num(cash))
                             .arg(num(cards), num(vouchers), num(cents(cash + cards + vouchers)), num(cost),
                                  num(cents(cost * 1.15)), num(cents(excl - cost)), num(reb), str(cashupNo),
                                  str(rng.chance(0.1) ? QStringLiteral("SUPER1") : QString())));
                };
                const int docs = ctx.scale + int(rng.between(0, 1));
                for (int k = 0; k < docs; ++k) {
                    const int draw = int(rng.between(0, 99));
                    const QString doc = QString::number(++docNo);
                    if (draw >= 92) {  // header-only slips: laybye payments and voids
                        const bool laybye = draw < 97;
                        const double amount = rng.amount(50, 900);
                        if (laybye) expectedCash += amount;
                        header(laybye ? QStringLiteral("POSLPM") : QStringLiteral("POSVOD"), doc,
                               laybye ? QLatin1String(kDemoLaybyeAccount) : QLatin1String(b.cashAccount),
                               laybye ? QStringLiteral("Laybye payment") : QStringLiteral("Voided slip"),
                               laybye ? QString() : QStringLiteral("V"), cents(amount / 1.15), cents(amount - cents(amount / 1.15)), 0,
                               0, 0, laybye ? amount : 0, 0, 0);
                        continue;
                    }
                    const bool ret = draw >= 82;
                    const bool account = (draw >= 64 && draw < 82 && draw % 3 != 0) || (ret && draw % 2 == 0);
                    const QString txTp = account ? (ret ? QStringLiteral("POSART") : QStringLiteral("POSASL"))
                                                 : (ret ? QStringLiteral("POSCSR") : QStringLiteral("POSCSH"));
                    // The debtors' own account sales come with their ledger
                    // (the debtor generator); the tills also sell on the
                    // branch's cash account, which the daily summary counts
                    // as cash, and on a walk-in account with no debtor record.
                    QString acc = QLatin1String(b.cashAccount), name = QStringLiteral("Cash Sale");
                    if (account && rng.chance(0.5)) {
                        acc = QStringLiteral("WALKIN");
                        name = QStringLiteral("Walk-in account");
                    } else if (account) {
                        name = QStringLiteral("Account Sale");
                    }
                    std::vector<Line> lines;
                    const int count = int(rng.between(1, ret ? 2 : 4));
                    for (int l = 0; l < count; ++l) {
                        const DemoStockItem& it = items[size_t(rng.between(0, qsizetype(items.size()) - 2))];  // not the discontinued saw
                        const int step = int(rng.between(0, ctx.scale - 1));
                        Line ln;
                        ln.code = step == 0 ? it.code : QStringLiteral("%1-%2").arg(it.code).arg(step);
                        ln.type = it.type;
                        ln.qty = double(rng.between(1, ret ? 2 : 6));
                        ln.cost = it.cost;
                        if (it.type == QLatin1String("P") && rng.chance(0.5)) {  // the pack of six
                            ln.link = ln.code + QStringLiteral("/6");
                            ln.type = QStringLiteral("C");
                            ln.cost = it.cost * 6;
                        }
                        const bool service = it.type == QLatin1String("M") || it.type == QLatin1String("X");
                        const double markup = QList<double>{1.45, 1.45, 1.45, 1.45, 1.45, 1.25, 1.1, 0.92}[int(rng.between(0, 7))];
                        ln.excl = service ? (it.type == QLatin1String("M") ? 150.0 : 45.0) : cents(ln.cost * markup);
                        ln.free = !service && (++lineSeq % 41) == 0;
                        if (ln.free) ln.excl = 0;
                        if (!ln.free && lineSeq % 6 == 0) {
                            ln.discType = QStringLiteral("P");
                            ln.discValue = 10;
                            ln.disc = cents(ln.excl * ln.qty * 0.10);
                        } else if (!ln.free && lineSeq % 9 == 0) {
                            ln.discType = QStringLiteral("V");
                            ln.discValue = 5;
                            ln.disc = std::min(5.0, cents(ln.excl * ln.qty));
                        }
                        if (it.supplier == QLatin1String("BOL001") || it.supplier == QLatin1String("DUR001"))
                            ln.reb = cents(ln.cost * 0.03);
                        ln.wh = lineSeq % 4 == 1 ? b.whs.last() : b.whs.first();
                        ln.rep = lineSeq % 5 == 0 ? QString() : b.reps[lineSeq % b.reps.size()];
                        // Value-added services carry B, H or R in the 10th
                        // place of their reference; other references do not.
                        if (service || lineSeq % 13 == 0) {
                            ++vasSeq;
                            ln.sap = QStringLiteral("VAS%1%2").arg(vasSeq % 1000000, 6, 10, QLatin1Char('0'))
                                         .arg(service ? QStringLiteral("BHR")[vasSeq % 3] : QLatin1Char('N'));
                        }
                        lines.push_back(ln);
                    }
                    double excl = 0, vat = 0, cost = 0, reb = 0, disc = 0;
                    QStringList values;
                    int lineNo = 0;
                    for (const Line& ln : lines) {
                        excl += ln.totalExcl();
                        vat += ln.vat();
                        cost += ln.totalCost();
                        reb += cents(ln.reb * ln.qty);
                        disc += ln.disc;
                        values << QStringLiteral("(%1, %2, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, "
                                                 "%18, %19, %20, %21, %22, %23, %24, %25, %26, %27, %28, %29, %30, %31, %32, %33)")
                                      .arg(str(co), str(br), str(txTp), str(doc), str(till), sqlInt(++lineNo),
                                           str(ln.code), str(ln.link), str(ln.type))
                                      .arg(num(ln.qty), num(ln.excl), num(cents(ln.excl * 1.15)), str(ln.discType),
                                           num(ln.discValue), num(ln.disc), num(ln.vat()), num(ln.totalExcl()),
                                           num(cents(ln.totalExcl() + ln.vat())))
                                      .arg(num(ln.cost), num(cents(ln.cost * 1.15)), num(ln.totalCost()), num(cents(ln.totalCost() * 1.15)),
                                           num(ln.reb), num(cents(ln.reb * ln.qty)), num(cents(ln.totalExcl() - ln.totalCost())),
                                           str(ln.sap), str(ln.wh))
                                      .arg(str(ln.rep), str(ret ? QStringLiteral("C") : QStringLiteral("D")), str(d(day)),
                                           str(acc), str(ln.free ? QStringLiteral("Y") : QStringLiteral("N")), QStringLiteral("N''"));
                    }
                    // A delivery note as a heading line, which no report lists.
                    if (lineSeq % 17 == 0)
                        values << QStringLiteral("(%1, %2, %2, %3, %4, %5, %6, N'', N'', N'H', 0, 0, 0, N'', 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                                                 "0, 0, 0, N'', N'', N'', %7, %8, %9, N'N', N'Deliver to site')")
                                      .arg(str(co), str(br), str(txTp), str(doc), str(till), sqlInt(++lineNo),
                                           str(ret ? QStringLiteral("C") : QStringLiteral("D")), str(d(day)), str(acc));
                    sink(QStringLiteral("INSERT INTO DOCDetails (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, [LineNo], StockCode, "
                                        "LinkCode, StockType, Quantity, PriceExcl, PriceIncl, DiscountType, DiscountValue, LineDiscount, "
                                        "LineVAT, LineTotalExcl, LineTotalIncl, CostExcl, CostIncl, TotalCostExcl, TotalCostIncl, RebAmnt, "
                                        "RebAvgAmnt, Profit, SapDocNo, WH, Salesrep, DrCr, TranDate, Account, FreeLineInd, Description1) VALUES ") +
                         values.join(QStringLiteral(", ")));
                    excl = cents(excl);
                    vat = cents(vat);
                    const double incl = cents(excl + vat);
                    double cash = 0, cards = 0, vouchers = 0;
                    if (!account || acc == QLatin1String(b.cashAccount)) {
                        const int tender = int(rng.between(0, 9));
                        if (ret || tender < 6) cash = incl;
                        else if (tender < 9) cards = incl;
                        else {
                            vouchers = cents(std::min(incl, 50.0));
                            cash = cents(incl - vouchers);
                        }
                    }
                    expectedCash += ret ? -cash : cash;
                    expectedCards += cards;
                    header(txTp, doc, acc, name, QString(), excl, vat, cents(cost), cents(reb), cents(disc), cash, cards, vouchers);
                }
                // The cash office pays out from and tops up the first till.
                if (ti == 0 && day.dayOfWeek() == 5) {
                    const double paid = rng.amount(100, 600), topUp = rng.amount(200, 1000);
                    header(QStringLiteral("POSCOD"), QString::number(++docNo), QString(), QStringLiteral("Cash office disbursement"),
                           QString(), paid, 0, 0, 0, 0, paid, 0, 0);
                    header(QStringLiteral("POSCOR"), QString::number(++docNo), QString(), QStringLiteral("Cash office replenishment"),
                           QString(), topUp, 0, 0, 0, 0, topUp, 0, 0);
                    expectedCash += topUp - paid;
                }
                if (day == ctx.today) {
                    sink(QStringLiteral("UPDATE POSTillMaster SET CashupNo = %1, DTODate = %2 WHERE CO = %3 AND Branch = %4 AND TillNo = %5")
                             .arg(str(cashupNo), str(d(day)), str(co), str(br), str(till)));
                    // The day's slips written before this generator belong to the open cash-up.
                    sink(QStringLiteral("UPDATE DOCHeader SET CashupNo = %1 WHERE CO = %2 AND Branch = %3 AND TillNo = %4 AND TranDate = "
                                        "%5 AND CashupNo = N''")
                             .arg(str(cashupNo), str(co), str(br), str(till), str(d(day))));
                    continue;
                }
                // Cashiers declare what they counted; now and then a little off.
                const double over = rng.chance(0.15) ? rng.amount(-20, 20) : 0;
                sink(QStringLiteral("INSERT INTO POSTillHistory (CO, Branch, TillNo, CashupNo, CashupDate, Name, ExpectedCash, "
                                    "DeclaredCash, ExpectedCards, DeclaredCards, OverUnder) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, "
                                    "%9, %9, %10)")
                         .arg(str(co), str(br), str(till), str(cashupNo), str(d(day)), str(cashier),
                              num(cents(expectedCash)), num(cents(expectedCash + over)), num(cents(expectedCards)))
                         .arg(num(over)));
            }
        }
    }
}

void completeSales(const GenContext& ctx, const QString& co, const StatementSink& sink) {
    // Descriptions and departments come from the stock master.
    sink(QStringLiteral("UPDATE DOCDetails SET Description1 = (SELECT M.Description1 FROM STKMaster M WHERE M.CO = DOCDetails.CO AND "
                        "M.Branch = DOCDetails.SourceBranch AND M.StockCode = DOCDetails.StockCode AND M.LinkCode = "
                        "DOCDetails.LinkCode), Dept = (SELECT M.DeptCode FROM STKMaster M WHERE M.CO = DOCDetails.CO AND M.Branch = "
                        "DOCDetails.SourceBranch AND M.StockCode = DOCDetails.StockCode AND M.LinkCode = DOCDetails.LinkCode), SubDept = "
                        "(SELECT M.SubDept FROM STKMaster M WHERE M.CO = DOCDetails.CO AND M.Branch = DOCDetails.SourceBranch AND "
                        "M.StockCode = DOCDetails.StockCode AND M.LinkCode = DOCDetails.LinkCode) WHERE CO = %1 AND Description1 = N'' "
                        "AND StockType <> 'H' AND TxTp IN (%2) AND EXISTS (SELECT 1 FROM STKMaster M WHERE M.CO = DOCDetails.CO AND "
                        "M.Branch = DOCDetails.SourceBranch AND M.StockCode = DOCDetails.StockCode AND M.LinkCode = DOCDetails.LinkCode)")
             .arg(str(co), QLatin1String(kSaleTypes)));

    // The daily statistics are what the documents give; kits also per kit
    // item.
    demoDailySalesStats(sink, co);
    const QString day = QLatin1String(kStatsDay);
    sink(QStringLiteral("INSERT INTO STKKITSales (CO, Branch, StockCode, Period, DayNo, SaleQty, SaleExcl, SaleCostEx, RebateExcl) "
                        "SELECT D.CO, D.SourceBranch, D.StockCode, %1, %2, ROUND(%3, 2), ROUND(%4, 2), ROUND(%5, 2) FROM DOCDetails D "
                        "WHERE D.CO = %6 AND D.TxTp IN (%7) AND D.StockType = 'K' GROUP BY D.CO, D.SourceBranch, D.StockCode, "
                        "D.TranDate")
             .arg(day, signedSum(QStringLiteral("D.Quantity")), signedSum(QStringLiteral("D.LineTotalExcl")),
                  signedSum(QStringLiteral("D.TotalCostExcl")), signedSum(QStringLiteral("D.RebAvgAmnt")), str(co),
                  QLatin1String(kSaleTypes)));

    // The product sheet's parent whose packs were never set up.
    const QString copy = QStringLiteral(
        "INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Status, Description1, DeptCode, SubDept, Supplier, "
        "SuppCode, Food, Category1, Category2, Category3, Category4, DefaultWH, Barcode, Units, PackCase, BuyCostExcl, BuyCostIncl, "
        "LastCostExcl, LastCostIncl, AvgCostExcl, AvgCostIncl, CreateDate, CreateUser) SELECT CO, Branch, %1, %2, %3, Status, %4, "
        "DeptCode, SubDept, Supplier, SuppCode, Food, Category1, Category2, Category3, Category4, DefaultWH, N'', %5, PackCase, "
        "BuyCostExcl * %5, BuyCostIncl * %5, LastCostExcl * %5, LastCostIncl * %5, AvgCostExcl * %5, AvgCostIncl * %5, CreateDate, "
        "N'SYSTEM' FROM STKMaster WHERE CO = %6 AND StockCode = %7 AND LinkCode = N''");
    for (int step = 0; step < ctx.scale; ++step) {  // once per scale step, as the stock master
        const auto code = [step](const char* base) {
            return step == 0 ? QString::fromLatin1(base) : QStringLiteral("%1-%2").arg(QLatin1String(base)).arg(step);
        };
        sink(copy.arg(str(code("HWR3009")), QStringLiteral("N''"), QStringLiteral("N'P'"), QStringLiteral("N'Screw Assortment Case'"),
                      QStringLiteral("1"), str(co), str(code("HWR3002"))) +
             QStringLiteral(" AND Branch = N'01'"));
    }

    // Purchasing for the product sheet: the global buying cost a little
    // under the branches', headers of the orders that have none, received lines.
    sink(QStringLiteral("UPDATE GSMMaster SET BuyCostExcl = (SELECT ROUND(MIN(M.BuyCostExcl) * 0.97, 2) FROM STKMaster M WHERE "
                        "M.CO = %1 AND M.StockCode = GSMMaster.StockCode AND M.LinkCode = N''), BuyCostIncl = (SELECT "
                        "ROUND(MIN(M.BuyCostIncl) * 0.97, 2) FROM STKMaster M WHERE M.CO = %1 AND M.StockCode = GSMMaster.StockCode "
                        "AND M.LinkCode = N'') WHERE EXISTS (SELECT 1 FROM STKMaster M WHERE M.CO = %1 AND M.StockCode = "
                        "GSMMaster.StockCode)")
             .arg(str(co)));
    sink(QStringLiteral("INSERT INTO PUROrdHdr (CO, Branch, Account, OrderNo, OrderDate, Status) SELECT CO, Branch, MIN(Account), "
                        "OrderNo, %2, CASE WHEN MIN(LineStatus) = 'O' THEN 'O' ELSE 'C' END FROM PURORDDet WHERE CO = %1 AND NOT EXISTS "
                        "(SELECT 1 FROM PUROrdHdr H WHERE H.CO = PURORDDet.CO AND H.Branch = PURORDDet.Branch AND H.OrderNo = "
                        "PURORDDet.OrderNo) GROUP BY CO, Branch, OrderNo")
             .arg(str(co), str(d(ctx.today.addDays(-10)))));
    sink(QStringLiteral("UPDATE STKGRVDetl SET LinkQty = RecvQty WHERE CO = %1 AND LinkQty = 0").arg(str(co)));
    sink(QStringLiteral("INSERT INTO STKGRVDetl (CO, Branch, TxTp, GRVNo, GRVDate, StockCode, LinkCode, LinkQty, RecvFreeLinkQty) "
                        "SELECT CO, Branch, N'STKGRV', DocNo, TxDate, StockCode, N'', Qty, 0 FROM STKTxan WHERE CO = %1 AND "
                        "TxTp = 'STKGRV' AND NOT EXISTS (SELECT 1 FROM STKGRVDetl G WHERE G.CO = STKTxan.CO AND G.Branch = "
                        "STKTxan.Branch AND G.GRVNo = STKTxan.DocNo AND G.StockCode = STKTxan.StockCode)")
             .arg(str(co)));
}

}  // namespace

}  // namespace brt::demo
