#include "demo/DemoStockDetail.h"

#include "demo/DemoSession.h"
#include "demo/DemoSql.h"

namespace brt::demo {

namespace {

QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }
QString t(const char* s) { return sqlText(QString::fromUtf8(s)); }
QString num(double v) { return sqlNumber(v, 4); }

// A code of the item list at a scale step ("HWR3003", "HWR3003-2").
QString stepCode(const QString& code, int step) { return step == 0 ? code : QStringLiteral("%1-%2").arg(code).arg(step); }
// The rows of an item code at every scale step.
QString everyStep(const char* column, const char* code) {
    return QStringLiteral("(%1 = %2 OR %1 LIKE %3)")
        .arg(QLatin1String(column), t(code), sqlText(QLatin1String(code) + QStringLiteral("-%")));
}

// Day d of a period as the suite writes dates; past the month's end the
// text still sorts after every day of the month and before the next one.
QString dayText(const QDate& periodStart, int day) {
    return QStringLiteral("%1/%2/%3")
        .arg(periodStart.year())
        .arg(periodStart.month(), 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}
QString two(int day) { return QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')); }

struct Component {
    const char* code;
    const char* link;
    double qty;
    const char* prodItem;
};

struct Kit {
    const char* code;
    const char* description;
    const char* like;  // the component whose department and categories it takes
    const char* function;
    const char* costDesc[3];
    double cost[3];
    double factor, waste, lastCost;
    std::vector<Component> components;
};

// The kits of the retailer. The last lists a component of the old range
// that is no longer in the stock master.
const Kit kKits[] = {
    {"KIT9001", "Basin Installation Kit", "PLB4003", "1", {"Fitting labour", "Sundries", ""}, {150, 12.5, 0}, 0, 10, 880,
     {{"PLB4003", "", 1, "N"}, {"PLB4005", "", 2, "N"}, {"HWR3002", "", 4, "N"}}},
    {"KIT9002", "Lawn Care Pack", "GDN7001", "1", {"Packing", "", ""}, {20, 0, 0}, 0, 0, 310,
     {{"GDN7002", "", 3, "N"}, {"GDN7003", "", 1, "N"}, {"GDN7001", "", 1, "N"}}},
    {"KIT9003", "Concrete Mix (per block)", "BLD1004", "3", {"Mixing", "", ""}, {40, 0, 0}, 0, 0, 30,
     {{"BLD1001", "", 2, "N"}, {"BLD1002", "", 0.5, "N"}, {"BLD1004", "", 10, "Y"}}},
    {"KIT9004", "Paint Starter Set", "PNT6001", "1", {"", "", ""}, {0, 0, 0}, 90, 0, 1100,
     {{"PNT6001", "", 1, "N"}, {"PNT6004", "", 1, "Y"}, {"PNT6002", "", 1, "N"}}},
    {"KIT9005", "Tap Service Kit (old range)", "PLB4003", "1", {"Fitting labour", "", ""}, {95, 0, 0}, 0, 0, 700,
     {{"PLB4003", "", 1, "N"}, {"PLB4099", "", 1, "N"}}},
};
// The geyser kit of the item list gets its structure here.
const Kit kGeyserKit = {"PLB4004", "", "", "1", {"Installation", "Delivery", ""}, {850, 250, 0}, 0, 5, 0,
                        {{"PLB4001", "", 2, "N"}, {"PLB4002", "", 1, "N"}, {"ELE5004", "", 1, "N"}, {"PLB4005", "", 3, "N"}}};

// Further packs of parents: a case of 24 (screws from another supplier) and
// a single.
const struct {
    const char* parent;
    const char* suffix;
    int units;
    const char* supplier;  // empty: the parent's
} kPacks[] = {{"HWR3003", "/24", 24, "TOO001"}, {"HWR3003", "/1", 1, ""}, {"TIM2003", "/24", 24, ""}, {"ELE5002", "/1", 1, ""}};

}  // namespace

double demoCostShare(int ap, int day, const QDate& today) {
    const auto share = [](int period) { return 1.0 - 0.01 * (kDemoCurrentPeriod - period); };
    const int stepDay = ap == kDemoCurrentPeriod ? std::max(1, std::min(15, today.day())) : 15;
    return day >= stepDay ? share(ap) : share(ap - 1);
}

void demoDayBalances(const StatementSink& sink, const DemoStockLayout& layout) {
    const QString co = sqlText(layout.co);
    const auto periodStart = [&](int ap) { return layout.firstPeriod.addMonths(ap - kDemoFirstPeriod); };
    // The running balance of each key at every day's end, from one pass over
    // the movements up to the period.
    for (int ap = kDemoFirstPeriod; ap <= kDemoCurrentPeriod; ++ap) {
        const bool current = ap == kDemoCurrentPeriod;
        const QString table = current ? QStringLiteral("STKBalance") : QStringLiteral("STKBalHist");
        QStringList sets, sums;
        for (int day = 1; day <= 31; ++day) {
            sets << QStringLiteral("Onhand%1 = S.Q%1").arg(two(day));
            sums << QStringLiteral("SUM(CASE WHEN X.TxDate <= %1 THEN X.Qty ELSE 0 END) AS Q%2")
                        .arg(sqlText(dayText(periodStart(ap), day)), two(day));
        }
        sink(QStringLiteral("UPDATE B SET %1 FROM %2 B INNER JOIN (SELECT X.CO, X.Branch, X.StockCode, X.WH, %3 FROM STKTxan X "
                            "WHERE X.CO = %4 AND X.AP <= %5 GROUP BY X.CO, X.Branch, X.StockCode, X.WH) S ON S.CO = B.CO AND "
                            "S.Branch = B.Branch AND S.StockCode = B.StockCode AND S.WH = B.WH WHERE B.CO = %4%6")
                 .arg(sets.join(QStringLiteral(", ")), table, sums.join(QStringLiteral(", ")), co, sqlInt(ap),
                      current ? QString() : QStringLiteral(" AND B.AP = ") + sqlInt(ap)));
    }
}

void demoBalancesFromMovements(const StatementSink& sink, const QString& company) {
    const QString co = sqlText(company);
    const QString key = QStringLiteral("X.CO = %1.CO AND X.Branch = %1.Branch AND X.StockCode = %1.StockCode AND X.WH = %1.WH");
    sink(QStringLiteral("INSERT INTO STKBalance (CO, Branch, StockCode, WH, Onhand) SELECT X.CO, X.Branch, X.StockCode, X.WH, 0 "
                        "FROM STKTxan X WHERE X.CO = %1 AND NOT EXISTS (SELECT 1 FROM STKBalance B WHERE %2) GROUP BY X.CO, "
                        "X.Branch, X.StockCode, X.WH")
             .arg(co, key.arg(QStringLiteral("B"))));
    sink(QStringLiteral("UPDATE STKBalance SET Onhand = (SELECT SUM(X.Qty) FROM STKTxan X WHERE %1) WHERE CO = %2 AND EXISTS "
                        "(SELECT 1 FROM STKTxan X WHERE %1)")
             .arg(key.arg(QStringLiteral("STKBalance")), co));
    for (int ap = kDemoFirstPeriod; ap < kDemoCurrentPeriod; ++ap)
        sink(QStringLiteral("INSERT INTO STKBalHist (CO, Branch, StockCode, WH, AP, Onhand) SELECT X.CO, X.Branch, X.StockCode, "
                            "X.WH, %1, 0 FROM STKTxan X WHERE X.CO = %2 AND X.AP <= %1 AND NOT EXISTS (SELECT 1 FROM STKBalHist "
                            "H WHERE %3 AND H.AP = %1) GROUP BY X.CO, X.Branch, X.StockCode, X.WH")
                 .arg(sqlInt(ap), co, key.arg(QStringLiteral("H"))));
    sink(QStringLiteral("UPDATE STKBalHist SET Onhand = (SELECT SUM(X.Qty) FROM STKTxan X WHERE %1 AND X.AP <= STKBalHist.AP) "
                        "WHERE CO = %2")
             .arg(key.arg(QStringLiteral("STKBalHist")), co));
}

void generateStockDetail(const GenContext& ctx, const StatementSink& sink, const DemoStockLayout& layout) {
    const QString co = sqlText(layout.co);
    const bool retail = layout.co == QLatin1String("01");
    const auto periodStart = [&](int ap) { return layout.firstPeriod.addMonths(ap - kDemoFirstPeriod); };
    const QString firstDay = sqlText(d(layout.firstPeriod));

    // Parameters the stock look-ups read: the company VAT rate and the
    // company's default price code of the item search; the retailer's
    // branches have price codes of their own.
    sink(QStringLiteral("INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES "
                        "(%1, N'', N'', N'', 1, N'15'), (%1, N'', N'', N'', 33, %2)")
             .arg(co, retail ? t("RETAIL") : t("LIST")));
    if (retail)
        sink(QStringLiteral("INSERT INTO SysPrices (CO, PriceCode, Description) VALUES (%1, N'P1', N'Millbrook shelf price'), "
                            "(%1, N'P2', N'Riverside shelf price')")
                 .arg(co));
    sink(QStringLiteral("INSERT INTO STKAdjReasons (CO, Code, Description) VALUES (%1, N'CNT', N'Stock count correction'), "
                        "(%1, N'DAM', N'Damaged in store'), (%1, N'EXP', N'Past its shelf life'), (%1, N'THF', N'Theft')")
             .arg(co));

    // ---- further packs and kits (the retailer's) ----
    if (retail) {
        for (int step = 0; step < ctx.scale; ++step)
        for (const auto& branch : layout.branches) {
            // Row by row through the unique key, so large scales stay quick.
            const QString br = QStringLiteral(" AND Branch = ") + sqlText(branch.first);
            for (const auto& p : kPacks) {
                const QString parent = stepCode(QLatin1String(p.parent), step);
                const QString units = sqlInt(p.units);
                sink((QStringLiteral(
                         "INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Status, Description1, DeptCode, "
                         "SubDept, Supplier, SuppCode, Food, Category1, Category2, Category3, Category4, Variant, Binlocation, "
                         "DefaultWH, DispatchWH, Barcode, Units, PackCase, BuyCostExcl, BuyCostIncl, LastCostExcl, LastCostIncl, "
                         "AvgCostExcl, AvgCostIncl, MinQty, MaxQty, CreateDate, CreateTime, CreateUser) "
                         "SELECT CO, Branch, StockCode, CONCAT(StockCode, %1), N'C', Status, CONCAT(Description1, %2), DeptCode, SubDept, "
                         "%3, CONCAT(N'S-', StockCode, %1), Food, Category1, Category2, Category3, Category4, Variant, Binlocation, "
                         "DefaultWH, DispatchWH, CONCAT(Barcode, %4), %5, 1, BuyCostExcl * %5, BuyCostIncl * %5, LastCostExcl * %5, "
                         "LastCostIncl * %5, AvgCostExcl * %5, AvgCostIncl * %5, 0, 0, CreateDate, CreateTime, CreateUser "
                         "FROM STKMaster WHERE CO = %6 AND StockCode = %7 AND LinkCode = N''") + br)
                         .arg(t(p.suffix), sqlText(QStringLiteral(" x%1").arg(p.units)),
                              *p.supplier ? t(p.supplier) : QStringLiteral("Supplier"),
                              sqlText(QString::number(p.units)), units, co, sqlText(parent)));
            }
            for (const Kit& k : kKits) {
                const QString kit = stepCode(QLatin1String(k.code), step);
                const QString desc = step == 0 ? QString::fromUtf8(k.description)
                                               : QStringLiteral("%1 (line %2)").arg(QString::fromUtf8(k.description)).arg(step);
                sink((QStringLiteral(
                         "INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Status, Description1, DeptCode, "
                         "SubDept, Supplier, SuppCode, Food, Category1, Category2, Category3, Category4, Variant, Binlocation, "
                         "DefaultWH, DispatchWH, Barcode, Units, BuyCostExcl, BuyCostIncl, LastCostExcl, LastCostIncl, "
                         "AvgCostExcl, AvgCostIncl, KitFunction, KitCostDesc1, KitCostDesc2, KitCostDesc3, KitCost1, KitCost2, "
                         "KitCost3, KitCostFactor, KitWastePerc, CreateDate, CreateTime, CreateUser) "
                         "SELECT CO, Branch, %1, N'', N'K', N'A', %2, DeptCode, SubDept, Supplier, CONCAT(N'S-', %1), Food, Category1, "
                         "Category2, Category3, Category4, Variant, Binlocation, DefaultWH, DispatchWH, %3, 1, %4, %5, %4, %5, %6, "
                         "%7, %8, %9, %10, %11, %12, %13, %14, %15, %16, CreateDate, CreateTime, N'SYSTEM' "
                         "FROM STKMaster WHERE CO = %17 AND StockCode = %18 AND LinkCode = N''") + br)
                         .arg(sqlText(kit), sqlText(desc),
                              sqlText(QStringLiteral("60%1%2").arg(QLatin1String(k.code).mid(3)).arg(step)),
                              num(k.lastCost), num(k.lastCost * 1.15), num(k.lastCost * 1.02), num(k.lastCost * 1.02 * 1.15),
                              t(k.function), t(k.costDesc[0]))
                         .arg(t(k.costDesc[1]), t(k.costDesc[2]), num(k.cost[0]), num(k.cost[1]), num(k.cost[2]),
                              num(k.factor), num(k.waste), co, sqlText(stepCode(QLatin1String(k.like), step))));
            }
            // One row per component in the order listed, in every branch
            // that has the kit.
            const auto components = [&](const Kit& k) {
                const QString kit = sqlText(stepCode(QLatin1String(k.code), step));
                for (const Component& c : k.components)
                    sink((QStringLiteral("INSERT INTO STKKitMaster (CO, Branch, StockCode, KitStockCode, KitLinkCode, KitQty, "
                                        "KitProdItem) SELECT CO, Branch, StockCode, %1, %2, %3, %4 FROM STKMaster WHERE "
                                        "CO = %5 AND StockCode = %6 AND LinkCode = N'' AND StockType = N'K'") + br)
                             .arg(sqlText(stepCode(QLatin1String(c.code), step)), t(c.link), num(c.qty), t(c.prodItem), co,
                                  kit));
            };
            for (const Kit& k : kKits) components(k);
        }
    }
    // The geyser kit of the item list, of the parts each company carries;
    // the retailer's own geyser kit comes with its till documents.
    for (int step = 0; step < ctx.scale; ++step)
        for (const auto& branch : layout.branches) {
            const QString br = QStringLiteral(" AND Branch = ") + sqlText(branch.first);
            const QString kit = sqlText(stepCode(QLatin1String(kGeyserKit.code), step));
            for (const Component& c : kGeyserKit.components) {
                if (retail && step == 0) break;
                const QString part = sqlText(stepCode(QLatin1String(c.code), step));
                sink((QStringLiteral("INSERT INTO STKKitMaster (CO, Branch, StockCode, KitStockCode, KitLinkCode, KitQty, "
                                     "KitProdItem) SELECT CO, Branch, StockCode, %1, %2, %3, %4 FROM STKMaster WHERE CO = %5 "
                                     "AND StockCode = %6 AND LinkCode = N'' AND StockType = N'K' AND EXISTS (SELECT 1 FROM "
                                     "STKMaster P WHERE P.CO = STKMaster.CO AND P.Branch = STKMaster.Branch AND "
                                     "P.StockCode = %1 AND P.LinkCode = %2)") +
                      br)
                         .arg(part, t(c.link), num(c.qty), t(c.prodItem), co, kit));
            }
            sink((QStringLiteral("UPDATE STKMaster SET KitFunction = %1, KitCostDesc1 = %2, KitCostDesc2 = %3, KitCost1 = %4, "
                                 "KitCost2 = %5, KitWastePerc = %6 WHERE CO = %7 AND StockCode = %8 AND StockType = N'K'") +
                  br)
                     .arg(t(kGeyserKit.function), t(kGeyserKit.costDesc[0]), t(kGeyserKit.costDesc[1]),
                          num(kGeyserKit.cost[0]), num(kGeyserKit.cost[1]), num(kGeyserKit.waste), co, kit));
        }

    // ---- master columns: second descriptions, decimals, base and list
    // costs, zero-rated items, rebated suppliers ----
    sink(QStringLiteral("UPDATE STKMaster SET Description2 = CONCAT(N'Variant ', Variant), BaseCostExcl = BuyCostExcl, "
                        "BaseCostIncl = BuyCostIncl, ListCostExcl = ROUND(BuyCostExcl * 1.1, 2), "
                        "ListCostIncl = ROUND(BuyCostIncl * 1.1, 2) WHERE CO = %1")
             .arg(co));
    sink(QStringLiteral("UPDATE STKMaster SET QtyDecimal = 2 WHERE CO = %1 AND Description1 LIKE N'%per metre%'").arg(co));
    sink(QStringLiteral("UPDATE STKMaster SET VATCode = N'Z', BuyCostIncl = BuyCostExcl, LastCostIncl = LastCostExcl, "
                        "AvgCostIncl = AvgCostExcl WHERE CO = %1 AND (%2 OR %3)")
             .arg(co, everyStep("StockCode", "GDN7002"), everyStep("StockCode", "GDN7003")));
    sink(QStringLiteral("UPDATE STKMaster SET RebateLastExcl = ROUND(LastCostExcl * 0.025, 2), "
                        "RebateAvgExcl = ROUND(AvgCostExcl * 0.025, 2) WHERE CO = %1 AND Supplier = N'BOL001'")
             .arg(co));

    // ---- selling prices ----
    sink(QStringLiteral("UPDATE STKPrice SET FromDate = %1, Version = N'14.50.00', Description = ISNULL((SELECT MIN(M.Description1) "
                        "FROM STKMaster M WHERE M.CO = STKPrice.CO AND M.Branch = STKPrice.Branch AND M.StockCode = "
                        "STKPrice.StockCode AND M.LinkCode = STKPrice.LinkCode), N'') WHERE CO = %2")
             .arg(firstDay, co));
    // Packs are cheaper per unit; the board's packs carry no price. Kits sell
    // at a margin on their cost.
    sink(QStringLiteral("INSERT INTO STKPrice (CO, Branch, StockCode, LinkCode, PriceCode, Excl, Incl, Description, FromDate) "
                        "SELECT CO, Branch, StockCode, LinkCode, N'RETAIL', ROUND(LastCostExcl * 1.38, 2), "
                        "ROUND(LastCostExcl * 1.38 * 1.15, 2), Description1, %1 FROM STKMaster WHERE CO = %2 AND "
                        "StockType = N'C' AND NOT %3")
             .arg(firstDay, co, everyStep("StockCode", "TIM2003")));
    sink(QStringLiteral("INSERT INTO STKPrice (CO, Branch, StockCode, LinkCode, PriceCode, Excl, Incl, Description, FromDate) "
                        "SELECT CO, Branch, StockCode, LinkCode, N'RETAIL', ROUND(LastCostExcl * 1.35, 2), "
                        "ROUND(LastCostExcl * 1.35 * 1.15, 2), Description1, %1 FROM STKMaster WHERE CO = %2 AND "
                        "StockType = N'K' AND NOT EXISTS (SELECT 1 FROM STKPrice P WHERE P.CO = STKMaster.CO AND "
                        "P.Branch = STKMaster.Branch AND P.StockCode = STKMaster.StockCode)")
             .arg(firstDay, co));
    if (retail) {
        // The branches' own codes: Millbrook's shelf price is the retail
        // price, Riverside's three percent below it.
        sink(QStringLiteral("INSERT INTO STKPrice (CO, Branch, StockCode, LinkCode, PriceCode, Excl, Incl, Description, FromDate, "
                            "Version) SELECT CO, Branch, StockCode, LinkCode, N'P1', Excl, Incl, Description, FromDate, Version "
                            "FROM STKPrice WHERE CO = %1 AND Branch = N'01' AND PriceCode = N'RETAIL' ORDER BY RecID")
                 .arg(co));
        sink(QStringLiteral("INSERT INTO STKPrice (CO, Branch, StockCode, LinkCode, PriceCode, Excl, Incl, Description, FromDate, "
                            "Version) SELECT CO, Branch, StockCode, LinkCode, N'P2', ROUND(Excl * 0.97, 2), "
                            "ROUND(Incl * 0.97, 2), Description, FromDate, Version FROM STKPrice WHERE CO = %1 AND "
                            "Branch = N'02' AND PriceCode = N'RETAIL' ORDER BY RecID")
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
        price("BLD1001", 109.99, ctx.today.addDays(-3), ctx.today.addDays(7), "PROMO");
        sink(QStringLiteral("UPDATE STKPrice SET ToDate = %1 WHERE CO = %2 AND Branch = N'01' AND PriceCode = N'P1' AND "
                            "StockCode = N'HWR3004'")
                 .arg(sqlText(d(ctx.today.addDays(-1))), co));
        price("HWR3004", 179.00, ctx.today, QDate(), "");
    }

    // ---- daily unit costs, and the movements' costs from them ----
    for (int ap = kDemoFirstPeriod; ap <= kDemoCurrentPeriod; ++ap) {
        // A period has two cost levels: before and from its step day.
        const double before = demoCostShare(ap, 1, ctx.today), after = demoCostShare(ap, 31, ctx.today);
        QStringList cols, values, levels;
        const char* const stems[] = {"LastCost", "AvgCost", "RebLast", "RebAvg"};
        const char* const masters[] = {"LastCostExcl", "AvgCostExcl", "RebateLastExcl", "RebateAvgExcl"};
        for (int k = 0; k < 4; ++k) {
            levels << QStringLiteral("ROUND(M.%1 * %2, 2) AS %3B, ROUND(M.%1 * %4, 2) AS %3A")
                          .arg(QLatin1String(masters[k]), num(before), QLatin1String(stems[k]), num(after));
            for (int day = 1; day <= 31; ++day) {
                cols << QLatin1String(stems[k]) + two(day);
                values << QLatin1String(stems[k]) +
                              (demoCostShare(ap, day, ctx.today) == after ? QStringLiteral("A") : QStringLiteral("B"));
            }
        }
        sink(QStringLiteral("INSERT INTO STKDailyCosts (CO, Branch, StockCode, LinkCode, Period, %1) SELECT CO, Branch, "
                            "StockCode, LinkCode, %2, %3 FROM (SELECT M.RecID, M.CO, M.Branch, M.StockCode, M.LinkCode, %4 "
                            "FROM STKMaster M WHERE M.CO = %5 AND M.StockType IN (N'N', N'P', N'C', N'K') AND "
                            "(M.StockType = N'K' OR EXISTS (SELECT 1 FROM STKTxan X WHERE X.CO = M.CO AND X.Branch = "
                            "M.Branch AND X.StockCode = M.StockCode AND X.AP <= %2))) L ORDER BY RecID")
                 .arg(cols.join(QStringLiteral(", ")), sqlInt(ap), values.join(QStringLiteral(", ")),
                      levels.join(QStringLiteral(", ")), co));
        const QDate start = periodStart(ap);
        int stepDay = 1;
        while (stepDay < 31 && demoCostShare(ap, stepDay, ctx.today) != demoCostShare(ap, 31, ctx.today)) ++stepDay;
        sink(QStringLiteral("UPDATE STKTxan SET UnitCost = ROUND(UnitCost * CASE WHEN TxDate >= %1 THEN %2 ELSE %3 END, 2) "
                            "WHERE CO = %4 AND AP = %5")
                 .arg(sqlText(dayText(start, stepDay)), num(demoCostShare(ap, 31, ctx.today)),
                      num(demoCostShare(ap, 1, ctx.today)), co, sqlInt(ap)));
    }
    // The stock program missed one closing of Millbrook's bolts: no daily
    // costs for that period, though the bolts were on hand.
    if (retail)
        sink(QStringLiteral("DELETE FROM STKDailyCosts WHERE CO = %1 AND Branch = N'01' AND StockCode = N'HWR3002' AND "
                            "Period = %2")
                 .arg(co, sqlInt(kDemoCurrentPeriod - 3)));

    // ---- balances at the end of each day ----
    demoDayBalances(sink, layout);
    // Quantities on order, on consignment, in transit and unpacked.
    sink(QStringLiteral("UPDATE STKBalance SET PurOrder = ISNULL((SELECT SUM(P.OrderQty - P.ReceivedQty) FROM PURORDDet P "
                        "WHERE P.CO = STKBalance.CO AND P.Branch = STKBalance.Branch AND P.StockCode = STKBalance.StockCode "
                        "AND P.LineStatus = N'O'), 0) WHERE CO = %1 AND WH = Branch")
             .arg(co));
    sink(QStringLiteral("UPDATE STKBalance SET Consignment = RecID % 3 WHERE CO = %1 AND Branch = N'02'").arg(co));
    sink(QStringLiteral("UPDATE STKBalance SET InTransit = 4 WHERE CO = %1 AND WH <> Branch AND RecID % 2 = 0").arg(co));
    sink(QStringLiteral("UPDATE STKBalance SET Unpacked = 1 WHERE CO = %1 AND RecID % 7 = 0").arg(co));

    // ---- bins ----
    // Every warehouse has a pick bin, a bulk bin and a receiving bin; the
    // main branch's two warehouses share an overflow bin of the same name,
    // and the hardware and electrical lines have their own pick bins.
    sink(QStringLiteral("UPDATE STKBinLoc SET BinType = N'P', PickBin = N'Y', BinSize = 12, Picker = N'PICK1' WHERE CO = %1 "
                        "AND BinLoc LIKE N'%-A1'")
             .arg(co));
    sink(QStringLiteral("UPDATE STKBinLoc SET BinType = N'B', BulkBin = N'Y', BinSize = 400 WHERE CO = %1 AND "
                        "BinLoc LIKE N'%-A2'")
             .arg(co));
    sink(QStringLiteral("INSERT INTO STKBinLoc (CO, Branch, WH, BinLoc, BinType, RecvBin, BinSize) SELECT CO, Branch, WH, "
                        "CONCAT(WH, N'-R1'), N'R', N'Y', 500 FROM STKBinLoc WHERE CO = %1 AND BinLoc LIKE N'%-A1' ORDER BY RecID")
             .arg(co));
    const auto& main = layout.branches.front();
    QStringList mainWhs;
    for (const QString& wh : main.second) {
        mainWhs << sqlText(wh);
        sink(QStringLiteral("INSERT INTO STKBinLoc (CO, Branch, WH, BinLoc, BinType, BulkBin, BinSize) VALUES (%1, %2, %3, "
                            "N'OVERFLOW', N'B', N'Y', 100)")
                 .arg(co, sqlText(main.first), sqlText(wh)));
    }
    sink(QStringLiteral("INSERT INTO STKBinLoc (CO, Branch, WH, BinLoc, StockCode, LinkCode, BinType, PickBin, Picker, BinSize) "
                        "SELECT CO, Branch, DefaultWH, CONCAT(DefaultWH, N'-P-', StockCode), StockCode, LinkCode, N'P', N'Y', "
                        "N'PICK2', 24 FROM STKMaster WHERE CO = %1 AND LinkCode = N'' AND StockType IN (N'N', N'P') AND "
                        "Status <> N'X' AND DeptCode IN (N'HWR', N'ELE') ORDER BY RecID")
             .arg(co));
    // What lies in the bins adds up to the warehouse's on-hand: the pick bin
    // holds up to twelve (and any shortfall), the overflow bin six of a
    // large stock, the bulk bin the rest.
    const QString overflow = QStringLiteral("(Onhand > 30 AND WH IN (%1))").arg(mainWhs.join(QStringLiteral(", ")));
    sink(QStringLiteral("INSERT INTO STKBalBins (CO, StockCode, WH, BinLoc, Onhand) SELECT CO, StockCode, WH, CONCAT(WH, N'-A1'), "
                        "CASE WHEN Onhand > 12 THEN 12 ELSE Onhand END FROM STKBalance WHERE CO = %1 ORDER BY RecID")
             .arg(co));
    sink(QStringLiteral("INSERT INTO STKBalBins (CO, StockCode, WH, BinLoc, Onhand) SELECT CO, StockCode, WH, N'OVERFLOW', 6 "
                        "FROM STKBalance WHERE CO = %1 AND %2 ORDER BY RecID")
             .arg(co, overflow));
    sink(QStringLiteral("INSERT INTO STKBalBins (CO, StockCode, WH, BinLoc, Onhand) SELECT CO, StockCode, WH, CONCAT(WH, N'-A2'), "
                        "Onhand - 12 - CASE WHEN %2 THEN 6 ELSE 0 END FROM STKBalance WHERE CO = %1 AND Onhand > 12 "
                        "ORDER BY RecID")
             .arg(co, overflow));

    // ---- further barcodes, suppliers and makers' numbers ----
    sink(QStringLiteral("INSERT INTO STKAltBarCodes (CO, Branch, Barcode, StockCode, LinkCode) SELECT CO, Branch, CONCAT(N'9', Barcode), "
                        "StockCode, LinkCode FROM STKMaster WHERE CO = %1 AND LinkCode = N'' AND StockType IN (N'N', N'P') "
                        "AND RecID % 5 = 0 ORDER BY RecID")
             .arg(co));
    const auto altBarcode = [&](const char* barcode, const char* code, const char* link) {
        sink(QStringLiteral("INSERT INTO STKAltBarCodes (CO, Branch, Barcode, StockCode, LinkCode) SELECT CO, Branch, %1, "
                            "StockCode, LinkCode FROM STKMaster WHERE CO = %2 AND StockCode = %3 AND LinkCode = %4")
                 .arg(t(barcode), co, t(code), t(link)));
    };
    altBarcode("6001230000036", "HWR3003", "HWR3003/6");  // the box of six under its own barcode
    altBarcode("6001230000407", "TLS8007", "");           // an archived line's old barcode
    sink(QStringLiteral("INSERT INTO STKAltSuppliers (CO, Branch, Account, StockCode, LinkCode, SuppCode) SELECT CO, Branch, "
                        "CASE WHEN Supplier = N'TOO001' THEN N'BOL001' ELSE N'TOO001' END, StockCode, LinkCode, CONCAT(N'AS-', "
                        "StockCode) FROM STKMaster WHERE CO = %1 AND LinkCode = N'' AND Supplier IN (N'TOO001', N'BOL001') "
                        "AND Status <> N'X' ORDER BY RecID")
             .arg(co));
    const struct {
        const char* code;
        const char* maker;
        const char* oem;
    } oems[] = {{"TLS8001", "Stanwell", "STW-H450"}, {"TLS8003", "Boschmann", "GWS-750-115"},
                {"TLS8004", "DeWald", "DCD-776-18"}, {"TLS8006", "Stanwell", "STW-L600"}};
    for (const auto& o : oems)
        sink(QStringLiteral("INSERT INTO STKMstManufItems (CO, Branch, StockCode, Manufacturer, OEMNumber) SELECT CO, Branch, "
                            "StockCode, %1, %2 FROM STKMaster WHERE CO = %3 AND StockCode = %4 AND LinkCode = N''")
                 .arg(t(o.maker), t(o.oem), co, t(o.code)));
}

}  // namespace brt::demo
