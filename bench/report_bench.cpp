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
// The engine writes the PDF page by page as it lays the pages out. The
// engine and its floor run in interleaved rounds, so that the machine's
// load falls on both alike; the counters give each one's time and the ratio.
// `--instructions engine|whole|floor` runs the grouped report once on one side,
// for callgrind (bench/instructions.py report gives the ratio). `--pages`
// prints the peak memory of a list with "page n of m" at 200, 1,000 and
// 5,000 pages, written page by page, laid out whole, and by its floor.
//
// Measured (callgrind, the grouped report once; a 2 MiB last-level cache,
// a core's share of a loaded machine's): page by page 2.84 G instructions
// and 139 k last-level data misses, laid out whole then written 2.84 G and
// 392 k, the floor 2.68 G and 122 k. The instructions are the same; the
// whole document is written to fresh memory and read back after it has left
// the caches (and faults in a page of memory per 4 KiB: 61.6 k faults against
// the floor's 47.6 k at 1,000 pages, page by page 50.9 k), which is what
// made a layout instruction slower than the floor's.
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
#include <QFileInfo>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// The engine's whole path: lay out and write the PDF page by page.
bool writeStreamed(const char* tpl, const brt::db::ResultSet& data, const QString& path) {
    ReportEngine engine(loadTemplate(tpl));
    engine.setPipeline(0, &data);
    QString error;
    if (writePdf(engine, path, &error)) return true;
    std::fprintf(stderr, "report_bench: %s\n", qPrintable(error));
    return false;
}

struct Case {
    const char* name;
    const char* tpl;
    const brt::db::ResultSet* data;
    ReportDocument doc;  // what the floor draws
};
std::vector<Case> gCases;

// Rounds of the three: page by page, laid out whole then written, and the
// floor; each one's best round beside its mean, since the machine is shared.
void roundsOf(benchmark::State& state, const Case& c) {
    double engine = 0, whole = 0, floor = 0;
    double bestEngine = 1e18, bestWhole = 1e18, bestFloor = 1e18;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        writeStreamed(c.tpl, *c.data, gDir->filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.name))));
        double ns = double(t.nsecsElapsed());
        engine += ns;
        bestEngine = qMin(bestEngine, ns);
        t.restart();
        {
            const ReportDocument doc = layoutReport(c.tpl, *c.data);
            writePdf(doc, gDir->filePath(QStringLiteral("%1-whole.pdf").arg(QLatin1String(c.name))));
        }
        ns = double(t.nsecsElapsed());
        whole += ns;
        bestWhole = qMin(bestWhole, ns);
        t.restart();
        paintFloor(c.doc, gDir->filePath(QStringLiteral("%1-floor.pdf").arg(QLatin1String(c.name))));
        ns = double(t.nsecsElapsed());
        floor += ns;
        bestFloor = qMin(bestFloor, ns);
    }
    const double n = double(state.iterations());
    const int pages = c.doc.pageCount();
    state.counters["pages"] = pages;
    state.counters["engine_ms"] = engine / 1e6 / n;
    state.counters["whole_ms"] = whole / 1e6 / n;
    state.counters["floor_ms"] = floor / 1e6 / n;
    state.counters["ratio"] = floor > 0 ? engine / floor : 0;
    state.counters["best_ratio"] = bestEngine / bestFloor;
    state.counters["best_whole_ratio"] = bestWhole / bestFloor;
    state.counters["pages/s"] = engine > 0 ? double(pages) * n / (engine / 1e9) : 0;
}

void BM_ListReport(benchmark::State& state) { roundsOf(state, gCases[0]); }
void BM_GroupedReport(benchmark::State& state) { roundsOf(state, gCases[1]); }
BENCHMARK(BM_ListReport)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GroupedReport)->Unit(benchmark::kMillisecond)->Iterations(5);

void summary(const Case& c) {
    const long before = peakRssKb();
    QElapsedTimer t;
    t.start();
    const ReportDocument doc = layoutReport(c.tpl, *c.data);
    const double layoutMs = t.nsecsElapsed() / 1e6;
    t.restart();
    writeStreamed(c.tpl, *c.data, gDir->filePath(QStringLiteral("summary.pdf")));
    const double wholeMs = t.nsecsElapsed() / 1e6;
    const long peak = peakRssKb();
    t.restart();
    paintFloor(doc, gDir->filePath(QStringLiteral("summary-floor.pdf")));
    const double floorMs = t.nsecsElapsed() / 1e6;
    size_t textBytes = 0, texts = 0;
    for (const auto& p : doc.pages) {
        texts += p.texts.size();
        for (const auto& s : p.texts) textBytes += size_t(s.size()) * 2;
    }
    std::printf("report_bench %s: %d rows, %d pages, %zu primitives, %zu texts\n", c.name, c.data->rowCount(), doc.pageCount(),
                doc.primitiveCount(), texts);
    std::printf("report_bench %s: layout %.0f ms, layout + PDF page by page %.0f ms (%.0f pages/s), floor %.0f ms, ratio %.2f\n",
                c.name, layoutMs, wholeMs, doc.pageCount() / (wholeMs / 1000.0), floorMs, wholeMs / floorMs);
    std::printf("report_bench %s: whole display list %.1f MB; peak RSS %ld MB (+%ld MB in the run)\n", c.name,
                (doc.primitiveCount() * sizeof(Prim) + textBytes) / 1048576.0, peak / 1024, (peak - before) / 1024);
    std::fflush(stdout);
}

// ---- memory at length: 200, 1,000 and 5,000 pages ----------------------
//
// A stock movement list with "page n of m": 51 rows of five columns a page,
// a page total in the footer and a grand total. Each side runs in a process
// of its own, so that its peak resident memory is its own:
//
//   stream  the engine laying out and writing the PDF page by page;
//   whole   the engine laying out every page, then writing them;
//   floor   QPainter drawing the same strings at the same places straight
//           from the rows (formatted, measured and aligned), nothing kept.

const char* const kPagesTemplate = R"J({"format":"brantel-report","version":1,"name":"PAGES","title":"Stock movements",
  "page":{"paper":"A4","orientation":"portrait","margins":[10,10,10,10]},
  "font":{"family":"DejaVu Sans","size":9},
  "bands":[
   {"type":"pageHeader","height":12,"elements":[
     {"type":"label","text":"Stock movements","x":0,"y":1,"w":120,"h":6,"fontSize":12,"bold":true},
     {"type":"sysvar","var":"pageNofM","x":140,"y":1,"w":50,"h":5,"align":"right"},
     {"type":"line","x":0,"y":11,"w":190,"h":0,"pen":0.3}]},
   {"type":"detail","height":5,"elements":[
     {"type":"field","field":"Code","x":0,"y":0,"w":25,"h":5},
     {"type":"field","field":"Description","x":26,"y":0,"w":80,"h":5},
     {"type":"field","field":"Qty","x":108,"y":0,"w":15,"h":5,"align":"right","format":"0"},
     {"type":"field","field":"Price","x":125,"y":0,"w":30,"h":5,"align":"right","format":"#,##0.00"},
     {"type":"field","field":"Amount","x":158,"y":0,"w":32,"h":5,"align":"right","format":"#,##0.00"}]},
   {"type":"pageFooter","height":6,"elements":[
     {"type":"line","x":0,"y":0.5,"w":190,"h":0,"pen":0.2},
     {"type":"expression","expr":"'Page total ' & formatNumber(sum(Amount), '#,##0.00')","x":100,"y":1,"w":90,"h":5,"align":"right"}]},
   {"type":"summary","height":6,"elements":[
     {"type":"expression","expr":"'Grand total ' & formatNumber(sum(Amount, 'report'), '#,##0.00')","x":100,"y":0.5,"w":90,"h":5,"align":"right","bold":true}]}
  ]})J";
constexpr int kRowsPerPage = 51;  // (297 - 20 - 12 - 6) / 5

brt::db::ResultSet makePagesData(int rows) {
    brt::db::ResultSet rs({{QStringLiteral("Code")}, {QStringLiteral("Description")}, {QStringLiteral("Qty")}, {QStringLiteral("Price")},
                           {QStringLiteral("Amount")}});
    // Filled cell by cell as a database driver fills it (texts as UTF-8).
    char code[16], desc[64];
    for (int n = 0; n < rows; ++n) {
        const int qty = n % 9 + 1;
        const double price = double((n * 7919) % 20000) / 100.0 + 1.0;
        rs.appendText(code, std::snprintf(code, sizeof code, "ITM%07d", n));
        rs.appendText(desc, std::snprintf(desc, sizeof desc, "Movement %07d of the stock item", n));
        rs.appendInteger(qty);
        rs.appendReal(price);
        rs.appendReal(qty * price);
    }
    return rs;
}

// The floor of the list above: each page's strings, formatted, measured,
// aligned and drawn as the engine's painter draws them; nothing is kept.
int paintPagesFloor(const brt::db::ResultSet& data, const QString& path) {
    QPdfWriter w(path);
    w.setResolution(1200);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&w);
    FontSpec regular, title, bold;
    title.size = 12;
    title.bold = bold.bold = true;
    const QFont fr = makeReportFont(regular), ft = makeReportFont(title), fb = makeReportFont(bold);
    const double k = w.logicalDpiX() / 25.4;
    const QFontMetricsF mr(fr, &w), mb(fb, &w), mt(ft, &w);
    const double ascR = mr.ascent() / k, ascT = mt.ascent() / k;
    const int rows = data.rowCount();
    const int pages = qMax(1, (rows + kRowsPerPage - 1) / kRowsPerPage);
    const QString pageCount = QString::number(pages);
    const QString money = QStringLiteral("#,##0.00");
    auto right = [&](const QFontMetricsF& m, double x, double w, double baseline, const QString& s) {
        p.drawText(QPointF((x + w - 0.5 - m.horizontalAdvance(s) / k) * k, baseline * k), s);
    };
    auto rule = [&](double y, double pen) {
        p.setPen(QPen(Qt::black, qMax(1.0, pen * k)));
        p.drawLine(QPointF(10 * k, y * k), QPointF(200 * k, y * k));
    };
    double total = 0;
    int row = 0;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) w.newPage();
        p.setFont(ft);
        p.setPen(Qt::black);
        p.drawText(QPointF(10.5 * k, (11 + ascT) * k), QStringLiteral("Stock movements"));
        p.setFont(fr);
        right(mr, 150, 50, 11 + ascR, QStringLiteral("Page %1 of %2").arg(page).arg(pageCount));
        rule(21, 0.3);
        double pageSum = 0, y = 22;
        for (int i = 0; i < kRowsPerPage && row < rows; ++i, ++row, y += 5) {
            p.setPen(Qt::black);
            const double base = y + ascR;
            p.drawText(QPointF(10.5 * k, base * k), data.value(row, 0).toString());
            p.drawText(QPointF(36.5 * k, base * k), data.value(row, 1).toString());
            right(mr, 118, 15, base, formatNumber(data.value(row, 2).toDouble(), QStringLiteral("0")));
            right(mr, 135, 30, base, formatNumber(data.value(row, 3).toDouble(), money));
            const double amount = data.value(row, 4).toDouble();
            right(mr, 168, 32, base, formatNumber(amount, money));
            pageSum += amount;
        }
        total += pageSum;
        if (page == pages) {
            p.setFont(fb);
            right(mb, 110, 90, y + 0.5 + mb.ascent() / k, QStringLiteral("Grand total ") + formatNumber(total, money));
            p.setFont(fr);
        }
        rule(297 - 10 - 6 + 0.5, 0.2);
        p.setPen(Qt::black);
        right(mr, 110, 90, 297 - 10 - 6 + 1 + ascR, QStringLiteral("Page total ") + formatNumber(pageSum, money));
    }
    p.end();
    return pages;
}

// One side at one length, in this process: its peak memory and time.
int pagesChild(int pages, const char* side) {
    const brt::db::ResultSet data = makePagesData(pages * kRowsPerPage);
    const long dataKb = peakRssKb();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pages.pdf"));
    QElapsedTimer t;
    t.start();
    int made = 0;
    if (std::strcmp(side, "floor") == 0) {
        made = paintPagesFloor(data, path);
    } else if (std::strcmp(side, "whole") == 0) {
        const ReportDocument doc = layoutReport(kPagesTemplate, data);
        writePdf(doc, path);
        made = doc.pageCount();
    } else {
        ReportEngine engine(loadTemplate(kPagesTemplate));
        engine.setPipeline(0, &data);
        QString error;
        if (!writePdf(engine, path, &error)) std::fprintf(stderr, "report_bench: %s\n", qPrintable(error));
        made = pages;
    }
    const double ms = t.nsecsElapsed() / 1e6;
    const long peak = peakRssKb();
    std::printf("%s %d %.1f %.1f %.0f %lld\n", side, made, peak / 1024.0, dataKb / 1024.0, ms, qlonglong(QFileInfo(path).size()));
    return 0;
}

int pagesTable() {
    std::printf("report_bench pages: peak resident memory of a process that builds the rows and writes the PDF\n");
    std::printf("%7s  %-7s %10s %10s %9s %9s\n", "pages", "side", "peak MiB", "rows MiB", "ms", "PDF KiB");
    for (int pages : {200, 1000, 5000}) {
        for (const char* side : {"stream", "whole", "floor"}) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--pages-child"), QString::number(pages), QLatin1String(side)});
            child.waitForFinished(-1);
            const QStringList f = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
            if (f.size() < 6) {
                std::printf("%7d  %-7s failed: %s\n", pages, side, child.readAllStandardError().constData());
                continue;
            }
            std::printf("%7d  %-7s %10s %10s %9s %9lld\n", pages, side, qPrintable(f[2]), qPrintable(f[3]), qPrintable(f[4]),
                        f[5].toLongLong() / 1024);
            std::fflush(stdout);
        }
    }
    return 0;
}

}  // namespace

// The measured calls, apart, for callgrind's --toggle-collect.
extern "C" __attribute__((noinline)) int reportBenchEngine(const Case* c, const QString* path) {
    return writeStreamed(c->tpl, *c->data, *path) ? c->doc.pageCount() : 0;
}
extern "C" __attribute__((noinline)) int reportBenchWhole(const Case* c, const QString* path) {
    const ReportDocument doc = layoutReport(c->tpl, *c->data);
    return writePdf(doc, *path) ? doc.pageCount() : 0;
}
extern "C" __attribute__((noinline)) int reportBenchFloor(const Case* c, const QString* path) {
    paintFloor(c->doc, *path);
    return c->doc.pageCount();
}

int main(int argc, char** argv) {
    bench_OffscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    gDir = &dir;
    ensureReportFonts();

    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pages") == 0) return pagesTable();
        if (std::strcmp(argv[i], "--pages-child") == 0 && i + 2 < argc) return pagesChild(std::atoi(argv[i + 1]), argv[i + 2]);
    }
    const brt::db::ResultSet list = makeListData(10000);
    const brt::db::ResultSet grouped = makeGroupedData();
    gCases.push_back({"list", kListTemplate, &list, layoutReport(kListTemplate, list)});
    gCases.push_back({"grouped", kGroupedTemplate, &grouped, layoutReport(kGroupedTemplate, grouped)});
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--instructions") != 0) continue;
        // --instructions engine|whole|floor [grouped|list]: one report once
        // (page by page, or laid out whole and then written), after a warm-up round.
        const Case& c = gCases[i + 2 < argc && std::strcmp(argv[i + 2], "list") == 0 ? 0 : 1];
        const QString path = dir.filePath(QStringLiteral("instructions.pdf"));
        writeStreamed(c.tpl, *c.data, path);
        paintFloor(c.doc, path);
        const char* side = argv[i + 1];
        const int n = std::strcmp(side, "engine") == 0  ? reportBenchEngine(&c, &path)
                      : std::strcmp(side, "whole") == 0 ? reportBenchWhole(&c, &path)
                                                        : reportBenchFloor(&c, &path);
        std::printf("%s %s: %d\n", c.name, side, n);
        return 0;
    }
    for (const Case& c : gCases) summary(c);
    return bench_RunSpecified(argc, argv);
}
