// The heaviest extraction of the creditor audit reports, RCR041 (the
// remittance transactions of every creditor over every period but the
// first, after each creditor's opening line, with a running balance, into
// its work table), and RCR032 (the balance audit of the current period), on
// the demo built at a large scale (BRT_BENCH_SCALE, default 50, or the demo
// BRT_BENCH_DEMO names): each form's run through the database layer
// (criteria, reads, the work table filled and opened) against the same
// translated reads stepped through SQLite directly. RCR031 (the rebate recon
// grid of every creditor over the current period) through its form against
// its documents' read.
#include "BenchReports.h"

#include "core/SysLoadData.h"

#include <QCheckBox>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<BenchDemo> gDemo;
std::unique_ptr<TfrmReportBase> gRemittance, gAudit, gRecon;
int gFirst = 0;

void RCR041_ThroughTheLayer(benchmark::State& state) {
    bench_PrintRounds(state, *gRemittance, QStringLiteral("RCR041"));
    state.counters["rows"] = bench_LastRows();
}

// Its reads: the creditors, their transactions of the range and their
// opening balances.
void RCR041_SqliteDirect(benchmark::State& state) {
    const QString where = QStringLiteral(" WHERE [CO] = '01' AND [Branch] = 'HO'");
    const QStringList reads{
        QStringLiteral("SELECT [Account], [Name] FROM CRDMaster WITH (NOLOCK) ") + where + QStringLiteral(" ORDER BY [Account] "),
        QStringLiteral("SELECT * FROM CRDTxans T0 WITH (NOLOCK) ") + where +
            QStringLiteral(" AND [AP] BETWEEN '%1' AND '%2' ORDER BY [Account], [TranDate], T0.[RecID] ").arg(gFirst + 1).arg(gAP),
        QStringLiteral("SELECT [Account], SUM(ISNULL(DCurr, 0) + ISNULL(D030, 0) + ISNULL(D060, 0) + ISNULL(D090, 0) + ISNULL(D120, 0) + "
                       "ISNULL(D150, 0) + ISNULL(D180, 0) + ISNULL(DOver, 0)) FROM CRDBalances WITH (NOLOCK) ") +
            where + QStringLiteral(" AND [AP] = '%1' GROUP BY [Account]").arg(gFirst)};
    sqlite_ReadsEachRound(state, gDemo->companyFile(), reads);
}

void RCR032_ThroughTheLayer(benchmark::State& state) {
    bench_PrintRounds(state, *gAudit, QStringLiteral("RCR032"));
    state.counters["rows"] = bench_LastRows();
}

// The grid is the recon's output: a run ends without a report.
void RCR031_ThroughTheLayer(benchmark::State& state) {
    for (auto _ : state) gRecon->dxPrintClick();
}

void RCR031_SqliteDirect(benchmark::State& state) {
    sqlite_ReadsEachRound(state, gDemo->companyFile(),
                          {QStringLiteral("SELECT * FROM CRDTxans WHERE CO = '01' AND TranDate >= '%1' AND TranDate <= '%2' AND TxTp IN "
                                          "('CRDINV','CRDDBN') ORDER BY Account, SubAccount, TranDate, RecID")
                               .arg(gRecon->Edit(QStringLiteral("edFromDate"))->text(), gRecon->Edit(QStringLiteral("edToDate"))->text())});
}

BENCHMARK(RCR041_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RCR041_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RCR032_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RCR031_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RCR031_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"));
            bench_OwnSiteFolder(*gDemo);
            gCreditorBranch = QStringLiteral("HO");
            gAP = int(bench_Count(QStringLiteral("SELECT MAX(AP) FROM SysAP WHERE CO = '01'")));
            gFirst = int(bench_Count(QStringLiteral("SELECT MIN(AP) FROM SysAP WHERE CO = '01'")));
            gRemittance = bench_OpenForm(QStringLiteral("RCR041"));
            gRemittance->findChild<QCheckBox*>(QStringLiteral("chkUnAlloc"))->setChecked(false);
            gRemittance->Edit(QStringLiteral("edAPFrom"))->setText(QString::number(gFirst + 1));
            gRemittance->Edit(QStringLiteral("edAPTo"))->setText(QString::number(gAP));
            gAudit = bench_OpenForm(QStringLiteral("RCR032"));
            gAudit->Edit(QStringLiteral("edAP"))->setText(QString::number(gAP));
            gAudit->periodExitFor(QStringLiteral("edAP"));
            gRecon = bench_OpenForm(QStringLiteral("RCR031"));
            const auto period = gData.Brantel.Execute(QStringLiteral("SELECT FromDate, ToDate FROM SysAP WHERE CO = '01' AND AP = ") +
                                                      QString::number(gAP));
            gRecon->Edit(QStringLiteral("edFromDate"))->setText(period.value(0, 0).toString());
            gRecon->Edit(QStringLiteral("edToDate"))->setText(period.value(0, 1).toString());
            std::printf("creditor_audits_bench: demo at scale %d built in %.1f s; %ld creditor transactions\n", gDemo->scale,
                        gDemo->buildSeconds, bench_Count(QStringLiteral("SELECT COUNT(*) FROM CRDTxans")));
        },
        [] {
            gRecon.reset();
            gAudit.reset();
            gRemittance.reset();
            gDemo.reset();
        });
}
