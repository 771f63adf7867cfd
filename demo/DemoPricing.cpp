#include "demo/DemoPricing.h"

#include "demo/DemoItems.h"
#include "demo/DemoMoves.h"
#include "demo/DemoSession.h"
#include "demo/DemoSql.h"
#include "demo/DemoStockDetail.h"

#include <QDate>
#include <tuple>
#include <QStringList>

namespace brt::demo {

namespace {

QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }
QString q(const QString& s) { return textOrEmpty(s); }
QString q(const char* s) { return sqlText(QString::fromUtf8(s)); }

// The debtor of the promotion's account sale (a debtor of branch 01).
const char* const kPromotionDebtor = "ABE001";
const char* const kPromotionDebtorName = "Abel & Sons Builders";
QString n(double v) { return sqlNumber(v, 2); }

struct Promotion {
    const char* branch;
    const char* no;
    const char* description;
    int fromDays, toDays;  // from today
    const char* rule;      // "A": profit on the over cost
    const char* status;
    QStringList items;
};

struct Sale {
    const char* branch;
    const char* txTp;
    const char* promotion;
    const char* item;
    int daysAgo;  // within the current period
    double qty;
};

struct Sheet {
    const char* branch;
    const char* no;
    const char* description;
    const char* account;
    int createdDaysAgo, costDaysAgo, sellDaysAgo;  // -1: not updated
    const char* costStatus;
    const char* sellStatus;
    QStringList items;
};

struct Amendment {
    const char* branch;
    const char* item;
    const char* field;
    double oldIncl, newIncl;
    int daysAgo;
    const char* user;
};

// Standard promotions of the retailer and the till sales made under them.
void standardPromotions(const GenContext& ctx, const StatementSink& sink, const QString& co) {
    const QDate today = ctx.today;
    const QDate monthStart(today.year(), today.month(), 1);
    // A sale of the current period: never before its first day.
    const auto saleDay = [&](int days) { return d(std::max(monthStart, today.addDays(-days))); };
    // The retailer values promotions at average cost.
    sink(QStringLiteral("INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (%1, N'', N'', N'', 3, "
                        "N'A')")
             .arg(co));

    // ---- standard promotions and the till sales made under them ----
    const Promotion promotions[] = {
        {"01", "PRM0101", "Winter tools special", -20, 10, "", "A", {"TLS8001", "TLS8002", "HWR3004"}},
        {"01", "PRM0102", "Paint week", -6, 0, "A", "A", {"PNT6001", "PNT6004"}},
        {"01", "PRM0103", "Garden clearance", -60, -30, "", "E", {"GDN7001", "TLS8001"}},
        {"01", "PRM0104", "Plumbing month", 5, 30, "", "B", {"PLB4001"}},
        {"02", "PRM0201", "Winter tools special", -20, 10, "", "A", {"TLS8001"}},
    };
    for (const Promotion& p : promotions) {
        sink(QStringLiteral("INSERT INTO STKCPRHdr (CO, Branch, CPRNo, [Description], FromDate, ToDate, PriceRule, Status) "
                            "VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                 .arg(co, q(p.branch), q(p.no), q(p.description), q(d(today.addDays(p.fromDays))),
                      q(d(today.addDays(p.toDays))), q(p.rule), q(p.status)));
        for (const QString& item : p.items)
            sink(QStringLiteral("INSERT INTO STKCPRDet (CO, Branch, CPRNo, StockCode, LinkCode, Description1, FromQty, ToQty, "
                                "PriceExcl, PriceIncl, LastCostExcl, LastCostIncl, AvgCostExcl, AvgCostIncl, OverCostExcl, "
                                "OverCostIncl) SELECT M.CO, M.Branch, %1, M.StockCode, M.LinkCode, M.Description1, 1, 999, "
                                "ROUND(M.LastCostExcl * 1.2, 2), ROUND(M.LastCostExcl * 1.2 * 1.15, 2), M.LastCostExcl, "
                                "M.LastCostIncl, M.AvgCostExcl, M.AvgCostIncl, ROUND(M.LastCostExcl * 0.9, 2), "
                                "ROUND(M.LastCostIncl * 0.9, 2) FROM STKMaster M WHERE M.CO = %2 AND M.Branch = %3 AND "
                                "M.StockCode = %4 AND M.LinkCode = ''")
                     .arg(q(p.no), co, q(p.branch), q(item)));
    }
    // Sales, an account sale, a return (which the promotion report does not
    // deduct) and a sale of the other branch.
    const Sale sales[] = {
        {"01", "POSCSH", "PRM0101", "TLS8001", 5, 2}, {"01", "POSASL", "PRM0101", "TLS8002", 3, 1},
        {"01", "POSCSR", "PRM0101", "TLS8001", 2, 1}, {"01", "POSCSH", "PRM0102", "PNT6001", 0, 1},
        {"01", "POSCSH", "PRM0101", "TLS8001", 1, 3}, {"02", "POSCSH", "PRM0201", "TLS8001", 4, 2},
    };
    int k = 0;
    for (const Sale& s : sales) {
        const QString docNo = QStringLiteral("PRS%1%2").arg(QLatin1String(s.branch)).arg(++k, 4, 10, QLatin1Char('0'));
        const QString txTp = QString::fromLatin1(s.txTp);
        const bool account = txTp == QLatin1String("POSASL");
        const bool back = txTp == QLatin1String("POSCSR");
        const QString item = QStringLiteral(" FROM STKCPRDet P INNER JOIN STKMaster M ON M.CO = P.CO AND M.Branch = P.Branch AND "
                                            "M.StockCode = P.StockCode AND M.LinkCode = P.LinkCode WHERE P.CO = %1 AND "
                                            "P.Branch = %2 AND P.CPRNo = %3 AND P.StockCode = %4")
                                 .arg(co, q(s.branch), q(s.promotion), q(s.item));
        // The account sale is Abel & Sons', paid at the counter with a
        // receipt that settles it.
        const QString excl = QStringLiteral("ROUND(%1 * P.PriceExcl, 2)").arg(n(s.qty));
        const QString vat = QStringLiteral("ROUND(%1 * 0.15, 2)").arg(excl), incl = excl + QStringLiteral(" + ") + vat;
        sink(QStringLiteral("INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, Account, Name, TranDate, "
                            "TranTime, AP, DrCr, TotalExcl, TotalVAT, TotalIncl, TotalTaxable, Cash, Tendered, FinalTotal) SELECT "
                            "%1, %2, %2, %3, %4, N'01', %5, %6, %7, N'11:45:00', %8, %9, %10, %11, %12, %12, %13, %13, %12")
                     .arg(co, q(s.branch), q(txTp), q(docNo), q(account ? kPromotionDebtor : ""),
                          q(account ? kPromotionDebtorName : "Cash Sale"), q(saleDay(s.daysAgo)), sqlInt(kDemoCurrentPeriod),
                          q(back ? "C" : "D"))
                     .arg(excl, vat, incl, account ? QStringLiteral("0") : incl) +
             item);
        sink(QStringLiteral("INSERT INTO DOCDetails (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, [LineNo], StockCode, LinkCode, "
                            "StockType, Description1, Quantity, PriceExcl, PriceIncl, LineTotalExcl, LineVAT, LineTotalIncl, VATCode, "
                            "VATRate, Promotion, PromotionType, PromotionCode, Text1, TranDate) SELECT P.CO, P.Branch, P.Branch, %1, "
                            "%2, N'01', 1, P.StockCode, P.LinkCode, M.StockType, P.Description1, %3, P.PriceExcl, P.PriceIncl, %5, "
                            "%6, %7, N'S', 15, N'Y', N'S', N'CONTR', P.CPRNo, %4")
                     .arg(q(txTp), q(docNo), n(s.qty), q(saleDay(s.daysAgo)), excl, vat, incl) +
             item);
        if (account) {
            const QString receipt = QStringLiteral("PRR%1").arg(docNo.mid(3));
            for (const auto& [tp, no, drCr, details] :
                 {std::tuple{"POSASL", docNo, "D", "Account sale"}, std::tuple{"DEBPMT", receipt, "C", "Paid at the counter"}})
                sink(QStringLiteral("INSERT INTO DEBTxan (CO, Branch, SourceBranch, Account, AP, TxTp, DocNo, TranDate, Reference, "
                                    "Details, DrCr, Amount, PaidAmount, Balance, DTODate, DTOTime, DTOUser) SELECT P.CO, P.Branch, "
                                    "P.Branch, %1, %2, %3, %4, %5, %6, %7, %8, %9, %9, 0, %5, N'11:45:00', N'CASH1'")
                         .arg(q(kPromotionDebtor), sqlInt(kDemoCurrentPeriod), q(tp), q(no), q(saleDay(s.daysAgo)), q(docNo),
                              q(details), q(drCr), incl) +
                     item);
            sink(QStringLiteral("INSERT INTO DEBTxanDetail (CO, Branch, Account, TxTp, DocNo, SourceTxTp, SourceDocNo, DrCr, Amount, "
                                "AllocDate) SELECT P.CO, P.Branch, %1, N'DEBPMT', %2, N'POSASL', %3, N'C', %4, %5") .arg(q(kPromotionDebtor), q(receipt), q(docNo), incl, q(saleDay(s.daysAgo))) +
                 item);
            sink(QStringLiteral("INSERT INTO DEBTxanDetail (CO, Branch, Account, TxTp, DocNo, SourceTxTp, SourceDocNo, DrCr, Amount, "
                                "AllocDate) SELECT P.CO, P.Branch, %1, N'POSASL', %3, N'DEBPMT', %2, N'D', %4, %5").arg(q(kPromotionDebtor), q(receipt), q(docNo), incl, q(saleDay(s.daysAgo))) +
                 item);
        }
        // The sale out of the branch's main warehouse, the return into it.
        DemoMove m;
        m.branch = QLatin1String(s.branch);
        m.wh = QLatin1String(s.branch);
        m.code = QLatin1String(s.item);
        m.txTp = txTp;
        m.docNo = docNo;
        m.date = QDate::fromString(saleDay(s.daysAgo), QStringLiteral("yyyy/MM/dd"));
        m.qty = s.qty;
        m.side = back ? 'D' : 'C';
        m.details = back ? QStringLiteral("Till return") : QStringLiteral("Till sales");
        m.ref = QStringLiteral("Till 01");
        sink(demoMoveStatement(QStringLiteral("01"), m, ctx.today));  // the retailer's
    }
}

// The branches' own price codes of the retailer and the validity of its
// prices at Millbrook.
void branchPrices(const GenContext& ctx, const StatementSink& sink, const QString& co) {
    const auto t = [](const char* text) { return q(text); };
    const auto num = [](double v) { return sqlNumber(v, 4); };
    // The branches' own codes: Millbrook's shelf price is the retail
    // price, Riverside's three percent below it.
    sink(QStringLiteral("INSERT INTO STKPrice (CO, Branch, StockCode, LinkCode, PriceCode, Excl, Incl, Description, FromDate, "
                        "Version) SELECT CO, Branch, StockCode, LinkCode, N'P1', Excl, Incl, Description, FromDate, Version "
                        "FROM STKPrice WHERE CO = %1 AND Branch = N'01' AND PriceCode = N'RETL' ORDER BY RecID")
             .arg(co));
    sink(QStringLiteral("INSERT INTO STKPrice (CO, Branch, StockCode, LinkCode, PriceCode, Excl, Incl, Description, FromDate, "
                        "Version) SELECT CO, Branch, StockCode, LinkCode, N'P2', ROUND(Excl * 0.97, 2), "
                        "ROUND(Incl * 0.97, 2), Description, FromDate, Version FROM STKPrice WHERE CO = %1 AND "
                        "Branch = N'02' AND PriceCode = N'RETL' ORDER BY RecID")
             .arg(co));
    // Validity at Millbrook: a price that starts tomorrow, one that has
    // run out, a week's promotion beside the standing price, and a
    // price that replaced an expired one today.
    const auto price = [&](const char* code, double excl, const QDate& from, const QDate& to, const char* rule) {
        sink(QStringLiteral("INSERT INTO STKPrice (CO, Branch, StockCode, LinkCode, PriceCode, Excl, Incl, Description, "
                            "FromDate, ToDate, PriceRule, Version) SELECT CO, Branch, StockCode, LinkCode, N'P1', %1, %2, "
                            "Description1, %3, %4, %5, N'14.50.00' FROM STKMaster WHERE CO = %6 AND Branch = N'01' AND "
                            "StockCode = %7 AND LinkCode = N''")
                 .arg(num(excl), num(excl * 1.15), sqlText(d(from)), sqlText(to.isValid() ? d(to) : QStringLiteral("")),
                      t(rule), co, t(code)));
    };
    price("TIM2001", 39.95, ctx.today.addDays(1), QDate(), "");
    price("PNT6003", 1299.00, ctx.today.addDays(-60), ctx.today.addDays(-10), "");
    price("BLD1001", 109.99, ctx.today.addDays(-3), ctx.today.addDays(7), "P");
    sink(QStringLiteral("UPDATE STKPrice SET ToDate = %1 WHERE CO = %2 AND Branch = N'01' AND PriceCode = N'P1' AND "
                        "StockCode = N'HWR3004'")
             .arg(sqlText(d(ctx.today.addDays(-1))), co));
    price("HWR3004", 179.00, ctx.today, QDate(), "");
}

}  // namespace

void generatePricing(const GenContext& ctx, const StatementSink& sink) {
    const bool retail = ctx.database != QLatin1String("wholesale");
    const QString co = q(retail ? "01" : "02");
    const QDate today = ctx.today;
    const auto daysAgo = [&](int days) { return d(today.addDays(-days)); };

    if (retail) branchPrices(ctx, sink, co);

    // ---- the numbered price levels ----
    sink(QStringLiteral("INSERT INTO SysPrices (CO, PriceCode, Description) VALUES (%1, N'01', N'Level 1 - shelf'), "
                        "(%1, N'02', N'Level 2 - trade'), (%1, N'03', N'Level 3 - contract')")
             .arg(co));
    const QString firstCode = q(retail ? "RETL" : "LIST");
    const QString secondCode = q(retail ? "TRADE" : "VOL");
    const auto copy = [&](const char* level, const QString& from, const QString& factor, const QString& where) {
        sink(QStringLiteral("INSERT INTO STKPrice (CO, Branch, StockCode, LinkCode, PriceCode, Excl, Incl, Description, FromDate, "
                            "ToDate, Version) SELECT CO, Branch, StockCode, LinkCode, %1, ROUND(Excl * %2, 2), "
                            "ROUND(Incl * %2, 2), Description, FromDate, ToDate, Version FROM STKPrice WHERE CO = %3 AND "
                            "PriceCode = %4%5 ORDER BY RecID")
                 .arg(q(level), factor, co, from, where));
    };
    copy("01", firstCode, QStringLiteral("1"), QString());
    copy("02", secondCode, QStringLiteral("1"), QString());
    // The contract level for every third item only, ten percent below the shelf.
    copy("03", firstCode, QStringLiteral("0.9"), QStringLiteral(" AND RecID % 3 = 0"));
    // The retailer's builders' and staff prices, below the shelf price.
    if (retail) {
        copy("BUILD", firstCode, QStringLiteral("0.92"), QString());
        copy("STAFF", firstCode, QStringLiteral("0.85"), QString());
    }
    // A contract price at the average cost, one below it.
    const auto setContract = [&](const char* item, const char* factor) {
        sink(QStringLiteral("UPDATE STKPrice SET Excl = ROUND((SELECT MAX(M.AvgCostExcl) FROM STKMaster M WHERE M.CO = "
                            "STKPrice.CO AND M.Branch = STKPrice.Branch AND M.StockCode = STKPrice.StockCode AND M.LinkCode = "
                            "STKPrice.LinkCode) * %1, 2) WHERE CO = %2 AND PriceCode = N'03' AND %3")
                 .arg(QLatin1String(factor), co, everyStep("StockCode", item)));
        sink(QStringLiteral("INSERT INTO STKPrice (CO, Branch, StockCode, LinkCode, PriceCode, Excl, Incl, Description, FromDate) "
                            "SELECT M.CO, M.Branch, M.StockCode, M.LinkCode, N'03', ROUND(M.AvgCostExcl * %1, 2), "
                            "ROUND(M.AvgCostExcl * %1 * 1.15, 2), M.Description1, %2 FROM STKMaster M WHERE M.CO = %3 AND "
                            "M.LinkCode = '' AND %4 AND NOT EXISTS (SELECT 1 FROM STKPrice P WHERE P.CO = M.CO AND P.Branch = "
                            "M.Branch AND P.StockCode = M.StockCode AND P.LinkCode = M.LinkCode AND P.PriceCode = N'03')")
                 .arg(QLatin1String(factor), q(daysAgo(400)), co, everyStep("M.StockCode", item)));
    };
    setContract("HWR3002", "1");
    setContract("HWR3005", "0.9");
    sink(QStringLiteral("UPDATE STKPrice SET Incl = ROUND(Excl * 1.15, 2) WHERE CO = %1 AND PriceCode = N'03'").arg(co));

    // The margins each price row stores, on the item's average cost (its
    // master row found once a price row), and the discounts a till may give
    // on some of them.
    sink(QStringLiteral("UPDATE STKPrice SET GP = CASE WHEN STKPrice.Excl > 0 THEN ROUND((STKPrice.Excl - ISNULL(M.AvgCostExcl, 0)) / "
                        "STKPrice.Excl * 100, 2) ELSE 0 END, MUP = CASE WHEN ISNULL(M.AvgCostExcl, 0) > 0 THEN ROUND((STKPrice.Excl - "
                        "M.AvgCostExcl) / M.AvgCostExcl * 100, 2) ELSE 0 END FROM STKPrice LEFT JOIN STKMaster M ON M.CO = STKPrice.CO "
                        "AND M.Branch = STKPrice.Branch AND M.StockCode = STKPrice.StockCode AND M.LinkCode = STKPrice.LinkCode WHERE "
                        "STKPrice.CO = %1")
             .arg(co));
    sink(QStringLiteral("UPDATE STKPrice SET DiscP = 5, DiscV = ROUND(Excl * 0.05, 2), MaxDiscP = 10, MaxDiscV = "
                        "ROUND(Excl * 0.1, 2) WHERE CO = %1 AND RecID % 5 = 0")
             .arg(co));

    // ---- selling-price amendments in the audit trail ----
    // Prices including VAT; a field that is not a price, an item since
    // removed from the master, and another branch's change stay apart.
    const Amendment amendments[] = {
        {"01", "HWR3004", "Incl", 157.00, 205.85, 0, "NBROOKS"}, {"01", "PNT6003", "Incl", 1290.00, 1493.85, 3, "SYSTEM"},
        {"01", "TLS8001", "Incl", 199.99, 219.99, 10, "NBROOKS"}, {"01", "BLD1001", "Incl", 126.49, 129.99, 40, "SYSTEM"},
        {"01", "GONE999", "Incl", 45.00, 49.95, 0, "SYSTEM"},     {"01", "TLS8002", "DiscP", 0, 5, 0, "NBROOKS"},
        {"02", "TLS8002", "Incl", 129.00, 139.00, 0, "SYSTEM"},
    };
    for (const Amendment& a : amendments) {
        sink(QStringLiteral("INSERT INTO SYSAudit (CO, Branch, ModCode, FormCode, StockCode, LinkCode, Description1, FieldName, "
                            "FieldDesc, OldValue, NewValue, DTODate, DTOTime, DTOUser, DTOMacID) SELECT %1, %2, N'STK', "
                            "N'STKPR001', %3, N'', ISNULL((SELECT MAX(M.Description1) FROM STKMaster M WHERE M.CO = %1 AND "
                            "M.StockCode = %3), N'Item no longer stocked'), %4, %5, %6, %7, %8, N'10:30:00', %9, N'WS-PRICING'")
                 .arg(co, q(a.branch), q(a.item), q(a.field),
                      q(QLatin1String(a.field) == QLatin1String("Incl") ? "Selling Price (Incl)" : "Discount %"), n(a.oldIncl),
                      n(a.newIncl), q(daysAgo(a.daysAgo)), q(a.user)));
    }

    // ---- price-change sheets ----
    const Sheet sheets[] = {
        {"01", "PC000001", "Bolton fasteners increase", "BOL001", 35, 30, 28, "C", "C", {"HWR3001", "HWR3002", "HWR3005"}},
        {"01", "PC000002", "Durable Paints list", "DUR001", 7, 5, -1, "C", "A", {"PNT6001", "PNT6002"}},
        {"01", "PC000003", "Toolcraft import costs", "TOO001", 1, -1, -1, "A", "A", {"TLS8001"}},
        {"02", "PC000004", "Electra price list", "ELC001", 2, 1, 1, "C", "C", {"ELE5001", "ELE5003", "ELE5004", "ELE5002"}},
    };
    for (const Sheet& s : sheets) {
        if (!retail && QLatin1String(s.branch) != QLatin1String("01")) continue;
        const auto when = [&](int days) { return days < 0 ? QStringLiteral("N''") : q(daysAgo(days)); };
        sink(QStringLiteral("INSERT INTO STKPRCHGHDR (CO, Branch, PrChgNo, [Description], Account, [Name], DateCostUpd, "
                            "DateSellUpd, CostStatus, SellStatus, DTODate, DTOTime, DTOUser) SELECT %1, %2, %3, %4, %5, "
                            "ISNULL((SELECT MAX(C.Name) FROM CRDMaster C WHERE C.CO = %1 AND C.Account = %5), N''), %6, %7, %8, "
                            "%9, %10, N'09:00:00', N'BUYER1'")
                 .arg(co, q(s.branch), q(s.no), q(s.description), q(s.account), when(s.costDaysAgo), when(s.sellDaysAgo),
                      q(s.costStatus), q(s.sellStatus))
                 .arg(q(daysAgo(s.createdDaysAgo))));
        for (const QString& item : s.items)
            sink(QStringLiteral("INSERT INTO STKPRCHGDET (CO, Branch, PrChgNo, StockCode, LinkCode, OldCostExcl, NewCostExcl, "
                                "OldSellIncl, NewSellIncl) SELECT M.CO, M.Branch, %1, M.StockCode, M.LinkCode, M.LastCostExcl, "
                                "ROUND(M.LastCostExcl * 1.06, 2), ROUND(M.LastCostExcl * 1.45 * 1.15, 2), "
                                "ROUND(M.LastCostExcl * 1.06 * 1.45 * 1.15, 2) FROM STKMaster M WHERE M.CO = %2 AND "
                                "M.Branch = %3 AND M.StockCode = %4 AND M.LinkCode = ''")
                     .arg(q(s.no), co, q(s.branch), q(item)));
    }

    // ---- the costs of every promotion line ----
    sink(QStringLiteral("UPDATE STKCPRDet SET LastCostExcl = ISNULL((SELECT MAX(M.LastCostExcl) FROM STKMaster M WHERE %1), 0), "
                        "LastCostIncl = ISNULL((SELECT MAX(M.LastCostIncl) FROM STKMaster M WHERE %1), 0), "
                        "AvgCostExcl = ISNULL((SELECT MAX(M.AvgCostExcl) FROM STKMaster M WHERE %1), 0), "
                        "AvgCostIncl = ISNULL((SELECT MAX(M.AvgCostIncl) FROM STKMaster M WHERE %1), 0) WHERE CO = %2")
             .arg(QStringLiteral("M.CO = STKCPRDet.CO AND M.Branch = STKCPRDet.Branch AND M.StockCode = STKCPRDet.StockCode "
                                 "AND M.LinkCode = STKCPRDet.LinkCode"),
                  co));
    if (retail) standardPromotions(ctx, sink, co);
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoPricing) {
    registerGenerator({"pricing", &generatePricing, {"company"},
        {"DEBTxan", "DEBTxanDetail", "DOCDetails", "DOCHeader", "STKCPRDet", "STKCPRHdr", "STKPRCHGDET", "STKPRCHGHDR",
         "STKPrice", "STKTxan", "SYSAudit", "SYSParameter", "SysPrices"},
        {"CRDMaster", "STKCPRDet", "STKMaster", "STKPrice"}});
}
