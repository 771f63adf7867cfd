// The heaviest extraction of the GRV sheets on the demo built at a large
// scale (BRT_BENCH_SCALE, default 50; BRT_BENCH_DEMO for one built
// beforehand): the gross-profit report (repSTK299RE) of the first demo
// voucher of the sheets, whose every line reads its rebates, the item's
// previous receipt over every voucher line of the branch, today's contract
// promotions and the item's other pack sizes, run through the print unit
// (stopping at its data) against the same statements stepped through SQLite
// directly.
#include "BenchReports.h"

#include "core/Dialogs.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "demo/DemoGrvSheets.h"
#include "printing/PrintRegistry.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<BenchDemo> gDemo;
PrintJob gJob;
QStringList gReads;  // the unit's statements, in the order it reads them

QString q(const QString& v) { return sg_Quoted(v); }

// The statements the unit reads for the voucher, from its lines.
QStringList unitReads() {
    const QString keys = QStringLiteral(" WHERE CO = '01' AND Branch = '01' AND TxTp = 'STKGRV' AND GRVNO = ") + q(gJob.docNo);
    QStringList reads = {
        QStringLiteral("SELECT T0.*, T1.BusAddress1, T1.BusAddress2, T1.BusAddress3, T1.BusAddress4, T1.BusPostCode FROM STKGRVHead T0 WITH "
                       "(NOLOCK) INNER JOIN CRDMaster T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = 'HO' AND T1.Account = T0.Account "
                       "WHERE T0.CO = '01' AND T0.Branch = '01' AND T0.ACCOUNT = 'ABR001' AND T0.TxTp = 'STKGRV' AND T0.GRVNO = ") +
            q(gJob.docNo),
        QStringLiteral("SELECT * FROM STKGRVDetl WITH (NOLOCK) ") + keys + QStringLiteral(" ORDER BY [LineNo], RecID")};
    const brt::db::ResultSet lines = gData.Brantel.OpenDataSet(reads.back());
    const QString today = sg_GetDate(0);
    for (int r = 0; r < lines.rowCount(); ++r) {
        const QString stock = lines.value(r, QStringLiteral("StockCode")).toString(), link = lines.value(r, QStringLiteral("LinkCode")).toString();
        const QString item = QStringLiteral(" AND StockCode = ") + q(stock) + QStringLiteral(" AND LinkCode = ") + q(link);
        reads << QStringLiteral("SELECT SUM(Rebate) AS Rebates FROM STKGRVDReb WITH (NOLOCK) ") + keys + item + QStringLiteral(" AND [LineNo] = ") +
                     q(lines.value(r, QStringLiteral("LineNo")).toString())
              << QStringLiteral("SELECT TOP(10) GRVNo, GRVDate, RecvQty, RecvFreeQty, RecvPrice, TaxIndicator, TaxRate FROM STKGRVDetl WITH "
                                "(NOLOCK) WHERE CO = '01' AND Branch = '01'") +
                     item + QStringLiteral(" AND TxTp = 'STKGRV' AND GRVNo <> ") + q(gJob.docNo) + QStringLiteral(" ORDER BY GRVNo DESC")
              << QStringLiteral("SELECT T0.CprNo, T0.FromQty, T0.ToQty, T0.PriceExcl, T0.PriceIncl, T1.Description, T1.FromDate, T1.ToDate FROM "
                                "STKCPrDet T0 WITH (NOLOCK) INNER JOIN STKCprHdr T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = T0.Branch "
                                "AND T1.CprNo = T0.CprNo WHERE T0.CO = '01' AND T0.Branch = '01' AND T0.StockCode = ") +
                     q(stock) + QStringLiteral(" AND T1.FromDate <= ") + q(today) + QStringLiteral(" AND T1.ToDate >= ") + q(today) +
                     QStringLiteral(" ORDER BY T0.CprNo, T0.RecID");
        if (!link.trimmed().isEmpty())
            reads << QStringLiteral("SELECT StockCode, LinkCode, Description1, Units, PackSize FROM STKMaster WITH (NOLOCK) WHERE CO = '01' AND "
                                    "Branch = '01' AND StockCode = ") +
                         q(stock) + QStringLiteral(" AND StockType <> 'P' AND Status <> 'X' ORDER BY LinkCode");
    }
    return reads;
}

void GP_ThroughTheUnit(benchmark::State& state) {
    for (auto _ : state) {
        if (!prt_RunPrintUnit(QStringLiteral("repSTK299RE"), gJob).ok) {
            const std::string why = ("the GP% report did not run: " + sg_RecordedDialogs().join(QStringLiteral(" | "))).toStdString();
            state.SkipWithError(why.c_str());
            return;
        }
    }
    state.counters["rows"] = bench_LastRows();
}

void GP_SqliteDirect(benchmark::State& state) {
    const SqliteFile db(gDemo->companyFile(), SqliteFile::ReadOnly);
    const std::vector<QByteArray> texts = sqlite_TranslatedFor(gDemo->companyFile(), gReads);
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const QByteArray& t : texts) rows += sqlite_StepThroughText(db, t, state);
        if (state.error_occurred()) break;
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK(GP_ThroughTheUnit)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(GP_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("01"), QStringLiteral("B"));
            bench_OwnSiteFolder(*gDemo);
            gCreditorBranch = QStringLiteral("HO");
            gJob.account = QStringLiteral("ABR001");
            gJob.txTp = QStringLiteral("STKGRV");
            gJob.sourceBranch = QStringLiteral("01");
            gJob.docNo = QString::number(brt::demo::grvSheetsNo(0, 0));
            // A demo built before the sheets (BRT_BENCH_DEMO, a copy of its own
            // with the sheets' columns added) gets their vouchers here.
            if (bench_Count(QStringLiteral("SELECT COUNT(*) FROM STKGRVHead WHERE GRVNo = ") + gJob.docNo) == 0) {
                brt::demo::GenContext ctx;
                ctx.database = QStringLiteral("retail");
                ctx.today = QDate::currentDate();
                brt::demo::generateGrvSheets(ctx, [](const QString& statement) { gData.Brantel.Execute(statement); });
            }
            gReads = unitReads();
            std::printf("grv_sheets_bench: demo in %s (%.1f s to build); %ld voucher lines in branch 01, %d statements a print\n",
                        qPrintable(gDemo->folder()), gDemo->buildSeconds,
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM STKGRVDetl WHERE CO = '01' AND Branch = '01'")), int(gReads.size()));
        },
        [] { gDemo.reset(); });
}
