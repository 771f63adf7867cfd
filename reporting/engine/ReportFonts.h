#pragma once
// Fonts of the report engine: the DejaVu family that the program ships, so
// that pages measure and look the same everywhere, and the per-run font
// book that measures each distinct text once.
#include "reporting/engine/ReportTemplate.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace brt::report {

// Registers the DejaVu fonts with Qt's font database (once per process);
// false when none could be found.
bool ensureReportFonts();

// A QFont for a font spec, without hinting so that widths scale linearly.
QFont makeReportFont(const FontSpec& spec);

class FontBook {
public:
    FontBook();
    ~FontBook();

    uint16_t fontId(const FontSpec& spec);
    const std::vector<FontSpec>& fonts() const { return specs_; }

    // Millimetres.
    double ascent(uint16_t font) const;
    double descent(uint16_t font) const;
    double lineHeight(uint16_t font) const;
    double space(uint16_t font) const;  // the width of a blank
    double width(uint16_t font, const QString& text);
    // Word wrap into a width: the lines of one paragraph. A word wider than
    // the width breaks where it must, and brokeWord (when given) says so.
    QStringList wrap(uint16_t font, const QString& paragraph, double width, bool* brokeWord = nullptr);
    // The widest word of a paragraph (its parts between blanks).
    double widestWord(uint16_t font, const QString& paragraph);

private:
    struct Entry;
    std::vector<FontSpec> specs_;
    std::vector<std::unique_ptr<Entry>> entries_;
    QImage device_;
};

}  // namespace brt::report
