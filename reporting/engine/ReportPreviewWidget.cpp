#include "reporting/engine/ReportPreviewWidget.h"

#include "reporting/engine/ReportPainter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace brt::report {

namespace {
constexpr int kGap = 12;  // grey border around the paper, pixels
}

ReportPreviewWidget::ReportPreviewWidget(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    viewport()->setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);
}

ReportPreviewWidget::~ReportPreviewWidget() = default;

void ReportPreviewWidget::setDocument(std::shared_ptr<const ReportDocument> doc) {
    doc_ = std::move(doc);
    page_ = pageCount() > 0 ? 1 : 0;
    invalidate();
    emit pageChanged(page_);
}

int ReportPreviewWidget::pageCount() const { return doc_ ? doc_->pageCount() : 0; }

int ReportPreviewWidget::firstPage() { return goToPage(1); }
int ReportPreviewWidget::previousPage() { return goToPage(page_ - 1); }
int ReportPreviewWidget::nextPage() { return goToPage(page_ + 1); }
int ReportPreviewWidget::lastPage() { return goToPage(pageCount()); }

int ReportPreviewWidget::goToPage(int page) {
    const int n = pageCount();
    const int p = n == 0 ? 0 : qBound(1, page, n);
    if (p != page_) {
        page_ = p;
        verticalScrollBar()->setValue(0);
        viewport()->update();
    }
    emit pageChanged(page_);
    return page_;
}

int ReportPreviewWidget::setZoom(int percent) {
    const int z = qBound(kMinZoom, percent, kMaxZoom);
    if (z != zoom_) {
        zoom_ = z;
        invalidate();
    }
    emit zoomChanged(zoom_);
    return zoom_;
}

double ReportPreviewWidget::screenDpi() const {
    const double d = logicalDpiX();
    return d > 0 ? d : 96.0;
}

QSize ReportPreviewWidget::pagePixels() const {
    if (!doc_) return {};
    const double dpi = screenDpi() * zoom_ / 100.0;
    return QSize(int(doc_->page.width / 25.4 * dpi + 0.5), int(doc_->page.height / 25.4 * dpi + 0.5));
}

int ReportPreviewWidget::zoomToPageWidth() {
    if (!doc_) return zoom_;
    const double full = doc_->page.width / 25.4 * screenDpi();
    const int avail = qMax(1, viewport()->width() - 2 * kGap - verticalScrollBar()->sizeHint().width());
    return setZoom(int(avail / full * 100.0));
}

int ReportPreviewWidget::zoomToWholePage() {
    if (!doc_) return zoom_;
    const double fw = doc_->page.width / 25.4 * screenDpi();
    const double fh = doc_->page.height / 25.4 * screenDpi();
    const int aw = qMax(1, viewport()->width() - 2 * kGap);
    const int ah = qMax(1, viewport()->height() - 2 * kGap);
    return setZoom(int(qMin(aw / fw, ah / fh) * 100.0));
}

bool ReportPreviewWidget::scrollBy(double fraction) {
    QScrollBar* bar = verticalScrollBar();
    const int before = bar->value();
    bar->setValue(before + int(fraction * viewport()->height()));
    return bar->value() != before;
}

QImage ReportPreviewWidget::pageImage() const {
    if (!doc_ || page_ < 1) return {};
    const qreal ratio = devicePixelRatioF();
    QImage img = renderPage(*doc_, page_ - 1, screenDpi() * zoom_ / 100.0 * ratio);
    img.setDevicePixelRatio(ratio);
    return img;
}

void ReportPreviewWidget::invalidate() {
    updateScrollBars();
    viewport()->update();
}

void ReportPreviewWidget::updateScrollBars() {
    const QSize s = pagePixels() + QSize(2 * kGap, 2 * kGap);
    const QSize v = viewport()->size();
    horizontalScrollBar()->setRange(0, qMax(0, s.width() - v.width()));
    verticalScrollBar()->setRange(0, qMax(0, s.height() - v.height()));
    horizontalScrollBar()->setPageStep(v.width());
    verticalScrollBar()->setPageStep(v.height());
    verticalScrollBar()->setSingleStep(qMax(1, v.height() / 10));
}

void ReportPreviewWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ReportPreviewWidget::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    if (!doc_ || page_ < 1) return;
    const QSize s = pagePixels();
    const int x = qMax(kGap, (viewport()->width() - s.width()) / 2) - horizontalScrollBar()->value();
    const int y = kGap - verticalScrollBar()->value();
    const QRect paper(QPoint(x, y), s);
    p.fillRect(paper.translated(3, 3), QColor(0x40, 0x40, 0x40));
    p.fillRect(paper, Qt::white);
    // Drawn straight from the display list, scaled by the zoom: only the
    // exposed part is painted and no page image is kept.
    p.setClipRect(paper.intersected(event->rect()));
    p.translate(x, y);
    const double z = zoom_ / 100.0;
    p.scale(z, z);
    const double dpi = screenDpi();
    ReportPainter(*doc_).paintPage(p, page_ - 1, dpi, dpi);
}

}  // namespace brt::report
