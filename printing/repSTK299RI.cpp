// The GRV scan sheet (F8 "Print Scan Sheet"): the items scanned for a GRV
// with the scanned, ordered and invoiced quantities and the scanner's notes
// under the GRV's header, template STK299I. The print unit "repSTK299RI".
#include "printing/GrvSheets.h"
#include "printing/PrintRegistry.h"

#include "core/SessionState.h"
#include "core/SqlBatch.h"

namespace {

const char* const kUnit = "repSTK299RI";

// One flat table carries the whole sheet, so each scanned item repeats the GRV's header values
// beside its own. rep_STK299I fills it by position.
const std::vector<WorkColumn> kScans = {
    {"Account", "C", 10},      {"Name", "C", 50},         {"GRVNo", "C", 10},    {"GRVDate", "C", 10},      {"DocNo", "C", 20},
    {"DocType", "C", 1},       {"DocReference", "C", 20}, {"OrderNo", "C", 10},  {"GRVStatus", "C", 1},     {"TaxIndicator", "C", 1},
    {"WH", "C", 10},           {"WHName", "C", 20},       {"BuyerCode", "C", 10}, {"BuyerName", "C", 50},   {"StockCode", "C", 25},
    {"LinkCode", "C", 10},     {"Description1", "C", 150}, {"ScanQty", "F", 0},   {"OrdQty", "F", 0},        {"InvQty", "F", 0},
    {"Notes", "C", 250},
};

}  // namespace

// One query brings the scans with their header, then each scan becomes one row. A failed read or
// look-up gives an empty result, and a GRV without scans gives the grv_Nothing answer.
PrintOutcome rep_STK299I(const PrintJob& job) {
    const GrvPrintInputs g = grv_Inputs(job);
    // The detail lines are not read here, so an item that was scanned but is not on the GRV still
    // prints. The inner join drops scans that have no GRV header.
    const auto scans = grv_Rows(QStringLiteral("SELECT T0.CO, T0.Branch, T0.Account, T0.GRVNo, T0.StockCode, T0.LinkCode, "
                                               " T0.Description1,T0.ScanQty, T0.OrdQty, T0.InvQty, T0.Notes,  T1.Account, T1.GRVDate, "
                                               "T1.DocNo, T1.DocType, T1.DOCReference,  T1.OrderNo, T1.GRVStatus, T1.TaxIndicator, T1.WH "
                                               "  FROM STKGRVDScan T0 WITH (NOLOCK)  INNER JOIN STKGrvHead T1 WITH (NOLOCK)  ON T1.CO = "
                                               "T0.CO AND T1.Branch = T0.Branch AND T1.TxTp = T0.TxTp AND T1.GRVNo = T0.GRVNo") +
                                    grv_Where(g, true, QStringLiteral("T0.")) + QStringLiteral(" ORDER BY T0.RecID"),
                                {"900001", "STKGRVDScan", kUnit, "repI_STK299RI_ReadGRV"});
    if (!scans) return {};
    if (scans->rowCount() == 0) return grv_Nothing(kGrvNoScans);
    const brt::db::ResultSet& s = *scans;
    // The heading of every row is the first row's.
    const QString account = grv_Text(s, 0, "Account");
    // One look-up serves all the rows, as they belong to one GRV. It reads row 0, so the check for
    // an empty result must come before it.
    const auto parties = grv_Parties(account, grv_Text(s, 0, "WH"), kUnit);
    if (!parties) return {};

    GrvWorkTables tables{{"STK299RI", &kScans}};
    if (!tables.create()) return {};
    WindowWorkTable& ri = tables[0];
    sg_ClearSQL();
    for (int r = 0; r < s.rowCount(); ++r) {
        const auto t = [&](const char* c) { return grv_Text(s, r, c); };
        // The account and the looked-up names are shared by all the rows, while the other heading
        // values are read from the row itself through t. The order must match kScans.
        ri.AddRow({account, parties->name, t("GRVNo"), t("GRVDate"), t("DocNo"), t("DocType"), t("DOCReference"), t("OrderNo"), t("GRVStatus"),
                   t("TaxIndicator"), t("WH"), parties->whName, parties->buyerCode, parties->buyerName, t("StockCode"), t("LinkCode"),
                   t("Description1"), grv_Number(s, r, "ScanQty"), grv_Number(s, r, "OrdQty"), grv_Number(s, r, "InvQty"), t("Notes")});
    }
    gPendingLogText = QStringLiteral("rep_STK299I");
    return grv_RunReport(job, QStringLiteral("STK299I"), tables, {0});
}

BRT_PRINTS(repSTK299RI) { prt_RegisterPrintUnit(QLatin1String(kUnit), &rep_STK299I); }
