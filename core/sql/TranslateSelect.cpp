// Queries: WITH, UNION / EXCEPT / INTERSECT, SELECT with its FROM list
// (joins, derived tables, VALUES, OUTER and CROSS APPLY), ORDER BY, TOP and
// OFFSET. Each query returns the names and types of its columns, so that an
// outer query types what it reads from a derived table or a CTE.
#include "core/sql/Translator.h"

#include <algorithm>

namespace brt::sql::detail {

namespace {

// Expects the name in upper case. buildApply() uses this list to recognise a sub-select that
// yields one row; isAggregateCall() extends it for the grouping rules.
bool isAggregateName(const QString& up) {
    return up == QLatin1String("SUM") || up == QLatin1String("COUNT") || up == QLatin1String("MIN") ||
           up == QLatin1String("MAX") || up == QLatin1String("AVG") || up == QLatin1String("COUNT_BIG");
}

// Raised in two places: by compound() for an ORDER BY behind the last member, and by select() for
// a single query.
const QString kOrderInNested = QStringLiteral(
    "The ORDER BY clause is invalid in views, inline functions, derived tables, subqueries, and common table expressions, unless "
    "TOP, OFFSET or FOR XML is also specified.");

// Gives a CTE, a derived table or the result of a PIVOT the same kind of shape that a table has,
// so that names are looked up in it the same way. seal() is called when the columns are in place.
TableShapePtr shapeFrom(const QString& name, const std::vector<ColumnShape>& cols) {
    auto s = std::make_shared<TableShape>();
    s->name = name;
    s->columns = cols;
    s->seal();
    return s;
}

}  // namespace

// Translates one member of a compound, or a query that stands alone. The parenthesis must close at
// e - 1, so that it encloses the whole term. SQLite takes no parentheses around a member of a
// compound, so "(SELECT a FROM t)" becomes "SELECT * FROM (SELECT a FROM t)" there; elsewhere the
// parentheses are kept.
std::vector<ColumnShape> Translator::queryTerm(int b, int e, QString& out, const QueryOpts& opts, bool member) {
    if (kind(b) == TokKind::LParen && tok(b).match == e - 1) {
        sp(out);
        out += member ? QStringLiteral("SELECT * FROM (") : QStringLiteral("(");
        auto cols = query(b + 1, e - 1, out, opts);
        out += QLatin1Char(')');
        return cols;
    }
    if (kw(b) != Kw::Select) syntax(b);
    return select(b, e, out, opts, member);
}

std::vector<ColumnShape> Translator::query(int b, int e, QString& out, QueryOpts opts) {
    int i = b;
    const bool with = kw(i) == Kw::With;
    if (with) {
        // The frame has to exist before withClause() runs, because that method enters the CTEs
        // into ctes_.back(). It is dropped after the query that follows, so the names are not seen
        // by a later one.
        ctes_.emplace_back();
        QString w;
        i = withClause(b, e, w);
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

// OPTION (MAXRECURSION n) of the statement [b, e): n, or the server's 100.
int Translator::maxRecursion(int b, int e) const {
    // The range accepted is 0 to 32767. A 0 is returned as it is, and withClause() then counts no
    // levels, which is how T-SQL spells "no limit".
    for (int j = b; j < e; j = next(j)) {
        if (kw(j) != Kw::Option || kind(j + 1) != TokKind::LParen) continue;
        const int rp = tok(j + 1).match;
        for (int k = j + 2; k + 1 < rp; ++k)
            if (isName(k) && upperName(k) == QLatin1String("MAXRECURSION") && kind(k + 1) == TokKind::Number) {
                const qlonglong n = view(k + 1).toLongLong();
                if (n < 0 || n > 32767)
                    throw TranslateError(QStringLiteral("The value %1 specified for the MAXRECURSION option exceeds the allowed maximum of 32767.")
                                             .arg(view(k + 1).toString()));
                return int(n);
            }
    }
    return 100;
}

// WITH [RECURSIVE] a AS (..), b AS (..): returns where the statement that
// uses them begins. The CTEs' shapes go into the innermost CTE frame.
int Translator::withClause(int b, int e, QString& out) {
    int i = b + 1;
    bool recursive = false;
    // Read from the whole statement before any body is translated: OPTION stands at the very end,
    // but the limit is written into the bodies of the recursive CTEs.
    const int limit = maxRecursion(b, e);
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
        bool self = false;
        // Recursion is decided by spelling: a name in the body equal to the CTE's, without a dot
        // in front and without a parenthesis behind. The second condition keeps a function of the
        // same name from counting, the first a column of the same name that has a qualifier.
        for (int k = lp + 1; k < rp; ++k)
            if (isName(k) && kind(k + 1) != TokKind::LParen && name(k).compare(cte, Qt::CaseInsensitive) == 0 &&
                kind(k - 1) != TokKind::Dot)
                self = true;
        recursive |= self;
        // The name is known (its shape not yet) while its own body reads it.
        ctes_.back().insert(cte.toUpper(), nullptr);
        if (!body.isEmpty()) body += QLatin1String(", ");
        auto columnsText = [](const QStringList& names) {
            QStringList q;
            for (const QString& c : names) q << quoteIdent(c);
            return q.join(QLatin1String(", "));
        };
        QueryOpts o;
        o.nested = true;
        o.collateItems = true;
        std::vector<ColumnShape> shape;
        bool counted = false;
        // With a limit of 100 a CTE t with the column n becomes, quoting aside, "brt_rec_t (n,
        // brt_level) AS (..), t AS (SELECT n FROM brt_rec_t)". Rows are built and counted in the
        // first, and the statement goes on reading t, which has just the columns it expects.
        if (self && limit > 0) {
            // The levels are counted in a CTE of their own; the name the
            // statement uses reads its columns without the level.
            Recursion r;
            r.cte = cte.toUpper();
            r.inner = QStringLiteral("brt_rec_") + cte;
            r.limit = limit;
            int s = lp + 1;
            // Collects the token at which each member of the body begins, stepping over UNION or
            // UNION ALL. select() compares its own first token with this list to find out whether
            // it must add the level column.
            r.members.push_back(s);
            for (int k = lp + 1; k < rp; k = next(k))
                if (kw(k) == Kw::Union) r.members.push_back(kw(k + 1) == Kw::All ? k + 2 : k + 1);
            recursion_.push_back(r);
            QString inner;
            try {
                shape = query(lp + 1, rp, inner, o);
            } catch (...) {
                recursion_.pop_back();
                throw;
            }
            recursion_.pop_back();
            QStringList names = colNames;
            for (int k = int(names.size()); k < int(shape.size()); ++k) names << shape[size_t(k)].name;
            // The counting form has to list its columns by name. When the body leaves one unnamed
            // and no column list supplies the name, the text made so far is dropped and the body
            // is translated again below without a level.
            counted = !names.contains(QString());
            if (counted) {
                body += quoteIdent(r.inner) + QLatin1String(" (") + columnsText(names) + QLatin1String(", brt_level) AS (") + inner +
                        QLatin1String("), ") + quoteIdent(cte) + QLatin1String(" AS (SELECT ") + columnsText(names) +
                        QLatin1String(" FROM ") + quoteIdent(r.inner) + QLatin1Char(')');
            }
        }
        if (!counted) {
            body += quoteIdent(cte) + (colNames.isEmpty() ? QString() : QLatin1String(" (") + columnsText(colNames) + QLatin1Char(')')) +
                    QLatin1String(" AS (");
            shape = query(lp + 1, rp, body, o);
            body += QLatin1Char(')');
        }
        // Names in the CTE's column list take the place of those from its body. The shape entered
        // next replaces the null placeholder, so that later CTEs and the statement itself know the
        // columns and their types.
        for (int k = 0; k < colNames.size() && k < int(shape.size()); ++k) shape[size_t(k)].name = colNames.at(k);
        ctes_.back().insert(cte.toUpper(), shapeFrom(cte, shape));
        i = rp + 1;
        if (kind(i) == TokKind::Comma) {
            ++i;
            continue;
        }
        break;
    }
    // SQLite wants RECURSIVE once, after WITH, and lets it cover the whole clause, so one CTE that
    // reads itself is enough to write it.
    out += QLatin1String("WITH ") + (recursive ? QLatin1String("RECURSIVE ") : QLatin1String("")) + body;
    return i;
}

std::vector<ColumnShape> Translator::compound(int b, int e, QString& out, QueryOpts opts) {
    // Members split at UNION / EXCEPT / INTERSECT.
    std::vector<std::pair<int, int>> members;
    std::vector<std::pair<int, int>> ops;
    int s = b;
    // Parenthesised groups are jumped over, so a UNION inside a sub-query splits nothing. "SELECT
    // a FROM t UNION ALL SELECT b FROM u" gives two members and one entry in ops that covers both
    // UNION and ALL.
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
    // A lone query goes on with its ORDER BY and OPTION still in the range; select() deals with
    // those itself.
    if (members.size() == 1) return queryTerm(b, e, out, opts, false);
    // The ORDER BY / OFFSET after the last member sorts the whole compound.
    int tail = e;
    {
        auto& last = members.back();
        // The ORDER BY is cut from the last member before that member is translated. Left in, it
        // would sort just that member's rows.
        for (int j = last.first; j < last.second; j = next(j))
            if (kw(j) == Kw::Order && kw(j + 1) == Kw::By) {
                tail = j;
                break;
            }
        last.second = tail;
    }
    // OFFSET is the one thing that can excuse an ORDER BY here: a TOP belongs to a single member,
    // not to the compound as a whole.
    if (opts.nested && tail < e) {
        bool offset = false;
        for (int j = tail; j < e; j = next(j)) offset = offset || kw(j) == Kw::Offset;
        if (!offset) throw TranslateError(kOrderInNested);
    }
    std::vector<ColumnShape> cols;
    QueryOpts memberOpts = opts;
    memberOpts.collateItems = true;  // the compound compares its rows
    // Translates member m into text. It is called once for each member to learn its types and,
    // where a column must be converted, a second time with the target types in into. INTO is
    // allowed in the first member alone.
    auto member = [&](size_t m, QString& text, const std::vector<SqlType>* into) {
        const auto [mb, me] = members[m];
        if (mb >= me) syntax(mb);
        QueryOpts o = memberOpts;
        o.allowInto = opts.allowInto && m == 0;
        if (into) o.into = into, o.intoValues = true;
        return queryTerm(mb, me, text, o, true);
    };
    std::vector<QString> texts(members.size());
    std::vector<std::vector<ColumnShape>> shapes(members.size());
    for (size_t m = 0; m < members.size(); ++m) {
        std::vector<ColumnShape>& mc = shapes[m];
        // First pass: the names of the result come from the first member, and the types are raised
        // member by member through higherType(). The text made here is kept if no column of the
        // member has to be converted.
        mc = member(m, texts[m], nullptr);
        if (m == 0) {
            cols = mc;
        } else {
            // The number of columns is compared when both sides have columns to count; an empty
            // list on either side leaves the question open.
            if (mc.size() != cols.size() && !cols.empty() && !mc.empty())
                throw TranslateError(QStringLiteral("All queries combined using a UNION, INTERSECT or EXCEPT operator must have an "
                                                    "equal number of expressions in their target lists."));
            for (size_t c = 0; c < cols.size() && c < mc.size(); ++c) {
                cols[c].type = higherType(cols[c].type, mc[c].type);
                cols[c].identity = false;  // a UNION's column is no table's identity
            }
        }
    }
    for (size_t m = 0; m < members.size(); ++m) {
        // A text column of a member whose compound column is a number or a
        // date is converted to it, as the server converts the lower type.
        std::vector<SqlType> into(cols.size());
        bool convert = false;
        for (size_t c = 0; c < cols.size() && c < shapes[m].size(); ++c) {
            const SqlType& to = cols[c].type;
            const SqlType& from = shapes[m][c].type;
            // In "SELECT 1 UNION SELECT '2'" the common type is a number, so the second member is
            // translated again with that type as its target, and the first keeps its text. A
            // number that is not a float is likewise sent through the second pass when the common
            // type is a float.
            if ((from.isText() && (to.isNumeric() || to.isDate())) ||
                (to.cls == TypeClass::Float && from.isNumeric() && from.cls != TypeClass::Float)) {
                into[c] = to;
                convert = true;
            }
        }
        if (convert) {
            texts[m].clear();
            member(m, texts[m], &into);
        }
        if (m > 0) {
            // The operator's tokens are copied from the source, so ALL is kept where it was
            // written.
            for (int j = ops[m - 1].first; j < ops[m - 1].second; ++j) put(out, j);
        }
        sp(out);
        out += texts[m].trimmed();
    }
    if (tail < e) {
        // Names and positions of the compound's columns; their rule came
        // from the members.
        Scope sc;
        // This scope has items but no sources: a sort behind a compound can refer to the result's
        // columns, not to the tables of one member. No limit is passed on, as a TOP was dealt with
        // inside its member.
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
        // The direction is taken off before the rest is parsed, and written again in upper case
        // behind the translated term. Left in the range, it would be a token that parse() could
        // not place.
        if (kw(ie - 1) == Kw::Asc || kw(ie - 1) == Kw::Desc) {
            dir = QLatin1Char(' ') + name(ie - 1).toUpper();
            --xe;
        }
        if (!first) out += QLatin1Char(',');
        first = false;
        // What the node turns out to be decides how it is written. A literal such as the 2 in
        // "ORDER BY 2" is emitted as a plain value, which SQLite reads as a column position; other
        // terms are emitted as sort keys.
        const int n = parse(ib, xe);
        // A position or a name of the select list keeps the item's rule.
        emitNode(n, out, nodes_[size_t(n)].k == Node::K::Literal ? Use::Value : Use::Key);
        out += dir;
    }
}

// Resolves sort terms to the text of their expressions, for places where a position or an alias
// has no meaning, such as rank() OVER or an extra column in the same select list. With the item "a
// + b AS s", both "ORDER BY 1 DESC" and "ORDER BY s DESC" give the text of a + b with the flag
// true.
std::vector<std::pair<QString, bool>> Translator::orderTerms(int b, int e, const QStringList& itemTexts, const QStringList& itemNames) {
    std::vector<std::pair<QString, bool>> terms;
    for (const auto& [ob, oe] : splitCommas(b, e)) {
        int xe = oe;
        bool desc = false;
        if (kw(oe - 1) == Kw::Asc || kw(oe - 1) == Kw::Desc) desc = kw(--xe) == Kw::Desc;
        if (ob >= xe) syntax(ob);
        QString term;
        // A single number is a position counted from 1, hence the p - 1. A position below 1 or
        // beyond the list is a syntax error; a number within a longer expression is left alone.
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
        terms.emplace_back(term, desc);
    }
    return terms;
}

// SELECT .. FOR XML PATH('name' | '') [, TYPE] [, ROOT('r')]: the rows'
// texts joined in the query's order, each row as one element or, for
// PATH(''), as its values alone.
std::vector<ColumnShape> Translator::forXmlPath(int b, int e, int at, QString& out) {
    int j = at + 2;
    if (!(isName(j) && upperName(j) == QLatin1String("PATH")))
        unsupported(QStringLiteral("FOR XML ") + (isName(j) ? upperName(j) : QString()));
    XmlRows rows;
    j += 1;
    if (kind(j) == TokKind::LParen) {
        const int rp = tok(j).match;
        if (rp == j + 2 && (kind(j + 1) == TokKind::String || kind(j + 1) == TokKind::NString)) rows.element = stringValue(src_, tok(j + 1));
        else if (rp != j + 1) syntax(j + 1);
        j = rp + 1;
    } else {
        rows.element = QStringLiteral("row");
    }
    bool typed = false;
    QString root;
    // TYPE changes the type of the result and not its text. ROOT without a name uses "root".
    // Options other than these two are refused, as leaving them out would change the output
    // without notice.
    while (j < e && kind(j) == TokKind::Comma) {
        ++j;
        if (isName(j) && upperName(j) == QLatin1String("TYPE")) {
            typed = true;
            ++j;
        } else if (isName(j) && upperName(j) == QLatin1String("ROOT")) {
            root = QStringLiteral("root");
            if (kind(j + 1) == TokKind::LParen) {
                const int rp = tok(j + 1).match;
                if (rp != j + 3 || (kind(j + 2) != TokKind::String && kind(j + 2) != TokKind::NString)) syntax(j + 2);
                root = stringValue(src_, tok(j + 2));
                j = rp + 1;
            } else {
                ++j;
            }
        } else {
            unsupported(QStringLiteral("FOR XML PATH with ") + (isName(j) ? upperName(j) : QString()));
        }
    }
    if (j != e) syntax(j);
    QString inner;
    QueryOpts o;
    o.xml = &rows;
    // select() has to run before the aggregate is written: through o.xml it records the direction
    // of each sort key in rows.descending and adds the keys to its list as brt_k1, brt_k2 and so
    // on. "ORDER BY Name DESC" then yields brt_string_agg(brt_xml, '', brt_k1, 1). The range stops
    // at FOR, so select() does not come back here.
    select(b, at, inner, o, false);
    QString joined = QStringLiteral("brt_string_agg(brt_xml, ''");
    for (size_t k = 0; k < rows.descending.size(); ++k)
        joined += QStringLiteral(", brt_k%1, %2").arg(k + 1).arg(rows.descending[k] ? 1 : 0);
    joined += QLatin1Char(')');
    // In SQLite a NULL operand makes the whole || chain NULL. The coalesce keeps the root element
    // when the aggregate has nothing to give.
    if (!root.isEmpty())
        joined = QStringLiteral("%1 || coalesce(%2, '') || %3")
                     .arg(quoteText(QLatin1Char('<') + root + QLatin1Char('>')), joined, quoteText(QLatin1String("</") + root + QLatin1Char('>')));
    sp(out);
    out += QStringLiteral("SELECT %1 FROM (%2)").arg(joined, inner.trimmed());
    return {{QString(), SqlType::of(typed ? TypeName::Xml : TypeName::NVarChar, -1)}};
}

// ORDER BY ... [OFFSET n ROWS [FETCH NEXT m ROWS ONLY]] [OPTION (...)] [FOR ...]
void Translator::orderTail(int b, int e, QString& out, const QString& topLimit) {
    int orderEnd = e;
    int off = -1, opt = -1;
    // Finds where the sort list ends: at OFFSET if there is one, else at OPTION, else at e. OPTION
    // is looked for so that it can be left out of the output. The range may also begin at OFFSET
    // or OPTION, and then no ORDER BY is written.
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
        // SQLite has no OFFSET without LIMIT, and a LIMIT of -1 means no limit. "OFFSET 10 ROWS
        // FETCH NEXT 5 ROWS ONLY" becomes LIMIT 5 OFFSET 10, while "OFFSET 10 ROWS" alone becomes
        // LIMIT -1 OFFSET 10.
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
        // Behind the paging clause just an OPTION may follow; other tokens are reported instead of
        // being lost.
        if (f < e && !(kw(f) == Kw::Option)) syntax(f);
    } else if (!topLimit.isEmpty()) {
        word(out, QStringLiteral("LIMIT ") + topLimit);
    }
}

Clauses Translator::clauses(int b, int e) const {
    // Notes the first position of each clause, with -1 for an absent one; firstOf() later turns
    // these into the end of the clause before. INTO counts only ahead of FROM, GROUP and ORDER
    // need their BY, and OPTION its parenthesis, so a like-named word elsewhere is not taken for a
    // clause. FOR XML ends the search, and the clauses found before it are returned with it.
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
        case Kw::For:
            if (isName(j + 1) && upperName(j + 1) == QLatin1String("XML") && c.forXml < 0) {
                c.forXml = j;
                return c;
            }
            unsupported(QStringLiteral("FOR ") + (j + 1 < e ? name(j + 1).toUpper() : QString()));
        default: break;
        }
    }
    return c;
}

// Reads TOP n / TOP (n) [PERCENT] [WITH TIES]; returns the index after it.
int Translator::topClause(int j, QString& limit, bool* ties, bool* percent) {
    // The parenthesised form may hold any expression and is translated; the bare form takes one
    // number or parameter, copied as written. The text in limit is used for LIMIT by some callers
    // and for a percentage by select(), so nothing is added to it here.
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
    if (kw(j) == Kw::Percent) {
        // A null percent or ties tells that the caller cannot express that option, which is then
        // refused. select() passes both and buildApply() neither.
        if (!percent) unsupported(QStringLiteral("TOP ... PERCENT"));
        bool ok = false;
        // The range can be tested just for a plain number. For something like a variable ok is
        // false, and the value goes through unchecked.
        const double p = limit.trimmed().toDouble(&ok);
        if (ok && (p < 0 || p > 100)) throw TranslateError(QStringLiteral("Percent values must be between 0 and 100."));
        *percent = true;
        ++j;
    }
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
    // END closes a CASE and NULL is a value, so an alias may follow either. A word like AND does
    // not end an expression, which is why b in "a AND b" is not mistaken for an alias.
    case TokKind::Word: return kw(i) == Kw::None || kw(i) == Kw::End || kw(i) == Kw::Null || kw(i) >= Kw::FnIsnull;
    default: return false;
    }
}

// The name a select item gives its column.
QString Translator::itemName(int b, int e) const {
    // The forms are tried from the most explicit to the least: AS with a name or a string, "name =
    // expr", a column that names itself, and at last a name set behind an expression. "o.Id" gives
    // Id, "Price * 2 Total" gives Total because 2 can end an expression, and "a + b" gives an
    // empty name because + cannot.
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
    // Counterpart of itemName() and to be kept in step with it: what that method takes as a
    // trailing alias has to be cut off here. The test for a dot keeps o.Id whole. The form "name =
    // expr" is not handled, so callers strip that prefix on their own.
    if (e - b >= 2 && (isName(e - 1) || kind(e - 1) == TokKind::String) && kw(e - 2) == Kw::As) return e - 2;
    if (e - b >= 2 && isName(e - 1) && kw(e - 1) == Kw::None && kind(e - 2) != TokKind::Dot && endsExpression(e - 2)) return e - 1;
    return e;
}

// OUTER/CROSS APPLY (SELECT [TOP (1)] cols FROM .. [WHERE ..] [ORDER BY ..]) alias
Apply Translator::buildApply(int lp, const QString& alias, bool cross, QString& existsCond) {
    // Turns the APPLY into one scalar sub-query per column. With "OUTER APPLY (SELECT TOP 1 Price
    // FROM P WHERE P.Id = o.Id ORDER BY Day DESC) p", a use of p.Price is replaced by "(SELECT
    // Price FROM P WHERE .. ORDER BY .. LIMIT 1)". A scalar sub-query can stand for one row at
    // most, which is why bodies that might return more are refused.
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
    // Without GROUP BY, which is refused above, a list made up of aggregates returns exactly one
    // row, and so needs no TOP. The call must reach to the end of the item: MAX(a) qualifies,
    // MAX(a) + 1 does not.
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
    // The destructor also runs when something below throws, so scopes_ is not left holding a
    // pointer to the local scope.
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
    // Order and limit are kept apart from rest because the EXISTS test further down uses rest
    // alone: neither can change whether a row is there.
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
        // Every column gets a sub-query of its own that repeats the full FROM, WHERE and ORDER BY.
        // The node is parsed and emitted while the body's scope is still on the stack, so its
        // names resolve against the body first.
        const int n = parse(xb, xe);
        QString sub = QStringLiteral("(SELECT");
        emitNode(n, sub);
        sub += rest + tail + QLatin1Char(')');
        ap.columns.insert(col.toUpper(), sub);
        ap.types.insert(col.toUpper(), typeOf(n));
    }
    // CROSS APPLY drops outer rows for which the body finds nothing, and a scalar sub-query would
    // merely give NULL. The condition makes up for it, and select() adds it to WHERE. A body
    // admitted for its aggregates alone gives a row in any case and needs no condition.
    if (cross && !limit.isEmpty()) existsCond = QStringLiteral("EXISTS (SELECT 1") + rest + QLatin1Char(')');
    return ap;
}

// One table reference of a FROM list at j: a table or view (with its hints
// and alias), a derived table, a VALUES list, or a parenthesised join.
void Translator::tableRefPlain(int& j, int e, QString& out, Scope& scope) {
    Source src;
    if (kind(j) == TokKind::LParen) {
        const int lp = j, rp = tok(lp).match;
        const bool values = kw(lp + 1) == Kw::Values;
        // A parenthesis in a FROM list opens a query, a VALUES list or a join. Two in a row are
        // not yet decided, so the first token behind all of them is looked at.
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
                            // The first row sets the number of columns and their types, and later
                            // rows raise the types through higherType(): with (1, 'a'), (2.5, 'b')
                            // the first column takes the higher type of 1 and 2.5. column1,
                            // column2 are the names SQLite itself gives to the columns of VALUES;
                            // the list behind the alias replaces them.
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
                    o.nested = true;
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
                    // SQLite accepts no column list behind the alias of a derived table. "(SELECT
                    // 1, 2) AS t (a, b)" is written as "(WITH t (a, b) AS (SELECT 1, 2) SELECT *
                    // FROM t) AS t", and the shape's columns are renamed to match.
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
                // From here on the outer query sees a source like any table, with the names and
                // types worked out from the inner query.
                src.shape = shapeFrom(src.alias, cols);
                scope.sources.push_back(src);
                return;
            }
        }
        // A parenthesised join.
        sp(out);
        out += QLatin1Char('(');
        // The tables of the join go into the scope passed in, not one of their own, so the query
        // around the parentheses can use their aliases.
        std::vector<Apply> none;
        QString dummy;
        fromList(lp + 1, rp, out, scope, none, dummy);
        out += QLatin1Char(')');
        j = rp + 1;
        return;
    }
    // Each supported view is replaced by one whose name begins with brt_. No shape is set for it,
    // so its columns cannot be checked or typed here, and a * over it counts as a single column of
    // unknown type.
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
        // A parenthesis right behind a table name may be an old-style hint such as (NOLOCK). If it
        // is not, the name is a function call, which has no equivalent here.
        if (kind(end) == TokKind::LParen && !hintGroup(end)) unsupported(QStringLiteral("table-valued function ") + table);
        src.table = table;
        src.alias = table;
        src.shape = shapeOf(table);
        sp(out);
        const int at = out.size();
        // Applies while the body of a counted CTE is being translated and the table named is that
        // CTE itself. hit tells select() that this member is the recursive one, and alias is the
        // name under which it will find brt_level. A name found in batchShapes_ is not treated as
        // the CTE.
        const bool recursive = !recursion_.empty() && table.toUpper() == recursion_.back().cte &&
                               !batchShapes_.contains(recursion_.back().cte);
        if (recursive) {
            // The recursive member reads the CTE that counts its levels.
            Recursion& r = recursion_.back();
            r.hit = true;
            r.alias = table;
            out += quoteIdent(r.inner);
            int a = end;
            if (kw(a) == Kw::As) ++a;
            // Without an alias in the source the CTE's own name is added as one, since the table
            // read is now called brt_rec_ and the name; columns qualified with the CTE's name then
            // still resolve.
            if (!(isName(a) && (kw(a) == Kw::None || tok(a).kind == TokKind::QIdent))) out += QLatin1String(" AS ") + quoteIdent(table);
            else r.alias = name(a);
        } else {
            putName(out, end - 1);
        }
        j = end;
        // rowidAlias_ names the one source whose rowid is wanted. That table is wrapped in a
        // sub-query that adds it as brt_rowid, and the member is then cleared so that no second
        // source is wrapped. When the name matched is the table's own, it is repeated as an alias,
        // because the sub-query has none.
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
        // Table hints steer locking and plans on the server and have no counterpart in SQLite, so
        // their tokens are passed over and nothing is written for them.
        if (kw(j) == Kw::With && kind(j + 1) == TokKind::LParen) j = skipGroup(j + 1);
        if (kind(j) == TokKind::LParen && hintGroup(j)) j = skipGroup(j);
    };
    skipHints();
    if (kw(j) == Kw::As) {
        ++j;
        if (!isName(j)) syntax(j);
    }
    // Source and Target are keywords to the tokenizer but common aliases, so they are let through.
    // Any other keyword is the start of the next clause or join and must stay unread, unless it is
    // quoted.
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

void Translator::tableRef(int& j, int e, QString& out, Scope& scope) {
    const int at = int(out.size());
    const size_t before = scope.sources.size();
    tableRefPlain(j, e, out, scope);
    // The loop lets a second PIVOT or UNPIVOT work on the result of the first. It asks for exactly
    // one new source: after a parenthesised join of several tables the word is left for
    // fromList(), which refuses it.
    while (j < e && (kw(j) == Kw::Pivot || kw(j) == Kw::Unpivot) && scope.sources.size() == before + 1) {
        // The source and its PIVOT or UNPIVOT become one derived table.
        const Source src = scope.sources.back();
        scope.sources.pop_back();
        const QString from = out.mid(at).trimmed();
        // The source's text is taken back out of the output, since pivot() and unpivot() put it
        // inside the derived table they build. at was noted before the source was written for this
        // purpose.
        out.truncate(at);
        Source made;
        const QString table = kw(j) == Kw::Pivot ? pivot(j, e, src, from, made) : unpivot(j, e, src, from, made);
        sp(out);
        out += table;
        scope.sources.push_back(made);
    }
}

namespace {
const ColumnShape* sourceColumn(const Source& s, const QString& name) { return s.shape ? s.shape->find(name) : nullptr; }
}  // namespace

// The column named at i (a bare or qualified name) of the PIVOT's source.
QString Translator::pivotColumnAt(int& i, int e, const Source& src, SqlType* type) const {
    // Skips any qualifier without comparing it, as a PIVOT has a single source. The name is
    // returned in the spelling of the source's shape, and i is left behind the last part.
    int k = i;
    while (kind(k + 1) == TokKind::Dot && isName(k + 2) && k + 2 < e) k += 2;
    if (!isName(k)) syntax(k);
    const QString col = name(k);
    const ColumnShape* c = sourceColumn(src, col);
    if (!c) throw TranslateError(QStringLiteral("Invalid column name '%1'.").arg(col));
    if (type) *type = c->type;
    i = k + 1;
    return c->name;
}

// "IN (list)) [AS] alias", the end of a PIVOT or UNPIVOT clause from i to
// its closing parenthesis rp: the list's parentheses; j past the alias.
std::pair<int, int> Translator::pivotListAndAlias(int i, int rp, int& j, Source& made) {
    if (!(isName(i) && upperName(i) == QLatin1String("IN")) || kind(i + 1) != TokKind::LParen) syntax(i);
    const int inL = i + 1, inR = tok(inL).match;
    // The list must be the last thing in the clause, so its closing parenthesis is followed
    // directly by that of the clause. The alias read next is required, and it has to be set before
    // the callers build the shape, which takes its name from it.
    if (inR + 1 != rp) syntax(inR + 1);
    j = rp + 1;
    if (kw(j) == Kw::As) ++j;
    if (!isName(j)) syntax(j);
    made.alias = name(j++);
    return {inL, inR};
}

// src PIVOT (agg(value) FOR column IN ([a], [b], ..)) [AS] alias: grouped by
// the source's other columns, one aggregate of the matching rows per value.
QString Translator::pivot(int& j, int e, const Source& src, const QString& from, Source& made) {
    // Known columns are a must: the result is grouped by all of the source's columns other than
    // the value and the key, and these are not written anywhere in the clause.
    if (!src.shape) unsupported(QStringLiteral("PIVOT of a source whose columns are not known"));
    const int lp = j + 1;
    if (kind(lp) != TokKind::LParen) syntax(lp);
    const int rp = tok(lp).match;
    int i = lp + 1;
    if (!isName(i) || kind(i + 1) != TokKind::LParen) syntax(i);
    const QString agg = upperName(i);
    static const QStringList aggregates = {QStringLiteral("SUM"), QStringLiteral("COUNT"), QStringLiteral("COUNT_BIG"),
                                           QStringLiteral("MIN"), QStringLiteral("MAX"), QStringLiteral("AVG")};
    if (!aggregates.contains(agg)) unsupported(QStringLiteral("PIVOT with ") + agg);
    const int ap = i + 1;
    int v = ap + 1;
    SqlType valueType;
    const QString valueCol = pivotColumnAt(v, tok(ap).match, src, &valueType);
    if (v != tok(ap).match) syntax(v);
    i = tok(ap).match + 1;
    expect(i, Kw::For);
    ++i;
    SqlType keyType;
    const QString keyCol = pivotColumnAt(i, rp, src, &keyType);
    const auto [inL, inR] = pivotListAndAlias(i, rp, j, made);

    // The aggregate's type, as the function's own.
    SqlType resultType = valueType;
    // resultType types the column for the outer query and also picks the wrapper used below. COUNT
    // is INT whatever it counts. For a DECIMAL(10, 2) value, SUM gives DECIMAL(38, 2) and AVG
    // gives DECIMAL(38, 6), as the scale of an average is at least 6. SUM and AVG of something
    // that is not a number are errors.
    if (agg == QLatin1String("COUNT")) resultType = SqlType::of(TypeName::Int);
    else if (agg == QLatin1String("COUNT_BIG")) resultType = SqlType::of(TypeName::BigInt);
    else if ((agg == QLatin1String("SUM") || agg == QLatin1String("AVG")) && (valueType.cls == TypeClass::Int || valueType.cls == TypeClass::Bit))
        resultType = SqlType::of(valueType.name == TypeName::BigInt ? TypeName::BigInt : TypeName::Int);
    else if (agg == QLatin1String("SUM") && valueType.cls == TypeClass::Decimal) resultType = SqlType::of(TypeName::Decimal, 0, 38, valueType.scale);
    else if (agg == QLatin1String("AVG") && valueType.cls == TypeClass::Decimal)
        resultType = SqlType::of(TypeName::Decimal, 0, 38, std::max<int>(6, valueType.scale));
    else if ((agg == QLatin1String("SUM") || agg == QLatin1String("AVG")) && !valueType.isNumeric())
        throw TranslateError(QStringLiteral("Operand data type %1 is invalid for %2 operator.").arg(valueType.text(), agg.toLower()));

    std::vector<ColumnShape> cols;
    QStringList items, groups;
    for (const ColumnShape& c : src.shape->columns) {
        if (c.name.compare(valueCol, Qt::CaseInsensitive) == 0 || c.name.compare(keyCol, Qt::CaseInsensitive) == 0) continue;
        items << quoteIdent(c.name);
        groups << quoteIdent(c.name);
        cols.push_back(c);
    }
    // The names in the list are values of the key column. With a text key, or one of unknown type,
    // [2024] is compared as text; with an INT key it is converted first and compared as the number
    // 2024. A name that cannot be converted raises the converter's error.
    const bool textKey = keyType.isText() || !keyType.known();
    for (const auto& [kb, ke] : splitCommas(inL + 1, inR)) {
        if (ke != kb + 1 || !(isName(kb) || kind(kb) == TokKind::Number)) syntax(kb);
        const QString value = isName(kb) ? name(kb) : view(kb).toString();
        QString match;
        if (textKey) {
            match = quoteText(value) + QLatin1String(" COLLATE BRT");
        } else {
            const Converted cv = convertValue(Value::text(value), SqlType::of(TypeName::NVarChar, int(value.size())), keyType);
            if (!cv.ok()) throw TranslateError(cv.error);
            match = sqlLiteral(cv.value);
        }
        QString pick = QStringLiteral("CASE WHEN %1 = %2 THEN %3 END").arg(quoteIdent(keyCol), match, quoteIdent(valueCol));
        // Gives MIN and MAX of text the same collation as the comparisons, as the CASE around the
        // column would hide the column's own.
        if (valueType.isText()) pick += QLatin1String(" COLLATE BRT");
        QString one;
        // Rows of another key make the CASE NULL, and the aggregates pass over NULL, so each
        // output column sees its own rows alone. SQLite's avg() returns a fraction, which the cast
        // cuts off for integers: 1 and 2 average to 1.5 and give 1, as in T-SQL.
        if (agg == QLatin1String("COUNT") || agg == QLatin1String("COUNT_BIG")) one = QStringLiteral("count(%1)").arg(pick);
        else if (agg == QLatin1String("SUM") && resultType.cls == TypeClass::Int && resultType.intBytes() == 4)
            one = QStringLiteral("brt_int(sum(%1), 4)").arg(pick);
        else if (agg == QLatin1String("SUM") && resultType.cls == TypeClass::Decimal) one = QStringLiteral("brt_dec(sum(%1), %2)").arg(pick).arg(resultType.scale);
        else if (agg == QLatin1String("AVG") && resultType.cls == TypeClass::Int) one = QStringLiteral("CAST(avg(%1) AS INTEGER)").arg(pick);
        else if (agg == QLatin1String("AVG") && resultType.cls == TypeClass::Decimal)
            one = QStringLiteral("brt_dec(avg(%1), %2, 1)").arg(pick).arg(resultType.scale);
        else one = QStringLiteral("%1(%2)").arg(agg.toLower(), pick);
        items << one + QLatin1String(" AS ") + quoteIdent(value);
        cols.push_back({value, resultType});
    }
    made.shape = shapeFrom(made.alias, cols);
    QString sql = QStringLiteral("(SELECT ") + items.join(QLatin1String(", ")) + QLatin1String(" FROM ") + from;
    // When the value and the key are the source's only columns there is nothing to group by, and
    // the whole source makes one row.
    if (!groups.isEmpty()) sql += QLatin1String(" GROUP BY ") + groups.join(QLatin1String(", "));
    return sql + QLatin1String(") AS ") + quoteIdent(made.alias);
}

// src UNPIVOT (value FOR name IN (a, b, ..)) [AS] alias: a row per column
// of the list that is not NULL, with the source's other columns.
QString Translator::unpivot(int& j, int e, const Source& src, const QString& from, Source& made) {
    // Writes one SELECT per listed column and joins them with UNION ALL. For the columns Id, Jan,
    // Feb and "Amt FOR M IN (Jan, Feb)", a row 7, 10, NULL gives 7, 'Jan', 10 from the first
    // SELECT and nothing from the second, whose IS NOT NULL test fails. The source's text is
    // repeated in every one of them.
    if (!src.shape) unsupported(QStringLiteral("UNPIVOT of a source whose columns are not known"));
    const int lp = j + 1;
    if (kind(lp) != TokKind::LParen) syntax(lp);
    const int rp = tok(lp).match;
    int i = lp + 1;
    if (!isName(i)) syntax(i);
    const QString valueName = name(i++);
    expect(i, Kw::For);
    ++i;
    if (!isName(i)) syntax(i);
    const QString keyName = name(i++);
    const auto [inL, inR] = pivotListAndAlias(i, rp, j, made);

    QStringList listed;
    SqlType valueType;
    for (const auto& [kb, ke] : splitCommas(inL + 1, inR)) {
        int k = kb;
        SqlType t;
        const QString col = pivotColumnAt(k, ke, src, &t);
        if (k != ke) syntax(k);
        // All listed columns end up in one value column, so their types must be equal. The first
        // has nothing to be compared with and sets the type.
        if (!listed.isEmpty() && t != valueType)
            throw TranslateError(QStringLiteral("The type of column \"%1\" conflicts with the type of other columns specified in the UNPIVOT list.")
                                     .arg(col));
        valueType = t;
        listed << col;
    }
    std::vector<ColumnShape> cols;
    QStringList others;
    for (const ColumnShape& c : src.shape->columns) {
        if (listed.contains(c.name, Qt::CaseInsensitive)) continue;
        others << quoteIdent(c.name);
        cols.push_back(c);
    }
    // The shape's order, the other columns, then the name, then the value, has to be the order in
    // which the SELECTs below list their items.
    cols.push_back({keyName, SqlType::of(TypeName::NVarChar, 128)});
    cols.push_back({valueName, valueType});
    made.shape = shapeFrom(made.alias, cols);
    QStringList members;
    for (const QString& col : listed) {
        QStringList items = others;
        items << quoteText(col) + QLatin1String(" COLLATE BRT AS ") + quoteIdent(keyName) << quoteIdent(col) + QLatin1String(" AS ") + quoteIdent(valueName);
        members << QStringLiteral("SELECT %1 FROM %2 WHERE %3 IS NOT NULL").arg(items.join(QLatin1String(", ")), from, quoteIdent(col));
    }
    return QLatin1Char('(') + members.join(QLatin1String(" UNION ALL ")) + QLatin1String(") AS ") + quoteIdent(made.alias);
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
            // Each CROSS APPLY must find a row for the outer row to stay, so their conditions are
            // joined with AND.
            if (!ex.isEmpty()) crossExists += (crossExists.isEmpty() ? QString() : QStringLiteral(" AND ")) + ex;
            j = a + 1;
            continue;
        }
        QString joinWord;
        // Each branch that is not an error leaves j on JOIN or on a hint before it, and the check
        // for JOIN then serves them all. OUTER is optional behind LEFT, RIGHT and FULL and is not
        // written to the output.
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
            // The end of the condition is not marked in the source: it lasts until a comma or a
            // word that starts the next join. OUTER counts only when APPLY follows it.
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

// Token text without blanks, upper-cased, "dbo." dropped: how two
// expressions are found to be the same grouping element.
QString Translator::normalized(int b, int e) const {
    // Puts a blank behind every token, so dbo.T.Name and t.name both become "T . NAME ". The
    // blanks keep neighbouring tokens from running together, and bare() relies on them to
    // recognise the enclosing parentheses.
    QString t;
    for (int j = b; j < e; ++j) {
        if (isName(j) && upperName(j) == QLatin1String("DBO") && kind(j + 1) == TokKind::Dot) {
            ++j;
            continue;
        }
        t += isName(j) ? upperName(j) : view(j).toString().toUpper();
        t += QLatin1Char(' ');
    }
    return t;
}

// The grouping element node n stands for, or -1. A column matches an
// element naming the same column with or without its qualifier.
int Translator::groupingElement(int n) const {
    // grouping_ is set while the select list, GROUP BY and HAVING of a query with several grouping
    // sets are translated, and null for FROM and WHERE. The index returned is also the number of
    // the element's bit in the masks.
    if (!grouping_) return -1;
    const Node& x = nodes_[size_t(n)];
    const QString key = normalized(x.tb, x.te);
    int found = int(grouping_->keys.indexOf(key));
    // A matching text settles it for any expression. The looser comparison by last name applies to
    // columns alone.
    if (found >= 0 || x.k != Node::K::Column) return found;
    const QString last = upperName(x.te - 1);
    for (int k = 0; k < int(grouping_->elems.size()); ++k) {
        const auto [eb, ee] = grouping_->elems[size_t(k)];
        const bool column = isName(ee - 1) && (ee == eb + 1 || (kind(ee - 2) == TokKind::Dot && ee - eb <= 3));
        if (!column || upperName(ee - 1) != last) continue;
        // One of the two must be unqualified: Id matches o.Id in either direction, but a.Id and
        // b.Id stay different.
        if (x.te - x.tb == 1 || ee - eb == 1) return k;
    }
    return -1;
}

// Reads GROUP BY [b, e); false when it is a plain grouping.
bool Translator::planGrouping(int b, int e, GroupingPlan& plan) {
    // Each distinct element gets a bit, and each grouping set is the bits of the elements it
    // groups by. For ROLLUP(a, b), with a as 1 and b as 2, the sets are 3, 1 and 0. The masks
    // handed out are the complement, the elements that read NULL: 0, 2 and 3. masks stays empty
    // when the result is false.
    int end = e;
    int withRoll = 0;  // GROUP BY a, b WITH ROLLUP | WITH CUBE
    if (end - b >= 3 && kw(end - 2) == Kw::With && isName(end - 1)) {
        const QString w = upperName(end - 1);
        if (w == QLatin1String("ROLLUP")) withRoll = 1;
        else if (w == QLatin1String("CUBE")) withRoll = 2;
        if (withRoll) end -= 2;
    }
    bool special = withRoll != 0;
    if (!special) {
        // A plain list of elements: grouped as it is, whatever its length.
        for (const auto& [ib, ie] : splitCommas(b, end)) {
            const QString w = isName(ib) ? upperName(ib) : QString();
            if ((kind(ib) == TokKind::LParen && ie == ib + 2) ||
                ((w == QLatin1String("ROLLUP") || w == QLatin1String("CUBE")) && kind(ib + 1) == TokKind::LParen) ||
                (w == QLatin1String("GROUPING") && isName(ib + 1) && upperName(ib + 1) == QLatin1String("SETS")))
                special = true;
        }
        if (!special) return false;
    }
    // An element that occurs twice keeps its first bit, which is how a ROLLUP and a CUBE over the
    // same column work together. Thirty elements keep 1 << i and the mask of all of them within a
    // 32-bit int.
    auto element = [&](int xb, int xe) {
        if (xb >= xe) syntax(xb);
        const QString key = normalized(xb, xe);
        int i = int(plan.keys.indexOf(key));
        if (i < 0) {
            if (plan.keys.size() >= 30) unsupported(QStringLiteral("GROUP BY with more than 30 grouping elements"));
            i = int(plan.keys.size());
            plan.keys << key;
            plan.elems.emplace_back(xb, xe);
        }
        return 1 << i;
    };
    // An element list "(a, b)" or "a" as a bit set; "()" is none.
    auto unit = [&](int xb, int xe) {
        // A parenthesised list enters or leaves the grouping as a whole: in ROLLUP((a, b), c) the
        // units are 3 and 4, and the sets 7, 3 and 0.
        if (kind(xb) == TokKind::LParen && tok(xb).match == xe - 1) {
            int bits = 0;
            for (const auto& [ib, ie] : splitCommas(xb + 1, xe - 1)) bits |= element(ib, ie);
            return bits;
        }
        return element(xb, xe);
    };
    std::function<std::vector<int>(int, int)> sets = [&](int xb, int xe) -> std::vector<int> {
        const bool call = isName(xb) && kind(xb + 1) == TokKind::LParen && tok(xb + 1).match == xe - 1;
        const QString w = isName(xb) ? upperName(xb) : QString();
        if (call && (w == QLatin1String("ROLLUP") || w == QLatin1String("CUBE"))) {
            special = true;
            std::vector<int> parts;
            for (const auto& [ib, ie] : splitCommas(xb + 2, xe - 1)) parts.push_back(unit(ib, ie));
            std::vector<int> out;
            if (w == QLatin1String("ROLLUP")) {
                // n is compared before it is lowered, so the body sees the full length first and 0
                // last without an unsigned value going below zero. The final round has no elements
                // and gives the grand total.
                for (size_t n = parts.size() + 1; n-- > 0;) {
                    int bits = 0;
                    for (size_t k = 0; k < n; ++k) bits |= parts[k];
                    out.push_back(bits);
                }
            } else {
                if (parts.size() > 12) unsupported(QStringLiteral("CUBE of more than 12 elements"));
                // Each bit of m stands for one unit, not one element: CUBE(a, b) counts from 3
                // down to 0. Twelve units make 4096 sets, the same bound that is set for the whole
                // clause.
                for (int m = (1 << int(parts.size())) - 1; m >= 0; --m) {
                    int bits = 0;
                    for (size_t k = 0; k < parts.size(); ++k)
                        if (m & (1 << k)) bits |= parts[k];
                    out.push_back(bits);
                }
            }
            return out;
        }
        if (w == QLatin1String("GROUPING") && isName(xb + 1) && upperName(xb + 1) == QLatin1String("SETS") &&
            kind(xb + 2) == TokKind::LParen && tok(xb + 2).match == xe - 1) {
            special = true;
            std::vector<int> out;
            for (const auto& [ib, ie] : splitCommas(xb + 3, xe - 1)) {
                if (ib >= ie) syntax(ib);
                // A ROLLUP or CUBE inside GROUPING SETS contributes all its sets to the list,
                // while any other entry contributes exactly one, with "()" as the empty set.
                const bool nested = isName(ib) && kind(ib + 1) == TokKind::LParen && tok(ib + 1).match == ie - 1 &&
                                    (upperName(ib) == QLatin1String("ROLLUP") || upperName(ib) == QLatin1String("CUBE"));
                if (nested) {
                    for (int m : sets(ib, ie)) out.push_back(m);
                } else {
                    out.push_back(kind(ib) == TokKind::LParen && ie == ib + 2 ? 0 : unit(ib, ie));
                }
            }
            return out;
        }
        if (kind(xb) == TokKind::LParen && xe == xb + 2) {
            special = true;
            return {0};
        }
        return {element(xb, xe)};
    };
    // Items separated by commas multiply: each set so far is combined with each set of the next
    // item, beginning from the one empty set. GROUP BY a, ROLLUP(b, c) with the bits 1, 2 and 4
    // gives 1 combined with 6, 2 and 0, so 7, 3 and 1. Equal sets are not merged, and each yields
    // its own rows.
    std::vector<int> present = {0};
    for (const auto& [ib, ie] : splitCommas(b, end)) {
        std::vector<int> next;
        for (int a : present)
            for (int m : sets(ib, ie)) next.push_back(a | m);
        present = std::move(next);
        if (present.size() > 4096) unsupported(QStringLiteral("GROUP BY of more than 4096 grouping sets"));
    }
    if (withRoll) {
        // The listed elements rolled up from the right, or every subset.
        const int n = int(plan.keys.size());
        present.clear();
        if (withRoll == 1) {
            for (int k = n; k >= 0; --k) present.push_back((1 << k) - 1);
        } else {
            for (int m = (1 << n) - 1; m >= 0; --m) present.push_back(m);
        }
    }
    if (!special) return false;
    const int all = (1 << int(plan.keys.size())) - 1;
    // Flips each set, so that a bit now says that the element is rolled up. select() writes the
    // number into the m column of brt_g.
    for (int m : present) plan.masks.push_back(all & ~m);
    return true;
}

// ---- what a grouped query may show ---------------------------------------------

QString Translator::columnKey(const Scope& scope, int n, QString* shown) const {
    // Gives a column an identity that does not depend on how it is written: the source's index and
    // the upper-cased name, so Id and o.Id both become "0|ID" when they mean the first source. An
    // empty key means that this cannot be told, and callers then let the column pass. shown gets
    // the form used in messages, such as o.Id.
    const Node& x = nodes_[size_t(n)];
    if (applyColumn(x.tb, nullptr)) return {};
    const QString col = name(x.te - 1);
    QString qual;
    if (x.te - x.tb >= 3) {
        qual = name(x.te - 3);
        if (x.te - x.tb == 3 && qual.compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0) qual.clear();
    }
    int found = -1;
    for (int k = 0; k < int(scope.sources.size()); ++k) {
        const Source& s = scope.sources[size_t(k)];
        if (!qual.isEmpty()) {
            if (s.alias.compare(qual, Qt::CaseInsensitive) != 0 && !(s.alias.isEmpty() && s.table.compare(qual, Qt::CaseInsensitive) == 0))
                continue;
            // The qualifier fits but the source has no such column; the key stays empty and no
            // grouping error is raised for it.
            if (s.shape && !s.shape->find(col)) return {};
            found = k;
            break;
        }
        if (!s.shape) return {};  // it may be a column of a source not known
        if (s.shape->find(col)) {
            // Two sources have a column of this name, so no key can be given.
            if (found >= 0) return {};
            found = k;
        }
    }
    if (found < 0) return {};
    const Source& s = scope.sources[size_t(found)];
    const ColumnShape* cs = s.shape ? s.shape->find(col) : nullptr;
    const QString colName = cs ? cs->name : col;
    if (shown) *shown = (s.alias.isEmpty() ? s.table : s.alias) + QLatin1Char('.') + colName;
    return QString::number(found) + QLatin1Char('|') + colName.toUpper();
}

namespace {
bool isAggregateCall(const QString& up) {
    return isAggregateName(up) || up == QLatin1String("STRING_AGG") || up == QLatin1String("GROUPING") || up == QLatin1String("GROUPING_ID");
}
// The text of a grouping element without the parentheses around it.
QString bare(QString t) {
    while (t.startsWith(QLatin1String("( ")) && t.endsWith(QLatin1String(") "))) t = t.mid(2, t.size() - 4);
    return t;
}
}  // namespace

// (Both walk the nodes with a list of their own: a chain of a thousand
// operators is no recursion a thousand deep.)
bool Translator::hasAggregate(int root) const {
    // Sub-queries are not entered, as an aggregate in one belongs to that query. A call with OVER
    // does not itself group the rows, but its arguments are still searched, because SUM(COUNT(*))
    // OVER () does group them.
    std::vector<int> todo{root};
    while (!todo.empty()) {
        const Node& x = nodes_[size_t(todo.back())];
        todo.pop_back();
        switch (x.k) {
        case Node::K::Call: {
            // The name stands at tb, or two tokens further when the call has a qualifier.
            const int nameTok = x.te > x.tb + 2 && kind(x.tb + 1) == TokKind::Dot ? x.tb + 2 : x.tb;
            if (x.over < 0 && isName(nameTok) && isAggregateCall(upperName(nameTok))) return true;
            todo.insert(todo.end(), x.list.begin(), x.list.end());
            continue;
        }
        case Node::K::Subquery:
        case Node::K::Exists:
        case Node::K::Literal:
        case Node::K::Column: continue;
        case Node::K::Collate: todo.push_back(x.a); continue;
        default: break;
        }
        for (int k : {x.a, x.b, x.c})
            if (k >= 0) todo.push_back(k);
        todo.insert(todo.end(), x.list.begin(), x.list.end());
    }
    return false;
}

// Checks that the expression uses nothing but grouping elements, aggregates and values free of
// columns. A node whose text equals an element is accepted as a whole: under GROUP BY a + b the
// item (a + b) * 2 passes, though neither a nor b does alone. bad is written when the result is
// false.
bool Translator::groupedOnly(const Scope& scope, const GroupKeys& keys, int root, QString* bad) const {
    std::vector<int> todo{root};
    while (!todo.empty()) {
        const int n = todo.back();
        todo.pop_back();
        const Node& x = nodes_[size_t(n)];
        // (Only a node about as long as an element can be one.)
        if (x.te - x.tb <= 2 * keys.longest + 2 && keys.texts.contains(bare(normalized(x.tb, x.te)))) continue;
        switch (x.k) {
        case Node::K::Column: {
            QString shown;
            const QString key = columnKey(scope, n, &shown);
            // An empty key counts as accepted, so an error is raised just for columns that are
            // known not to be grouped.
            if (key.isEmpty() || keys.columns.contains(key)) continue;
            *bad = shown;
            return false;
        }
        case Node::K::Call: {
            const int nameTok = x.te > x.tb + 2 && kind(x.tb + 1) == TokKind::Dot ? x.tb + 2 : x.tb;
            if (x.over < 0 && isName(nameTok) && isAggregateCall(upperName(nameTok))) continue;
            todo.insert(todo.end(), x.list.rbegin(), x.list.rend());
            continue;
        }
        case Node::K::Subquery:
        case Node::K::Exists:
        case Node::K::Literal:
        case Node::K::Null:
        case Node::K::Star:
        case Node::K::Param:
        case Node::K::Var:
        case Node::K::SysVar:
        case Node::K::Default:
        case Node::K::Cast: continue;
        case Node::K::Collate: todo.push_back(x.a); continue;
        default: break;
        }
        // Left to right: the first column the server would name is met first.
        todo.insert(todo.end(), x.list.rbegin(), x.list.rend());
        for (int k : {x.c, x.b, x.a})
            if (k >= 0) todo.push_back(k);
    }
    return true;
}

void Translator::checkGrouping(int listBegin, int e, const Clauses& c, const Scope& scope, const std::vector<std::pair<int, int>>& items,
                               const std::vector<int>& itemNodes, const QStringList& itemNames, bool distinct) {
    // Writes no SQL. It raises the errors that the server would give, because SQLite accepts a
    // column that is not grouped and picks its value from some row of the group.
    const int orderEnd = c.order >= 0 ? firstOf({c.offset, c.option}, e) : -1;
    auto orderTermsOf = [&] {
        std::vector<std::pair<int, int>> terms;
        for (auto [ob, oe] : splitCommas(c.order + 2, orderEnd)) {
            if (oe > ob && (kw(oe - 1) == Kw::Asc || kw(oe - 1) == Kw::Desc)) --oe;
            if (ob < oe) terms.emplace_back(ob, oe);
        }
        return terms;
    };
    // A term of ORDER BY that names an item of the list: by position, by
    // its name, or as the same expression.
    auto namesItem = [&](int ob, int oe) {
        if (oe == ob + 1 && kind(ob) == TokKind::Number) return true;
        if (oe == ob + 1 && isName(ob) && itemNames.contains(name(ob), Qt::CaseInsensitive)) return true;
        const QString t = bare(normalized(ob, oe));
        for (const auto& [ib, ie] : items)
            if (bare(normalized(ib, ie)) == t) return true;
        return false;
    };
    // With DISTINCT a sort term must be one of the items, since several source rows may stand
    // behind one result row. A * in the list, marked by -1, switches the check off, as its columns
    // have no nodes to compare with.
    if (distinct && c.order >= 0 && std::find(itemNodes.begin(), itemNodes.end(), -1) == itemNodes.end()) {
        GroupKeys shown;
        for (size_t k = 0; k < items.size(); ++k) {
            shown.texts << bare(normalized(items[k].first, items[k].second));
            shown.longest = std::max(shown.longest, items[k].second - items[k].first);
            if (nodes_[size_t(itemNodes[k])].k == Node::K::Column) shown.columns << columnKey(scope, itemNodes[k], nullptr);
        }
        for (const auto& [ob, oe] : orderTermsOf()) {
            if (namesItem(ob, oe)) continue;
            const int n = parse(ob, oe);
            const Node& x = nodes_[size_t(n)];
            if (x.k == Node::K::Literal) continue;
            if (x.k == Node::K::Column) {
                const QString key = columnKey(scope, n, nullptr);
                if (key.isEmpty() || shown.columns.contains(key)) continue;
            }
            throw TranslateError(QStringLiteral("ORDER BY items must appear in the select list if SELECT DISTINCT is specified."));
        }
    }
    // An aggregate in the list groups the query even without GROUP BY. keys is then empty, so in
    // "SELECT a, COUNT(*) FROM t" the column a is refused.
    bool grouped = c.group >= 0 || c.having >= 0;
    for (int n : itemNodes)
        if (!grouped && n >= 0 && hasAggregate(n)) grouped = true;
    if (!grouped) return;
    GroupKeys keys;
    if (c.group >= 0) {
        const int ge = firstOf({c.having, c.order, c.offset, c.option}, e);
        // GROUP BY ALL, ROLLUP, CUBE and GROUPING SETS: their elements are
        // not told apart here.
        if (kw(c.group + 2) == Kw::All) return;
        for (int j = c.group + 2; j < ge; j = next(j))
            if (kw(j) == Kw::With || (isName(j) && kind(j + 1) == TokKind::LParen &&
                (upperName(j) == QLatin1String("ROLLUP") || upperName(j) == QLatin1String("CUBE") || upperName(j) == QLatin1String("SETS"))))
                return;
        for (const auto& [gb, ge2] : splitCommas(c.group + 2, ge)) {
            if (gb >= ge2) continue;
            // Each element is recorded twice: as text, which matches whole expressions, and, if it
            // is a column, by its key. After GROUP BY o.Id the item Id differs in text but has the
            // same key. longest lets groupedOnly() skip the text comparison for nodes too long to
            // be an element.
            keys.texts << bare(normalized(gb, ge2));
            keys.longest = std::max(keys.longest, ge2 - gb);
            const int g = parse(gb, ge2);
            int inner = g;
            while (nodes_[size_t(inner)].k == Node::K::Group) inner = nodes_[size_t(inner)].a;
            if (nodes_[size_t(inner)].k == Node::K::Column) {
                const QString key = columnKey(scope, inner, nullptr);
                if (!key.isEmpty()) keys.columns << key;
            }
        }
    }
    const QString tail = QStringLiteral(" because it is not contained in either an aggregate function or the GROUP BY clause.");
    QString bad;
    for (int n : itemNodes)
        if (n >= 0 && !groupedOnly(scope, keys, n, &bad))
            throw TranslateError(QStringLiteral("Column '%1' is invalid in the select list").arg(bad) + tail);
    if (c.having >= 0) {
        const int he = firstOf({c.order, c.offset, c.option}, e);
        if (c.having + 1 < he && !groupedOnly(scope, keys, parse(c.having + 1, he), &bad))
            throw TranslateError(QStringLiteral("Column '%1' is invalid in the HAVING clause").arg(bad) + tail);
    }
    // A term that stands for an item of the list needs no check of its own, as the items were
    // checked before. HAVING has no such exception, because T-SQL does not accept the list's
    // aliases there.
    if (c.order >= 0)
        for (const auto& [ob, oe] : orderTermsOf())
            if (!namesItem(ob, oe) && !groupedOnly(scope, keys, parse(ob, oe), &bad))
                throw TranslateError(QStringLiteral("Column \"%1\" is invalid in the ORDER BY clause").arg(bad) + tail);
    (void)listBegin;
}

// Works in the order the names need and not in the order of the text: FROM first, as it fills the
// scope from which the list takes its types, then the list, then WHERE, GROUP BY and HAVING, and
// the sort or limit last. The pieces are kept in separate strings and joined into body afterwards.
// The columns returned are what an outer query or a compound works with.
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
    bool percent = false;
    if (kw(j) == Kw::Top) j = topClause(j, limit, &ties, &percent);
    const Clauses c = clauses(j, e);
    // forXmlPath() calls select() again for the tokens before FOR and wraps the result, so nothing
    // else is done here.
    if (c.forXml >= 0) {
        if (compoundMember || opts.assign) unsupported(QStringLiteral("FOR XML here"));
        return forXmlPath(b, e, c.forXml, out);
    }
    if (opts.nested && !compoundMember && c.order >= 0 && limit.isEmpty() && c.offset < 0) throw TranslateError(kOrderInNested);
    const int listEnd = firstOf({c.into, c.from, c.where, c.group, c.having, c.order, c.offset, c.option}, e);
    if (ties && c.order < 0) throw TranslateError(QStringLiteral("The TOP N WITH TIES clause is not allowed without a corresponding ORDER BY clause."));

    Scope scope;
    scopes_.push_back(&scope);
    std::vector<Apply> applies;
    applies_.push_back(&applies);
    GroupingPlan plan;
    const int groupEnd = c.group >= 0 ? firstOf({c.having, c.order, c.offset, c.option}, e) : -1;
    const bool rolled = c.group >= 0 && planGrouping(c.group + 2, groupEnd, plan);
    // Puts the state of the outer query back on return and on an exception alike. A sub-query
    // inside the select list would otherwise leave its own grouping_ and grouped_ behind for the
    // items after it, and the two stacks would point to locals that are gone.
    struct Pop {
        Translator* t;
        const GroupingPlan* grouping;
        bool grouped;
        ~Pop() {
            t->scopes_.pop_back();
            t->applies_.pop_back();
            t->grouping_ = grouping;
            t->grouped_ = grouped;
        }
    } pop{this, grouping_, grouped_};
    grouping_ = nullptr;  // the FROM list and WHERE read the rows as they are
    grouped_ = c.group >= 0;

    // A member of a recursive CTE's body carries the level of its rows.
    const size_t counting = !recursion_.empty() && std::find(recursion_.back().members.begin(), recursion_.back().members.end(), b) !=
                                                       recursion_.back().members.end()
                                ? recursion_.size()
                                : 0;
    // tableRefPlain() sets hit when this member's FROM reads the CTE. Clearing it first keeps the
    // answer of an earlier member from counting for this one. counting holds a position plus one,
    // which stays valid if recursion_ grows during the translation.
    if (counting) recursion_.back().hit = false;
    QString fromText, crossExists;
    if (c.from >= 0) {
        const int fe = firstOf({c.where, c.group, c.having, c.order, c.offset, c.option}, e);
        fromText = QStringLiteral(" FROM");
        fromList(c.from + 1, fe, fromText, scope, applies, crossExists);
    }
    if (c.into >= 0) {
        if (!opts.allowInto) unsupported(QStringLiteral("SELECT ... INTO inside another statement"));
        // These defaults hold unless an identity column is copied, whose source then supplies its
        // own seed and increment.
        intoSeed_ = intoIncrement_ = 1;
        int end;
        intoTable_ = tableNameAt(c.into + 1, &end);
        intoSeen_ = true;
        if (end != firstOf({c.from, c.where, c.group, c.having, c.order, c.offset, c.option}, e)) syntax(end);
    }

    // The select list: "name = expr" is an alias in T-SQL.
    if (j >= listEnd) syntax(j);
    // From here a column that is a grouping element is read through the plan, so that it is NULL
    // in the sets that roll it up.
    grouping_ = rolled ? &plan : nullptr;
    // Text expressions get the BRT rule whenever SQLite will compare or sort the result: for
    // DISTINCT, ORDER BY, WITH TIES, a member of a compound, or when the caller asks for it.
    const bool collate = opts.collateItems || distinct || c.order >= 0 || compoundMember || ties;
    std::vector<ColumnShape> cols;
    QStringList itemTexts, itemNames;
    std::vector<int> itemNodes;  // -1 for *
    std::vector<std::pair<int, int>> itemRanges;
    QString list = QStringLiteral(" ");
    bool first = true;
    // SELECT @v = ... @v ... FROM: the server assigns row after row, each
    // row seeing the value the one before it gave; only the last row's
    // value is given here, so such an assignment is refused.
    QStringList assigned;
    if (opts.assign && c.from >= 0)
        for (const auto& [ib, ie] : splitCommas(j, listEnd))
            if (kind(ib) == TokKind::Var) assigned << upperName(ib);
    for (const auto& [ib, ie] : splitCommas(j, listEnd)) {
        if (ib >= ie) syntax(ib);
        if (!first) list += QLatin1String(", ");
        first = false;
        QString alias;
        int xb = ib, xe = ie;
        if (opts.assign) {
            for (int k = ib + 2; k < ie; ++k)
                if (kind(k) == TokKind::Var && assigned.contains(upperName(k)))
                    unsupported(QStringLiteral("SELECT @v = an expression of an assigned variable over the rows of a query (as in @s = @s + x)"));
            // SELECT @v = x: the value is converted to the variable's type.
            if (!(kind(ib) == TokKind::Var && isOp(ib + 1, '=') && ie > ib + 2))
                throw TranslateError(QStringLiteral("A SELECT statement that assigns a value to a variable must not be combined with "
                                                    "data-retrieval operations."));
            const auto v = vars_.constFind(upperName(ib));
            if (v == vars_.constEnd())
                throw TranslateError(QStringLiteral("Must declare the scalar variable \"%1\".").arg(name(ib)));
            const int n = parse(ib + 2, ie);
            itemNodes.push_back(n);
            itemRanges.emplace_back(ib + 2, ie);
            QString one;
            emitCastTo(n, v.value().second, -1, one);
            list += one.trimmed();
            // The names are added in the order of the list, so entry n belongs to column n of the
            // result. The first character of the stored name is left off.
            opts.assign->append(v.value().first.mid(1));
            cols.push_back({QString(), v.value().second});
            itemTexts << one.trimmed();
            itemNames << QString();
            continue;
        }
        if (ie - ib > 2 && (isName(ib) || kind(ib) == TokKind::String) && isOp(ib + 1, '=') && !isOp2(ib + 1, "==")) {
            alias = kind(ib) == TokKind::String ? stringValue(src_, tok(ib)) : name(ib);
            xb = ib + 2;
        } else {
            xe = itemExprEnd(ib, ie);
            if (xe < ie) alias = kind(ie - 1) == TokKind::String ? stringValue(src_, tok(ie - 1)) : name(ie - 1);
        }
        const int n = parse(xb, xe);
        const Node& x = nodes_[size_t(n)];
        itemNodes.push_back(x.k == Node::K::Star ? -1 : n);
        itemRanges.emplace_back(xb, xe);
        QString one;
        // opts.into is indexed by column and not by item: an earlier * may have added several
        // columns to cols.
        const size_t at = cols.size();
        if (opts.into && at < opts.into->size() && x.k != Node::K::Star && opts.intoValues && (*opts.into)[at].cls == TypeClass::Float)
            emitAs(n, (*opts.into)[at], one);
        else if (opts.into && at < opts.into->size() && x.k != Node::K::Star)
            emitInto(n, (*opts.into)[at], one);
        else
            emitNode(n, one);
        if (x.k == Node::K::Star) {
            // The columns of the sources it stands for, where they are known.
            QString qual;
            if (x.te - x.tb >= 3) qual = name(x.te - 3);
            // The SQL keeps the star as it is, and just the list of columns is expanded. A source
            // of unknown shape adds one nameless column of unknown type. With a qualifier, sources
            // under another alias are passed over.
            for (const Source& s : scope.sources) {
                if (!qual.isEmpty() && s.alias.compare(qual, Qt::CaseInsensitive) != 0) continue;
                if (s.shape)
                    for (const ColumnShape& cs : s.shape->columns) {
                        cols.push_back(cs);
                        if (cs.identity) intoSeed_ = s.shape->seed, intoIncrement_ = s.shape->increment;
                    }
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
            // max(NULL) is NULL over any rows, so coalesce returns the item unchanged, NULL
            // included. shownAs keeps the item's own text as the column name, which would
            // otherwise be that of the wrapped expression.
            one = QLatin1String(" coalesce(") + one.trimmed() + QLatin1String(", max(NULL))");
        }
        // A bare column brings the rule of its own definition, and an explicit COLLATE must not be
        // overridden. Unknown types are treated as possible text.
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
        // Kept without alias and without the added COLLATE, since orderTerms() and the XML output
        // build further expressions from this text.
        itemTexts << one.trimmed();
        itemNames << colName;
        cols.push_back({colName, t});
        if (c.into >= 0 && x.k == Node::K::Column) {
            // SELECT ... INTO copies an identity column as an identity.
            const QString col = name(x.te - 1);
            const QString qual = x.te - x.tb >= 3 ? name(x.te - 3) : QString();
            for (const Source& src : scope.sources) {
                if (!qual.isEmpty() && src.alias.compare(qual, Qt::CaseInsensitive) != 0) continue;
                const ColumnShape* cs = src.shape ? src.shape->find(col) : nullptr;
                if (!cs) continue;
                if (cs->identity) {
                    cols.back().identity = true;
                    intoSeed_ = src.shape->seed;
                    intoIncrement_ = src.shape->increment;
                }
                break;
            }
        }
    }
    grouping_ = nullptr;
    checkGrouping(j, e, c, scope, itemRanges, itemNodes, itemNames, distinct);
    grouping_ = rolled ? &plan : nullptr;
    if (c.into >= 0) {
        // ... but not from a join or a grouping, nor one listed twice.
        const auto copies = std::count_if(cols.begin(), cols.end(), [](const ColumnShape& cs) { return cs.identity; });
        if (scope.sources.size() != 1 || c.group >= 0 || copies > 1)
            for (ColumnShape& cs : cols) cs.identity = false;
    }
    // Set after the list is finished: the terms of ORDER BY may name an item, while the items
    // cannot refer to each other.
    scope.items = cols;
    if (opts.xml) {
        // One text per row: its values, each named one in its element.
        QStringList parts;
        // With PATH('r') and the items Id and Name the row becomes '<r>' || brt_xml_element('Id',
        // ..) || brt_xml_element('Name', ..) || '</r>'. An item without a name, or one named * or
        // text(), adds its text without an element, and an empty path leaves out the outer tags.
        for (int k = 0; k < itemTexts.size(); ++k) {
            if (itemTexts.at(k) == QLatin1String("*") || itemTexts.at(k).endsWith(QLatin1String(".*")))
                unsupported(QStringLiteral("FOR XML PATH of SELECT *"));
            const QString n = itemNames.at(k);
            // Attributes, paths of nested elements and node tests are not
            // given here.
            if (n.startsWith(QLatin1Char('@')) || n.contains(QLatin1Char('/')) || n.compare(QLatin1String("data()"), Qt::CaseInsensitive) == 0 ||
                n.compare(QLatin1String("node()"), Qt::CaseInsensitive) == 0 || n.compare(QLatin1String("comment()"), Qt::CaseInsensitive) == 0 ||
                n.startsWith(QLatin1String("processing-instruction("), Qt::CaseInsensitive))
                unsupported(QStringLiteral("FOR XML PATH with the column name ") + n);
            if (n.isEmpty() || n == QLatin1String("*") || n.compare(QLatin1String("text()"), Qt::CaseInsensitive) == 0)
                parts << QStringLiteral("brt_xml_text(%1)").arg(itemTexts.at(k));
            else
                parts << QStringLiteral("brt_xml_element(%1, %2)").arg(quoteText(n), itemTexts.at(k));
        }
        QString row = parts.join(QLatin1String(" || "));
        if (!opts.xml->element.isEmpty())
            row = QStringLiteral("%1 || %2 || %3")
                      .arg(quoteText(QLatin1Char('<') + opts.xml->element + QLatin1Char('>')), row,
                           quoteText(QLatin1String("</") + opts.xml->element + QLatin1Char('>')));
        // The whole list is replaced by the one text column. The sort keys follow it as brt_k1,
        // brt_k2 and so on, the names by which forXmlPath() passes them to the aggregate.
        list = QLatin1Char(' ') + row + QLatin1String(" AS brt_xml");
        if (c.order >= 0) {
            int k = 0;
            for (const auto& [term, desc] : orderTerms(c.order + 2, firstOf({c.offset, c.option}, e), itemTexts, itemNames)) {
                list += QStringLiteral(", %1 AS brt_k%2").arg(term).arg(++k);
                opts.xml->descending.push_back(desc);
            }
        }
    }
    if (counting) {
        // Rows of a member that does not read the CTE start at level 0. The recursive member adds
        // 1 to the level of the row it read and passes the sum to brt_recursion together with the
        // limit.
        const Recursion& r = recursion_[counting - 1];
        list += r.hit ? QStringLiteral(", brt_recursion(%1.brt_level + 1, %2) AS brt_level").arg(quoteIdent(r.alias)).arg(r.limit)
                      : QStringLiteral(", 0 AS brt_level");
    }

    if (rolled) {
        QStringList rows;
        // brt_g has one row per grouping set, its number i and its mask m; ROLLUP(a, b) gives 0, 0
        // then 1, 2 then 2, 3. The comma joins it to every source row, so each row takes part once
        // in each set. Grouping by i keeps two sets apart even when their masks are equal. Without
        // a FROM it becomes the sole source.
        for (size_t k = 0; k < plan.masks.size(); ++k) rows << QStringLiteral("SELECT %1 AS i, %2 AS m").arg(k).arg(plan.masks[k]);
        fromText += (fromText.isEmpty() ? QStringLiteral(" FROM (") : QStringLiteral(", (")) + rows.join(QLatin1String(" UNION ALL ")) +
                    QLatin1String(") AS \"brt_g\"");
    }
    QString body = head + list + fromText;
    if (c.where >= 0 || !crossExists.isEmpty()) {
        QString w;
        // WHERE chooses among the rows before they are grouped, so the plan is switched off for it
        // and on again for GROUP BY and HAVING. When conditions of CROSS APPLY come first, the
        // written condition goes into parentheses; an OR in it would otherwise reach past the AND.
        grouping_ = nullptr;
        if (c.where >= 0) w = expr(c.where + 1, firstOf({c.group, c.having, c.order, c.offset, c.option}, e), Use::Condition);
        grouping_ = rolled ? &plan : nullptr;
        body += QLatin1String(" WHERE ");
        if (crossExists.isEmpty()) body += w.trimmed();
        else body += crossExists + (w.isEmpty() ? QString() : QStringLiteral(" AND (") + w.trimmed() + QLatin1Char(')'));
    }
    if (rolled) {
        // Each grouping set groups the rows once; its rolled-up elements
        // read NULL.
        body += QLatin1String(" GROUP BY \"brt_g\".i");
        for (const auto& [gb, ge] : plan.elems) body += QLatin1String(", ") + expr(gb, ge, Use::Key).trimmed();
    } else if (c.group >= 0) {
        body += QLatin1String(" GROUP BY ");
        bool g = true;
        for (const auto& [gb, ge] : splitCommas(c.group + 2, groupEnd)) {
            if (!g) body += QLatin1String(", ");
            g = false;
            body += expr(gb, ge, Use::Key).trimmed();
        }
    }
    if (c.having >= 0) body += QLatin1String(" HAVING ") + expr(c.having + 1, firstOf({c.order, c.offset, c.option}, e), Use::Condition).trimmed();
    const int tailStart = firstOf({c.order, c.offset, c.option}, e);
    // Has to come before the sort and limit are added, because the count runs over body as it is
    // now. For 25 percent of 10 rows x is 2.5: the cast gives 2 and the comparison adds 1, so 3
    // rows; 20 percent gives exactly 2. Both texts go in through one call of arg(), so a %
    // followed by a digit inside body is not taken for a placeholder.
    if (percent) {
        // TOP n PERCENT: n in a hundred of the rows the query gives, rounded up.
        limit = QStringLiteral("(SELECT CAST(x AS INTEGER) + (x > CAST(x AS INTEGER)) FROM (SELECT count(*) * (%1) / 100.0 AS x FROM (%2)))")
                    .arg(limit, body);
    }
    // rank() gives equal rows the same number: for the scores 9, 8, 8, 7 the ranks are 1, 2, 2, 4,
    // and TOP (2) WITH TIES keeps three rows. The order is written out as expressions, since
    // positions and aliases mean nothing inside OVER.
    if (ties) {
        // TOP (n) WITH TIES: the rows ranked within the first n by the order.
        QStringList terms;
        for (const auto& [term, desc] : orderTerms(c.order + 2, firstOf({c.offset, c.option}, e), itemTexts, itemNames))
            terms << term + (desc ? QLatin1String(" DESC") : QLatin1String(""));
        const QString order = terms.join(QLatin1String(", "));
        QStringList outer;
        // The outer SELECT names the columns one by one to leave brt_rank out of the result, so
        // each of them needs a name, and a * cannot be used.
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
    // A member's limit is held back from orderTail() and written by the wrapper below instead;
    // otherwise it would be applied twice.
    const QString lim = compoundMember ? QString() : limit;
    // With a TOP or OFFSET the ORDER BY must stay in the query, as it decides which rows are
    // chosen. Without them it has no effect on the text, because the aggregate sorts by the brt_k
    // columns.
    if (opts.xml && limit.isEmpty() && c.offset < 0) {
        // The rows' order goes to their keys.
    } else if (tailStart < e) orderTail(tailStart, e, body, lim);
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
