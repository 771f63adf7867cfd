// The GRV lines against open sales orders ("S/Orders Items"): for every
// line of a GRV the customers' orders that still wait for its item, so the
// goods can be set aside for them, template STK299K. The print unit
// "repSTK299RK".
#include "printing/GrvSheets.h"
#include "printing/PrintRegistry.h"

#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"

namespace {

// The name serves twice: it registers the unit at the end and marks the source of both reads in
// their descriptors.
const char* const kUnit = "repSTK299RK";

// The column order is a contract with AddRow below, which passes its 18 values by position. A
// column moved or inserted here needs the same change there, or values land under the wrong name.
const std::vector<WorkColumn> kRows = {
    {"Account", "C", 10},   {"Name", "C", 50},      {"GRVNo", "C", 10},       {"GRVDate", "C", 10}, {"StockCode", "C", 25},
    {"LinkCode", "C", 10},  {"Description1", "C", 150}, {"RecvQty", "F", 0},  {"TxTp", "C", 6},     {"OrdNo", "C", 15},
    {"OrdAccount", "C", 20}, {"OrdName", "C", 50},  {"OrdDate", "C", 10},     {"OrdQty", "F", 0},   {"InvQty", "F", 0},
    {"BalQty", "F", 0},     {"DispQty", "F", 0},    {"GRVQty", "F", 0},
};

// The statements are joined as text, so each runtime value that this unit adds itself goes through
// here.
QString q(const QString& v) { return sg_Quoted(v); }

}  // namespace

PrintOutcome rep_STK299K(const PrintJob& job) {
    const GrvPrintInputs g = grv_Inputs(job);
    // The inner join takes the supplier from the creditor branch, so a GRV line without a matching
    // master row drops out of the list.
    const auto lines = grv_Rows(QStringLiteral("SELECT T0.*, T1.[Name]  FROM STKGRVDetl T0 WITH (NOLOCK)  INNER JOIN CRDMaster T1 WITH "
                                               "(NOLOCK)  ON T1.CO = T0.CO  AND T1.Branch = ") +
                                    q(gCreditorBranch) + QStringLiteral(" AND T1.Account = ") + q(g.account) +
                                    grv_Where(g, true, QStringLiteral("T0.")) + QStringLiteral(" ORDER BY T0.RecID"),
                                {"900001", "STKGRVDetl", kUnit, "repK_STK299RK_ReadGRV"});
    // A failed read gives an empty outcome, while a read that finds no line gives the no-detail
    // message. Both leave before a work table is created.
    if (!lines) return {};
    if (lines->rowCount() == 0) return grv_Nothing(kGrvNoDetail);
    GrvWorkTables tables{{"STK299RK", &kRows}};
    if (!tables.create()) return {};
    WindowWorkTable& rk = tables[0];
    sg_ClearSQL();
    const brt::db::ResultSet& l = *lines;
    // Each GRV line runs its own order query. An item standing on two lines is looked up twice, so
    // 3 waiting orders give 6 rows.
    for (int r = 0; r < l.rowCount(); ++r) {
        const auto t = [&](const char* c) { return grv_Text(l, r, c); };
        const double recv = grv_Number(l, r, "RecvQty");
        // The status is text: a closed order is "9".
        const auto orders = grv_Rows(
            QStringLiteral("SELECT T1.Account, T1.Name, T1.TranDate, T1.DocNo, T0.DispatchQty,  T0.StockCode, T0.LinkCode, T0.Description1, "
                           "T0.Quantity, T0.QtyInvoice, T0.QtyBalance  FROM ORDDetails T0 WITH (NOLOCK)  INNER JOIN ORDHeader T1 WITH "
                           "(NOLOCK)  ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.TxTp = T0.TxTp AND T1.DocNo = T0.DocNo WHERE T0.CO = ") +
                q(gCO) + QStringLiteral(" AND T0.Branch = ") + q(gDebtorBranch) + QStringLiteral(" AND T0.TxTp = ") + q(QStringLiteral("DEBSOR")) +
                QStringLiteral(" AND T0.StockCode = ") + q(t("StockCode")) + QStringLiteral(" AND T0.LinkCode = ") + q(t("LinkCode")) +
                QStringLiteral(" AND T1.Status <> '9' AND T0.QtyBalance > 0  ORDER BY T1.TranDate, T0.DocNo, T0.RecID"),
            {"999999", "ORDDetails", kUnit, ""});
        if (!orders) {
            // A partial list is no list: nothing prints after a failed read.
            sg_ClearSQL();
            return {};
        }
        const brt::db::ResultSet& o = *orders;
        for (int k = 0; k < o.rowCount(); ++k) {
            const auto u = [&](const char* c) { return grv_Text(o, k, c); };
            // One row per waiting order: t reads the GRV line, u the order. A receipt of 10
            // against balances of 4 and 8 gives two rows that both carry 10, so adding up RecvQty
            // over the rows would count it twice. A line without waiting orders adds no row.
            rk.AddRow({t("Account"), t("Name"), t("GRVNo"), t("GRVDate"), u("StockCode"), u("LinkCode"), u("Description1"), recv, t("TxTp"),
                       u("DocNo"), u("Account"), u("Name"), u("TranDate"), grv_Number(o, k, "Quantity"), grv_Number(o, k, "QtyInvoice"),
                       grv_Number(o, k, "QtyBalance"), grv_Number(o, k, "DispatchQty"), recv});
        }
    }
    // This is also reached with an empty table, when no order waits for the items.
    return grv_RunReport(job, QStringLiteral("STK299K"), tables, {0});
}

BRT_PRINTS(repSTK299RK) { prt_RegisterPrintUnit(QLatin1String(kUnit), &rep_STK299K); }
