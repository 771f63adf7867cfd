// The debtor reports' heaviest extraction, customer frequency (RDR005: one
// row per account and period with two correlated counts), over a year of
// the demo at a large scale (BRT_BENCH_SCALE, default 50): through the
// program's database layer against the same translated SQL on SQLite
// directly; and the full rebuild of every account's aged balances.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/sql/SqlServerFunctions.h"
#include "core/sql/TsqlTranslator.h"
#include "demo/DemoBuilder.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysDeb.h"
#include "reporting/procedures/EmbeddedProcedures.h"
#include "reporting/run/ReportRunner.h"
#include "reports/ReportForms.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

struct Demo {
    QTemporaryDir dir;
    int scale = qEnvironmentVariableIsSet("BRT_BENCH_SCALE") ? qEnvironmentVariableIntValue("BRT_BENCH_SCALE") : 50;
    QString sql;  // the statement RDR005 hands to the report
    Demo() {
        brt::demo::BuildOptions o;
        o.outDir = dir.filePath("demo");
        o.scale = scale;
        brt::demo::buildDemo(o);
        sg_CreateDataModules();
        brt_RegisterEmbeddedProcedures();
        brt_RegisterReportForms();
        gCommonConnector = QStringLiteral("SQLITE");
        gCommonHost = o.outDir;
        gCommonDBName = QStringLiteral("common");
        cData.ConnectDB_Common();
        gData.ConnectDB_BRT(QStringLiteral("SQLITE"), o.outDir, QStringLiteral("N"), QString(), QString(), QStringLiteral("KestrelHW"));
        gCO = gBranch = gDebtorBranch = QStringLiteral("01");
        gAP = 113;
        gUserCode = QStringLiteral("BENCH");
        sg_SetRecordedAnswer(true);
        sr_ReportServices().run = [this](const ReportRequest& r) {
            sql = r.data[0].statement();
            return ReportResult{};
        };
        auto* form = qobject_cast<TfrmReportBase*>(sg_FindReportForm(QStringLiteral("RDR005"))->create());
        form->FormShow();
        form->Edit(QStringLiteral("edFromAP"))->setText(QStringLiteral("101"));
        form->Edit(QStringLiteral("edToAP"))->setText(QStringLiteral("113"));
        form->dxPrintClick();
        delete form;
    }
    QString file() const { return dir.filePath(QStringLiteral("demo/KestrelHW.db")); }
};

Demo& demo() {
    static Demo d;
    return d;
}

void BM_RDR005ThroughTheLayer(benchmark::State& state) {
    Demo& d = demo();
    int rows = 0;
    for (auto _ : state) rows = gData.Brantel.OpenDataSet(d.sql).rowCount();
    state.counters["rows"] = rows;
    state.counters["scale"] = d.scale;
}

void BM_RDR005SqliteDirect(benchmark::State& state) {
    Demo& d = demo();
    const QByteArray text = brt::sql::translate(d.sql)->steps.at(0).sql.toUtf8();
    const QByteArray path = d.file().toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open(path.constData(), &db);
    brt::sql::registerSqlServerFunctions(db, nullptr);
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) ++rows;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    state.counters["rows"] = rows;
}

// Every account of branch 01 rebuilt from the first period: thirteen rows
// each, written in one transaction per account.
void BM_RebuildAgedBalances(benchmark::State& state) {
    demo();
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
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
