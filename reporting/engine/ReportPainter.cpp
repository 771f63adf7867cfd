#include "reporting/engine/ReportPainter.h"

#include "reporting/engine/ReportEngine.h"
#include "reporting/engine/ReportFonts.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QPrinter>
#include <QPrinterInfo>

#include <functional>
#include <memory>

namespace brt::report {

namespace {

QPageLayout layoutFor(const PageSetup& p) {
    // The paper in its portrait form, turned by the orientation.
    const double w = p.landscape ? p.height : p.width;
    const double h = p.landscape ? p.width : p.height;
    QPageSize size(QSizeF(w, h), QPageSize::Millimeter, p.paper, QPageSize::FuzzyMatch);
    return QPageLayout(size, p.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

bool paintAll(const ReportDocument& doc, QPagedPaintDevice& device, double dpiX, double dpiY, QString* error) {
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error) *error = QStringLiteral("the output could not be opened");
        return false;
    }
    ReportPainter rp(doc);
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0 && !device.newPage()) {
            if (error) *error = QStringLiteral("could not start page %1").arg(i + 1);
            painter.end();
            return false;
        }
        rp.paintPage(painter, i, dpiX, dpiY);
    }
    return painter.end();
}

}  // namespace

ReportPainter::ReportPainter(const ReportDocument& doc) : ReportPainter(doc, doc.pageCount()) {}

ReportPainter::ReportPainter(const ReportDocument& doc, int pageCount) : doc_(doc), pageCountText_(QString::number(pageCount)) {
    ensureReportFonts();
    fonts_.reserve(doc.fonts.size());
    for (const auto& f : doc.fonts) fonts_.push_back(makeReportFont(f));
}

void ReportPainter::paintPage(QPainter& painter, int pageIndex, double dpiX, double dpiY, QPointF origin) {
    if (pageIndex < 0 || pageIndex >= doc_.pageCount()) return;
    paintPage(painter, doc_.pages[size_t(pageIndex)], dpiX, dpiY, origin);
}

void ReportPainter::paintPage(QPainter& painter, const ReportPage& page, double dpiX, double dpiY, QPointF origin) {
    // A run that is still going may have added fonts (a text made smaller
    // to fit its cell) since the last page.
    for (size_t i = fonts_.size(); i < doc_.fonts.size(); ++i) fonts_.push_back(makeReportFont(doc_.fonts[i]));
    const double kx = dpiX / 25.4, ky = dpiY / 25.4;
    const double ox = origin.x(), oy = origin.y();
    auto X = [&](double mm) { return ox + mm * kx; };
    auto Y = [&](double mm) { return oy + mm * ky; };
    int font = -1;
    QRgb color = 0;
    bool penSet = false;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Prim& p : page.prims) {
        switch (p.kind) {
        case PrimKind::Text: {
            if (p.font != font) {
                font = p.font;
                painter.setFont(fonts_[p.font]);
            }
            if (!penSet || p.color != color) {
                color = p.color;
                penSet = true;
                painter.setPen(QColor::fromRgba(color));
            }
            const QString& text = page.texts[p.ref];
            if (p.flags & PrimPageCount) {
                QString s = text;
                s.replace(QChar(kPageCountMark), pageCountText_);
                // The width changed with the number: align again in the box.
                const double w = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(s) / kx;
                double x = p.tx;
                if (p.align == HAlign::Right) x = p.x + p.w - w;
                else if (p.align == HAlign::Center) x = p.x + (p.w - w) / 2;
                painter.drawText(QPointF(X(x), Y(p.ty)), s);
                break;
            }
            if (p.flags & PrimClip) {
                painter.save();
                painter.setClipRect(QRectF(X(p.x), Y(p.y), p.w * kx, p.h * ky));
                painter.drawText(QPointF(X(p.tx), Y(p.ty)), text);
                painter.restore();
                painter.setFont(fonts_[p.font]);
                painter.setPen(QColor::fromRgba(color));
                break;
            }
            painter.drawText(QPointF(X(p.tx), Y(p.ty)), text);
            break;
        }
        case PrimKind::Line: {
            QPen pen(QColor::fromRgba(p.color), qMax(1.0, p.pen * kx));
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(X(p.x), Y(p.y)), QPointF(X(p.x + p.w), Y(p.y + p.h)));
            penSet = false;
            break;
        }
        case PrimKind::Rect: {
            const QRectF r(X(p.x), Y(p.y), p.w * kx, p.h * ky);
            if (p.flags & PrimFill) painter.fillRect(r, QColor::fromRgba(p.fill));
            if (p.flags & PrimFrame) {
                painter.setPen(QPen(QColor::fromRgba(p.color), qMax(1.0, p.pen * kx)));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r);
                penSet = false;
            }
            break;
        }
        case PrimKind::Image:
            painter.drawImage(QRectF(X(p.x), Y(p.y), p.w * kx, p.h * ky), page.images[p.ref]);
            break;
        case PrimKind::Barcode: {
            const BarcodeShape& b = *page.barcodes[p.ref];
            if (b.width <= 0 || b.height <= 0) break;
            double sx = p.w / b.width, sy = p.h / b.height;
            double bx = p.x, by = p.y;
            if (b.matrix) {
                const double s = qMin(sx, sy);
                bx += (p.w - b.width * s) / 2;
                by += (p.h - b.height * s) / 2;
                sx = sy = s;
            }
            const QColor fg = QColor::fromRgba(p.color);
            for (const QRectF& r : b.bars)
                painter.fillRect(QRectF(X(bx + r.x() * sx), Y(by + r.y() * sy), r.width() * sx * kx, r.height() * sy * ky), fg);
            painter.setPen(Qt::NoPen);
            for (const auto& hex : b.hexagons) {
                QPolygonF poly;
                for (const QPointF& q : hex) poly << QPointF(X(bx + q.x() * sx), Y(by + q.y() * sy));
                painter.setBrush(fg);
                painter.drawPolygon(poly);
            }
            for (const auto& ring : b.rings) {
                const QPointF c(X(bx + ring.centre.x() * sx), Y(by + ring.centre.y() * sy));
                const double r = ring.diameter / 2 * sx * kx;
                if (ring.width > 0) {
                    painter.setBrush(Qt::NoBrush);
                    painter.setPen(QPen(ring.background ? Qt::white : fg, ring.width * sx * kx));
                } else {
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(ring.background ? QColor(Qt::white) : fg);
                }
                painter.drawEllipse(c, r, r);
            }
            painter.setBrush(Qt::NoBrush);
            for (const auto& cap : b.captions) {
                FontSpec spec;
                spec.size = qMax(1.0, cap.size * sy * 72.0 / 25.4);
                const QFont f = makeReportFont(spec);
                painter.setFont(f);
                painter.setPen(fg);
                const double w = QFontMetricsF(f, painter.device()).horizontalAdvance(cap.text) / kx;
                double x = bx + cap.pos.x() * sx;
                if (cap.halign == 0) x -= w / 2;
                else if (cap.halign == 2) x -= w;
                painter.drawText(QPointF(X(x), Y(by + cap.pos.y() * sy)), cap.text);
            }
            font = -1;
            penSet = false;
            break;
        }
        }
    }
}

QImage renderPage(const ReportDocument& doc, int pageIndex, double dpi) {
    const int w = qMax(1, int(doc.page.width / 25.4 * dpi + 0.5));
    const int h = qMax(1, int(doc.page.height / 25.4 * dpi + 0.5));
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    const int dpm = int(dpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter painter(&img);
    ReportPainter(doc).paintPage(painter, pageIndex, img.logicalDpiX(), img.logicalDpiY());
    painter.end();
    return img;
}

bool writePdf(const ReportDocument& doc, const QString& path, QString* error, int resolution) {
    QPdfWriter writer(path);
    writer.setResolution(resolution);
    writer.setCreator(QStringLiteral("Brantel"));
    writer.setTitle(doc.title);
    if (!writer.setPageLayout(layoutFor(doc.page))) {
        if (error) *error = QStringLiteral("the page size is not supported");
        return false;
    }
    if (doc.pageCount() == 0) {
        if (error) *error = QStringLiteral("the report has no pages");
        return false;
    }
    if (!paintAll(doc, writer, writer.logicalDpiX(), writer.logicalDpiY(), error)) {
        if (error && error->isEmpty()) *error = QStringLiteral("could not write %1").arg(path);
        return false;
    }
    if (!QFile::exists(path)) {
        if (error) *error = QStringLiteral("could not write %1").arg(path);
        return false;
    }
    return true;
}

bool printDocument(const ReportDocument& doc, QPrinter& printer, QString* error) {
    printer.setFullPage(true);
    printer.setPageLayout(layoutFor(doc.page));
    printer.setDocName(doc.title);
    return paintAll(doc, printer, printer.logicalDpiX(), printer.logicalDpiY(), error);
}

namespace {
// The named printer (blank: the default), set up for copies; false when the
// workstation has no such printer.
bool openPrinter(QPrinter& printer, const QString& printerName, int copies, QString* error) {
    if (!printerName.isEmpty()) printer.setPrinterName(printerName);
    if (!printer.isValid() || (!printerName.isEmpty() && printer.printerName() != printerName)) {
        if (error) *error = QStringLiteral("printer '%1' is not available").arg(printerName);
        return false;
    }
    printer.setCopyCount(qMax(1, copies));
    return true;
}
}  // namespace

bool printToPrinter(const ReportDocument& doc, const QString& printerName, int copies, QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    return openPrinter(printer, printerName, copies, error) && printDocument(doc, printer, error);
}

namespace {

// Paints each page as the engine hands it over; the device's page layout is
// set from the document before the first.
class PaintingSink : public PageSink {
public:
    PaintingSink(QPagedPaintDevice& device, std::function<bool(const ReportDocument&)> setUp)
        : device_(device), setUp_(std::move(setUp)) {}
    ~PaintingSink() override {
        if (qp_.isActive()) qp_.end();
    }

    void page(const ReportDocument& doc, const ReportPage& page, int index, int pageCount) override {
        if (failed_) return;
        if (!qp_.isActive()) {
            if (!setUp_(doc)) return fail(QStringLiteral("the page size is not supported"));
            if (!qp_.begin(&device_)) return fail(QStringLiteral("the output could not be opened"));
            dpiX_ = device_.logicalDpiX();
            dpiY_ = device_.logicalDpiY();
            rp_ = std::make_unique<ReportPainter>(doc, pageCount);
        } else if (!device_.newPage()) {
            return fail(QStringLiteral("could not start page %1").arg(index + 1));
        }
        rp_->paintPage(qp_, page, dpiX_, dpiY_);
        ++pages_;
    }

    bool finish(QString* error) {
        if (qp_.isActive() && !qp_.end() && !failed_) fail(QStringLiteral("the output could not be written"));
        if (!failed_ && pages_ == 0) fail(QStringLiteral("the report has no pages"));
        if (failed_ && error) *error = error_;
        return !failed_;
    }

private:
    void fail(const QString& why) {
        failed_ = true;
        error_ = why;
    }

    QPagedPaintDevice& device_;
    std::function<bool(const ReportDocument&)> setUp_;
    QPainter qp_;
    std::unique_ptr<ReportPainter> rp_;
    double dpiX_ = 0, dpiY_ = 0;
    int pages_ = 0;
    bool failed_ = false;
    QString error_;
};

}  // namespace

bool writePdf(ReportEngine& engine, const QString& path, QString* error, int resolution) {
    QPdfWriter writer(path);
    writer.setResolution(resolution);
    writer.setCreator(QStringLiteral("Brantel"));
    PaintingSink sink(writer, [&](const ReportDocument& doc) {
        writer.setTitle(doc.title);
        return writer.setPageLayout(layoutFor(doc.page));
    });
    engine.run(sink);
    if (!sink.finish(error)) return false;
    if (!QFile::exists(path)) {
        if (error) *error = QStringLiteral("could not write %1").arg(path);
        return false;
    }
    return true;
}

bool printReport(ReportEngine& engine, QPrinter& printer, QString* error) {
    printer.setFullPage(true);
    PaintingSink sink(printer, [&](const ReportDocument& doc) {
        printer.setDocName(doc.title);
        return printer.setPageLayout(layoutFor(doc.page));
    });
    engine.run(sink);
    return sink.finish(error);
}

bool printReport(ReportEngine& engine, const QString& printerName, int copies, QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    return openPrinter(printer, printerName, copies, error) && printReport(engine, printer, error);
}

}  // namespace brt::report
