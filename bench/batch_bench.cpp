// The company batch path end to end: 10,000 INSERT statements added with
// sg_AddSQL and run by gData.brt_ExecSQL on the embedded engine, against the
// same text run by sqlite3_exec in one transaction on the same schema.
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/sql/TsqlTranslator.h"
#include "SqliteDirect.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kStatements = 10000;

const QString kCreate = QStringLiteral(
    "CREATE TABLE [dbo].[STKTransactions] ([RecID] int IDENTITY(1,1) NOT NULL, [CO] nvarchar(3) NOT NULL, "
    "[StockCode] nvarchar(20) NOT NULL, [Branch] nvarchar(5) NULL, [TxDate] datetime NULL, [Qty] float NULL, "
    "[Amount] float NULL, [Reference] nvarchar(30) NULL)");

QStringList statements() {
    QStringList out;
    for (int i = 0; i < kStatements; ++i)
        out << QStringLiteral("INSERT INTO STKTransactions (CO, StockCode, Branch, TxDate, Qty, Amount, Reference) "
                              "VALUES ('01', 'ITM%1', '02', '2024/03/05', %2, %3, 'GRV%1')")
                   .arg(i, 5, 10, QLatin1Char('0'))
                   .arg(i % 17)
                   .arg(i * 0.25);
    return out;
}

QTemporaryDir& dir() {
    static QTemporaryDir d;
    return d;
}

void BM_BrtExecSQL(benchmark::State& state) {
    gRootDir = dir().path() + "/";
    if (!gData.ConnectDB_BRT("SQLITE", dir().path(), "N", "", "", "batch")) state.SkipWithError("no connection");
    gData.Brantel.Execute("DROP TABLE IF EXISTS STKTransactions");
    gData.Brantel.Execute(kCreate);
    const QStringList lines = statements();
    for (auto _ : state) {
        // Each run is new text, as the program's batches are.
        brt::sql::clearTranslationCache();
        sg_ClearSQL();
        for (const auto& l : lines) sg_AddSQL(l);
        if (!gData.brt_ExecSQL(1)) {
            state.SkipWithError("batch failed");
            break;
        }
        state.PauseTiming();
        gData.Brantel.Execute("DELETE FROM STKTransactions");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kStatements);
    gData.CloseDB_BRT();
}

void BM_SqliteDirect(benchmark::State& state) {
    QString text;
    for (const auto& l : statements()) text += l + QStringLiteral(" ;\r\n");
    runSqliteDirect(state, dir().path() + "/direct.db", kCreate, text.toUtf8(), kStatements);
}

BENCHMARK(BM_SqliteDirect)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BrtExecSQL)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
