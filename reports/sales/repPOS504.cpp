/*
 * Prints cash-ups together with their pick-up sums and slip counts. Extract_Data reads the
 * cash-ups joined to their pick-ups, has Count_Slips fetch the slip counts in a second query, and
 * matches the two in memory by branch, till and day before writing each row to the work table.
 * repPOS504_Run creates that table first, then fills, prints and cleans up. The nine tenders run
 * through the code as parallel lists, so their order has to agree wherever they appear.
 */
#include "reports/sales/repPOS504.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reports/sales/CashupReports.h"
#include "reports/sales/TillReports.h"

#include <map>

// The first six are inputs that repPOS504_Print packs into a job; gPos504TempTable is set by each
// run from its flow.
QString gPos504CO, gPos504Branch, gPos504TillNo, gPos504CashUpDate, gPos504AllTills, gPos504BranchText, gPos504TempTable;

namespace {

const char* const kUnit = "repPOS504";
// The pick-up sums as the template names them, in the tenders' order.
const QStringList kPickups{"Cash1", "Cheques1", "CreditCards1", "Vouchers1", "Transfers1",
                           "TenderAmount11", "TenderAmount21", "TenderAmount31", "TenderAmount41"};
// These names are both the aliases in repPOS504_SlipCountSql and the columns Count_Slips reads
// back. Their order has to match the columns array there, since the two are paired by index.
const QStringList kSlipCounts{"CashCnt", "ChequesCnt", "CreditCardsCnt", "VouchersCnt", "TransfersCnt",
                              "TenderAmount1Cnt", "TenderAmount2Cnt", "TenderAmount3Cnt", "TenderAmount4Cnt"};

// The column order is a contract with Extract_Data, which adds plain values without names: six
// leading fields, nine tenders, nine pick-up sums, nine slip counts and the branch last, 34 in
// all.
bool repPOS504_CreateTable(ReportPrintFlow& flow) {
    return flow.BeginWorkTable(
        {{"CashUpDate", "C", 10},      {"AllTills", "C", 1},          {"TillNo", "C", 5},          {"Name", "C", 50},
         {"OpenFloat", "F", 0},        {"CloseFloat", "F", 0},        {"Cash", "F", 0},            {"Cheques", "F", 0},
         {"CreditCards", "F", 0},      {"Vouchers", "F", 0},          {"Transfers", "F", 0},       {"TenderAmount1", "F", 0},
         {"TenderAmount2", "F", 0},    {"TenderAmount3", "F", 0},     {"TenderAmount4", "F", 0},   {"Cash1", "F", 0},
         {"Cheques1", "F", 0},         {"CreditCards1", "F", 0},      {"Vouchers1", "F", 0},       {"Transfers1", "F", 0},
         {"TenderAmount11", "F", 0},   {"TenderAmount21", "F", 0},    {"TenderAmount31", "F", 0},  {"TenderAmount41", "F", 0},
         {"CashCnt", "I", 0},          {"ChequesCnt", "I", 0},        {"CreditCardsCnt", "I", 0},  {"VouchersCnt", "I", 0},
         {"TransfersCnt", "I", 0},     {"TenderAmount1Cnt", "I", 0},  {"TenderAmount2Cnt", "I", 0}, {"TenderAmount3Cnt", "I", 0},
         {"TenderAmount4Cnt", "I", 0}, {"Branch", "C", 10}});
}

// Returns false in every case, so a catch block can show the error and end its routine in one
// statement.
bool readError(const QString& table, const QString& routine, const brt::db::DbError& e) {
    sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: ") + table + QStringLiteral(" :-\r") + e.message(),
                 QLatin1String(kUnit), routine);
    return false;
}

using Counts = std::map<QString, std::vector<long long>>;  // "branch|till|date" -> the nine counts

// The slips of each till and day that carry each tender, every document
// type, in one grouped read: a slip paid with two tenders counts under both.
// Each cash-up's own branch and date key its counts, so all branches (and a
// blank date) count what is there. A failed read ends the run.
bool Count_Slips(const Pos504Job& job, Counts& counts) {
    const QString sql = repPOS504_SlipCountSql(job);
    try {
        const auto rs = gData.Brantel.OpenDataSet(sql);
        for (int r = 0; r < rs.rowCount(); ++r) {
            // The query groups by the same three fields that form the key, so each key is met once
            // and its vector ends with nine counts. A key met twice would append a second nine and
            // shift the columns of the work-table row.
            auto& c = counts[rs.value(r, "SourceBranch").toString() + QLatin1Char('|') + rs.value(r, "TillNo").toString() +
                             QLatin1Char('|') + rs.value(r, "TranDate").toString()];
            for (const QString& n : kSlipCounts) c.push_back(rs.value(r, n).toLongLong());
        }
        return true;
    } catch (const brt::db::DbError& e) {
        return readError(QStringLiteral("DOCHeader"), QStringLiteral("Count_Slips"), e);
    }
}

// Sets found only once the cash-up read has succeeded. False with found false therefore means
// there was nothing to report, while a read that fails leaves found as the caller set it.
bool Extract_Data(ReportPrintFlow& flow, const Pos504Job& job, bool& found) {
    const QString head = QStringLiteral("T0.BRANCH, T0.CASHUPDATE, T0.TILLNO, T0.NAME, T0.OPENFLOAT, T0.CLOSEFLOAT, T0.CASH, T0.CHEQUES, "
                                        "T0.CREDITCARDS, T0.VOUCHERS, T0.TRANSFERS, T0.TENDERAMOUNT1, T0.TENDERAMOUNT2, "
                                        "T0.TENDERAMOUNT3, T0.TENDERAMOUNT4");
    QString sql = QStringLiteral("SELECT ") + head;
    // Only the pick-up columns are summed; the cash-up's own fields are all in the GROUP BY. A
    // cash-up with cash 500 and three pick-ups of 100 thus gives one row with cash 500 and
    // picked-up cash 300, not 1500.
    for (int i = 0; i < 9; ++i) sql += QStringLiteral(", SUM(T1.") + cup_Tenders()[i] + QStringLiteral(") AS ") + kPickups[i].toUpper();
    // The inner join drops cash-ups without pick-ups. CASHUPNO is part of it, so pick-ups of
    // another cash-up on the same till and day are not added in.
    sql += QStringLiteral(" FROM POSTillHistory T0 WITH (NOLOCK) INNER JOIN POSTillPickups T1 WITH (NOLOCK) ON T0.CO = T1.CO AND "
                          "T0.BRANCH = T1.BRANCH AND T0.TillNO = T1.TillNO AND T0.CASHUPDATE = T1.PICKUPDATE AND T0.CASHUPNO = "
                          "T1.CASHUPNO WHERE T0.CO = ") +
           sg_Quoted(job.co);
    if (job.branch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.BRANCH = ") + sg_Quoted(job.branch);
    if (!job.cashUpDate.isEmpty()) sql += QStringLiteral(" AND T0.CASHUPDATE = ") + sg_Quoted(job.cashUpDate);
    if (job.tillNo != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.TILLNO = ") + sg_Quoted(job.tillNo);
    sql += QStringLiteral(" GROUP BY ") + head + QStringLiteral(" ORDER BY T0.CASHUPDATE, T0.BRANCH, T0.TILLNO");
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        return readError(QStringLiteral("POSTILLHISTORY"), QStringLiteral("Extract_Data"), e);
    }
    found = rs.rowCount() > 0;
    if (!found) return false;
    Counts counts;
    if (!Count_Slips(job, counts)) return false;
    const std::vector<long long> none(9, 0);
    for (int r = 0; r < rs.rowCount(); ++r) {
        const auto num = [&](const QString& c) { return QVariant(til_NumValue(rs.value(r, c).toDouble())); };
        std::vector<QVariant> v{rs.value(r, "CASHUPDATE"), job.allTills, rs.value(r, "TILLNO"), rs.value(r, "NAME"),
                                num(QStringLiteral("OPENFLOAT")), num(QStringLiteral("CLOSEFLOAT"))};
        for (const QString& t : cup_Tenders()) v.push_back(num(t.toUpper()));
        for (const QString& p : kPickups) v.push_back(num(p.toUpper()));
        // The key must be put together exactly as in Count_Slips. It has no cash-up number,
        // because slips are counted per till and day: two cash-ups of one till on one day show the
        // same counts.
        const auto c = counts.find(rs.value(r, "BRANCH").toString() + QLatin1Char('|') + rs.value(r, "TILLNO").toString() +
                                   QLatin1Char('|') + rs.value(r, "CASHUPDATE").toString());
        // A cash-up whose till has no slips that day gets nine zeros, which keeps the row at its
        // full width.
        for (long long n : c == counts.end() ? none : c->second) v.emplace_back(qlonglong(n));
        v.push_back(rs.value(r, "BRANCH"));
        if (!flow.AddWorkValues(v)) return false;
    }
    return flow.EndWorkTable(QStringLiteral(" ORDER BY RecID"));
}

}  // namespace

// The branch, date and till filters mirror those of Extract_Data, with the cash-up date compared
// to the slip's TranDate. A filter changed in only one of the two would leave cash-ups without
// their counts.
QString repPOS504_SlipCountSql(const Pos504Job& job) {
    const char* columns[] = {"CASH", "CHEQUES", "CREDITCARDS", "VOUCHERS", "TRANSFERS",
                             "TENDERAMOUNT1", "TENDERAMOUNT2", "TENDERAMOUNT3", "TENDERAMOUNT4"};
    QString sql = QStringLiteral("SELECT SourceBranch, TillNo, TranDate");
    // A slip counts for a tender only when the amount is above zero; zero, negative and null
    // amounts add 0.
    for (int i = 0; i < 9; ++i)
        sql += QStringLiteral(", SUM(CASE WHEN %1 > 0 THEN 1 ELSE 0 END) AS [%2]").arg(QLatin1String(columns[i]), kSlipCounts[i]);
    sql += QStringLiteral(" FROM DOCHeader WITH (NOLOCK) WHERE CO = ") + sg_Quoted(job.co);
    if (job.branch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND SourceBranch = ") + sg_Quoted(job.branch);
    if (!job.cashUpDate.isEmpty()) sql += QStringLiteral(" AND TranDate = ") + sg_Quoted(job.cashUpDate);
    if (job.tillNo != QLatin1String("*ALL*")) sql += QStringLiteral(" AND TillNo = ") + sg_Quoted(job.tillNo);
    sql += QStringLiteral(" GROUP BY SourceBranch, TillNo, TranDate");
    return sql;
}

bool repPOS504_Run(const Pos504Job& job, bool* found) {
    ReportPrintFlow flow(QStringLiteral("POS504"));
    flow.Begin();
    gPos504TempTable = flow.WorkTable();
    if (!repPOS504_CreateTable(flow)) return false;
    // No cash-up with pick-ups, a failed read or a failed fill: nothing prints.
    bool any = true;
    // any starts as true, so a failed read is reported to the caller as found, not as an empty
    // day.
    bool ok = Extract_Data(flow, job, any);
    if (found) *found = any;
    if (ok) {
        flow.Line(QStringLiteral("Branch"), job.branchText);
        flow.Line(QStringLiteral("Cash Up Date"), job.cashUpDate);
        flow.Line(QStringLiteral("Till Number"), job.tillNo);
        flow.Plan().outputType = job.outputType;
        ok = flow.Print(QStringLiteral("POS")).ok();
    }
    flow.CleanUp();
    return ok;
}

bool repPOS504_Print(bool* found) {
    return repPOS504_Run({gPos504CO, gPos504Branch, gPos504TillNo, gPos504CashUpDate, gPos504AllTills, gPos504BranchText, QString()},
                         found);
}
