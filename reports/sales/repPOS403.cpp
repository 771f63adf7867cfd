/*
 * Builds and prints one report run: a grouped read of DOCDetails for a single stock item is copied
 * into a work table, which is then printed. repPOS403_Run drives one ReportPrintFlow through
 * begin, create, fill and print; filling and printing each need the step before to have succeeded,
 * while the clean-up runs either way. repPOS403_Print is the entry for callers that leave their
 * inputs in the globals.
 */
#include "reports/sales/repPOS403.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/TenderReports.h"
#include "reports/sales/TillReports.h"

// repPOS403_Print copies the first four into a job; the last is an output that each run sets from
// its flow.
QString gPos403Branch, gPos403BranchName, gPos403FromDate, gPos403ToDate, gPos403TempTable;

namespace {

// extractData lists its values in this same order, so a column added, dropped or moved here needs
// the same change there.
const std::vector<WorkColumn> kColumns{{"TranDate", "C", 10},      {"TillNo", "C", 5},        {"StockCode", "C", 25},
                                       {"Description1", "C", 150}, {"SupplierCode", "C", 25}, {"Supplier", "C", 50},
                                       {"Quantity", "F", 0},       {"PriceIncl", "F", 0},     {"LineTotalIncl", "F", 0}};

bool createTable(ReportPrintFlow& flow) { return flow.BeginWorkTable(kColumns); }

// The item's sales per day, till, voucher (tile size), network (tile grade)
// and price; returns count against sales.
bool extractData(ReportPrintFlow& flow, const Pos403Job& job) {
    // PriceIncl is a group key, not a sum, so one voucher sold at two prices on the same day and
    // till gives two rows.
    QString sql = QStringLiteral("SELECT TranDate, TillNo, StockCode, Description1, TileSize, TileGrade, PriceIncl, ") +
                  sal_SignedSum(QStringLiteral("Quantity"), QStringLiteral("TxTp")) + QStringLiteral(" AS Quantity, ") +
                  sal_SignedSum(QStringLiteral("LineTotalIncl"), QStringLiteral("TxTp")) +
                  QStringLiteral(" AS LineTotalIncl FROM DOCDetails WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO);
    if (job.branch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND SourceBranch = ") + sg_Quoted(job.branch);
    // Both end dates are included. The item code is looked up without the job's branch, so a run
    // over *ALL* branches still filters on one code.
    sql += QStringLiteral(" AND TranDate >= ") + sg_Quoted(job.fromDate) + QStringLiteral(" AND TranDate <= ") + sg_Quoted(job.toDate) +
           QStringLiteral(" AND StockCode = ") + sg_Quoted(sfbrt_GetParamValue(QStringLiteral("BRANCH"), 107).trimmed()) +
           QStringLiteral(" GROUP BY TranDate, TillNo, StockCode, Description1, TileSize, TileGrade, PriceIncl "
                          "ORDER BY TileSize, TranDate, TillNo");
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DOCDetails :-") + QLatin1Char('\r') + e.message(),
                     QStringLiteral("repPOS403"), QStringLiteral("repPOS403_Extract_Data"));
        return false;
    }
    for (int r = 0; r < rs.rowCount(); ++r) {
        // The voucher (tile size) and network (tile grade) fill the supplier columns.
        const auto v = [&](const char* c) { return rs.value(r, c); };
        if (!flow.AddWorkValues(tnd_Row(kColumns, {v("TranDate"), v("TillNo"), v("StockCode"), v("Description1"), v("TileSize"),
                                                   v("TileGrade"), v("Quantity"), v("PriceIncl"), v("LineTotalIncl")})))
            return false;
    }
    // SupplierCode holds the voucher here, so the table is ordered by day, till and voucher,
    // whereas the read was sorted by voucher first.
    return flow.EndWorkTable(QStringLiteral(" ORDER BY [TranDate], [TillNo], [SupplierCode] "));
}

}  // namespace

bool repPOS403_Run(const Pos403Job& job) {
    ReportPrintFlow flow(QStringLiteral("POS403"));
    flow.Begin();
    gPos403TempTable = flow.WorkTable();
    // A table not made, a failed read or a failed fill ends the run unprinted.
    bool ok = createTable(flow) && extractData(flow, job);
    if (ok) {
        flow.Line(QStringLiteral("Branch"), job.branchName);
        flow.Line(QStringLiteral("Date Range"), job.fromDate + QStringLiteral("  -  ") + job.toDate);
        flow.Plan().outputType = job.outputType;
        ok = flow.Print(QStringLiteral("POS")).ok();
    }
    // Reached after a failure as well as after a print; ok keeps the outcome.
    flow.CleanUp();
    return ok;
}

bool repPOS403_Print() { return repPOS403_Run({gPos403Branch, gPos403BranchName, gPos403FromDate, gPos403ToDate, QString()}); }
