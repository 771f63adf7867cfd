// Queries: WITH, UNION / EXCEPT / INTERSECT, SELECT with its FROM list
// (joins, derived tables, VALUES, OUTER and CROSS APPLY), ORDER BY, TOP and
// OFFSET. Each query returns the names and types of its columns, so that an
// outer query types what it reads from a derived table or a CTE.
#include "core/sql/Translator.h"

namespace brt::sql::detail {

namespace {

bool isAggregateName(const QString& up) {
    return up == QLatin1String("SUM") || up == QLatin1String("COUNT") || up == QLatin1String("MIN") ||
           up == QLatin1String("MAX") || up == QLatin1String("AVG") || up == QLatin1String("COUNT_BIG");
}

TableShapePtr shapeFrom(const QString& name, const std::vector<ColumnShape>& cols) {
    auto s = std::make_shared<TableShape>();
    s->name = name;
    s->columns = cols;
    s->seal();
    return s;
}

}  // namespace

std::vector<ColumnShape> Translator::query(int b, int e, QString& out, QueryOpts opts) {
    int i = b;
    const bool with = kw(i) == Kw::With;
    if (with) {
        ctes_.emplace_back();
        QString w;
        i = withClause(b, w);
        if (kw(i) != Kw::Select && kind(i) != TokKind::LParen)
            unsupported(QStringLiteral("WITH ... ") + (i < e ? name(i).toUpper() : QStringLiteral("(nothing)")));
        sp(out);
        out += w;
    }
    std::vector<ColumnShape> cols;
    try {
        cols = compound(i, e, out, opts);
    } catch (...) {
        if (with) ctes_.pop_back();
        throw;
    }
    if (with) ctes_.pop_back();
    return cols;
}

// WITH [RECURSIVE] a AS (..), b AS (..): returns where the statement that
// uses them begins. The CTEs' shapes go into the innermost CTE frame.
int Translator::withClause(int b, QString& out) {
    int i = b + 1;
    bool recursive = false;
    QString body;
    for (;;) {
        if (!isName(i)) syntax(i);
        const QString cte = name(i);
        int j = i + 1;
        QStringList colNames;
        if (kind(j) == TokKind::LParen) {
            colNames = columnList(j, nullptr);
            j = skipGroup(j);
        }
        expect(j, Kw::As);
        if (kind(j + 1) != TokKind::LParen) syntax(j + 1);
        const int lp = j + 1, rp = tok(lp).match;
        for (int k = lp + 1; k < rp; ++k)
            if (isName(k) && kind(k + 1) != TokKind::LParen && name(k).compare(cte, Qt::CaseInsensitive) == 0 &&
                kind(k - 1) != TokKind::Dot)
                recursive = true;
        // The name is known (its shape not yet) while its own body reads it.
        ctes_.back().insert(cte.toUpper(), nullptr);
        if (!body.isEmpty()) body += QLatin1String(", ");
        QString cols;
        if (!colNames.isEmpty()) {
            QStringList q;
            for (const QString& c : colNames) q << quoteIdent(c);
            cols = QLatin1String(" (") + q.join(QLatin1String(", ")) + QLatin1Char(')');
        }
        body += quoteIdent(cte) + cols + QLatin1String(" AS (");
        QueryOpts o;
        o.collateItems = true;
        std::vector<ColumnShape> shape = query(lp + 1, rp, body, o);
        for (int k = 0; k < colNames.size() && k < int(shape.size()); ++k) shape[size_t(k)].name = colNames.at(k);
        ctes_.back().insert(cte.toUpper(), shapeFrom(cte, shape));
        body += QLatin1Char(')');
        i = rp + 1;
        if (kind(i) == TokKind::Comma) {
            ++i;
            continue;
        }
        break;
    }
    out += QLatin1String("WITH ") + (recursive ? QLatin1String("RECURSIVE ") : QLatin1String("")) + body;
    return i;
}

std::vector<ColumnShape> Translator::compound(int b, int e, QString& out, QueryOpts opts) {
    // Members split at UNION / EXCEPT / INTERSECT.
    std::vector<std::pair<int, int>> members;
    std::vector<std::pair<int, int>> ops;
    int s = b;
    for (int j = b; j < e; ++j) {
        if (kind(j) == TokKind::LParen) {
            j = tok(j).match;
            continue;
        }
        const Kw k = kw(j);
        if (k == Kw::Union || k == Kw::Except || k == Kw::Intersect) {
            members.emplace_back(s, j);
            int oe = j + 1;
            if (kw(oe) == Kw::All) ++oe;
            ops.emplace_back(j, oe);
            s = oe;
            j = oe - 1;
        }
    }
    members.emplace_back(s, e);
    if (members.size() == 1) {
        if (kind(b) == TokKind::LParen && tok(b).match == e - 1) {
            sp(out);
            out += QLatin1Char('(');
            auto cols = query(b + 1, e - 1, out, opts);
            out += QLatin1Char(')');
            return cols;
        }
        if (kw(b) != Kw::Select) syntax(b);
        return select(b, e, out, opts, false);
    }
    // The ORDER BY / OFFSET after the last member sorts the whole compound.
    int tail = e;
    {
        auto& last = members.back();
        for (int j = last.first; j < last.second; j = next(j))
            if (kw(j) == Kw::Order && kw(j + 1) == Kw::By) {
                tail = j;
                break;
            }
        last.second = tail;
    }
    std::vector<ColumnShape> cols;
    QueryOpts memberOpts = opts;
    memberOpts.collateItems = true;  // the compound compares its rows
    for (size_t m = 0; m < members.size(); ++m) {
        if (m > 0) {
            for (int j = ops[m - 1].first; j < ops[m - 1].second; ++j) put(out, j);
        }
        const auto [mb, me] = members[m];
        if (mb >= me) syntax(mb);
        std::vector<ColumnShape> mc;
        QueryOpts o = memberOpts;
        o.allowInto = opts.allowInto && m == 0;
        if (kind(mb) == TokKind::LParen && tok(mb).match == me - 1) {
            sp(out);
            out += QLatin1String("SELECT * FROM (");
            mc = query(mb + 1, me - 1, out, o);
            out += QLatin1Char(')');
        } else {
            if (kw(mb) != Kw::Select) syntax(mb);
            mc = select(mb, me, out, o, true);
        }
        if (m == 0) {
            cols = mc;
        } else {
            if (mc.size() != cols.size() && !cols.empty() && !mc.empty())
                throw TranslateError(QStringLiteral("All queries combined using a UNION, INTERSECT or EXCEPT operator must have an "
                                                    "equal number of expressions in their target lists."));
            for (size_t c = 0; c < cols.size() && c < mc.size(); ++c)
                cols[c].type = higherType(cols[c].type, mc[c].type);
        }
    }
    if (tail < e) {
        // Names and positions of the compound's columns; their rule came
        // from the members.
        Scope sc;
        sc.items = cols;
        scopes_.push_back(&sc);
        try {
            orderTail(tail, e, out, {});
        } catch (...) {
            scopes_.pop_back();
            throw;
        }
        scopes_.pop_back();
    }
    return cols;
}

void Translator::orderItems(int b, int e, QString& out) {
    bool first = true;
    for (const auto& [ib, ie] : splitCommas(b, e)) {
        if (ib >= ie) syntax(ib);
        int xe = ie;
        QString dir;
        if (kw(ie - 1) == Kw::Asc || kw(ie - 1) == Kw::Desc) {
            dir = QLatin1Char(' ') + name(ie - 1).toUpper();
            --xe;
        }
        if (!first) out += QLatin1Char(',');
        first = false;
        const int n = parse(ib, xe);
        // A position or a name of the select list keeps the item's rule.
        emitNode(n, out, nodes_[size_t(n)].k == Node::K::Literal ? Use::Value : Use::Key);
        out += dir;
    }
}

// ORDER BY ... [OFFSET n ROWS [FETCH NEXT m ROWS ONLY]] [OPTION (...)] [FOR ...]
void Translator::orderTail(int b, int e, QString& out, const QString& topLimit) {
    int orderEnd = e;
    int off = -1, opt = -1;
    for (int k = b; k < e; k = next(k)) {
        if (kw(k) == Kw::Offset && off < 0) off = k;
        if (kw(k) == Kw::Option && kind(k + 1) == TokKind::LParen) opt = k;
        if (kw(k) == Kw::For) unsupported(QStringLiteral("FOR ") + (k + 1 < e ? name(k + 1).toUpper() : QString()));
    }
    if (off >= 0) orderEnd = off;
    else if (opt >= 0) orderEnd = opt;
    if (kw(b) == Kw::Order) {
        word(out, QStringLiteral("ORDER BY"));
        orderItems(b + 2, orderEnd, out);
    } else if (b < orderEnd) {
        syntax(b);
    }
    if (off >= 0) {
        if (!topLimit.isEmpty()) unsupported(QStringLiteral("TOP with OFFSET"));
        const int r = off + 1;
        int xe = r;
        while (xe < e && kw(xe) != Kw::Rows && kw(xe) != Kw::Row) xe = next(xe);
        QString offset = expr(r, xe), limit = QStringLiteral("-1");
        int f = xe + 1;
        if (kw(f) == Kw::Fetch) {
            if (kw(f + 1) != Kw::Next && kw(f + 1) != Kw::First) syntax(f + 1);
            int ye = f + 2;
            while (ye < e && kw(ye) != Kw::Rows && kw(ye) != Kw::Row) ye = next(ye);
            limit = expr(f + 2, ye);
            if (kw(ye + 1) != Kw::Only) syntax(ye + 1);
            f = ye + 2;
        }
        word(out, QStringLiteral("LIMIT ") + limit.trimmed() + QStringLiteral(" OFFSET ") + offset.trimmed());
        if (f < e && !(kw(f) == Kw::Option)) syntax(f);
    } else if (!topLimit.isEmpty()) {
        word(out, QStringLiteral("LIMIT ") + topLimit);
    }
}

Clauses Translator::clauses(int b, int e) const {
    Clauses c;
    int caseDepth = 0;
    for (int j = b; j < e; j = next(j)) {
        switch (kw(j)) {
        case Kw::Case: ++caseDepth; break;
        case Kw::End: if (caseDepth) --caseDepth; break;
        case Kw::Into: if (c.into < 0 && c.from < 0) c.into = j; break;
        case Kw::From: if (c.from < 0 && caseDepth == 0) c.from = j; break;
        case Kw::Where: if (c.where < 0) c.where = j; break;
        case Kw::Group: if (c.group < 0 && kw(j + 1) == Kw::By) c.group = j; break;
        case Kw::Having: if (c.having < 0) c.having = j; break;
        case Kw::Order: if (c.order < 0 && kw(j + 1) == Kw::By) c.order = j; break;
        case Kw::Offset: if (c.offset < 0) c.offset = j; break;
        case Kw::Option: if (c.option < 0 && kind(j + 1) == TokKind::LParen) c.option = j; break;
        case Kw::For: unsupported(QStringLiteral("FOR ") + (j + 1 < e ? name(j + 1).toUpper() : QString()));
        default: break;
        }
    }
    return c;
}

// Reads TOP n / TOP (n) [PERCENT] [WITH TIES]; returns the index after it.
int Translator::topClause(int j, QString& limit, bool* ties) {
    if (kind(j + 1) == TokKind::LParen) {
        const int m = tok(j + 1).match;
        limit = expr(j + 2, m);
        j = m + 1;
    } else if (kind(j + 1) == TokKind::Number || kind(j + 1) == TokKind::Param) {
        limit = src_.mid(tok(j + 1).pos, tok(j + 1).len);
        j += 2;
    } else {
        syntax(j + 1);
    }
    if (kw(j) == Kw::Percent) unsupported(QStringLiteral("TOP ... PERCENT"));
    if (kw(j) == Kw::With && kw(j + 1) == Kw::Ties) {
        if (!ties) unsupported(QStringLiteral("TOP ... WITH TIES"));
        *ties = true;
        j += 2;
    }
    limit = limit.trimmed();
    return j;
}

// Whether token i can end an expression, so that a name after it is an alias.
bool Translator::endsExpression(int i) const {
    switch (kind(i)) {
    case TokKind::RParen:
    case TokKind::Number:
    case TokKind::String:
    case TokKind::NString:
    case TokKind::Hex:
    case TokKind::QIdent:
    case TokKind::Param:
    case TokKind::SysVar: return true;
    case TokKind::Word: return kw(i) == Kw::None || kw(i) == Kw::End || kw(i) == Kw::Null || kw(i) >= Kw::FnIsnull;
    default: return false;
    }
}

// The name a select item gives its column.
QString Translator::itemName(int b, int e) const {
    if (e - b >= 2 && isName(e - 1) && kw(e - 2) == Kw::As) return name(e - 1);
    if (e - b >= 2 && kind(e - 1) == TokKind::String && kw(e - 2) == Kw::As) return stringValue(src_, tok(e - 1));
    if (e - b > 2 && (isName(b) || kind(b) == TokKind::String) && isOp(b + 1, '='))
        return kind(b) == TokKind::String ? stringValue(src_, tok(b)) : name(b);
    if (isName(e - 1) && (e - b == 1 || kind(e - 2) == TokKind::Dot)) return name(e - 1);
    if (e - b >= 2 && isName(e - 1) && kw(e - 1) == Kw::None && endsExpression(e - 2)) return name(e - 1);
    return {};
}

// Where a select item's expression ends (before its alias).
int Translator::itemExprEnd(int b, int e) const {
    if (e - b >= 2 && (isName(e - 1) || kind(e - 1) == TokKind::String) && kw(e - 2) == Kw::As) return e - 2;
    if (e - b >= 2 && isName(e - 1) && kw(e - 1) == Kw::None && kind(e - 2) != TokKind::Dot && endsExpression(e - 2)) return e - 1;
    return e;
}

// OUTER/CROSS APPLY (SELECT [TOP (1)] cols FROM .. [WHERE ..] [ORDER BY ..]) alias
Apply Translator::buildApply(int lp, const QString& alias, bool cross, QString& existsCond) {
    const int rp = tok(lp).match;
    const int b = lp + 1;
    const QString what = cross ? QStringLiteral("CROSS APPLY") : QStringLiteral("OUTER APPLY");
    if (kw(b) != Kw::Select) unsupported(what + QStringLiteral(" of something other than a sub-select"));
    int j = b + 1;
    QString limit;
    if (kw(j) == Kw::Top) {
        j = topClause(j, limit);
        if (limit != QLatin1String("1")) unsupported(what + QStringLiteral(" with TOP other than 1"));
    }
    if (kw(j) == Kw::Distinct || kw(j) == Kw::All) ++j;
    const Clauses c = clauses(j, rp);
    if (c.from < 0) unsupported(what + QStringLiteral(" without FROM"));
    if (c.group >= 0 || c.having >= 0 || c.offset >= 0 || c.into >= 0)
        unsupported(what + QStringLiteral(" with GROUP BY, HAVING, OFFSET or INTO"));
    const auto items = splitCommas(j, c.from);
    bool allAggregates = true;
    for (const auto& [ib, ie] : items) {
        int x = ib;
        if (ie - ib > 2 && isName(ib) && isOp(ib + 1, '=')) x = ib + 2;
        if (!(isName(x) && kind(x + 1) == TokKind::LParen && isAggregateName(upperName(x)) &&
              skipGroup(x + 1) >= itemExprEnd(ib, ie)))
            allAggregates = false;
    }
    if (limit.isEmpty() && !allAggregates)
        unsupported(what + QStringLiteral(" without TOP (1) (only one-row sub-selects are supported)"));

    // The body sees its own FROM list and the outer query.
    Scope scope;
    std::vector<Apply> none;
    QString dummy;
    QString rest = QStringLiteral(" FROM");
    const int fromEnd = firstOf({c.where, c.order, c.option}, rp);
    scopes_.push_back(&scope);
    struct Pop {
        std::vector<Scope*>& s;
        ~Pop() { s.pop_back(); }
    } pop{scopes_};
    fromList(c.from + 1, fromEnd, rest, scope, none, dummy);
    if (c.where >= 0) rest += QLatin1String(" WHERE ") + expr(c.where + 1, firstOf({c.order, c.option}, rp), Use::Condition).trimmed();
    QString order;
    if (c.order >= 0) {
        order = QStringLiteral(" ORDER BY");
        orderItems(c.order + 2, firstOf({c.option}, rp), order);
    }
    const QString tail = order + (limit.isEmpty() ? QString() : QStringLiteral(" LIMIT 1"));

    Apply ap;
    ap.alias = alias;
    for (const auto& [ib, ie] : items) {
        if (isOp(ib, '*') || (ie - ib == 3 && kind(ib + 1) == TokKind::Dot && isOp(ib + 2, '*')))
            unsupported(what + QStringLiteral(" with SELECT *"));
        const QString col = itemName(ib, ie);
        if (col.isEmpty()) unsupported(what + QStringLiteral(" column without a name"));
        int xb = ib, xe = itemExprEnd(ib, ie);
        if (ie - ib > 2 && isName(ib) && isOp(ib + 1, '=')) xb = ib + 2, xe = ie;
        const int n = parse(xb, xe);
        QString sub = QStringLiteral("(SELECT");
        emitNode(n, sub);
        sub += rest + tail + QLatin1Char(')');
        ap.columns.insert(col.toUpper(), sub);
        ap.types.insert(col.toUpper(), typeOf(n));
    }
    if (cross && !limit.isEmpty()) existsCond = QStringLiteral("EXISTS (SELECT 1") + rest + QLatin1Char(')');
    return ap;
}

// One table reference of a FROM list at j: a table or view (with its hints
// and alias), a derived table, a VALUES list, or a parenthesised join.
void Translator::tableRef(int& j, int e, QString& out, Scope& scope) {
    Source src;
    if (kind(j) == TokKind::LParen) {
        const int lp = j, rp = tok(lp).match;
        const bool values = kw(lp + 1) == Kw::Values;
        if (kw(lp + 1) == Kw::Select || kw(lp + 1) == Kw::With || values || kind(lp + 1) == TokKind::LParen) {
            bool subquery = true;
            if (kind(lp + 1) == TokKind::LParen) {
                // "((SELECT ..) UNION ..)" is a query; "((a JOIN b ..))" is not.
                int k = lp + 1;
                while (kind(k) == TokKind::LParen) ++k;
                subquery = kw(k) == Kw::Select || kw(k) == Kw::With;
            }
            if (subquery) {
                QString inner;
                std::vector<ColumnShape> cols;
                if (values) {
                    // (VALUES (..), (..)): the rows' types from their values.
                    inner = QStringLiteral("VALUES ");
                    int k = lp + 2;
                    bool firstRow = true;
                    while (k < rp) {
                        if (kind(k) != TokKind::LParen) syntax(k);
                        const int re = tok(k).match;
                        if (!firstRow) inner += QLatin1String(", ");
                        inner += QLatin1Char('(');
                        int c = 0;
                        for (const auto& [vb, ve] : splitCommas(k + 1, re)) {
                            const int vn = parse(vb, ve);
                            if (c) inner += QLatin1String(", ");
                            QString one;
                            emitNode(vn, one);
                            inner += one.trimmed();
                            if (firstRow) cols.push_back({QStringLiteral("column%1").arg(c + 1), typeOf(vn)});
                            else if (size_t(c) < cols.size()) cols[size_t(c)].type = higherType(cols[size_t(c)].type, typeOf(vn));
                            ++c;
                        }
                        if (!firstRow && size_t(c) != cols.size())
                            throw TranslateError(QStringLiteral("The table value constructor has rows of different lengths."));
                        inner += QLatin1Char(')');
                        firstRow = false;
                        k = re + 1;
                        if (kind(k) == TokKind::Comma) ++k;
                    }
                } else {
                    QueryOpts o;
                    o.collateItems = true;
                    cols = query(lp + 1, rp, inner, o);
                }
                j = rp + 1;
                if (kw(j) == Kw::As) ++j;
                if (!isName(j)) {
                    if (values) syntax(j);
                    throw TranslateError(QStringLiteral("Incorrect syntax near ')'."));
                }
                src.alias = name(j++);
                QStringList names;
                if (kind(j) == TokKind::LParen) {
                    names = columnList(j, nullptr);
                    j = skipGroup(j);
                }
                if (!names.isEmpty()) {
                    if (names.size() != int(cols.size()))
                        throw TranslateError(QStringLiteral("'%1' has fewer columns than were specified in the column list.").arg(src.alias));
                    QStringList q;
                    for (int c = 0; c < names.size(); ++c) {
                        q << quoteIdent(names.at(c));
                        cols[size_t(c)].name = names.at(c);
                    }
                    // A CTE inside the derived table renames its columns.
                    inner = QStringLiteral("WITH %1 (%2) AS (%3) SELECT * FROM %1")
                                .arg(quoteIdent(src.alias), q.join(QLatin1String(", ")), inner.trimmed());
                } else if (values) {
                    syntax(j);
                }
                sp(out);
                out += QLatin1Char('(') + inner.trimmed() + QLatin1String(") AS ") + quoteIdent(src.alias);
                src.shape = shapeFrom(src.alias, cols);
                scope.sources.push_back(src);
                return;
            }
        }
        // A parenthesised join.
        sp(out);
        out += QLatin1Char('(');
        std::vector<Apply> none;
        QString dummy;
        fromList(lp + 1, rp, out, scope, none, dummy);
        out += QLatin1Char(')');
        j = rp + 1;
        return;
    }
    if (isName(j) && kw(j) == Kw::InformationSchema && kind(j + 1) == TokKind::Dot && isName(j + 2)) {
        const QString v = upperName(j + 2);
        static const char* const views[][2] = {{"TABLES", "brt_information_schema_tables"},
                                               {"COLUMNS", "brt_information_schema_columns"},
                                               {"VIEWS", "brt_information_schema_views"},
                                               {"ROUTINES", "brt_information_schema_routines"}};
        QString target;
        for (const auto& vw : views)
            if (v == QLatin1String(vw[0])) target = QLatin1String(vw[1]);
        if (target.isEmpty()) unsupported(QStringLiteral("INFORMATION_SCHEMA.") + name(j + 2));
        lead(out, tok(j).space, QLatin1Char('b'));
        out += target;
        src.table = target;
        src.alias = name(j + 2);
        j += 3;
    } else {
        if (isName(j) && (kw(j) == Kw::Sys || upperName(j) == QLatin1String("SYS")) && kind(j + 1) == TokKind::Dot)
            unsupported(QStringLiteral("catalogue view ") + text(j, std::min(e, j + 3)));
        int end;
        const QString table = tableNameAt(j, &end);
        if (kind(end) == TokKind::LParen && !hintGroup(end)) unsupported(QStringLiteral("table-valued function ") + table);
        src.table = table;
        src.alias = table;
        src.shape = shapeOf(table);
        sp(out);
        const int at = out.size();
        putName(out, end - 1);
        j = end;
        if (!rowidAlias_.isEmpty()) {
            // Which name the statement gives it decides; read the alias first.
            int a = j;
            if (kw(a) == Kw::With && kind(a + 1) == TokKind::LParen) a = skipGroup(a + 1);
            if (kind(a) == TokKind::LParen && hintGroup(a)) a = skipGroup(a);
            if (kw(a) == Kw::As) ++a;
            const QString alias = isName(a) && (kw(a) == Kw::None || tok(a).kind == TokKind::QIdent) ? name(a) : table;
            if (alias.compare(rowidAlias_, Qt::CaseInsensitive) == 0) {
                const QString written = out.mid(at).trimmed();
                out.truncate(at);
                out += QStringLiteral("(SELECT rowid AS brt_rowid, * FROM %1)").arg(written);
                if (alias.compare(table, Qt::CaseInsensitive) == 0) out += QLatin1String(" AS ") + quoteIdent(table);
                rowidAlias_.clear();
            }
        }
    }
    // Hints and the alias, in either order.
    auto skipHints = [&] {
        if (kw(j) == Kw::With && kind(j + 1) == TokKind::LParen) j = skipGroup(j + 1);
        if (kind(j) == TokKind::LParen && hintGroup(j)) j = skipGroup(j);
    };
    skipHints();
    if (kw(j) == Kw::As) {
        ++j;
        if (!isName(j)) syntax(j);
    }
    if (isName(j) && (kw(j) == Kw::None || kw(j) == Kw::Source || kw(j) == Kw::Target || tok(j).kind == TokKind::QIdent)) {
        src.alias = name(j);
        sp(out);
        putName(out, j);
        ++j;
    }
    skipHints();
    if (isName(j) && upperName(j) == QLatin1String("TABLESAMPLE")) unsupported(QStringLiteral("TABLESAMPLE"));
    scope.sources.push_back(src);
}

// FROM list tokens [b, e): sources into `scope`; APPLYs leave the list and
// become sub-queries of the select list.
void Translator::fromList(int b, int e, QString& out, Scope& scope, std::vector<Apply>& applies, QString& crossExists) {
    int j = b;
    if (j >= e) syntax(j);
    tableRef(j, e, out, scope);
    while (j < e) {
        const Kw k = kw(j);
        if (kind(j) == TokKind::Comma) {
            out += QLatin1Char(',');
            ++j;
            tableRef(j, e, out, scope);
            continue;
        }
        if ((k == Kw::Outer || k == Kw::Cross) && kw(j + 1) == Kw::Apply) {
            const int lp = j + 2;
            const bool cross = k == Kw::Cross;
            if (kind(lp) != TokKind::LParen)
                unsupported((cross ? QStringLiteral("CROSS") : QStringLiteral("OUTER")) + QStringLiteral(" APPLY of a table function"));
            int a = skipGroup(lp);
            if (kw(a) == Kw::As) ++a;
            if (!isName(a)) syntax(a);
            QString ex;
            applies.push_back(buildApply(lp, name(a), cross, ex));
            if (!ex.isEmpty()) crossExists += (crossExists.isEmpty() ? QString() : QStringLiteral(" AND ")) + ex;
            j = a + 1;
            continue;
        }
        QString joinWord;
        if (k == Kw::Inner || k == Kw::Join) {
            joinWord = QStringLiteral("JOIN");
            if (k == Kw::Inner) ++j;
        } else if (k == Kw::Left || k == Kw::Right || k == Kw::Full) {
            joinWord = name(j).toUpper() + QStringLiteral(" JOIN");
            ++j;
            if (kw(j) == Kw::Outer) ++j;
        } else if (k == Kw::Cross) {
            joinWord = QStringLiteral("CROSS JOIN");
            ++j;
        } else if (k == Kw::Pivot || k == Kw::Unpivot) {
            unsupported(name(j).toUpper());
        } else {
            syntax(j);
        }
        if (isName(j) && (upperName(j) == QLatin1String("HASH") || upperName(j) == QLatin1String("LOOP") ||
                          upperName(j) == QLatin1String("MERGE")))
            ++j;  // join hints
        expect(j, Kw::Join);
        ++j;
        word(out, joinWord);
        tableRef(j, e, out, scope);
        if (kw(j) == Kw::On) {
            int k2 = j + 1;
            // LEFT( and RIGHT( in a condition are functions, not joins.
            while (k2 < e && kind(k2) != TokKind::Comma && kw(k2) != Kw::Join && kw(k2) != Kw::Inner &&
                   !((kw(k2) == Kw::Left || kw(k2) == Kw::Right) && kind(k2 + 1) != TokKind::LParen) &&
                   kw(k2) != Kw::Full && kw(k2) != Kw::Cross && !(kw(k2) == Kw::Outer && kw(k2 + 1) == Kw::Apply))
                k2 = next(k2);
            word(out, QStringLiteral("ON"));
            expr(j + 1, k2, out, Use::Condition);
            j = k2;
        } else if (joinWord != QLatin1String("CROSS JOIN")) {
            syntax(j);
        }
    }
}

std::vector<ColumnShape> Translator::select(int b, int e, QString& out, QueryOpts opts, bool compoundMember) {
    int j = b + 1;
    QString head = QStringLiteral("SELECT");
    const bool distinct = kw(j) == Kw::Distinct;
    if (kw(j) == Kw::Distinct || kw(j) == Kw::All) {
        head += QLatin1Char(' ') + name(j).toUpper();
        ++j;
    }
    QString limit;
    bool ties = false;
    if (kw(j) == Kw::Top) j = topClause(j, limit, &ties);
    const Clauses c = clauses(j, e);
    const int listEnd = firstOf({c.into, c.from, c.where, c.group, c.having, c.order, c.offset, c.option}, e);
    if (ties && c.order < 0) throw TranslateError(QStringLiteral("The TOP N WITH TIES clause is not allowed without a corresponding ORDER BY clause."));

    Scope scope;
    scopes_.push_back(&scope);
    std::vector<Apply> applies;
    applies_.push_back(&applies);
    struct Pop {
        Translator* t;
        ~Pop() {
            t->scopes_.pop_back();
            t->applies_.pop_back();
        }
    } pop{this};

    QString fromText, crossExists;
    if (c.from >= 0) {
        const int fe = firstOf({c.where, c.group, c.having, c.order, c.offset, c.option}, e);
        fromText = QStringLiteral(" FROM");
        fromList(c.from + 1, fe, fromText, scope, applies, crossExists);
    }
    if (c.into >= 0) {
        if (!opts.allowInto) unsupported(QStringLiteral("SELECT ... INTO inside another statement"));
        int end;
        intoTable_ = tableNameAt(c.into + 1, &end);
        intoSeen_ = true;
        if (end != firstOf({c.from, c.where, c.group, c.having, c.order, c.offset, c.option}, e)) syntax(end);
    }

    // The select list: "name = expr" is an alias in T-SQL.
    if (j >= listEnd) syntax(j);
    const bool collate = opts.collateItems || distinct || c.order >= 0 || compoundMember || ties;
    std::vector<ColumnShape> cols;
    QStringList itemTexts, itemNames;
    QString list = QStringLiteral(" ");
    bool first = true;
    for (const auto& [ib, ie] : splitCommas(j, listEnd)) {
        if (ib >= ie) syntax(ib);
        if (!first) list += QLatin1String(", ");
        first = false;
        QString alias;
        int xb = ib, xe = ie;
        if (ie - ib > 2 && (isName(ib) || kind(ib) == TokKind::String) && isOp(ib + 1, '=') && !isOp2(ib + 1, "==")) {
            alias = kind(ib) == TokKind::String ? stringValue(src_, tok(ib)) : name(ib);
            xb = ib + 2;
        } else {
            xe = itemExprEnd(ib, ie);
            if (xe < ie) alias = kind(ie - 1) == TokKind::String ? stringValue(src_, tok(ie - 1)) : name(ie - 1);
        }
        const int n = parse(xb, xe);
        const Node& x = nodes_[size_t(n)];
        QString one;
        const size_t at = cols.size();
        if (opts.into && at < opts.into->size() && x.k != Node::K::Star)
            emitInto(n, (*opts.into)[at], one);
        else
            emitNode(n, one);
        if (x.k == Node::K::Star) {
            // The columns of the sources it stands for, where they are known.
            QString qual;
            if (x.te - x.tb >= 3) qual = name(x.te - 3);
            for (const Source& s : scope.sources) {
                if (!qual.isEmpty() && s.alias.compare(qual, Qt::CaseInsensitive) != 0) continue;
                if (s.shape)
                    for (const ColumnShape& cs : s.shape->columns) cols.push_back(cs);
                else
                    cols.push_back({QString(), SqlType::unknown()});
            }
            list += one;
            itemTexts << one.trimmed();
            itemNames << QString();
            continue;
        }
        const SqlType t = typeOf(n);
        QString shownAs;
        if (at == 0 && c.having >= 0 && c.group < 0) {
            // HAVING without GROUP BY makes the whole result one group; SQLite
            // takes a query as one only when its list holds an aggregate, so
            // the first item gets one that changes nothing.
            if (alias.isEmpty()) shownAs = one.trimmed();
            one = QLatin1String(" coalesce(") + one.trimmed() + QLatin1String(", max(NULL))");
        }
        const bool needsCollate = collate && !isColumn(n) && x.k != Node::K::Collate && (t.isText() || t.cls == TypeClass::Unknown);
        QString colName = alias;
        if (colName.isEmpty() && isColumn(n)) {
            int c = n;
            while (nodes_[size_t(c)].k == Node::K::Group) c = nodes_[size_t(c)].a;
            colName = name(nodes_[size_t(c)].te - 1);
        }
        if (needsCollate) {
            list += one + QLatin1String(" COLLATE BRT");
            // SQLite would name the column after the text with its rule.
            list += QLatin1String(" AS ") + quoteIdent(!alias.isEmpty() ? alias : !shownAs.isEmpty() ? shownAs : one.trimmed());
        } else {
            list += one;
            if (!alias.isEmpty() || !shownAs.isEmpty()) list += QLatin1String(" AS ") + quoteIdent(alias.isEmpty() ? shownAs : alias);
        }
        itemTexts << one.trimmed();
        itemNames << colName;
        cols.push_back({colName, t});
    }
    scope.items = cols;

    QString body = head + list + fromText;
    if (c.where >= 0 || !crossExists.isEmpty()) {
        QString w;
        if (c.where >= 0) w = expr(c.where + 1, firstOf({c.group, c.having, c.order, c.offset, c.option}, e), Use::Condition);
        body += QLatin1String(" WHERE ");
        if (crossExists.isEmpty()) body += w.trimmed();
        else body += crossExists + (w.isEmpty() ? QString() : QStringLiteral(" AND (") + w.trimmed() + QLatin1Char(')'));
    }
    if (c.group >= 0) {
        body += QLatin1String(" GROUP BY ");
        bool g = true;
        for (const auto& [gb, ge] : splitCommas(c.group + 2, firstOf({c.having, c.order, c.offset, c.option}, e))) {
            if (!g) body += QLatin1String(", ");
            g = false;
            body += expr(gb, ge, Use::Key).trimmed();
        }
    }
    if (c.having >= 0) body += QLatin1String(" HAVING ") + expr(c.having + 1, firstOf({c.order, c.offset, c.option}, e), Use::Condition).trimmed();
    const int tailStart = firstOf({c.order, c.offset, c.option}, e);
    if (ties) {
        // TOP (n) WITH TIES: the rows ranked within the first n by the order.
        QString order;
        {
            // An ORDER BY name of the select list stands for the item.
            QStringList terms;
            const int oe = firstOf({c.offset, c.option}, e);
            for (const auto& [ob, oe2] : splitCommas(c.order + 2, oe)) {
                int xe = oe2;
                QString dir;
                if (kw(oe2 - 1) == Kw::Asc || kw(oe2 - 1) == Kw::Desc) dir = QLatin1Char(' ') + name(--xe).toUpper();
                QString term;
                if (xe == ob + 1 && kind(ob) == TokKind::Number) {
                    const int p = view(ob).toInt();
                    if (p < 1 || p > itemTexts.size()) syntax(ob);
                    term = itemTexts.at(p - 1);
                } else if (xe == ob + 1 && isName(ob) && itemNames.contains(name(ob), Qt::CaseInsensitive)) {
                    for (int k = 0; k < itemNames.size(); ++k)
                        if (itemNames.at(k).compare(name(ob), Qt::CaseInsensitive) == 0) term = itemTexts.at(k);
                    term = QLatin1Char('(') + term + QLatin1Char(')');
                } else {
                    term = expr(ob, xe, Use::Key).trimmed();
                }
                terms << term + dir;
            }
            order = terms.join(QLatin1String(", "));
        }
        QStringList outer;
        for (size_t k = 0; k < cols.size(); ++k) {
            if (cols[k].name.isEmpty()) unsupported(QStringLiteral("TOP ... WITH TIES with a column without a name"));
            outer << quoteIdent(cols[k].name);
        }
        if (itemTexts.size() != int(cols.size())) unsupported(QStringLiteral("TOP ... WITH TIES with SELECT *"));
        body = QStringLiteral("SELECT %1 FROM (%2, rank() OVER (ORDER BY %3) AS brt_rank%4) WHERE brt_rank <= %5 ORDER BY brt_rank")
                   .arg(outer.join(QLatin1String(", ")), head + list, order, body.mid(head.size() + list.size()), limit);
        sp(out);
        out += body;
        return cols;
    }
    const QString lim = compoundMember ? QString() : limit;
    if (tailStart < e) orderTail(tailStart, e, body, lim);
    else if (!lim.isEmpty()) word(body, QStringLiteral("LIMIT ") + lim);
    // A member of a UNION cannot carry its own LIMIT in SQLite.
    if (!limit.isEmpty() && compoundMember)
        body = QStringLiteral("SELECT * FROM (") + body + QStringLiteral(" LIMIT ") + limit + QLatin1Char(')');
    if (c.into >= 0) intoColumns_ = cols;
    sp(out);
    out += body;
    return cols;
}

}  // namespace brt::sql::detail
