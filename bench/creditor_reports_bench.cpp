// The heaviest creditor report, RCR008 (the transaction statement: every
// creditor transaction of the year joined to its creditor, its type and the
// voucher behind it, read twice, by date and by type), and RCR006 (the items
// each creditor supplies, a join of the creditors to the stock master of a
// branch), on the demo built at a large scale (BRT_BENCH_SCALE, default 50):
// each form's run through the database layer (criteria, extraction, the data
// sets opened) against the same translated statements stepped through SQLite
// directly. Run at two scales, RCR006's times show it grows with what it reads.
// RCR014 (each creditor's newest transaction, a window over every creditor
// transaction, and its balance) through the form against its window query.
#include "BenchReports.h"

#include "core/ui/BrtComboBox.h"
#include "core/ui/SysFuncUi.h"
#include "reports/creditors/CreditorReports.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Made in main and gone before the application object.
std::unique_ptr<BenchDemo> gDemo;
std::unique_ptr<TfrmReportBase> gForm;
std::unique_ptr<TfrmReportBase> gItemCount;
std::unique_ptr<TfrmReportBase> gBranchItemCount;
std::unique_ptr<TfrmReportBase> gNoMovement;
// The statements of the last run of each form and their rows.
struct Run {
    QString statements[2];
    int rows[2] = {0, 0};
};
Run gRuns[4];  // RCR008, RCR006 of every branch, RCR006 of branch 01, RCR014
int gRunOf = 0;  // which of them the form being run fills
// The form's statements stepped through SQLite directly.
void sqliteDirect(benchmark::State& state, TfrmReportBase& form, const Run& run) {
    if (run.statements[0].isEmpty()) form.dxPrintClick();
    const SqliteFile db(gDemo->companyFile(), SqliteFile::ReadOnly);
    std::vector<QByteArray> sql;
    for (const QString& s : run.statements)
        if (!s.isEmpty()) sql.push_back(sqlite_Translated(s));
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const QByteArray& text : sql) {
            rows += sqlite_StepThroughText(db, text, state);
            if (state.error_occurred()) break;
        }
        if (state.error_occurred()) break;
    }
    state.counters["rows"] = double(rows);
}

void RCR008_ThroughTheLayer(benchmark::State& state) {
    bench_PrintRounds(state, *gForm, QStringLiteral("RCR008"));
    state.counters["rows"] = gRuns[0].rows[0] + gRuns[0].rows[1];
}

void RCR008_SqliteDirect(benchmark::State& state) { sqliteDirect(state, *gForm, gRuns[0]); }

void RCR006_ThroughTheLayer(benchmark::State& state) {
    bench_PrintRounds(state, *gItemCount, QStringLiteral("RCR006"));
    state.counters["rows"] = gRuns[1].rows[0];
}

void RCR006_SqliteDirect(benchmark::State& state) { sqliteDirect(state, *gItemCount, gRuns[1]); }

void RCR006_Branch_ThroughTheLayer(benchmark::State& state) {
    gRunOf = 2;
    bench_PrintRounds(state, *gBranchItemCount, QStringLiteral("RCR006"));
    gRunOf = 0;
    state.counters["rows"] = gRuns[2].rows[0];
}

void RCR006_Branch_SqliteDirect(benchmark::State& state) {
    gRunOf = 2;
    sqliteDirect(state, *gBranchItemCount, gRuns[2]);
    gRunOf = 0;
}

void RCR014_ThroughTheLayer(benchmark::State& state) {
    gRunOf = 3;
    bench_PrintRounds(state, *gNoMovement, QStringLiteral("RCR014"));
    gRunOf = 0;
    state.counters["rows"] = gRuns[3].rows[0];
}

void RCR014_SqliteDirect(benchmark::State& state) {
    Run run;
    run.statements[0] = crd_LastTransactionsSQL(QStringLiteral("*ALL*"), QStringLiteral("2100/12/31"));
    sqliteDirect(state, *gNoMovement, run);
}

BENCHMARK(RCR008_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RCR008_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RCR006_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RCR006_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RCR006_Branch_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RCR006_Branch_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RCR014_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RCR014_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"),
                         [](const ReportRequest& r, const ReportResult& result) {
                             Run& run = gRuns[gRunOf ? gRunOf : r.repName.startsWith(QStringLiteral("RCR006")) ? 1 : 0];
                             for (int i = 0; i < 2; ++i) {
                                 run.statements[i] = r.data[i].statement();
                                 run.rows[i] = result.data[i] ? result.data[i]->rowCount() : 0;
                             }
                         });
            bench_OwnSiteFolder(*gDemo);
            gCreditorBranch = QStringLiteral("HO");
            gForm = bench_OpenForm(QStringLiteral("RCR008"));
            // The whole year of the demo.
            gForm->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2000/01/01"));
            gForm->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2100/12/31"));
            // Head office counts the items of every branch's stock master.
            gItemCount = bench_OpenForm(QStringLiteral("RCR006"));
            // And the items of one branch's stock master.
            gBranchItemCount = bench_OpenForm(QStringLiteral("RCR006"));
            BrtComboBox* branch = gBranchItemCount->Combo(QStringLiteral("cmbBranch"));
            branch->setCurrentIndex(sg_FindComboItem(QStringLiteral("01"), branch, true));
            gBranchItemCount->cmbBranchChange();
            // Every creditor: none has moved since the far future.
            gNoMovement = bench_OpenForm(QStringLiteral("RCR014"));
            gNoMovement->Edit(QStringLiteral("edDate"))->setText(QStringLiteral("2100/12/31"));
            std::printf("creditor_reports_bench: demo at scale %d built in %.1f s; %ld creditor transactions, %ld stock items\n",
                        gDemo->scale, gDemo->buildSeconds, bench_Count(QStringLiteral("SELECT COUNT(*) FROM CRDTxans")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM STKMaster")));
        },
        [] {
            gNoMovement.reset();
            gBranchItemCount.reset();
            gItemCount.reset();
            gForm.reset();
            gDemo.reset();
        });
}
