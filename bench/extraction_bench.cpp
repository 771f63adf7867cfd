// The wide extractions of two stock reports on the demo company at a large
// scale (BRT_BENCH_SCALE, default 1000; BRT_BENCH_DEMO names a demo folder
// built before): the report's SQL Server text through the embedded engine
// (translation, run, every cell into the result set) against the same
// translated SQL run by SQLite directly, reading every cell.
//
// The two run in interleaved rounds, so that the machine's load falls on
// both alike; `--instructions NAME` runs one side of one report once, for
// callgrind (bench/instructions.py gives the ratio).
//
// RST001 is the stock master list with its prices; RST013 the on-hand
// report, whose per-row database function PURFunc_Get_Order_BalanceQty is
// given to the registry as a query, so that it runs as a correlated
// sub-query.
#include "core/db/Connection.h"
#include "core/db/ProcedureRegistry.h"
#include "BenchDemo.h"
#include "QtBenchmarkMain.h"
#include "SqliteDirect.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace brt::db;

namespace {

struct Report {
    const char* code;
    QString sql;
};

QString rst001(const QString& co, const QString& br) {
    return QStringLiteral(
               "SELECT T0.StockCode, T0.LinkCode, T0.Description1, T0.BuyCostExcl, T0.BuyCostIncl, T0.Barcode, T0.Units, "
               "T0.PackCase, T0.CasePall, T0.Weight, T0.ItemLength, T0.ItemBreadth, T0.ItemHeight, T1.PriceCode, T1.Excl, "
               "T1.Incl FROM STKMaster T0 WITH (NOLOCK) LEFT OUTER JOIN STKPrice T1 WITH (NOLOCK) ON T1.CO = T0.CO AND "
               "T1.StockCode = T0.StockCode AND T1.LinkCode = T0.LinkCode WHERE T0.CO = '%1' AND T0.Branch = '%2' "
               "ORDER BY T0.StockCode")
        .arg(co, br);
}

QString rst013(const QString& co, const QString& br) {
    return QStringLiteral(
               "SELECT T0.StockCode, T0.StockType, T0.Description1, T0.DeptCode, T0.Supplier, T0.SuppCode, T0.Food, "
               "T0.Category1, T0.Category2, T0.Category3, T0.Category4, T0.MinQty, T0.MaxQty, T0.CreateDate, T0.CreateTime, "
               "T0.CreateUser, T1.WH, SUM(T1.Onhand) AS TotOnhand, SUM(T1.SalesOrder) AS TotSalesOrd, "
               "SUM(T1.Dispatch) AS TotDisp, SUM(T1.Laybye) AS TotLaybye, "
               "dbo.PURFunc_Get_Order_BalanceQty(T0.CO, T0.Branch, T0.StockCode) AS TotPurOrd, 'N' AS Details "
               "FROM STKMaster T0 WITH (NOLOCK) LEFT OUTER JOIN STKBalance T1 WITH (NOLOCK) ON (T0.CO = T1.CO) AND "
               "(T0.Branch = T1.Branch) AND (T0.StockCode = T1.StockCode) WHERE T0.CO = '%1' AND T0.Branch = '%2' "
               "AND T0.Status <> 'X' AND T0.StockType NOT IN ('C','X','M') GROUP BY T0.CO, T0.Branch, T0.StockCode, "
               "T0.StockType, T0.DESCRIPTION1, T0.DEPTCODE, T0.SUPPLIER, T0.SUPPCODE, T0.FOOD, T0.CATEGORY1, T0.CATEGORY2, "
               "T0.CATEGORY3, T0.CATEGORY4, T0.MINQTY, T0.MAXQTY, T0.CreateDate, T0.CreateTime, T0.CreateUser, T1.WH "
               "ORDER BY T0.STOCKCODE")
        .arg(co, br);
}

struct Setup {
    BenchDemo demo{bench_Scale(1000)};
    QString file;
    std::unique_ptr<Connection> conn;
    std::unique_ptr<SqliteFile> direct;
    std::vector<Report> reports;
    std::vector<QByteArray> translated;

    Setup() {
        file = demo.companyFile();
        ProcedureRegistry::instance().addScalarQuery(
            QStringLiteral("PURFunc_Get_Order_BalanceQty"), {QStringLiteral("co"), QStringLiteral("br"), QStringLiteral("sc")},
            QStringLiteral("SELECT ISNULL(SUM(OrderQty - ReceivedQty), 0) FROM PURORDDet WHERE CO = @co AND Branch = @br "
                           "AND StockCode = @sc AND LineStatus = 'O' AND OrderQty > ReceivedQty"),
            QStringLiteral("float"));
        ConnectParams p;
        p.database = file;
        p.createFolder = false;
        conn = makeConnection(p);
        conn->open();
        const ResultSet where = conn->query(QStringLiteral("SELECT TOP 1 CO, Branch FROM STKMaster GROUP BY CO, Branch ORDER BY COUNT(*) DESC"));
        const QString co = where.value(0, 0).toString(), br = where.value(0, 1).toString();
        reports = {{"RST001", rst001(co, br)}, {"RST013", rst013(co, br)}};
        // The SQL the engine sends SQLite: its one step.
        translated = sqlite_TranslatedFor(file, {reports[0].sql, reports[1].sql});
        direct = std::make_unique<SqliteFile>(file, SqliteFile::ReadOnly);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

long long viaEngine(const Report& r) {
    const ResultSet rs = setup().conn->query(r.sql);
    return rs.rowCount();
}

long long viaSqlite(const QByteArray& sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3* db = *setup().direct;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return -1;
    }
    long long rows = 0, sink = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: sink += sqlite3_column_int64(st, c); break;
            case SQLITE_FLOAT: sink += (long long)sqlite3_column_double(st, c); break;
            case SQLITE_TEXT: sink += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 0 : 1); break;
            default: break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(sink);
    return rows;
}

}  // namespace

namespace {

void extraction(benchmark::State& state, int which) {
    Setup& s = setup();
    const Report& r = s.reports[size_t(which)];
    const QByteArray& sql = s.translated[size_t(which)];
    double engine = 0, direct = 0;
    long long rows = 0;
    for (auto _ : state) {
        // One round: each side once, in turn.
        QElapsedTimer t;
        t.start();
        rows = viaEngine(r);
        engine += double(t.nsecsElapsed());
        t.restart();
        if (viaSqlite(sql) != rows) state.SkipWithError("the two sides read different row counts");
        direct += double(t.nsecsElapsed());
    }
    state.counters["rows"] = double(rows);
    state.counters["engine_ms"] = engine / 1e6 / double(state.iterations());
    state.counters["sqlite_ms"] = direct / 1e6 / double(state.iterations());
    state.counters["ratio"] = direct > 0 ? engine / direct : 0;
}

void BM_RST001(benchmark::State& state) { extraction(state, 0); }
void BM_RST013(benchmark::State& state) { extraction(state, 1); }
BENCHMARK(BM_RST001)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RST013)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// The measured calls, apart, for callgrind's --toggle-collect.
extern "C" __attribute__((noinline)) long long brtBenchEngine(int which) { return viaEngine(setup().reports[size_t(which)]); }
extern "C" __attribute__((noinline)) long long brtBenchSqlite(const QByteArray* sql) { return viaSqlite(*sql); }

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int i = 1; i + 2 < argc; ++i) {
        if (std::strcmp(argv[i], "--instructions") != 0) continue;
        // --instructions RST001|RST013 engine|sqlite
        Setup& s = setup();
        const int which = std::strcmp(argv[i + 1], "RST013") == 0 ? 1 : 0;
        const QByteArray& sql = s.translated[size_t(which)];
        viaEngine(s.reports[size_t(which)]);  // warm: the same pages in the cache for both
        viaSqlite(sql);
        const long long rows = std::strcmp(argv[i + 2], "engine") == 0 ? brtBenchEngine(which) : brtBenchSqlite(&sql);
        std::printf("%s %s: %lld rows\n", argv[i + 1], argv[i + 2], rows);
        if (std::getenv("BRT_BENCH_SHOW_SQL")) std::printf("%s\n", sql.constData());
        return 0;
    }
    return bench_RunSpecified(argc, argv);
}
