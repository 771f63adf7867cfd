// The movement reports RST056 (fast movers of branch 01 over a year, the
// top 100) and RST064 (every warehouse of branch 01 over four periods) on
// the demo built at a large scale (BRT_BENCH_SCALE, default 50): the run
// through the program's layers (each query translated and run, the work
// table filled through the SQL batch and read back) against the SELECTs
// that run sent, translated the same way and run on SQLite directly, every
// cell read. No report is laid out.
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/db/EmbeddedSchema.h"
#include "core/db/NativeSession.h"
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

// The reads of the last run, so the baseline runs the same texts.
QStringList gReads;
bool gRecording = false;

class RecordingConnection : public ForwardingConnection {
public:
    using ForwardingConnection::ForwardingConnection;

protected:
    void seen(const QString& sql) override {
        if (gRecording && sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) gReads << sql;
    }
};

struct Demo {
    QTemporaryDir dir;
    int scale = qEnvironmentVariableIsSet("BRT_BENCH_SCALE") ? qEnvironmentVariableIntValue("BRT_BENCH_SCALE") : 50;
    double buildMs = 0;
    int lines = 0;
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
        sr_ReportServices() = ReportServices{};
        sr_ReportServices().run = [this](const ReportRequest& r) {
            ReportResult result = sr_OpenReportData(r);
            lines = result.data[0] ? result.data[0]->rowCount() : 0;
            return result;
        };
        sr_ReportServices().present = [](const ReportRequest&, ReportResult&) {};
    }
};

Demo& demo() {
    static Demo d;
    return d;
}

std::unique_ptr<TfrmReportBase> form(const char* code, const char* from, const char* to) {
    auto* f = qobject_cast<TfrmReportBase*>(sg_FindReportForm(QLatin1String(code))->create());
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->FormShow();
    f->Edit(QStringLiteral("edFromDate"))->setText(QLatin1String(from));
    f->Edit(QStringLiteral("edToDate"))->setText(QLatin1String(to));
    return std::unique_ptr<TfrmReportBase>(f);
}

void throughTheLayers(benchmark::State& state, const char* code, const char* from, const char* to) {
    Demo& d = demo();
    auto f = form(code, from, to);
    for (auto _ : state)
        if (!f->dxPrintClick()) {
            state.SkipWithError("the run failed");
            return;
        }
    state.counters["lines"] = d.lines;
    state.counters["scale"] = d.scale;
}

// The run's own reads, translated as the engine translates them, on SQLite.
void sqliteDirect(benchmark::State& state, const char* code, const char* from, const char* to) {
    Demo& d = demo();
    gReads.clear();
    gRecording = true;
    form(code, from, to)->dxPrintClick();
    gRecording = false;
    // Translated for this database's shapes and functions, as the engine's
    // own schema reads them (the item list's functions become sub-queries).
    brt::db::ConnectParams p;
    p.database = d.dir.filePath("demo/KestrelHW.db");
    p.createFolder = false;
    auto session = brt::db::makeSqliteSession();
    session->open(p);
    brt::db::EmbeddedSchema schema(*session);
    schema.refresh();
    std::vector<QByteArray> texts;
    for (const QString& q : gReads)
        if (!q.contains(QLatin1String("##tmp_"))) texts.push_back(brt::sql::translate(q, &schema)->steps.at(0).sql.toUtf8());
    schema.reset();
    session->close();
    const QByteArray path = p.database.toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    brt::sql::registerSqlServerFunctions(db, nullptr);
    long long cells = 0;
    for (auto _ : state) {
        for (const QByteArray& sql : texts) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) continue;  // a common-database read
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c) cells += sqlite3_column_bytes(st, c) ? 1 : 0;
            sqlite3_finalize(st);
        }
    }
    state.counters["reads"] = double(texts.size());
    benchmark::DoNotOptimize(cells);
    sqlite3_close(db);
}

void RST056_ThroughTheLayers(benchmark::State& s) { throughTheLayers(s, "RST056", "2023/04/01", "2024/03/15"); }
void RST056_SqliteDirect(benchmark::State& s) { sqliteDirect(s, "RST056", "2023/04/01", "2024/03/15"); }
void RST064_ThroughTheLayers(benchmark::State& s) { throughTheLayers(s, "RST064", "2023/12/01", "2024/03/15"); }
void RST064_SqliteDirect(benchmark::State& s) { sqliteDirect(s, "RST064", "2023/12/01", "2024/03/15"); }

BENCHMARK(RST056_ThroughTheLayers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RST056_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RST064_ThroughTheLayers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RST064_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    std::printf("movement_bench: demo at scale %d built in %.0f ms\n", demo().scale, demo().buildMs);
    std::fflush(stdout);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
