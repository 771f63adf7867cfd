// The creditor allocation's heaviest work on the demo built at a large scale
// (BRT_BENCH_SCALE, default 50; BRT_BENCH_DEMO a demo built beforehand):
// the allocation form's extraction, the open transactions of the other side
// of the account that has the most, through the database layer against the
// same translated statement stepped through SQLite directly; and the reads
// of the aged-balance rebuild of every creditor from the first period (the
// statements it would write, nothing written).
#include "BenchReports.h"

#include "core/SysFuncText.h"
#include "reporting/balances/SysCRDCalcBalances.h"
#include "tools/accounts/CreditorAllocation.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Made in main and gone before the application object.
std::unique_ptr<BenchDemo> gDemo;
CrdAllocInput gInput;  // a payment of the account with the most open invoices

void BM_OpenItems_ThroughTheLayer(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        CreditorAllocation m;
        if (!m.Open(gInput)) {
            state.SkipWithError("the open items could not be read");
            return;
        }
        rows = int(m.Lines().size());
    }
    state.counters["rows"] = rows;
    state.counters["scale"] = gDemo->scale;
}

void BM_OpenItems_SqliteDirect(benchmark::State& state) {
    const QByteArray text = sqlite_Translated(crd_OpenItemsSQL(gInput));
    const SqliteFile db(gDemo->companyFile(), SqliteFile::ReadOnly);
    int rows = 0;
    for (auto _ : state) {
        rows = sqlite_StepThroughText(db, text, state);
        if (state.error_occurred()) break;
    }
    state.counters["rows"] = rows;
}

void BM_AgedRebuildReads_AllCreditors(benchmark::State& state) {
    const brt::db::ResultSet accounts =
        gData.Brantel.Execute(QStringLiteral("SELECT DISTINCT Account FROM CRDTxans WHERE CO = '01' AND Branch = 'HO'"));
    long statements = 0;
    for (auto _ : state) {
        statements = 0;
        for (int r = 0; r < accounts.rowCount(); ++r) {
            QStringList s;
            if (!crd_AgedBalanceStatements(accounts.value(r, 0).toString(), 101, s)) {
                state.SkipWithError("a rebuild read failed");
                return;
            }
            statements += s.size();
        }
    }
    state.counters["accounts"] = accounts.rowCount();
    state.counters["rows"] = double(statements);
}

BENCHMARK(BM_OpenItems_ThroughTheLayer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OpenItems_SqliteDirect)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_AgedRebuildReads_AllCreditors)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50));
            brt_RegisterEmbeddedProcedures();
            bench_ConnectCompany(gDemo->folder());
            gCO = QStringLiteral("01");
            gBranch = QStringLiteral("HO");
            gCreditorBranch = QStringLiteral("HO");
            gAP = 113;
            gUserCode = QStringLiteral("BENCH");
            sg_SetRecordedAnswer(true);
            const brt::db::ResultSet most = gData.Brantel.Execute(QStringLiteral(
                "SELECT P.Account, P.TxTp, P.DocNo, P.RecID, P.Balance FROM CRDTxans P WHERE P.CO = '01' AND P.Branch = 'HO' AND "
                "P.TxTp = 'CRDPMT' AND P.Balance > 0 ORDER BY (SELECT COUNT(*) FROM CRDTxans O WHERE O.CO = P.CO AND O.Branch = P.Branch "
                "AND O.Account = P.Account AND O.DrCr = 'C' AND O.Balance > 0) DESC, P.RecID"));
            if (most.rowCount()) {
                gInput.account = most.value(0, 0).toString();
                gInput.txTp = most.value(0, 1).toString();
                gInput.docNo = most.value(0, 2).toString();
                gInput.ignoreRecID = most.value(0, 3).toInt();
                gInput.amount = most.value(0, 4).toDouble();
                gInput.drCr = QStringLiteral("D");
            }
            std::printf("creditor_allocation_bench: demo at scale %d built in %.1f s; %ld creditor transactions, %ld open of %s\n",
                        gDemo->scale, gDemo->buildSeconds, bench_Count(QStringLiteral("SELECT COUNT(*) FROM CRDTxans")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM CRDTxans WHERE Balance > 0 AND Account = ") +
                                    sg_Quoted(gInput.account)),
                        qPrintable(gInput.account));
        },
        [] { gDemo.reset(); });
}
