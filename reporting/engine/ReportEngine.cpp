#include "reporting/engine/ReportEngine.h"

#include "core/db/ResultSet.h"
#include "reporting/engine/ReportBarcode.h"
#include "reporting/engine/ReportFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace brt::report {

int pipelineIndex(const QString& name) {
    static const char* const kNames[] = {"SQL01", "SQL02", "SQL03", "SQL04", "SQL05"};
    for (int i = 0; i < kPipelineCount; ++i)
        if (name.compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {

constexpr double kEps = 0.01;
// A text wider than its cell prints smaller rather than being cut or broken
// inside a word: in steps of a quarter point, to three quarters of its size
// and never below 6 pt (a smaller text is its own size).
constexpr double kShrinkStep = 0.25;
constexpr double kLeastScale = 0.75;
constexpr double kLeastPoints = 6.0;
constexpr int kScopeReport = -2;
constexpr int kScopePage = -1;

bool unopened(const brt::db::ResultSet* rs) { return !rs || rs->columnCount() == 0; }

class Resolver : public FieldResolver {
public:
    Resolver(const brt::db::ResultSet* const* sets, int own, const ScriptFunctionRegistry& reg)
        : sets_(sets), own_(own), reg_(reg) {}
    bool resolve(const QString& qualifier, const QString& name, int* pipeline, int* column) const override {
        if (!qualifier.isEmpty()) {
            const int p = pipelineIndex(qualifier);
            return p >= 0 && lookup(p, name, pipeline, column, true);
        }
        if (lookup(own_, name, pipeline, column, false)) return true;
        return own_ != 0 && lookup(0, name, pipeline, column, false);
    }

private:
    bool lookup(int p, const QString& name, int* pipeline, int* column, bool qualified) const {
        const brt::db::ResultSet* rs = sets_[p];
        if (unopened(rs)) {
            // An unopened pipeline has no columns to check; its fields read
            // null. A bare function name stays a function.
            if (!qualified) {
                const ScriptFunction* f = reg_.find(name);
                if (f && f->params.empty()) return false;
            }
            *pipeline = p;
            *column = -1;
            return true;
        }
        const int c = rs->indexOf(name);
        if (c < 0) return false;
        *pipeline = p;
        *column = c;
        return true;
    }
    const brt::db::ResultSet* const* sets_;
    int own_;
    const ScriptFunctionRegistry& reg_;
};

struct AccDef {
    Expression* expr;
    int agg;
    int scope;  // kScopeReport, kScopePage or a group index
};

struct SectionInfo {
    Section* sec = nullptr;
    std::vector<int> accIdx;  // accumulators fed by this section's rows
    std::vector<int> rows;    // sorted rows (main report; sub-reports without keys)
    std::vector<Expression> masterKeys, detailKeys;
    QHash<QString, std::vector<int>> rowsByKey;
};

struct Run {
    SectionInfo* info = nullptr;
    const std::vector<int>* rows = nullptr;
    std::vector<Value> keys;
    int open = 0;  // groups open, outermost first
    double xOff = 0;
    // Detail rows across the page: the column next to print, and the top
    // and height of the row of columns in progress.
    int column = 0;
    double rowTop = 0, rowHeight = 0;
};

// Where a text came from and how wide it draws, for the fit check.
struct Origin {
    const Band* band = nullptr;
    int element = -1;
    float inkX = 0, inkW = 0;  // as drawn, a page count at its widest
};

// An element as prepared: its nominal box, how much taller it grew, and the
// primitives and sub-reports it made.
struct Placed {
    double top = 0, bottom = 0, growth = 0, x0 = 0, x1 = 0;
    std::pair<size_t, size_t> prims, subs;
    double shift = 0;
};

struct Prepared {
    double height = 0;
    bool skipped = false;        // counting pass: the height only
    std::vector<Prim> prims;     // y relative to the band's top
    std::vector<QString> texts;  // a text primitive's ref indexes these
    std::vector<QImage> images;  // ...an image's
    std::vector<std::shared_ptr<const BarcodeShape>> barcodes;  // ...a barcode's
    std::vector<Origin> origins; // beside texts, when the fit is checked
    std::vector<const Element*> subs;
    std::vector<double> subShift;  // beside subs: moved down below a grown element
};

struct Snapshot {
    bool active = false;
    int group = -1;
    size_t pos = 0;
    size_t pages = 0, prims = 0, texts = 0, images = 0, barcodes = 0;
    double y = 0, bodyTop = 0;
    std::vector<Accumulator> accs;
    std::vector<Value> keys;
    int open = 0;
};

QString joinKey(const std::vector<Expression>& keys, const EvalContext& ctx) {
    QString k;
    for (const auto& e : keys) {
        k += e.evaluate(ctx).toText();
        k += QChar(0x1f);
    }
    return k;
}

bool numberChar(QChar c) {
    return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char(':') || c == QLatin1Char('/') ||
           c == QLatin1Char('-') || c == QLatin1Char('(') || c == QLatin1Char(')');
}

// Digits with their separators and signs only: an amount, a date, a time,
// a barcode's number.
bool numberText(const QString& s) {
    bool digit = false;
    for (QChar c : s) {
        if (c.isDigit()) digit = true;
        else if (!numberChar(c) && c != QLatin1Char(' ') && c != QLatin1Char('%') && c != QLatin1Char('+')) return false;
    }
    return digit;
}

// What of a paragraph must stay on one line: the whole of it where it does
// not wrap, or is a number (an amount's blanks are its thousands); else its
// widest word.
double unbreakableWidth(FontBook& fonts, uint16_t font, const QString& para, bool wrap) {
    return wrap && !numberText(para) ? fonts.widestWord(font, para) : fonts.width(font, para);
}

bool looksLikeDatePicture(const QString& fmt) {
    for (QChar c : fmt) {
        const QChar l = c.toLower();
        if (l == QLatin1Char('y') || l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('h')) return true;
    }
    return false;
}

QString displayText(const Value& v, const QString& fmt) {
    if (fmt.isEmpty() || v.isNull()) return v.toText();
    if (v.isDate()) return formatDate(v.num, fmt);
    if (v.isNumber()) return formatNumber(v.num, fmt);
    if (v.isText()) {
        if (!looksLikeDatePicture(fmt)) {
            if (auto n = parseProgramNumber(v.text)) return formatNumber(*n, fmt);
        } else if (auto d = parseProgramDate(v.text)) {
            return formatDate(*d, fmt);
        }
    }
    return v.toText();
}

}  // namespace

struct ReportEngine::Impl {
    Template t;
    const ScriptFunctionRegistry& registry;
    const brt::db::ResultSet* sets[kPipelineCount] = {};
    const ReportScriptContext* script = nullptr;
    QString imageFolder;
    QDateTime now;
    FitCheck fitMode = FitCheck::Off;
    ReportEngine::TextProbe probe;
    std::vector<FitIssue> issues;

    // Per run.
    ReportDocument doc;
    std::unique_ptr<FontBook> fonts;
    // Caches only: each page keeps what it prints. Bounded, so a report with
    // a picture or a barcode per row does not grow with its length.
    QHash<QString, QImage> imageCache;
    QHash<QString, std::shared_ptr<const BarcodeShape>> barcodeCache;
    EvalContext ctx;
    std::vector<AccDef> defs;
    std::vector<Accumulator> accs;
    std::vector<SectionInfo> infos;  // [0] main, [1 + k] sub-report k
    std::vector<Run*> stack;
    // The fit check: each page's origins beside its primitives, the section
    // of each band, the element being prepared and the issues seen so far.
    std::vector<std::vector<Origin>> pageOrigins;
    QHash<const Band*, const Section*> bandSections;
    const Band* curBand = nullptr;
    int curElement = -1;
    QSet<QString> issueKeys;
    std::vector<Placed> placed;  // the band being prepared
    std::vector<size_t> order;
    double y = 0, bodyTop = 0, bottom = 0;
    bool inHeaders = false;
    // Streaming: finished pages go to the sink and leave doc.pages, which
    // holds pages pageBase onwards; a group kept together holds the page it
    // began on (and what follows) until it is placed. The counting pass of a
    // template that prints the page count lays out heights only.
    PageSink* sink = nullptr;
    bool dry = false, forceFull = false;
    int knownPageCount = 0;
    size_t pageBase = 0;
    std::vector<size_t> holds;
    QSet<const Band*> fixedBands;  // their height is the band's, whatever they print
    QHash<quint32, uint16_t> smallerFonts;  // font and size in eighths of a point -> font
    bool printsPageCount = false;
    int startRows[kPipelineCount] = {};
    enum class Feed { PageOnly, AllButPage };

    Impl(Template tt, const ScriptFunctionRegistry& r) : t(std::move(tt)), registry(r) {}

    // ---- binding -------------------------------------------------------

    [[noreturn]] void bindFail(const Section& s, const QString& where, const QString& what) const {
        QString m = QStringLiteral("template %1").arg(t.name);
        if (&s != &t.main) m += QStringLiteral(": subreport '%1'").arg(s.name);
        if (!where.isEmpty()) m += QStringLiteral(": ") + where;
        throw TemplateError(m + QStringLiteral(": ") + what);
    }

    void bindExpr(Expression& e, const Resolver& r, const Section& s, const QString& where) {
        try {
            e.bind(r);
        } catch (const ExpressionError& err) {
            bindFail(s, where, err.message());
        }
    }

    void registerAggregates(Expression& e, SectionInfo& si, const Band* band, const QString& where) {
        const Section& s = *si.sec;
        for (int i = 0; i < e.aggregateCount(); ++i) {
            const auto a = e.aggregate(i);
            int scope = kScopeReport;
            if (a.scope.isEmpty()) {
                if (band && (band->type == BandType::GroupHeader || band->type == BandType::GroupFooter))
                    scope = band->groupIndex;
                else if (band && (band->type == BandType::PageHeader || band->type == BandType::PageFooter))
                    scope = kScopePage;
            } else if (a.scope.compare(QLatin1String("report"), Qt::CaseInsensitive) == 0) {
                scope = kScopeReport;
            } else if (a.scope.compare(QLatin1String("page"), Qt::CaseInsensitive) == 0) {
                scope = kScopePage;
            } else {
                scope = -100;
                for (int g = 0; g < int(s.groups.size()); ++g)
                    if (s.groups[size_t(g)].name.compare(a.scope, Qt::CaseInsensitive) == 0) scope = g;
                if (scope == -100) bindFail(s, where, QStringLiteral("unknown aggregate scope '%1'").arg(a.scope));
            }
            const int slot = int(defs.size());
            e.setAggregateSlot(i, slot);
            defs.push_back({&e, i, scope});
            si.accIdx.push_back(slot);
        }
    }

    void bindSection(SectionInfo& si) {
        Section& s = *si.sec;
        const Resolver r(sets, s.pipelineIndex, registry);
        for (size_t k = 0; k < s.sort.size(); ++k)
            bindExpr(s.sort[k].expr, r, s, QStringLiteral("sort key %1").arg(k + 1));
        for (auto& g : s.groups) bindExpr(g.byExpr, r, s, QStringLiteral("group '%1'").arg(g.name));
        for (auto& b : s.bands) {
            bandSections.insert(&b, &s);
            const QString bw = QStringLiteral("band '%1'").arg(b.name);
            bindExpr(b.when, r, s, bw);
            registerAggregates(b.when, si, &b, bw);
            for (size_t i = 0; i < b.elements.size(); ++i) {
                Element& e = b.elements[i];
                const QString ew = bw + QStringLiteral(" element %1").arg(i + 1);
                bindExpr(e.expr, r, s, ew);
                bindExpr(e.when, r, s, ew);
                registerAggregates(e.expr, si, &b, ew);
                registerAggregates(e.when, si, &b, ew);
                e.fontIndex = fonts->fontId(e.font);
                if (e.type == ElementType::Barcode && !isKnownSymbology(e.symbology))
                    bindFail(s, ew, QStringLiteral("unknown barcode symbology '%1'").arg(e.symbology));
                if (checking()) checkLabelFits(b, int(i), e);
                if ((e.type == ElementType::SysVar && (e.sysVar == QLatin1String("pageCount") || e.sysVar == QLatin1String("pageNofM"))) ||
                    e.expr.usesPageCount() || e.when.usesPageCount())
                    printsPageCount = true;
            }
            if (b.when.usesPageCount()) printsPageCount = true;
            if (heightIsFixed(b)) fixedBands.insert(&b);
        }
        si.rows = sortedRows(s);
    }

    // A band whose elements cannot make it taller (nothing grows, nothing
    // reaches below it, no sub-report): the counting pass skips them.
    static bool heightIsFixed(const Band& b) {
        for (const Element& e : b.elements) {
            switch (e.type) {
            case ElementType::SubReport: return false;
            case ElementType::Line:
            case ElementType::Box:
            case ElementType::Image: break;
            default:
                if (e.grow || e.h <= 0 || e.y + e.h > b.height + kEps) return false;
            }
        }
        return true;
    }

    // ---- the fit check -----------------------------------------------------

    bool checking() const { return fitMode != FitCheck::Off && !dry; }
    bool counting() const { return dry && !forceFull; }

    QString fitWhere(const Band* b, int element) const {
        QString m = QStringLiteral("template %1").arg(t.name);
        const Section* s = bandSections.value(b);
        if (s && s != &t.main) m += QStringLiteral(": subreport '%1'").arg(s->name);
        if (b) m += QStringLiteral(": band '%1'").arg(b->name);
        if (element >= 0) m += QStringLiteral(" element %1").arg(element + 1);
        return m;
    }

    // "label", or the kind and the source of what prints ("field [Onhand]").
    static QString elementWhat(const Band* b, int element) {
        if (!b || element < 0 || element >= int(b->elements.size())) return QStringLiteral("text");
        const Element& e = b->elements[size_t(element)];
        QString kind;
        switch (e.type) {
        case ElementType::Label: return QStringLiteral("label");
        case ElementType::SysVar: return QStringLiteral("sysvar ") + e.sysVar;
        case ElementType::Field: kind = QStringLiteral("field"); break;
        case ElementType::Memo: kind = QStringLiteral("memo"); break;
        default: kind = QStringLiteral("expression"); break;
        }
        QString src = e.expr.source().simplified();
        if (src.size() > 60) src = src.left(57) + QStringLiteral("...");
        return src.isEmpty() ? kind : kind + QStringLiteral(" [") + src + QLatin1Char(']');
    }

    // The first issues, one a line.
    QString fitFailure() const {
        QStringList lines;
        for (size_t i = 0; i < issues.size() && i < 12; ++i) lines << issues[i].message();
        if (issues.size() > 12) lines << QStringLiteral("(%1 more)").arg(issues.size() - 12);
        return lines.join(QLatin1Char('\n'));
    }

    // Once per element and kind (per pair of elements for an overlap).
    void recordIssue(FitIssue::Kind kind, const Band* b, int element, const QString& text, const QString& reason,
                     const Band* ob = nullptr, int oe = -1, const QString& otherText = {}) {
        const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                                .arg(int(kind))
                                .arg(quintptr(b))
                                .arg(element)
                                .arg(quintptr(ob))
                                .arg(oe);
        if (issueKeys.contains(key)) return;
        issueKeys.insert(key);
        FitIssue i;
        i.kind = kind;
        i.page = ctx.pageNo;
        i.where = fitWhere(b, element);
        i.what = elementWhat(b, element);
        i.text = text;
        i.reason = reason;
        if (ob) {
            QString o = fitWhere(ob, oe);
            o = o.mid(o.indexOf(QLatin1String(": ")) + 2);  // without the template's name
            i.other = o + QStringLiteral(": ") + elementWhat(ob, oe) + QStringLiteral(" '") + otherText + QLatin1Char('\'');
        }
        issues.push_back(std::move(i));
    }

    // The smallest size a text of the font may print in.
    double leastSize(uint16_t f) const {
        const double size = fonts->fonts()[f].size;
        return qMax(size * kLeastScale, qMin(size, kLeastPoints));
    }

    // The room a paragraph needs on one line in font f: the whole of it, or
    // where it wraps its widest word (an amount whole). A number also keeps
    // the gap of a blank and a half from the cell beside it, beyond the
    // cells' paddings, so that it never reads as one with a number there.
    double roomNeeded(uint16_t f, const QString& para, bool wrap, double gap) {
        return unbreakableWidth(*fonts, f, para, wrap) + (numberText(para) ? gap : 0.0);
    }

    // The font a text fits its cell in, a step smaller than its own each
    // time, to its least size (kLeastScale, kLeastPoints); nullopt where
    // none fits, so that the text keeps its own size. Each size's font is
    // made once per run.
    std::optional<uint16_t> smallerFont(uint16_t f, const QStringList& paras, bool wrap, double avail, double gap) {
        const FontSpec own = fonts->fonts()[f];
        const double least = leastSize(f);
        double need = 0;
        for (const QString& para : paras) need = qMax(need, roomNeeded(f, para, wrap, gap));
        if (need <= 0) return std::nullopt;
        // Widths scale with the size (no hinting): start at the step that
        // should fit, and step down while it does not.
        double size = qMin(std::floor(own.size * avail / need / kShrinkStep) * kShrinkStep, own.size - kShrinkStep);
        for (bool last = false; !last; size -= kShrinkStep) {
            if (size < least + kEps) {
                size = least;
                last = true;
            }
            const quint32 key = (quint32(f) << 16) | quint32(std::lround(size * 8));
            uint16_t g;
            if (auto it = smallerFonts.constFind(key); it != smallerFonts.constEnd()) {
                g = *it;
            } else {
                FontSpec spec = own;
                spec.size = size;
                const size_t before = fonts->fonts().size();
                g = fonts->fontId(spec);
                if (fonts->fonts().size() > before) doc.fonts.push_back(spec);
                smallerFonts.insert(key, g);
            }
            bool fits = true;
            for (const QString& para : paras)
                if (roomNeeded(g, para, wrap, gap) > avail + kEps) fits = false;
            if (fits) return g;
        }
        return std::nullopt;
    }

    // What a text broken over lines needs: its widest word (an amount
    // whole) at the smallest size it may print in.
    QString brokenReason(uint16_t f, const QString& para, double avail) {
        const double least = leastSize(f);
        const double need = unbreakableWidth(*fonts, f, para, true) * least / fonts->fonts()[f].size;
        return QStringLiteral("breaks over lines in its cell of %1 mm (it needs %2 mm at %3 pt)")
            .arg(avail, 0, 'f', 1)
            .arg(need, 0, 'f', 1)
            .arg(least);
    }

    // A fixed text wider than its cell would print cut off, wherever its
    // band prints (or if it never does).
    void checkLabelFits(const Band& b, int index, const Element& e) {
        if (e.type != ElementType::Label || e.wrap || e.w <= 0) return;
        const double avail = e.w - 2 * qMin(0.5, e.w / 10);
        QString norm = e.text;
        norm.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        for (const QString& line : norm.split(QLatin1Char('\n'))) {
            const double need = fonts->width(uint16_t(e.fontIndex), line);
            if (need > avail + kEps && !smallerFont(uint16_t(e.fontIndex), {line}, false, avail, 0)) {
                const int page = ctx.pageNo;
                ctx.pageNo = 0;
                recordIssue(FitIssue::Kind::Cut, &b, index, line,
                            QStringLiteral("needs %1 mm, its cell is %2 mm").arg(need, 0, 'f', 1).arg(avail, 0, 'f', 1));
                ctx.pageNo = page;
            }
        }
    }

    // Texts of one page that touch on the same line, or two numbers closer
    // than one and a half blanks ("2" beside "541 060.91" reads as one
    // amount, where a blank is only a thousands separator).
    void checkOverlaps(int pageNo, const ReportPage& page, const std::vector<Origin>& origins) {
        struct Ink {
            float l, r, top, bottom, blank;
            size_t k;
        };
        std::vector<Ink> inks;
        for (size_t k = 0; k < page.prims.size() && k < origins.size(); ++k) {
            const Prim& q = page.prims[k];
            const Origin& o = origins[k];
            if (q.kind != PrimKind::Text || !o.band) continue;
            const double asc = fonts->ascent(q.font), desc = fonts->descent(q.font);
            inks.push_back({o.inkX, o.inkX + o.inkW, float(q.ty - asc), float(q.ty + desc), float(fonts->space(q.font)), k});
        }
        std::sort(inks.begin(), inks.end(), [](const Ink& a, const Ink& b) { return a.top < b.top; });
        const int saved = ctx.pageNo;
        ctx.pageNo = pageNo;
        for (size_t i = 0; i < inks.size(); ++i) {
            for (size_t j = i + 1; j < inks.size() && inks[j].top < inks[i].bottom; ++j) {
                const Ink& a = inks[i];
                const Ink& b = inks[j];
                const float v = qMin(a.bottom, b.bottom) - qMax(a.top, b.top);
                if (v <= 0.25f * qMin(a.bottom - a.top, b.bottom - b.top)) continue;
                const float gap = qMax(a.l, b.l) - qMin(a.r, b.r);
                // The left one runs into the right one.
                const Ink& left = a.l <= b.l ? a : b;
                const Ink& right = a.l <= b.l ? b : a;
                const QString& lt = page.texts[page.prims[left.k].ref];
                const QString& rt = page.texts[page.prims[right.k].ref];
                const bool numbers = gap >= 0 && !lt.isEmpty() && !rt.isEmpty() && numberChar(lt.back()) && numberChar(rt.front());
                const float blank = qMax(a.blank, b.blank);
                if (gap >= (numbers ? 1.5f : 0.5f) * blank - float(kEps)) continue;
                const Origin& lo = origins[left.k];
                const Origin& ro = origins[right.k];
                recordIssue(FitIssue::Kind::Overlap, lo.band, lo.element, page.texts[page.prims[left.k].ref],
                            gap < 0 ? QStringLiteral("overlaps") : QStringLiteral("is %1 mm from").arg(double(gap), 0, 'f', 1),
                            ro.band, ro.element, page.texts[page.prims[right.k].ref]);
            }
        }
        ctx.pageNo = saved;
    }

    // -1, 0 or 1 as the sort keys order x before, with or after y.
    static int compareKeys(const Section& s, const Value* x, const Value* y) {
        for (size_t j = 0; j < s.sort.size(); ++j) {
            int c;
            if (x[j].isText() && y[j].isText()) {
                c = QString::compare(x[j].text, y[j].text, Qt::CaseInsensitive);
                c = c < 0 ? -1 : (c > 0 ? 1 : 0);
            } else {
                c = compareValues(x[j], y[j]);
            }
            if (c != 0) return s.sort[j].descending ? -c : c;
        }
        return 0;
    }

    std::vector<int> sortedRows(const Section& s) {
        const int p = s.pipelineIndex;
        const brt::db::ResultSet* rs = sets[p];
        const int n = unopened(rs) ? 0 : rs->rowCount();
        std::vector<int> rows(static_cast<size_t>(n));
        std::iota(rows.begin(), rows.end(), 0);
        const size_t k = s.sort.size();
        if (k == 0 || n < 2) return rows;
        const int saved = ctx.rows[p];
        auto keysOf = [&](int row, Value* out) {
            ctx.rows[p] = row;
            for (size_t j = 0; j < k; ++j) out[j] = s.sort[j].expr.evaluate(ctx);
        };
        // Rows that come in order (a statement's ORDER BY) are not sorted
        // again, and their keys are not kept.
        {
            std::vector<Value> prev(k), cur(k);
            keysOf(0, prev.data());
            bool ordered = true;
            for (int i = 1; i < n && ordered; ++i) {
                keysOf(i, cur.data());
                ordered = compareKeys(s, prev.data(), cur.data()) <= 0;
                std::swap(prev, cur);
            }
            if (ordered) {
                ctx.rows[p] = saved;
                return rows;
            }
        }
        std::vector<Value> keys(size_t(n) * k);
        for (int i = 0; i < n; ++i) keysOf(i, &keys[size_t(i) * k]);
        ctx.rows[p] = saved;
        std::stable_sort(rows.begin(), rows.end(),
                         [&](int a, int b) { return compareKeys(s, &keys[size_t(a) * k], &keys[size_t(b) * k]) < 0; });
        return rows;
    }

    void indexSubreport(SectionInfo& si) {
        Section& s = *si.sec;
        const Resolver master(sets, 0, registry);
        const Resolver detail(sets, s.pipelineIndex, registry);
        auto fieldExpr = [&](const QString& f, const Resolver& r, const QString& where) {
            QString src = f;
            const int dot = int(f.indexOf(QLatin1Char('.')));
            src = dot > 0 ? f.left(dot) + QStringLiteral(".[") + f.mid(dot + 1) + QLatin1Char(']')
                          : QLatin1Char('[') + f + QLatin1Char(']');
            Expression e;
            try {
                e = Expression::compile(src, registry);
            } catch (const ExpressionError& err) {
                bindFail(s, where, err.message());
            }
            bindExpr(e, r, s, where);
            return e;
        };
        for (const auto& f : s.masterKeys) si.masterKeys.push_back(fieldExpr(f, master, QStringLiteral("master key")));
        for (const auto& f : s.detailKeys) si.detailKeys.push_back(fieldExpr(f, detail, QStringLiteral("detail key")));
        if (si.detailKeys.empty()) return;
        const int p = s.pipelineIndex;
        const int saved = ctx.rows[p];
        for (int row : si.rows) {
            ctx.rows[p] = row;
            si.rowsByKey[joinKey(si.detailKeys, ctx)].push_back(row);
        }
        ctx.rows[p] = saved;
    }

    // ---- pools -----------------------------------------------------------

    static constexpr int kCacheLimit = 512;

    QImage imageFromFile(const QString& name) {
        const QString key = QStringLiteral("f:") + name;
        if (auto it = imageCache.constFind(key); it != imageCache.constEnd()) return *it;
        QImage img;
        const QString n = name.trimmed();
        // Only plain names inside the image folder: no folders, no way out.
        const bool plain = !n.isEmpty() && !n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\')) &&
                           !n.contains(QLatin1Char(':')) && n != QLatin1String("..") && n != QLatin1String(".");
        if (plain && !imageFolder.isEmpty()) img = QImage(QDir(imageFolder).filePath(n));
        if (imageCache.size() >= kCacheLimit) imageCache.clear();
        imageCache.insert(key, img);
        return img;
    }

    QImage imageFromBlob(const QByteArray& bytes) {
        if (bytes.isEmpty()) return QImage();
        const QString key = QStringLiteral("b:%1:%2").arg(qHash(bytes)).arg(bytes.size());
        if (auto it = imageCache.constFind(key); it != imageCache.constEnd()) return *it;
        QImage img = QImage::fromData(bytes);
        if (imageCache.size() >= kCacheLimit) imageCache.clear();
        imageCache.insert(key, img);
        return img;
    }

    std::shared_ptr<const BarcodeShape> barcode(const Element& e, const QString& data) {
        const QString key = e.symbology + QLatin1Char('|') + (e.showText ? QLatin1Char('1') : QLatin1Char('0')) + data;
        if (auto it = barcodeCache.constFind(key); it != barcodeCache.constEnd()) return *it;
        std::shared_ptr<const BarcodeShape> shape;
        if (auto encoded = encodeBarcode(e.symbology, data, e.showText)) shape = std::make_shared<const BarcodeShape>(std::move(*encoded));
        if (barcodeCache.size() >= kCacheLimit) barcodeCache.clear();
        barcodeCache.insert(key, shape);
        return shape;
    }

    // ---- bands -------------------------------------------------------------

    QString elementText(const Element& e) {
        QString s;
        switch (e.type) {
        case ElementType::Label: s = e.text; break;
        case ElementType::SysVar: {
            const QString date = formatDate(ctx.now, QStringLiteral("yyyy/mm/dd"));
            const QString time = formatDate(ctx.now, QStringLiteral("hh:nn:ss"));
            if (e.sysVar == QLatin1String("page")) s = QString::number(ctx.pageNo);
            else if (e.sysVar == QLatin1String("pageCount")) s = QString(QChar(kPageCountMark));
            else if (e.sysVar == QLatin1String("pageNofM"))
                s = QStringLiteral("Page %1 of %2").arg(ctx.pageNo).arg(QChar(kPageCountMark));
            else if (e.sysVar == QLatin1String("date")) s = date;
            else if (e.sysVar == QLatin1String("time")) s = time;
            else s = date + QLatin1Char(' ') + time;
            break;
        }
        default: s = displayText(e.expr.evaluate(ctx), e.format); break;
        }
        if (probe)
            if (std::optional<QString> instead = probe(e, s)) return *instead;
        return s;
    }

    // The text's box height, -1 when it prints nothing.
    double prepareText(const Element& e, double xOff, Prepared& out, double& bandH) {
        const QString s = elementText(e);
        if (s.isEmpty()) return -1;
        const uint16_t own = uint16_t(e.fontIndex);
        uint16_t f = own;
        const double pad = e.w > 0 ? qMin(0.5, e.w / 10) : 0;
        const double avail = e.w > 0 ? e.w - 2 * pad : 1e9;
        bool breaks = false, pageCount = false;
        for (QChar c : s) {
            const char16_t u = c.unicode();
            if (u == u'\r' || u == u'\n') breaks = true;
            else if (u == kPageCountMark) pageCount = true;
        }
        const bool check = checking();
        const bool wraps = e.wrap && e.w > 0;
        // Most texts are one line that fits: they need no list of lines.
        double oneWidth = -1;
        QStringList lines;
        if (breaks) {
            QString norm = s;
            norm.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            norm.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            lines = norm.split(QLatin1Char('\n'));
            while (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();
        } else if (wraps || !counting()) {
            oneWidth = fonts->width(f, s);
        }
        // A text that does not fit its cell prints smaller where that makes it
        // fit (a code, an amount, a word of a description whole). Its lines
        // keep their places, so a row's texts stay on one baseline and the
        // counting pass, which skips the texts that cannot wrap, counts the
        // same lines.
        if (e.w > 0 && !pageCount && (wraps || !counting())) {
            const double gap = qMax(0.0, 1.5 * fonts->space(own) - 2 * pad);
            bool wide = false;
            if (lines.isEmpty()) {
                // Most texts fit with room to spare: they are measured once.
                wide = oneWidth + gap > avail + kEps && roomNeeded(own, s, wraps, gap) > avail + kEps;
            } else {
                for (const QString& para : lines) wide = wide || roomNeeded(own, para, wraps, gap) > avail + kEps;
            }
            if (wide)
                if (const auto smaller = smallerFont(own, lines.isEmpty() ? QStringList{s} : lines, wraps, avail, gap)) {
                    f = *smaller;
                    if (oneWidth >= 0) oneWidth = fonts->width(f, s);
                }
        }
        if (lines.isEmpty() && wraps && oneWidth > avail + kEps) lines << s;
        if (!lines.isEmpty() && wraps) {
            QStringList wrapped;
            for (const QString& para : lines) {
                bool brokeWord = false;
                const QStringList parts = fonts->wrap(f, para, avail, &brokeWord);
                // A number, a date or a code broken over two lines reads as two.
                if (check && parts.size() > 1 && (brokeWord || numberText(para)))
                    recordIssue(numberText(para) ? FitIssue::Kind::Cut : FitIssue::Kind::Broken, curBand, curElement, para,
                                brokenReason(f, para, avail));
                wrapped += parts;
            }
            lines = wrapped;
        }
        const int count = lines.isEmpty() ? 1 : int(lines.size());
        const double lh = fonts->lineHeight(own);
        const double asc = fonts->ascent(own);
        const double needed = lh * count;
        double boxH = e.h > 0 ? e.h : needed;
        if (e.grow && needed > boxH) boxH = needed;
        bool clip = needed > boxH + kEps;
        double top = e.y;
        if (e.valign == VAlign::Middle) top += (boxH - needed) / 2;
        else if (e.valign == VAlign::Bottom) top += boxH - needed;
        bandH = qMax(bandH, e.y + boxH);
        if (counting()) return boxH;
        const size_t first = out.prims.size();
        for (int i = 0; i < count; ++i) {
            const QString& line = lines.isEmpty() ? s : lines[i];
            if (line.isEmpty()) continue;
            const double w = lines.isEmpty() ? oneWidth : fonts->width(f, line);
            if (w > avail + kEps) clip = true;
            double x = xOff + e.x + pad;
            if (e.align == HAlign::Right) x = xOff + e.x + e.w - pad - w;
            else if (e.align == HAlign::Center) x = xOff + e.x + (e.w - w) / 2;
            Prim p;
            p.kind = PrimKind::Text;
            p.align = e.align;
            p.font = f;
            p.x = float(xOff + e.x + pad);
            p.y = float(e.y);
            p.w = float(e.w > 0 ? avail : w);
            p.h = float(boxH);
            p.tx = float(x);
            p.ty = float(top + asc + lh * i);
            p.ref = uint32_t(out.texts.size());
            p.color = e.color.rgba();
            if (pageCount && line.contains(QChar(kPageCountMark))) p.flags |= PrimPageCount;
            out.prims.push_back(p);
            out.texts.push_back(line);
            if (check)
                out.origins.push_back(checkLine(e, p, line, w, p.flags & PrimPageCount, top + lh * (i + 1) > e.y + boxH + kEps));
        }
        if (clip)
            for (size_t k = first; k < out.prims.size(); ++k) out.prims[k].flags |= PrimClip;
        return boxH;
    }

    // One laid-out line of a text: cut by its cell (across or below) or by
    // the paper; its drawn extent for the page's overlap check.
    Origin checkLine(const Element& e, const Prim& p, const QString& line, double w, bool pageCount, bool below) {
        Origin o;
        o.band = curBand;
        o.element = curElement;
        double x = p.tx;
        if (pageCount) {
            // The page count filled in at its widest, aligned as the painter does.
            QString filled = line;
            filled.replace(QChar(kPageCountMark), QStringLiteral("99999"));
            w = fonts->width(p.font, filled);
            if (p.align == HAlign::Right) x = p.x + p.w - w;
            else if (p.align == HAlign::Center) x = p.x + (p.w - w) / 2;
        }
        const double avail = p.w;
        // A cut text draws no further than its box.
        const double l = e.w > 0 ? qMax(x, double(p.x)) : x;
        const double r = e.w > 0 ? qMin(x + w, double(p.x + p.w)) : x + w;
        o.inkX = float(l);
        o.inkW = float(qMax(0.0, r - l));
        if (e.w > 0 && w > avail + kEps)
            recordIssue(FitIssue::Kind::Cut, curBand, curElement, line,
                        QStringLiteral("needs %1 mm, its cell is %2 mm").arg(w, 0, 'f', 1).arg(avail, 0, 'f', 1));
        else if (below)
            recordIssue(FitIssue::Kind::Cut, curBand, curElement, line,
                        QStringLiteral("is below its cell (%1 mm high)").arg(p.h, 0, 'f', 1));
        else if (x < -kEps || x + w > t.page.width + kEps)
            recordIssue(FitIssue::Kind::Cut, curBand, curElement, line, QStringLiteral("runs off the paper"));
        return o;
    }

    bool prepare(const Band& b, double xOff, Prepared& out) {
        out = Prepared();
        if (!b.when.empty() && !b.when.evaluate(ctx).toBool()) return false;
        if (counting()) {
            // Heights only: no primitives (a band that splits is prepared
            // again in full), and none at all for a band that cannot grow.
            out.skipped = true;
            if (fixedBands.contains(&b)) {
                out.height = b.height;
                return true;
            }
        }
        double h = b.height;
        double grown = b.height;
        std::vector<size_t> stretch;
        curBand = &b;
        placed.clear();
        bool anyGrowth = false;
        for (size_t ei = 0; ei < b.elements.size(); ++ei) {
            const Element& e = b.elements[ei];
            curElement = int(ei);
            if (!e.when.empty() && !e.when.evaluate(ctx).toBool()) continue;
            const size_t firstPrim = out.prims.size();
            const size_t firstSub = out.subs.size();
            double boxH = e.h;
            switch (e.type) {
            case ElementType::Label:
            case ElementType::Field:
            case ElementType::Expression:
            case ElementType::Memo:
            case ElementType::SysVar: boxH = prepareText(e, xOff, out, grown); break;
            case ElementType::Line:
            case ElementType::Box: {
                Prim p;
                p.kind = e.type == ElementType::Line ? PrimKind::Line : PrimKind::Rect;
                p.x = float(xOff + e.x);
                p.y = float(e.y);
                p.w = float(e.w);
                p.h = float(e.h);
                p.pen = float(e.pen);
                p.color = e.color.rgba();
                if (e.type == ElementType::Box) {
                    if (e.fill) {
                        p.flags |= PrimFill;
                        p.fill = e.fillColor.rgba();
                    }
                    if (e.frame) p.flags |= PrimFrame;
                }
                if (e.stretch) stretch.push_back(out.prims.size());
                out.prims.push_back(p);
                break;
            }
            case ElementType::Image: {
                QImage img;
                if (!e.imageFile.isEmpty()) {
                    img = imageFromFile(e.imageFile);
                } else if (!e.imageFileExpr.isEmpty()) {
                    img = imageFromFile(e.expr.evaluate(ctx).toText());
                } else {
                    int p = -1, c = -1;
                    if (e.expr.isPlainField(&p, &c) && c >= 0) {
                        const brt::db::ResultSet* rs = sets[p];
                        const int row = ctx.rows[p];
                        if (rs && row >= 0 && row < rs->rowCount()) img = imageFromBlob(rs->value(row, c).toByteArray());
                    }
                }
                if (img.isNull()) break;
                QRectF r(xOff + e.x, e.y, e.w, e.h);
                if (e.keepAspect && img.width() > 0 && img.height() > 0 && e.w > 0 && e.h > 0) {
                    const double s = qMin(e.w / img.width(), e.h / img.height());
                    const double w = img.width() * s, hh = img.height() * s;
                    r = QRectF(xOff + e.x + (e.w - w) / 2, e.y + (e.h - hh) / 2, w, hh);
                }
                Prim p;
                p.kind = PrimKind::Image;
                p.x = float(r.x());
                p.y = float(r.y());
                p.w = float(r.width());
                p.h = float(r.height());
                p.ref = uint32_t(out.images.size());
                out.images.push_back(std::move(img));
                out.prims.push_back(p);
                break;
            }
            case ElementType::Barcode: {
                const QString data = e.expr.evaluate(ctx).toText().trimmed();
                if (data.isEmpty()) break;
                std::shared_ptr<const BarcodeShape> shape = barcode(e, data);
                if (!shape) {
                    // Data that does not encode still shows as text.
                    Element t = e;
                    t.type = ElementType::Label;
                    t.text = data;
                    t.color = Qt::red;
                    boxH = prepareText(t, xOff, out, grown);
                    break;
                }
                Prim p;
                p.kind = PrimKind::Barcode;
                p.x = float(xOff + e.x);
                p.y = float(e.y);
                p.w = float(e.w);
                p.h = float(e.h);
                p.ref = uint32_t(out.barcodes.size());
                p.color = e.color.rgba();
                out.barcodes.push_back(std::move(shape));
                out.prims.push_back(p);
                break;
            }
            case ElementType::SubReport: out.subs.push_back(&e); break;
            }
            if (boxH < 0) continue;
            Placed pl;
            pl.top = e.y;
            pl.bottom = e.y + (e.h > 0 ? e.h : boxH);
            pl.growth = e.h > 0 && boxH > e.h + kEps ? boxH - e.h : 0;
            pl.x0 = e.x;
            pl.x1 = e.x + qMax(e.w, 0.0);
            pl.prims = {firstPrim, out.prims.size()};
            pl.subs = {firstSub, out.subs.size()};
            anyGrowth = anyGrowth || pl.growth > 0;
            placed.push_back(pl);
        }
        if (anyGrowth) grown = qMax(grown, shiftBelowGrowth(out));
        if (b.grow) h = qMax(h, grown);
        for (size_t i : stretch) {
            Prim& p = out.prims[i];
            if (p.kind == PrimKind::Line && p.w == 0) p.h = float(h - p.y);
            if (p.kind == PrimKind::Rect) p.h = float(h - p.y);
        }
        out.height = h;
        return true;
    }

    // An element that grew (a wrapped memo, a long name) moves down what lies
    // below it across the same width, and what lies below that, so nothing
    // prints over it. Elements side by side on one line (a label and its
    // value, a row's columns) move together so the line stays a line. The
    // band's new bottom.
    double shiftBelowGrowth(Prepared& out) {
        order.resize(placed.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const Placed& pa = placed[a];
            const Placed& pb = placed[b];
            if (std::abs(pa.top - pb.top) > kEps) return pa.top < pb.top;
            return pa.x0 < pb.x0;
        });
        constexpr double kSideBySide = 1.0;  // mm between neighbours on one line
        double bottomNow = 0;
        size_t row = 0;
        while (row < order.size()) {
            size_t end = row + 1;
            while (end < order.size() && std::abs(placed[order[end]].top - placed[order[row]].top) <= kEps) ++end;
            for (size_t oi = row; oi < end; ++oi) {
                Placed& f = placed[order[oi]];
                for (size_t oj = 0; oj < row; ++oj) {
                    const Placed& e = placed[order[oj]];
                    if (e.growth <= 0 && e.shift <= 0) continue;
                    if (f.top < e.bottom - kEps || f.x1 <= e.x0 + kEps || f.x0 >= e.x1 - kEps) continue;
                    f.shift = qMax(f.shift, e.shift + e.growth);
                }
            }
            // Runs of neighbours (sorted by x) take the largest shift of the run.
            for (size_t a = row; a < end;) {
                size_t z = a + 1;
                double reach = placed[order[a]].x1, most = placed[order[a]].shift;
                while (z < end && placed[order[z]].x0 <= reach + kSideBySide) {
                    reach = qMax(reach, placed[order[z]].x1);
                    most = qMax(most, placed[order[z]].shift);
                    ++z;
                }
                for (size_t k = a; k < z; ++k) placed[order[k]].shift = most;
                a = z;
            }
            for (size_t oi = row; oi < end; ++oi) {
                Placed& f = placed[order[oi]];
                if (f.shift > 0) {
                    for (size_t k = f.prims.first; k < f.prims.second; ++k) {
                        Prim& q = out.prims[k];
                        q.y += float(f.shift);
                        if (q.kind == PrimKind::Text) q.ty += float(f.shift);
                    }
                    for (size_t k = f.subs.first; k < f.subs.second; ++k) {
                        if (out.subShift.size() < out.subs.size()) out.subShift.resize(out.subs.size(), 0.0);
                        out.subShift[k] = f.shift;
                    }
                }
                bottomNow = qMax(bottomNow, f.bottom + f.growth + f.shift);
            }
            row = end;
        }
        return bottomNow;
    }

    // Primitives of a prepared band (all, or a part of a split one) on the
    // current page, their top at atY; the page takes its texts, images and
    // barcodes along (an image or a barcode once per page).
    void place(const Prepared& pool, const std::vector<Prim>& prims, double atY) {
        if (dry) return;
        ReportPage& page = doc.pages.back();
        std::vector<Origin>* origins = checking() ? &pageOrigins.back() : nullptr;
        const float dy = float(atY);
        for (Prim q : prims) {
            q.y += dy;
            switch (q.kind) {
            case PrimKind::Text:
                q.ty += dy;
                if (origins) origins->push_back(pool.origins[q.ref]);
                page.texts.push_back(pool.texts[q.ref]);
                q.ref = uint32_t(page.texts.size() - 1);
                break;
            case PrimKind::Image: {
                const QImage& img = pool.images[q.ref];
                auto it = std::find_if(page.images.begin(), page.images.end(),
                                       [&](const QImage& i) { return i.cacheKey() == img.cacheKey(); });
                if (it == page.images.end()) it = page.images.insert(page.images.end(), img);
                q.ref = uint32_t(it - page.images.begin());
                break;
            }
            case PrimKind::Barcode: {
                const auto& shape = pool.barcodes[q.ref];
                auto it = std::find(page.barcodes.begin(), page.barcodes.end(), shape);
                if (it == page.barcodes.end()) it = page.barcodes.insert(page.barcodes.end(), shape);
                q.ref = uint32_t(it - page.barcodes.begin());
                break;
            }
            default: break;
            }
            if (origins && q.kind != PrimKind::Text) origins->push_back(Origin());
            page.prims.push_back(q);
        }
    }
    void place(const Prepared& p, double atY) { place(p, p.prims, atY); }

    // ---- pages -------------------------------------------------------------

    const Band* mainBand(BandType type) const {
        const int i = t.main.bandOf(type);
        return i < 0 ? nullptr : &t.main.bands[size_t(i)];
    }

    bool atTop() const { return y <= bodyTop + kEps; }
    bool fits(double h) const { return y + h <= bottom + kEps; }

    void resetScope(int scope, const SectionInfo* si, int fromGroup = -1) {
        if (si) {
            for (int i : si->accIdx) {
                const int s = defs[size_t(i)].scope;
                if (s == scope || (fromGroup >= 0 && s >= fromGroup)) accs[size_t(i)].reset();
            }
        } else {
            for (size_t i = 0; i < defs.size(); ++i)
                if (defs[i].scope == scope) accs[i].reset();
        }
    }

    size_t pagesSoFar() const { return pageBase + doc.pages.size(); }

    // Hands the finished pages before `limit` (and before any held page) to
    // the sink, in order, and drops them.
    void deliver(size_t limit) {
        if (!sink && !dry) return;
        for (size_t h : holds) limit = qMin(limit, h);
        if (limit <= pageBase) return;
        const size_t n = limit - pageBase;
        for (size_t i = 0; i < n; ++i) {
            if (checking()) checkOverlaps(int(pageBase + i + 1), doc.pages[i], pageOrigins[i]);
            if (sink && !dry) sink->page(doc, doc.pages[i], int(pageBase + i), knownPageCount);
        }
        doc.pages.erase(doc.pages.begin(), doc.pages.begin() + std::ptrdiff_t(n));
        if (checking()) pageOrigins.erase(pageOrigins.begin(), pageOrigins.begin() + std::ptrdiff_t(n));
        pageBase += n;
    }

    void startPage() {
        deliver(pagesSoFar());
        doc.pages.emplace_back();
        if (checking()) pageOrigins.emplace_back();
        ctx.pageNo = int(pagesSoFar());
        resetScope(kScopePage, nullptr);
        y = t.page.marginTop;
        bodyTop = y;
        inHeaders = true;
        Prepared p;
        if (const Band* ph = mainBand(BandType::PageHeader); ph && (ctx.pageNo > 1 || ph->printOnFirstPage)) {
            if (prepare(*ph, t.page.marginLeft, p)) {
                place(p, y);
                y += p.height;
            }
        }
        // Sections in progress repeat their column headings and the groups
        // that ask for it.
        for (Run* r : stack) {
            const Section& s = *r->info->sec;
            if (const int ch = s.bandOf(BandType::ColumnHeader); ch >= 0 && prepare(s.bands[size_t(ch)], r->xOff, p)) {
                place(p, y);
                y += p.height;
            }
            for (int g = 0; g < r->open; ++g) {
                const Group& grp = s.groups[size_t(g)];
                if (!grp.repeatHeader || grp.headerBand < 0) continue;
                if (prepare(s.bands[size_t(grp.headerBand)], r->xOff, p)) {
                    place(p, y);
                    y += p.height;
                }
            }
        }
        inHeaders = false;
        bodyTop = y;
    }

    void finishPage(bool last) {
        const Band* pf = mainBand(BandType::PageFooter);
        if (!pf) return;
        if (ctx.pageNo == 1 && !pf->printOnFirstPage) return;
        if (last && !pf->printOnLastPage) return;
        Prepared p;
        if (prepare(*pf, t.page.marginLeft, p)) place(p, t.page.height - t.page.marginBottom - pf->height);
    }

    void breakPage() {
        finishPage(false);
        startPage();
    }

    // A band of the body: moves to a new page when it does not fit, then
    // runs its sub-reports below it.
    void printBody(Run& r, int bandIndex, double keepWithNext = 0) {
        if (bandIndex < 0) return;
        const Section& s = *r.info->sec;
        const Band& b = s.bands[size_t(bandIndex)];
        const bool detail = b.type == BandType::Detail;
        if (detail && s.detailColumns > 1) {
            printAcross(r, b);
            return;
        }
        endRowOfColumns(r);
        // A detail row counts in its page's totals: added before the band is
        // drawn, so the band sees them, and moved with the row to a new page.
        std::vector<Accumulator> savedPage;
        if (detail) {
            for (int i : r.info->accIdx)
                if (defs[size_t(i)].scope == kScopePage) savedPage.push_back(accs[size_t(i)]);
            accumulate(*r.info, Feed::PageOnly);
        }
        Prepared p;
        if (!prepare(b, r.xOff, p)) return;
        const bool tooTall = p.height > bottom - bodyTop + kEps;
        if (!fits(p.height) && (!b.keepTogether || tooTall)) {
            // A band taller than a page, or one that may split, continues
            // on the next page rather than being cut off (where its lines
            // fall decides the parts, so the counting pass needs them too).
            if (p.skipped) {
                forceFull = true;
                prepare(b, r.xOff, p);
                forceFull = false;
            }
            placeSplit(p);
            for (const Element* e : p.subs) runSubreport(*e, r.xOff + e->x);
            return;
        }
        if (!fits(p.height + keepWithNext) && !atTop()) {
            if (detail) {
                size_t k = 0;
                for (int i : r.info->accIdx)
                    if (defs[size_t(i)].scope == kScopePage) accs[size_t(i)] = savedPage[k++];
            }
            breakPage();
            if (detail) accumulate(*r.info, Feed::PageOnly);
            if (!prepare(b, r.xOff, p)) return;
        }
        const double top = y;
        const size_t page = pagesSoFar();
        place(p, y);
        y += p.height;
        bool first = true;
        for (size_t k = 0; k < p.subs.size(); ++k) {
            const Element* e = p.subs[k];
            const double ey = e->y + (k < p.subShift.size() ? p.subShift[k] : 0.0);
            if (pagesSoFar() == page) y = first ? top + ey : qMax(y, top + ey);
            first = false;
            runSubreport(*e, r.xOff + e->x);
        }
        if (!p.subs.empty() && pagesSoFar() == page) y = qMax(y, top + p.height);
    }

    void endRowOfColumns(Run& r) {
        if (r.column == 0) return;
        y = qMax(y, r.rowTop + r.rowHeight);
        r.column = 0;
    }

    // A detail row in the next column; a new row of columns starts where a
    // row would, with the page break rules of a row.
    void printAcross(Run& r, const Band& b) {
        const Section& s = *r.info->sec;
        std::vector<Accumulator> savedPage;
        for (int i : r.info->accIdx)
            if (defs[size_t(i)].scope == kScopePage) savedPage.push_back(accs[size_t(i)]);
        accumulate(*r.info, Feed::PageOnly);
        Prepared p;
        if (!prepare(b, r.xOff + r.column * s.columnWidth, p)) return;
        if (r.column == 0) {
            if (!fits(p.height) && !atTop()) {
                size_t k = 0;
                for (int i : r.info->accIdx)
                    if (defs[size_t(i)].scope == kScopePage) accs[size_t(i)] = savedPage[k++];
                breakPage();
                accumulate(*r.info, Feed::PageOnly);
                if (!prepare(b, r.xOff, p)) return;
            }
            r.rowTop = y;
            r.rowHeight = 0;
        }
        place(p, r.rowTop);
        r.rowHeight = qMax(r.rowHeight, p.height);
        y = r.rowTop;
        if (++r.column == s.detailColumns) endRowOfColumns(r);
    }

    void placeSplit(Prepared& p) {
        double remaining = p.height;
        std::vector<Prim> rest = std::move(p.prims);
        for (int guard = 0; guard < 1000; ++guard) {
            const double cut = bottom - y;
            if (remaining <= cut + kEps || cut <= kEps) break;
            std::vector<Prim> part, later;
            for (Prim q : rest) {
                bool here;
                if (q.kind == PrimKind::Text) {
                    // Each line on its own: its box becomes the line's.
                    const double asc = fonts->ascent(q.font);
                    const double lh = fonts->lineHeight(q.font);
                    q.y = float(q.ty - asc);
                    q.h = float(lh);
                    here = q.ty - asc + lh <= cut + kEps;
                } else {
                    here = q.y < cut - kEps;
                }
                if (here) {
                    part.push_back(q);
                } else {
                    q.y -= float(cut);
                    if (q.kind == PrimKind::Text) q.ty -= float(cut);
                    later.push_back(q);
                }
            }
            // A line that straddles the cut moves down with its rest, so
            // the next part begins where that line began.
            double shift = cut;
            for (const Prim& q : later)
                if (q.kind == PrimKind::Text && q.y < 0) shift = qMin(shift, cut + q.y);
            if (shift < cut)
                for (Prim& q : later) {
                    q.y += float(cut - shift);
                    if (q.kind == PrimKind::Text) q.ty += float(cut - shift);
                }
            place(p, part, y);
            remaining -= shift;
            rest = std::move(later);
            breakPage();
        }
        place(p, rest, y);
        y += qMax(0.0, remaining);
    }

    void printColumnHeader(Run& r) {
        const Section& s = *r.info->sec;
        printBody(r, s.bandOf(BandType::ColumnHeader));
    }

    void accumulate(const SectionInfo& si, Feed feed) {
        for (int i : si.accIdx) {
            const AccDef& d = defs[size_t(i)];
            if ((d.scope == kScopePage) != (feed == Feed::PageOnly)) continue;
            accs[size_t(i)].add(d.expr->evaluateAggregateArgument(d.agg, ctx));
        }
    }

    void runRows(Run& r) {
        SectionInfo& si = *r.info;
        const Section& s = *si.sec;
        const int G = int(s.groups.size());
        const int pipe = s.pipelineIndex;
        const std::vector<int>& rows = *r.rows;
        const int detail = s.bandOf(BandType::Detail);
        const double detailH = detail >= 0 ? s.bands[size_t(detail)].height : 0;
        r.keys.assign(size_t(G), Value());
        r.open = 0;
        std::vector<Value> rowKeys(static_cast<size_t>(G));
        Snapshot snap;
        size_t pos = 0;
        for (;;) {
            const bool more = pos < rows.size();
            int level = 0;
            if (more) {
                ctx.rows[pipe] = rows[pos];
                for (int g = 0; g < G; ++g) rowKeys[size_t(g)] = s.groups[size_t(g)].byExpr.evaluate(ctx);
                level = r.open;
                for (int g = 0; g < r.open; ++g)
                    if (!valuesEqual(rowKeys[size_t(g)], r.keys[size_t(g)])) {
                        level = g;
                        break;
                    }
            }
            bool rolledBack = false;
            if (r.open > level) {
                if (pos > 0) ctx.rows[pipe] = rows[pos - 1];
                while (r.open > level) {
                    const int g = r.open - 1;
                    printBody(r, s.groups[size_t(g)].footerBand);
                    r.open = g;
                    if (snap.active && snap.group == g) {
                        snap.active = false;
                        holds.erase(std::find(holds.begin(), holds.end(), snap.pages - 1));
                        if (pagesSoFar() > snap.pages) {
                            // The group did not fit where it began: start it
                            // again on a page of its own.
                            doc.pages.resize(snap.pages - pageBase);
                            ReportPage& back = doc.pages.back();
                            back.prims.resize(snap.prims);
                            back.texts.resize(snap.texts);
                            back.images.resize(snap.images);
                            back.barcodes.resize(snap.barcodes);
                            if (checking()) {
                                pageOrigins.resize(snap.pages - pageBase);
                                pageOrigins.back().resize(snap.prims);
                            }
                            ctx.pageNo = int(pagesSoFar());
                            y = snap.y;
                            bodyTop = snap.bodyTop;
                            accs = snap.accs;
                            ctx.accumulators = accs.data();
                            r.keys = snap.keys;
                            r.open = snap.open;
                            pos = snap.pos;
                            breakPage();
                            rolledBack = true;
                            break;
                        }
                    }
                }
                if (rolledBack) continue;
                if (more) ctx.rows[pipe] = rows[pos];
            }
            if (!more) break;
            for (int g = r.open; g < G; ++g) {
                const Group& grp = s.groups[size_t(g)];
                if (grp.newPage && !atTop()) breakPage();
                if (grp.keepTogether && !snap.active && !atTop()) {
                    snap.active = true;
                    snap.group = g;
                    snap.pos = pos;
                    snap.pages = pagesSoFar();
                    holds.push_back(snap.pages - 1);
                    const ReportPage& back = doc.pages.back();
                    snap.prims = back.prims.size();
                    snap.texts = back.texts.size();
                    snap.images = back.images.size();
                    snap.barcodes = back.barcodes.size();
                    snap.y = y;
                    snap.bodyTop = bodyTop;
                    snap.accs = accs;
                    snap.keys = r.keys;
                    snap.open = r.open;
                }
                for (int i : si.accIdx)
                    if (defs[size_t(i)].scope >= g) accs[size_t(i)].reset();
                r.keys[size_t(g)] = rowKeys[size_t(g)];
                r.open = g + 1;
                // A group heading is not left alone at the foot of a page.
                printBody(r, grp.headerBand, detailH);
            }
            accumulate(si, Feed::AllButPage);
            printBody(r, detail);
            ++pos;
        }
        printBody(r, s.bandOf(BandType::Summary));
        endRowOfColumns(r);
    }

    void runSubreport(const Element& e, double xOff) {
        SectionInfo& si = infos[size_t(1 + e.subreportIndex)];
        const Section& s = *si.sec;
        const std::vector<int>* rows = &si.rows;
        if (!si.detailKeys.empty()) {
            auto it = si.rowsByKey.constFind(joinKey(si.masterKeys, ctx));
            if (it == si.rowsByKey.constEnd()) return;
            rows = &*it;
        }
        if (rows->empty()) return;
        const int pipe = s.pipelineIndex;
        const int savedRow = ctx.rows[pipe];
        Run r;
        r.info = &si;
        r.rows = rows;
        r.xOff = xOff;
        for (int i : si.accIdx)
            if (defs[size_t(i)].scope != kScopePage) accs[size_t(i)].reset();
        ctx.rows[pipe] = rows->front();
        printBody(r, s.bandOf(BandType::Title));
        stack.push_back(&r);
        printColumnHeader(r);
        runRows(r);
        stack.pop_back();
        ctx.rows[pipe] = savedRow;
    }

    void bind() {
        doc = ReportDocument();
        fonts = std::make_unique<FontBook>();
        imageCache.clear();
        barcodeCache.clear();
        defs.clear();
        stack.clear();
        issues.clear();
        issueKeys.clear();
        pageOrigins.clear();
        bandSections.clear();
        fixedBands.clear();
        smallerFonts.clear();
        printsPageCount = false;
        ctx = EvalContext();
        for (int i = 0; i < kPipelineCount; ++i) ctx.sets[i] = sets[i];
        const QDateTime when = now.isValid() ? now : QDateTime::currentDateTime();
        ctx.now = double(when.date().toJulianDay()) + when.time().msecsSinceStartOfDay() / 86400000.0;
        ctx.script = script;
        ctx.registry = &registry;

        infos.assign(1 + t.subreports.size(), SectionInfo());
        infos[0].sec = &t.main;
        for (size_t k = 0; k < t.subreports.size(); ++k) infos[1 + k].sec = &t.subreports[k];
        for (auto& si : infos) bindSection(si);
        for (size_t k = 1; k < infos.size(); ++k) indexSubreport(infos[k]);
        std::copy(std::begin(ctx.rows), std::end(ctx.rows), std::begin(startRows));

        doc.name = t.name;
        doc.title = t.title.isEmpty() ? t.name : t.title;
        doc.page = t.page;
        doc.fonts = fonts->fonts();
        const Band* pf = mainBand(BandType::PageFooter);
        bottom = t.page.height - t.page.marginBottom - (pf ? pf->height : 0);
    }

    // One pass over the rows: every page, or (streaming) each page handed
    // over once it is finished.
    void layout() {
        doc.pages.clear();
        pageOrigins.clear();
        pageBase = 0;
        holds.clear();
        stack.clear();
        accs.assign(defs.size(), Accumulator());
        ctx.accumulators = accs.data();
        ctx.pageNo = 0;
        std::copy(std::begin(startRows), std::end(startRows), std::begin(ctx.rows));

        Run main;
        main.info = &infos[0];
        main.rows = &infos[0].rows;
        main.xOff = t.page.marginLeft;
        if (!main.rows->empty()) ctx.rows[t.main.pipelineIndex] = main.rows->front();
        startPage();
        printBody(main, t.main.bandOf(BandType::Title));
        stack.push_back(&main);
        printColumnHeader(main);
        runRows(main);
        stack.pop_back();
        finishPage(true);
        deliver(pagesSoFar());
    }

    void endChecks() {
        if (!checking()) return;
        for (size_t i = 0; i < doc.pages.size(); ++i) checkOverlaps(int(pageBase + i + 1), doc.pages[i], pageOrigins[i]);
        pageOrigins.clear();
        if (fitMode == FitCheck::Fail && !issues.empty()) throw TemplateError(fitFailure());
    }

    ReportDocument run() {
        sink = nullptr;
        dry = false;
        bind();
        layout();
        endChecks();
        return std::move(doc);
    }

    int run(PageSink& out) {
        bind();
        sink = &out;
        knownPageCount = 0;
        try {
            if (printsPageCount) {
                // Count first, so that "page n of m" is right on page 1.
                dry = true;
                layout();
                knownPageCount = int(pagesSoFar());
                dry = false;
            }
            layout();
            if (!printsPageCount) knownPageCount = int(pagesSoFar());
            endChecks();
        } catch (...) {
            sink = nullptr;
            dry = false;
            throw;
        }
        sink = nullptr;
        const int pages = int(pagesSoFar());
        doc = ReportDocument();
        return pages;
    }
};

ReportEngine::ReportEngine(Template t, const ScriptFunctionRegistry& registry)
    : d_(std::make_unique<Impl>(std::move(t), registry)) {}
ReportEngine::~ReportEngine() = default;

const Template& ReportEngine::reportTemplate() const { return d_->t; }

void ReportEngine::setPipeline(int index, const brt::db::ResultSet* data) {
    if (index >= 0 && index < kPipelineCount) d_->sets[index] = data;
}

bool ReportEngine::setPipeline(const QString& name, const brt::db::ResultSet* data) {
    const int i = pipelineIndex(name);
    if (i < 0) return false;
    d_->sets[i] = data;
    return true;
}

void ReportEngine::setScriptContext(const ReportScriptContext* context) { d_->script = context; }
void ReportEngine::setImageFolder(const QString& folder) { d_->imageFolder = folder; }
void ReportEngine::setNow(const QDateTime& now) { d_->now = now; }
void ReportEngine::setLabelFitCheck(bool on) { d_->fitMode = on ? FitCheck::Fail : FitCheck::Off; }
void ReportEngine::setFitCheck(FitCheck mode) { d_->fitMode = mode; }
const std::vector<FitIssue>& ReportEngine::fitIssues() const { return d_->issues; }
void ReportEngine::setTextProbe(TextProbe probe) { d_->probe = std::move(probe); }

QString FitIssue::message() const {
    QString m = where + QStringLiteral(": ") + what + QStringLiteral(" '") + text + QStringLiteral("' ") + reason;
    if (kind == Kind::Overlap) m += QLatin1Char(' ') + other;
    if (page > 0) m += QStringLiteral(" (page %1)").arg(page);
    return m;
}

ReportDocument ReportEngine::run() { return d_->run(); }
int ReportEngine::run(PageSink& sink) { return d_->run(sink); }

QStringList ReportDocument::pageTexts(int pageIndex) const {
    QStringList out;
    const QString total = QString::number(pageCount());
    const ReportPage& page = pages[size_t(pageIndex)];
    for (const Prim& p : page.prims) {
        if (p.kind != PrimKind::Text) continue;
        QString s = page.texts[p.ref];
        if (p.flags & PrimPageCount) s.replace(QChar(kPageCountMark), total);
        out << s;
    }
    return out;
}

size_t ReportDocument::primitiveCount() const {
    size_t n = 0;
    for (const auto& p : pages) n += p.prims.size();
    return n;
}

}  // namespace brt::report
