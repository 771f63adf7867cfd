/*
 * Prints the purchase order lines whose ordered and received quantities differ, valued at the
 * order prices. PrintBackOrderList drives the run: it builds a job from the gBO variables, has
 * CreateBackOrderTable start the work table, and lets Extract_Data fill it from one query before
 * printing. All three share one ReportPrintFlow, which owns the table, so they have to run in that
 * order on the same object.
 */
#include "reports/purchasing/repRPU007.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reports/purchasing/OrderCycles.h"

// The first three are inputs and must be set before PrintBackOrderList is called; gBOTable is an
// output, written when the table is created.
QString gBOAccount, gBOName, gBOBranch, gBOTable;

namespace {

// Order numbers are kept as text: a branch may number its orders with a prefix.
const std::vector<WorkColumn> kColumns{
    {"Account", "C", 20},      {"Name", "C", 50},         {"OrderNo", "C", 20},     {"OrderDate", "C", 10},
    {"StockCode", "C", 25},    {"LinkCode", "C", 25},     {"PrintCode", "C", 25},   {"Description1", "C", 150},
    {"Quantity", "F", 0},      {"GRVQuantity", "F", 0},   {"BalanceQty", "F", 0},   {"PriceExcl", "F", 0},
    {"PriceIncl", "F", 0},     {"TotalExcl", "F", 0},     {"TotalIncl", "F", 0}};

}  // namespace

// The name is stored before the table is begun, so gBOTable is set even if creation fails.
bool CreateBackOrderTable(ReportPrintFlow& flow) {
    gBOTable = flow.WorkTable();
    return flow.BeginWorkTable(kColumns);
}

// Supplier names are looked up under gCreditorBranch, not under the branch of the order. As that
// join is an inner one, orders of a supplier missing there are left out.
bool Extract_Data(ReportPrintFlow& flow, const BackOrderJob& job) {
    QString sql = QStringLiteral(
                      "SELECT T0.Account, T0.OrderNo, T0.StockCode, T0.LinkCode, T0.Description1, T0.Quantity, T0.GRVQuantity, "
                      "T0.PriceExcl, T0.PriceIncl, T2.Name, T1.Status, T1.OrderDate FROM PUROrdDet T0 WITH (NOLOCK) INNER JOIN "
                      "PUROrdHdr T1 WITH (NOLOCK) ON (T1.CO = T0.CO) AND (T1.Branch = T0.Branch) AND (T1.Account = T0.Account) "
                      "AND (T1.OrderNo = T0.OrderNo) INNER JOIN CRDMaster T2 WITH (NOLOCK) ON (T2.CO = T0.CO) AND (T2.Account = "
                      "T0.Account) AND (T2.Branch = ") +
                  sg_Quoted(gCreditorBranch) + QStringLiteral(") WHERE T0.CO = ") + sg_Quoted(gCO);
    // The branch chosen on the form is the branch whose orders are listed.
    if (job.branch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(job.branch);
    if (!job.account.trimmed().isEmpty()) sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(job.account.trimmed());
    // The test is <> 0 and not > 0, so a line received in excess is listed as well: 10 ordered and
    // 12 received gives a balance of -2 and negative totals.
    sql += QStringLiteral(" AND (T0.Quantity - T0.GRVQuantity) <> 0 AND T1.Status = 'P' ORDER BY T0.Account, T0.OrderNo, "
                          "T0.Branch, T0.RecID");
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("209-01"), QStringLiteral("SQL Error on Table: PUROrdDet :-\r") + e.message(),
                     QStringLiteral("repRPU007"), QStringLiteral("Extract_Data"));
        return false;
    }
    for (int r = 0; r < rs.rowCount(); ++r) {
        const auto text = [&](const char* c) { return rs.value(r, c).toString(); };
        const auto num = [&](const char* c) { return rs.value(r, c).toDouble(); };
        // With 10 ordered, 4 received and a price of 25, the balance is 6 and the line total 150;
        // the totals value what is outstanding, not the whole order.
        const double balance = num("Quantity") - num("GRVQuantity");
        const QString link = text("LinkCode");
        // The values follow the order of kColumns, with which pur_WorkRow pairs them. PrintCode is
        // the link code, or the stock code where the link code is blank.
        const QVariantList values{text("Account"), text("Name"), text("OrderNo"), text("OrderDate"), text("StockCode"), link,
                                  link.trimmed().isEmpty() ? text("StockCode") : link, text("Description1"), num("Quantity"),
                                  num("GRVQuantity"), balance, num("PriceExcl"), num("PriceIncl"), num("PriceExcl") * balance,
                                  num("PriceIncl") * balance};
        if (!flow.AddWorkValues(pur_WorkRow(kColumns, values))) return false;
    }
    return flow.EndWorkTable(QStringLiteral(" ORDER BY RecID"));
}

bool PrintBackOrderList() {
    ReportPrintFlow flow(QStringLiteral("RPU007"));
    flow.Begin();
    bool ran = false;
    // The && keeps extraction from running without a table.
    if (CreateBackOrderTable(flow) && Extract_Data(flow, {gBOAccount, gBOName, gBOBranch})) {
        flow.Line(QStringLiteral("Branch"), gBOBranch);
        if (!gBOAccount.trimmed().isEmpty()) flow.Line(QStringLiteral("Creditor"), gBOAccount + QLatin1Char('/') + gBOName);
        flow.Print();
        ran = true;
    }
    // Reached after success and failure alike, so a failed extraction does not leave its work
    // table behind. Keep early returns out of the code above.
    flow.CleanUp();
    return ran;
}
