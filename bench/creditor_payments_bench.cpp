// The heaviest extractions of the creditor payment lists and supplier
// claims on the demo built at a large scale (BRT_BENCH_SCALE, default 50):
// RCR016 (every payment of head office with its GL account; the form tries
// its selection before the report, so it runs twice), RCR019 (every open
// document summed per due date and creditor) and RCR022 (every claim
// transaction grouped with its claim, for the food suppliers by the head
// group of their first item), each run through the form, against the same
// statements stepped through SQLite directly.
#include "BenchReports.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Made in main and gone before the application object.
std::unique_ptr<BenchDemo> gDemo;
// The benchmarks dereference these without a null check, so the setup step in main must have
// opened all three before the first round runs.
std::unique_ptr<TfrmReportBase> gRCR016, gRCR019, gRCR022;

// Shared by the three form benchmarks. The row count is fetched once, after bench_PrintRounds has
// returned, so it describes the form just run and adds nothing to the rounds.
void through(benchmark::State& state, TfrmReportBase& form, const QString& code) {
    bench_PrintRounds(state, form, code);
    state.counters["rows"] = bench_LastRows();
}
void RCR016_ThroughTheForm(benchmark::State& state) { through(state, *gRCR016, QStringLiteral("RCR016")); }
void RCR019_ThroughTheForm(benchmark::State& state) { through(state, *gRCR019, QStringLiteral("RCR019")); }
void RCR022_ThroughTheForm(benchmark::State& state) { through(state, *gRCR022, QStringLiteral("RCR022")); }

// The array behind the initializer list lives only until the caller's full expression ends. That
// covers this call, but the list must not be kept for later.
void scans(benchmark::State& state, std::initializer_list<const char*> statements) {
    sqlite_StepThroughEachRound(state, gDemo->companyFile(), statements);
}

// The forms' statements with the benchmark's criteria (head office, every
// date, company 01).
#define BENCH_RCR016                                                                                                          \
    "SELECT T0.TranDate, T0.Account, T1.Name, T0.TxTp, T0.DocNo, T0.Reference, T1.GLNo, T2.Description, CASE WHEN T0.TxTp IN " \
    "('CRDPMT', 'CRDPMC') THEN T0.Amount ELSE T0.Amount * -1 END AS Amount, 'N' AS Details FROM CRDTxans T0 LEFT OUTER JOIN "   \
    "CRDMaster T1 ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.Account = T0.Account LEFT OUTER JOIN GLGAccMaster T2 ON "   \
    "T2.CO = T0.CO AND T2.GLAccNo = T1.GLNO WHERE T0.CO = '01' AND T0.SourceBranch = 'HO' AND T0.TranDate >= '2000/01/01' AND " \
    "T0.TranDate <= '2100/12/31' AND T0.TxTp IN ('CRDPMT', 'CRDPMC', 'CRDPRC', 'CRDPRV') ORDER BY T0.TranDate"
// The statement is listed twice so that each round does the same double selection as the form;
// with one entry the direct figure would cover half the reading. CRDPMT and CRDPMC keep their sign
// and the two reversing types are negated, so 100 on a CRDPRV comes out as -100. The outer joins
// keep a payment whose creditor or GL account is not found, with nulls in those columns.
void Payments_GLAccounts_SqliteDirect(benchmark::State& state) { scans(state, {BENCH_RCR016, BENCH_RCR016}); }
// Nets the open documents of a creditor per due date: a 'C' balance of 500 and another document of
// 120 due the same day give one row of 380. There is no branch criterion, which has to agree with
// the *ALL* chosen on the form in main.
void OpenDocuments_ByDueDate_SqliteDirect(benchmark::State& state) {
    scans(state, {"SELECT T0.ACCOUNT, T1.NAME, T1.STATUS, DATENAME(WEEKDAY, T0.PAYMENTDUE) AS DAYNAME, T0.PAYMENTDUE, SUM(CASE WHEN "
                  "T0.DRCR = 'C' THEN T0.BALANCE ELSE T0.BALANCE * -1 END) AS TOTAL, 'N' AS Details FROM CRDTXANS T0 LEFT OUTER JOIN "
                  "CRDMASTER T1 ON T1.CO = T0.CO AND T1.BRANCH = T0.BRANCH AND T1.ACCOUNT = T0.ACCOUNT WHERE T0.CO = '01' AND "
                  "T0.BALANCE > 0 GROUP BY T0.PAYMENTDUE, T0.ACCOUNT, T1.NAME, T1.STATUS ORDER BY T0.PAYMENTDUE, T0.ACCOUNT"});
}
// The transaction type is part of the grouping, so a group holds either claims or reversals and
// one of its two counts is 0; a reversal of 115 shows as -115. The subquery takes the FOOD value
// of the supplier's first item by stock code in the source branch. A supplier without items there
// yields null, which fails the test for 'F', and so does a transaction without a claim header,
// since T3.ACCOUNT is then null. The outer joins to T1 and T3 therefore bring no unmatched rows
// into the result.
void ClaimTransactions_HeadGroup_SqliteDirect(benchmark::State& state) {
    scans(state, {"SELECT T2.DESCRIPTION AS Desc1, SUM(CASE WHEN T0.TXTP = 'CRDCLM' THEN T1.TOTALINCL ELSE T1.TOTALINCL * -1 END) AS "
                  "INCL, SUM(CASE WHEN T0.TXTP = 'CRDCLM' THEN T1.TOTALEXCL ELSE T1.TOTALEXCL * -1 END) AS EXCL, SUM(CASE WHEN "
                  "T0.TXTP = 'CRDCLM' THEN T1.VATAMOUNT ELSE T1.VATAMOUNT * -1 END) AS VAT, SUM(CASE WHEN T0.TXTP = 'CRDCLM' THEN 1 "
                  "ELSE 0 END) AS CLAIMCOUNT, SUM(CASE WHEN T0.TXTP = 'CRDCLR' THEN 1 ELSE 0 END) AS REVERSECOUNT FROM CRDTXANS T0 "
                  "LEFT OUTER JOIN CRDCLAIMHDR T1 ON T1.CO = T0.CO AND T1.BRANCH = T0.BRANCH AND T1.ACCOUNT = T0.ACCOUNT AND "
                  "T1.SOURCEBRANCH = T0.SOURCEBRANCH AND T1.CLAIMNO = T0.DOCNO LEFT OUTER JOIN CRDCLAIMRSN T2 ON T2.CO = T1.CO AND "
                  "T2.CLAIMCODE = T1.CLAIMCODE LEFT OUTER JOIN CRDMASTER T3 ON T3.CO = T1.CO AND T3.BRANCH = T1.BRANCH AND "
                  "T3.ACCOUNT = T1.ACCOUNT WHERE T0.CO = '01' AND T0.TXTP IN ('CRDCLM', 'CRDCLR') AND (SELECT TOP(1) S.FOOD FROM "
                  "STKMASTER S WHERE S.CO = T0.CO AND S.BRANCH = T0.SOURCEBRANCH AND S.SUPPLIER = T3.ACCOUNT ORDER BY S.STOCKCODE) "
                  "= 'F' GROUP BY T0.CO, T0.SOURCEBRANCH, T0.TXTP, T0.TRANDATE, T0.DOCNO, T2.DESCRIPTION, T3.TRADE, T3.ACCOUNT "
                  "ORDER BY T2.DESCRIPTION, T0.TRANDATE, T0.DOCNO, T0.TXTP"});
}

// Registration happens during static initialisation, before main has made the demo or the forms,
// so it may only name the functions. Each form is followed by its direct counterpart to keep the
// pair together in the output, and the fixed count of 3 gives both sides the same number of
// rounds.
BENCHMARK(RCR016_ThroughTheForm)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Payments_GLAccounts_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RCR019_ThroughTheForm)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OpenDocuments_ByDueDate_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RCR022_ThroughTheForm)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ClaimTransactions_HeadGroup_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

// Selects the item whose text begins with the code and a space, so "HO" picks "HO ..." but not an
// item starting "HOX". The loop runs on after a match, so the last matching item wins; with no
// match the form keeps the selection it opened with.
void choose(TfrmReportBase& form, const char* combo, const char* code) {
    QComboBox* c = form.Combo(QString::fromLatin1(combo));
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).startsWith(QString::fromLatin1(code) + QStringLiteral(" "))) c->setCurrentIndex(i);
}

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            // The demo comes first because the sign-on, the site folder and the counts below all
            // work on it.
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"));
            bench_OwnSiteFolder(*gDemo);
            gCreditorBranch = QStringLiteral("HO");
            gRCR016 = bench_OpenForm(QStringLiteral("RCR016"));
            // Branch and dates here repeat the criteria written into BENCH_RCR016. Change one and
            // the other must follow, or the form and the direct run no longer read the same
            // payments.
            choose(*gRCR016, "cmbBranch", "HO");
            gRCR016->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2000/01/01"));
            gRCR016->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2100/12/31"));
            gRCR019 = bench_OpenForm(QStringLiteral("RCR019"));
            choose(*gRCR019, "cmbBranch", "*ALL*");
            gRCR022 = bench_OpenForm(QStringLiteral("RCR022"));
            choose(*gRCR022, "cmbBranch", "*ALL*");
            // Matches the comparison with 'F' in the direct claim statement.
            choose(*gRCR022, "cmbFood", "F");
            // These are table-wide counts that show the size of the demo, not the expected rows of
            // the reports. The payments figure, for instance, counts CRDPMT alone over all
            // branches, while RCR016 reads four types for one source branch.
            std::printf("creditor_payments_bench: demo at scale %d built in %.1f s; %ld creditor transactions, %ld payments, %ld open "
                        "documents, %ld claim transactions, %ld stock items\n",
                        gDemo->scale, gDemo->buildSeconds, bench_Count(QStringLiteral("SELECT COUNT(*) FROM CRDTxans")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM CRDTxans WHERE TxTp = 'CRDPMT'")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM CRDTxans WHERE Balance > 0")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM CRDTxans WHERE TxTp IN ('CRDCLM', 'CRDCLR')")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM STKMaster")));
        },
        [] {
            // The forms go before the demo they were opened on.
            gRCR016.reset();
            gRCR019.reset();
            gRCR022.reset();
            gDemo.reset();
        });
}
