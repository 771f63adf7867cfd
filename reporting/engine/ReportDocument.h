#pragma once
// The laid-out report: pages as display lists of positioned primitives.
// A page holds its own texts, images and barcodes (a primitive's ref indexes
// them; pixels and bars are shared, not copied), so a page stands alone once
// laid out and can be painted and dropped while the run goes on; fonts are
// pooled once per document. Geometry is millimetres from the page's top left.
#include "reporting/engine/ReportTemplate.h"

#include <QImage>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace brt::report {

enum class PrimKind : uint8_t { Text, Line, Rect, Image, Barcode };

enum PrimFlag : uint8_t {
    PrimClip = 1,       // the text overflows its box: clip to the box
    PrimPageCount = 2,  // the text holds kPageCountMark: fill in and re-align
    PrimFill = 4,       // rectangle: fill
    PrimFrame = 8,      // rectangle: outline
};

struct Prim {
    PrimKind kind = PrimKind::Text;
    uint8_t flags = 0;
    HAlign align = HAlign::Left;
    uint16_t font = 0;
    float x = 0, y = 0, w = 0, h = 0;  // box; a line runs from (x, y) to (x + w, y + h)
    float tx = 0, ty = 0;              // text: baseline origin
    float pen = 0;                     // mm
    uint32_t ref = 0;                  // text, image or barcode index
    QRgb color = 0xff000000;
    QRgb fill = 0xffffffff;
};

struct BarcodeShape {
    float width = 0, height = 0;  // the symbol's own units
    std::vector<QRectF> bars;
    struct Ring {
        QPointF centre;
        float diameter, width;
        bool background;
    };
    std::vector<Ring> rings;
    std::vector<std::vector<QPointF>> hexagons;
    struct Caption {
        QPointF pos;  // baseline point
        float size;
        int halign;   // 0 centre, 1 left, 2 right
        QString text;
    };
    std::vector<Caption> captions;
    bool matrix = false;  // 2-D symbols keep their aspect
};

struct ReportPage {
    std::vector<Prim> prims;
    std::vector<QString> texts;
    std::vector<QImage> images;
    std::vector<std::shared_ptr<const BarcodeShape>> barcodes;
};

struct ReportDocument {
    QString name;
    QString title;
    PageSetup page;
    std::vector<ReportPage> pages;
    std::vector<FontSpec> fonts;

    int pageCount() const { return int(pages.size()); }
    // The page's texts in drawing order with the page count filled in; for
    // tests and the grid's find.
    QStringList pageTexts(int pageIndex) const;
    size_t primitiveCount() const;
};

}  // namespace brt::report
