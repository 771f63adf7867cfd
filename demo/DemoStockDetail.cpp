#include "demo/DemoStockDetail.h"

#include "demo/DemoItemRows.h"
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

void generateStockDetail(const GenContext& ctx, const StatementSink& sink, const DemoStockLayout& layout) {
    const QString co = sqlText(layout.co);
    const bool retail = layout.co == QLatin1String("01");
    const QString firstDay = sqlText(d(layout.firstPeriod));
    const QString shelfCode = retail ? t("RETL") : t("LIST");

    // Parameters the stock look-ups read: the company VAT rate and the
    // company's default price code of the item search; the retailer's
    // branches have price codes of their own.
    sink(QStringLiteral("INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES "
                        "(%1, N'', N'', N'', 1, N'15'), (%1, N'', N'', N'', 33, %2)")
             .arg(co, retail ? t("RETL") : t("LIST")));
    if (retail)
        sink(QStringLiteral("INSERT INTO SysPrices (CO, PriceCode, Description) VALUES (%1, N'P1', N'Millbrook shelf price'), "
                            "(%1, N'P2', N'Riverside shelf price')")
                 .arg(co));
    sink(QStringLiteral("INSERT INTO STKAdjReasons (CO, Code, Description) VALUES (%1, N'CNT', N'Stock count correction'), "
                        "(%1, N'DAM', N'Damaged in store'), (%1, N'EXP', N'Past its shelf life'), (%1, N'THF', N'Theft')")
             .arg(co));

    // ---- further packs and kits (the retailer's) ----
    if (retail) {
        // A pack copies its parent's row; a kit takes the row of the
        // component it is like; each component is a row of the kit's.
        static const DemoItemStatements::Kind pack{
            QStringLiteral("INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Status, Description1, DeptCode, SubDept, "
                           "Supplier, SuppCode, Food, Category1, Category2, Category3, Category4, Variant, Binlocation, DefaultWH, "
                           "DispatchWH, Barcode, Units, PackCase, BuyCostExcl, BuyCostIncl, LastCostExcl, LastCostIncl, AvgCostExcl, "
                           "AvgCostIncl, MinQty, MaxQty, CreateDate, CreateTime, CreateUser)"),
            QStringLiteral("M.CO, M.Branch, M.StockCode, CONCAT(M.StockCode, V.Suffix), N'C', M.Status, CONCAT(M.Description1, V.Named), "
                           "M.DeptCode, M.SubDept, CASE WHEN V.Supplier = N'' THEN M.Supplier ELSE V.Supplier END, CONCAT(N'S-', "
                           "M.StockCode, V.Suffix), M.Food, M.Category1, M.Category2, M.Category3, M.Category4, M.Variant, "
                           "M.Binlocation, M.DefaultWH, M.DispatchWH, CONCAT(M.Barcode, V.Barcode), V.Units, 1, M.BuyCostExcl * "
                           "V.Units, M.BuyCostIncl * V.Units, M.LastCostExcl * V.Units, M.LastCostIncl * V.Units, M.AvgCostExcl * "
                           "V.Units, M.AvgCostIncl * V.Units, 0, 0, M.CreateDate, M.CreateTime, M.CreateUser"),
            {"Suffix", "Named", "Supplier", "Barcode", "Units"}};
        static const DemoItemStatements::Kind kit{
            QStringLiteral("INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Status, Description1, DeptCode, SubDept, "
                           "Supplier, SuppCode, Food, Category1, Category2, Category3, Category4, Variant, Binlocation, DefaultWH, "
                           "DispatchWH, Barcode, Units, BuyCostExcl, BuyCostIncl, LastCostExcl, LastCostIncl, AvgCostExcl, "
                           "AvgCostIncl, KitFunction, KitCostDesc1, KitCostDesc2, KitCostDesc3, KitCost1, KitCost2, KitCost3, "
                           "KitCostFactor, KitWastePerc, CreateDate, CreateTime, CreateUser)"),
            QStringLiteral("M.CO, M.Branch, V.Kit, N'', N'K', N'A', V.Named, M.DeptCode, M.SubDept, M.Supplier, CONCAT(N'S-', V.Kit), "
                           "M.Food, M.Category1, M.Category2, M.Category3, M.Category4, M.Variant, M.Binlocation, M.DefaultWH, "
                           "M.DispatchWH, V.Barcode, 1, V.Buy, V.BuyIncl, V.Buy, V.BuyIncl, V.Avg, V.AvgIncl, V.KitFunction, "
                           "V.Desc1, V.Desc2, V.Desc3, V.Cost1, V.Cost2, V.Cost3, V.Factor, V.Waste, M.CreateDate, M.CreateTime, "
                           "N'SYSTEM'"),
            {"Kit", "Named", "Barcode", "Buy", "BuyIncl", "Avg", "AvgIncl", "KitFunction", "Desc1", "Desc2", "Desc3", "Cost1",
             "Cost2", "Cost3", "Factor", "Waste"}};
        static const DemoItemStatements::Kind component{
            QStringLiteral("INSERT INTO STKKitMaster (CO, Branch, StockCode, KitStockCode, KitLinkCode, KitQty, KitProdItem)"),
            QStringLiteral("M.CO, M.Branch, M.StockCode, V.Part, V.PartLink, V.Qty, V.ProdItem"),
            {"Part", "PartLink", "Qty", "ProdItem"},
            QStringLiteral("M.StockType = N'K'")};
        const QString company = layout.co;
        DemoItemStatements out(sink);
        for (int step = 0; step < ctx.scale; ++step)
        for (const auto& branch : layout.branches) {
            for (const auto& p : kPacks)
                out.row(pack, company, branch.first, stepCode(QLatin1String(p.parent), step), QString(),
                        {t(p.suffix), sqlText(QStringLiteral(" x%1").arg(p.units)), t(p.supplier), sqlText(QString::number(p.units)),
                         sqlInt(p.units)});
            for (const Kit& k : kKits) {
                const QString code = stepCode(QLatin1String(k.code), step);
                const QString desc = step == 0 ? QString::fromUtf8(k.description)
                                               : QStringLiteral("%1 (line %2)").arg(QString::fromUtf8(k.description)).arg(step);
                out.row(kit, company, branch.first, stepCode(QLatin1String(k.like), step), QString(),
                        {sqlText(code), sqlText(desc), sqlText(QStringLiteral("60%1%2").arg(QLatin1String(k.code).mid(3)).arg(step)),
                         num(k.lastCost), num(k.lastCost * 1.15), num(k.lastCost * 1.02), num(k.lastCost * 1.02 * 1.15),
                         t(k.function), t(k.costDesc[0]), t(k.costDesc[1]), t(k.costDesc[2]), num(k.cost[0]), num(k.cost[1]),
                         num(k.cost[2]), num(k.factor), num(k.waste)});
            }
            // One row per component in the order listed, in every branch
            // that has the kit.
            for (const Kit& k : kKits)
                for (const Component& c : k.components)
                    out.row(component, company, branch.first, stepCode(QLatin1String(k.code), step), QString(),
                            {sqlText(stepCode(QLatin1String(c.code), step)), t(c.link), num(c.qty), t(c.prodItem)});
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

    // Packs are cheaper per unit; the board's packs carry no price. Kits sell
    // at a margin on their cost.
    sink(QStringLiteral("INSERT INTO STKPrice (CO, Branch, StockCode, LinkCode, PriceCode, Excl, Incl, Description, FromDate, "
                        "Version) SELECT CO, Branch, StockCode, LinkCode, %4, ROUND(LastCostExcl * 1.38, 2), "
                        "ROUND(LastCostExcl * 1.38 * 1.15, 2), Description1, %1, N'14.50.00' FROM STKMaster WHERE CO = %2 AND "
                        "StockType = N'C' AND NOT %3")
             .arg(firstDay, co, everyStep("StockCode", "TIM2003"), shelfCode));
    sink(QStringLiteral("INSERT INTO STKPrice (CO, Branch, StockCode, LinkCode, PriceCode, Excl, Incl, Description, FromDate, "
                        "Version) SELECT CO, Branch, StockCode, LinkCode, %3, ROUND(LastCostExcl * 1.35, 2), "
                        "ROUND(LastCostExcl * 1.35 * 1.15, 2), Description1, %1, N'14.50.00' FROM STKMaster WHERE CO = %2 AND "
                        "StockType = N'K' AND StockCode LIKE N'KIT%'")
             .arg(firstDay, co, shelfCode));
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
    for (const QString& wh : main.second) {
        sink(QStringLiteral("INSERT INTO STKBinLoc (CO, Branch, WH, BinLoc, BinType, BulkBin, BinSize) VALUES (%1, %2, %3, "
                            "N'OVERFLOW', N'B', N'Y', 100)")
                 .arg(co, sqlText(main.first), sqlText(wh)));
    }
    sink(QStringLiteral("INSERT INTO STKBinLoc (CO, Branch, WH, BinLoc, StockCode, LinkCode, BinType, PickBin, Picker, BinSize) "
                        "SELECT CO, Branch, DefaultWH, CONCAT(DefaultWH, N'-P-', StockCode), StockCode, LinkCode, N'P', N'Y', "
                        "N'PICK2', 24 FROM STKMaster WHERE CO = %1 AND LinkCode = N'' AND StockType IN (N'N', N'P') AND "
                        "Status <> N'X' AND DeptCode IN (N'HWR', N'ELE') ORDER BY RecID")
             .arg(co));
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
