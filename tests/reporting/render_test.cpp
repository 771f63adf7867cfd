// Rendering: a report with groups, totals, a sub-report, images and
// barcodes to PDF, read back with poppler's tools; the printer path; the
// preview widget.
#include "core/SessionState.h"
#include "reporting/engine/ReportEngine.h"
#include "reporting/engine/ReportPainter.h"
#include "reporting/engine/ReportPreviewWidget.h"
#include "reporting/support/ReportFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brt::report;
using namespace brt::report::test;

namespace {

QByteArray pngBytes(QColor colour, int w = 40, int h = 20) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

const char* const kInvoiceList = R"J("name":"RST900","title":"Invoice list",
  "page":{"paper":"A4","margins":[10,10,10,10]},
  "sort":["Branch","DocNo"],
  "groups":[{"name":"Branch","by":"Branch","newPage":true}],
  "bands":[
    {"type":"pageHeader","height":22,"elements":[
       {"type":"image","file":"LOGO-FULL-01.jpg","w":30,"h":15},
       {"type":"expression","expr":"CompanyName","x":35,"w":100,"h":6,"fontSize":12,"bold":true},
       {"type":"label","text":"Invoice list of the office","x":35,"y":7,"w":100,"h":5},
       {"type":"barcode","symbology":"qr","data":"'RST900 ' & CompanyName","x":160,"w":20,"h":20},
       {"type":"line","y":21,"w":190,"h":0}]},
    {"type":"groupHeader","group":"Branch","height":8,"elements":[
       {"type":"expression","expr":"'Branch ' & Branch","w":100,"h":6,"bold":true}]},
    {"type":"detail","height":24,"elements":[
       {"type":"field","field":"DocNo","w":30,"h":5},
       {"type":"field","field":"Account","x":30,"w":40,"h":5},
       {"type":"field","field":"Total","x":70,"w":30,"h":5,"align":"right","format":"#,##0.00"},
       {"type":"barcode","symbology":"code128","data":"DocNo","x":110,"w":50,"h":12},
       {"type":"image","field":"Signature","x":165,"w":25,"h":10},
       {"type":"subreport","report":"Lines","x":10,"y":14}]},
    {"type":"groupFooter","group":"Branch","height":8,"elements":[
       {"type":"line","w":190,"h":0},
       {"type":"expression","expr":"'Branch total ' & format(sum(Total), '#,##0.00')","y":1,"w":100,"h":5,"bold":true}]},
    {"type":"summary","height":8,"elements":[
       {"type":"expression","expr":"'Grand total ' & format(sum(Total), '#,##0.00') & ' in ' & count() & ' invoices'","w":150,"h":5,"bold":true}]},
    {"type":"pageFooter","height":6,"elements":[
       {"type":"sysvar","var":"pageNofM","x":140,"w":50,"h":5,"align":"right"},
       {"type":"sysvar","var":"date","w":40,"h":5}]}],
  "subreports":[{"name":"Lines","pipeline":"SQL02","masterKeys":["DocNo"],"detailKeys":["DocNo"],
    "bands":[{"type":"detail","height":5,"elements":[
       {"type":"field","field":"Item","w":60,"h":5},
       {"type":"field","field":"Qty","x":60,"w":20,"h":5,"align":"right"}]}]}])J";

QByteArray invoiceTemplate() { return tmpl(kInvoiceList); }

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        sg_ResetSession();
        script.co.code = QStringLiteral("01");
        script.co.name = QStringLiteral("Brantel Demo Traders");
        QImage logo(120, 60, QImage::Format_RGB32);
        logo.fill(QColor(0x20, 0x40, 0x90));
        ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("LOGO-FULL-01.jpg")), "JPG"));

        std::vector<std::vector<QVariant>> inv;
        const QByteArray sig = pngBytes(Qt::darkGreen);
        // Branch 02 first in the data: the template sorts.
        for (int i = 1; i <= 14; ++i)
            inv.push_back({QStringLiteral("02"), QStringLiteral("INV2%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("ACC%1").arg(i),
                           1000.0 * i + 0.5, sig});
        for (int i = 1; i <= 3; ++i)
            inv.push_back({QStringLiteral("01"), QStringLiteral("INV1%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("CASH"),
                           250.25 * i, QVariant()});
        invoices = makeSet({QStringLiteral("Branch"), QStringLiteral("DocNo"), QStringLiteral("Account"), QStringLiteral("Total"),
                            QStringLiteral("Signature")},
                           inv);
        lines = makeSet({QStringLiteral("DocNo"), QStringLiteral("Item"), QStringLiteral("Qty")},
                        {{QStringLiteral("INV1001"), QStringLiteral("Widget large"), 3},
                         {QStringLiteral("INV1001"), QStringLiteral("Widget small"), 7},
                         {QStringLiteral("INV2005"), QStringLiteral("Bolt M8"), 200}});
    }
    void TearDown() override { sg_ResetSession(); }
    ReportScriptContext script;

    ReportDocument layout() {
        ReportEngine engine(loadTemplate(invoiceTemplate()));
        engine.setScriptContext(&script);
        engine.setPipeline(QStringLiteral("SQL01"), &invoices);
        engine.setPipeline(QStringLiteral("SQL02"), &lines);
        engine.setImageFolder(dir.path());
        engine.setNow(QDateTime(QDate(2024, 5, 31), QTime(16, 45)));
        return engine.run();
    }

    QTemporaryDir dir;
    brt::db::ResultSet invoices, lines;
};

int pdfPages(const QString& path) {
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

TEST_F(RenderTest, PdfCarriesTheTextAndPageBreaksOfTheReport) {
    const ReportDocument doc = layout();
    const QString pdf = dir.filePath(QStringLiteral("RST900.PDF"));
    QString error;
    ASSERT_TRUE(writePdf(doc, pdf, &error)) << error.toStdString();
    // For a look at the pages: BRT_REPORT_TEST_OUT=/some/folder.
    if (const QString keep = qEnvironmentVariable("BRT_REPORT_TEST_OUT"); !keep.isEmpty())
        QFile::copy(pdf, keep + QStringLiteral("/RST900.PDF"));
    // Branch 01 on page 1; branch 02 starts a new page and needs two more.
    ASSERT_EQ(doc.pageCount(), 3) << dump(doc).toStdString();
    EXPECT_EQ(pdfPages(pdf), 3);

    int rc = 0;
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &rc);
    ASSERT_EQ(rc, 0) << "pdftotext failed on " << pdf.toStdString();
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 3);
    auto has = [&](int page, const QString& what) { return pages[page].contains(what); };
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(has(p, QStringLiteral("01 - Brantel Demo Traders"))) << "letterhead on page " << p + 1;
        EXPECT_TRUE(has(p, QStringLiteral("Page %1 of 3").arg(p + 1))) << "page " << p + 1 << ":\n" << pages[p].toStdString();
        EXPECT_TRUE(has(p, QStringLiteral("2024/05/31")));
    }
    EXPECT_TRUE(has(0, QStringLiteral("Invoice list of the office"))) << "no ligature glyphs in the text";
    EXPECT_TRUE(has(0, QStringLiteral("Branch 01")));
    EXPECT_TRUE(has(0, QStringLiteral("Widget large")));
    EXPECT_TRUE(has(0, QStringLiteral("Branch total 1 501.50")));  // 250.25 + 500.50 + 750.75
    EXPECT_FALSE(has(0, QStringLiteral("Branch 02")));
    EXPECT_TRUE(has(1, QStringLiteral("Branch 02")));
    EXPECT_TRUE(has(1, QStringLiteral("Bolt M8")));
    EXPECT_TRUE(has(1, QStringLiteral("5 000.50")));
    EXPECT_TRUE(has(2, QStringLiteral("INV2014")));
    EXPECT_TRUE(has(2, QStringLiteral("Branch total 105 007.00")));
    EXPECT_TRUE(has(2, QStringLiteral("Grand total 106 508.50 in 17 invoices")));
    // Code 128 prints its data under the bars.
    EXPECT_GE(text.count(QStringLiteral("INV2005")), 2) << "the barcode caption and the field";

    // Real text in the shipped fonts, embedded.
    const QString fonts = runTool(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(fonts.contains(QStringLiteral("DejaVuSans"))) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("DejaVuSans-Bold"))) << fonts.toStdString();
    for (const QString& line : fonts.split(QLatin1Char('\n')).mid(2))
        if (!line.trimmed().isEmpty()) { EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << "not embedded: " << line.toStdString(); }

    // The logo once, the signature blob once, reused on every page and row.
    const QString images = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    const int imageLines = int(images.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 2;
    EXPECT_GE(imageLines, 3 + 14) << images.toStdString();  // every placement is listed
    EXPECT_LT(QFile(pdf).size(), 400 * 1024) << "images and fonts are embedded once";
}

TEST_F(RenderTest, BarcodesAndImagesAreDrawn) {
    const ReportDocument doc = layout();
    QSet<qint64> images;
    size_t barcodes = 0;
    for (const ReportPage& p : doc.pages) {
        for (const QImage& i : p.images) images.insert(i.cacheKey());
        barcodes += p.barcodes.size();
    }
    ASSERT_GT(barcodes, 0u);
    ASSERT_EQ(images.size(), 2) << "the logo and the one distinct signature, shared by the pages";
    // Page 2 (branch 02) shows the code 128 bars of its first invoice.
    const QImage page = renderPage(doc, 1, 100);
    const double k = 100 / 25.4;
    auto darkPixelsIn = [&](QRectF mm) {
        int dark = 0;
        const QRect r(int(mm.x() * k), int(mm.y() * k), int(mm.width() * k), int(mm.height() * k));
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(page.pixel(x, y)) < 100) ++dark;
        return dark;
    };
    float barTop = -1;
    for (const auto& p : doc.pages[1].prims)
        if (p.kind == PrimKind::Barcode && doc.pages[1].barcodes[p.ref]->matrix == false && barTop < 0) barTop = p.y;
    ASSERT_GT(barTop, 0);
    EXPECT_GT(darkPixelsIn(QRectF(120, barTop, 50, 8)), 200) << "code 128 bars";
    EXPECT_GT(darkPixelsIn(QRectF(170, 10, 20, 20)), 200) << "QR code";
    // The logo is blue, kept in its aspect inside 30 x 15 mm.
    const QRgb logo = page.pixel(int(20 * k), int(17 * k));
    EXPECT_LT(qRed(logo), 80);
    EXPECT_GT(qBlue(logo), 100);
}

TEST_F(RenderTest, FileImagesComeOnlyFromTheImageFolder) {
    const QByteArray body = R"J("bands":[{"type":"title","height":20,"elements":[
        {"type":"image","fileExpr":"Name","w":20,"h":20}]}])J";
    for (const char* name : {"../outside.png", "/etc/hostname", "LOGO-FULL-01.jpg"}) {
        const auto data = makeSet({QStringLiteral("Name")}, {{QString::fromLatin1(name)}});
        ReportEngine engine(loadTemplate(tmpl(body)));
        engine.setPipeline(0, &data);
        engine.setImageFolder(dir.path());
        const ReportDocument doc = engine.run();
        const bool drawn = !doc.pages[0].images.empty();
        EXPECT_EQ(drawn, QByteArray(name) == "LOGO-FULL-01.jpg") << name;
    }
}

TEST_F(RenderTest, PrinterPathPaintsTheSamePages) {
    const ReportDocument doc = layout();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString out = dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(out);
    QString error;
    ASSERT_TRUE(printDocument(doc, printer, &error)) << error.toStdString();
    EXPECT_EQ(pdfPages(out), 3);
    EXPECT_TRUE(runTool(QStringLiteral("pdftotext"), {out, QStringLiteral("-")}).contains(QStringLiteral("Grand total 106 508.50")));

    EXPECT_FALSE(printToPrinter(doc, QStringLiteral("No Such Printer 42"), 1, &error));
    EXPECT_EQ(error, QStringLiteral("printer 'No Such Printer 42' is not available"));
}

TEST_F(RenderTest, LandscapeAndCustomPaperReachThePdf) {
    const auto data = makeSet({QStringLiteral("A")}, {{1}});
    for (const char* page : {R"J({"paper":"A4","orientation":"landscape"})J", R"J({"paper":"custom","width":80,"height":120})J"}) {
        ReportEngine engine(loadTemplate(tmpl(QByteArray(R"J("page":)J") + page +
                                              R"J(,"bands":[{"type":"detail","elements":[{"type":"field","field":"A","w":10}]}])J")));
        engine.setPipeline(0, &data);
        const ReportDocument doc = engine.run();
        const QString pdf = dir.filePath(QStringLiteral("p.pdf"));
        ASSERT_TRUE(writePdf(doc, pdf));
        const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
        const QString expected = QByteArray(page).contains("landscape") ? QStringLiteral("842 x 595 pts") : QStringLiteral("227 x 340 pts");
        EXPECT_TRUE(info.contains(expected)) << page << "\n" << info.toStdString();
    }
}

TEST_F(RenderTest, PreviewWidgetPagesAndZooms) {
    auto doc = std::make_shared<ReportDocument>(layout());
    ReportPreviewWidget w;
    w.resize(800, 600);
    int pageSignals = 0, lastZoom = 0;
    QObject::connect(&w, &ReportPreviewWidget::pageChanged, [&](int) { ++pageSignals; });
    QObject::connect(&w, &ReportPreviewWidget::zoomChanged, [&](int z) { lastZoom = z; });
    w.setDocument(doc);
    EXPECT_EQ(w.pageCount(), 3);
    EXPECT_EQ(w.currentPage(), 1);
    EXPECT_EQ(w.nextPage(), 2);
    EXPECT_EQ(w.lastPage(), 3);
    EXPECT_EQ(w.nextPage(), 3) << "stays on the last page";
    EXPECT_EQ(w.goToPage(0), 1);
    EXPECT_EQ(w.goToPage(99), 3);
    EXPECT_EQ(w.firstPage(), 1);
    EXPECT_EQ(w.previousPage(), 1);
    EXPECT_GE(pageSignals, 8);
    EXPECT_EQ(w.setZoom(150), 150);
    EXPECT_EQ(lastZoom, 150);
    EXPECT_EQ(w.setZoom(5), ReportPreviewWidget::kMinZoom);
    const int width = w.zoomToPageWidth();
    const int whole = w.zoomToWholePage();
    EXPECT_GT(width, whole) << "a portrait page is narrower than it is high";
    w.setZoom(100);
    const QImage img = w.pageImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_NEAR(img.width() / img.devicePixelRatio(), 210 / 25.4 * w.logicalDpiX(), 2);
    EXPECT_EQ(img.pixel(2, 2), qRgb(255, 255, 255)) << "paper is white";
    // The widget paints the page itself: white paper with the letterhead on it.
    w.show();
    const QImage shot = w.grab().toImage();
    if (const QString keep = qEnvironmentVariable("BRT_REPORT_TEST_OUT"); !keep.isEmpty())
        shot.save(keep + QStringLiteral("/preview.png"));
    int white = 0, dark = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            const int g = qGray(shot.pixel(x, y));
            white += g > 250;
            dark += g < 80;
        }
    EXPECT_GT(white, shot.width() * shot.height() / 16) << "the paper shows";
    EXPECT_GT(dark, 100) << "and something is printed on it";
}

}  // namespace

namespace {

// "Page n of m" is filled in by the painter, which aligns it again in its box.
TEST(Painter, PageCountIsFilledInAndRightAligned) {
    std::vector<std::vector<QVariant>> r;
    for (int i = 0; i < 120; ++i) r.push_back({i});
    const auto data = makeSet({QStringLiteral("N")}, r);
    ReportEngine engine(loadTemplate(tmpl(R"J("page":{"paper":"A5","margins":10},"bands":[
        {"type":"detail","height":5,"elements":[{"type":"field","field":"N","w":20,"h":4}]},
        {"type":"pageFooter","height":8,"elements":[{"type":"sysvar","var":"pageNofM","x":60,"w":68,"h":6,"align":"right","fontSize":14}]}])J")));
    engine.setPipeline(0, &data);
    const ReportDocument doc = engine.run();
    ASSERT_GE(doc.pageCount(), 2);
    const QString expected = QStringLiteral("Page 1 of %1").arg(doc.pageCount());
    EXPECT_TRUE(doc.pageTexts(0).contains(expected));
    const double dpi = 200, k = dpi / 25.4;
    const QImage img = renderPage(doc, 0, dpi);
    // The footer sits between 192 and 200 mm; its text ends at the box's
    // right edge (10 + 60 + 68 mm, less 0.5 mm padding).
    int rightmost = -1;
    for (int y = int(192 * k); y < int(200 * k); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) rightmost = qMax(rightmost, x);
    ASSERT_GT(rightmost, 0) << "the footer is drawn";
    EXPECT_NEAR(rightmost / k, 137.5, 0.8);
}

TEST(Painter, BarcodeDataThatDoesNotEncodeShowsAsText) {
    const auto data = makeSet({QStringLiteral("Code")}, {{QStringLiteral("12345ABC")}, {QStringLiteral("4006381333931")}});
    ReportEngine engine(loadTemplate(tmpl(R"J("bands":[{"type":"detail","height":20,"elements":[
        {"type":"barcode","symbology":"ean13","data":"Code","w":40,"h":15}]}])J")));
    engine.setPipeline(0, &data);
    const ReportDocument doc = engine.run();
    EXPECT_EQ(doc.pages[0].barcodes.size(), 1u);
    EXPECT_EQ(doc.pageTexts(0), QStringList{QStringLiteral("12345ABC")});
}

}  // namespace
