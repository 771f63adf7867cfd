// The debtor reports' heaviest extraction, customer frequency (RDR005: one
// row per account and period with two correlated counts), over a year of
// the demo at a large scale (BRT_BENCH_SCALE, default 50): through the
// program's database layer against the same translated SQL on SQLite
// directly; and the full rebuild of every account's aged balances.
#include "BenchReports.h"

#include "reporting/balances/SysDEBBalances.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Made in main and gone before the application object.
std::unique_ptr<BenchDemo> gDemo;
QString gSql;  // the statement RDR005 hands to the report

void BM_RDR005ThroughTheLayer(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) rows = gData.Brantel.OpenDataSet(gSql).rowCount();
    state.counters["rows"] = rows;
    state.counters["scale"] = gDemo->scale;
}

void BM_RDR005SqliteDirect(benchmark::State& state) {
    const QByteArray text = sqlite_Translated(gSql);
    const SqliteFile db(gDemo->companyFile());
    int rows = 0;
    for (auto _ : state) {
        rows = sqlite_StepThroughText(db, text, state, Cells::Skip);
        if (state.error_occurred()) break;
    }
    state.counters["rows"] = rows;
}

// Every account of branch 01 rebuilt from the first period: thirteen rows
// each, written in one transaction per account.
void BM_RebuildAgedBalances(benchmark::State& state) {
    const brt::db::ResultSet accounts =
        gData.Brantel.Execute(QStringLiteral("SELECT Account FROM DEBMaster WHERE CO = '01' AND Branch = '01'"));
    for (auto _ : state)
        for (int r = 0; r < accounts.rowCount(); ++r)
            if (!deb_ReCalc_Aged_Balances(accounts.value(r, 0).toString(), 101)) {
                state.SkipWithError(sg_RecordedDialogs().join(QLatin1Char('\n')).toStdString().c_str());
                return;
            }
    state.counters["accounts"] = accounts.rowCount();
}

BENCHMARK(BM_RDR005ThroughTheLayer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RDR005SqliteDirect)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RebuildAgedBalances)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50));
            brt_RegisterEmbeddedProcedures();
            brt_RegisterReportForms();
            bench_ConnectCompany(gDemo->folder());
            gCO = gBranch = gDebtorBranch = QStringLiteral("01");
            gAP = 113;
            gUserCode = QStringLiteral("BENCH");
            sg_SetRecordedAnswer(true);
            // The form's run gives up its statement; the benchmarks open it.
            sr_ReportServices().run = [](const ReportRequest& r) {
                gSql = r.data[0].statement();
                return ReportResult{};
            };
            auto form = bench_OpenForm(QStringLiteral("RDR005"));
            form->Edit(QStringLiteral("edFromAP"))->setText(QStringLiteral("101"));
            form->Edit(QStringLiteral("edToAP"))->setText(QStringLiteral("113"));
            form->dxPrintClick();
        },
        [] { gDemo.reset(); });
}
