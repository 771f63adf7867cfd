// The heaviest sales reports on the demo built at a large scale
// (BRT_BENCH_SCALE, default 50): RPS001, the daily summary procedure over a
// year of till documents of every branch and till, and RPS010, the sales
// analysis over a year of daily statistics into its work table; each run
// through the form (criteria, extraction, report data opened).
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "demo/DemoBuilder.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/procedures/EmbeddedProcedures.h"
#include "reporting/run/ReportRunner.h"
#include "reports/ReportForms.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

struct Demo {
    QTemporaryDir dir;
    int scale = qEnvironmentVariableIsSet("BRT_BENCH_SCALE") ? qEnvironmentVariableIntValue("BRT_BENCH_SCALE") : 50;
    double buildSeconds = 0;
    std::map<QString, std::unique_ptr<TfrmReportBase>> forms;
    int rows = 0;

    Demo() {
        QElapsedTimer t;
        t.start();
        brt::demo::BuildOptions o;
        o.outDir = dir.filePath("demo");
        o.configDir = dir.filePath("config");
        o.scale = scale;
        o.today = QDate(2024, 3, 15);
        brt::demo::buildDemo(o);
        buildSeconds = t.nsecsElapsed() / 1e9;
        brt_RegisterReportForms();
        brt_RegisterEmbeddedProcedures();
        sg_CreateDataModules();
        gCommonConnector = QStringLiteral("SQLITE");
        gCommonHost = o.outDir;
        gCommonDBName = QStringLiteral("common");
        cData.ConnectDB_Common();
        gData.ConnectDB_BRT(QStringLiteral("SQLITE"), o.outDir, QStringLiteral("N"), QString(), QString(),
                            QStringLiteral("KestrelHW"));
        gSuite = QStringLiteral("BRANTEL");
        gCO = gLookupCO = QStringLiteral("01");
        gBranch = gLookupBranch = gStockBranch = QStringLiteral("HO");
        gBranchCategory = QStringLiteral("H");
        gUserCode = QStringLiteral("SYSTEM");
        gAllowViewProfit = gAllowViewCost = QStringLiteral("Y");
        gRootDir = dir.filePath("site") + QLatin1Char('/');
        QDir().mkpath(gRootDir);
        gWorkTableSession = QStringLiteral("1");
        sg_SetRecordedAnswer(true);
        sr_ReportServices().run = [this](const ReportRequest& r) {
            ReportResult result = sr_OpenReportData(r);
            rows = result.data[0] ? result.data[0]->rowCount() : 0;
            return result;
        };
        for (const char* code : {"RPS001", "RPS010"}) {
            auto* f = qobject_cast<TfrmReportBase*>(sg_FindReportForm(QString::fromLatin1(code))->create());
            f->setAttribute(Qt::WA_DeleteOnClose, false);
            f->FormShow();
            f->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2023/03/16"));
            f->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2024/03/15"));
            forms[QString::fromLatin1(code)].reset(f);
        }
    }
};

std::unique_ptr<Demo> gDemo;

void run(benchmark::State& state, const char* code) {
    for (auto _ : state)
        if (!gDemo->forms[QString::fromLatin1(code)]->dxPrintClick()) state.SkipWithError("the report did not run");
    state.counters["rows"] = gDemo->rows;
}
void RPS001_ThroughTheLayer(benchmark::State& state) { run(state, "RPS001"); }
void RPS010_ThroughTheLayer(benchmark::State& state) { run(state, "RPS010"); }

BENCHMARK(RPS001_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPS010_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    gDemo = std::make_unique<Demo>();
    const long lines = gData.Brantel.Execute(QStringLiteral("SELECT COUNT(*) FROM DOCDetails")).value(0, 0).toLongLong();
    const long stats = gData.Brantel.Execute(QStringLiteral("SELECT COUNT(*) FROM STKDailyStats")).value(0, 0).toLongLong();
    std::printf("sales_reports_bench: demo at scale %d built in %.1f s; %ld document lines, %ld statistics rows\n", gDemo->scale,
                gDemo->buildSeconds, lines, stats);
    std::fflush(stdout);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gDemo.reset();
    return 0;
}
