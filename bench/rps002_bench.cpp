// The monthly sales audit (RPS002) on the demo built at a large scale
// (BRT_BENCH_SCALE, default 50): a year of documents of every branch and
// till, per day, through the form (criteria, extraction into its work
// table, report data opened), against the same translated query run on
// SQLite directly with its rows read.
#include "ForwardingConnection.h"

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

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

QString gSourceQuery;

class RecordingConnection : public ForwardingConnection {
public:
    using ForwardingConnection::ForwardingConnection;

protected:
    void seen(const QString& sql) override {
        if (sql.startsWith(QLatin1String("SELECT T0.TranDate AS [Key]"))) gSourceQuery = sql;
    }
};

struct Demo {
    QTemporaryDir dir;
    int scale = qEnvironmentVariableIsSet("BRT_BENCH_SCALE") ? qEnvironmentVariableIntValue("BRT_BENCH_SCALE") : 50;
    double buildSeconds = 0;
    int rows = 0;
    Demo() {
        QElapsedTimer t;
        t.start();
        brt::demo::BuildOptions o;
        o.outDir = dir.filePath("demo");
        o.today = QDate(2024, 3, 15);
        o.scale = scale;
        brt::demo::buildDemo(o);
        buildSeconds = t.nsecsElapsed() / 1e9;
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
        gBranch = gStockBranch = gLookupBranch = QStringLiteral("HO");
        gBranchCategory = QStringLiteral("H");
        gAP = 113;
        gUserCode = QStringLiteral("SYSTEM");
        gAllowViewProfit = gAllowViewCost = QStringLiteral("Y");
        gWorkTableSession = QStringLiteral("1");
        gRootDir = dir.path() + QLatin1Char('/');
        sg_SetRecordedAnswer(true);
        sr_ReportServices() = ReportServices{};
        sr_ReportServices().run = [this](const ReportRequest& r) {
            ReportResult result = sr_OpenReportData(r);
            rows = result.data[0] ? result.data[0]->rowCount() : 0;
            return result;
        };
        sr_ReportServices().present = [](const ReportRequest&, ReportResult&) {};
    }
};

Demo& demo() {
    static Demo d;
    return d;
}

// Every branch, a year, one line per day.
std::unique_ptr<TfrmReportBase> rps002() {
    auto* form = qobject_cast<TfrmReportBase*>(sg_FindReportForm(QStringLiteral("RPS002"))->create());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->FormShow();
    form->Combo(QStringLiteral("cmbBranch"))->setCurrentIndex(0);
    form->Combo(QStringLiteral("cmbReportType"))->setCurrentIndex(1);
    form->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2023/03/16"));
    form->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2024/03/15"));
    return std::unique_ptr<TfrmReportBase>(form);
}

void RPS002_ThroughTheLayers(benchmark::State& state) {
    Demo& d = demo();
    auto form = rps002();
    for (auto _ : state)
        if (!form->dxPrintClick()) {
            state.SkipWithError("the RPS002 run failed");
            return;
        }
    state.counters["rows"] = d.rows;
}

void RPS002_SqliteDirect(benchmark::State& state) {
    Demo& d = demo();
    if (gSourceQuery.isEmpty()) rps002()->dxPrintClick();
    const QByteArray select = brt::sql::translate(gSourceQuery)->steps.at(0).sql.toUtf8();
    const QByteArray path = d.dir.filePath("demo/KestrelHW.db").toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open(path.constData(), &db);
    brt::sql::registerSqlServerFunctions(db, nullptr);
    sqlite3_stmt* source = nullptr;
    if (sqlite3_prepare_v2(db, select.constData(), -1, &source, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        while (sqlite3_step(source) == SQLITE_ROW) ++rows;
        sqlite3_reset(source);
    }
    state.counters["rows"] = rows;
    sqlite3_finalize(source);
    sqlite3_close(db);
}

BENCHMARK(RPS002_ThroughTheLayers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPS002_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Demo& d = demo();
    const long docs = gData.Brantel.Execute(QStringLiteral("SELECT COUNT(*) FROM DOCHeader")).value(0, 0).toLongLong();
    std::printf("rps002_bench: demo at scale %d built in %.1f s; %ld documents\n", d.scale, d.buildSeconds, docs);
    std::fflush(stdout);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
