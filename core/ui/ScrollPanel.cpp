#include "core/ui/ScrollPanel.h"

#include <QEvent>
#include <QScrollBar>

ScrollPanel::ScrollPanel(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("ScrollPanel"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (content) setWidget(content);
}

QSize ScrollPanel::sizeHint() const {
    if (!widget()) return QScrollArea::sizeHint();
    // Room for the vertical bar, so that a lower window scrolls one way only.
    const int bar = verticalScrollBar()->sizeHint().width();
    return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(bar + 2 * frameWidth(), 2 * frameWidth());
}

QSize ScrollPanel::minimumSizeHint() const {
    if (!widget()) return QScrollArea::minimumSizeHint();
    const int bar = verticalScrollBar()->sizeHint().width();
    return {widget()->minimumSizeHint().width() + bar + 2 * frameWidth(), 4 * fontMetrics().height()};
}

bool ScrollPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}
