// The debtor statement actions' heaviest reads on the demo built at a large
// scale (BRT_BENCH_SCALE, default 50; BRT_BENCH_DEMO a demo built
// beforehand): the delete's allocation rows of the payment with the most,
// through the database layer against the same translated statement stepped
// through SQLite directly; and the aged-balance reads a move makes for the
// account with the most transactions, in its branch and in another (the
// statements it would write, nothing written).
#include "BenchReports.h"

#include "core/SysFuncText.h"
#include "reporting/balances/SysDEBBalances.h"
#include "tools/accounts/DebtorStatementActions.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<BenchDemo> gDemo;
QString gAccount, gTxTp, gDocNo, gBusiest;

void BM_DeleteAllocations_ThroughTheLayer(benchmark::State& state) {
    const QString sql = dsa_AllocationsSQL(acc_ToolSession(), gAccount, gTxTp, gDocNo);
    int rows = 0;
    for (auto _ : state) rows = gData.Brantel.OpenDataSet(sql).rowCount();
    state.counters["rows"] = rows;
    state.counters["scale"] = gDemo->scale;
}

void BM_DeleteAllocations_SqliteDirect(benchmark::State& state) {
    const QByteArray text = sqlite_Translated(dsa_AllocationsSQL(acc_ToolSession(), gAccount, gTxTp, gDocNo));
    const SqliteFile db(gDemo->companyFile(), SqliteFile::ReadOnly);
    int rows = 0;
    for (auto _ : state) {
        rows = sqlite_StepThroughText(db, text, state);
        if (state.error_occurred()) break;
    }
    state.counters["rows"] = rows;
}

void BM_MoveAgedReads_TwoBranches(benchmark::State& state) {
    long statements = 0;
    for (auto _ : state) {
        statements = 0;
        for (const char* branch : {"01", "02"}) {
            gDebtorBranch = QLatin1String(branch);
            QStringList s;
            if (!deb_AgedBalanceStatements(gBusiest, 101, s)) {
                state.SkipWithError("a rebuild read failed");
                return;
            }
            statements += s.size();
        }
        gDebtorBranch = QStringLiteral("01");
    }
    state.counters["rows"] = double(statements);
}

BENCHMARK(BM_DeleteAllocations_ThroughTheLayer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DeleteAllocations_SqliteDirect)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_MoveAgedReads_TwoBranches)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50));
            brt_RegisterEmbeddedProcedures();
            bench_ConnectCompany(gDemo->folder());
            gCO = QStringLiteral("01");
            gBranch = QStringLiteral("01");
            gDebtorBranch = QStringLiteral("01");
            gAP = 113;
            gUserCode = QStringLiteral("BENCH");
            const brt::db::ResultSet most = gData.Brantel.Execute(QStringLiteral(
                "SELECT Account, SourceTxTp, SourceDocNo, COUNT(*) AS N FROM DEBTxanDetail WHERE CO = '01' AND Branch = '01' "
                "GROUP BY Account, SourceTxTp, SourceDocNo ORDER BY COUNT(*) DESC, Account"));
            if (most.rowCount()) {
                gAccount = most.value(0, 0).toString();
                gTxTp = most.value(0, 1).toString();
                gDocNo = most.value(0, 2).toString();
            }
            const brt::db::ResultSet busiest = gData.Brantel.Execute(QStringLiteral(
                "SELECT Account FROM DEBTxan WHERE CO = '01' AND Branch = '01' GROUP BY Account ORDER BY COUNT(*) DESC, Account"));
            if (busiest.rowCount()) gBusiest = busiest.value(0, 0).toString();
            std::printf("debtor_statement_actions_bench: demo at scale %d built in %.1f s; %ld debtor transactions, %ld allocation rows; "
                        "%s %s %s, busiest %s\n",
                        gDemo->scale, gDemo->buildSeconds, bench_Count(QStringLiteral("SELECT COUNT(*) FROM DEBTxan")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM DEBTxanDetail")), qPrintable(gAccount), qPrintable(gTxTp),
                        qPrintable(gDocNo), qPrintable(gBusiest));
        },
        [] { gDemo.reset(); });
}
