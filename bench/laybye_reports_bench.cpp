// The heaviest laybye extraction: RPS044, every laybye line of every
// status over the year, joined to its laybye and its stock master row and
// grouped per line, on the demo built at a large scale (BRT_BENCH_SCALE,
// default 50); beside it the age analysis RPS048 over every open laybye.
// The form's whole run, its extraction read through the database layer,
// and the same translated statement stepped through SQLite directly.
//
// A demo built before the laybye tables were added to it (BRT_BENCH_DEMO)
// gets them when BRT_BENCH_FILL_LAYBYES=1 says it may be written (a copy of
// a shared demo, never the shared one).
#include "BenchReports.h"

#include "core/DataModules.h"
#include "core/db/ConnectorChoice.h"
#include "demo/DemoGenerators.h"
#include "demo/DemoLaybyes.h"
#include "demo/DemoSql.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<BenchDemo> gDemo;
std::unique_ptr<TfrmReportBase> gRps044, gRps048;
QString gSql;

void RPS044_FormRun(benchmark::State& state) {
    bench_PrintRounds(state, *gRps044, QStringLiteral("RPS044"));
    state.counters["rows"] = bench_LastRows();
}

void RPS044_Extraction_ThroughTheLayer(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) rows = gData.Brantel.OpenDataSet(gSql).rowCount();
    state.counters["rows"] = rows;
}

void RPS044_Extraction_SqliteDirect(benchmark::State& state) {
    const SqliteFile db(gDemo->companyFile(), SqliteFile::ReadOnly);
    const QByteArray sql = sqlite_TranslatedFor(gDemo->companyFile(), {gSql}).at(0);
    long rows = 0;
    for (auto _ : state) rows = sqlite_StepThroughText(db, sql, state);
    state.counters["rows"] = double(rows);
}

void RPS048_FormRun(benchmark::State& state) {
    bench_PrintRounds(state, *gRps048, QStringLiteral("RPS048"));
    state.counters["rows"] = bench_LastRows();
}

BENCHMARK(RPS044_FormRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPS044_Extraction_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPS044_Extraction_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RPS048_FormRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// The laybye tables and rows into a demo built without them.
void fillLaybyes(int scale, const QDate& today) {
    auto conn = brt::db::makeConnection(
        brt::db::paramsFromConnector(QStringLiteral("SQLITE"), gDemo->folder(), QStringLiteral("KestrelHW"), QString(), QString()));
    conn->open();
    if (conn->catalogue().columns(QStringLiteral("POSLBHead")).size() > 0) return;
    if (qEnvironmentVariable("BRT_BENCH_FILL_LAYBYES") != QLatin1String("1")) {
        std::fprintf(stderr, "laybye_reports_bench: the demo has no laybye tables; BRT_BENCH_FILL_LAYBYES=1 on a copy adds them\n");
        std::exit(2);
    }
    QFile f(QStringLiteral(":/demo/sql/company/96_laybye_schema.sql"));
    f.open(QIODevice::ReadOnly);
    conn->beginTransaction();
    for (const QString& s : brt::demo::splitStatements(QString::fromUtf8(f.readAll()))) conn->execute(s);
    brt::demo::GenContext ctx;
    ctx.scale = scale;
    ctx.today = today;
    brt::demo::generateLaybyes(ctx, [&](const QString& s) { conn->execute(s); });
    conn->commit();
    std::printf("laybye_reports_bench: laybyes added to the demo at scale %d\n", scale);
}

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(2024, 3, 15), MachineConfig::Write);
            if (!gDemo->existing.isEmpty()) fillLaybyes(bench_Scale(50), QDate(2024, 3, 15));
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"), [](const ReportRequest& r, const ReportResult&) {
                if (r.repName == QLatin1String("RPS044")) gSql = r.data[0].statement();
            });
            bench_OwnSiteFolder(*gDemo);
            gAllowViewProfit = gAllowViewCost = QStringLiteral("Y");
            gRps044 = bench_OpenForm(QStringLiteral("RPS044"));
            gRps044->Combo(QStringLiteral("cmbStatus"))->setCurrentIndex(0);  // every status
            gRps044->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2023/03/16"));
            gRps044->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2024/03/15"));
            gRps044->dxPrintClick();
            const int lines = bench_LastRows();
            gRps048 = bench_OpenForm(QStringLiteral("RPS048"));
            std::printf("laybye_reports_bench: demo at scale %d built in %.1f s; %ld laybyes, %ld laybye lines, %d RPS044 lines\n",
                        gDemo->scale, gDemo->buildSeconds, bench_Count(QStringLiteral("SELECT COUNT(*) FROM POSLBHead")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM POSLBDetail")), lines);
        },
        [] {
            gRps044.reset();
            gRps048.reset();
            gDemo.reset();
        });
}
