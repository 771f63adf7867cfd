// The heaviest stock movement and price reports on the demo built at a
// large scale (BRT_BENCH_SCALE, default 50). RST006 (every branch, a year of
// periods, quantities, stock-code order): the extraction through the program's layers
// (the form's query translated and run, one INSERT text per line through the
// SQL batch into the work table, the work table read back for the report)
// against the same translated query run on SQLite directly, its rows
// inserted with one prepared statement into a table of the same columns and
// read back. No report is laid out.
#include "BenchReports.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

// Made in main and gone before the application object.
std::unique_ptr<BenchDemo> gDemo;
// Keeps the source query the form sends, so the baseline runs the same text.
QString gSourceQuery;

// Every branch, periods 101 to 113, quantities, in stock-code order.
std::unique_ptr<TfrmReportBase> rst006() {
    auto form = bench_OpenForm(QStringLiteral("RST006"));
    form->Combo(QStringLiteral("cmbBranch"))->setCurrentIndex(0);
    form->cmbBranchChange();
    form->Edit(QStringLiteral("edAPFrom"))->setText(QStringLiteral("101"));
    form->Edit(QStringLiteral("edApTo"))->setText(QStringLiteral("113"));
    return form;
}

void RST006_ThroughTheLayers(benchmark::State& state) {
    auto form = rst006();
    bench_PrintRounds(state, *form, QStringLiteral("RST006"));
    state.counters["lines"] = bench_LastRows();
    state.counters["scale"] = gDemo->scale;
    state.SetItemsProcessed(state.iterations() * bench_LastRows());
}

// The same translated query on SQLite itself; the lines go into a table of
// the work table's columns with one prepared INSERT in one transaction and
// are read back.
void RST006_SqliteDirect(benchmark::State& state) {
    if (gSourceQuery.isEmpty()) rst006()->dxPrintClick();
    const QByteArray select = sqlite_Translated(gSourceQuery);
    const SqliteFile db(gDemo->companyFile());
    sqlite3_exec(db,
                 "CREATE TEMP TABLE rst006 (RecID INTEGER PRIMARY KEY, StockCode TEXT, LinkCode TEXT, Description1 TEXT, "
                 "Supplier TEXT, Name TEXT, TranDate TEXT, TxTp TEXT, AP INTEGER, Details TEXT, RefNo TEXT, DocNo TEXT, "
                 "Debit REAL, Credit REAL, Onhand REAL, Balance REAL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* source = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* back = nullptr;
    if (sqlite3_prepare_v2(db, select.constData(), -1, &source, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    sqlite3_prepare_v2(db,
                       "INSERT INTO rst006 (StockCode, LinkCode, Description1, Supplier, Name, TranDate, TxTp, AP, Details, "
                       "RefNo, DocNo, Debit, Credit, Onhand, Balance) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                       "?13, ?14, ?15)",
                       -1, &insert, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM rst006", -1, &back, nullptr);
    int lines = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        lines = 0;
        while (sqlite3_step(source) == SQLITE_ROW) {
            for (int c = 0; c < 14; ++c) sqlite3_bind_value(insert, c + 1, sqlite3_column_value(source, c));
            sqlite3_bind_double(insert, 15, sqlite3_column_double(source, 11) - sqlite3_column_double(source, 12));
            sqlite3_step(insert);
            sqlite3_reset(insert);
            ++lines;
        }
        sqlite3_reset(source);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        while (sqlite3_step(back) == SQLITE_ROW) {
        }
        sqlite3_reset(back);
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM rst006", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
    state.SetItemsProcessed(state.iterations() * lines);
    sqlite3_finalize(source);
    sqlite3_finalize(insert);
    sqlite3_finalize(back);
}

// The heaviest price report, RST068 over every branch: one GetSellPrice
// call per item and price code through the layers, against one SQLite
// statement giving each item's three prices valid today.
void RST068_ThroughTheLayers(benchmark::State& state) {
    auto form = bench_OpenForm(QStringLiteral("RST068"));
    form->Combo(QStringLiteral("cmbBranch"))->setCurrentIndex(0);
    form->cmbBranchChange();
    bench_PrintRounds(state, *form, QStringLiteral("RST068"));
    state.counters["lines"] = bench_LastRows();
    state.SetItemsProcessed(state.iterations() * bench_LastRows());
}

void RST068_SqliteDirect(benchmark::State& state) {
    const QByteArray today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")).toUtf8();
    const QByteArray price = "(SELECT P.Incl FROM STKPrice P WHERE P.CO = M.CO AND P.Branch = M.Branch AND P.StockCode = "
                             "M.StockCode AND P.LinkCode = M.LinkCode AND P.PriceCode = '%1' AND P.FromDate <= '" + today +
                             "' AND (P.ToDate = '' OR P.ToDate >= '" + today + "') ORDER BY P.RecID LIMIT 1)";
    QByteArray select = "SELECT M.Branch, M.StockCode, M.LinkCode, M.Description1, C.Name, B.BuyerName";
    for (const char* code : {"01", "02", "03"}) select += ", IFNULL(" + QByteArray(price).replace("%1", code) + ", 0)";
    select += " FROM STKMaster M LEFT JOIN CRDMaster C ON C.CO = M.CO AND C.Account = M.Supplier LEFT JOIN CRDBuyers B ON "
              "B.CO = C.CO AND B.BuyerCode = C.Buyer AND B.BuyerType = 'H' WHERE M.CO = '01' AND M.StockType <> 'P'";
    const SqliteFile db(gDemo->companyFile());
    const int lines = sqlite_RowsEachRound(state, db, select);
    state.counters["lines"] = lines;
    state.SetItemsProcessed(state.iterations() * lines);
}

BENCHMARK(RST006_ThroughTheLayers)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RST006_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RST068_ThroughTheLayers)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(RST068_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(2024, 3, 15));
            bench_SeeStatements([](const QString& sql) {
                if (sql.startsWith(QLatin1String("SELECT T0.StockCode")) && sql.contains(QLatin1String("FROM STKTxan T0")))
                    gSourceQuery = sql;
            });
            bench_SignOn(*gDemo, QStringLiteral("01"), QStringLiteral("T"));
            gAP = 113;
            std::printf("stock_report_bench: demo at scale %d built in %.0f ms\n", gDemo->scale, gDemo->buildSeconds * 1000);
        },
        [] { gDemo.reset(); });
}
