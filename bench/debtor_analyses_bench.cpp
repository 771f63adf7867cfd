// The heaviest debtor analyses of the twelve-month sales, overdue and audit
// package on the demo built at a large scale (BRT_BENCH_SCALE, default 50):
// RDR019, every account's net sales of twelve periods of every branch (the
// sales documents grouped by account and period, folded into one row per
// account), and RDR015's detail, every open document due by the report date
// with its account's aged balance and last payment (three reads over the
// debtor ledger). Each form's run through the database layer (extraction,
// work table, data set opened) against the same statements, translated,
// stepped through SQLite directly.
#include "BenchReports.h"

#include "core/SysFuncText.h"
#include "core/ui/BrtComboBox.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<BenchDemo> gDemo;
std::unique_ptr<TfrmReportBase> gTwelve, gOverdue;

QStringList twelveMonthStatements() {
    return {QStringLiteral("SELECT T0.Account, MIN(T0.Name) AS Name, T0.AP, SUM(CASE WHEN T0.TxTp IN ('POSCSH', 'POSASL') THEN T0.TotalIncl "
                           "ELSE 0 END) - SUM(CASE WHEN T0.TxTp IN ('POSCSR', 'POSART') THEN T0.TotalIncl ELSE 0 END) AS TotalIncl FROM "
                           "DOCHeader T0 LEFT OUTER JOIN DEBMaster T1 ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.Account = T0.Account "
                           "WHERE T0.CO = '01' AND T0.AP >= '102' AND T0.AP <= '113' GROUP BY T0.Account, T0.AP ORDER BY T0.Account, T0.AP")};
}

QStringList overdueStatements(const QString& date) {
    return {QStringLiteral("SELECT T1.DEFBranch, T2.BrName, T0.Account, T1.Name, T1.TermFromValue, T0.TranDate, T0.DocNo, T0.TxTp, T0.Amount, "
                           "ROUND(CASE WHEN T0.DrCr = 'D' THEN T0.Balance ELSE T0.Balance * -1 END, 2) AS Balance, T0.PaymentDue, T1.CRMAccNo, "
                           "T3.CRMName, T1.Status FROM DEBTxan T0 WITH (NOLOCK) LEFT OUTER JOIN DEBMaster T1 ON T1.CO = T0.CO AND T1.Branch = "
                           "T0.Branch AND T1.Account = T0.Account LEFT OUTER JOIN SYSBranch T2 ON T2.CO = T0.CO AND T2.Branch = T1.DEFBranch "
                           "LEFT OUTER JOIN DEBCRMMaster T3 ON T3.CO = T0.CO AND T3.CRMCode = T1.CRMAccNo WHERE T0.CO = '01' AND T0.Branch = "
                           "'01' AND T0.PaymentDue <= ") +
                sg_Quoted(date) + QStringLiteral(" AND T1.Status <> 'X' AND T0.Balance <> 0 ORDER BY T0.Account, T0.TranDate DESC"),
            QStringLiteral("SELECT Account, DCURR, D030, D060, D090, D120, D150, D180, DOVER FROM DEBBalance WITH (NOLOCK) WHERE CO = '01' "
                           "AND Branch = '01' AND AP = '113'"),
            QStringLiteral("SELECT Account, TranDate, Amount FROM DEBTxan WITH (NOLOCK) WHERE CO = '01' AND Branch = '01' AND TxTp IN "
                           "('DEBPMX', 'DEBPMT', 'DEBPMC') ORDER BY Account, TranDate DESC, RecID DESC")};
}

void direct(benchmark::State& state, const QStringList& statements) {
    const SqliteFile db(gDemo->companyFile(), SqliteFile::ReadOnly);
    const std::vector<QByteArray> sql = sqlite_TranslatedFor(gDemo->companyFile(), statements);
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const QByteArray& text : sql) rows += sqlite_StepThroughText(db, text, state);
    }
    state.counters["rows"] = double(rows);
}

void RDR019_ThroughTheLayer(benchmark::State& state) {
    bench_PrintRounds(state, *gTwelve, QStringLiteral("RDR019"));
    state.counters["rows"] = bench_LastRows();
}
void RDR019_SqliteDirect(benchmark::State& state) { direct(state, twelveMonthStatements()); }

void RDR015_ThroughTheLayer(benchmark::State& state) {
    bench_PrintRounds(state, *gOverdue, QStringLiteral("RDR015"));
    state.counters["rows"] = bench_LastRows();
}
void RDR015_SqliteDirect(benchmark::State& state) { direct(state, overdueStatements(gOverdue->Edit(QStringLiteral("edDate"))->text())); }

BENCHMARK(RDR019_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RDR019_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RDR015_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RDR015_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"));
            bench_OwnSiteFolder(*gDemo);
            gAP = 113;
            gDebtorBranch = QStringLiteral("01");  // the trading branch's debtors
            gTwelve = bench_OpenForm(QStringLiteral("RDR019"));
            gTwelve->Combo(QStringLiteral("cmbBranch"))->setCurrentIndex(0);  // "*ALL*"
            gTwelve->Edit(QStringLiteral("edAP"))->setText(QStringLiteral("102"));
            gOverdue = bench_OpenForm(QStringLiteral("RDR015"));
            gOverdue->Combo(QStringLiteral("cmbBranch"))->setCurrentIndex(0);
            gOverdue->Combo(QStringLiteral("cmbRepType"))->setCurrentIndex(1);  // "D - Details"
            if (gDemo->existing.isEmpty())
                std::printf("debtor_analyses_bench: demo at scale %d built in %.1f s\n", gDemo->scale, gDemo->buildSeconds);
            std::printf("debtor_analyses_bench: %ld sales documents, %ld debtor transactions\n",
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM DOCHeader")), bench_Count(QStringLiteral("SELECT COUNT(*) FROM DEBTxan")));
        },
        [] {
            gOverdue.reset();
            gTwelve.reset();
            gDemo.reset();
        });
}
