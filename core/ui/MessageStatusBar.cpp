/*
 * Paints a status bar made of fixed and stretching panels and lets other code post messages into
 * it. Painting, partial repaints and the placing of the optional button all take their geometry
 * from panelRect. A Text panel shows its own string; an OwnerDraw panel goes to a callback or to
 * sg_DrawStatusPanel, which reads the message that sg_SetStatusPanel stored. The button takes
 * panel 1, so message positions shift by one while it exists, and setting and drawing must agree
 * on that shift. The last function installs the application's cursor handling.
 */
#include "core/ui/MessageStatusBar.h"

#include "core/PlatformServices.h"
#include "core/ui/SharedLook.h"

#include <QApplication>
#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolButton>

namespace {
constexpr int kBarHeight = 22;
constexpr int kTextIndent = 4;
}  // namespace

MessageStatusBar::MessageStatusBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAutoFillBackground(false);
}

int MessageStatusBar::addPanel(const QString& text, int width, bool stretch) {
    panels_.push_back({text, PanelStyle::Text, width, stretch});
    // Another panel changes the space the stretch panels share and may itself be panel 1, so the
    // button is placed again.
    layoutButton();
    update();
    return panelCount() - 1;
}

void MessageStatusBar::setPanelText(int index, const QString& text) {
    if (index < 0 || index >= panelCount()) return;
    panels_[size_t(index)].text = text;
    // While the button exists paintEvent does not draw panel 1, so the button needs its own copy
    // of the text.
    if (index == 1 && button_) button_->setText(text);
    update(panelRect(index));
}

QString MessageStatusBar::panelText(int index) const {
    return index >= 0 && index < panelCount() ? panels_[size_t(index)].text : QString();
}

void MessageStatusBar::setPanelStyle(int index, PanelStyle style) {
    if (index < 0 || index >= panelCount()) return;
    panels_[size_t(index)].style = style;
    // A style change always repaints, even to the same style: that is how a
    // new message reaches the screen.
    update(panelRect(index));
}

MessageStatusBar::PanelStyle MessageStatusBar::panelStyle(int index) const {
    return index >= 0 && index < panelCount() ? panels_[size_t(index)].style : PanelStyle::Text;
}

void MessageStatusBar::setPanelWidth(int index, int width, bool stretch) {
    if (index < 0 || index >= panelCount()) return;
    auto& p = panels_[size_t(index)];
    p.width = width;
    p.stretch = stretch;
    layoutButton();
    update();
}

QRect MessageStatusBar::panelRect(int index) const {
    if (index < 0 || index >= panelCount()) return {};
    int fixed = 0, stretchCount = 0;
    for (const auto& p : panels_) {
        if (p.stretch) ++stretchCount;
        else fixed += p.width;
    }
    // A stretch panel's own width is ignored here. When the fixed panels already fill the bar,
    // spare is 0 and the stretch panels shrink to nothing.
    const int spare = qMax(0, width() - fixed);
    int x = 0;
    int stretchSeen = 0;
    for (int i = 0; i < panelCount(); ++i) {
        const auto& p = panels_[size_t(i)];
        int w = p.width;
        // Each width is the difference of two rounded running totals, so no pixel is lost: 100
        // spare over three panels gives 33, 33 and 34.
        if (p.stretch) {
            // Spread the remainder so the stretch panels fill the bar exactly.
            w = spare * (stretchSeen + 1) / stretchCount - spare * stretchSeen / stretchCount;
            ++stretchSeen;
        } else if (stretchCount == 0 && i == panelCount() - 1) {
            // With no stretch panel the last one takes what is left: in a bar of 400, panels of
            // 100 and 120 come out as 100 and 300.
            w = qMax(p.width, width() - x);
        }
        if (i == index) return QRect(x, 0, w, height());
        x += w;
    }
    return {};
}

void MessageStatusBar::setButtonPanel(bool on, const QIcon& icon) {
    if (!on) {
        delete button_;
        button_ = nullptr;
        // The panel under the button is painted again from now on, so the bar has to redraw it.
        update();
        return;
    }
    // A later call reuses the button and only renews its icon and text, which keeps the clicked
    // signal connected once.
    if (!button_) {
        button_ = new QToolButton(this);
        button_->setAutoRaise(true);
        button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        connect(button_, &QToolButton::clicked, this, &MessageStatusBar::buttonClicked);
    }
    button_->setIcon(icon);
    if (panelCount() > 1) button_->setText(panels_[1].text);
    layoutButton();
    button_->show();
}

void MessageStatusBar::layoutButton() {
    if (button_ && panelCount() > 1) button_->setGeometry(panelRect(1).adjusted(1, 1, -1, -1));
}

QSize MessageStatusBar::sizeHint() const {
    int w = 0;
    // A stretch panel counts as 50 whatever its stored width: fixed panels of 100 and 120 with one
    // stretch panel ask for 270.
    for (const auto& p : panels_) w += p.stretch ? 50 : p.width;
    return {qMax(w, 100), kBarHeight};
}

QSize MessageStatusBar::minimumSizeHint() const { return {50, kBarHeight}; }

void MessageStatusBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutButton();
}

void MessageStatusBar::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (int i = 0; i < panelCount(); ++i) {
        const QRect r = panelRect(i);
        if (!r.intersects(event->rect())) continue;
        const auto& p = panels_[size_t(i)];
        if (i == 1 && button_) continue;
        // Drawing a panel may change the font, pen, brush or clip; saving and restoring keeps that
        // from reaching the next panel.
        painter.save();
        painter.setFont(font());
        painter.setBrush(palette().window());
        painter.setPen(palette().windowText().color());
        if (p.style == PanelStyle::OwnerDraw) drawPanel(painter, i, r);
        else drawTextPanel(painter, p, r);
        painter.restore();
        if (i < panelCount() - 1) {
            painter.setPen(palette().mid().color());
            painter.drawLine(r.right(), r.top() + 2, r.right(), r.bottom() - 2);
        }
    }
}

void MessageStatusBar::drawTextPanel(QPainter& painter, const Panel& panel, const QRect& rect) {
    const QRect inner = rect.adjusted(kTextIndent, 0, -kTextIndent, 0);
    // Rich text is laid out as a document, centred by its height and clipped to the panel, since a
    // document has no ellipsis of its own. Plain text takes the shorter path below.
    if (Qt::mightBeRichText(panel.text)) {
        QTextDocument doc;
        doc.setDefaultFont(painter.font());
        doc.setHtml(panel.text);
        doc.setDocumentMargin(0);
        painter.save();
        painter.setClipRect(inner);
        painter.translate(inner.left(), inner.top() + (inner.height() - doc.size().height()) / 2);
        doc.drawContents(&painter);
        painter.restore();
        return;
    }
    const QString shown = painter.fontMetrics().elidedText(panel.text, Qt::ElideRight, inner.width());
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void MessageStatusBar::drawPanel(QPainter& painter, int index, const QRect& rect) {
    if (ownerDraw_) ownerDraw_(*this, index, rect, painter);
    else sg_DrawStatusPanel(this, index, rect, painter);
}

namespace {
// Turns a message position into a panel index: with the button in panel 1, position 1 is shown in
// panel 2. sg_DrawStatusPanel does the reverse.
int physicalPanel(const MessageStatusBar* bar, int index) {
    return bar->hasButtonPanel() ? index + 1 : index;
}
}  // namespace

// The message is stored under the unshifted position, while the style is set on the shifted panel.
// It must be stored before events are processed, because the repaint reads it from there.
void sg_SetStatusPanel(const QString& kind, const QString& text, MessageStatusBar* statusBar, int index) {
    if (!statusBar) return;
    const int panel = physicalPanel(statusBar, index);
    statusBar->setPanelStyle(panel, MessageStatusBar::PanelStyle::Text);
    sg_StoreStatusMessage(index, kind, text);
    statusBar->setToolTip(text);
    statusBar->setPanelStyle(panel, MessageStatusBar::PanelStyle::OwnerDraw);
    // Brings the repaint to the screen before returning, even if the caller goes straight on with
    // long work. Other waiting events run too, so callers must expect their handlers to run during
    // this call.
    QCoreApplication::processEvents();
}

void sg_ClearStatusPanel(MessageStatusBar* statusBar, int index) {
    if (!statusBar) return;
    statusBar->setToolTip(QString());
    // Back in Text style the panel shows its own string again. The stored message is left as it
    // was.
    statusBar->setPanelStyle(physicalPanel(statusBar, index), MessageStatusBar::PanelStyle::Text);
}

void sg_DrawStatusPanel(MessageStatusBar* statusBar, int panel, const QRect& rect, QPainter& painter) {
    QFont f = painter.font();
    f.setPointSize(8);
    painter.setFont(f);
    int icon = MainImage::Plain;
    // Undoes the shift made by physicalPanel. Panel 0 gives 0 or -1, neither of which is a message
    // position, so it gets only the plain image.
    const int position = (statusBar && statusBar->hasButtonPanel()) ? panel - 1 : panel;
    if (position >= 1 && position <= kStatusMessagePositions) {
        const StatusMessageSlot slot = sg_StatusMessage(position);
        const StatusKindLook look = sg_StatusKindLook(slot.kind);
        // An unknown kind keeps the brush and pen the painter came with and the plain image, but
        // its text is still drawn.
        if (look.known) {
            painter.setBrush(QColor(QRgb(look.background)));
            painter.setPen(QColor(QRgb(look.textColour)));
            icon = look.icon;
        }
        painter.fillRect(rect, painter.brush());
        // The 30 pixels on the left are kept for the image, which is drawn 6 pixels in. The size
        // is held at zero or more for very narrow panels.
        const QRect textRect(rect.left() + 30, rect.top() + 2, qMax(0, rect.width() - 30),
                             qMax(0, rect.height() - 2));
        // A message longer than its panel ends in an ellipsis; the bar's tool
        // tip holds it whole.
        const QString shown = painter.fontMetrics().elidedText(slot.text, Qt::ElideRight, textRect.width());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    }
    sData().MainImages.draw(painter, rect.left() + 6, rect.top() + 2, icon, true);
    // Pending messages are not processed here: this runs inside a paint
    // event, and the routines that change a message already process them.
}

void sg_InstallCursorHandler() {
    // Starts from a copy of the current services and replaces only setCursor, so the others stay
    // as they were.
    PlatformServices platform = sg_Platform();
    platform.setCursor = [](BrtCursor c) {
        if (c == BrtCursor::Reset) {
            while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
            return;
        }
        Qt::CursorShape shape = Qt::ArrowCursor;
        switch (c) {
            case BrtCursor::Busy: shape = Qt::WaitCursor; break;
            case BrtCursor::Hand: shape = Qt::PointingHandCursor; break;
            case BrtCursor::Sql: shape = Qt::BusyCursor; break;
            case BrtCursor::Reset: break;
        }
        // Replaces the current override cursor instead of stacking another: Busy followed by Sql
        // leaves one entry, not two. Reset empties the whole stack, including entries pushed
        // elsewhere.
        if (QGuiApplication::overrideCursor()) QGuiApplication::changeOverrideCursor(QCursor(shape));
        else QGuiApplication::setOverrideCursor(QCursor(shape));
    };
    sg_SetPlatform(std::move(platform));
}
