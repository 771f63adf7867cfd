#include "reporting/engine/ReportBarcode.h"

#include <zint.h>

#include <cmath>
#include <cstring>

namespace brt::report {

namespace {

struct Sym {
    const char* name;
    int code;
    bool matrix;
};

const Sym kSymbologies[] = {
    {"code128", BARCODE_CODE128, false}, {"ean13", BARCODE_EANX, false},      {"ean8", BARCODE_EANX, false},
    {"upca", BARCODE_UPCA, false},       {"code39", BARCODE_CODE39, false},   {"itf14", BARCODE_ITF14, false},
    {"interleaved2of5", BARCODE_C25INTER, false}, {"codabar", BARCODE_CODABAR, false},
    {"qr", BARCODE_QRCODE, true},        {"datamatrix", BARCODE_DATAMATRIX, true},
    {"pdf417", BARCODE_PDF417, false},   {"aztec", BARCODE_AZTEC, true},
};

const Sym* findSym(const QString& name) {
    for (const auto& s : kSymbologies)
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

}  // namespace

bool isKnownSymbology(const QString& name) { return findSym(name) != nullptr; }

std::optional<BarcodeShape> encodeBarcode(const QString& symbology, const QString& data, bool showText, QString* error) {
    const Sym* sym = findSym(symbology);
    if (!sym) {
        if (error) *error = QStringLiteral("unknown symbology '%1'").arg(symbology);
        return std::nullopt;
    }
    zint_symbol* s = ZBarcode_Create();
    if (!s) return std::nullopt;
    s->symbology = sym->code;
    s->show_hrt = showText ? 1 : 0;
    s->input_mode = UNICODE_MODE;
    const QByteArray bytes = data.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(s, reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                     int(bytes.size()), 0);
    if (rc >= ZINT_ERROR || !s->vector) {
        if (error) *error = QString::fromLatin1(s->errtxt);
        ZBarcode_Delete(s);
        return std::nullopt;
    }
    BarcodeShape shape;
    shape.matrix = sym->matrix;
    shape.width = s->vector->width;
    shape.height = s->vector->height;
    for (auto* r = s->vector->rectangles; r; r = r->next) shape.bars.emplace_back(r->x, r->y, r->width, r->height);
    for (auto* c = s->vector->circles; c; c = c->next)
        shape.rings.push_back({QPointF(c->x, c->y), c->diameter, c->width, c->colour != 0});
    for (auto* h = s->vector->hexagons; h; h = h->next) {
        std::vector<QPointF> pts;
        const double r = h->diameter / 2.0;
        for (int k = 0; k < 6; ++k) {
            const double a = (M_PI / 3.0) * k + M_PI / 6.0 + h->rotation * M_PI / 180.0;
            pts.emplace_back(h->x + r * std::cos(a), h->y + r * std::sin(a));
        }
        shape.hexagons.push_back(std::move(pts));
    }
    for (auto* t = s->vector->strings; t; t = t->next)
        shape.captions.push_back({QPointF(t->x, t->y), t->fsize, t->halign,
                                  QString::fromUtf8(reinterpret_cast<const char*>(t->text), t->length)});
    ZBarcode_Delete(s);
    return shape;
}

}  // namespace brt::report
