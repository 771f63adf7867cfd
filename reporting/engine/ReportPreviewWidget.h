#pragma once
// The on-screen page of a laid-out report, with the page and zoom hooks
// the report viewer binds its buttons and keys to. Pages are 1-based here,
// as the viewer shows them; zoom is a percentage of the paper's real size.
#include "reporting/engine/ReportDocument.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <memory>

namespace brt::report {

class ReportPreviewWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 400;

    explicit ReportPreviewWidget(QWidget* parent = nullptr);
    ~ReportPreviewWidget() override;

    void setDocument(std::shared_ptr<const ReportDocument> doc);
    const ReportDocument* document() const { return doc_.get(); }

    int pageCount() const;
    int currentPage() const { return page_; }
    int zoom() const { return zoom_; }

    // Each returns the page or zoom now applied.
    int firstPage();
    int previousPage();
    int nextPage();
    int lastPage();
    int goToPage(int page);  // clamped to 1..pageCount
    int setZoom(int percent);  // clamped to kMinZoom..kMaxZoom
    int zoomToPageWidth();
    int zoomToWholePage();
    // Scrolls by a fraction of the visible height (negative: up); false at
    // the end of the page.
    bool scrollBy(double fraction);

    // The current page as an image at the current zoom (the widget itself
    // paints straight from the display list).
    QImage pageImage() const;

signals:
    void pageChanged(int page);
    void zoomChanged(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double screenDpi() const;
    QSize pagePixels() const;
    void updateScrollBars();
    void invalidate();

    std::shared_ptr<const ReportDocument> doc_;
    int page_ = 0;
    int zoom_ = 100;
};

}  // namespace brt::report
