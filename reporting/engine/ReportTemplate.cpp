/*
 * Turns the JSON text of a report template into a Template and back. loadTemplate checks the
 * format tag, works out page and default font, has a "table" expanded into bands, then passes the
 * main section and each subreport to readSection, which hands elements to readElement. Subreport
 * links are resolved last, by name. A Where goes down these calls and is narrowed on the way, so
 * that a TemplateError names the place. Expressions are compiled during the load, so a bad one
 * stops it there. saveTemplate leaves out many values that equal the reader's defaults, so both
 * sides must agree on them.
 */
#include "reporting/engine/ReportTemplate.h"

#include "reporting/engine/ReportScriptFunctions.h"
#include "reporting/engine/ReportTabular.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace brt::report {

// loadTemplate refuses a text whose "format" differs from this, so changing it makes templates
// already stored unreadable.
const char* const kTemplateFormatTag = "brantel-report";

namespace {

struct NamedBand {
    const char* name;
    BandType type;
};
// Used in both directions: readSection looks up the type by name, bandTypeName the name by type. A
// band type without a row here can't be loaded and would be saved with an empty type.
const NamedBand kBandTypes[] = {
    {"title", BandType::Title},          {"pageHeader", BandType::PageHeader},
    {"columnHeader", BandType::ColumnHeader}, {"groupHeader", BandType::GroupHeader},
    {"groupFooter", BandType::GroupFooter}, {"detail", BandType::Detail},
    {"summary", BandType::Summary},      {"pageFooter", BandType::PageFooter},
};

struct NamedElement {
    const char* name;
    ElementType type;
};
// Serves readElement and elementJson alike, so an element type needs its row here to be read and
// to get a "type" when saved. Names match by exact case.
const NamedElement kElementTypes[] = {
    {"label", ElementType::Label},   {"field", ElementType::Field},     {"expression", ElementType::Expression},
    {"memo", ElementType::Memo},     {"line", ElementType::Line},       {"box", ElementType::Box},
    {"image", ElementType::Image},   {"barcode", ElementType::Barcode}, {"sysvar", ElementType::SysVar},
    {"subreport", ElementType::SubReport},
};

// The names a "sysvar" element may ask for; readElement refuses others at load time.
const char* const kSysVars[] = {"page", "pageCount", "pageNofM", "date", "time", "dateTime"};

// Where a message comes from: "template RST013: band 'detail' element 3".
struct Where {
    QString tmpl;
    QString section;  // sub-report name, empty for the main report
    QString band;
    // Counted from 1 in messages; 0 means no element and leaves that piece out.
    int element = 0;
    // Also set to "detailColumns" or to a numbered group such as "group 2".
    QString part;  // "page", "table"
    // Joins the pieces that are set, the part ahead of the section: an error in the second group
    // of subreport Lines reads "template RST013: group 2: subreport 'Lines'".
    QString text() const {
        QString s = QStringLiteral("template %1").arg(tmpl);
        if (!part.isEmpty()) s += QStringLiteral(": ") + part;
        if (!section.isEmpty()) s += QStringLiteral(": subreport '%1'").arg(section);
        if (!band.isEmpty()) s += QStringLiteral(": band '%1'").arg(band);
        if (element > 0) s += QStringLiteral(" element %1").arg(element);
        return s;
    }
    // Because it is marked noreturn, functions such as readAlign and compileAt may end in a call
    // to it without a return value.
    [[noreturn]] void fail(const QString& what) const { throw TemplateError(text() + QStringLiteral(": ") + what); }
};

// Makes a misspelt property an error instead of a setting silently ignored. The comparison is
// case-sensitive, so "Width" does not pass for "width". A new property must be added to the
// caller's list as well as read.
void checkKeys(const QJsonObject& o, std::initializer_list<const char*> allowed, const Where& w) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed)
            if (it.key() == QLatin1String(a)) ok = true;
        if (!ok) w.fail(QStringLiteral("unknown property '%1'").arg(it.key()));
    }
}

// A missing key and an explicit null both give the default; a number written as text, such as "8",
// is refused and not converted. The other small readers below follow the same pattern.
double number(const QJsonObject& o, const char* key, double def, const Where& w) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return def;
    if (!v.isDouble()) w.fail(QStringLiteral("'%1' must be a number").arg(QLatin1String(key)));
    return v.toDouble();
}

bool flag(const QJsonObject& o, const char* key, bool def, const Where& w) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return def;
    if (!v.isBool()) w.fail(QStringLiteral("'%1' must be true or false").arg(QLatin1String(key)));
    return v.toBool();
}

QString string(const QJsonObject& o, const char* key, const Where& w, const QString& def = {}) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return def;
    if (!v.isString()) w.fail(QStringLiteral("'%1' must be a text").arg(QLatin1String(key)));
    return v.toString();
}

// A single text stands for a list of one, so "masterKeys": "OrderNo" equals ["OrderNo"]. One entry
// that isn't a text fails the whole list.
QStringList stringList(const QJsonObject& o, const char* key, const Where& w) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return {};
    if (v.isString()) return {v.toString()};
    if (!v.isArray()) w.fail(QStringLiteral("'%1' must be a list of texts").arg(QLatin1String(key)));
    QStringList out;
    for (const auto& x : v.toArray()) {
        if (!x.isString()) w.fail(QStringLiteral("'%1' must be a list of texts").arg(QLatin1String(key)));
        out << x.toString();
    }
    return out;
}

// An empty text counts as not given and yields the default; anything else must be a colour QColor
// can parse.
QColor color(const QJsonObject& o, const char* key, QColor def, const Where& w) {
    const QString s = string(o, key, w);
    if (s.isEmpty()) return def;
    QColor c = QColor::fromString(s);
    if (!c.isValid()) w.fail(QStringLiteral("'%1' is not a colour: '%2'").arg(QLatin1String(key), s));
    return c;
}

// Starts from the inherited font and replaces just what is given. The "font" object is applied
// first and the shortcuts after it, so with "font": {"size": 10} and "fontSize": 8 the result is
// 8. The chain runs from the template's font to the band's to the element's.
FontSpec readFont(const QJsonObject& o, const FontSpec& base, const Where& w) {
    FontSpec f = base;
    const QJsonValue v = o.value(QLatin1String("font"));
    if (v.isObject()) {
        const QJsonObject fo = v.toObject();
        checkKeys(fo, {"family", "size", "bold", "italic", "underline"}, w);
        f.family = string(fo, "family", w, f.family);
        f.size = number(fo, "size", f.size, w);
        f.bold = flag(fo, "bold", f.bold, w);
        f.italic = flag(fo, "italic", f.italic, w);
        f.underline = flag(fo, "underline", f.underline, w);
    } else if (!v.isUndefined()) {
        w.fail(QStringLiteral("'font' must be an object"));
    }
    // Shortcuts for the common cases.
    f.size = number(o, "fontSize", f.size, w);
    f.bold = flag(o, "bold", f.bold, w);
    f.italic = flag(o, "italic", f.italic, w);
    // Tested after both sources are merged, so an inherited size is covered too.
    if (f.size <= 0 || f.size > 200) w.fail(QStringLiteral("font size %1 is out of range").arg(f.size));
    return f;
}

// Accepts both spellings of centre; elementJson writes "center" back.
HAlign readAlign(const QJsonObject& o, const Where& w) {
    const QString s = string(o, "align", w, QStringLiteral("left"));
    if (s == QLatin1String("left")) return HAlign::Left;
    if (s == QLatin1String("center") || s == QLatin1String("centre")) return HAlign::Center;
    if (s == QLatin1String("right")) return HAlign::Right;
    w.fail(QStringLiteral("unknown alignment '%1'").arg(s));
}

VAlign readVAlign(const QJsonObject& o, const Where& w) {
    const QString s = string(o, "valign", w, QStringLiteral("top"));
    if (s == QLatin1String("top")) return VAlign::Top;
    if (s == QLatin1String("middle") || s == QLatin1String("center")) return VAlign::Middle;
    if (s == QLatin1String("bottom")) return VAlign::Bottom;
    w.fail(QStringLiteral("unknown vertical alignment '%1'").arg(s));
}

// Compiles against the standard script functions and turns an ExpressionError into a TemplateError
// that carries the place in the template.
Expression compileAt(const QString& src, const Where& w) {
    try {
        return Expression::compile(src, ScriptFunctionRegistry::standard());
    } catch (const ExpressionError& e) {
        w.fail(e.message());
    }
}

// A field name as an expression: "SQL02.Qty" keeps its pipeline.
QString fieldExpression(const QString& field) {
    // Only the first dot splits, and only after a prefix starting with SQL: "SQL02.Qty" becomes
    // "SQL02.[Qty]", while "Qty" becomes "[Qty]" and "Unit.Price" becomes "[Unit.Price]". The
    // brackets make the whole rest one field name.
    const int dot = int(field.indexOf(QLatin1Char('.')));
    if (dot > 0 && field.left(dot).startsWith(QLatin1String("SQL"), Qt::CaseInsensitive))
        return field.left(dot) + QStringLiteral(".[") + field.mid(dot + 1) + QLatin1Char(']');
    return QLatin1Char('[') + field + QLatin1Char(']');
}

// Reads the properties shared by the element types first, then those of its own type in the
// switch. The key list covers all types together, so a property that belongs to another type is
// accepted and has no effect.
Element readElement(const QJsonObject& o, const FontSpec& baseFont, const Where& w) {
    checkKeys(o, {"type", "x", "y", "w", "h", "text", "field", "expr", "format", "var", "align", "valign", "font",
                  "fontSize", "bold", "italic", "color", "wrap", "grow", "stretch", "pen", "fill", "frame",
                  "printWhen", "file", "fileExpr", "keepAspect", "symbology", "data", "showText", "report", "name"},
              w);
    Element e;
    const QString type = string(o, "type", w);
    bool known = false;
    for (const auto& t : kElementTypes)
        if (type == QLatin1String(t.name)) {
            // The type has to be known before the properties are read, since the defaults of
            // "wrap" and "grow" depend on it.
            e.type = t.type;
            known = true;
        }
    if (!known) w.fail(type.isEmpty() ? QStringLiteral("element has no type") : QStringLiteral("unknown element type '%1'").arg(type));
    e.x = number(o, "x", 0, w);
    e.y = number(o, "y", 0, w);
    e.w = number(o, "w", 0, w);
    e.h = number(o, "h", 0, w);
    e.format = string(o, "format", w);
    e.align = readAlign(o, w);
    e.valign = readVAlign(o, w);
    e.font = readFont(o, baseFont, w);
    e.color = color(o, "color", Qt::black, w);
    // Memos wrap and grow unless told otherwise, other elements don't. elementJson writes these
    // two flags only where they depart from this rule, so change both places together.
    e.wrap = flag(o, "wrap", e.type == ElementType::Memo, w);
    e.grow = flag(o, "grow", e.type == ElementType::Memo, w);
    e.stretch = flag(o, "stretch", false, w);
    // elementJson leaves out a pen of exactly this width; a new default here must be matched
    // there.
    e.pen = number(o, "pen", 0.2, w);
    const QString fill = string(o, "fill", w);
    // Naming a colour is what switches filling on, so the white default below is not reached.
    if (!fill.isEmpty()) {
        e.fill = true;
        e.fillColor = color(o, "fill", Qt::white, w);
    }
    e.frame = flag(o, "frame", true, w);
    e.printWhen = string(o, "printWhen", w);
    e.keepAspect = flag(o, "keepAspect", true, w);
    e.showText = flag(o, "showText", true, w);
    if (e.w < 0 || e.h < 0) w.fail(QStringLiteral("negative size"));

    switch (e.type) {
    case ElementType::Label: e.text = string(o, "text", w); break;
    case ElementType::Field:
        // The name is kept as written for saving, while the bracketed form goes into the compiled
        // expression.
        e.text = string(o, "field", w);
        if (e.text.isEmpty()) w.fail(QStringLiteral("field element without 'field'"));
        e.expr = compileAt(fieldExpression(e.text), w);
        break;
    case ElementType::Expression:
    case ElementType::Memo:
        e.text = string(o, "expr", w);
        // "expr" wins when a memo has both; "text" is looked at only when "expr" is missing or
        // empty.
        if (e.text.isEmpty() && o.contains(QLatin1String("text")) && e.type == ElementType::Memo) {
            // A memo may hold fixed text.
            QString t = string(o, "text", w);
            t.replace(QLatin1Char('\''), QLatin1String("''"));
            // The fixed text becomes a quoted literal with its quotes doubled, so It's turns into
            // 'It''s' and compiles like any other expression. Saving therefore writes it as
            // "expr", not as "text".
            e.text = QLatin1Char('\'') + t + QLatin1Char('\'');
        }
        if (e.text.isEmpty()) w.fail(QStringLiteral("%1 element without 'expr'").arg(type));
        e.expr = compileAt(e.text, w);
        break;
    case ElementType::SysVar: {
        e.sysVar = string(o, "var", w);
        bool ok = false;
        for (const char* v : kSysVars)
            if (e.sysVar == QLatin1String(v)) ok = true;
        if (!ok) w.fail(QStringLiteral("unknown system variable '%1'").arg(e.sysVar));
        break;
    }
    case ElementType::Image:
        e.imageField = string(o, "field", w);
        e.imageFile = string(o, "file", w);
        e.imageFileExpr = string(o, "fileExpr", w);
        // Adds up the three empty tests as 0 or 1. With only "file" given the sum is 1 + 0 + 1 =
        // 2, which passes; none given makes 3 and two given make 1, and both fail.
        if (e.imageField.isEmpty() + e.imageFile.isEmpty() + e.imageFileExpr.isEmpty() != 2)
            w.fail(QStringLiteral("image element needs exactly one of 'field', 'file' and 'fileExpr'"));
        // Field and file expression share e.expr. The test above lets only one of them through, so
        // neither overwrites the other.
        if (!e.imageField.isEmpty()) e.expr = compileAt(fieldExpression(e.imageField), w);
        if (!e.imageFileExpr.isEmpty()) e.expr = compileAt(e.imageFileExpr, w);
        break;
    case ElementType::Barcode:
        e.symbology = string(o, "symbology", w, QStringLiteral("code128")).toLower();
        // The data is compiled as an expression, so fixed content has to be a quoted literal.
        e.text = string(o, "data", w);
        if (e.text.isEmpty()) w.fail(QStringLiteral("barcode element without 'data'"));
        e.expr = compileAt(e.text, w);
        break;
    case ElementType::SubReport:
        // Only the name is stored here. The subreport may not have been read yet, so loadTemplate
        // sets the index once all of them are in.
        e.subreport = string(o, "report", w);
        if (e.subreport.isEmpty()) w.fail(QStringLiteral("subreport element without 'report'"));
        break;
    case ElementType::Line:
    case ElementType::Box: break;
    }
    // Without a condition e.when stays as constructed.
    if (!e.printWhen.isEmpty()) e.when = compileAt(e.printWhen, w);
    return e;
}

// Gives the zero-based index, so "sql02" yields 1, or -1 for an unknown name. The loop runs to
// kPipelineCount, so the table must hold at least that many names.
int pipelineNumber(const QString& name) {
    static const char* const kNames[] = {"SQL01", "SQL02", "SQL03", "SQL04", "SQL05"};
    for (int i = 0; i < kPipelineCount; ++i)
        if (name.compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Reads what the main report and a subreport have in common. The order matters: groups go in
// before bands, because a group band stores the index of its group and the group the index of its
// band.
void readSection(const QJsonObject& o, Section& s, const FontSpec& font, Where w, bool isMain) {
    // The main section is the root object, whose keys loadTemplate has already checked against a
    // longer list.
    if (!isMain) {
        checkKeys(o, {"name", "pipeline", "masterKeys", "detailKeys", "sort", "groups", "bands", "detailColumns"}, w);
        s.name = string(o, "name", w);
        s.pipeline = string(o, "pipeline", w);
        s.masterKeys = stringList(o, "masterKeys", w);
        s.detailKeys = stringList(o, "detailKeys", w);
        // Both lists need the same length: two master keys and one detail key stop the load, as do
        // master keys alone.
        if (s.masterKeys.size() != s.detailKeys.size())
            w.fail(QStringLiteral("%1 master keys but %2 detail keys").arg(s.masterKeys.size()).arg(s.detailKeys.size()));
    } else {
        // sectionJson leaves the main pipeline out when it is SQL01 and relies on this default.
        s.pipeline = string(o, "pipeline", w, QStringLiteral("SQL01"));
    }
    if (o.contains(QLatin1String("detailColumns"))) {
        const QJsonObject dc = o.value(QLatin1String("detailColumns")).toObject();
        Where cw = w;
        cw.part = QStringLiteral("detailColumns");
        checkKeys(dc, {"count", "width"}, cw);
        // The fraction is cut off before the range test, so 2.7 gives 2 columns and 0.9 gives 0,
        // which fails.
        s.detailColumns = int(number(dc, "count", 1, cw));
        s.columnWidth = number(dc, "width", 0, cw);
        if (s.detailColumns < 1 || s.detailColumns > 50) cw.fail(QStringLiteral("count is 1 to 50"));
        // A single column needs no width; from two on it must be above zero.
        if (s.detailColumns > 1 && s.columnWidth <= 0) cw.fail(QStringLiteral("needs the width of a column"));
    }
    s.pipelineIndex = pipelineNumber(s.pipeline);
    if (s.pipelineIndex < 0) w.fail(QStringLiteral("unknown pipeline '%1' (SQL01 to SQL05)").arg(s.pipeline));
    // Index 0 is SQL01. The main report isn't held to it and may name any of the five.
    if (!isMain && s.pipelineIndex == 0) w.fail(QStringLiteral("a subreport reads SQL02 to SQL05, not SQL01"));

    for (const auto& v : o.value(QLatin1String("sort")).toArray()) {
        SortKey k;
        // The short form "sort": ["Dept"] sorts ascending; descending order needs {"by": "Dept",
        // "desc": true}. sectionJson writes the object form for both.
        if (v.isString()) {
            k.by = v.toString();
        } else {
            const QJsonObject ko = v.toObject();
            checkKeys(ko, {"by", "desc"}, w);
            k.by = string(ko, "by", w);
            k.descending = flag(ko, "desc", false, w);
        }
        if (k.by.isEmpty()) w.fail(QStringLiteral("sort key without 'by'"));
        k.expr = compileAt(k.by, w);
        s.sort.push_back(std::move(k));
    }
    QSet<QString> groupNames;
    int groupNo = 0;
    for (const auto& v : o.value(QLatin1String("groups")).toArray()) {
        const QJsonObject go = v.toObject();
        Where gw = w;
        gw.part = QStringLiteral("group %1").arg(++groupNo);
        checkKeys(go, {"name", "by", "newPage", "repeatHeader", "keepTogether"}, gw);
        Group g;
        g.by = string(go, "by", gw);
        // An unnamed group takes its expression as its name, so a band can link to {"by": "Dept"}
        // with "group": "Dept".
        g.name = string(go, "name", gw, g.by);
        if (g.by.isEmpty()) gw.fail(QStringLiteral("group '%1' without 'by'").arg(g.name));
        // Names are compared in upper case because bands find their group regardless of case;
        // "Dept" and "DEPT" would otherwise be ambiguous.
        if (groupNames.contains(g.name.toUpper())) gw.fail(QStringLiteral("group '%1' is defined twice").arg(g.name));
        groupNames.insert(g.name.toUpper());
        g.newPage = flag(go, "newPage", false, gw);
        g.repeatHeader = flag(go, "repeatHeader", false, gw);
        g.keepTogether = flag(go, "keepTogether", false, gw);
        g.byExpr = compileAt(g.by, gw);
        s.groups.push_back(std::move(g));
    }
    for (const auto& v : o.value(QLatin1String("bands")).toArray()) {
        const QJsonObject bo = v.toObject();
        Band b;
        Where bw = w;
        const QString type = bo.value(QLatin1String("type")).toString();
        bool known = false;
        for (const auto& t : kBandTypes)
            if (type == QLatin1String(t.name)) {
                b.type = t.type;
                known = true;
            }
        // Read without a type check, just to have a name for messages until the label is known. It
        // falls back on the type text.
        bw.band = bo.value(QLatin1String("name")).toString();
        if (bw.band.isEmpty()) bw.band = type;
        if (!known) bw.fail(type.isEmpty() ? QStringLiteral("band has no type") : QStringLiteral("unknown band type '%1'").arg(type));
        checkKeys(bo, {"type", "name", "group", "height", "grow", "keepTogether", "printOnFirstPage", "printOnLastPage",
                       "printWhen", "elements", "font", "fontSize", "bold"},
                  bw);
        b.group = string(bo, "group", bw);
        // bandLabel builds on type and group, so both must be set before this. An explicit "name"
        // then replaces the label.
        b.name = bandLabel(b);
        if (bo.contains(QLatin1String("name"))) b.name = string(bo, "name", bw);
        bw.band = b.name;
        b.height = number(bo, "height", 5, bw);
        b.grow = flag(bo, "grow", true, bw);
        // True by default for bands, whereas the group property of the same name defaults to
        // false.
        b.keepTogether = flag(bo, "keepTogether", true, bw);
        b.printOnFirstPage = flag(bo, "printOnFirstPage", true, bw);
        b.printOnLastPage = flag(bo, "printOnLastPage", true, bw);
        b.printWhen = string(bo, "printWhen", bw);
        if (!b.printWhen.isEmpty()) b.when = compileAt(b.printWhen, bw);
        if (!isMain && (b.type == BandType::PageHeader || b.type == BandType::PageFooter))
            bw.fail(QStringLiteral("page bands belong to the main report"));
        const bool groupBand = b.type == BandType::GroupHeader || b.type == BandType::GroupFooter;
        if (groupBand) {
            if (b.group.isEmpty()) bw.fail(QStringLiteral("group band without 'group'"));
            for (int i = 0; i < int(s.groups.size()); ++i)
                if (s.groups[size_t(i)].name.compare(b.group, Qt::CaseInsensitive) == 0) b.groupIndex = i;
            if (b.groupIndex < 0) bw.fail(QStringLiteral("links to group '%1', which is not defined").arg(b.group));
            Group& g = s.groups[size_t(b.groupIndex)];
            // Refers to the group's own index field, so the assignment below records the band in
            // the group. This holds because no group is added while bands are read.
            int& slot = b.type == BandType::GroupHeader ? g.headerBand : g.footerBand;
            if (slot >= 0) bw.fail(QStringLiteral("group '%1' has two %2 bands").arg(g.name, type));
            // The band's future index: it is appended at the end of this pass, and nothing may be
            // pushed to s.bands in between.
            slot = int(s.bands.size());
        } else {
            if (!b.group.isEmpty()) bw.fail(QStringLiteral("only group bands link to a group"));
            // The band itself isn't in the list yet, so a hit means an earlier one. Each type
            // other than the group bands may occur once in a section.
            if (s.bandOf(b.type) >= 0) bw.fail(QStringLiteral("a second '%1' band").arg(type));
        }
        // The band doesn't keep this font; it only serves as the base for its elements, which
        // store the merged result.
        const FontSpec bandFont = readFont(bo, font, bw);
        int n = 0;
        for (const auto& ev : bo.value(QLatin1String("elements")).toArray()) {
            Where ew = bw;
            ew.element = ++n;
            if (!ev.isObject()) ew.fail(QStringLiteral("an element is an object"));
            b.elements.push_back(readElement(ev.toObject(), bandFont, ew));
        }
        s.bands.push_back(std::move(b));
    }
    // Refuses only a main report with no bands at all. One without a detail band loads, and a
    // subreport may even be empty.
    if (s.bandOf(BandType::Detail) < 0 && isMain && s.bands.empty()) w.fail(QStringLiteral("the report has no bands"));
}

// Family and size are written only where they differ from the base, so a later change of the
// template's font still reaches elements that followed it.
QJsonObject fontJson(const FontSpec& f, const FontSpec& base) {
    QJsonObject o;
    if (f.family != base.family) o[QStringLiteral("family")] = f.family;
    if (f.size != base.size) o[QStringLiteral("size")] = f.size;
    if (f.bold) o[QStringLiteral("bold")] = true;
    if (f.italic) o[QStringLiteral("italic")] = true;
    if (f.underline) o[QStringLiteral("underline")] = true;
    return o;
}

// The counterpart of readElement. Position and size are always written; most other properties only
// when they differ from what readElement would assume.
QJsonObject elementJson(const Element& e, const FontSpec& base) {
    QJsonObject o;
    for (const auto& t : kElementTypes)
        if (t.type == e.type) o[QStringLiteral("type")] = QLatin1String(t.name);
    o[QStringLiteral("x")] = e.x;
    o[QStringLiteral("y")] = e.y;
    o[QStringLiteral("w")] = e.w;
    o[QStringLiteral("h")] = e.h;
    switch (e.type) {
    case ElementType::Label: o[QStringLiteral("text")] = e.text; break;
    case ElementType::Field: o[QStringLiteral("field")] = e.text; break;
    case ElementType::Expression:
    case ElementType::Memo: o[QStringLiteral("expr")] = e.text; break;
    case ElementType::SysVar: o[QStringLiteral("var")] = e.sysVar; break;
    case ElementType::Image:
        if (!e.imageField.isEmpty()) o[QStringLiteral("field")] = e.imageField;
        if (!e.imageFile.isEmpty()) o[QStringLiteral("file")] = e.imageFile;
        if (!e.imageFileExpr.isEmpty()) o[QStringLiteral("fileExpr")] = e.imageFileExpr;
        if (!e.keepAspect) o[QStringLiteral("keepAspect")] = false;
        break;
    case ElementType::Barcode:
        o[QStringLiteral("symbology")] = e.symbology;
        o[QStringLiteral("data")] = e.text;
        if (!e.showText) o[QStringLiteral("showText")] = false;
        break;
    case ElementType::SubReport: o[QStringLiteral("report")] = e.subreport; break;
    case ElementType::Line:
    case ElementType::Box: break;
    }
    if (!e.format.isEmpty()) o[QStringLiteral("format")] = e.format;
    if (e.align == HAlign::Center) o[QStringLiteral("align")] = QStringLiteral("center");
    if (e.align == HAlign::Right) o[QStringLiteral("align")] = QStringLiteral("right");
    if (e.valign == VAlign::Middle) o[QStringLiteral("valign")] = QStringLiteral("middle");
    if (e.valign == VAlign::Bottom) o[QStringLiteral("valign")] = QStringLiteral("bottom");
    const QJsonObject f = fontJson(e.font, base);
    if (!f.isEmpty()) o[QStringLiteral("font")] = f;
    if (e.color != QColor(Qt::black)) o[QStringLiteral("color")] = e.color.name();
    const bool memo = e.type == ElementType::Memo;
    if (e.wrap != memo) o[QStringLiteral("wrap")] = e.wrap;
    if (e.grow != memo) o[QStringLiteral("grow")] = e.grow;
    if (e.stretch) o[QStringLiteral("stretch")] = true;
    if (e.pen != 0.2) o[QStringLiteral("pen")] = e.pen;
    if (e.fill) o[QStringLiteral("fill")] = e.fillColor.name();
    if (!e.frame) o[QStringLiteral("frame")] = false;
    if (!e.printWhen.isEmpty()) o[QStringLiteral("printWhen")] = e.printWhen;
    return o;
}

// The counterpart of readSection. A section that came from a "table" is written as its expanded
// groups and bands, as the shorthand is not kept.
QJsonObject sectionJson(const Section& s, const FontSpec& base, bool isMain) {
    QJsonObject o;
    if (!isMain) {
        o[QStringLiteral("name")] = s.name;
        o[QStringLiteral("pipeline")] = s.pipeline;
        o[QStringLiteral("masterKeys")] = QJsonArray::fromStringList(s.masterKeys);
        o[QStringLiteral("detailKeys")] = QJsonArray::fromStringList(s.detailKeys);
    } else if (s.pipeline.compare(QLatin1String("SQL01"), Qt::CaseInsensitive) != 0) {
        o[QStringLiteral("pipeline")] = s.pipeline;
    }
    // Fewer than two columns is the default, so neither count nor width is written.
    if (s.detailColumns > 1)
        o[QStringLiteral("detailColumns")] = QJsonObject{{QStringLiteral("count"), s.detailColumns},
                                                         {QStringLiteral("width"), s.columnWidth}};
    if (!s.sort.empty()) {
        QJsonArray a;
        for (const auto& k : s.sort) {
            QJsonObject ko;
            ko[QStringLiteral("by")] = k.by;
            if (k.descending) ko[QStringLiteral("desc")] = true;
            a.append(ko);
        }
        o[QStringLiteral("sort")] = a;
    }
    if (!s.groups.empty()) {
        QJsonArray a;
        for (const auto& g : s.groups) {
            QJsonObject go;
            go[QStringLiteral("name")] = g.name;
            go[QStringLiteral("by")] = g.by;
            if (g.newPage) go[QStringLiteral("newPage")] = true;
            if (g.repeatHeader) go[QStringLiteral("repeatHeader")] = true;
            if (g.keepTogether) go[QStringLiteral("keepTogether")] = true;
            a.append(go);
        }
        o[QStringLiteral("groups")] = a;
    }
    QJsonArray bands;
    for (const auto& b : s.bands) {
        QJsonObject bo;
        bo[QStringLiteral("type")] = bandTypeName(b.type);
        if (!b.group.isEmpty()) bo[QStringLiteral("group")] = b.group;
        // A name equal to the label is left out, since readSection builds the same one from type
        // and group.
        if (b.name != bandLabel(b)) bo[QStringLiteral("name")] = b.name;
        bo[QStringLiteral("height")] = b.height;
        // These four flags default to true in readSection, so only false needs writing.
        if (!b.grow) bo[QStringLiteral("grow")] = false;
        if (!b.keepTogether) bo[QStringLiteral("keepTogether")] = false;
        if (!b.printOnFirstPage) bo[QStringLiteral("printOnFirstPage")] = false;
        if (!b.printOnLastPage) bo[QStringLiteral("printOnLastPage")] = false;
        if (!b.printWhen.isEmpty()) bo[QStringLiteral("printWhen")] = b.printWhen;
        QJsonArray els;
        // The base is the template's font, not a band's: the saved band has no font entry, so each
        // element must carry what it took from its band.
        for (const auto& e : b.elements) els.append(elementJson(e, base));
        bo[QStringLiteral("elements")] = els;
        bands.append(bo);
    }
    o[QStringLiteral("bands")] = bands;
    return o;
}

}  // namespace

// Returns the index of the first band of the type, or -1. Several groups can each have a header
// and footer, so for those use the index held in the group.
int Section::bandOf(BandType t) const {
    for (int i = 0; i < int(bands.size()); ++i)
        if (bands[size_t(i)].type == t) return i;
    return -1;
}

QString bandTypeName(BandType t) {
    for (const auto& b : kBandTypes)
        if (b.type == t) return QLatin1String(b.name);
    return {};
}

// Gives "groupHeader Dept" for a group band and the bare type name for others. readSection uses it
// as the default name and sectionJson to tell whether a name was given.
QString bandLabel(const Band& b) {
    if (b.type == BandType::GroupHeader || b.type == BandType::GroupFooter)
        return bandTypeName(b.type) + QLatin1Char(' ') + b.group;
    return bandTypeName(b.type);
}

// The steps build on each other: the page gives the width the table expansion needs, the default
// font feeds the sections, and links wait until all subreports are read. The first error ends the
// load with a TemplateError.
Template loadTemplate(const QByteArray& text, const QString& nameForMessages) {
    Where w;
    w.tmpl = nameForMessages.isEmpty() ? QStringLiteral("(unnamed)") : nameForMessages;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    if (err.error != QJsonParseError::NoError)
        w.fail(QStringLiteral("not a template text: %1 at offset %2").arg(err.errorString()).arg(err.offset));
    if (!doc.isObject()) w.fail(QStringLiteral("not a template text: no object"));
    // A copy that can be changed, as expanding a "table" rewrites it.
    QJsonObject root = doc.object();
    // The template's own name appears in messages only if the caller gave none.
    if (nameForMessages.isEmpty() && root.value(QLatin1String("name")).isString())
        w.tmpl = root.value(QLatin1String("name")).toString();
    // Tested ahead of the keys, so that some other JSON text is reported as not being a template
    // and not for its first unknown property.
    if (root.value(QLatin1String("format")).toString() != QLatin1String(kTemplateFormatTag))
        w.fail(QStringLiteral("not a template text: 'format' is not \"%1\"").arg(QLatin1String(kTemplateFormatTag)));
    // A missing version counts as 1, the only one accepted.
    const int version = root.value(QLatin1String("version")).toInt(1);
    if (version != 1) w.fail(QStringLiteral("version %1 is not supported").arg(version));
    checkKeys(root, {"format", "version", "name", "title", "page", "font", "pipeline", "sort", "groups", "bands", "detailColumns",
                     "subreports", "table"},
              w);

    Template t;
    t.name = string(root, "name", w);
    t.title = string(root, "title", w);
    // Without a "page" this is an empty object, which leads to A4 portrait with the margins
    // PageSetup starts with.
    const QJsonObject page = root.value(QLatin1String("page")).toObject();
    {
        Where pw = w;
        pw.part = QStringLiteral("page");
        checkKeys(page, {"paper", "orientation", "width", "height", "margins"}, pw);
        PageSetup& p = t.page;
        p.paper = string(page, "paper", pw, QStringLiteral("A4"));
        // The underscore keeps the paper width apart from pw, the place for messages. Both sizes
        // are in millimetres and upright, before the orientation is applied.
        double pw_ = 0, ph = 0;
        if (p.paper.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0) { pw_ = 210; ph = 297; }
        else if (p.paper.compare(QLatin1String("A5"), Qt::CaseInsensitive) == 0) { pw_ = 148; ph = 210; }
        else if (p.paper.compare(QLatin1String("A3"), Qt::CaseInsensitive) == 0) { pw_ = 297; ph = 420; }
        else if (p.paper.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0) { pw_ = 215.9; ph = 279.4; }
        else if (p.paper.compare(QLatin1String("Legal"), Qt::CaseInsensitive) == 0) { pw_ = 215.9; ph = 355.6; }
        else if (p.paper.compare(QLatin1String("custom"), Qt::CaseInsensitive) == 0) {
            pw_ = number(page, "width", 0, pw);
            ph = number(page, "height", 0, pw);
            if (pw_ < 20 || ph < 20 || pw_ > 5000 || ph > 5000) pw.fail(QStringLiteral("custom paper needs a width and height of 20 to 5000 mm"));
        } else {
            pw.fail(QStringLiteral("unknown paper '%1'").arg(p.paper));
        }
        const QString orient = string(page, "orientation", pw, QStringLiteral("portrait"));
        if (orient == QLatin1String("landscape")) p.landscape = true;
        else if (orient != QLatin1String("portrait")) pw.fail(QStringLiteral("unknown orientation '%1'").arg(orient));
        // Landscape swaps the sides, so A4 becomes 297 wide and 210 high. The same goes for custom
        // paper, whose sides are given as for portrait.
        p.width = p.landscape ? ph : pw_;
        p.height = p.landscape ? pw_ : ph;
        const QJsonValue m = page.value(QLatin1String("margins"));
        if (m.isDouble()) {
            // One number sets all four sides.
            p.marginLeft = p.marginTop = p.marginRight = p.marginBottom = m.toDouble();
        } else if (m.isArray()) {
            const QJsonArray a = m.toArray();
            if (a.size() != 4) pw.fail(QStringLiteral("margins are [left, top, right, bottom]"));
            p.marginLeft = a[0].toDouble();
            p.marginTop = a[1].toDouble();
            p.marginRight = a[2].toDouble();
            p.marginBottom = a[3].toDouble();
        } else if (!m.isUndefined()) {
            pw.fail(QStringLiteral("margins are [left, top, right, bottom]"));
        }
        // Some printable space must remain: on A4 portrait, left and right margins of 105 each add
        // up to 210 and are refused.
        if (p.marginLeft + p.marginRight >= p.width || p.marginTop + p.marginBottom >= p.height)
            pw.fail(QStringLiteral("the margins leave no room on the paper"));
    }
    t.defaultFont = readFont(root, FontSpec(), w);

    if (root.contains(QLatin1String("table"))) {
        // The expansion produces "bands", so a template that has both would have two sources for
        // the same thing.
        if (root.contains(QLatin1String("bands")))
            w.fail(QStringLiteral("a template has either 'table' or 'bands'"));
        Where tw = w;
        tw.part = QStringLiteral("table");
        try {
            // Must run before readSection, which reads the bands and groups this puts into root.
            // The width is what the margins leave: 210 with 10 on either side gives 190.
            expandTabularShorthand(root, t.page.width - t.page.marginLeft - t.page.marginRight);
        } catch (const TemplateError& e) {
            // The expansion doesn't get a Where, so its error is thrown again with the template
            // and "table" in front.
            tw.fail(e.message());
        }
    }
    readSection(root, t.main, t.defaultFont, w, true);

    QSet<QString> subNames;
    for (const auto& v : root.value(QLatin1String("subreports")).toArray()) {
        Section s;
        Where sw = w;
        const QJsonObject so = v.toObject();
        sw.section = so.value(QLatin1String("name")).toString();
        if (sw.section.isEmpty()) sw.fail(QStringLiteral("subreport without 'name'"));
        // Links ignore case, so names that differ only in case count as the same. This also means
        // that the search below finds at most one match.
        if (subNames.contains(sw.section.toUpper())) sw.fail(QStringLiteral("defined twice"));
        subNames.insert(sw.section.toUpper());
        readSection(so, s, t.defaultFont, sw, false);
        t.subreports.push_back(std::move(s));
    }
    // Sub-report links by name, independent of order.
    auto link = [&](Section& sec) {
        // Runs after the subreports are all stored, so the list no longer changes and the index
        // stays valid.
        for (auto& b : sec.bands) {
            for (size_t i = 0; i < b.elements.size(); ++i) {
                Element& e = b.elements[i];
                if (e.type != ElementType::SubReport) continue;
                for (int k = 0; k < int(t.subreports.size()); ++k)
                    if (t.subreports[size_t(k)].name.compare(e.subreport, Qt::CaseInsensitive) == 0) e.subreportIndex = k;
                if (e.subreportIndex < 0) {
                    Where ew = w;
                    ew.section = sec.name;
                    ew.band = b.name;
                    ew.element = int(i) + 1;
                    ew.fail(QStringLiteral("links to subreport '%1', which is not defined").arg(e.subreport));
                }
                // Links are looked up in subreports too, but one found there stops the load; only
                // the main report may hold subreport elements.
                if (&sec != &t.main) {
                    Where ew = w;
                    ew.section = sec.name;
                    ew.band = b.name;
                    ew.element = int(i) + 1;
                    ew.fail(QStringLiteral("subreports nest one level deep"));
                }
            }
        }
    };
    link(t.main);
    for (auto& s : t.subreports) link(s);
    // Comes last so that the template's own name has priority over the caller's.
    if (t.name.isEmpty()) t.name = nameForMessages;
    return t;
}

// Writes compact JSON for loadTemplate to read. Nothing is validated here, so a Template built or
// changed in code shows its errors only at the next load.
QByteArray saveTemplate(const Template& t) {
    QJsonObject root;
    root[QStringLiteral("format")] = QLatin1String(kTemplateFormatTag);
    root[QStringLiteral("version")] = 1;
    root[QStringLiteral("name")] = t.name;
    if (!t.title.isEmpty()) root[QStringLiteral("title")] = t.title;
    QJsonObject page;
    page[QStringLiteral("paper")] = t.page.paper;
    if (t.page.landscape) page[QStringLiteral("orientation")] = QStringLiteral("landscape");
    if (t.page.paper.compare(QLatin1String("custom"), Qt::CaseInsensitive) == 0) {
        // Undoes the swap made when loading. A landscape sheet given as 100 by 200 is held as 200
        // by 100 and has to go out as 100 by 200, or the next load would turn it again.
        page[QStringLiteral("width")] = t.page.landscape ? t.page.height : t.page.width;
        page[QStringLiteral("height")] = t.page.landscape ? t.page.width : t.page.height;
    }
    page[QStringLiteral("margins")] =
        QJsonArray{t.page.marginLeft, t.page.marginTop, t.page.marginRight, t.page.marginBottom};
    root[QStringLiteral("page")] = page;
    const QJsonObject f = fontJson(t.defaultFont, FontSpec());
    if (!f.isEmpty()) root[QStringLiteral("font")] = f;
    const QJsonObject main = sectionJson(t.main, t.defaultFont, true);
    // The main section has no object of its own; its keys lie beside "name" and "page".
    // sectionJson leaves "name" out for it, so the template's name isn't overwritten.
    for (auto it = main.begin(); it != main.end(); ++it) root[it.key()] = it.value();
    if (!t.subreports.empty()) {
        QJsonArray subs;
        for (const auto& s : t.subreports) subs.append(sectionJson(s, t.defaultFont, false));
        root[QStringLiteral("subreports")] = subs;
    }
    // The tag first keeps every template above the 50-byte blob threshold.
    QByteArray out = QJsonDocument(root).toJson(QJsonDocument::Compact);
    const QByteArray tag = QByteArray("{\"format\":\"") + kTemplateFormatTag + "\",";
    // QJsonObject writes its keys in sorted order, which puts "bands" before "format". The tag is
    // then cut out and set in front. The comma in the pattern is sure to be there because "name"
    // and "version" sort after "format".
    if (!out.startsWith(tag)) {
        out.replace(QByteArray("\"format\":\"") + kTemplateFormatTag + "\",", QByteArray());
        // The tag brings its own opening brace, so mid(1) drops the old one:
        // {"bands":[],"name":"X"} continues as "bands":[],"name":"X"} after the tag.
        out = tag + out.mid(1);
    }
    return out;
}

}  // namespace brt::report
