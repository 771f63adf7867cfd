// The GRV print (F3 of the GRV print utility): the priced voucher, one block
// per received item with its previous receipt, its line discounts and its
// selling prices by price code, by size or by serial number on request, the
// returned lines apart and the GRV's serial numbers; in local currency or in
// the GRV's own. Templates STK299S (sizes), STK299BA (currency), STK299G
// (serial numbers), STK299B.
#include "printing/GrvPrint.h"
#include "printing/GrvItemRows.h"
#include "printing/PrintRegistry.h"

#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "reporting/lookups/SysCrd.h"

namespace {

const QString kUnit = QStringLiteral("repSTK299RB");

// The header row at the end of rep_STK299RB_Print fills these columns by position. WHName,
// BuyerCode and BuyerName are given empty strings on this print, and Addr5 takes the postal code.
const std::vector<WorkColumn> kHeader = {
    {"Account", "C", 10},     {"Name", "C", 50},         {"Addr1", "C", 50},       {"Addr2", "C", 50},       {"Addr3", "C", 50},
    {"Addr4", "C", 50},       {"Addr5", "C", 50},        {"GRVNo", "C", 10},       {"GRVDate", "C", 10},     {"DocNo", "C", 20},
    {"DocDate", "C", 10},     {"DocType", "C", 1},       {"DocReference", "C", 20}, {"DocTotalExcl", "F", 0}, {"DocTotalIncl", "F", 0},
    {"DocTax", "F", 0},       {"OrderNo", "C", 10},      {"GRVStatus", "C", 1},    {"TaxIndicator", "C", 1}, {"WH", "C", 10},
    {"WHName", "C", 20},      {"BuyerCode", "C", 10},    {"BuyerName", "C", 50},   {"AuthDate", "C", 10},    {"AuthUser", "C", 10},
    {"GRVTotalExcl", "F", 0}, {"GRVTotalIncl", "F", 0},  {"GRVTax", "F", 0},       {"GRVDiscount", "F", 0},  {"GRVLineDiscounts", "F", 0},
    {"GRVLines", "I", 0},     {"CCYCode", "C", 5},
};
// Price, discount, tax and total come from the line that GrvItemRows has worked out, while codes,
// quantities and barcode are read straight from the result set.
const std::vector<WorkColumn> kReturns = {
    {"StockCode", "C", 25},   {"LinkCode", "C", 25}, {"Description1", "C", 150}, {"RecvQty", "F", 0},  {"RecvFreeQty", "F", 0},
    {"RecvPrice", "F", 0},    {"RecvDiscount", "F", 0}, {"RecvTax", "F", 0},     {"RecvTotal", "F", 0}, {"Barcode", "C", 25},
    {"SuppCode", "C", 25},
};
const std::vector<WorkColumn> kSerials = {{"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"SerialNo", "C", 25}};

// The first match wins, so the order of the tests is a priority: a job asking for both currency
// and serial numbers gets STK299BA, and one asking for sizes gets STK299S whatever else it asks
// for. STK299B is left for a job with none of the three.
QString templateOf(const GrvPrintInputs& in) {
    if (in.sizeBreakdown()) return QStringLiteral("STK299S");
    if (in.inCurrency()) return QStringLiteral("STK299BA");
    if (in.serialBreakdown()) return QStringLiteral("STK299G");
    return QStringLiteral("STK299B");
}

// Header, lines and serial numbers are read before the work tables exist, then the rows are built,
// and the header row comes last because it needs figures gathered on the way.
PrintOutcome rep_STK299RB_Print(const PrintJob& job) {
    GrvPrintInputs in = grv_Inputs(job);
    const QString readGrv = QStringLiteral("rep_STK299RB_ReadGRV");
    brt::db::ResultSet head, lines, serials;
    if (!grv_Read(grv_AddressedHeadSQL(in), QStringLiteral("900001"), QStringLiteral("STKGRVHEAD"), kUnit, readGrv, head)) return {};
    if (head.rowCount() == 0) return grv_Nothing(kGrvNoHeader);
    // The brackets around LineNo are needed because LINENO is a reserved word in Transact-SQL. The
    // serial number query below needs them for the same reason.
    if (!grv_Read(grv_BreakdownLinesSQL(in, QStringLiteral("T0.[LineNo]")), QStringLiteral("900002"), QStringLiteral("STKGRVDETL"), kUnit, readGrv, lines)) return {};
    if (lines.rowCount() == 0) return grv_Nothing(kGrvNoLines);
    // No row count is tested here: a GRV without serial numbers is normal, and its serial table
    // simply stays empty.
    if (!grv_Read(QStringLiteral("SELECT * FROM STKGRVDSer WITH (NOLOCK)") + grv_Where(in, false) + QStringLiteral(" ORDER BY [LineNo] "),
                  QStringLiteral("900002"), QStringLiteral("STKGRVDSer"), kUnit, readGrv, serials))
        return {};
    // The detail columns depend on the item kind, so the kind given here must be the same as the
    // one given to GrvItemRows below, which fills this table.
    GrvWorkTables t{{"STK299RBHD", &kHeader}, {"STK299RBDT", &grv_ItemColumns(GrvItemKind::Print)}, {"STK299RBRTN", &kReturns},
                    {"STK299RBRSR", &kSerials}};
    sg_ClearSQL();
    if (!t.create()) return {};
    const auto h = [&](const char* c) { return head.value(0, QLatin1String(c)); };
    // Works on the tax indicator and currency rate stored on the GRV's header, and gets t[1] as
    // the table for the item rows.
    GrvItemRows items(in, GrvItemKind::Print, kUnit, h("TaxIndicator").toString(), h("CCYRate").toDouble(), t[1]);
    // The callback receives a row index into lines and the worked-out amounts for that row, and
    // adds it to the returns table. A false result from walk is carried in ok and stops the steps
    // that follow.
    bool ok = items.walk(lines, [&](int r, const GrvItemRows::Line& l) {
        const auto v = [&](const char* c) { return lines.value(r, QLatin1String(c)); };
        t[2].AddRow({v("StockCode"), v("LinkCode"), v("Description1"), v("RecvQty"), v("RecvFreeQty"), l.price, l.discount, l.tax, l.total,
                     v("Barcode"), v("SuppCode")});
    });
    // With ok in the loop condition, no serial rows are added after a failed walk.
    for (int r = 0; ok && r < serials.rowCount(); ++r)
        t[3].AddRow({serials.value(r, QStringLiteral("StockCode")), serials.value(r, QStringLiteral("LinkCode")),
                     serials.value(r, QStringLiteral("SerialNo"))});
    QString name;
    // The short circuit skips the creditor lookup when an earlier step failed, so one failure does
    // not set off a second one.
    ok = ok && grv_Guard(kUnit, QStringLiteral("rep_STK299RB_Create_Header"), [&] { crd_GetCreditorName(h("Account").toString(), name); });
    // The one exit for a failed walk or lookup: rows already batched are cleared so that they
    // cannot go out with later work.
    if (!ok) {
        sg_ClearSQL();
        return {};
    }
    // Rate, line discounts and line count are asked of items after walk has gone through the
    // lines, so this part must stay below it.
    const double rate = items.rate();
    // Converts a stored header amount when the print is in the GRV's currency and returns it
    // unchanged otherwise.
    const auto amount = [&](const char* c) { return in.inCurrency() ? grv_Convert(h(c).toDouble(), rate) : h(c).toDouble(); };
    t[0].AddRow({h("Account"), name, h("BusAddress1"), h("BusAddress2"), h("BusAddress3"), h("BusAddress4"), h("BusPostCode"),
                 h("GRVNo").toString(), h("GRVDate"), h("DocNo"), h("DocDate"), h("DocType"), h("DocReference"), amount("DocTotalExcl"),
                 amount("DocTotalIncl"), amount("DocTax"), h("OrderNo").toString(), h("GRVStatus"), h("TaxIndicator"), h("WH"), QString(),
                 QString(), QString(), h("AuthDate"), h("AuthUser"), amount("GRVTotalExcl"), amount("GRVTotalIncl"), amount("GRVTax"),
                 h("GRVDiscount"), items.lineDiscounts(), items.lineCount(), h("CCYCode")});
    // The template is chosen from the same inputs that shaped the rows, so the two agree.
    return grv_RunReport(job, templateOf(in), t, {0, 1, 2, 3}, QStringLiteral("GRV"));
}

}  // namespace

BRT_PRINTS(repSTK299RB) { prt_RegisterPrintUnit(QStringLiteral("repSTK299RB"), rep_STK299RB_Print); }
