// The VAT control report RCR040 and the VAT201 calculation RCR042, the heaviest of the VAT reports (every
// till document, creditor and debtor transaction, payout and cash-book line
// of the year read and summed), on the demo built at a large scale
// (BRT_BENCH_SCALE, default 50): S1 (the summary row) and S2 (the lines by
// type) for every branch over the whole year through the database layer
// (criteria, the source reads, the work tables written, the data sets
// opened), against the same source reads, translated, stepped through
// SQLite directly.
#include "BenchReports.h"
#include "ForwardingConnection.h"

#include "core/RecordClasses.h"
#include "core/SysParams.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<BenchDemo> gDemo;
std::unique_ptr<TfrmReportBase> gS1, gS2, gVat201;
bool gKeeping = false;
QStringList gReads;  // the source reads of the run being kept

// The source reads a run makes (its SELECTs not of its own work tables).
QStringList readsOf(TfrmReportBase& form) {
    gReads.clear();
    gKeeping = true;
    form.dxPrintClick();
    gKeeping = false;
    return gReads;
}

void sqliteDirect(benchmark::State& state, TfrmReportBase& form) {
    const QStringList reads = readsOf(form);
    const SqliteFile db(gDemo->companyFile(), SqliteFile::ReadOnly);
    std::vector<QByteArray> sql;
    for (const QString& s : reads) sql.push_back(sqlite_Translated(s));
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const QByteArray& text : sql) {
            rows += sqlite_StepThroughText(db, text, state);
            if (state.error_occurred()) break;
        }
        if (state.error_occurred()) break;
    }
    state.counters["reads"] = double(sql.size());
    state.counters["rows"] = double(rows);
}

void RCR040_S1_ThroughTheLayer(benchmark::State& state) { bench_PrintRounds(state, *gS1, QStringLiteral("RCR040")); }
void RCR040_S1_SqliteDirect(benchmark::State& state) { sqliteDirect(state, *gS1); }
void RCR040_S2_ThroughTheLayer(benchmark::State& state) {
    bench_PrintRounds(state, *gS2, QStringLiteral("RCR040"));
    state.counters["lines"] = bench_LastRows();
}
void RCR040_S2_SqliteDirect(benchmark::State& state) { sqliteDirect(state, *gS2); }

// The VAT201 calculation: its extraction of every sales document, ledger
// line and creditor transaction of the year, the zero-rated journals, the
// VAT accounts' summary and the work table.
void RCR042_ThroughTheLayer(benchmark::State& state) { bench_PrintRounds(state, *gVat201, QStringLiteral("RCR042")); }
void RCR042_SqliteDirect(benchmark::State& state) { sqliteDirect(state, *gVat201); }

BENCHMARK(RCR042_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RCR042_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RCR040_S1_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RCR040_S1_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RCR040_S2_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RCR040_S2_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(5);

void setParam(const char* code, int no, const char* value) {
    auto p = std::make_unique<TParameter>();
    p->ParamCode = QLatin1String(code);
    p->ParamNo = no;
    p->ParamValue = QLatin1String(value);
    gParameters.push_back(std::move(p));
}

std::unique_ptr<TfrmReportBase> openVat(int type) {
    auto form = bench_OpenForm(QStringLiteral("RCR040"));
    form->Combo(QStringLiteral("cmbRepType"))->setCurrentIndex(type);
    form->Combo(QStringLiteral("cmbBranch"))->setCurrentIndex(0);
    form->Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2000/01/01"));
    form->Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2100/12/31"));
    return form;
}

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(), MachineConfig::Write);
            bench_SeeStatements([](const QString& sql) {
                const QString s = sql.trimmed();
                if (gKeeping && s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) && !s.contains(QLatin1String("##tmp")) &&
                    !s.contains(QLatin1String("vcSys"), Qt::CaseInsensitive))
                    gReads << sql;
            });
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"));
            bench_OwnSiteFolder(*gDemo);
            setParam("CO", 1, "15");
            setParam("GLG", 1, "9500");
            setParam("GLG", 2, "9510");
            gS1 = openVat(0);
            gS2 = openVat(1);
            gVat201 = bench_OpenForm(QStringLiteral("RCR042"));
            gVat201->Combo(QStringLiteral("cmbBranch"))->setCurrentIndex(0);
            // The return of the company's whole calendar (its sales and
            // ledger are read by the periods of the dates).
            const brt::db::ResultSet periods =
                gData.Brantel.OpenDataSet(QStringLiteral("SELECT MIN(FromDate) AS F, MAX(ToDate) AS T FROM SysAP WHERE CO = '01'"));
            gVat201->Edit(QStringLiteral("edFromDate"))->setText(periods.value(0, QStringLiteral("F")).toString());
            gVat201->Edit(QStringLiteral("edToDate"))->setText(periods.value(0, QStringLiteral("T")).toString());
            std::printf("vat_reports_bench: demo at scale %d built in %.1f s; %ld till documents, %ld creditor and %ld debtor "
                        "transactions, %ld ledger lines\n",
                        gDemo->scale, gDemo->buildSeconds, bench_Count(QStringLiteral("SELECT COUNT(*) FROM DOCHeader")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM CRDTxans")), bench_Count(QStringLiteral("SELECT COUNT(*) FROM DEBTxan")),
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM GLGAccTxans")));
        },
        [] {
            gVat201.reset();
            gS2.reset();
            gS1.reset();
            gDemo.reset();
        });
}
