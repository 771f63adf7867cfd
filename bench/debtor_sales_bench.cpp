// The heaviest debtor sales reports on the demo built at a large scale
// (BRT_BENCH_SCALE, default 50), over every till slip's date: RDR017, the
// debtor profitability (every sales line of the period joined to its slip,
// account and stock item, each line priced and its profit worked out into a
// work table, which the report reads), and RDR016, the document summary
// (every slip of the period with its account, group and salesrep, in one
// SELECT). Each form's run through the database layer against the same
// statement translated and stepped through SQLite directly: RDR017's line
// selection, RDR016's selection as the form gave it.
#include "BenchReports.h"

#include "core/SysFuncText.h"
#include "core/ui/BrtComboBox.h"
#include "reports/debtors/DebtorReports.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<BenchDemo> gDemo;
std::unique_ptr<TfrmReportBase> gProfit, gSummary;
QString gFrom, gTo, gSummarySql;

// The form over every branch and the demo's whole run of slips.
void chooseAll(TfrmReportBase& form) {
    BrtComboBox* branch = form.Combo(QStringLiteral("cmbBranch"));
    branch->setCurrentIndex(0);  // "*ALL*"
    form.cmbBranchChange();
    form.Edit(QStringLiteral("edFromDate"))->setText(gFrom);
    form.Edit(QStringLiteral("edToDate"))->setText(gTo);
}

// RDR017's line selection as the form writes it, every branch.
QString profitSelection() {
    return QStringLiteral("SELECT T0.Account, T0.[Name], T0.TranDate, T0.DocNo, T0.TxTp, T3.StockCode, T3.LinkCode, T3.Description1, "
                          "T3.Quantity, T3.PriceExcl, T3.PriceIncl, T3.LineTotalExcl, T3.LineTotalIncl, T3.VATRate, T3.VATIndicator, "
                          "T3.BasePrice, T3.BasePriceCode, T3.StockType, T3.CostExcl, T3.CostIncl, T3.RebAmnt, T3.RebAvgAmnt, T3.Profit, "
                          "T3.SourceBranch FROM DOCHeader T0 WITH (NOLOCK) INNER JOIN DEBMaster T1 WITH (NOLOCK) ON T1.CO = T0.CO "
                          "AND T1.Branch = T0.Branch AND T1.Account = T0.Account INNER JOIN DOCDetails T3 WITH (NOLOCK) ON "
                          "T3.CO = T0.CO AND T3.Branch = T0.Branch AND T3.TxTp = T0.TxTp AND T3.DocNo = T0.DocNo INNER JOIN "
                          "STKMaster T4 WITH (NOLOCK) ON T4.CO = T3.CO AND T4.Branch = T3.SourceBranch AND T4.StockCode = T3.StockCode "
                          "AND T4.LinkCode = T3.LinkCode WHERE T0.CO = '01' AND T0.TranDate >= ") +
           sg_Quoted(gFrom) + QStringLiteral(" AND T0.TranDate <= ") + sg_Quoted(gTo) + QStringLiteral(" AND T0.TxTp IN (") +
           QLatin1String(kDebSalesTypes) + QStringLiteral(") AND T4.StockType <> 'H' ORDER BY T0.Account");
}

void stepThrough(benchmark::State& state, const QString& statement) {
    const SqliteFile db(gDemo->companyFile(), SqliteFile::ReadOnly);
    const std::vector<QByteArray> sql = sqlite_TranslatedFor(gDemo->companyFile(), {statement});
    long rows = 0;
    for (auto _ : state) rows = sqlite_StepThroughText(db, sql.front(), state);
    state.counters["rows"] = double(rows);
}

void RDR017_ThroughTheLayer(benchmark::State& state) {
    bench_PrintRounds(state, *gProfit, QStringLiteral("RDR017"));
    state.counters["rows"] = bench_LastRows();
}

void RDR017_SqliteDirect(benchmark::State& state) { stepThrough(state, profitSelection()); }

void RDR016_ThroughTheLayer(benchmark::State& state) {
    bench_PrintRounds(state, *gSummary, QStringLiteral("RDR016"));
    state.counters["rows"] = bench_LastRows();
}

void RDR016_SqliteDirect(benchmark::State& state) {
    if (gSummarySql.isEmpty()) bench_Print(state, *gSummary, QStringLiteral("RDR016"));  // the statement the form gives
    stepThrough(state, gSummarySql);
}

BENCHMARK(RDR017_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RDR017_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RDR016_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RDR016_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"), [](const ReportRequest& r, const ReportResult&) {
                if (r.repName.trimmed() == QLatin1String("RDR016")) gSummarySql = r.data[0].sql;
            });
            bench_OwnSiteFolder(*gDemo);
            gDebtorBranch = QStringLiteral("HO");
            const brt::db::ResultSet span = gData.Brantel.OpenDataSet(
                QStringLiteral("SELECT MIN(TranDate), MAX(TranDate) FROM DOCHeader WHERE CO = '01' AND TxTp IN (") +
                QLatin1String(kDebSalesTypes) + QLatin1Char(')'));
            gFrom = span.value(0, 0).toDate().toString(QStringLiteral("yyyy/MM/dd"));
            gTo = span.value(0, 1).toDate().toString(QStringLiteral("yyyy/MM/dd"));
            gProfit = bench_OpenForm(QStringLiteral("RDR017"));
            chooseAll(*gProfit);
            gSummary = bench_OpenForm(QStringLiteral("RDR016"));
            chooseAll(*gSummary);
            // A demo built beforehand (BRT_BENCH_DEMO) has its own scale.
            if (gDemo->existing.isEmpty())
                std::printf("debtor_sales_bench: demo at scale %d built in %.1f s\n", gDemo->scale, gDemo->buildSeconds);
            std::printf("debtor_sales_bench: slips %s to %s, %ld debtor accounts, %ld document lines\n", qPrintable(gFrom), qPrintable(gTo),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM DEBMaster")), bench_Count(QStringLiteral("SELECT COUNT(*) FROM DOCDetails")));
        },
        [] {
            gSummary.reset();
            gProfit.reset();
            gDemo.reset();
        });
}
