// The GRV gross-profit report (F6 "GP% Report"): every received line of a
// GRV against its item's selling price and the new average cost this
// receipt makes, before and after the supplier's rebates, with the previous
// receipt, today's contract promotions and a row for each other pack size of
// the item; the header totals profit, rebates and GP%. Template STK299E; the
// print unit "repSTK299RE".
#include "printing/GrvItemRows.h"
#include "printing/GrvSheets.h"
#include "printing/PrintRegistry.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/lookups/SysCrd.h"
#include "reporting/lookups/SysSTK.h"

namespace {

const char* const kUnit = "repSTK299RE";

// AddRow in rep_STK299RE_Print fills these columns by position, so a column added, dropped or
// moved here needs the same change there. WHName, BuyerCode and BuyerName are written blank.
const std::vector<WorkColumn> kHeader = {
    {"Account", "C", 10},      {"Name", "C", 50},         {"Addr1", "C", 50},        {"Addr2", "C", 50},       {"Addr3", "C", 50},
    {"Addr4", "C", 50},        {"Addr5", "C", 50},        {"GRVNo", "C", 10},        {"GRVDate", "C", 10},     {"DocNo", "C", 20},
    {"DocType", "C", 1},       {"DocReference", "C", 20}, {"OrderNo", "C", 10},      {"GRVStatus", "C", 1},    {"TaxIndicator", "C", 1},
    {"WH", "C", 10},           {"WHName", "C", 20},       {"BuyerCode", "C", 10},    {"BuyerName", "C", 50},   {"AuthDate", "C", 10},
    {"AuthUser", "C", 10},     {"GRVTotalExcl", "F", 0},  {"GRVTotalIncl", "F", 0},  {"GRVTax", "F", 0},       {"GRVLines", "I", 0},
    {"GRVProfit", "F", 0},     {"GRVGP", "F", 0},         {"GRVRebates", "F", 0},    {"GRVNettProfit", "F", 0}, {"GRVNettGP", "F", 0},
};
// Filled by position in two ways: lines() builds the first 31 values and promotions() appends the
// nine from PromoType on, while linkItems() writes all 40 at once. NewAvgExcl and NewAvgIncl take
// the cost of a whole pack, not of a single unit.
const std::vector<WorkColumn> kLines = {
    {"SeqNo", "I", 0},           {"StockCode", "C", 25},      {"LinkCode", "C", 25},     {"PrintCode", "C", 25},     {"Description1", "C", 150},
    {"PackSize", "C", 10},       {"Units", "I", 0},           {"RecvQty", "F", 0},       {"RecvPrice", "F", 0},      {"RecvPriceExcl", "F", 0},
    {"RecvPriceIncl", "F", 0},   {"RecvRebates", "F", 0},     {"NewAvgExcl", "F", 0},    {"NewAvgIncl", "F", 0},     {"SellExcl", "F", 0},
    {"SellIncl", "F", 0},        {"PrevGRVNo", "I", 0},       {"PrevGRVDate", "C", 10},  {"PrevGRVQty", "F", 0},     {"PrevGRVFreeQty", "F", 0},
    {"PrevGRVPrice", "F", 0},    {"Profit", "F", 0},          {"MUP", "F", 0},           {"GP", "F", 0},             {"NettPriceExcl", "F", 0},
    {"NettPriceIncl", "F", 0},   {"NettProfit", "F", 0},      {"NettMUP", "F", 0},       {"NettGP", "F", 0},         {"TotalProfit", "F", 0},
    {"TotalNettProfit", "F", 0}, {"PromoType", "C", 20},      {"PromoNo", "C", 10},      {"Description", "C", 150},  {"FromDate", "C", 10},
    {"ToDate", "C", 10},         {"FromQty", "F", 0},         {"ToQty", "F", 0},         {"PriceExcl", "F", 0},      {"PriceIncl", "F", 0},
};

QString q(const QString& v) { return sg_Quoted(v); }
double vat(double t) { return 1 + t / 100; }

// Sums over the lines at the quantity received. sales is valued at the selling price without tax
// and is the divisor for the header's GP%; lines also counts lines without a selling price, which
// the sums leave out.
struct Totals {
    int lines = 0;
    double sales = 0, profit = 0, rebates = 0;
};

// The previous receipt of the item: the other voucher of the type with the
// highest number.
struct Previous {
    int grvNo = 0;
    QString date;
    double qty = 0, freeQty = 0, priceIncl = 0;
};

// Works through one GRV. The look-ups it calls leave answers in globals such as gRetValue and
// gSellExcl, so each answer is copied out before the next look-up. The inputs are held by
// reference and must outlive it.
class Run {
public:
    explicit Run(const GrvPrintInputs& g) : g_(g) {}

    // Returns false as soon as one read fails. By then dt and totals may hold part of the GRV, so
    // the caller must not print them.
    bool lines(const brt::db::ResultSet& head, const brt::db::ResultSet& l, WindowWorkTable& dt, Totals& totals) {
        const QString status = grv_Text(head, 0, "GRVStatus");
        for (int r = 0; r < l.rowCount(); ++r) {
            // Left out before anything is read, so a return line has no row, no share in the
            // totals and no place in the line count.
            if (grv_Text(l, r, "ReturnLine") == QLatin1String("Y")) continue;
            GrvGpLine in;
            in.recvQty = grv_Number(l, r, "RecvQty");
            in.recvFreeQty = grv_Number(l, r, "RecvFreeQty");
            in.recvPrice = grv_Number(l, r, "RecvPrice");
            in.recvTotal = grv_Number(l, r, "RecvTotal");
            in.recvTax = grv_Number(l, r, "RecvTax");
            in.taxRate = grv_Number(l, r, "TaxRate");
            in.taxIndicator = grv_Text(l, r, "TaxIndicator");
            in.units = int(grv_Number(l, r, "Units"));
            const QString stock = grv_Text(l, r, "StockCode"), link = grv_Text(l, r, "LinkCode");
            // The line number is in the key so that two lines of the same item keep their own
            // rebates. The sum is used as an amount per pack received: it comes off the pack cost,
            // and the totals multiply it by RecvQty.
            std::optional<double> rebate = sum(QStringLiteral("SELECT SUM(Rebate) AS Rebates FROM STKGRVDReb WITH (NOLOCK)  ") + grv_Where(g_, false) +
                                                   QStringLiteral(" AND StockCode = ") + q(stock) + QStringLiteral(" AND LinkCode = ") + q(link) +
                                                   QStringLiteral(" AND [LineNo] = ") + q(grv_Text(l, r, "LineNo")),
                                               "STKGRVDReb", "rep_STK299RE_Get_Rebates");
            if (!rebate) return false;
            in.rebate = *rebate;
            // A completed voucher keeps the cost it left; a line without its row is worked out as an open one.
            bool stored = false;
            if (status == QLatin1String("C")) {
                // This key has no line number, so two lines with the same stock and link code read
                // the same stored cost.
                const auto avg = grv_Rows(QStringLiteral("SELECT * FROM STKGRVDAvgCosts WITH (NOLOCK)  WHERE CO = ") + q(gCO) +
                                              QStringLiteral(" AND Branch = ") + q(g_.branch) + QStringLiteral(" AND TxTp = ") +
                                              q(grv_Text(head, 0, "TxTp")) + QStringLiteral(" AND GrvNo = ") + q(grv_Text(head, 0, "GRVNo")) +
                                              QStringLiteral(" AND StockCode = ") + q(stock) + QStringLiteral(" AND LinkCode = ") + q(link),
                                          {"999999", "STKGRVDAvgCosts", kUnit, "rep_STK299RE_Get_AvgCost"});
                if (!avg) return false;
                if (avg->rowCount()) {
                    in.storedUnitCost = grv_Number(*avg, 0, "NewUnitAvgCost");
                    stored = true;
                }
            }
            in.stored = stored;
            if (!stored) {
                try {
                    in.onHand = sk_GetOnhandStock(stock, QString(), g_.branch, QString());
                } catch (const std::exception&) {
                    return false;  // shown by the look-up
                }
                in.itemFound = sk_GetCosts(gCO, g_.branch, stock, link);
                in.avgCostExcl = in.itemFound ? gRetValue[3] : 0;
                // rep_STK299RE_LineFigures divides the average cost by this number, so zero units
                // or a missing item becomes 1.
                in.packUnits = in.itemFound && gRetInteger[1] != 0 ? gRetInteger[1] : 1;
            }
            Previous prev;
            if (!previous(stock, link, prev)) return false;
            in.sellExcl = sellPrice(stock, link, &in.sellIncl);
            const GrvGpFigures f = rep_STK299RE_LineFigures(in);
            // Without a selling price the line stays out of all three sums and cannot distort the
            // percentages. With 10 received, selling price 20, cost 15 and rebate 1 it adds 50 to
            // profit, 200 to sales and 10 to rebates: GP 25% before rebates and 30% after.
            if (in.sellExcl != 0) {
                totals.profit += f.totalProfit;
                totals.sales += in.sellExcl * in.recvQty;
                totals.rebates += in.rebate * in.recvQty;
            }
            ++totals.lines;
            const std::vector<QVariant> row = {1, stock, link, grv_PrintCode(stock, link), grv_Text(l, r, "Description1"), grv_Text(l, r, "PackSize"),
                                               in.units, in.recvQty, in.recvPrice, f.priceExcl, f.priceIncl, in.rebate, f.packCost, f.packCostIncl,
                                               in.sellExcl, in.sellIncl, prev.grvNo, prev.date, prev.qty, prev.freeQty, prev.priceIncl, f.profit,
                                               f.mup, f.gp, f.nettPriceExcl, f.nettPriceIncl, f.nettProfit, f.nettMup, f.nettGp, f.totalProfit,
                                               f.totalNettProfit};
            // The item's own rows go in first, so that the rows of its other pack sizes follow
            // them.
            if (!promotions(stock, dt, row)) return false;
            if (!link.trimmed().isEmpty() && !linkItems(stock, link, in, f, dt)) return false;
        }
        return true;
    }

private:
    // Keeps a failed read apart from an empty one: nullopt stops the report, while 0 means no
    // rebate. The SQL passed in must name its column Rebates.
    std::optional<double> sum(const QString& sql, const char* table, const char* routine) {
        const auto rs = grv_Rows(sql, {"999999", table, kUnit, routine});
        if (!rs) return std::nullopt;
        return rs->rowCount() ? grv_Number(*rs, 0, "Rebates") : 0.0;
    }

    // Returns false only when the read fails. An item without another voucher is a normal case and
    // leaves p at its zeros and empty date.
    bool previous(const QString& stock, const QString& link, Previous& p) {
        const auto rs = grv_Rows(QStringLiteral("SELECT TOP(10) GRVNo, GRVDate, RecvQty, RecvFreeQty, RecvPrice, TaxIndicator, TaxRate  FROM "
                                                "STKGRVDetl WITH (NOLOCK)  WHERE CO = ") +
                                     q(gCO) + QStringLiteral(" AND Branch = ") + q(g_.branch) + QStringLiteral(" AND StockCode = ") + q(stock) +
                                     QStringLiteral(" AND LinkCode = ") + q(link) + QStringLiteral(" AND TxTp = ") + q(g_.txTp) +
                                     QStringLiteral(" AND GRVNo <> ") + q(QString::number(g_.grvNo)) + QStringLiteral(" ORDER BY GRVNo DESC "),
                                 {"999999", "STKGRVDetl", kUnit, "rep_STK299RE_Get_PrevRecvPrice"});
        if (!rs) return false;
        if (rs->rowCount() == 0) return true;
        p.grvNo = rs->value(0, QStringLiteral("GRVNo")).toInt();
        p.date = grv_Text(*rs, 0, "GRVDate");
        p.qty = grv_Number(*rs, 0, "RecvQty");
        p.freeQty = grv_Number(*rs, 0, "RecvFreeQty");
        const double price = grv_Number(*rs, 0, "RecvPrice");
        p.priceIncl = grv_Text(*rs, 0, "TaxIndicator") == QLatin1String("I") ? price
                                                                               : sg_RoundTo(5, price * vat(grv_Number(*rs, 0, "TaxRate")));
        return true;
    }

    // Returns the price without tax and hands back the one with tax through incl. Both are 0 when
    // nothing is found, which the figure routines take as no selling price.
    double sellPrice(const QString& stock, const QString& link, double* incl) {
        const bool found = sk_GetSellPrice(stock, link, sfbrt_GetParamValue(QStringLiteral("BRANCH"), 6), QString(), QString());
        *incl = found ? gSellIncl : 0;
        return found ? gSellExcl : 0;
    }

    // Writes the line once for each contract promotion running today, first and last day included,
    // matched on stock code without the link code. Two promotions give two rows with the same
    // profit; the header is not affected, because lines() adds up its totals itself.
    bool promotions(const QString& stock, WindowWorkTable& dt, const std::vector<QVariant>& line) {
        const QString today = sg_GetDate(0);
        const auto rs = grv_Rows(QStringLiteral("SELECT T0.CprNo, T0.FromQty, T0.ToQty, T0.PriceExcl, T0.PriceIncl,  T1.Description, T1.FromDate, "
                                                "T1.ToDate  FROM STKCPrDet T0 WITH (NOLOCK)  INNER JOIN STKCprHdr T1 WITH (NOLOCK)  ON T1.CO = "
                                                "T0.CO  AND T1.Branch = T0.Branch  AND T1.CprNo = T0.CprNo  WHERE T0.CO = ") +
                                     q(gCO) + QStringLiteral(" AND T0.Branch = ") + q(g_.branch) + QStringLiteral(" AND T0.StockCode = ") + q(stock) +
                                     QStringLiteral(" AND T1.FromDate <= ") + q(today) + QStringLiteral(" AND T1.ToDate >= ") + q(today) +
                                     QStringLiteral(" ORDER BY T0.CprNo, T0.RecID"),
                                 {"999999", "STKCPrDet", kUnit, "rep_STK299RE_Get_Promotions"});
        if (!rs) return false;
        // An item without a promotion must still print, so it gets one row with the promotion
        // columns blank or zero.
        if (rs->rowCount() == 0) {
            std::vector<QVariant> row = line;
            for (const QVariant& v : {QVariant(QString()), QVariant(QString()), QVariant(QString()), QVariant(QString()), QVariant(QString()),
                                      QVariant(0.0), QVariant(0.0), QVariant(0.0), QVariant(0.0)})
                row.push_back(v);
            dt.AddRow(row);
            return true;
        }
        for (int r = 0; r < rs->rowCount(); ++r) {
            std::vector<QVariant> row = line;
            for (const QVariant& v : {QVariant(QStringLiteral("Contract")), QVariant(grv_Text(*rs, r, "CprNo")), QVariant(grv_Text(*rs, r, "Description")),
                                      QVariant(grv_Text(*rs, r, "FromDate")), QVariant(grv_Text(*rs, r, "ToDate")),
                                      QVariant(grv_Number(*rs, r, "FromQty")), QVariant(grv_Number(*rs, r, "ToQty")),
                                      QVariant(grv_Number(*rs, r, "PriceExcl")), QVariant(grv_Number(*rs, r, "PriceIncl"))})
                row.push_back(v);
            dt.AddRow(row);
        }
        return true;
    }

    // Sets the selling price of each other pack size against the unit cost this receipt makes.
    // Rows of stock type P or status X are not read.
    bool linkItems(const QString& stock, const QString& link, const GrvGpLine& in, const GrvGpFigures& f, WindowWorkTable& dt) {
        const auto rs = grv_Rows(QStringLiteral("SELECT StockCode, LinkCode, Description1, Units, PackSize  FROM STKMaster WITH (NOLOCK)  WHERE CO = ") +
                                     q(gCO) + QStringLiteral(" AND Branch = ") + q(g_.branch) + QStringLiteral(" AND StockCode = ") + q(stock) +
                                     QStringLiteral(" AND StockType <> ") + q(QStringLiteral("P")) + QStringLiteral(" AND Status <> ") +
                                     q(QStringLiteral("X")) + QStringLiteral(" ORDER BY LinkCode"),
                                 {"999999", "STKMaster", kUnit, "rep_STK299RE_Get_LinkItems"});
        if (!rs) return false;
        for (int r = 0; r < rs->rowCount(); ++r) {
            const QString itemLink = grv_Text(*rs, r, "LinkCode");
            // The line's own pack already has its row. Both codes are trimmed so that padding
            // cannot make it look like another pack.
            if (itemLink.trimmed() == link.trimmed()) continue;
            const QString itemStock = grv_Text(*rs, r, "StockCode");
            GrvGpLinkItem item;
            item.units = int(grv_Number(*rs, r, "Units"));
            item.sellExcl = sellPrice(itemStock, itemLink, &item.sellIncl);
            const GrvGpFigures k = rep_STK299RE_LinkFigures(in, f, item);
            // The received, previous-receipt, total and promotion columns belong to the received
            // line and stay zero or blank. RecvRebates is 0 too, although the nett figures include
            // the line's rebate scaled to this pack.
            dt.AddRow({1, itemStock, itemLink, grv_PrintCode(itemStock, itemLink), grv_Text(*rs, r, "Description1"), grv_Text(*rs, r, "PackSize"),
                       item.units, 0.0, 0.0, 0.0, 0.0, 0.0, k.packCost, k.packCostIncl, item.sellExcl, item.sellIncl, 0, QString(), 0.0, 0.0, 0.0,
                       k.profit, k.mup, k.gp, k.nettPriceExcl, k.nettPriceIncl, k.nettProfit, k.nettMup, k.nettGp, 0.0, 0.0, QString(), QString(),
                       QString(), QString(), QString(), 0.0, 0.0, 0.0, 0.0});
        }
        return true;
    }

    const GrvPrintInputs& g_;
};

}  // namespace

// Works from its inputs alone, with no look-ups: the price with and without tax, then the new cost
// per unit and per pack, then profit, markup and GP against the selling price.
GrvGpFigures rep_STK299RE_LineFigures(const GrvGpLine& in) {
    GrvGpFigures f;
    const double v = vat(in.taxRate), p = in.recvPrice;
    if (in.taxIndicator == QLatin1String("I")) {
        f.priceIncl = p;
        f.priceExcl = p == 0 ? p : sg_RoundTo(2, p / v);
    } else {
        f.priceExcl = p;
        f.priceIncl = p == 0 ? p : sg_RoundTo(2, p * v);
    }
    // The stored cost is per single unit, so a pack of 12 at 2.5 costs 30. This branch multiplies
    // by the line's own units, the other one by the pack units from the cost look-up.
    if (in.stored) {
        f.unitCost = in.storedUnitCost;
        f.unitCostIncl = sg_RoundTo(5, f.unitCost * v);
        f.packCost = f.unitCost * in.units;
        f.packCostIncl = sg_RoundTo(5, f.packCost * v);
    } else {
        // Free goods count in the quantity, which spreads the amount paid over more units. For
        // packs of 6 with 10 received, 2 free and a total of 360, qty is 12 and units is 72.
        const double qty = in.recvQty + in.recvFreeQty, units = double(in.units) * qty;
        const double totalExcl = in.taxIndicator == QLatin1String("I") ? in.recvTotal - in.recvTax : in.recvTotal;
        // The receipt's own cost per unit, 360 / 12 / 6 = 5 in that case. A zero total, quantity
        // or pack size gives 0 instead of a division by zero.
        const double own = totalExcl != 0 && qty != 0 && in.units != 0 ? sg_RoundTo(5, totalExcl / qty / in.units) : 0;
        // An item not on file has no current cost: the receipt's own cost stands.
        const double current = in.itemFound && in.avgCostExcl != 0 ? in.avgCostExcl / in.packUnits : 0;
        // With no stock on hand, or a negative count, there is nothing to average with, so the
        // receipt's own cost becomes the new one.
        if (in.onHand <= 0 || !in.itemFound) {
            f.unitCost = own;
        } else {
            // Weighted average of the stock on hand and the goods received, in single units. With
            // 28 on hand at 4 and 72 received for 360 this is (112 + 360) / 100 = 4.72, and a pack
            // of 6 then costs 28.32.
            const double num = in.onHand * current + totalExcl, den = in.onHand + units;
            f.unitCost = num != 0 && den != 0 ? sg_RoundTo(5, num / den) : 0;
        }
        f.unitCostIncl = sg_RoundTo(5, f.unitCost * v);
        f.packCost = sg_RoundTo(5, in.packUnits * f.unitCost);
        f.packCostIncl = sg_RoundTo(5, f.packCost * v);
    }
    const double s = in.sellExcl, a = f.packCost, r = in.rebate, q = in.recvQty;
    // Also guards the divisions by s below. Without a selling price the profit and nett fields,
    // the nett prices included, keep the values GrvGpFigures starts with.
    if (s != 0) {
        f.profit = s - a;
        f.totalProfit = f.profit * q;
        // The nett price is the new pack cost less the rebate. Selling at 35.4 with cost 28.32 and
        // rebate 1.77 gives profit 7.08, nett price 26.55 and nett profit 8.85.
        f.nettPriceExcl = a - r;
        f.nettPriceIncl = sg_RoundTo(2, f.nettPriceExcl * v);
        f.nettProfit = f.profit + r;
        f.totalNettProfit = f.nettProfit * q;
        // Markup is taken on cost and GP on the selling price. The same figures give markup 25%
        // and GP 20%, and after the rebate 31.25% and 25%.
        if (f.profit != 0 && a != 0) f.mup = sg_RoundTo(2, f.profit / a * 100);
        // This divides by the cost before the rebate; rep_STK299RE_LinkFigures divides its nett
        // markup by the cost after it.
        if (f.nettProfit != 0 && a != 0) f.nettMup = sg_RoundTo(2, f.nettProfit / a * 100);
        if (f.profit != 0) f.gp = sg_RoundTo(2, f.profit / s * 100);
        if (f.nettProfit != 0) f.nettGp = sg_RoundTo(2, f.nettProfit / s * 100);
    }
    return f;
}

// Prices another pack size from the received line, so lineFigures must already hold that line's
// unit costs. The total fields are not set, as no quantity is involved.
GrvGpFigures rep_STK299RE_LinkFigures(const GrvGpLine& line, const GrvGpFigures& lineFigures, const GrvGpLinkItem& item) {
    GrvGpFigures k;
    const double v = vat(line.taxRate), l = item.units, m = line.units, s = item.sellExcl;
    // Scales the rebate from the line's pack to this one: 3 on a pack of 6 becomes 6 on a pack of
    // 12. Zero units on the line give no rebate, which avoids dividing by zero.
    const double r = line.rebate != 0 && m != 0 ? sg_RoundTo(2, line.rebate / m * l) : 0;
    k.packCost = l * lineFigures.unitCost;
    k.packCostIncl = l * lineFigures.unitCostIncl;
    // Percentages have three decimals here and two for the received line. A pack of 12 at a unit
    // cost of 4.72 costs 56.64; sold at 75.52 it gives profit 18.88, markup 33.333 and GP 25.
    if (s != 0) {
        k.profit = s - k.packCost;
        if (k.profit != 0 && k.packCost != 0) k.mup = sg_RoundTo(3, k.profit / k.packCost * 100);
        if (k.profit != 0) k.gp = sg_RoundTo(3, k.profit / s * 100);
        k.nettPriceExcl = k.packCost - r;
        k.nettPriceIncl = sg_RoundTo(2, k.nettPriceExcl * v);
        k.nettProfit = sg_RoundTo(2, k.profit + r);
        if (k.nettProfit != 0 && k.nettPriceExcl != 0) k.nettMup = sg_RoundTo(3, k.nettProfit / k.nettPriceExcl * 100);
        if (k.nettProfit != 0) k.nettGp = sg_RoundTo(3, k.nettProfit / s * 100);
    }
    return k;
}

// The reads and the supplier look-up come before the work tables are created, so their failure
// ends the print with an empty result and no tables. The header row is added after the lines
// because it carries their totals.
PrintOutcome rep_STK299RE_Print(const PrintJob& job) {
    const GrvPrintInputs g = grv_Inputs(job);
    // The header with the supplier's business address (creditor-share branch).
    const auto head = grv_Rows(grv_AddressedHeadSQL(g), {"900001", "STKGRVHead", "repSTK299RA", "rep_STK299RA_ReadGRV"});
    if (!head) return {};
    if (head->rowCount() == 0) return grv_Nothing(kGrvNoHeader);
    const auto lines = grv_Rows(QStringLiteral("SELECT * FROM STKGRVDetl WITH (NOLOCK)  ") + grv_Where(g, false) + QStringLiteral(" ORDER BY [LineNo], RecID "),
                                {"900002", "STKGRVDetl", "repSTK299RA", "rep_STK299RA_ReadGRV"});
    if (!lines) return {};
    if (lines->rowCount() == 0) return grv_Nothing(kGrvNoLines);
    QString name;
    try {
        crd_GetCreditorName(g.account, name);
    } catch (const CrdLookupError& e) {
        sg_ShowError(QStringLiteral("900001"), e.message(), QLatin1String(kUnit), QStringLiteral("rep_STK299RE_Create_Header"));
        return {};
    }

    GrvWorkTables tables{{"STK299REHD", &kHeader}, {"STK299REDT", &kLines}};
    if (!tables.create()) return {};
    WindowWorkTable& hd = tables[0];
    WindowWorkTable& dt = tables[1];
    sg_ClearSQL();
    Totals totals;
    Run run(g);
    if (!run.lines(*head, *lines, dt, totals)) {
        // No report on part of the lines.
        sg_ClearSQL();
        return {};
    }
    const brt::db::ResultSet& h = *head;
    const auto t = [&](const char* c) { return grv_Text(h, 0, c); };
    // A share of the sales at selling price. When no line had a selling price, sales is 0 and so
    // is the result, instead of a division by zero.
    const auto pct = [&](double v) { return v != 0 && totals.sales != 0 ? sg_RoundTo(2, v / totals.sales * 100) : 0.0; };
    const double nett = totals.profit + totals.rebates;
    hd.AddRow({t("Account"), name, t("BusAddress1"), t("BusAddress2"), t("BusAddress3"), t("BusAddress4"), t("BusPostCode"), t("GRVNo"), t("GRVDate"),
               t("DocNo"), t("DocType"), t("DocReference"), t("OrderNo"), t("GRVStatus"), t("TaxIndicator"), t("WH"), QString(), QString(), QString(),
               t("AuthDate"), t("AuthUser"), grv_Number(h, 0, "GRVTotalExcl"), grv_Number(h, 0, "GRVTotalIncl"), grv_Number(h, 0, "GRVTax"),
               totals.lines, totals.profit, pct(totals.profit), totals.rebates, nett, pct(nett)});
    return grv_RunReport(job, QStringLiteral("STK299E"), tables, {0, 1});
}

BRT_PRINTS(repSTK299RE) { prt_RegisterPrintUnit(QLatin1String(kUnit), &rep_STK299RE_Print); }
