// Cost of the SQL Server to SQLite translation: a report's SELECT comes from
// the cache after its first run; the INSERTs of a work-table batch are each
// new text and pay the full translation.
#include "core/sql/TsqlTranslator.h"

#include <benchmark/benchmark.h>

#include <QString>

using namespace brt::sql;

namespace {

const QString kReportSelect = QStringLiteral(
    "SELECT T0.[StockCode], T0.[Description1], ISNULL(T1.[Category1], '') AS [Category], "
    "SUM(ISNULL(T2.[Onhand], 0)) AS [Onhand], MAX(T2.[AvgCost]) AS [AvgCost] "
    "FROM [dbo].[STKMaster] T0 WITH (NOLOCK) "
    "LEFT OUTER JOIN [dbo].[STKCategories] T1 WITH (NOLOCK) ON T1.[CO] = T0.[CO] AND T1.[Category1] = T0.[Category1] "
    "INNER JOIN [dbo].[STKBalances] T2 WITH (NOLOCK) ON T2.[CO] = T0.[CO] AND T2.[StockCode] = T0.[StockCode] "
    "WHERE T0.[CO] = '01' AND T2.[Branch] = '02' AND T0.[Status] <> 'D' "
    "GROUP BY T0.[StockCode], T0.[Description1], T1.[Category1] "
    "HAVING SUM(ISNULL(T2.[Onhand], 0)) <> 0 ORDER BY T0.[StockCode]");

QString workInsert(int n) {
    return QStringLiteral("INSERT INTO [##tmp_RPS018_55] ([StockCode], [Description], [Qty], [Amount]) "
                          "VALUES ('A%1', N'Widget %1', '12.5', '%2')")
        .arg(n)
        .arg(n * 0.25);
}

QString plainInsert(int n) {
    return QStringLiteral("INSERT INTO STKTxan (CO, StockCode, Qty, Amount) VALUES ('01', 'A%1', 12.5, %2)").arg(n).arg(n * 0.25);
}

void BM_CachedReportSelect(benchmark::State& state) {
    clearTranslationCache();
    translate(kReportSelect);
    for (auto _ : state) benchmark::DoNotOptimize(translate(kReportSelect));
}
BENCHMARK(BM_CachedReportSelect);

void BM_UncachedReportSelect(benchmark::State& state) {
    for (auto _ : state) {
        clearTranslationCache();
        benchmark::DoNotOptimize(translate(kReportSelect));
    }
}
BENCHMARK(BM_UncachedReportSelect);

// Each iteration translates text it has not seen: the cache only costs.
template <QString (*make)(int)>
void BM_UncachedInsert(benchmark::State& state) {
    std::vector<QString> texts;
    for (int i = 0; i < 4000; ++i) texts.push_back(make(i));
    size_t i = 0;
    for (auto _ : state) {
        if (i == texts.size()) {
            state.PauseTiming();
            clearTranslationCache();
            i = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(translate(texts[i++]));
    }
}
BENCHMARK(BM_UncachedInsert<workInsert>)->Name("BM_UncachedInsert/bracketed_work_table");
BENCHMARK(BM_UncachedInsert<plainInsert>)->Name("BM_UncachedInsert/plain");

// A work-table flush: 1,000 INSERTs joined by " ;" + CR LF as one batch.
void BM_InsertBatch1000(benchmark::State& state) {
    QString batch;
    for (int i = 0; i < 1000; ++i) batch += workInsert(i) + QStringLiteral(" ;\r\n");
    for (auto _ : state) {
        clearTranslationCache();
        benchmark::DoNotOptimize(translate(batch));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_InsertBatch1000);

}  // namespace

BENCHMARK_MAIN();
