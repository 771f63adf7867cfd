#include "demo/DemoPricing.h"

#include "demo/DemoItems.h"
#include "demo/DemoSession.h"
#include "demo/DemoSql.h"
#include "demo/DemoStockDetail.h"

#include <QDate>
#include <QStringList>

namespace brt::demo {

namespace {

QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }
QString q(const QString& s) { return textOrEmpty(s); }
QString q(const char* s) { return sqlText(QString::fromUtf8(s)); }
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
        sink(QStringLiteral("INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, Account, Name, TranDate, "
                            "TranTime, AP, DrCr) VALUES (%1, %2, %2, %3, %4, N'01', %5, %6, %7, N'11:45:00', %8, %9)")
                 .arg(co, q(s.branch), q(txTp), q(docNo), q(account ? "DEB001" : ""), q(account ? "Harbour Builders" : "Cash Sale"),
                      q(saleDay(s.daysAgo)), sqlInt(kDemoCurrentPeriod), q(back ? "C" : "D")));
        sink(QStringLiteral("INSERT INTO DOCDetails (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, [LineNo], StockCode, LinkCode, "
                            "StockType, Description1, Quantity, PriceExcl, PriceIncl, LineTotalExcl, LineTotalIncl, Promotion, "
                            "PromotionType, PromotionCode, Text1, TranDate) SELECT P.CO, P.Branch, P.Branch, %1, %2, N'01', 1, "
                            "P.StockCode, P.LinkCode, M.StockType, P.Description1, %3, P.PriceExcl, P.PriceIncl, "
                            "ROUND(%3 * P.PriceExcl, 2), ROUND(%3 * P.PriceIncl, 2), N'Y', N'S', N'CONTR', P.CPRNo, %4")
                     .arg(q(txTp), q(docNo), n(s.qty), q(saleDay(s.daysAgo))) +
             item);
        sink(QStringLiteral("INSERT INTO STKTxan (CO, Branch, StockCode, LinkCode, WH, AP, TxDate, TranDate, TxTp, DocNo, Qty, "
                            "LinkQty, UnitCost, Amount, DrCr, Details, RefNo, DTOUser) SELECT M.CO, M.Branch, M.StockCode, "
                            "M.LinkCode, M.DefaultWH, %1, %2, %2, %3, %4, %5 * M.Units, %5, M.BuyCostExcl / M.Units, "
                            "ROUND(%5 * M.BuyCostExcl, 2), %6, %7, N'Till 01', N'SYSTEM'")
                     .arg(sqlInt(kDemoCurrentPeriod), q(saleDay(s.daysAgo)), q(txTp), q(docNo), n(back ? s.qty : -s.qty),
                          q(back ? "D" : "C"), q(back ? "Till return" : "Till sales")) +
             item);
    }
    sink(QStringLiteral("UPDATE DOCHeader SET TotalExcl = ISNULL((SELECT SUM(L.LineTotalExcl) FROM DOCDetails L WHERE L.CO = "
                        "DOCHeader.CO AND L.Branch = DOCHeader.Branch AND L.TxTp = DOCHeader.TxTp AND L.DocNo = DOCHeader.DocNo), 0), "
                        "TotalIncl = ISNULL((SELECT SUM(L.LineTotalIncl) FROM DOCDetails L WHERE L.CO = DOCHeader.CO AND L.Branch = "
                        "DOCHeader.Branch AND L.TxTp = DOCHeader.TxTp AND L.DocNo = DOCHeader.DocNo), 0) WHERE CO = %1 AND "
                        "DocNo LIKE 'PRS%'")
             .arg(co));
    sink(QStringLiteral("UPDATE DOCHeader SET TotalVAT = ROUND(TotalIncl - TotalExcl, 2) WHERE CO = %1 AND DocNo LIKE 'PRS%'").arg(co));
    // The balances follow the sales.
    const QString key = QStringLiteral("X.CO = STKBalance.CO AND X.Branch = STKBalance.Branch AND X.StockCode = "
                                       "STKBalance.StockCode AND X.WH = STKBalance.WH AND X.DocNo LIKE 'PRS%'");
    sink(QStringLiteral("INSERT INTO STKBalance (CO, Branch, StockCode, WH, Onhand) SELECT DISTINCT X.CO, X.Branch, X.StockCode, "
                        "X.WH, 0 FROM STKTxan X WHERE X.CO = %1 AND X.DocNo LIKE 'PRS%' AND NOT EXISTS (SELECT 1 FROM STKBalance B "
                        "WHERE B.CO = X.CO AND B.Branch = X.Branch AND B.StockCode = X.StockCode AND B.WH = X.WH)")
             .arg(co));
    sink(QStringLiteral("UPDATE STKBalance SET Onhand = Onhand + ISNULL((SELECT SUM(X.Qty) FROM STKTxan X WHERE %1), 0) "
                        "WHERE CO = %2 AND EXISTS (SELECT 1 FROM STKTxan X WHERE %1)")
             .arg(key, co));
}

// What the stock detail derives from the movements, again over the ones
// the purchasing and pricing generators added: each movement's unit cost
// is the daily last cost of its day, the day columns of the balances, the
// pick bin holding what the bins do not, and stock in transit only what
// the transfers on their way carry.
void settleStock(const GenContext& ctx, const StatementSink& sink, const char* company) {
    const QString co = q(company);
    QStringList days;
    for (int day = 1; day <= 31; ++day) days << QStringLiteral("WHEN '%1' THEN C.LastCost%1").arg(day, 2, 10, QLatin1Char('0'));
    sink(QStringLiteral("UPDATE STKTxan SET UnitCost = (SELECT CASE SUBSTRING(STKTxan.TxDate, 9, 2) %1 END FROM STKDailyCosts C "
                        "WHERE C.CO = STKTxan.CO AND C.Branch = STKTxan.Branch AND C.StockCode = STKTxan.StockCode AND "
                        "C.LinkCode = '' AND C.Period = STKTxan.AP) WHERE CO = %2 AND EXISTS (SELECT 1 FROM STKDailyCosts C "
                        "WHERE C.CO = STKTxan.CO AND C.Branch = STKTxan.Branch AND C.StockCode = STKTxan.StockCode AND "
                        "C.LinkCode = '' AND C.Period = STKTxan.AP)")
             .arg(days.join(QLatin1Char(' ')), co));
    DemoStockLayout layout;
    layout.co = QString::fromLatin1(company);
    layout.firstPeriod = QDate(ctx.today.year(), ctx.today.month(), 1).addMonths(-(kDemoPeriodCount - 1));
    demoDayBalances(sink, layout);
    sink(QStringLiteral("INSERT INTO STKBalBins (CO, StockCode, WH, BinLoc, Onhand) SELECT B.CO, B.StockCode, B.WH, "
                        "CONCAT(B.WH, N'-A1'), 0 FROM STKBalance B WHERE B.CO = %1 AND NOT EXISTS (SELECT 1 FROM STKBalBins N "
                        "WHERE N.CO = B.CO AND N.StockCode = B.StockCode AND N.WH = B.WH AND N.BinLoc = CONCAT(B.WH, N'-A1')) "
                        "ORDER BY B.RecID")
             .arg(co));
    // The pick bin takes what the balance holds beyond the sum of the bins,
    // from one grouped read of each table (the balances carry a branch the
    // bins do not, so a per-bin sub-query would read every balance of the
    // company).
    sink(QStringLiteral("UPDATE N SET Onhand = N.Onhand + ISNULL(B.Q, 0) - S.Q FROM STKBalBins N INNER JOIN (SELECT CO, "
                        "StockCode, WH, SUM(Onhand) AS Q FROM STKBalBins WHERE CO = %1 GROUP BY CO, StockCode, WH) S ON "
                        "S.CO = N.CO AND S.StockCode = N.StockCode AND S.WH = N.WH LEFT JOIN (SELECT CO, StockCode, WH, "
                        "SUM(Onhand) AS Q FROM STKBalance WHERE CO = %1 GROUP BY CO, StockCode, WH) B ON B.CO = N.CO AND "
                        "B.StockCode = N.StockCode AND B.WH = N.WH WHERE N.CO = %1 AND N.BinLoc = CONCAT(N.WH, N'-A1')")
             .arg(co));
}

}  // namespace

void generatePricing(const GenContext& ctx, const StatementSink& sink) {
    const bool retail = ctx.database != QLatin1String("wholesale");
    const QString co = q(retail ? "01" : "02");
    const QDate today = ctx.today;
    const auto daysAgo = [&](int days) { return d(today.addDays(-days)); };

    // ---- the numbered price levels ----
    sink(QStringLiteral("INSERT INTO SysPrices (CO, PriceCode, Description) VALUES (%1, N'01', N'Level 1 - shelf'), "
                        "(%1, N'02', N'Level 2 - trade'), (%1, N'03', N'Level 3 - contract')")
             .arg(co));
    const QString firstCode = q(retail ? "RETAIL" : "LIST");
    const QString secondCode = q(retail ? "TRADE" : "VOLUME");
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

    // The margins each price row stores, on the item's average cost, and
    // the discounts a till may give on some of them.
    const QString avg = QStringLiteral(
        "(SELECT MAX(M.AvgCostExcl) FROM STKMaster M WHERE M.CO = STKPrice.CO AND M.Branch = STKPrice.Branch AND "
        "M.StockCode = STKPrice.StockCode AND M.LinkCode = STKPrice.LinkCode)");
    sink(QStringLiteral("UPDATE STKPrice SET GP = CASE WHEN Excl > 0 THEN ROUND((Excl - ISNULL(%1, 0)) / Excl * 100, 2) ELSE 0 END, "
                        "MUP = CASE WHEN ISNULL(%1, 0) > 0 THEN ROUND((Excl - %1) / %1 * 100, 2) ELSE 0 END WHERE CO = %2")
             .arg(avg, co));
    sink(QStringLiteral("UPDATE STKPrice SET DiscP = 5, DiscV = ROUND(Excl * 0.05, 2), MaxDiscP = 10, MaxDiscV = "
                        "ROUND(Excl * 0.1, 2) WHERE CO = %1 AND RecID % 5 = 0")
             .arg(co));

    // ---- packs as the price lists name them ----
    sink(QStringLiteral("UPDATE STKMaster SET PackSize = CASE WHEN StockType = N'C' THEN CONCAT(N'PACK ', CAST(CAST(Units AS int) "
                        "AS nvarchar(10))) ELSE N'EACH' END, Description3 = StockCode WHERE CO = %1")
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
    settleStock(ctx, sink, retail ? "01" : "02");
}

}  // namespace brt::demo
