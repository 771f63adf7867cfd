// Head office's choices that read the global stock master: RCR006 on
// "*ALL*" (each creditor's items of the global stock master) and RST003 on
// "*GSM*" (the creditors' information, their global items counted), each
// through its form, on the demo company given C creditors (each with its
// head-office information row) and G global items spread over them, for
// C from 5,000 to 20,000 at G = 2,000 and G from 500 to 2,000 at C =
// 20,000. With the index on the global stock master's (Supplier,
// StockCode) the time follows C + G; without it (the "/without_index"
// runs, the index dropped) every creditor read every global item.
#include "BenchReports.h"

#include "core/ui/BrtComboBox.h"
#include "core/ui/SysFuncUi.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<BenchDemo> gDemo;
std::unique_ptr<TfrmReportBase> gItemCount;  // RCR006 on *ALL*
std::unique_ptr<TfrmReportBase> gGsm;        // RST003 on *GSM*
int gCreditors = -1, gItems = -1;
bool gIndexed = true;

void exec(const QString& sql) { gData.Brantel.Execute(sql); }

// C creditors (each with head office's information row) and G global items,
// item k supplied by creditor (7k mod C); the rows of the demo's own go.
void fill(int creditors, int items, bool indexed) {
    if (creditors == gCreditors && items == gItems && indexed == gIndexed) return;
    exec(QStringLiteral("DELETE FROM CRDMaster WHERE CO = '01' ; DELETE FROM CRDBranchInfo WHERE CO = '01' ; DELETE FROM GSMMaster"));
    auto rows = [](int n, const std::function<QString(int)>& row, const QString& head) {
        for (int from = 0; from < n; from += 500) {
            QString sql = head;
            for (int k = from; k < std::min(n, from + 500); ++k) sql += (k > from ? QStringLiteral(", ") : QString()) + row(k);
            exec(sql);
        }
    };
    auto account = [](int k) { return QStringLiteral("B%1").arg(k, 6, 10, QLatin1Char('0')); };
    rows(creditors, [&](int k) { return QStringLiteral("('01', 'HO', '%1', 'Creditor %2')").arg(account(k)).arg(k); },
         QStringLiteral("INSERT INTO CRDMaster (CO, Branch, Account, [Name]) VALUES "));
    rows(creditors, [&](int k) { return QStringLiteral("('01', 'HO', '%1')").arg(account(k)); },
         QStringLiteral("INSERT INTO CRDBranchInfo (CO, Branch, Account) VALUES "));
    rows(items, [&](int k) { return QStringLiteral("('G%1', 'Global item %1', '%2', 'A')").arg(k).arg(account(int(7LL * k % creditors))); },
         QStringLiteral("INSERT INTO GSMMaster (StockCode, Description1, Supplier, Status) VALUES "));
    if (indexed != gIndexed)  // (the demo's schema makes it)
        exec(indexed ? QStringLiteral("CREATE INDEX GSMMaster_idx01 ON GSMMaster (Supplier, StockCode)")
                     : QStringLiteral("DROP INDEX GSMMaster.GSMMaster_idx01"));
    gCreditors = creditors, gItems = items, gIndexed = indexed;
}

void run(benchmark::State& state, TfrmReportBase& form, const QString& code, bool indexed) {
    fill(int(state.range(0)), int(state.range(1)), indexed);
    bench_PrintRounds(state, form, code);
    state.counters["rows"] = bench_LastRows();
}

void RCR006_AllBranches(benchmark::State& state) { run(state, *gItemCount, QStringLiteral("RCR006"), true); }
void RST003_GlobalStock(benchmark::State& state) { run(state, *gGsm, QStringLiteral("RST003"), true); }
void RCR006_AllBranches_WithoutIndex(benchmark::State& state) { run(state, *gItemCount, QStringLiteral("RCR006"), false); }
void RST003_GlobalStock_WithoutIndex(benchmark::State& state) { run(state, *gGsm, QStringLiteral("RST003"), false); }

void sizes(benchmark::internal::Benchmark* b) {
    for (int c : {5000, 10000, 20000}) b->Args({c, 2000});
    for (int g : {500, 1000}) b->Args({20000, g});
    b->ArgNames({"creditors", "items"})->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK(RCR006_AllBranches)->Apply(sizes);
BENCHMARK(RST003_GlobalStock)->Apply(sizes);
BENCHMARK(RCR006_AllBranches_WithoutIndex)->Args({20000, 2000})->ArgNames({"creditors", "items"})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RST003_GlobalStock_WithoutIndex)->Args({20000, 2000})->ArgNames({"creditors", "items"})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(1), QDate(), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"));
            bench_OwnSiteFolder(*gDemo);
            gCreditorBranch = QStringLiteral("HO");
            gItemCount = bench_OpenForm(QStringLiteral("RCR006"));
            gGsm = bench_OpenForm(QStringLiteral("RST003"));
            BrtComboBox* branch = gGsm->Combo(QStringLiteral("cmbBranch"));
            branch->setCurrentIndex(sg_FindComboItem(QStringLiteral("*GSM*"), branch, true));
            gGsm->cmbBranchChange();
            std::printf("headoffice_choices_bench: demo at scale %d built in %.1f s; RCR006 on %s, RST003 on %s\n", gDemo->scale,
                        gDemo->buildSeconds, qPrintable(gItemCount->Combo(QStringLiteral("cmbBranch"))->currentText()),
                        qPrintable(branch->currentText()));
        },
        [] {
            gGsm.reset();
            gItemCount.reset();
            gDemo.reset();
        });
}
