// The heaviest till sales extraction of the category, wallet and supplier
// reports: RPS019, the item lines of every branch's year of till sales
// summed per item within its two category levels and supplier, on the demo
// built at a large scale (BRT_BENCH_SCALE, default 50). The form's whole
// run (extraction, work-table fill, data set opened), its extraction read
// through the database layer, and the same translated statement stepped
// through SQLite directly.
#include "BenchReports.h"

#include "core/DataModules.h"
#include "reports/sales/CategorySales.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Made in main and gone before the application object.
std::unique_ptr<BenchDemo> gDemo;
std::unique_ptr<TfrmReportBase> gForm;
QString gSql;

void RPS019_FormRun(benchmark::State& state) {
    bench_PrintRounds(state, *gForm, QStringLiteral("RPS019"));
    state.counters["rows"] = bench_LastRows();
}

void RPS019_Extraction_ThroughTheLayer(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) rows = gData.Brantel.OpenDataSet(gSql).rowCount();
    state.counters["rows"] = rows;
}

void RPS019_Extraction_SqliteDirect(benchmark::State& state) {
    const SqliteFile db(gDemo->companyFile(), SqliteFile::ReadOnly);
    const QByteArray sql = sqlite_TranslatedFor(gDemo->companyFile(), {gSql}).at(0);
    long rows = 0;
    for (auto _ : state) rows = sqlite_StepThroughText(db, sql, state);
    state.counters["rows"] = double(rows);
}

BENCHMARK(RPS019_FormRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPS019_Extraction_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPS019_Extraction_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(2024, 3, 15), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"));
            bench_OwnSiteFolder(*gDemo);
            gAllowViewProfit = gAllowViewCost = QStringLiteral("Y");
            gForm = bench_OpenForm(QStringLiteral("RPS019"));
            BrtComboBox* branch = gForm->Combo(QStringLiteral("cmbBranch"));
            branch->setCurrentIndex(0);  // every branch
            gForm->cmbBranchChange();
            gForm->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2023/03/16"));
            gForm->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2024/03/15"));
            gForm->dxPrintClick();
            gSql = static_cast<CategorySalesForm*>(gForm.get())->selectSql();
            std::printf("category_sales_bench: demo at scale %d built in %.1f s; %ld document lines, %d RPS019 lines\n",
                        gDemo->scale, gDemo->buildSeconds, bench_Count(QStringLiteral("SELECT COUNT(*) FROM DOCDetails")),
                        bench_LastRows());
        },
        [] {
            gForm.reset();
            gDemo.reset();
        });
}
