// The stock valuations of every branch of the demo at scale 50. The
// heaviest, RST079 (valuation by bin location, a line per item and bin):
// the form's whole extraction through the database layer (the master and
// bin query, the lines merged, the work table filled in one transaction and
// read back) against the same statements, translated once, run on SQLite
// directly. RST023 (by supplier, at a day of a closed period) likewise
// against its three reads; RST022 through the layer for comparison.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/sql/SqlServerFunctions.h"
#include "core/sql/TsqlTranslator.h"
#include "demo/DemoBuilder.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/run/ReportRunner.h"
#include "reports/ReportForms.h"
#include "reports/stock/StockValuation.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include "BenchDemo.h"
#include "SqliteDirect.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kScale = 50;
QTemporaryDir* gDir = nullptr;
ValuationDate gAt;
int gRows = 0;

void signOn() {
    sg_ResetSession();
    sg_CreateDataModules();
    gCommonConnector = "SQLITE";
    gCommonHost = gDir->path();
    gCommonDBName = "common";
    cData.ConnectDB_Common();
    gData.ConnectDB_BRT("SQLITE", gDir->path(), "N", "", "", "KestrelHW");
    gCO = "01";
    gBranch = gStockBranch = gLookupBranch = "HO";
    gLookupCO = "01";
    gBranchCategory = "H";
    gCreditorBranch = "HO";
    gAP = 113;
    gWorkTableSession = "77";
    gRootDir = gDir->path() + "/";
    gUserCode = "SYSTEM";
    gAllowViewCost = "Y";
    gPriceCode = "P1";
    sg_SetRecordedAnswer(true);
    sr_ReportServices() = ReportServices{};
    sr_ReportServices().run = [](const ReportRequest& r) {
        ReportResult result = sr_OpenReportData(r);
        gRows = result.data[0] ? result.data[0]->rowCount() : 0;
        return result;
    };
    sr_ReportServices().present = [](const ReportRequest&, ReportResult&) {};
}

QString closedDay() {
    return sg_FormatDate(QDate(QDate::currentDate().year(), QDate::currentDate().month(), 14).addMonths(-4));
}

void runForm(benchmark::State& state, const char* code) {
    signOn();
    for (auto _ : state) {
        std::unique_ptr<QWidget> w(sg_FindReportForm(QLatin1String(code))->create());
        auto* form = qobject_cast<TfrmReportBase*>(w.get());
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->FormShow();
        form->Edit("edDate")->setText(closedDay());
        if (!form->dxPrintClick()) {
            state.SkipWithError(qPrintable(sg_RecordedDialogs().join(" | ")));
            break;
        }
    }
    state.counters["lines"] = gRows;
}

void BM_RST023ThroughTheLayer(benchmark::State& state) { runForm(state, "RST023"); }
// The other valuations of every branch, for comparison.
void BM_RST022ThroughTheLayer(benchmark::State& state) { runForm(state, "RST022"); }
void BM_RST079ThroughTheLayer(benchmark::State& state) { runForm(state, "RST079"); }

int stepThrough(sqlite3* db, const QString& tsql, benchmark::State& state) { return sqlite_StepThrough(db, tsql, state); }

void BM_RST023ReadsOnSqliteDirectly(benchmark::State& state) {
    signOn();
    const QString valuation = stv_ValuationSQL(stv_SupplierQuery("*ALL*", QString()), gAt);
    const QString prices = ValuationPriceBook::sql("*ALL*", gPriceCode);
    const QString packs = ValuationPacks::sql("*ALL*", true);
    sqlite3* db = nullptr;
    sqlite3_open((gDir->path() + "/KestrelHW.db").toUtf8().constData(), &db);
    brt::sql::registerSqlServerFunctions(db, nullptr);
    int rows = 0;
    for (auto _ : state) rows = stepThrough(db, valuation, state) + stepThrough(db, prices, state) + stepThrough(db, packs, state);
    sqlite3_close(db);
    state.counters["rows read"] = rows;
}

void exec(sqlite3* db, const QString& tsql, benchmark::State& state) {
    const auto program = brt::sql::translate(tsql);
    for (const auto& step : program->steps)
        if (sqlite3_exec(db, step.sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
}

void BM_RST079OnSqliteDirectly(benchmark::State& state) {
    signOn();
    const QString query = stv_BinValuationSQL("*ALL*", QString(), QString());
    // The lines the form writes, as statement text.
    const auto rows = gData.Brantel.OpenDataSet(query);
    QString inserts;
    for (const BinLine& l : stv_BinLines(rows, "A")) inserts += stv_BinLineInsert("RST079Bench", l) + " ;\n";
    gData.CloseDB_BRT();
    sqlite3* db = nullptr;
    sqlite3_open((gDir->path() + "/KestrelHW.db").toUtf8().constData(), &db);
    brt::sql::registerSqlServerFunctions(db, nullptr);
    QByteArray translatedInserts;
    const auto program = brt::sql::translate(inserts);
    for (const auto& step : program->steps) translatedInserts += step.sql.toUtf8() + ";\n";
    int lines = 0;
    for (auto _ : state) {
        stepThrough(db, query, state);
        exec(db, "CREATE TABLE RST079Bench (RecID int IDENTITY(1,1) NOT NULL, StockCode nvarchar(25) NOT NULL, LinkCode "
                 "nvarchar(25) NOT NULL, Description1 nvarchar(150) NOT NULL, Onhand float DEFAULT 0, AvgCostExcl float "
                 "DEFAULT 0, TotalValue float DEFAULT 0, BinLoc nvarchar(20) NOT NULL, BinOnhand float DEFAULT 0)",
             state);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        if (sqlite3_exec(db, translatedInserts.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        lines = stepThrough(db, "SELECT * FROM RST079Bench ORDER BY RecID", state);
        exec(db, "DROP TABLE RST079Bench", state);
    }
    sqlite3_close(db);
    state.counters["lines"] = lines;
}

BENCHMARK(BM_RST079ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RST079OnSqliteDirectly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RST023ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RST023ReadsOnSqliteDirectly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RST022ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    gDir = &dir;
    bench_BuildDemo(dir.path(), kScale, "stockvaluation_bench");
    brt_RegisterReportForms();
    signOn();
    gAt.date = closedDay();
    gAt.day = gAt.date.right(2);
    gAt.ap = 109;
    const auto masters = gData.Brantel.Execute("SELECT COUNT(*) FROM STKMaster WHERE CO = '01'").value(0, 0).toInt();
    std::printf("stockvaluation_bench: %d master rows, valuation at %s (period %d)\n", masters, qPrintable(gAt.date), gAt.ap);
    std::fflush(stdout);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
