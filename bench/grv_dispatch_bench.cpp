// The heaviest GRV and dispatch reports on the demo built at a large scale
// (BRT_BENCH_SCALE, default 50): RST035 (the GRV log of every branch over
// the whole demo, each voucher copied into its work table with its
// document's totals) and RST071 (every dispatch line of the debtor branch
// with the count of its invoice's finished lines), each run through the
// form, against the same log and line reads stepped through SQLite directly.
#include "BenchReports.h"

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <cstdio>
#include <memory>

namespace {

// Made in main and gone before the application object.
std::unique_ptr<BenchDemo> gDemo;
std::unique_ptr<TfrmReportBase> gRST035, gRST071;

void RST035_ThroughTheForm(benchmark::State& state) {
    bench_PrintRounds(state, *gRST035, QStringLiteral("RST035"));
    state.counters["rows"] = bench_LastRows();
}
void RST071_ThroughTheForm(benchmark::State& state) {
    bench_PrintRounds(state, *gRST071, QStringLiteral("RST071"));
    state.counters["rows"] = bench_LastRows();
}

void stepped(benchmark::State& state, const QString& sql) {
    const SqliteFile db(gDemo->companyFile(), SqliteFile::ReadOnly);
    const QByteArray translated = sqlite_Translated(sql);
    long rows = 0;
    for (auto _ : state) {
        rows = sqlite_StepThroughText(db, translated, state);
        if (state.error_occurred()) break;
    }
    state.counters["rows"] = double(rows);
}

void GrvLog_SqliteDirect(benchmark::State& state) {
    stepped(state, QStringLiteral(
                       "SELECT T0.Branch, T0.Account, T0.GRVNo, T0.GRVDate, T0.TxTp, T0.RECVDate, T0.PrintDate, T0.ReconDate, "
                       "T0.AuthDate, T0.PostDate, T0.GRVType, T1.Name, T2.DocNo, T2.DocTotalExcl, T2.DocTotalIncl, T2.DocTax FROM "
                       "STKGLog T0 INNER JOIN CRDMASTER T1 ON (T1.CO = T0.CO) AND (T1.ACCOUNT = T0.ACCOUNT) LEFT OUTER JOIN "
                       "STKGRVHEAD T2 ON (T2.CO = T0.CO) AND (T2.BRANCH = T0.BRANCH) AND (T2.GRVNO = T0.GRVNO) WHERE T0.CO = '01' "
                       "ORDER BY T0.TXTP, T0.GRVDATE, T0.ACCOUNT, T0.RECID"));
}

void DispatchLines_SqliteDirect(benchmark::State& state) {
    stepped(state, QStringLiteral(
                       "SELECT L.DispatchNo, L.Account, L.StockCode, L.LinkCode, L.Description1, L.Quantity, L.SQMBox, L.InvQty, "
                       "L.DispatchQty, L.[LineNo], (SELECT COUNT(*) FROM DEBDispDet X WHERE X.CO = L.CO AND X.Branch = L.Branch AND "
                       "X.StockCode = L.StockCode AND X.LinkCode = L.LinkCode AND X.DocNo = T0.DocNo AND X.DispatchBalance = '0') AS "
                       "Total FROM DEBDispDet L INNER JOIN DEBDispHdr T0 ON (T0.CO = L.CO) AND (T0.Branch = L.Branch) AND "
                       "(T0.Account = L.Account) AND (T0.DispatchNo = L.DispatchNo) INNER JOIN DEBDispInv T1 ON (T1.CO = T0.CO) AND "
                       "(T1.Branch = T0.Branch) AND (T1.Account = T0.Account) AND (T1.DocNo = T0.DocNo) INNER JOIN DOCHeader T2 ON "
                       "(T2.CO = T0.CO) AND (T2.Branch = T0.Branch) AND (T2.Account = T0.Account) AND (T2.TxTp = T0.TxTp) AND "
                       "(T2.DocNo = T0.DocNo) WHERE T0.CO = '01' AND T0.Branch = '01' ORDER BY L.DispatchNo, L.[LineNo]"));
}

BENCHMARK(RST035_ThroughTheForm)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GrvLog_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RST071_ThroughTheForm)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DispatchLines_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"));
            bench_OwnSiteFolder(*gDemo);
            gCreditorBranch = QStringLiteral("HO");
            gDebtorBranch = QStringLiteral("01");
            gRST035 = bench_OpenForm(QStringLiteral("RST035"));
            gRST035->Combo(QStringLiteral("cmbBranch"))->setCurrentIndex(0);
            gRST035->cmbBranchChange();
            gRST035->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2000/01/01"));
            gRST035->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2100/12/31"));
            gRST071 = bench_OpenForm(QStringLiteral("RST071"));
            gRST071->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2000/01/01"));
            gRST071->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2100/12/31"));
            qobject_cast<QCheckBox*>(gRST071->Control(QStringLiteral("chkDispatched")))->setChecked(true);
            std::printf("grv_dispatch_bench: demo at scale %d built in %.1f s; %ld GRV log rows, %ld dispatch lines\n", gDemo->scale,
                        gDemo->buildSeconds, bench_Count(QStringLiteral("SELECT COUNT(*) FROM STKGLog")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM DEBDispDet")));
        },
        [] {
            gRST035.reset();
            gRST071.reset();
            gDemo.reset();
        });
}
