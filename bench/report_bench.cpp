// Two 10,000-row reports to PDF through the report engine, each against its
// floor: QPainter alone drawing the same display list onto the same PDF
// pages (the same texts with the page count filled in, the same lines and
// boxes), and the peak memory of the run.
//
//   list     a list report with two group levels and totals, from the
//            tabular shorthand;
//   grouped  a two-level grouped report of 20 groups x 10 subgroups x 50
//            rows (code, 30-character description, qty 1-9, price, amount)
//            on A4: page header 10 mm with title and "Page N", group header
//            8 mm, subgroup header 6 mm, row 5 mm, subgroup and group footers
//            with qty and amount totals, a grand total; DejaVu Sans 9 pt.
//
// The engine and its floor run in interleaved rounds, so that the machine's
// load falls on both alike; the counters give each one's time and the ratio.
#include "core/db/ResultSet.h"
#include "reporting/engine/ReportEngine.h"
#include "reporting/engine/ReportExpression.h"
#include "reporting/engine/ReportFonts.h"
#include "reporting/engine/ReportPainter.h"
#include "QtBenchmarkMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>

using namespace brt::report;

namespace {

const char* const kListTemplate = R"J({"format":"brantel-report","name":"BENCH","table":{
  "title":"Stock valuation by department","letterhead":true,"fontSize":8,
  "columns":[{"field":"StockCode","title":"Code","width":25},
             {"field":"Description","width":70},
             {"field":"Onhand","width":20,"align":"right","format":"#,##0.00","total":"sum"},
             {"field":"AvgCost","title":"Avg Cost","width":25,"align":"right","format":"#,##0.00"},
             {"expr":"Onhand * AvgCost","title":"Value","width":30,"align":"right","format":"#,##0.00","total":"sum"}],
  "groups":[{"by":"Dept","header":"'Department ' & Dept","repeatHeader":true},
            {"by":"SubDept","header":"'Sub-department ' & SubDept"}]},
  "sort":["Dept","SubDept","StockCode"]})J";

const char* const kGroupedTemplate = R"J({"format":"brantel-report","version":1,"name":"GROUPED","title":"Stock by group",
  "page":{"paper":"A4","orientation":"portrait","margins":[10,10,10,10]},
  "font":{"family":"DejaVu Sans","size":9},
  "sort":[{"by":"Grp"},{"by":"Sub"},{"by":"Code"}],
  "groups":[{"name":"G","by":"Grp"},{"name":"S","by":"Sub"}],
  "bands":[
   {"type":"pageHeader","height":10,"elements":[
     {"type":"label","text":"Stock by group and subgroup","x":0,"y":1,"w":120,"h":6,"fontSize":12,"bold":true},
     {"type":"expression","expr":"'Page ' & PageNo()","x":140,"y":1,"w":50,"h":6,"align":"right"},
     {"type":"line","x":0,"y":9,"w":190,"h":0,"pen":0.3}]},
   {"type":"groupHeader","group":"G","height":8,"elements":[
     {"type":"expression","expr":"'Group ' & Grp","x":0,"y":1.5,"w":100,"h":5,"bold":true}]},
   {"type":"groupHeader","group":"S","height":6,"elements":[
     {"type":"expression","expr":"'Subgroup ' & Sub","x":5,"y":0.5,"w":100,"h":5,"italic":true}]},
   {"type":"detail","height":5,"elements":[
     {"type":"field","field":"Code","x":10,"y":0,"w":25,"h":5},
     {"type":"field","field":"Description","x":36,"y":0,"w":70,"h":5},
     {"type":"field","field":"Qty","x":108,"y":0,"w":15,"h":5,"align":"right","format":"0"},
     {"type":"field","field":"Price","x":125,"y":0,"w":30,"h":5,"align":"right","format":"#,##0.00"},
     {"type":"field","field":"Amount","x":158,"y":0,"w":32,"h":5,"align":"right","format":"#,##0.00"}]},
   {"type":"groupFooter","group":"S","height":6,"elements":[
     {"type":"line","x":108,"y":0.5,"w":82,"h":0,"pen":0.2},
     {"type":"expression","expr":"'Subgroup ' & Sub & ' total'","x":36,"y":1,"w":70,"h":5},
     {"type":"expression","expr":"sum(Qty)","x":108,"y":1,"w":15,"h":5,"align":"right","format":"0"},
     {"type":"expression","expr":"sum(Amount)","x":158,"y":1,"w":32,"h":5,"align":"right","format":"#,##0.00"}]},
   {"type":"groupFooter","group":"G","height":7,"elements":[
     {"type":"line","x":0,"y":0.5,"w":190,"h":0,"pen":0.3},
     {"type":"expression","expr":"'Group ' & Grp & ' total'","x":0,"y":1.5,"w":100,"h":5,"bold":true},
     {"type":"expression","expr":"sum(Qty)","x":108,"y":1.5,"w":15,"h":5,"align":"right","format":"0","bold":true},
     {"type":"expression","expr":"sum(Amount)","x":158,"y":1.5,"w":32,"h":5,"align":"right","format":"#,##0.00","bold":true}]},
   {"type":"summary","height":8,"elements":[
     {"type":"box","x":0,"y":0.5,"w":190,"h":7,"frame":true,"pen":0.3},
     {"type":"label","text":"Grand total","x":2,"y":1.5,"w":100,"h":5,"bold":true},
     {"type":"expression","expr":"sum(Qty, 'report')","x":108,"y":1.5,"w":15,"h":5,"align":"right","format":"0","bold":true},
     {"type":"expression","expr":"sum(Amount, 'report')","x":158,"y":1.5,"w":32,"h":5,"align":"right","format":"#,##0.00","bold":true}]}
  ]})J";

brt::db::ResultSet makeListData(int rows) {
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

brt::db::ResultSet makeGroupedData() {
    brt::db::ResultSet rs({{QStringLiteral("Grp")}, {QStringLiteral("Sub")}, {QStringLiteral("Code")},
                           {QStringLiteral("Description")}, {QStringLiteral("Qty")}, {QStringLiteral("Price")},
                           {QStringLiteral("Amount")}});
    int n = 0;
    for (int g = 1; g <= 20; ++g)
        for (int s = 1; s <= 10; ++s)
            for (int r = 1; r <= 50; ++r, ++n) {
                const int qty = n % 9 + 1;
                const double price = double((n * 7919) % 20000) / 100.0 + 1.0;
                // 30 characters: a description of its item, padded out.
                const QString desc = QStringLiteral("Item %1 of group %2 sub %3").arg(n, 5, 10, QLatin1Char('0')).arg(g).arg(s)
                                         .leftJustified(30, QLatin1Char('.'), true);
                rs.addRow({QStringLiteral("G%1").arg(g, 2, 10, QLatin1Char('0')), QStringLiteral("S%1").arg(s, 2, 10, QLatin1Char('0')),
                           QStringLiteral("ITM%1").arg(n, 6, 10, QLatin1Char('0')), desc, qlonglong(qty), price, qty * price});
            }
    return rs;
}

long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

ReportDocument layoutReport(const char* tpl, const brt::db::ResultSet& data) {
    ReportEngine engine(loadTemplate(tpl));
    engine.setPipeline(0, &data);
    return engine.run();
}

// The floor: what any report must draw, and nothing else. The same texts
// (the page count filled in and the text aligned again, as the engine's
// painter does), lines and boxes at the same places with the same fonts.
void paintFloor(const ReportDocument& doc, const QString& path) {
    QPdfWriter w(path);
    w.setResolution(1200);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&w);
    std::vector<QFont> fonts;
    for (const auto& f : doc.fonts) fonts.push_back(makeReportFont(f));
    const double k = w.logicalDpiX() / 25.4;
    const QString pageCount = QString::number(doc.pageCount());
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i) w.newPage();
        int font = -1;
        const ReportPage& page = doc.pages[size_t(i)];
        for (const Prim& q : page.prims) {
            switch (q.kind) {
            case PrimKind::Text: {
                if (q.font != font) p.setFont(fonts[size_t(font = q.font)]);
                p.setPen(QColor::fromRgba(q.color));
                if (q.flags & PrimPageCount) {
                    QString s = page.texts[q.ref];
                    s.replace(QChar(kPageCountMark), pageCount);
                    const double tw = QFontMetricsF(p.font(), p.device()).horizontalAdvance(s) / k;
                    double x = q.tx;
                    if (q.align == HAlign::Right) x = q.x + q.w - tw;
                    else if (q.align == HAlign::Center) x = q.x + (q.w - tw) / 2;
                    p.drawText(QPointF(x * k, q.ty * k), s);
                } else {
                    p.drawText(QPointF(q.tx * k, q.ty * k), page.texts[q.ref]);
                }
                break;
            }
            case PrimKind::Line:
                p.setPen(QPen(QColor::fromRgba(q.color), qMax(1.0, q.pen * k)));
                p.drawLine(QPointF(q.x * k, q.y * k), QPointF((q.x + q.w) * k, (q.y + q.h) * k));
                break;
            case PrimKind::Rect: {
                const QRectF r(q.x * k, q.y * k, q.w * k, q.h * k);
                if (q.flags & PrimFill) p.fillRect(r, QColor::fromRgba(q.fill));
                if (q.flags & PrimFrame) {
                    p.setPen(QPen(QColor::fromRgba(q.color), qMax(1.0, q.pen * k)));
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(r);
                }
                break;
            }
            default: break;
            }
        }
    }
}

QTemporaryDir* gDir = nullptr;

struct Case {
    const char* name;
    const char* tpl;
    const brt::db::ResultSet* data;
};
std::vector<Case> gCases;

void roundsOf(benchmark::State& state, const Case& c) {
    double engine = 0, floor = 0;
    int pages = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const ReportDocument doc = layoutReport(c.tpl, *c.data);
        writePdf(doc, gDir->filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.name))));
        engine += double(t.nsecsElapsed());
        pages = doc.pageCount();
        t.restart();
        paintFloor(doc, gDir->filePath(QStringLiteral("%1-floor.pdf").arg(QLatin1String(c.name))));
        floor += double(t.nsecsElapsed());
    }
    const double n = double(state.iterations());
    state.counters["pages"] = pages;
    state.counters["engine_ms"] = engine / 1e6 / n;
    state.counters["floor_ms"] = floor / 1e6 / n;
    state.counters["ratio"] = floor > 0 ? engine / floor : 0;
    state.counters["pages/s"] = engine > 0 ? double(pages) * n / (engine / 1e9) : 0;
}

void BM_ListReport(benchmark::State& state) { roundsOf(state, gCases[0]); }
void BM_GroupedReport(benchmark::State& state) { roundsOf(state, gCases[1]); }
BENCHMARK(BM_ListReport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GroupedReport)->Unit(benchmark::kMillisecond)->Iterations(3);

void summary(const Case& c) {
    const long before = peakRssKb();
    QElapsedTimer t;
    t.start();
    ReportDocument doc = layoutReport(c.tpl, *c.data);
    const double layoutMs = t.nsecsElapsed() / 1e6;
    writePdf(doc, gDir->filePath(QStringLiteral("summary.pdf")));
    const double wholeMs = t.nsecsElapsed() / 1e6;
    const long peak = peakRssKb();
    t.restart();
    paintFloor(doc, gDir->filePath(QStringLiteral("summary-floor.pdf")));
    const double floorMs = t.nsecsElapsed() / 1e6;
    size_t textBytes = 0;
    for (const auto& s : doc.texts) textBytes += size_t(s.size()) * 2;
    std::printf("report_bench %s: %d rows, %d pages, %zu primitives, %zu distinct texts\n", c.name, c.data->rowCount(),
                doc.pageCount(), doc.primitiveCount(), doc.texts.size());
    std::printf("report_bench %s: layout %.0f ms, layout + PDF %.0f ms (%.0f pages/s), floor %.0f ms, ratio %.2f\n", c.name,
                layoutMs, wholeMs, doc.pageCount() / (wholeMs / 1000.0), floorMs, wholeMs / floorMs);
    std::printf("report_bench %s: display list %.1f MB; peak RSS %ld MB (+%ld MB in the run)\n", c.name,
                (doc.primitiveCount() * sizeof(Prim) + textBytes) / 1048576.0, peak / 1024, (peak - before) / 1024);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    bench_OffscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    gDir = &dir;
    ensureReportFonts();

    const brt::db::ResultSet list = makeListData(10000);
    const brt::db::ResultSet grouped = makeGroupedData();
    gCases = {{"list", kListTemplate, &list}, {"grouped", kGroupedTemplate, &grouped}};
    for (const Case& c : gCases) summary(c);
    return bench_RunSpecified(argc, argv);
}
