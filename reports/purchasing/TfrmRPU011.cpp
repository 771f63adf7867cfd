// "Ordermaker Performance Report": for one order date, the orders the log-in
// branch placed with each supplier of the chosen buyer and cycle, against
// their order cards, the supplier's stock value and last period's sales;
// the suppliers due that were not ordered; and the footer counts.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/purchasing/OrderCycles.h"

#include <map>
#include <set>

namespace {

const ReportFormSpec kSpec{.code = "RPU011",
                           .caption = "Ordermaker Performance Report",
                           .memo = "Print an Ordermaker Performance Report",
                           .title = "Ordermaker Performance Report",
                           .waitMessage = "Report Printing. Please wait....",
                           .criteria = {.item = "Additional Criteria"}};

// The order of these twenty columns is a contract with the row lambda in Extract, which supplies
// its values by position: five for the supplier, then fifteen for the order and the totals. Adding
// or moving a column here means making the same change there.
const std::vector<WorkColumn> kOrderColumns{
    {"BuyerCode", "C", 10},    {"BuyerName", "C", 50},   {"Account", "C", 20},      {"NAME", "C", 50},
    {"TermFrom", "C", 1},      {"Status", "C", 1},       {"CycleDay", "C", 2},      {"OrderDate", "C", 10},
    {"StockDays", "C", 2},     {"CycleIndicator", "C", 1}, {"LeadTime", "I", 0},    {"OrderNo", "C", 20},
    {"OrdCardNo", "C", 20},    {"TermFromValue", "F", 0}, {"TotalExcl", "F", 0},    {"OCTotalExcl", "F", 0},
    {"Variance", "F", 0},      {"VariPerc", "F", 0},     {"Valuation", "F", 0},     {"LastMonthSale", "F", 0}};

// Extract reads suppliers, totals and orders into memory first, joins them by account in C++, and
// writes one work table row per order or per supplier not ordered from. footerTotals then counts
// that table and hands over the final SELECT. Each step returns false to stop the report, and the
// queries go through read so that database errors are shown in one way.
class TfrmRPU011 : public PurCycleForm {
public:
    TfrmRPU011() : PurCycleForm(kSpec) {
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", "CRDBUYERS", "Buyers", "H");
        cmbSequence = addCombo("cmbSequence", "Sequence", {"A - Account", "N - Name"});
        edCycleDay = addNumberEdit("edCycleDay", "Cycle Day");
        addHint("lblCycleDay", "0 = All Cycles");
        edDate = addDateEdit("edDate", "Date");
        // This branch selects the supplier settings rows, and with them the cycle. The orders
        // themselves are read for the log-in branch, gBranch, whatever is chosen here.
        cmbBranch = addBranchCombo("Cycle Branch", BranchPreset::TradingOnlyFirst);
    }

private:
    BrtComboBox *cmbBuyer, *cmbSequence, *cmbBranch;
    QLineEdit *edDate;

    void OnShow() override { edDate->setText(sg_GetDate(0)); }
    // The cycle day is checked first, so one message appears at a time. The date may not be blank
    // because the order query tests for equality with it.
    bool Validate() override {
        if (!validCycleDay()) return false;
        if (edDate->text().trimmed().isEmpty()) return refuse(edDate, QStringLiteral("Enter the Date"));
        return true;
    }
    // Runs a query and turns a DbError into a message and a false result. The caller must then
    // return false itself. The table, error number and routine serve the message alone and do not
    // affect the query. On failure rs keeps what it held before, so its rows must not be used.
    bool read(const QString& sql, const QString& table, const QString& errorNo, const QString& routine, brt::db::ResultSet& rs) {
        try {
            rs = gData.Brantel.OpenDataSet(sql);
            return true;
        } catch (const brt::db::DbError& e) {
            sg_ShowError(errorNo, QStringLiteral("SQL Error on Table: ") + table + QStringLiteral(" :-\r") + e.message(),
                         ReportCode(), routine);
            return false;
        }
    }
    // Per supplier: the stock value over every branch and warehouse, and the
    // sales excl. VAT of the accounting period before the current one.
    bool supplierTotals(std::map<QString, double>& valuation, std::map<QString, double>& sales) {
        brt::db::ResultSet rs;
        // Stock is valued at average cost less the average rebate: 10 on hand at 5.00 with a
        // rebate of 0.50 count as 45.00. There is no branch condition, so the figure does not
        // follow the branch chosen on the form.
        if (!read(QStringLiteral("SELECT T1.SUPPLIER, SUM(T0.ONHAND * (T1.AVGCOSTEXCL - T1.REBATEAVGEXCL)) AS Valuation FROM "
                                 "STKBALANCE T0 WITH (NOLOCK) INNER JOIN STKMASTER T1 WITH (NOLOCK) ON (T1.CO = T0.CO) AND "
                                 "(T1.BRANCH = T0.BRANCH) AND (T1.STOCKCODE = T0.STOCKCODE) WHERE T0.CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T1.STOCKTYPE IN ('P','N') GROUP BY T1.SUPPLIER"),
                  QStringLiteral("STKBALANCE"), QStringLiteral("999999"), QStringLiteral("GetOCValue"), rs))
            return false;
        // The supplier code is the key here and the account is the key when the rows are written,
        // so the two must be the same text for a value to be found.
        for (int r = 0; r < rs.rowCount(); ++r) valuation[rs.value(r, 0).toString()] = rs.value(r, 1).toDouble();
        // The daily statistics carry the period as year and month: those of
        // the previous accounting period's first day.
        brt::db::ResultSet ap;
        if (!read(QStringLiteral("SELECT FromDate FROM SysAP WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO) +
                      QStringLiteral(" AND AP = ") + sg_Quoted(QString::number(sld_GetPrevAP(gAP, 1))),
                  QStringLiteral("SYSAP"), QStringLiteral("120002"), QStringLiteral("Build_SalesStats"), ap))
            return false;
        // The first seven characters without the slash form the period: 2024/03/01 becomes 2024/03
        // and then 202403. This depends on FromDate arriving as year/month/day text. The row count
        // is tested first because the period may have no SYSAP row.
        const QString period = ap.rowCount() ? ap.value(0, 0).toString().left(7).remove(QLatin1Char('/')) : QString();
        // Both bounds hold the same period, so exactly one period is summed. The conditions on
        // T1.PERIOD also remove stock items without statistics, despite the left join. The result
        // set can be reused because the valuation has already been copied to its map.
        if (!read(QStringLiteral("SELECT T0.SUPPLIER, SUM(T1.SALEEXCL) AS Sales FROM STKMASTER T0 WITH (NOLOCK) LEFT OUTER JOIN "
                                 "STKDAILYSTATS T1 WITH (NOLOCK) ON (T1.CO = T0.CO) AND (T1.BRANCH = T0.BRANCH) AND (T1.STOCKCODE = "
                                 "T0.STOCKCODE) AND (T1.LINKCODE = T0.LINKCODE) WHERE T0.CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T1.PERIOD >= ") + sg_Quoted(period) +
                      QStringLiteral(" AND T1.PERIOD <= ") + sg_Quoted(period) +
                      QStringLiteral(" AND T0.STOCKTYPE NOT IN ('X','M') GROUP BY T0.SUPPLIER"),
                  QStringLiteral("STKMASTER"), QStringLiteral("120002"), QStringLiteral("Build_SalesStats"), rs))
            return false;
        for (int r = 0; r < rs.rowCount(); ++r) sales[rs.value(r, 0).toString()] = rs.value(r, 1).toDouble();
        return true;
    }
    // The checks that can end the report early come before the work table is begun: branch
    // category, suppliers, totals and orders must all have been read by then.
    bool Extract() override {
        ClearStatus();
        // The branch category of the log-in branch decides where the order cards are.
        brt::db::ResultSet cat;
        if (!read(QStringLiteral("SELECT BRANCHCATEGORY FROM SYSBRANCH WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO) +
                      QStringLiteral(" AND BRANCH = ") + sg_Quoted(gBranch),
                  QStringLiteral("SYSBRANCH"), QStringLiteral("999999"), QStringLiteral("GetBranchCat"), cat))
            return false;
        // A missing branch record shows a message but does not stop the report; it goes on as for
        // a branch that is not head office.
        if (cat.rowCount() == 0) ShowStatus(QStringLiteral("Error"), QStringLiteral("No Records found"));
        const bool headOffice = cat.rowCount() && cat.value(0, 0).toString() == QLatin1String("H");

        // The inner join leaves out suppliers whose buyer code is not in SysBuyer. The join to the
        // branch settings can return the same account several times, which the set of reported
        // accounts deals with later.
        QString sql = QStringLiteral(
                          "SELECT T0.ACCOUNT, T0.NAME, T0.STOCKTAKEDATE, T0.BUYER, T0.TermFrom, T0.TermFromValue, T1.BRANCH, "
                          "T1.AvgStkBulk, T1.OrderCalender, T1.LeadTime, T2.BuyerName FROM CRDMaster T0 WITH (NOLOCK) LEFT OUTER "
                          "JOIN CRDBranchInfo T1 WITH (NOLOCK) ON (T1.CO = T0.CO) AND (T1.ACCOUNT = T0.ACCOUNT) INNER JOIN SysBuyer "
                          "T2 WITH (NOLOCK) ON (T2.CO = T0.CO) AND (T2.BuyerCode = T0.BUYER) WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T1.BRANCH"), QStringLiteral("Branch"));
        sql += cycleConditions(cmbBuyer, QStringLiteral("T0.BUYER"), QStringLiteral("Buyer"), QStringLiteral("T1.OrderCalender"), "<>", "N");
        // This order carries through to the printed report, because rows are written in the
        // sequence the suppliers are read and later sorted by RecID.
        sql += code(cmbSequence) == QLatin1String("N") ? QStringLiteral(" ORDER BY T0.NAME, T0.ACCOUNT")
                                                        : QStringLiteral(" ORDER BY T0.ACCOUNT");
        line("Print Sequence", cmbSequence);
        brt::db::ResultSet suppliers;
        if (!read(sql, QStringLiteral("CRDMaster"), QStringLiteral("999999"), QStringLiteral("PrintReport"), suppliers)) return false;
        // Stopping here spares the stock and sales queries, and it also means that the work table
        // gets at least one row for the footer to count.
        if (suppliers.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Records found"));
            return false;
        }
        ShowStatus(QStringLiteral("Warn"), QStringLiteral("Extracting Details....."));
        std::map<QString, double> valuation, sales;
        if (!supplierTotals(valuation, sales)) return false;

        // The orders of the date in the log-in branch with their card totals:
        // at head office from its copy of the cards, elsewhere the order's own.
        const QString date = edDate->text().trimmed();
        // The subquery runs for each order and must yield a single value, which MAX ensures even
        // if several cards match. Without a match it gives NULL. The alias H belongs to the outer
        // query below, so the two pieces of SQL have to be changed together.
        const QString card = headOffice ? QStringLiteral("(SELECT MAX(G.TOTALEXCL) FROM GSMOCBranch G WITH (NOLOCK) WHERE G.CO = "
                                                         "H.CO AND G.CardNo = H.OrdCardNo AND G.OrderNo = H.OrderNo)")
                                        : QStringLiteral("(SELECT MAX(P.TOTALEXCL) FROM PURORDHDR P WITH (NOLOCK) WHERE P.CO = H.CO "
                                                         "AND P.BRANCH = H.BRANCH AND P.ORDCARDNO = H.OrdCardNo AND P.OrderNo = "
                                                         "H.OrderNo)");
        brt::db::ResultSet orders;
        // Orders come back sorted by account and order number, and the grouping below keeps that
        // sequence within each supplier.
        if (!read(QStringLiteral("SELECT H.OrderNo, H.OrderDate, H.Account, H.OrdCardNo, H.Status, H.TotalExcl, ") + card +
                      QStringLiteral(" AS OCTotalExcl FROM PURORDHDR H WITH (NOLOCK) WHERE H.CO = ") + sg_Quoted(gCO) +
                      QStringLiteral(" AND H.BRANCH = ") + sg_Quoted(gBranch) + QStringLiteral(" AND H.OrderDate = ") +
                      sg_Quoted(date) + QStringLiteral(" ORDER BY H.Account, H.OrderNo"),
                  headOffice ? QStringLiteral("GSMOCBranch ") : QStringLiteral("PURORDHDR"), QStringLiteral("999999"),
                  QStringLiteral("GetOCValue"), orders))
            return false;
        // Maps an account to the row numbers of its orders in the result set above, not to copies
        // of them, so that result set must stay unchanged until the rows are written.
        std::map<QString, std::vector<int>> ordersOf;
        for (int r = 0; r < orders.rowCount(); ++r) ordersOf[orders.value(r, "Account").toString()].push_back(r);

        if (!flow().BeginWorkTable(kOrderColumns, sg_TempTableName(QStringLiteral("RPU011R")))) return false;
        // The name has to be that of the work table just begun, because the footer query and the
        // final SELECT read the table by it.
        const QString table = sg_TempTableName(QStringLiteral("RPU011R"));
        // The suppliers reported so far: an account on several setting rows
        // is reported once, with its orders or as due and not ordered.
        std::set<QString> reported;
        StartProgress();
        // The first pass writes the suppliers with orders and the second those without, so the
        // latter end up together at the bottom. If A and C were ordered from and B was not, the
        // rows come out as A, C, B. The progress bar runs through once per pass.
        for (int pass = 0; pass < 2; ++pass)
            for (int r = 0; r < suppliers.rowCount(); ++r) {
                StepProgress(r + 1, suppliers.rowCount());
                const auto text = [&](const char* c) { return suppliers.value(r, c).toString(); };
                const QString account = text("ACCOUNT");
                const auto found = ordersOf.find(account);
                const bool ordered = found != ordersOf.end();
                // In the first pass this skips suppliers without orders and in the second those
                // with orders. An account already written is skipped in both.
                if (reported.count(account) || ordered != (pass == 0)) continue;
                reported.insert(account);
                // These are the first five columns of kOrderColumns and are the same on each row
                // of the supplier.
                const QVariantList supplier{text("BUYER"), text("BuyerName"), account, text("NAME"), text("TermFrom")};
                const auto row = [&](const QString& status, const QString& orderDate, const QString& orderNo, const QString& cardNo,
                                     double total, double cardTotal) {
                    // An order of 900 against a card of 1000 gives a variance of -100 and a
                    // percentage of 90. The percentage is set to 0 when the card total is 0, to
                    // avoid dividing by it, and also when there is no variance, so a perfect match
                    // shows 0 and not 100.
                    const double variance = total - cardTotal;
                    QVariantList v = supplier;
                    // The values follow kOrderColumns from Status onwards. A supplier missing from
                    // the valuation or sales map gets 0, since looking up a new key in a std::map
                    // creates it with that value.
                    v << status << edCycleDay->text().trimmed() << orderDate
                      << QString::number(suppliers.value(r, "AvgStkBulk").toDouble()) << (ordered ? "Y" : "N")
                      << suppliers.value(r, "LeadTime").toInt() << orderNo << cardNo << suppliers.value(r, "TermFromValue").toDouble()
                      << total << cardTotal << variance << (variance == 0 || cardTotal == 0 ? 0.0 : total / cardTotal * 100)
                      << valuation[account] << sales[account];
                    return AddWorkValues(pur_WorkRow(kOrderColumns, v));
                };
                // A supplier not ordered from gets one row with the date from the form, no status,
                // no order or card number and zero totals. Its valuation and sales are still
                // filled in.
                if (!ordered) {
                    if (!row(QString(), date, QString(), QString(), 0, 0)) return false;
                    continue;
                }
                // Each order becomes its own row and repeats the supplier's valuation and sales,
                // so summing those columns over the rows would count them once per order.
                for (int o : found->second) {
                    const auto ot = [&](const char* c) { return orders.value(o, c).toString(); };
                    if (!row(ot("Status"), ot("OrderDate"), ot("OrderNo"), ot("OrdCardNo"), orders.value(o, "TotalExcl").toDouble(),
                             orders.value(o, "OCTotalExcl").toDouble()))
                        return false;
                }
            }
        EndProgress();
        // RecID is not among kOrderColumns. Sorting by it keeps the sequence in which the two
        // passes wrote the rows.
        if (!flow().EndWorkTable(QStringLiteral(" ORDER BY RecID"), 1, table)) return false;
        ShowStatus(QStringLiteral("Warn"), QStringLiteral("Writing footer totals..."));
        return footerTotals(table);
    }
    // The footer figures reach the report as data set 2 and on every row.
    bool footerTotals(const QString& orderTable) {
        const QString footer = sg_TempTableName(QStringLiteral("RPU011H"));
        if (!flow().BeginWorkTable({{"NoAccounts", "I", 0}, {"PENDINGORD", "I", 0}, {"COLLECTEDORD", "I", 0}, {"OPENORD", "I", 0}}, footer))
            return false;
        // Builds a conditional sum for one order status; count("P") adds 1 for each row with
        // status P and 0 for the others. Rows of suppliers not ordered from have no status letter
        // and so fall under none of the three counts.
        const auto count = [](const char* status) {
            return QStringLiteral("SUM(CASE WHEN STATUS = ") + sg_Quoted(QLatin1String(status)) + QStringLiteral(" THEN 1 ELSE 0 End)");
        };
        // Accounts are counted as distinct because a supplier has a row per order: three orders
        // from one supplier and none from another make two accounts. Without a GROUP BY the SELECT
        // returns exactly one row, so the CROSS JOIN further down adds the counts without
        // multiplying the order rows.
        if (!AddWorkRow(QStringLiteral("INSERT INTO ") + footer + QStringLiteral(" (NoAccounts, PENDINGORD, COLLECTEDORD, OPENORD) "
                                                                                 "SELECT COUNT(DISTINCT ACCOUNT), ") +
                        count("P") + QStringLiteral(", ") + count("C") + QStringLiteral(", ") + count("O") +
                        QStringLiteral(" FROM ") + orderTable))
            return false;
        if (!flow().EndWorkTable(QString(), 2, footer)) return false;
        // The report's rows carry the counts too, for its footer.
        return UseSelect(QStringLiteral("SELECT R.*, H.NoAccounts, H.PENDINGORD, H.COLLECTEDORD, H.OPENORD FROM ") + orderTable +
                         QStringLiteral(" R CROSS JOIN ") + footer + QStringLiteral(" H ORDER BY R.RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPU011)
