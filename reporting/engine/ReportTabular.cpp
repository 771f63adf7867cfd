/*
 * Turns the short "table" form of a report definition into the explicit bands and groups of a
 * template. The columns are read first, because the positions, the number of lines per row and the
 * presence of totals that they yield shape the bands built after them. The bands are then appended
 * from the title down to the page footer, with group footers held back until the detail band is in
 * place. Small helpers build the JSON elements, and a key or value that is refused ends in a
 * TemplateError.
 */
#include "reporting/engine/ReportTabular.h"

#include "reporting/engine/ReportTemplate.h"

#include <QJsonArray>

#include <algorithm>

namespace brt::report {

namespace {

// Does not return, so the code after a failed check can rely on the value that was checked.
[[noreturn]] void fail(const QString& s) { throw TemplateError(s); }

// Puts a field name in brackets for use in an expression: "Amount" gives "[Amount]". A prefix that
// starts with "SQL", in any case, stays outside them: "SQL1.Amount" gives "SQL1.[Amount]", while
// "Cust.Name" gives "[Cust.Name]". Just the first dot splits the name.
QString fieldRef(const QString& field) {
    const int dot = int(field.indexOf(QLatin1Char('.')));
    if (dot > 0 && field.left(dot).startsWith(QLatin1String("SQL"), Qt::CaseInsensitive))
        return field.left(dot) + QStringLiteral(".[") + field.mid(dot + 1) + QLatin1Char(']');
    return QLatin1Char('[') + field + QLatin1Char(']');
}

// Makes a string literal of plain text for an expression. Quotes inside are doubled, or the
// literal would end early: O'Brien becomes 'O''Brien'.
QString quoteText(QString s) {
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// One column after its JSON is checked. x and w hold the cell as laid out, in millimetres;
// elements are placed with cx() and cw() so that the inset is applied.
struct Column {
    QString value;  // expression
    QString title;
    // Also decides the default of wrap: a column with a format is taken for a number.
    QString format;
    QString align;
    // One of sum, count, avg, min or max; empty for a column without a total.
    QString total;
    QString show = QStringLiteral("detail");  // detail, group (the group's line only), both
    double x = 0, w = 0;
    int line = 0;       // the row's line, 0 or 1
    bool wrap = false;  // a long text wraps in its cell and the row grows
    // Set once the columns have all been read, to 0.08 of the font size, which is 0.64 at size 8.
    // It stays 0 for right-aligned columns and for the leftmost column of a line.
    double inset = 0;   // a left-aligned text after another column starts this much further in
    // The left edge moves in and the width shrinks by the same amount, so the right edge stays at
    // x + w.
    double cx() const { return x + inset; }
    double cw() const { return w - inset; }
    // "both" satisfies this test and the next one, so such a column prints in the detail rows and
    // on the group's line.
    bool inDetail() const { return show != QLatin1String("group"); }
    bool onLine() const { return show != QLatin1String("detail"); }
};

// Needs a column with a total. A count takes no argument, so the column's value plays no part in
// it; a sum over [Amount] gives "sum([Amount])".
QString aggregate(const Column& c) {
    return c.total == QLatin1String("count") ? QStringLiteral("count()") : c.total + QLatin1Char('(') + c.value + QLatin1Char(')');
}

// A footer's or the summary's own text fills the cells left of the first
// total, so it is never cut to the first column's width.
double textSpan(const std::vector<Column>& cols, double fullW) {
    // Only first-line totals limit the text, as those of the second line stand below it. With the
    // first column at 0 and a total at 80 the text gets 80. If the first column itself has the
    // total the distance is 0, and qMax falls back to that column's width. cols must not be empty.
    for (const Column& c : cols)
        if (c.line == 0 && !c.total.isEmpty()) return qMax(cols[0].w, c.x - cols[0].x);
    // No total stands on the first line, so the text may run to the right edge.
    return fullW - cols[0].x;
}

// A text that wraps in its cell grows its band rather than being cut.
void wrapping(QJsonObject& o, bool wrap) {
    // The keys are left out rather than set to false, as with the other optional properties of an
    // element.
    if (!wrap) return;
    o[QStringLiteral("wrap")] = true;
    o[QStringLiteral("grow")] = true;
}

// Builds an element whose content is an expression, so literal text must go through quoteText
// first. Left alignment, normal weight and an empty format write no key.
QJsonObject text(double x, double y, double w, double h, const QString& expr, const QString& align, double size,
                 bool bold, const QString& format = {}, bool wrap = false) {
    QJsonObject o{{QStringLiteral("type"), QStringLiteral("expression")},
                  {QStringLiteral("x"), x}, {QStringLiteral("y"), y}, {QStringLiteral("w"), w}, {QStringLiteral("h"), h},
                  {QStringLiteral("expr"), expr}, {QStringLiteral("fontSize"), size}};
    if (!align.isEmpty() && align != QLatin1String("left")) o[QStringLiteral("align")] = align;
    if (bold) o[QStringLiteral("bold")] = true;
    if (!format.isEmpty()) o[QStringLiteral("format")] = format;
    wrapping(o, wrap);
    return o;
}

// Like text(), but s is printed as it stands: it is not an expression and needs no quoting.
QJsonObject label(double x, double y, double w, double h, const QString& s, const QString& align, double size, bool bold,
                  bool wrap = false) {
    QJsonObject o{{QStringLiteral("type"), QStringLiteral("label")},
                  {QStringLiteral("x"), x}, {QStringLiteral("y"), y}, {QStringLiteral("w"), w}, {QStringLiteral("h"), h},
                  {QStringLiteral("text"), s}, {QStringLiteral("fontSize"), size}};
    if (!align.isEmpty() && align != QLatin1String("left")) o[QStringLiteral("align")] = align;
    if (bold) o[QStringLiteral("bold")] = true;
    wrapping(o, wrap);
    return o;
}

// A height of 0 makes it a horizontal rule; w is its length and pen its thickness.
QJsonObject line(double x, double y, double w, double pen = 0.2) {
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("line")}, {QStringLiteral("x"), x},
                       {QStringLiteral("y"), y}, {QStringLiteral("w"), w}, {QStringLiteral("h"), 0},
                       {QStringLiteral("pen"), pen}};
}

// The group name ties a header or footer band to its entry in "groups"; bands without a group omit
// the key.
QJsonObject band(const char* type, double height, const QJsonArray& elements, const QString& group = {}) {
    QJsonObject b{{QStringLiteral("type"), QLatin1String(type)}, {QStringLiteral("height"), height},
                  {QStringLiteral("elements"), elements}};
    if (!group.isEmpty()) b[QStringLiteral("group")] = group;
    return b;
}

// Refuses a misspelt property instead of ignoring it. The prefix, such as "column 2: ", tells the
// template's author where to look; it is empty for the table itself.
void checkKeys(const QJsonObject& o, std::initializer_list<const char*> allowed, const QString& where) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed)
            if (it.key() == QLatin1String(a)) ok = true;
        if (!ok) fail(QStringLiteral("%1unknown property '%2'").arg(where, it.key()));
    }
}

}  // namespace

// Works on root in place: "table" is replaced by "bands" and, if the table has groups, "groups";
// root's other keys stay. Widths and positions are in millimetres, as printableWidth is.
void expandTabularShorthand(QJsonObject& root, double printableWidth) {
    const QJsonObject table = root.value(QLatin1String("table")).toObject();
    checkKeys(table, {"title", "titleExpr", "letterhead", "criteria", "fontSize", "rowHeight", "columns", "groups",
                      "totals", "summary", "stripe", "pageFooter", "detailWhen", "headingsFollowDetail", "logoField"},
              QString());
    // The heights follow the font size unless given: size 8 makes rows of 4.4 and heading lines of
    // 4.96. A given rowHeight changes the rows but not the headings.
    const double size = table.value(QLatin1String("fontSize")).toDouble(8);
    const double rowH = table.value(QLatin1String("rowHeight")).toDouble(size * 0.55);
    const double headH = size * 0.62;

    std::vector<Column> cols;
    // lineX holds the next free position on each of the two lines; x keeps the furthest right edge
    // of both for the width check.
    double lineX[2] = {0, 0};
    double x = 0;
    int n = 0;
    for (const auto& v : table.value(QLatin1String("columns")).toArray()) {
        ++n;
        const QJsonObject c = v.toObject();
        const QString where = QStringLiteral("column %1: ").arg(n);
        checkKeys(c, {"field", "expr", "title", "width", "x", "align", "format", "total", "show", "line", "wrap"}, where);
        Column col;
        const QString field = c.value(QLatin1String("field")).toString();
        const QString expr = c.value(QLatin1String("expr")).toString();
        // The two tests are equal when both are missing or both are given, and either case is
        // refused.
        if (field.isEmpty() == expr.isEmpty()) fail(where + QStringLiteral("needs either 'field' or 'expr'"));
        col.value = field.isEmpty() ? expr : fieldRef(field);
        // A column built from a field is titled with the field name by default; one built from an
        // expression has no title unless it gives one.
        col.title = c.value(QLatin1String("title")).toString(field);
        col.format = c.value(QLatin1String("format")).toString();
        col.align = c.value(QLatin1String("align")).toString(QStringLiteral("left"));
        col.total = c.value(QLatin1String("total")).toString();
        // The empty entry lets a column without a total pass the check.
        static const char* const kTotals[] = {"", "sum", "count", "avg", "min", "max"};
        bool ok = false;
        for (const char* t : kTotals)
            if (col.total == QLatin1String(t)) ok = true;
        if (!ok) fail(where + QStringLiteral("unknown total '%1' (sum, count, avg, min, max)").arg(col.total));
        col.show = c.value(QLatin1String("show")).toString(QStringLiteral("detail"));
        if (col.show != QLatin1String("detail") && col.show != QLatin1String("group") && col.show != QLatin1String("both"))
            fail(where + QStringLiteral("unknown show '%1' (detail, group, both)").arg(col.show));
        // A missing or non-numeric width reads as 0 and fails the same test as a negative one.
        col.w = c.value(QLatin1String("width")).toDouble(0);
        if (col.w <= 0) fail(where + QStringLiteral("needs a width"));
        // A row of many amounts prints on two lines: each line's columns
        // run from the left on their own.
        const int line = c.value(QLatin1String("line")).toInt(1);
        if (line != 1 && line != 2) fail(where + QStringLiteral("line is 1 or 2"));
        col.line = line - 1;
        // An explicit x also moves the columns that follow. Widths 20 and 30, then a column of 15
        // at x 60, give positions 0, 20 and 60, and the next one starts at 75.
        col.x = c.contains(QLatin1String("x")) ? c.value(QLatin1String("x")).toDouble() : lineX[col.line];
        lineX[col.line] = col.x + col.w;
        x = qMax(x, col.x + col.w);
        // Texts wrap in their cells; numbers never do.
        col.wrap = c.value(QLatin1String("wrap")).toBool(col.format.isEmpty());
        // An explicit "wrap" overrides the default taken from the format, in both directions.
        cols.push_back(col);
    }
    if (cols.empty()) fail(QStringLiteral("a table needs columns"));
    // The small tolerance keeps rounding in the added-up widths from refusing a table that just
    // fits.
    if (x > printableWidth + 0.01)
        fail(QStringLiteral("the columns are %1 mm wide; the page has %2 mm").arg(x).arg(printableWidth));
    const int lines = std::any_of(cols.begin(), cols.end(), [](const Column& c) { return c.line > 0; }) ? 2 : 1;
    // The cells' paddings leave a millimetre between two columns: a text set
    // flush left after another column keeps a further part of a blank, so
    // that "2" and "2024/03/15" never read as one.
    for (Column& c : cols)
        for (const Column& o : cols)
            if (&o != &c && o.line == c.line && o.x < c.x && c.align != QLatin1String("right")) c.inset = 0.08 * size;
    const double fullW = printableWidth;
    bool anyTotal = false;
    // With no totals at all, group footers and the summary appear only when the definition asks
    // for them in another way.
    for (const auto& c : cols) anyTotal = anyTotal || !c.total.isEmpty();

    // Asked for, a run that prints no detail rows (a summary) prints no
    // heading over what only they fill: neither the titles of their columns
    // nor the groups' headers (each group's footer names it).
    const bool follow = table.value(QLatin1String("headingsFollowDetail")).toBool(false) && table.contains(QLatin1String("detailWhen"));
    // Undefined when the table has no such key. follow is true only when the key exists, so no
    // heading is given an undefined condition.
    const QJsonValue detailWhen = table.value(QLatin1String("detailWhen"));
    QJsonArray bands;
    // First page: letterhead and criteria.
    {
        QJsonArray els;
        // Runs down the band as elements are added and ends up as its height.
        double y = 0;
        // A picture column (a logo) at the right of the letterhead.
        const QString logo = table.value(QLatin1String("logoField")).toString();
        // A fifth of the page width, but at most 30: a width of 190 gives 30, a width of 100 gives
        // 20 and leaves 78 for the text beside it, after a gap of 2.
        const double logoW = logo.isEmpty() ? 0.0 : std::min(30.0, fullW * 0.2);
        const double textW = logo.isEmpty() ? fullW : fullW - logoW - 2;
        if (table.value(QLatin1String("letterhead")).toBool(false)) {
            els.append(text(0, y, textW, size * 0.7, QStringLiteral("CompanyName"), QString(), size + 3, true));
            y += size * 0.7;
            els.append(text(0, y, textW, size * 0.55, QStringLiteral("ReportName"), QString(), size, false));
            y += size * 0.55 + 1;
        }
        if (!logo.isEmpty()) {
            // The picture starts at the top beside the text, so y is set here, not added to. At
            // size 8 the letterhead ends at 11, the picture is raised to 12 and the criteria start
            // at 13.
            const double h = std::max(y, 12.0);
            els.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("image")}, {QStringLiteral("x"), fullW - logoW},
                                   {QStringLiteral("y"), 0}, {QStringLiteral("w"), logoW}, {QStringLiteral("h"), h},
                                   {QStringLiteral("field"), logo}});
            y = h + 1;
        }
        if (table.value(QLatin1String("criteria")).toBool(false)) {
            // The fixed-width font keeps the dotted names and values of the criteria block in
            // line. The memo is skipped when the run has no criteria lines.
            QJsonObject memo{{QStringLiteral("type"), QStringLiteral("memo")}, {QStringLiteral("x"), 0},
                             {QStringLiteral("y"), y}, {QStringLiteral("w"), fullW}, {QStringLiteral("h"), rowH},
                             {QStringLiteral("expr"), QStringLiteral("SelectionCriteria")},
                             {QStringLiteral("fontSize"), size},
                             {QStringLiteral("font"), QJsonObject{{QStringLiteral("family"), QStringLiteral("DejaVu Sans Mono")}}},
                             {QStringLiteral("printWhen"), QStringLiteral("SelectionCriteriaLines > 0")}};
            els.append(memo);
            y += rowH + 1;
        }
        // A table with no letterhead, logo or criteria gets no title band.
        if (!els.isEmpty()) bands.append(band("title", y, els));
    }
    // Every page: heading, page n of m, and the column titles.
    {
        QJsonArray els;
        QString titleExpr = table.value(QLatin1String("titleExpr")).toString();
        // titleExpr wins over title. Plain title text is quoted, because the heading element takes
        // an expression.
        if (titleExpr.isEmpty() && table.contains(QLatin1String("title")))
            titleExpr = quoteText(table.value(QLatin1String("title")).toString());
        // Takes the left 70 percent; the page number and the date share the rest, so a long title
        // wraps instead of running into them.
        if (!titleExpr.isEmpty()) els.append(text(0, 0, fullW * 0.7, size * 0.75, titleExpr, QString(), size + 4, true, {}, true));
        els.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("sysvar")}, {QStringLiteral("var"), QStringLiteral("pageNofM")},
                               {QStringLiteral("x"), fullW * 0.7}, {QStringLiteral("y"), 0}, {QStringLiteral("w"), fullW * 0.3},
                               {QStringLiteral("h"), size * 0.55}, {QStringLiteral("align"), QStringLiteral("right")},
                               {QStringLiteral("fontSize"), size}});
        els.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("sysvar")}, {QStringLiteral("var"), QStringLiteral("dateTime")},
                               {QStringLiteral("x"), fullW * 0.7}, {QStringLiteral("y"), size * 0.55}, {QStringLiteral("w"), fullW * 0.3},
                               {QStringLiteral("h"), size * 0.55}, {QStringLiteral("align"), QStringLiteral("right")},
                               {QStringLiteral("fontSize"), size}});
        // The page number and the date stacked below it take 1.1 times the font size, 8.8 at size
        // 8; the band's 10.4 leaves a gap under them.
        bands.append(band("pageHeader", size * 1.3, els));
    }
    {
        // One-line headings wrap under a narrow column; two-line ones stack.
        QJsonArray els;
        for (const auto& c : cols) {
            QJsonObject heading = label(c.cx(), c.line * headH, c.cw(), headH, c.title, c.align, size, true, lines == 1);
            // Only a title with nothing but detail values below it depends on the condition. A
            // column that also prints on a group's line, or has a total, keeps its title when the
            // details are left out.
            if (follow && !c.onLine() && c.total.isEmpty()) heading[QStringLiteral("printWhen")] = detailWhen;
            els.append(heading);
        }
        els.append(line(0, lines * headH + 0.3, fullW, 0.3));
        bands.append(band("columnHeader", lines * headH + 1, els));
    }
    // Groups, outermost first.
    QJsonArray groups;
    // Collected outermost first and appended after the detail band in reverse.
    std::vector<QJsonObject> footers;
    int g = 0;
    for (const auto& v : table.value(QLatin1String("groups")).toArray()) {
        ++g;
        const QJsonObject go = v.toObject();
        const QString where = QStringLiteral("group %1: ").arg(g);
        checkKeys(go, {"by", "name", "header", "footer", "newPage", "repeatHeader", "keepTogether", "totals", "line", "rule"},
                  where);
        const QString by = go.value(QLatin1String("by")).toString();
        if (by.isEmpty()) fail(where + QStringLiteral("needs 'by'"));
        // A plain field name breaks on that field.
        bool plain = true;
        // Anything beyond letters, digits and underscores makes it an expression, used as written.
        // "Region" becomes "[Region]", but "SQL1.Region" has a dot and so must already be a valid
        // expression.
        for (QChar ch : by)
            if (!(ch.isLetterOrNumber() || ch == QLatin1Char('_'))) plain = false;
        const QString byExpr = plain ? fieldRef(by) : by;
        // The bands refer to the group by this name. An expression makes a poor name, so the first
        // group broken on one is called "G1" unless it gives a name.
        const QString name = go.value(QLatin1String("name")).toString(plain ? by : QStringLiteral("G%1").arg(g));
        QJsonObject grp{{QStringLiteral("name"), name}, {QStringLiteral("by"), byExpr}};
        // Copied only when present, so an option that is not given stays absent from the group.
        for (const char* k : {"newPage", "repeatHeader", "keepTogether"})
            if (go.contains(QLatin1String(k))) grp[QLatin1String(k)] = go.value(QLatin1String(k));
        groups.append(grp);
        // An empty header leaves the group without one.
        const QString header = go.value(QLatin1String("header")).toString(quoteText(name + QStringLiteral(": ")) + QStringLiteral(" & ") + byExpr);
        // The default for a group by Region is 'Region: ' & [Region]. It applies when the key is
        // missing; an empty string is kept and means no header.
        if (!header.isEmpty()) {
            QJsonObject head = band("groupHeader", rowH + 1, QJsonArray{text(0, 0.5, fullW, rowH, header, QString(), size, true, {}, true)}, name);
            if (follow) head[QStringLiteral("printWhen")] = detailWhen;
            bands.append(head);
        }
        // "line": the footer is the group's own line (its columns with its totals).
        const bool line_ = go.value(QLatin1String("line")).toBool(false);
        // A group's line whose details print when its rule holds leads them:
        // its own columns head the group, its totals follow the details.
        const QJsonValue rule = go.value(QLatin1String("rule"));
        // The header must be given as empty, since the default never is; otherwise the group would
        // get a second header band beside this one.
        const bool leads = line_ && rule.isString() && header.isEmpty();
        // The columns with totals are left out here and print in the footer, below the details
        // they sum up. The band carries the rule itself as its condition.
        if (leads) {
            QJsonArray els;
            for (const Column& c : cols)
                if (c.onLine() && c.total.isEmpty())
                    els.append(text(c.cx(), 0.5 + c.line * rowH, c.cw(), rowH, c.value, c.align, size, false, c.format, c.wrap));
            QJsonObject lead = band("groupHeader", lines * rowH + 0.5, els, name);
            lead[QStringLiteral("printWhen")] = rule.toString();
            bands.append(lead);
        }
        // A footer is made for totals that the group does not switch off, for a footer text of its
        // own, or for a group line. With "totals" false and neither of the others there is none.
        if ((anyTotal && go.value(QLatin1String("totals")).toBool(true)) || go.contains(QLatin1String("footer")) || line_) {
            QJsonArray els;
            // "rule" is either a condition for the line above the footer or a plain yes or no.
            // When it is missing, a total gets the line and a group's own line does not.
            if (rule.isString()) {
                QJsonObject r = line(0, 0.2, fullW);
                r[QStringLiteral("printWhen")] = rule.toString();
                els.append(r);
            } else if (rule.toBool(!line_)) {
                els.append(line(0, 0.2, fullW));
            }
            // A group's own line reads as a row of the list, not as a total.
            const bool bold = !line_;
            if (line_) {
                for (const Column& c : cols)
                    if (c.onLine() && c.total.isEmpty()) {
                        QJsonObject t = text(c.cx(), 0.5 + c.line * rowH, c.cw(), rowH, c.value, c.align, size, false, c.format, c.wrap);
                        // The header band above has already printed these values when the rule
                        // holds, so here they print only when it does not. The brackets negate the
                        // whole rule: "a or b" becomes "not (a or b)".
                        if (leads) t[QStringLiteral("printWhen")] = QStringLiteral("not (") + rule.toString() + QLatin1Char(')');
                        els.append(t);
                    }
            } else {
                // For a group by Region the default reads 'Total ' & [Region]. A given footer is
                // an expression too, so literal text in it needs quotes.
                const QString footer =
                    go.value(QLatin1String("footer")).toString(quoteText(QStringLiteral("Total ")) + QStringLiteral(" & ") + byExpr);
                els.append(text(cols[0].x, 0.5, textSpan(cols, fullW), rowH, footer, QString(), size, true, {}, true));
            }
            // Shared by both kinds of footer. No wrap is passed on, so a total stays within its
            // one line.
            for (const Column& c : cols)
                if (!c.total.isEmpty())
                    els.append(text(c.cx(), 0.5 + c.line * rowH, c.cw(), rowH, aggregate(c), c.align, size, bold, c.format));
            // A group's own line is set tighter, so that successive lines read as rows: with rows
            // of 4.4 it is 4.9 high and a total footer 5.9.
            footers.push_back(band("groupFooter", lines * rowH + (line_ ? 0.5 : 1.5), els, name));
        }
    }
    // Detail.
    {
        QJsonArray els;
        const QString stripe = table.value(QLatin1String("stripe")).toString();
        if (!stripe.isEmpty())
            els.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("box")}, {QStringLiteral("x"), 0},
                                   {QStringLiteral("y"), 0}, {QStringLiteral("w"), fullW}, {QStringLiteral("h"), rowH},
                                   {QStringLiteral("fill"), stripe}, {QStringLiteral("frame"), false},
                                   {QStringLiteral("stretch"), true},
                                   {QStringLiteral("printWhen"), QStringLiteral("count() mod 2 = 0")}});
        // A column shown only on the group's line still keeps its place, so the cells to its right
        // stay under their titles.
        for (const auto& c : cols)
            if (c.inDetail()) els.append(text(c.cx(), c.line * rowH, c.cw(), rowH, c.value, c.align, size, false, c.format, c.wrap));
        QJsonObject detail = band("detail", lines * rowH, els);
        // The condition is set on the detail band alone; the group footers and the summary are
        // bands of their own and do not carry it.
        if (table.contains(QLatin1String("detailWhen"))) detail[QStringLiteral("printWhen")] = table.value(QLatin1String("detailWhen"));
        bands.append(detail);
    }
    // The innermost group closes first: with groups Region and Customer, the Customer footer comes
    // before the Region footer.
    for (auto it = footers.rbegin(); it != footers.rend(); ++it) bands.append(*it);
    // A summary text brings the band even when no column has a total or "totals" is false.
    if ((anyTotal && table.value(QLatin1String("totals")).toBool(true)) || table.contains(QLatin1String("summary"))) {
        QJsonArray els;
        els.append(line(0, 0.3, fullW, 0.3));
        // An expression like the other texts, so the default is quoted. A given summary must quote
        // its literal text itself.
        const QString summary = table.value(QLatin1String("summary")).toString(quoteText(QStringLiteral("Grand Total")));
        els.append(text(cols[0].x, 0.8, textSpan(cols, fullW), rowH, summary, QString(), size, true, {}, true));
        // The totals use the same expressions as in the group footers; only the band they stand in
        // differs.
        for (const auto& c : cols)
            if (!c.total.isEmpty()) els.append(text(c.cx(), 0.8 + c.line * rowH, c.cw(), rowH, aggregate(c), c.align, size, true, c.format));
        bands.append(band("summary", lines * rowH + 2, els));
    }
    if (table.value(QLatin1String("pageFooter")).toBool(false)) {
        bands.append(band("pageFooter", rowH + 1,
                          QJsonArray{line(0, 0.3, fullW),
                                     QJsonObject{{QStringLiteral("type"), QStringLiteral("expression")}, {QStringLiteral("x"), 0},
                                                 {QStringLiteral("y"), 0.8}, {QStringLiteral("w"), fullW}, {QStringLiteral("h"), rowH},
                                                 {QStringLiteral("expr"), QStringLiteral("UserName")}, {QStringLiteral("fontSize"), size - 1}}}));
    }
    // The short form is spent once the bands exist, so it does not stay beside them in the
    // definition.
    root.remove(QStringLiteral("table"));
    root[QStringLiteral("bands")] = bands;
    if (!groups.isEmpty()) {
        // The table's groups would overwrite those at the top level, so having both is refused. A
        // table without groups leaves the top-level ones as they are.
        if (root.contains(QLatin1String("groups"))) fail(QStringLiteral("groups go inside the table"));
        root[QStringLiteral("groups")] = groups;
    }
}

}  // namespace brt::report
