// The receiving sheet (F2 of the GRV print utility): the lines the clerk
// receives, the lines not ordered or invoiced above their order, and the
// returned lines; template STK299A.
#include "printing/GrvPrint.h"
#include "printing/PrintRegistry.h"

#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysLoadData.h"
#include "reporting/lookups/SysCrd.h"

namespace {

const QString kUnit = QStringLiteral("repSTK299RA");

// Rows are added by position, so the header row that rep_STK299A adds last must list its values in
// this order, and a column added or moved here has to be matched there. DetLines and ShtLines take
// the two loop counters, and NotLines is filled with 0.
const std::vector<WorkColumn> kHeader = {
    {"Account", "C", 10},  {"Name", "C", 50},     {"GRVNo", "C", 10},   {"GRVDate", "C", 10},   {"DocNo", "C", 20},   {"DocType", "C", 1},
    {"DocReference", "C", 20}, {"OrderNo", "C", 10}, {"GRVStatus", "C", 1}, {"TaxIndicator", "C", 1}, {"WH", "C", 10}, {"WHName", "C", 20},
    {"BuyerCode", "C", 10}, {"BuyerName", "C", 50}, {"DetLines", "I", 0}, {"ShtLines", "I", 0}, {"NotLines", "I", 0},
};
// Holds the ordered lines, including those invoiced above their order; for these BalQty is the
// excess, otherwise 0. PrintCode is worked out by grv_PrintCode from the stock and link codes.
const std::vector<WorkColumn> kDetail = {
    {"GRVNo", "I", 0},    {"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"PrintCode", "C", 25}, {"Description1", "C", 150},
    {"RecvQty", "F", 0},  {"InvQty", "F", 0},     {"OrdQty", "F", 0},    {"BalQty", "F", 0},     {"InvPrice", "F", 0},
    {"Barcode", "C", 25}, {"SuppCode", "C", 25},  {"ScaleType", "C", 1}, {"RecvWeight", "F", 0}, {"InvWeight", "F", 0},
};
// The not-ordered quantities and the returned lines.
const std::vector<WorkColumn> kQuantities = {
    {"GRVNo", "I", 0},  {"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"Description1", "C", 150}, {"RecvQty", "F", 0}, {"InvQty", "F", 0},
    {"OrdQty", "F", 0}, {"BalQty", "F", 0},     {"InvPrice", "F", 0},  {"Barcode", "C", 25},       {"SuppCode", "C", 25},
};

// Both reads come before the work tables are created, so a GRV without a header or lines leaves no
// tables behind. An empty PrintOutcome means a step failed, while grv_Nothing carries the reason
// when the read worked but found no rows.
PrintOutcome rep_STK299A(const PrintJob& job) {
    const GrvPrintInputs in = grv_Inputs(job);
    const QString readGrv = QStringLiteral("rep_STK299RA_ReadGRV");
    brt::db::ResultSet head, lines;
    // No header or no line: no sheet; the utility says which.
    if (!grv_Read(grv_HeadSQL(in), QStringLiteral("900001"), QStringLiteral("STKGRVHEAD"), kUnit, readGrv, head)) return {};
    if (head.rowCount() == 0) return grv_Nothing(kGrvNoHeader);
    if (!grv_Read(grv_LinesSQL(in), QStringLiteral("900002"), QStringLiteral("STKGRVDETL"), kUnit, readGrv, lines)) return {};
    if (lines.rowCount() == 0) return grv_Nothing(kGrvNoLines);
    // The order here fixes the indexes used below: 0 header, 1 detail, 2 not ordered, 3 returns.
    GrvWorkTables t{{"STK299RAHD", &kHeader}, {"STK299RADT", &kDetail}, {"STK299RACLNOTORD", &kQuantities}, {"STK299RARTN", &kQuantities}};
    sg_ClearSQL();
    if (!t.create()) return {};
    int detLines = 0, shtLines = 0;
    for (int r = 0; r < lines.rowCount(); ++r) {
        const auto v = [&](const char* c) { return lines.value(r, QLatin1String(c)); };
        // Counted before any branching, so returned and not-ordered lines are part of DetLines
        // too.
        ++detLines;
        const double ordered = v("OrderQty").toDouble(), invoiced = v("InvQty").toDouble();
        // Builds the row for both kQuantities tables in their column order. Only the ordered and
        // balance quantities differ by caller; the rest comes from the current line.
        const auto quantities = [&](double ordQty, double balQty) {
            return std::vector<QVariant>{v("GRVNo"),  v("StockCode"), v("LinkCode"), v("Description1"), v("RecvQty"), invoiced,
                                         ordQty,      balQty,         v("InvPrice"), v("Barcode"),      v("SuppCode")};
        };
        // A returned line leaves the loop here, so it is never tested against its order and does
        // not raise shtLines.
        if (v("ReturnLine").toString() == QLatin1String("Y")) {
            t[3].AddRow(quantities(ordered, 0));
            continue;
        }
        double balance = 0;
        // With 10 ordered and 12 invoiced, the balance is 2 and the line goes to both the
        // not-ordered and the detail table. With 0 ordered and 5 invoiced, the balance is 5 and it
        // goes to the not-ordered table alone. With 10 ordered and 8 invoiced, the balance stays 0
        // and it is a detail row only.
        if (ordered == 0 || invoiced > ordered) {
            balance = ordered == 0 ? invoiced : invoiced - ordered;
            t[2].AddRow(quantities(0, balance));
            ++shtLines;
            if (ordered == 0) continue;
        }
        t[1].AddRow({v("GRVNo"), v("StockCode"), v("LinkCode"), grv_PrintCode(v("StockCode").toString(), v("LinkCode").toString()),
                     v("Description1"), v("RecvQty"), invoiced, ordered, balance, v("InvPrice"), v("Barcode"), v("SuppCode"), v("ScaleType"),
                     v("RecvWeight"), v("InvWeight")});
    }
    const auto h = [&](const char* c) { return head.value(0, QLatin1String(c)); };
    QString name, whName, buyer, buyerName;
    // The buyer's name is taken from the shared gRetText right after crd_GetAccountBuyer, so
    // another lookup placed between the two could replace it.
    if (!grv_Guard(kUnit, QStringLiteral("rep_STK299RA_Create_Header"), [&] {
            crd_GetCreditorName(h("Account").toString(), name);
            sld_GetWHName(h("WH").toString(), gStockBranch, gCO, whName);
            crd_GetAccountBuyer(h("Account").toString(), buyer);
            buyerName = gRetText[1];
        })) {
        sg_ClearSQL();
        return {};
    }
    // Added after the loop because the line counts are not known earlier.
    t[0].AddRow({h("Account"), name, h("GRVNo").toString(), h("GRVDate"), h("DocNo"), h("DocType"), h("DocReference"), h("OrderNo").toString(),
                 h("GRVStatus"), h("TaxIndicator"), h("WH"), whName, buyer, buyerName, detLines, shtLines, 0});
    // A failing batch names the print; later errors name their own.
    gPendingLogText = QStringLiteral("rep_STK299A");
    PrintOutcome out = grv_RunReport(job, QStringLiteral("STK299A"), t, {0, 1, 2}, QStringLiteral("Receiving Sheet"));
    gPendingLogText.clear();
    return out;
}

}  // namespace

BRT_PRINTS(repSTK299RA) { prt_RegisterPrintUnit(QStringLiteral("repSTK299RA"), rep_STK299A); }
