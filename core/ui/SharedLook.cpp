#include "core/ui/SharedLook.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <memory>

namespace {

enum class Symbol { Letter_i, Tick, Dot, Bang, Cross };

// A round badge with a white symbol, drawn at any size. The symbol stays in
// the middle third, so the left part of the disc shows the badge colour.
QPixmap badge(int size, QColor colour, Symbol symbol) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(0.5, 0.5, s - 1.0, s - 1.0));
    QPen pen(Qt::white, qMax<qreal>(1.5, s / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal c = s / 2.0;
    switch (symbol) {
        case Symbol::Letter_i:
            p.drawPoint(QPointF(c, s * 0.28));
            p.drawLine(QPointF(c, s * 0.45), QPointF(c, s * 0.75));
            break;
        case Symbol::Tick:
            p.drawPolyline(QPolygonF({QPointF(s * 0.38, s * 0.52), QPointF(c, s * 0.68),
                                      QPointF(s * 0.66, s * 0.32)}));
            break;
        case Symbol::Dot:
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(c, c), s / 10.0, s / 10.0);
            break;
        case Symbol::Bang:
            p.drawLine(QPointF(c, s * 0.25), QPointF(c, s * 0.55));
            p.drawPoint(QPointF(c, s * 0.74));
            break;
        case Symbol::Cross:
            p.drawLine(QPointF(s * 0.38, s * 0.38), QPointF(s * 0.62, s * 0.62));
            p.drawLine(QPointF(s * 0.62, s * 0.38), QPointF(s * 0.38, s * 0.62));
            break;
    }
    return pm;
}

struct BadgeRow {
    int index;
    QRgb colour;
    Symbol symbol;
};

constexpr BadgeRow kBadges[] = {
    {MainImage::Info, 0x1E64C8, Symbol::Letter_i}, {MainImage::Msg, 0x2E9E3E, Symbol::Tick},
    {MainImage::Plain, 0x8C8C8C, Symbol::Dot},     {MainImage::Warn, 0xE09000, Symbol::Bang},
    {MainImage::Error, 0xA00000, Symbol::Cross},   {MainImage::Alert, 0xC03070, Symbol::Bang},
};

}  // namespace

void TImageList::setImage(int index, const QPixmap& pixmap) {
    if (index < 0) return;
    if (index >= count()) images_.resize(size_t(index) + 1);
    images_[size_t(index)] = pixmap;
}

QPixmap TImageList::pixmap(int index) const {
    if (index < 0 || index >= count()) return {};
    return images_[size_t(index)];
}

void TImageList::draw(QPainter& painter, int x, int y, int index, bool enabled) const {
    QPixmap pm = pixmap(index);
    if (pm.isNull()) return;
    if (!enabled && qApp) {
        QStyleOption opt;
        pm = QApplication::style()->generatedIconPixmap(QIcon::Disabled, pm, &opt);
    }
    painter.drawPixmap(x, y, pm);
}

TsData::TsData() {
    QPixmap blank(MainImages.size(), MainImages.size());
    blank.fill(Qt::transparent);
    for (int i = 0; i < MainImage::Count; ++i) MainImages.setImage(i, blank);
    for (const auto& b : kBadges) MainImages.setImage(b.index, badge(MainImages.size(), QColor(b.colour), b.symbol));
}

QPixmap TsData::dialogPicture(int mainImageIndex) const {
    for (const auto& b : kBadges) {
        if (b.index == mainImageIndex) return badge(48, QColor(b.colour), b.symbol);
    }
    return badge(48, QColor(0x8C8C8C), Symbol::Dot);
}

namespace {
std::unique_ptr<TsData> gSharedData;
}

TsData& sData() {
    if (!gSharedData) {
        gSharedData = std::make_unique<TsData>();
        // Pictures must go while the application still exists.
        qAddPostRoutine([] { gSharedData.reset(); });
    }
    return *gSharedData;
}
