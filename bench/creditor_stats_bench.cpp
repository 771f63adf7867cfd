// The heaviest extractions of the creditor age analysis package on the demo
// built at a large scale (BRT_BENCH_SCALE, default 50): RCR011 (every
// creditor invoice of the demo's year with the claims and journals of its
// voucher, into its work table), RCR018 (every payment of the year split
// by the source branches of its allocation lines) and RCR027 (every
// goods-received voucher with its rebate lines), each run through the form,
// against the same statements (the form's, with the benchmark's criteria)
// stepped through SQLite directly. The forms' figures hold writing their
// work tables and reading them back as well.
#include "BenchReports.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Made in main and gone before the application object.
std::unique_ptr<BenchDemo> gDemo;
// Setup in main fills these through their addresses, and the benchmarks use them unchecked, so a
// form added here also needs its place in that loop and in the teardown.
std::unique_ptr<TfrmReportBase> gRCR011, gRCR018, gRCR027;

// The row count is taken after the rounds, from the run that finished last, so it has to be read
// before another form is printed.
void RCR011_ThroughTheForm(benchmark::State& state) {
    bench_PrintRounds(state, *gRCR011, QStringLiteral("RCR011"));
    state.counters["rows"] = bench_LastRows();
}
void RCR018_ThroughTheForm(benchmark::State& state) {
    bench_PrintRounds(state, *gRCR018, QStringLiteral("RCR018"));
    state.counters["rows"] = bench_LastRows();
}

void RCR027_ThroughTheForm(benchmark::State& state) {
    bench_PrintRounds(state, *gRCR027, QStringLiteral("RCR027"));
    state.counters["rows"] = bench_LastRows();
}

// Every statement in the list is stepped in each round, so a benchmark's time is the sum of its
// form's reads.
void scans(benchmark::State& state, std::initializer_list<const char*> statements) {
    sqlite_StepThroughEachRound(state, gDemo->companyFile(), statements);
}

// The statements each form runs for its extraction, with the criteria the
// benchmark gives it (every date, head office, company 01).
#define BENCH_RCR011_RANGE " WHERE T0.CO = '01' AND T0.TRANDATE >= '2000/01/01' AND T0.TRANDATE <= '2100/12/31'"
// Begins with " IN" because the callers end their text at the GRVNO column, and the literals are
// joined by the compiler. The date range limits the invoices only: a claim or journal is read
// whatever its own date, as long as its voucher belongs to an invoice in range. Voucher number 0
// is left out, so it cannot tie unrelated documents together.
#define BENCH_RCR011_VOUCHERS \
    " IN (SELECT T0.GRVNO FROM CRDTXANS T0" BENCH_RCR011_RANGE " AND T0.BASEDOCNO <> '' AND T0.TXTP = 'CRDINV' AND T0.GRVNO <> 0)"
// Three flat reads instead of one join, which keeps claims and journals from multiplying each
// other: an invoice with two claims and three journals gives 1 + 2 + 3 rows here, where a join on
// the voucher would give six.
void Invoices_Claims_Journals_SqliteDirect(benchmark::State& state) {
    scans(state, {" SELECT T0.ACCOUNT, T1.NAME, T0.TRANDATE, T0.BASEDOCNO, T0.TXTP, T0.GRVNO, T0.AMOUNT, T0.VATAMOUNT FROM CRDTXANS T0 "
                  "LEFT OUTER JOIN CRDMASTER T1  ON T1.CO = T0.CO AND T1.ACCOUNT = T0.ACCOUNT " BENCH_RCR011_RANGE
                  " AND T0.BASEDOCNO <> '' AND T0.TXTP = 'CRDINV'",
                  "SELECT ACCOUNT, GRVNO, CLAIMCODE, TOTALINCL FROM CRDCLAIMHDR WHERE CO = '01' AND GRVNO" BENCH_RCR011_VOUCHERS,
                  "SELECT ACCOUNT, GRVNO, TXTP, AMOUNT FROM CRDTXANS WHERE CO = '01' AND TXTP IN ('CRDJDR', 'CRDJCR') AND "
                  "GRVNO" BENCH_RCR011_VOUCHERS});
}
// Kept apart from the range below so that the allocation read can put its further join between
// FROM and WHERE, while both reads still cover the same payments.
#define BENCH_RCR018_PAYMENTS                                                                                              \
    " FROM CRDTXANS T0 INNER JOIN CRDMASTER T1 ON T1.CO = T0.CO AND T1.BRANCH = T0.BRANCH AND T1.ACCOUNT = T0.ACCOUNT"
#define BENCH_RCR018_RANGE \
    " WHERE T0.CO = '01' AND T0.BRANCH = 'HO' AND T0.TXTP = 'CRDPMT' AND T0.TRANDATE >= '2000/01/01' AND T0.TRANDATE <= '2100/12/31'"
// The second read sums the allocation lines per payment and source branch: lines of 300 and 200
// for one branch and 500 for another become two rows of 500. Its join also matches account, type,
// document and transaction number, so lines of another payment are not mixed in. A payment without
// lines appears in the first read only. The third read fetches all GL accounts of the company at
// once, for the GLNO values of the first.
void Payments_Allocations_SqliteDirect(benchmark::State& state) {
    scans(state, {"SELECT T1.ACCOUNT, T1.NAME, T1.TRADE, T1.GLNO, T0.TXNO, T0.TRANDATE, T0.REFERENCE, T0.PAYMENTMETHOD, T0.DETAILS, "
                  "T0.AMOUNT" BENCH_RCR018_PAYMENTS BENCH_RCR018_RANGE,
                  "SELECT D.ACCOUNT, D.SOURCETXNO, D.SOURCEBRANCH, SUM(D.AMOUNT) AS AMOUNT" BENCH_RCR018_PAYMENTS
                  " INNER JOIN CRDTXANDETAILS D ON D.CO = T0.CO AND D.BRANCH = T0.BRANCH AND D.ACCOUNT = T0.ACCOUNT AND D.SOURCETXTP = "
                  "T0.TXTP AND D.SOURCEDOCNO = T0.DOCNO AND D.SOURCETXNO = T0.TXNO" BENCH_RCR018_RANGE
                  " GROUP BY D.ACCOUNT, D.SOURCETXNO, D.SOURCEBRANCH",
                  "SELECT GLAccNo, Description FROM GLGAccMaster WHERE CO = '01'"});
}
// The creditor's name is taken from the head office record, whichever branch the voucher belongs
// to. As this is an inner join, a voucher whose account is not on file at head office drops out of
// both reads.
#define BENCH_RCR027_VOUCHERS                                                                                              \
    " FROM STKGRVHead T0  INNER JOIN CRDMaster T1  ON T1.CO = T0.CO  AND T1.ACCOUNT = T0.ACCOUNT  AND T1.Branch = 'HO' WHERE " \
    "T0.CO = '01' AND T0.GRVDATE >= '2000/01/01' AND T0.GRVDATE <= '2100/12/31'"
// The vouchers are made distinct before the rebate lines are joined; otherwise a branch and number
// found twice would double its lines, four becoming eight. The inner join to the stock master,
// needed for FOOD, drops lines whose item is not found under the same branch, stock code and link
// code. The test on CLAIMMETHOD also drops lines where it is null.
void Vouchers_RebateLines_SqliteDirect(benchmark::State& state) {
    scans(state, {"SELECT T0.*, T1.NAME" BENCH_RCR027_VOUCHERS,
                  "SELECT T2.BRANCH, T2.GRVNO, T2.REBATECODE, T2.DESCRIPTION, T2.REBATETOTAL, T2.CLAIMMETHOD, T2.CLAIMFREQ, T3.FOOD "
                  "FROM (SELECT DISTINCT T0.Branch, T0.GRVNo" BENCH_RCR027_VOUCHERS
                  ") V INNER JOIN STKGRVDREB T2 ON T2.CO = '01' AND T2.Branch = V.Branch AND T2.GRVNo = V.GRVNo INNER JOIN "
                  "STKMASTER T3 ON T3.CO = T2.CO AND T3.BRANCH = T2.BRANCH AND T3.STOCKCODE = T2.STOCKCODE AND T3.LINKCODE = "
                  "T2.LINKCODE WHERE T2.CO = '01' AND T2.CLAIMMETHOD <> 'C' ORDER BY T2.RECID"});
}

// By default the library runs these in the order they are registered, so each form's figure is
// printed directly above that of its statements.
BENCHMARK(RCR011_ThroughTheForm)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Invoices_Claims_Journals_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RCR018_ThroughTheForm)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Payments_Allocations_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RCR027_ThroughTheForm)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Vouchers_RebateLines_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"));
            bench_OwnSiteFolder(*gDemo);
            gCreditorBranch = QStringLiteral("HO");
            // The newest accounting period of company 01 becomes the current one, set before any
            // form is opened.
            gAP = int(bench_Count(QStringLiteral("SELECT MAX(AP) FROM SysAP WHERE CO = '01'")));
            // The loop variable points to the global itself, so comparing addresses tells which
            // report to open. The last branch is a catch-all: a fourth form added to the list
            // without its own case would open as RCR027. The dates must stay equal to those in the
            // range macros above.
            for (auto* form : {&gRCR011, &gRCR018, &gRCR027}) {
                *form = bench_OpenForm(form == &gRCR011   ? QStringLiteral("RCR011")
                                       : form == &gRCR018 ? QStringLiteral("RCR018")
                                                          : QStringLiteral("RCR027"));
                (*form)->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2000/01/01"));
                (*form)->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2100/12/31"));
            }
            // The vouchers are the stock branches'; head office has none.
            QComboBox* branches = gRCR027->Combo(QStringLiteral("cmbBranch"));
            // The direct RCR027 statements do not filter on the voucher's branch, so the form has
            // to stand on *ALL* to read the same vouchers. Without such an item the form's own
            // default stays selected.
            for (int i = 0; i < branches->count(); ++i)
                if (branches->itemText(i).startsWith(QLatin1String("*ALL*"))) branches->setCurrentIndex(i);
            // Prints the choice actually in force, which shows whether the loop above found its
            // item.
            std::printf("creditor_stats_bench: RCR027 of source branch %s\n", qPrintable(branches->currentText()));
            // Counts of whole tables, larger than what the reports may read: the rebate lines, for
            // example, include those with claim method 'C', which the direct statement leaves out.
            std::printf("creditor_stats_bench: demo at scale %d built in %.1f s; %ld creditor invoices, %ld payments, %ld claims, "
                        "%ld allocation lines, %ld vouchers, %ld voucher rebate lines\n",
                        gDemo->scale, gDemo->buildSeconds,
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM CRDTxans WHERE TxTp = 'CRDINV'")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM CRDTxans WHERE TxTp = 'CRDPMT'")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM CRDClaimHdr")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM CRDTxanDetails")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM STKGRVHead")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM STKGRVDREB")));
        },
        [] {
            // Forms first, then the demo whose database they worked on.
            gRCR011.reset();
            gRCR018.reset();
            gRCR027.reset();
            gDemo.reset();
        });
}
