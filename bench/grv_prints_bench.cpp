// The GRV print's heaviest extraction on the demo built at a large scale
// (BRT_BENCH_SCALE, default 50; BRT_BENCH_DEMO a demo built beforehand):
// the previous receipt of every item of the branch's largest voucher (every
// other receipt of those items in the branch, the latest first), read
// through the database layer against the same translated statement stepped
// through SQLite directly; and the whole GRV print and full report (reads,
// work tables filled and dropped, data sets opened) with the report's run
// stopping at its data. A demo built before the GRV prints' tables gets
// them (and the columns the prints read) in place: give BRT_BENCH_DEMO a
// copy.
#include "BenchReports.h"

#include "printing/GrvItemRows.h"
#include "printing/PrintRegistry.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<BenchDemo> gDemo;
GrvPrintInputs gInputs;
QStringList gStockCodes;  // the GRV's

void BM_PreviousReceipts_ThroughTheLayer(benchmark::State& state) { bench_ExtractThroughTheLayer(state, grv_PreviousReceiptsSQL(gInputs, gStockCodes)); }
void BM_PreviousReceipts_SqliteDirect(benchmark::State& state) { bench_ExtractSqliteDirect(state, *gDemo, grv_PreviousReceiptsSQL(gInputs, gStockCodes)); }

void printUnit(benchmark::State& state, const char* unit) {
    for (auto _ : state)
        if (!prt_RunPrintUnit(QLatin1String(unit), grv_Job(gInputs)).ok) {
            state.SkipWithError("the print did not run");
            break;
        }
    state.counters["rows"] = bench_LastRows();
}
void BM_GrvPrint_Extraction(benchmark::State& state) { printUnit(state, "repSTK299RB"); }
void BM_GrvFullReport_Extraction(benchmark::State& state) { printUnit(state, "repSTK299RJ"); }

BENCHMARK(BM_PreviousReceipts_ThroughTheLayer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PreviousReceipts_SqliteDirect)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_GrvPrint_Extraction)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_GrvFullReport_Extraction)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// What the GRV prints read that a demo built before them lacks.
void addWhatAnOlderDemoLacks() {
    const auto lacks = [](const QString& table, const QString& column) {
        try {
            gData.Brantel.OpenDataSet(QStringLiteral("SELECT TOP 1 [") + column + QStringLiteral("] FROM ") + table);
            return false;
        } catch (const brt::db::DbError&) {
            return true;
        }
    };
    if (lacks(QStringLiteral("STKGRVDDisc"), QStringLiteral("SeqNo"))) {
        QFile f(QStringLiteral(":/demo/sql/company/97_grv_print_schema.sql"));
        f.open(QIODevice::ReadOnly);
        for (const QString& statement : QString::fromUtf8(f.readAll()).split(QLatin1Char(';')))
            if (statement.contains(QLatin1String("CREATE"))) gData.Brantel.Execute(statement);
    }
    const std::pair<const char*, const char*> columns[] = {
        {"STKGRVHead", "DocDate nvarchar(10) NOT NULL DEFAULT ''"},      {"STKGRVHead", "DocType nvarchar(1) NOT NULL DEFAULT 'I'"},
        {"STKGRVHead", "TaxIndicator nvarchar(1) NOT NULL DEFAULT 'E'"}, {"STKGRVHead", "CCYCode nvarchar(5) NOT NULL DEFAULT ''"},
        {"STKGRVHead", "CCYRate float NOT NULL DEFAULT 0"},              {"STKGRVHead", "AuthDate nvarchar(10) NOT NULL DEFAULT ''"},
        {"STKGRVHead", "AuthUser nvarchar(10) NOT NULL DEFAULT ''"},     {"STKGRVHead", "DueDate nvarchar(10) NOT NULL DEFAULT ''"},
        {"CRDMaster", "BusAddress1 nvarchar(50) NOT NULL DEFAULT ''"},   {"CRDMaster", "BusAddress2 nvarchar(50) NOT NULL DEFAULT ''"},
        {"CRDMaster", "BusAddress3 nvarchar(50) NOT NULL DEFAULT ''"},   {"CRDMaster", "BusAddress4 nvarchar(50) NOT NULL DEFAULT ''"},
        {"CRDMaster", "BusPostCode nvarchar(10) NOT NULL DEFAULT ''"},   {"STKGRVDetl", "[LineNo] int NOT NULL DEFAULT 0"},
        {"STKGRVDetl", "OrderQty float NOT NULL DEFAULT 0"},             {"STKGRVDetl", "InvQty float NOT NULL DEFAULT 0"},
        {"STKGRVDetl", "InvPrice float NOT NULL DEFAULT 0"},             {"STKGRVDetl", "RecvPrice float NOT NULL DEFAULT 0"},
        {"STKGRVDetl", "RecvDiscount float NOT NULL DEFAULT 0"},         {"STKGRVDetl", "RecvTotalExcl float NOT NULL DEFAULT 0"},
        {"STKGRVDetl", "RecvTotalIncl float NOT NULL DEFAULT 0"},        {"STKGRVDetl", "RecvDocCharges float NOT NULL DEFAULT 0"},
        {"STKGRVDetl", "RecvDocDisc float NOT NULL DEFAULT 0"},          {"STKGRVDetl", "RecvCCYPrice float NOT NULL DEFAULT 0"},
        {"STKGRVDetl", "RecvCCYDiscount float NOT NULL DEFAULT 0"},      {"STKGRVDetl", "RecvCCYTax float NOT NULL DEFAULT 0"},
        {"STKGRVDetl", "RecvCCYTotalExcl float NOT NULL DEFAULT 0"},     {"STKGRVDetl", "RecvCCYTotalIncl float NOT NULL DEFAULT 0"},
        {"STKGRVDetl", "ReturnLine nvarchar(1) NOT NULL DEFAULT 'N'"},   {"STKGRVDetl", "Barcode nvarchar(25) NOT NULL DEFAULT ''"},
        {"STKGRVDetl", "SuppCode nvarchar(25) NOT NULL DEFAULT ''"},     {"STKGRVDetl", "ScaleType nvarchar(1) NOT NULL DEFAULT ''"},
        {"STKGRVDetl", "RecvWeight float NOT NULL DEFAULT 0"},           {"STKGRVDetl", "InvWeight float NOT NULL DEFAULT 0"},
        {"STKGRVDetl", "RecvCases int NOT NULL DEFAULT 0"},              {"STKGRVDetl", "InvCases int NOT NULL DEFAULT 0"},
        {"STKGRVDetl", "SizeItem nvarchar(1) NOT NULL DEFAULT 'N'"},
    };
    for (const auto& [table, column] : columns) {
        const QString name = QString::fromLatin1(column).section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        if (lacks(QLatin1String(table), name))
            gData.Brantel.Execute(QStringLiteral("ALTER TABLE ") + QLatin1String(table) + QStringLiteral(" ADD ") + QLatin1String(column));
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50));
            bench_SignOn(*gDemo, QStringLiteral("01"), QStringLiteral("R"));
            bench_OwnSiteFolder(*gDemo);
            gCreditorBranch = QStringLiteral("HO");
            addWhatAnOlderDemoLacks();
            // The branch's voucher with the most lines.
            const brt::db::ResultSet largest = gData.Brantel.OpenDataSet(
                QStringLiteral("SELECT TOP 1 D.GRVNo, MAX(D.Account) AS Account, COUNT(*) AS Lines FROM STKGRVDetl D WHERE D.CO = '01' AND "
                               "D.Branch = '01' AND D.TxTp = 'STKGRV' GROUP BY D.GRVNo ORDER BY COUNT(*) DESC, D.GRVNo"));
            gInputs.branch = QStringLiteral("01");
            gInputs.txTp = QStringLiteral("STKGRV");
            gInputs.grvNo = largest.value(0, QStringLiteral("GRVNo")).toInt();
            gInputs.account = largest.value(0, QStringLiteral("Account")).toString();
            const brt::db::ResultSet codes = gData.Brantel.OpenDataSet(
                QStringLiteral("SELECT DISTINCT StockCode FROM STKGRVDetl WHERE CO = '01' AND Branch = '01' AND TxTp = 'STKGRV' AND GRVNo = ") +
                QString::number(gInputs.grvNo));
            for (int r = 0; r < codes.rowCount(); ++r) gStockCodes << codes.value(r, QStringLiteral("StockCode")).toString();
            std::printf("grv_prints_bench: demo at scale %d built in %.1f s; %ld GRV lines in branch 01; GRV %d of %s with %d lines, %ld "
                        "other receipts of its items\n",
                        gDemo->scale, gDemo->buildSeconds,
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM STKGRVDetl WHERE CO = '01' AND Branch = '01'")), gInputs.grvNo,
                        qPrintable(gInputs.account), largest.value(0, QStringLiteral("Lines")).toInt(),
                        long(gData.Brantel.OpenDataSet(grv_PreviousReceiptsSQL(gInputs, gStockCodes)).rowCount()));
        },
        [] { gDemo.reset(); });
}
