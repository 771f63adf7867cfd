// The creditor statement print's heaviest work on the demo built at a large
// scale (BRT_BENCH_SCALE, default 50; BRT_BENCH_DEMO a demo built
// beforehand): the transactions of every period of the account that has the
// most, read through the database layer against the same translated
// statement stepped through SQLite directly; and the whole extraction of the
// print (header, opening balance, work tables filled and dropped, summary by
// type) with the report's run recorded instead of laid out.
#include "BenchReports.h"

#include "core/SysAccess.h"
#include "core/SysParams.h"
#include "printing/repCRD103R.h"
#include "reporting/run/ReportRunner.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<BenchDemo> gDemo;

void BM_StatementRows_ThroughTheLayer(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) rows = gData.Brantel.OpenDataSet(rep_CRD103R_TxansSQL()).rowCount();
    state.counters["rows"] = rows;
    state.counters["scale"] = gDemo->scale;
}

void BM_StatementRows_SqliteDirect(benchmark::State& state) {
    const QByteArray text = sqlite_Translated(rep_CRD103R_TxansSQL());
    const SqliteFile db(gDemo->companyFile(), SqliteFile::ReadOnly);
    int rows = 0;
    for (auto _ : state) {
        rows = sqlite_StepThroughText(db, text, state);
        if (state.error_occurred()) break;
    }
    state.counters["rows"] = rows;
}

void BM_StatementPrint_Extraction(benchmark::State& state) {
    int rows = 0;
    sr_ReportServices().run = [&](const ReportRequest& r) {
        rows = gData.Brantel.OpenDataSet(r.data[0].statement()).rowCount();
        ReportResult done;
        done.status = ReportResult::Status::Previewable;
        return done;
    };
    for (auto _ : state)
        if (!rep_CRD103R_Run().printed) {
            state.SkipWithError("the statement did not print");
            break;
        }
    sr_ReportServices() = ReportServices{};
    state.counters["rows"] = rows;
}

BENCHMARK(BM_StatementRows_ThroughTheLayer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_StatementRows_SqliteDirect)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_StatementPrint_Extraction)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50));
            brt_RegisterEmbeddedProcedures();
            bench_ConnectCompany(gDemo->folder());
            gCO = QStringLiteral("01");
            gBranch = QStringLiteral("HO");
            gCreditorBranch = QStringLiteral("HO");
            gAP = 113;
            gUserCode = QStringLiteral("BENCH");
            gWorkTableSession = QStringLiteral("91");
            sg_SetRecordedAnswer(true);
            const brt::db::ResultSet most = gData.Brantel.Execute(QStringLiteral(
                "SELECT Account, COUNT(*) FROM CRDTxans WHERE CO = '01' AND Branch = 'HO' GROUP BY Account ORDER BY COUNT(*) DESC, Account"));
            rep_CRD103R_Account = most.rowCount() ? most.value(0, 0).toString() : QString();
            rep_CRD103R_FromAP = 101;
            rep_CRD103R_ToAP = 113;
            rep_CRD103R_FromDate = QStringLiteral("2000/01/01");
            rep_CRD103R_ToDate = QStringLiteral("2100/12/31");
            rep_CRD103R_StmtDate = QStringLiteral("2026/12/18");
            // With the summary by type.
            auto p = std::make_unique<TParameter>();
            p->ParamCode = QStringLiteral("CRD"), p->ParamNo = 46, p->ParamValue = QStringLiteral("Y");
            gParameters.push_back(std::move(p));
            std::printf("creditor_prints_bench: demo at scale %d built in %.1f s; %ld creditor transactions, %ld of %s\n", gDemo->scale,
                        gDemo->buildSeconds, bench_Count(QStringLiteral("SELECT COUNT(*) FROM CRDTxans")),
                        most.rowCount() ? long(most.value(0, 1).toInt()) : 0L, qPrintable(rep_CRD103R_Account));
        },
        [] { gDemo.reset(); });
}
