// The till reconciliation reports on the demo built at a large scale
// (BRT_BENCH_SCALE, default 50) or given (BRT_BENCH_DEMO), each over the
// year up to the demo's last till day, of every branch: RPS022 unscanned slips with the count of all, RPS023 parked
// sales, RPS057 salesrep profitability, RPS060 sales by net GP, RPS062 the
// return lines with their reversed slips, RPS065 air time per day and till.
// Each form's statement read through the database layer, and the same
// translated statement stepped through SQLite directly.
#include "BenchReports.h"

#include "core/DataModules.h"
#include "core/RecordClasses.h"
#include "core/SessionState.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// Made in main and gone before the application object.
std::unique_ptr<BenchDemo> gDemo;
std::map<QString, QString> gSql;  // per report code its statement
QString gLastSql;
bool gLastOk = false;

const char* const kCodes[] = {"RPS022", "RPS023", "RPS057", "RPS060", "RPS062", "RPS065"};

void throughTheLayer(benchmark::State& state, const QString& code) {
    int rows = 0;
    for (auto _ : state) rows = gData.Brantel.OpenDataSet(gSql[code]).rowCount();
    state.counters["rows"] = rows;
}

void sqliteDirect(benchmark::State& state, const QString& code) {
    const SqliteFile db(gDemo->companyFile(), SqliteFile::ReadOnly);
    const QByteArray sql = sqlite_TranslatedFor(gDemo->companyFile(), {gSql[code]}).at(0);
    long rows = 0;
    for (auto _ : state) rows = sqlite_StepThroughText(db, sql, state);
    state.counters["rows"] = double(rows);
}

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(2024, 3, 15), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"),
                         [](const ReportRequest& r, const ReportResult& result) {
                             gLastSql = r.data[0].sql;
                             gLastOk = result.ok();
                         });
            bench_OwnSiteFolder(*gDemo);
            gAllowViewProfit = gAllowViewCost = QStringLiteral("Y");
            auto vas = std::make_unique<TParameter>();
            vas->ParamCode = QStringLiteral("SYS");
            vas->ParamNo = 154;
            vas->ParamValue = QStringLiteral("VASAIRTIME");
            gParameters.push_back(std::move(vas));
            const int iterations = gDemo->scale >= 1000 ? 1 : 3;
            // The year up to the demo's last till day (a demo built beforehand
            // has its own today).
            const QString last = gData.Brantel.Execute(QStringLiteral("SELECT MAX(TranDate) FROM DOCHeader WHERE TxTp = 'POSCSH'"))
                                     .value(0, 0)
                                     .toString();
            const QDate to = QDate::fromString(last, QStringLiteral("yyyy/MM/dd"));
            const QString toText = to.toString(QStringLiteral("yyyy/MM/dd")),
                          fromText = to.addYears(-1).addDays(1).toString(QStringLiteral("yyyy/MM/dd"));
            for (const char* c : kCodes) {
                const QString code = QString::fromLatin1(c);
                auto f = bench_OpenForm(code);
                if (BrtComboBox* branch = f->Combo(QStringLiteral("cmbBranch"))) {
                    branch->setCurrentIndex(0);  // every branch
                    f->cmbBranchChange();
                }
                const bool dated = code != QLatin1String("RPS023");
                f->Edit(QStringLiteral("edFromDate"))->setText(dated ? fromText : QString());
                f->Edit(QStringLiteral("edToDate"))->setText(dated ? toText : QString());
                gLastSql.clear();
                gLastOk = false;
                QElapsedTimer t;
                t.start();
                f->dxPrintClick();
                gSql[code] = gLastSql;
                std::printf("till_recons_bench: %s %d rows in %.2f s\n", c, bench_LastRows(), t.nsecsElapsed() / 1e9);
                std::fflush(stdout);
                // A demo built beforehand may lack a table this package adds.
                if (!gLastOk) {
                    std::printf("till_recons_bench: %s left out: its run failed on this demo\n", c);
                    continue;
                }
                benchmark::RegisterBenchmark((code + QStringLiteral("_Extraction_ThroughTheLayer")).toStdString().c_str(),
                                             [code](benchmark::State& s) { throughTheLayer(s, code); })
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(iterations);
                benchmark::RegisterBenchmark((code + QStringLiteral("_Extraction_SqliteDirect")).toStdString().c_str(),
                                             [code](benchmark::State& s) { sqliteDirect(s, code); })
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(iterations);
            }
            std::printf("till_recons_bench: demo at scale %d built in %.1f s; %ld document headers, %ld document lines\n",
                        gDemo->scale, gDemo->buildSeconds, bench_Count(QStringLiteral("SELECT COUNT(*) FROM DOCHeader")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM DOCDetails")));
        },
        [] {
            gSql.clear();
            gDemo.reset();
        });
}
