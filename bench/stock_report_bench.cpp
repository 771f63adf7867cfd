// The heaviest stock movement and price reports on the demo built at a
// large scale (BRT_BENCH_SCALE, default 50). RST006 (every branch, a year of
// periods, quantities, stock-code order): the extraction through the program's layers
// (the form's query translated and run, one INSERT text per line through the
// SQL batch into the work table, the work table read back for the report)
// against the same translated query run on SQLite directly, its rows
// inserted with one prepared statement into a table of the same columns and
// read back. No report is laid out.
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/sql/SqlServerFunctions.h"
#include "core/sql/TsqlTranslator.h"
#include "demo/DemoBuilder.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/procedures/EmbeddedProcedures.h"
#include "reporting/run/ReportRunner.h"
#include "reports/ReportForms.h"
#include "ForwardingConnection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

// Keeps the source query the form sends, so the baseline runs the same text.
QString gSourceQuery;

class RecordingConnection : public ForwardingConnection {
public:
    using ForwardingConnection::ForwardingConnection;

protected:
    void seen(const QString& sql) override {
        if (sql.startsWith(QLatin1String("SELECT T0.StockCode")) && sql.contains(QLatin1String("FROM STKTxan T0")))
            gSourceQuery = sql;
    }
};

struct Demo {
    QTemporaryDir dir;
    int scale = qEnvironmentVariableIsSet("BRT_BENCH_SCALE") ? qEnvironmentVariableIntValue("BRT_BENCH_SCALE") : 50;
    double buildMs = 0;
    Demo() {
        QElapsedTimer t;
        t.start();
        brt::demo::BuildOptions o;
        o.outDir = dir.filePath("demo");
        o.today = QDate(2024, 3, 15);
        o.scale = scale;
        brt::demo::buildDemo(o);
        buildMs = double(t.elapsed());
        sg_SetConnectionFactory([](const brt::db::ConnectParams& p) -> std::unique_ptr<brt::db::Connection> {
            return std::make_unique<RecordingConnection>(brt::db::makeConnection(p));
        });
        brt_RegisterReportForms();
        brt_RegisterEmbeddedProcedures();
        sg_CreateDataModules();
        gCommonConnector = QStringLiteral("SQLITE");
        gCommonHost = dir.filePath("demo");
        gCommonDBName = QStringLiteral("common");
        cData.ConnectDB_Common();
        gData.ConnectDB_BRT(QStringLiteral("SQLITE"), dir.filePath("demo"), QStringLiteral("N"), QString(), QString(),
                            QStringLiteral("KestrelHW"));
        gSuite = QStringLiteral("BRANTEL");
        gCO = gLookupCO = QStringLiteral("01");
        gBranch = gStockBranch = gLookupBranch = QStringLiteral("01");
        gBranchCategory = QStringLiteral("T");
        gAP = 113;
        gUserCode = QStringLiteral("SYSTEM");
        gWorkTableSession = QStringLiteral("1");
        gRootDir = dir.path() + QLatin1Char('/');
        sg_SetRecordedAnswer(true);
        // The run stops at the data: no layout, no viewer.
        sr_ReportServices() = ReportServices{};
        sr_ReportServices().run = [this](const ReportRequest& r) {
            ReportResult result = sr_OpenReportData(r);
            lines = result.data[0] ? result.data[0]->rowCount() : 0;
            return result;
        };
        sr_ReportServices().present = [](const ReportRequest&, ReportResult&) {};
    }
    int lines = 0;
};

Demo& demo() {
    static Demo d;
    return d;
}

// Every branch, periods 101 to 113, quantities, in stock-code order.
std::unique_ptr<TfrmReportBase> rst006() {
    auto* form = qobject_cast<TfrmReportBase*>(sg_FindReportForm(QStringLiteral("RST006"))->create());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->FormShow();
    form->Combo(QStringLiteral("cmbBranch"))->setCurrentIndex(0);
    form->cmbBranchChange();
    form->Edit(QStringLiteral("edAPFrom"))->setText(QStringLiteral("101"));
    form->Edit(QStringLiteral("edApTo"))->setText(QStringLiteral("113"));
    return std::unique_ptr<TfrmReportBase>(form);
}

void RST006_ThroughTheLayers(benchmark::State& state) {
    Demo& d = demo();
    auto form = rst006();
    for (auto _ : state)
        if (!form->dxPrintClick()) {
            state.SkipWithError("the RST006 run failed");
            return;
        }
    state.counters["lines"] = d.lines;
    state.counters["scale"] = d.scale;
    state.SetItemsProcessed(state.iterations() * d.lines);
}

// The same translated query on SQLite itself; the lines go into a table of
// the work table's columns with one prepared INSERT in one transaction and
// are read back.
void RST006_SqliteDirect(benchmark::State& state) {
    Demo& d = demo();
    if (gSourceQuery.isEmpty()) rst006()->dxPrintClick();
    const QByteArray select = brt::sql::translate(gSourceQuery)->steps.at(0).sql.toUtf8();
    const QByteArray path = d.dir.filePath("demo/KestrelHW.db").toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open(path.constData(), &db);
    brt::sql::registerSqlServerFunctions(db, nullptr);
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
    sqlite3_close(db);
}

// The heaviest price report, RST068 over every branch: one GetSellPrice
// call per item and price code through the layers, against one SQLite
// statement giving each item's three prices valid today.
void RST068_ThroughTheLayers(benchmark::State& state) {
    Demo& d = demo();
    auto* raw = qobject_cast<TfrmReportBase*>(sg_FindReportForm(QStringLiteral("RST068"))->create());
    raw->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TfrmReportBase> form(raw);
    form->FormShow();
    form->Combo(QStringLiteral("cmbBranch"))->setCurrentIndex(0);
    form->cmbBranchChange();
    for (auto _ : state)
        if (!form->dxPrintClick()) {
            state.SkipWithError("the RST068 run failed");
            return;
        }
    state.counters["lines"] = d.lines;
    state.SetItemsProcessed(state.iterations() * d.lines);
}

void RST068_SqliteDirect(benchmark::State& state) {
    Demo& d = demo();
    const QByteArray path = d.dir.filePath("demo/KestrelHW.db").toUtf8();
    const QByteArray today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")).toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open(path.constData(), &db);
    const QByteArray price = "(SELECT P.Incl FROM STKPrice P WHERE P.CO = M.CO AND P.Branch = M.Branch AND P.StockCode = "
                             "M.StockCode AND P.LinkCode = M.LinkCode AND P.PriceCode = '%1' AND P.FromDate <= '" + today +
                             "' AND (P.ToDate = '' OR P.ToDate >= '" + today + "') ORDER BY P.RecID LIMIT 1)";
    QByteArray select = "SELECT M.Branch, M.StockCode, M.LinkCode, M.Description1, C.Name, B.BuyerName";
    for (const char* code : {"01", "02", "03"}) select += ", IFNULL(" + QByteArray(price).replace("%1", code) + ", 0)";
    select += " FROM STKMaster M LEFT JOIN CRDMaster C ON C.CO = M.CO AND C.Account = M.Supplier LEFT JOIN CRDBuyers B ON "
              "B.CO = C.CO AND B.BuyerCode = C.Buyer AND B.BuyerType = 'H' WHERE M.CO = '01' AND M.StockType <> 'P'";
    sqlite3_stmt* source = nullptr;
    if (sqlite3_prepare_v2(db, select.constData(), -1, &source, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    int lines = 0;
    for (auto _ : state) {
        lines = 0;
        while (sqlite3_step(source) == SQLITE_ROW) ++lines;
        sqlite3_reset(source);
    }
    state.counters["lines"] = lines;
    state.SetItemsProcessed(state.iterations() * lines);
    sqlite3_finalize(source);
    sqlite3_close(db);
}

BENCHMARK(RST006_ThroughTheLayers)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RST006_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RST068_ThroughTheLayers)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(RST068_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    std::printf("stock_report_bench: demo at scale %d built in %.0f ms\n", demo().scale, demo().buildMs);
    std::fflush(stdout);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
