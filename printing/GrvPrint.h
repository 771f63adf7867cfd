#pragma once
// What the GRV print units of the GRV print utility share: their inputs
// from the job, the keys of one voucher, the reads that report their own
// table and routine, the work tables filled in one transaction, and the run
// of the unit's template. A unit answers ok only when its report ran: the
// utility audits and stamps only prints that happened. A unit that finds
// nothing to print answers with its last message in the outcome's error,
// and the utility shows it.
//
//   GrvPrintInputs in = grv_Inputs(job);
//   brt::db::ResultSet head;
//   if (!grv_Read(grv_HeadSQL(in), "900001", "STKGRVHEAD", kUnit, kRoutine, head)) return {};
//   if (head.rowCount() == 0) return grv_Nothing(kGrvNoHeader);
//   GrvWorkTables t{{"STK299RAHD", kHeader}, {"STK299RADT", kDetail}};
//   if (!t.create()) return {};
//   t[1].AddRow({...}); ...
//   return grv_RunReport(in, job, "STK299A", t, {0, 1});
#include "core/db/ResultSet.h"
#include "printing/PrintJob.h"
#include "reporting/run/SysTempTables.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The last messages of the units: what a print found nothing of.
inline constexpr const char* kGrvNoHeader = "No GRV Header Record Found";
inline constexpr const char* kGrvNoLines = "No GRV Details Records Found";
inline constexpr const char* kGrvNoCreditor = "No CREDITOR Master Record Found";
inline constexpr const char* kGrvNoScans = "No GRV SCAN Details Found";
inline constexpr const char* kGrvNoDetail = "No GRV Detail Found";
// A print that did not come out for want of its rows: the last message.
inline PrintOutcome grv_Nothing(const char* lastMessage) {
    PrintOutcome out;
    out.error = QString::fromLatin1(lastMessage);
    return out;
}

struct GrvPrintInputs {
    QString account, txTp, branch;  // branch: the GRV's source branch
    int grvNo = 0;
    QString sizeItems = QStringLiteral("N"), serials = QStringLiteral("N"), currency = QStringLiteral("N");
    double ccyRate = 0;
    bool sizeBreakdown() const { return sizeItems.trimmed() == QLatin1String("Y"); }
    bool serialBreakdown() const { return serials.trimmed() == QLatin1String("Y"); }
    bool inCurrency() const { return currency.trimmed() == QLatin1String("Y"); }
};

// The job's account, GRV number (docNo), type, source branch (gStockBranch
// when blank) and flags.
GrvPrintInputs grv_Inputs(const PrintJob& job);
// The job that asks a unit for that print.
PrintJob grv_Job(const GrvPrintInputs& in);

// " WHERE [p]CO = .. AND [p]Branch = .. (AND [p]ACCOUNT = ..) AND [p]TxTp = ..
// AND [p]GRVNO = .."; every value quoted.
QString grv_Where(const GrvPrintInputs& in, bool withAccount, const QString& prefix = QString());
// The header and the lines as the pattern reads them.
QString grv_HeadSQL(const GrvPrintInputs& in);
QString grv_LinesSQL(const GrvPrintInputs& in);

// A read of a unit; a server error is shown with its number, "SQL Error on
// Table: <table> :-", the server's message, the unit and the routine, and
// answers false.
bool grv_Read(const QString& sql, const QString& errorNo, const QString& table, const QString& unit, const QString& routine,
              brt::db::ResultSet& rows);
// Runs a step that calls look-ups that raise (creditor name, buyer,
// warehouse): their error is shown under the unit and routine, and the
// print stops (false).
bool grv_Guard(const QString& unit, const QString& routine, const std::function<void()>& step);

// A local amount in the document's currency: divided by the rate and
// rounded to 2 decimals; 0 when the rate is not above 0.
double grv_Convert(double value, double rate);
// LinkCode when it is not blank, else StockCode.
QString grv_PrintCode(const QString& stockCode, const QString& linkCode);

// The work tables of one print, in data-set order, dropped when it ends.
class GrvWorkTables {
public:
    GrvWorkTables(std::initializer_list<std::pair<const char*, const std::vector<WorkColumn>*>> tables);
    // Creates every table; false as soon as one is refused.
    bool create();
    WindowWorkTable& operator[](size_t i) { return *tables_[i]; }
    size_t size() const { return tables_.size(); }

private:
    std::vector<std::unique_ptr<WindowWorkTable>> tables_;
};

// Runs the queued rows of every table in one transaction, then the template
// (module "STK") over the tables bound in order as data sets 1..n, each in
// the order its rows were written. Not ok when the batch failed or the
// report did not run.
PrintOutcome grv_RunReport(const PrintJob& job, const QString& templateName, GrvWorkTables& tables, const std::vector<size_t>& bound,
                           const QString& title = QString());

// The creditor's terms as the reconciliation sheet prints them: the value,
// " Days " or " Weeks ", " from Invoice" or " from Statement".
QString rep_STK299RC_TermsText(const QString& value, const QString& type, const QString& from);

// The full report's running header-discount total: plus the amount; in the
// document's currency plus the amount divided by the rate, rounded to 2
// decimals at every step (0 without a rate).
double rep_STK299RJ_AddDiscount(double total, double amount, bool inCurrency, double rate);
