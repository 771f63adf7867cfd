#include "reporting/engine/ReportFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <mutex>

namespace brt::report {

namespace {

// Measuring happens on a 720 dpi device: fine enough that rounding of
// glyph advances does not show, and a point is exactly ten pixels.
constexpr double kMeasureDpi = 720.0;
constexpr double kPxToMm = 25.4 / kMeasureDpi;

QStringList fontFolders() {
    QStringList dirs;
    const QByteArray env = qgetenv("BRT_FONT_DIR");
    if (!env.isEmpty()) dirs << QString::fromLocal8Bit(env);
    if (QCoreApplication::instance()) dirs << QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
    dirs << QStringLiteral("/usr/share/fonts/truetype/dejavu");
    return dirs;
}

}  // namespace

bool ensureReportFonts() {
    static bool found = false;
    static std::once_flag once;
    std::call_once(once, [] {
        static const char* const kFiles[] = {
            "DejaVuSans.ttf",          "DejaVuSans-Bold.ttf",          "DejaVuSans-Oblique.ttf",
            "DejaVuSans-BoldOblique.ttf", "DejaVuSerif.ttf",           "DejaVuSerif-Bold.ttf",
            "DejaVuSerif-Italic.ttf",  "DejaVuSerif-BoldItalic.ttf",   "DejaVuSansMono.ttf",
            "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf",   "DejaVuSansMono-BoldOblique.ttf"};
        for (const QString& dir : fontFolders()) {
            bool any = false;
            for (const char* f : kFiles) {
                const QString path = dir + QLatin1Char('/') + QLatin1String(f);
                if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0) any = true;
            }
            if (any) {
                found = true;
                break;
            }
        }
        if (!found) qWarning("report fonts: the DejaVu fonts were not found; pages use the system's fonts");
    });
    return found;
}

QFont makeReportFont(const FontSpec& spec) {
    QFont f(spec.family);
    f.setPointSizeF(spec.size);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: "Office" stays six letters in a PDF's text, and widths
    // are the sum of the glyphs' advances.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoSubpixelAntialias | QFont::PreferNoShaping));
    f.setKerning(false);
    return f;
}

constexpr qsizetype kWidthCacheLimit = 16384;

struct FontBook::Entry {
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, double> widths;  // texts that need shaping
    double space = 0, ascent = 0, descent = 0, lineHeight = 0;
    static constexpr char16_t kPlain = 0x300;  // below: no combining marks, no joining scripts
    double plain[kPlain];                       // advances, -1 until measured
    QHash<char16_t, double> other;
    Entry(const QFont& f, QPaintDevice* d) : font(f, d), metrics(font, d) {
        for (double& a : plain) a = -1;
        space = metrics.horizontalAdvance(QLatin1Char(' ')) * kPxToMm;
        ascent = metrics.ascent() * kPxToMm;
        descent = metrics.descent() * kPxToMm;
        lineHeight = (metrics.ascent() + metrics.descent()) * kPxToMm * 1.08;
    }
    double advance(QChar c) {
        const char16_t u = c.unicode();
        if (u < kPlain) {
            if (plain[u] < 0) plain[u] = metrics.horizontalAdvance(c) * kPxToMm;
            return plain[u];
        }
        auto it = other.constFind(u);
        if (it != other.constEnd()) return *it;
        const double a = metrics.horizontalAdvance(c) * kPxToMm;
        other.insert(u, a);
        return a;
    }
};

FontBook::FontBook() : device_(1, 1, QImage::Format_ARGB32) {
    ensureReportFonts();
    const int dpm = int(kMeasureDpi / 0.0254);
    device_.setDotsPerMeterX(dpm);
    device_.setDotsPerMeterY(dpm);
}

FontBook::~FontBook() = default;

uint16_t FontBook::fontId(const FontSpec& spec) {
    for (size_t i = 0; i < specs_.size(); ++i)
        if (specs_[i] == spec) return uint16_t(i);
    specs_.push_back(spec);
    entries_.push_back(std::make_unique<Entry>(makeReportFont(spec), &device_));
    return uint16_t(specs_.size() - 1);
}

double FontBook::ascent(uint16_t font) const { return entries_[font]->ascent; }

double FontBook::descent(uint16_t font) const { return entries_[font]->descent; }

double FontBook::space(uint16_t font) const { return entries_[font]->space; }

double FontBook::lineHeight(uint16_t font) const { return entries_[font]->lineHeight; }

double FontBook::width(uint16_t font, const QString& text) {
    Entry& e = *entries_[font];
    // Without kerning and hinting a text is as wide as its glyphs' advances
    // added up, which costs less than looking the text up; only a text that
    // needs shaping (marks, joining scripts, surrogates, "ff" "fi" "fl" that
    // may be drawn as ligatures) is measured whole, and that once.
    double w = 0;
    char16_t prev = 0;
    bool simple = true;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (prev == u'f' && (u == u'f' || u == u'i' || u == u'l')) {
            simple = false;
            break;
        }
        prev = u;
        if (u >= Entry::kPlain &&
            (c.isHighSurrogate() || c.isLowSurrogate() || c.category() == QChar::Mark_NonSpacing || u >= 0x0590)) {
            simple = false;
            break;
        }
        w += e.advance(c);
    }
    if (simple) return w;
    auto it = e.widths.constFind(text);
    if (it != e.widths.constEnd()) return *it;
    w = e.metrics.horizontalAdvance(text) * kPxToMm;
    // Long one-off texts (memos) are not worth keeping; the cache starts
    // again when full, so a long report does not grow it without end.
    if (text.size() <= 256) {
        if (e.widths.size() >= kWidthCacheLimit) e.widths.clear();
        e.widths.insert(text, w);
    }
    return w;
}

double FontBook::widestWord(uint16_t font, const QString& paragraph) {
    double widest = 0;
    qsizetype from = 0;
    while (from <= paragraph.size()) {
        qsizetype to = paragraph.indexOf(QLatin1Char(' '), from);
        if (to < 0) to = paragraph.size();
        if (to > from) widest = qMax(widest, width(font, paragraph.mid(from, to - from)));
        from = to + 1;
    }
    return widest;
}

QStringList FontBook::wrap(uint16_t font, const QString& paragraph, double maxWidth, bool* brokeWord) {
    QStringList lines;
    if (paragraph.isEmpty()) return {QString()};
    const double space = entries_[font]->space;
    const QStringList words = paragraph.split(QLatin1Char(' '));
    QString line;
    double lineW = 0;
    for (const QString& word : words) {
        double ww = width(font, word);
        if (!line.isEmpty() && lineW + space + ww > maxWidth) {
            lines << line;
            line.clear();
            lineW = 0;
        }
        if (line.isEmpty() && ww > maxWidth) {
            // A word wider than the box breaks where it must.
            if (brokeWord) *brokeWord = true;
            QString part;
            for (QChar c : word) {
                if (!part.isEmpty() && width(font, part + c) > maxWidth) {
                    lines << part;
                    part.clear();
                }
                part += c;
            }
            line = part;
            lineW = width(font, part);
            continue;
        }
        if (!line.isEmpty()) {
            line += QLatin1Char(' ');
            lineW += space;
        }
        line += word;
        lineW += ww;
    }
    lines << line;
    return lines;
}


}  // namespace brt::report
