// A 10,000-row list report with two group levels and totals, to PDF:
// pages per second, the whole run against QPainter alone drawing the same
// strings onto the same PDF pages, and the peak memory of the run.
#include "core/db/ResultSet.h"
#include "reporting/engine/ReportEngine.h"
#include "reporting/engine/ReportFonts.h"
#include "reporting/engine/ReportPainter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>

using namespace brt::report;

namespace {

const char* const kTemplate = R"J({"format":"brantel-report","name":"BENCH","table":{
  "title":"Stock valuation by department","letterhead":true,"fontSize":8,
  "columns":[{"field":"StockCode","title":"Code","width":25},
             {"field":"Description","width":70},
             {"field":"Onhand","width":20,"align":"right","format":"#,##0.00","total":"sum"},
             {"field":"AvgCost","title":"Avg Cost","width":25,"align":"right","format":"#,##0.00"},
             {"expr":"Onhand * AvgCost","title":"Value","width":30,"align":"right","format":"#,##0.00","total":"sum"}],
  "groups":[{"by":"Dept","header":"'Department ' & Dept","repeatHeader":true},
            {"by":"SubDept","header":"'Sub-department ' & SubDept"}]},
  "sort":["Dept","SubDept","StockCode"]})J";

brt::db::ResultSet makeData(int rows) {
    brt::db::ResultSet rs({{QStringLiteral("Dept")}, {QStringLiteral("SubDept")}, {QStringLiteral("StockCode")},
                           {QStringLiteral("Description")}, {QStringLiteral("Onhand")}, {QStringLiteral("AvgCost")}});
    for (int i = 0; i < rows; ++i) {
        const int dept = i % 20, sub = (i / 20) % 5;
        rs.addRow({QStringLiteral("D%1").arg(dept, 2, 10, QLatin1Char('0')), QStringLiteral("S%1").arg(sub),
                   QStringLiteral("ITEM%1").arg(i, 6, 10, QLatin1Char('0')),
                   QStringLiteral("Stock item number %1 of the demo range").arg(i), double((i * 37) % 500) + 0.25,
                   double((i * 13) % 900) / 7.0});
    }
    return rs;
}

long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

ReportDocument layoutReport(const brt::db::ResultSet& data) {
    ReportEngine engine(loadTemplate(kTemplate));
    engine.setPipeline(0, &data);
    return engine.run();
}

// The same strings at the same places with the same fonts, nothing else.
void paintStringsOnly(const ReportDocument& doc, const QString& path) {
    QPdfWriter w(path);
    w.setResolution(1200);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&w);
    std::vector<QFont> fonts;
    for (const auto& f : doc.fonts) fonts.push_back(makeReportFont(f));
    const double k = w.logicalDpiX() / 25.4;
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i) w.newPage();
        int font = -1;
        for (const Prim& q : doc.pages[size_t(i)].prims) {
            if (q.kind != PrimKind::Text) continue;
            if (q.font != font) p.setFont(fonts[size_t(font = q.font)]);
            p.drawText(QPointF(q.tx * k, q.ty * k), doc.texts[q.ref]);
        }
    }
}

QTemporaryDir* gDir = nullptr;
const brt::db::ResultSet* gData = nullptr;

void BM_ReportToPdf(benchmark::State& state) {
    int pages = 0;
    for (auto _ : state) {
        const ReportDocument doc = layoutReport(*gData);
        writePdf(doc, gDir->filePath(QStringLiteral("bench.pdf")));
        pages = doc.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_QPainterStringsOnly(benchmark::State& state) {
    const ReportDocument doc = layoutReport(*gData);
    for (auto _ : state) paintStringsOnly(doc, gDir->filePath(QStringLiteral("strings.pdf")));
    state.counters["pages"] = doc.pageCount();
}

BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QPainterStringsOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    gDir = &dir;
    ensureReportFonts();

    const long before = peakRssKb();
    const brt::db::ResultSet data = makeData(10000);
    gData = &data;
    const long withData = peakRssKb();

    // One measured run for the summary figures.
    QElapsedTimer t;
    t.start();
    ReportDocument doc = layoutReport(data);
    const double layoutMs = t.nsecsElapsed() / 1e6;
    writePdf(doc, dir.filePath(QStringLiteral("bench.pdf")));
    const double wholeMs = t.nsecsElapsed() / 1e6;
    const long peak = peakRssKb();
    t.restart();
    paintStringsOnly(doc, dir.filePath(QStringLiteral("strings.pdf")));
    const double stringsMs = t.nsecsElapsed() / 1e6;
    size_t textBytes = 0;
    for (const auto& s : doc.texts) textBytes += size_t(s.size()) * 2;
    std::printf("report_bench: %d rows, %d pages, %zu primitives, %zu distinct texts\n", data.rowCount(), doc.pageCount(),
                doc.primitiveCount(), doc.texts.size());
    std::printf("report_bench: layout %.0f ms, layout + PDF %.0f ms (%.0f pages/s), QPainter strings only %.0f ms, ratio %.2f\n",
                layoutMs, wholeMs, doc.pageCount() / (wholeMs / 1000.0), stringsMs, wholeMs / stringsMs);
    std::printf("report_bench: display list %.1f MB (primitives %.1f MB, texts %.1f MB); peak RSS %ld MB, of which data %ld MB\n",
                (doc.primitiveCount() * sizeof(Prim) + textBytes) / 1048576.0, doc.primitiveCount() * sizeof(Prim) / 1048576.0,
                textBytes / 1048576.0, peak / 1024, (withData - before) / 1024);
    std::fflush(stdout);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
