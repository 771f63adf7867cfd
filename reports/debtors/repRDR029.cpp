/*
 * Runs the debtor age analysis in two stages: one query joins accounts with balances, CRM, branch
 * and rep data, and its rows are filtered in code into a work table, which the print flow then
 * selects from. The work table must be flushed before printing starts. A stage that fails ends the
 * run with ok left false. Callers that use the globals go through the facade, which copies them
 * into a job and gives back a bool and a message.
 */
#include "reports/debtors/repRDR029.h"

#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reporting/run/SysTempTables.h"
#include "reports/debtors/DebtorReports.h"

QString gRdr029Branch, gRdr029APDates, gRdr029BalOption, gRdr029CriteriaSQL, gRdr029ErrorMsg, gRdr029TempTable;
int gRdr029AP = 0;
bool gRdr029ZeroBals = false, gRdr029NegBals = false;

namespace {

// The order matters: AddRow passes its values by position, so a column added, removed or moved
// here needs the same change there.
const std::vector<WorkColumn> kColumns = {
    {"DefBranch", "C", 10},   {"DefBRName", "C", 50}, {"Account", "C", 30}, {"Name", "C", 50},     {"RepCode", "C", 20},
    {"RepName", "C", 50},     {"CRMCode", "C", 50},   {"CRMName", "C", 50}, {"TermFromValue", "I", 0}, {"TermFromType", "C", 1},
    {"TermFrom", "C", 1},     {"SaleType", "C", 1},   {"DCurr", "F", 0},    {"D030", "F", 0},      {"D060", "F", 0},
    {"D090", "F", 0},         {"D120Over", "F", 0},   {"Balance", "F", 0},  {"CreditLimit", "F", 0}, {"PDC", "F", 0},
};

}  // namespace

Rdr029Outcome rep_RDR029_Run(const Rdr029Job& job) {
    Rdr029Outcome out;
    WindowWorkTable table(QStringLiteral("RDR029"), kColumns);
    // Stored before Create, so the global carries the name even when creation fails.
    gRdr029TempTable = table.Name();
    if (!table.Create()) {
        out.errorMsg = QStringLiteral("Failed To Create TempTable");
        return out;
    }
    // The inner joins drop an account with no balance row for the period or no CRM master row,
    // while the outer joins keep one without a branch or salesrep record, with nulls in those
    // columns. criteriaSQL is appended as it stands, so it must be empty or begin with AND.
    const QString sql =
        QStringLiteral("SELECT T0.DefBranch, T3.BRName, T0.Account, T0.Name, T0.CRMAccNo, T4.RepCode, T4.RepName, T0.SaleType, "
                       "T0.TermFromValue, T0.TermFromType, T0.TermFrom, T0.CreditLimit, T0.CRMCode, T2.CRMName, T1.* FROM DEBMaster T0 "
                       "INNER JOIN DEBBalance T1 ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.Account = T0.Account "
                       "INNER JOIN DEBCRMMaster T2 ON T2.CO = T0.CO AND T2.CRMCode = T0.CrmCode "
                       "LEFT OUTER JOIN SYSBranch T3 ON T3.CO = T0.CO AND T3.Branch = T0.DefBranch "
                       "LEFT OUTER JOIN SYSSALESREPS T4 ON T4.CO = T0.CO AND T4.Branch = T0.DefBranch AND T4.RepCode = T0.Salesrep "
                       "WHERE T0.CO = ") +
        sg_Quoted(gCO) + (job.branch == QLatin1String("*ALL*") ? QString() : QStringLiteral(" AND T0.Branch = ") + sg_Quoted(job.branch)) +
        QStringLiteral(" AND T1.AP = ") + sg_Quoted(QString::number(job.ap)) + job.criteriaSQL +
        QStringLiteral(" ORDER BY T0.DefBranch, T4.RepCode, T0.Account");
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        out.errorMsg = QStringLiteral("SQL Error on Table: DEBBalance :-") + e.message();
        return out;
    }
    // Counts the rows of the query, before the balance filters below have removed any.
    if (rs.rowCount() == 0) {
        out.errorMsg = QStringLiteral("NO Data Found for Selection");
        return out;
    }
    // The part before the first dash is the option code: "0 - All Accounts" gives "0".
    const QString option = job.balOption.section(QLatin1Char('-'), 0, 0).trimmed();
    sg_ClearSQL();
    for (int r = 0; r < rs.rowCount(); ++r) {
        const auto f = [&](const char* c) { return rs.value(r, QLatin1String(c)); };
        const AgedBuckets b = deb_AgedBuckets(rs, r);
        const qint64 balance = deb_AgedBalance(b);
        // The balance is an integer, so the test for zero is exact. With zeroBals false and
        // negBals true, 0 is skipped and a negative balance is kept.
        if (!job.zeroBals && balance == 0) continue;
        if (!job.negBals && balance < 0) continue;
        const double raw120 = f("D120").toDouble() + f("D150").toDouble() + f("D180").toDouble() + f("DOver").toDouble();
        if (!deb_BalanceOptionPasses(BalanceOptions::Salesrep, option, b, &raw120)) continue;
        // The values follow kColumns; the buckets from index 4 to 7 are added up into the single
        // D120Over column.
        table.AddRow({f("DefBranch"), f("BRName"), f("Account"), f("Name"), f("RepCode"), f("RepName"), f("CRMCode"), f("CRMName"),
                      f("TermFromValue"), f("TermFromType"), f("TermFrom"), f("SaleType"), deb_Unfixed4(b[0]), deb_Unfixed4(b[1]),
                      deb_Unfixed4(b[2]), deb_Unfixed4(b[3]), deb_Unfixed4(b[4] + b[5] + b[6] + b[7]), deb_Unfixed4(balance),
                      f("CreditLimit"), f("PDC")});
    }
    // A failed batch has shown its own error.
    if (!table.Flush()) return out;

    ReportPrintFlow flow(QStringLiteral("RDR029"));
    flow.Begin();
    flow.Line(QStringLiteral("Period"), QString::number(job.ap) + QStringLiteral(" [") + job.apDates + QLatin1Char(']'));
    flow.Line(QStringLiteral("Balance Options"), job.balOption);
    if (job.zeroBals) flow.Line(QStringLiteral("Include ZERO Balances"), QString());
    if (job.negBals) flow.Line(QStringLiteral("Include NEGATIVE Balances"), QString());
    if (!job.criteriaSQL.isEmpty()) flow.Lines(job.criteriaLines);
    flow.UseSelect(QStringLiteral("SELECT * FROM ") + table.Name() + QStringLiteral(" ORDER BY [DEFBRANCH], [RepCode], [ACCOUNT] "));
    // The result is held first, so that CleanUp runs after a failed print as well as a good one.
    const ReportResult done = flow.Print();
    flow.CleanUp();
    out.ok = done.ok();
    if (!out.ok) out.errorMsg = done.errorText;
    return out;
}

bool rep_RDR029_PrintReport() {
    gRdr029ErrorMsg.clear();
    Rdr029Job job;
    job.branch = gRdr029Branch;
    job.ap = gRdr029AP;
    job.apDates = gRdr029APDates;
    job.balOption = gRdr029BalOption;
    job.zeroBals = gRdr029ZeroBals;
    job.negBals = gRdr029NegBals;
    job.criteriaSQL = gRdr029CriteriaSQL;
    const Rdr029Outcome done = rep_RDR029_Run(job);
    gRdr029ErrorMsg = done.errorMsg;
    return done.ok;
}
