#include "reporting/engine/ReportEngine.h"

#include "core/db/ResultSet.h"
#include "reporting/engine/ReportBarcode.h"
#include "reporting/engine/ReportFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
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

struct Prepared {
    double height = 0;
    std::vector<Prim> prims;  // y relative to the band's top
    std::vector<const Element*> subs;
};

struct Snapshot {
    bool active = false;
    int group = -1;
    size_t pos = 0;
    size_t pages = 0, prims = 0;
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
    bool checkLabels = false;

    // Per run.
    ReportDocument doc;
    std::unique_ptr<FontBook> fonts;
    QHash<QString, uint32_t> textIds;
    QHash<QString, int> imageIds, barcodeIds;
    EvalContext ctx;
    std::vector<AccDef> defs;
    std::vector<Accumulator> accs;
    std::vector<SectionInfo> infos;  // [0] main, [1 + k] sub-report k
    std::vector<Run*> stack;
    double y = 0, bodyTop = 0, bottom = 0;
    bool inHeaders = false;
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
                if (checkLabels) checkLabelFits(s, e, ew);
            }
        }
        si.rows = sortedRows(s);
    }

    // A fixed text wider than its cell would print cut off.
    void checkLabelFits(const Section& s, const Element& e, const QString& where) {
        if (e.type != ElementType::Label || e.wrap || e.w <= 0) return;
        const double avail = e.w - 2 * qMin(0.5, e.w / 10);
        QString norm = e.text;
        norm.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        for (const QString& line : norm.split(QLatin1Char('\n'))) {
            const double need = fonts->width(uint16_t(e.fontIndex), line);
            if (need > avail + kEps)
                bindFail(s, where,
                         QStringLiteral("label '%1' needs %2 mm, its cell is %3 mm")
                             .arg(line)
                             .arg(need, 0, 'f', 1)
                             .arg(avail, 0, 'f', 1));
        }
    }

    std::vector<int> sortedRows(const Section& s) {
        const int p = s.pipelineIndex;
        const brt::db::ResultSet* rs = sets[p];
        const int n = unopened(rs) ? 0 : rs->rowCount();
        std::vector<int> rows(static_cast<size_t>(n));
        std::iota(rows.begin(), rows.end(), 0);
        const size_t k = s.sort.size();
        if (k == 0 || n < 2) return rows;
        std::vector<Value> keys(size_t(n) * k);
        const int saved = ctx.rows[p];
        for (int i = 0; i < n; ++i) {
            ctx.rows[p] = i;
            for (size_t j = 0; j < k; ++j) keys[size_t(i) * k + j] = s.sort[j].expr.evaluate(ctx);
        }
        ctx.rows[p] = saved;
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            for (size_t j = 0; j < k; ++j) {
                const Value& x = keys[size_t(a) * k + j];
                const Value& y = keys[size_t(b) * k + j];
                int c;
                if (x.isText() && y.isText()) {
                    c = QString::compare(x.text, y.text, Qt::CaseInsensitive);
                    c = c < 0 ? -1 : (c > 0 ? 1 : 0);
                } else {
                    c = compareValues(x, y);
                }
                if (c != 0) return s.sort[j].descending ? c > 0 : c < 0;
            }
            return false;
        });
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

    uint32_t textId(const QString& s) {
        auto it = textIds.constFind(s);
        if (it != textIds.constEnd()) return *it;
        const uint32_t id = uint32_t(doc.texts.size());
        doc.texts.push_back(s);
        textIds.insert(s, id);
        return id;
    }

    int imageFromFile(const QString& name) {
        const QString key = QStringLiteral("f:") + name;
        if (auto it = imageIds.constFind(key); it != imageIds.constEnd()) return *it;
        int id = -1;
        const QString n = name.trimmed();
        // Only plain names inside the image folder: no folders, no way out.
        const bool plain = !n.isEmpty() && !n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\')) &&
                           !n.contains(QLatin1Char(':')) && n != QLatin1String("..") && n != QLatin1String(".");
        if (plain && !imageFolder.isEmpty()) {
            QImage img(QDir(imageFolder).filePath(n));
            if (!img.isNull()) {
                id = int(doc.images.size());
                doc.images.push_back(std::move(img));
            }
        }
        imageIds.insert(key, id);
        return id;
    }

    int imageFromBlob(const QByteArray& bytes) {
        if (bytes.isEmpty()) return -1;
        const QString key = QStringLiteral("b:%1:%2").arg(qHash(bytes)).arg(bytes.size());
        if (auto it = imageIds.constFind(key); it != imageIds.constEnd()) return *it;
        int id = -1;
        QImage img = QImage::fromData(bytes);
        if (!img.isNull()) {
            id = int(doc.images.size());
            doc.images.push_back(std::move(img));
        }
        imageIds.insert(key, id);
        return id;
    }

    int barcode(const Element& e, const QString& data) {
        const QString key = e.symbology + QLatin1Char('|') + (e.showText ? QLatin1Char('1') : QLatin1Char('0')) + data;
        if (auto it = barcodeIds.constFind(key); it != barcodeIds.constEnd()) return *it;
        int id = -1;
        if (auto shape = encodeBarcode(e.symbology, data, e.showText)) {
            id = int(doc.barcodes.size());
            doc.barcodes.push_back(std::move(*shape));
        }
        barcodeIds.insert(key, id);
        return id;
    }

    // ---- bands -------------------------------------------------------------

    QString elementText(const Element& e) {
        switch (e.type) {
        case ElementType::Label: return e.text;
        case ElementType::SysVar: {
            const QString date = formatDate(ctx.now, QStringLiteral("yyyy/mm/dd"));
            const QString time = formatDate(ctx.now, QStringLiteral("hh:nn:ss"));
            if (e.sysVar == QLatin1String("page")) return QString::number(ctx.pageNo);
            if (e.sysVar == QLatin1String("pageCount")) return QString(QChar(kPageCountMark));
            if (e.sysVar == QLatin1String("pageNofM"))
                return QStringLiteral("Page %1 of %2").arg(ctx.pageNo).arg(QChar(kPageCountMark));
            if (e.sysVar == QLatin1String("date")) return date;
            if (e.sysVar == QLatin1String("time")) return time;
            return date + QLatin1Char(' ') + time;
        }
        default: return displayText(e.expr.evaluate(ctx), e.format);
        }
    }

    void prepareText(const Element& e, double xOff, Prepared& out, double& bandH, std::vector<size_t>& stretch) {
        Q_UNUSED(stretch);
        const QString s = elementText(e);
        if (s.isEmpty()) return;
        const uint16_t f = uint16_t(e.fontIndex);
        const double pad = e.w > 0 ? qMin(0.5, e.w / 10) : 0;
        const double avail = e.w > 0 ? e.w - 2 * pad : 1e9;
        QStringList lines;
        if (s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'))) {
            QString norm = s;
            norm.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            norm.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            lines = norm.split(QLatin1Char('\n'));
            while (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();
        } else {
            lines << s;
        }
        if (e.wrap && e.w > 0) {
            QStringList wrapped;
            for (const QString& para : lines) wrapped += fonts->wrap(f, para, avail);
            lines = wrapped;
        }
        const double lh = fonts->lineHeight(f);
        const double asc = fonts->ascent(f);
        const double needed = lh * lines.size();
        double boxH = e.h > 0 ? e.h : needed;
        if (e.grow && needed > boxH) boxH = needed;
        bool clip = needed > boxH + kEps;
        double top = e.y;
        if (e.valign == VAlign::Middle) top += (boxH - needed) / 2;
        else if (e.valign == VAlign::Bottom) top += boxH - needed;
        const bool pageCount = s.contains(QChar(kPageCountMark));
        const size_t first = out.prims.size();
        for (int i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            if (line.isEmpty()) continue;
            const double w = fonts->width(f, line);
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
            p.ref = textId(line);
            p.color = e.color.rgba();
            if (pageCount) p.flags |= PrimPageCount;
            out.prims.push_back(p);
        }
        if (clip)
            for (size_t k = first; k < out.prims.size(); ++k) out.prims[k].flags |= PrimClip;
        bandH = qMax(bandH, e.y + boxH);
    }

    bool prepare(const Band& b, double xOff, Prepared& out) {
        out = Prepared();
        if (!b.when.empty() && !b.when.evaluate(ctx).toBool()) return false;
        double h = b.height;
        double grown = b.height;
        std::vector<size_t> stretch;
        for (const Element& e : b.elements) {
            if (!e.when.empty() && !e.when.evaluate(ctx).toBool()) continue;
            switch (e.type) {
            case ElementType::Label:
            case ElementType::Field:
            case ElementType::Expression:
            case ElementType::Memo:
            case ElementType::SysVar: prepareText(e, xOff, out, grown, stretch); break;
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
                int id = -1;
                if (!e.imageFile.isEmpty()) {
                    id = imageFromFile(e.imageFile);
                } else if (!e.imageFileExpr.isEmpty()) {
                    id = imageFromFile(e.expr.evaluate(ctx).toText());
                } else {
                    int p = -1, c = -1;
                    if (e.expr.isPlainField(&p, &c) && c >= 0) {
                        const brt::db::ResultSet* rs = sets[p];
                        const int row = ctx.rows[p];
                        if (rs && row >= 0 && row < rs->rowCount()) id = imageFromBlob(rs->value(row, c).toByteArray());
                    }
                }
                if (id < 0) break;
                const QImage& img = doc.images[size_t(id)];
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
                p.ref = uint32_t(id);
                out.prims.push_back(p);
                break;
            }
            case ElementType::Barcode: {
                const QString data = e.expr.evaluate(ctx).toText().trimmed();
                if (data.isEmpty()) break;
                const int id = barcode(e, data);
                if (id < 0) {
                    // Data that does not encode still shows as text.
                    Element t = e;
                    t.type = ElementType::Label;
                    t.text = data;
                    t.color = Qt::red;
                    prepareText(t, xOff, out, grown, stretch);
                    break;
                }
                Prim p;
                p.kind = PrimKind::Barcode;
                p.x = float(xOff + e.x);
                p.y = float(e.y);
                p.w = float(e.w);
                p.h = float(e.h);
                p.ref = uint32_t(id);
                p.color = e.color.rgba();
                out.prims.push_back(p);
                break;
            }
            case ElementType::SubReport: out.subs.push_back(&e); break;
            }
        }
        if (b.grow) h = qMax(h, grown);
        for (size_t i : stretch) {
            Prim& p = out.prims[i];
            if (p.kind == PrimKind::Line && p.w == 0) p.h = float(h - p.y);
            if (p.kind == PrimKind::Rect) p.h = float(h - p.y);
        }
        out.height = h;
        return true;
    }

    void place(const Prepared& p, double atY) {
        auto& prims = doc.pages.back().prims;
        const float dy = float(atY);
        for (Prim q : p.prims) {
            q.y += dy;
            if (q.kind == PrimKind::Text) q.ty += dy;
            prims.push_back(q);
        }
    }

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

    void startPage() {
        doc.pages.emplace_back();
        ctx.pageNo = int(doc.pages.size());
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
            // on the next page rather than being cut off.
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
        const size_t page = doc.pages.size();
        place(p, y);
        y += p.height;
        bool first = true;
        for (const Element* e : p.subs) {
            if (doc.pages.size() == page) y = first ? top + e->y : qMax(y, top + e->y);
            first = false;
            runSubreport(*e, r.xOff + e->x);
        }
        if (!p.subs.empty() && doc.pages.size() == page) y = qMax(y, top + p.height);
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
            Prepared part;
            std::vector<Prim> later;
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
                    part.prims.push_back(q);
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
            place(part, y);
            remaining -= shift;
            rest = std::move(later);
            breakPage();
        }
        Prepared last;
        last.prims = std::move(rest);
        place(last, y);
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
                        if (doc.pages.size() > snap.pages) {
                            // The group did not fit where it began: start it
                            // again on a page of its own.
                            doc.pages.resize(snap.pages);
                            doc.pages.back().prims.resize(snap.prims);
                            ctx.pageNo = int(doc.pages.size());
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
                    snap.pages = doc.pages.size();
                    snap.prims = doc.pages.back().prims.size();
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

    ReportDocument run() {
        doc = ReportDocument();
        fonts = std::make_unique<FontBook>();
        textIds.clear();
        imageIds.clear();
        barcodeIds.clear();
        defs.clear();
        stack.clear();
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
        accs.assign(defs.size(), Accumulator());
        ctx.accumulators = accs.data();

        doc.name = t.name;
        doc.title = t.title.isEmpty() ? t.name : t.title;
        doc.page = t.page;
        const Band* pf = mainBand(BandType::PageFooter);
        bottom = t.page.height - t.page.marginBottom - (pf ? pf->height : 0);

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
        doc.fonts = fonts->fonts();
        return std::move(doc);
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
void ReportEngine::setLabelFitCheck(bool on) { d_->checkLabels = on; }

ReportDocument ReportEngine::run() { return d_->run(); }

QStringList ReportDocument::pageTexts(int pageIndex) const {
    QStringList out;
    const QString total = QString::number(pageCount());
    for (const Prim& p : pages[size_t(pageIndex)].prims) {
        if (p.kind != PrimKind::Text) continue;
        QString s = texts[p.ref];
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
