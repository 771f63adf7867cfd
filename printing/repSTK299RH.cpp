// The GRV quantities print (F7 "GRV Quantities"): every scanned line of a
// GRV with its received, invoiced, ordered and scanned quantities, a mark
// where they disagree and the line's state, template STK299H. The print
// unit "repSTK299RH".
#include "printing/GrvSheets.h"
#include "printing/PrintRegistry.h"

#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"

namespace {

const char* const kUnit = "repSTK299RH";
// Both reads give this routine in their error details; the codes 900001 and 900002 tell them
// apart.
const char* const kRead = "repH_STK299RH_ReadGRV";

const std::vector<WorkColumn> kHeader = {
    {"Account", "C", 10},   {"Name", "C", 50},         {"GRVNo", "C", 10},        {"GRVDate", "C", 10},   {"DocNo", "C", 20},
    {"DocType", "C", 1},    {"DocReference", "C", 20}, {"OrderNo", "C", 10},      {"GRVStatus", "C", 1},  {"TaxIndicator", "C", 1},
    {"WH", "C", 10},        {"WHName", "C", 20},       {"BuyerCode", "C", 10},    {"BuyerName", "C", 50}, {"DetLines", "I", 0},
    {"ShtLines", "I", 0},   {"NotLines", "I", 0},
};
// repH_STK299H fills these by position, so the order must match its AddRow. BalQty is written as 0
// on every row.
const std::vector<WorkColumn> kLines = {
    {"GRVNo", "I", 0},     {"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"PrintCode", "C", 25}, {"Description1", "C", 150},
    {"RecvQty", "F", 0},   {"InvQty", "F", 0},     {"OrdQty", "F", 0},    {"BalQty", "F", 0},     {"ScanQty", "F", 0},
    {"Status", "C", 20},   {"InvPrice", "F", 0},   {"Barcode", "C", 25},  {"SuppCode", "C", 25},  {"Warning", "C", 3},
};

}  // namespace

// Leaves the mark off only when the received, invoiced and ordered quantities are exactly equal:
// 10, 10 and 12 give the mark, 10, 10 and 10 an empty text. The scanned quantity is not compared
// here; it shows through repH_STK299RH_Status.
QString repH_STK299RH_Warning(double recvQty, double invQty, double ordQty) {
    return recvQty != invQty || recvQty != ordQty || invQty != ordQty ? QStringLiteral("***") : QString();
}

// Three rules apply, each overriding the one before: nothing received, then the scan code, then
// nothing scanned. With 0 received, 3 scanned and code 4 the state is Not.On.GRV; with 0 scanned
// it is Not.Scanned whatever the code. A line both received and scanned, with a code outside the
// table, gets an empty state.
QString repH_STK299RH_Status(double recvQty, double scanQty, const QString& scanStatus) {
    static const std::pair<const char*, const char*> kStates[] = {
        {"1", "Short.Del"}, {"2", "Over.Del"}, {"3", "Not.Ord"}, {"4", "Not.On.GRV"}, {"5", "Not.On.GRV"}};
    QString status = recvQty == 0 ? QStringLiteral("Not.Recv") : QString();
    for (const auto& [code, text] : kStates)
        if (scanStatus.trimmed() == QLatin1String(code)) status = QLatin1String(text);
    return scanQty == 0 ? QStringLiteral("Not.Scanned") : status;
}

// Reads the header and the scanned lines and looks up the names before it creates the work tables,
// so a failure in any of these leaves no tables behind.
PrintOutcome repH_STK299H(const PrintJob& job) {
    const GrvPrintInputs g = grv_Inputs(job);
    const auto head = grv_Rows(QStringLiteral("SELECT * FROM STKGRVHEAD WITH (NOLOCK) ") + grv_Where(g, true),
                               {"900001", "STKGRVHEAD", kUnit, kRead});
    if (!head) return {};
    if (head->rowCount() == 0) return grv_Nothing(kGrvNoHeader);
    // Only lines with a scan row come back, once per scan row.
    const auto lines = grv_Rows(QStringLiteral("SELECT T0.*, T1.ScanQty, T1.Status  FROM STKGRVDetl T0 WITH (NOLOCK)  RIGHT JOIN STKGRVDScan T1 "
                                               "WITH (NOLOCK)  ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.TxTp = T0.TxTp AND "
                                               "T1.GRVNo = T0.GRVNo AND T1.StockCode = T0.StockCode AND T1.LinkCode = T0.LinkCode") +
                                    grv_Where(g, false, QStringLiteral("T0.")) + QStringLiteral(" ORDER BY T0.RecID, T1.RecID"),
                                {"900002", "STKGRVDETL", kUnit, kRead});
    if (!lines) return {};
    // A GRV whose lines were never scanned also ends here, since the join returns nothing for it.
    // Scan rows without a detail line drop out as well: the filter tests T0 columns, which are
    // NULL there, and a comparison with NULL is never true.
    if (lines->rowCount() == 0) return grv_Nothing(kGrvNoLines);
    const brt::db::ResultSet& h = *head;
    const auto t = [&](const char* c) { return grv_Text(h, 0, c); };
    const auto parties = grv_Parties(g.account, t("WH"), kUnit);
    if (!parties) return {};

    GrvWorkTables tables{{"STK299RHHD", &kHeader}, {"STK299RHDT", &kLines}};
    if (!tables.create()) return {};
    WindowWorkTable& hd = tables[0];
    WindowWorkTable& dt = tables[1];
    sg_ClearSQL();
    const brt::db::ResultSet& l = *lines;
    for (int r = 0; r < l.rowCount(); ++r) {
        // DetLines takes the number of rows read, not of rows written here. A detail line with two
        // scan rows therefore prints twice and counts as two.
        if (grv_Text(l, r, "ReturnLine") == QLatin1String("Y")) continue;
        const double recv = grv_Number(l, r, "RecvQty"), inv = grv_Number(l, r, "InvQty"), ord = grv_Number(l, r, "OrderQty");
        const double scan = grv_Number(l, r, "ScanQty");
        const QString stock = grv_Text(l, r, "StockCode"), link = grv_Text(l, r, "LinkCode");
        dt.AddRow({t("GRVNo").toInt(), stock, link, grv_PrintCode(stock, link), grv_Text(l, r, "Description1"), recv, inv, ord, 0.0, scan,
                   repH_STK299RH_Status(recv, scan, grv_Text(l, r, "Status")), grv_Number(l, r, "InvPrice"), grv_Text(l, r, "Barcode"),
                   grv_Text(l, r, "SuppCode"), repH_STK299RH_Warning(recv, inv, ord)});
    }
    // Return lines count among the detail lines.
    hd.AddRow({g.account, parties->name, t("GRVNo"), t("GRVDate"), t("DocNo"), t("DocType"), t("DocReference"), t("OrderNo"), t("GRVStatus"),
               t("TaxIndicator"), t("WH"), parties->whName, parties->buyerCode, parties->buyerName, l.rowCount(), 0, 0});
    gPendingLogText = QStringLiteral("repH_STK299H");
    return grv_RunReport(job, QStringLiteral("STK299H"), tables, {0, 1});
}

BRT_PRINTS(repSTK299RH) { prt_RegisterPrintUnit(QLatin1String(kUnit), &repH_STK299H); }
