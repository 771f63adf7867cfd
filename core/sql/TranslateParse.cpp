// Expressions parsed into nodes by precedence, as T-SQL binds its
// operators: OR, AND, NOT, the predicates (comparison, IS NULL, BETWEEN, IN,
// LIKE, EXISTS), + - & | ^, * / %, the unary signs, COLLATE, and the
// primaries (literals, names, calls with OVER, CASE, sub-queries).
#include "core/sql/Translator.h"

namespace brt::sql::detail {

namespace {

// Limits depth_, which parseOr, parseNot, parseUnary and the parenthesis case of parsePrimary
// raise before they go deeper. A parenthesised expression costs two levels, one in parsePrimary
// and one in the parseOr inside it. Starting from 0, 99 nested pairs reach 199 and are accepted,
// and the hundredth goes past 200.
constexpr int kMaxDepth = 200;

// A comparison operator at token i: its code, or 0.
char compareCode(const QString& src, const Token& t) {
    if (t.kind != TokKind::Op) return 0;
    const QChar c = src.at(t.pos);
    if (t.len == 1) {
        if (c == QLatin1Char('=')) return '=';
        if (c == QLatin1Char('<')) return '<';
        if (c == QLatin1Char('>')) return '>';
        return 0;
    }
    // Past the one-character case the token is taken to have a second character, so an operator
    // token must never be empty.
    const QChar d = src.at(t.pos + 1);
    if (c == QLatin1Char('<') && d == QLatin1Char('=')) return 'l';
    if (c == QLatin1Char('>') && d == QLatin1Char('=')) return 'g';
    if ((c == QLatin1Char('<') && d == QLatin1Char('>')) || (c == QLatin1Char('!') && d == QLatin1Char('='))) return 'n';
    if (c == QLatin1Char('!') && d == QLatin1Char('<')) return 'g';  // !< is >=
    if (c == QLatin1Char('!') && d == QLatin1Char('>')) return 'l';  // !> is <=
    return 0;
}

// Words that may stand as a column name though the tokenizer knows them.
bool nameWord(Kw k) {
    switch (k) {
    case Kw::None:
    case Kw::Source:
    case Kw::Target:
    case Kw::Matched:
    case Kw::First:
    case Kw::Next:
    case Kw::Only:
    case Kw::Rows:
    case Kw::Row:
    case Kw::Ties:
    case Kw::Max:
    case Kw::Include:
    case Kw::Out:
    case Kw::Sparse:
    case Kw::Filestream:
    case Kw::Dbo:
    case Kw::Sys:
    case Kw::Tempdb:
    case Kw::InformationSchema:
    case Kw::Catch:
    case Kw::Try:
    case Kw::Go:
        return true;
    // The order of Kw matters here: each keyword from FnIsnull on counts as a name, so a word
    // added behind it becomes usable as a column name. endsExpression() draws the same line for
    // aliases.
    default: return k >= Kw::FnIsnull;
    }
}

}  // namespace

// The returned index is the node's handle, and children are stored as such indexes. tb and te
// bound the node's tokens, te exclusive, and later steps read the source text back through them. A
// few kinds keep token indexes in a, b or c instead of nodes, so code that walks the tree must
// look at k before it follows them.
int Translator::node(Node::K k, int tb, int te) {
    Node n;
    n.k = k;
    n.tb = tb;
    n.te = te;
    nodes_.push_back(std::move(n));
    return int(nodes_.size()) - 1;
}

// Parses exactly the tokens [b, e). An empty range is an error, and so is a rest that no operator
// took up: for "a b" parseOr stops after a, i is not e, and b is reported. Callers can therefore
// hand over the pieces of splitCommas() without testing them first.
int Translator::parse(int b, int e) {
    if (b >= e) syntax(b);
    int i = b;
    const int n = parseOr(i, e);
    if (i != e) syntax(i);
    return n;
}

// Folds a chain to the left: "a OR b OR c" becomes Or(Or(a, b), c), each node starting at the
// first token. The chain is read by a loop, so its length costs no depth; one level is taken per
// call, which is what nested parentheses run through.
int Translator::parseOr(int& i, int e) {
    if (++depth_ > kMaxDepth)
        throw TranslateError(QStringLiteral("Some part of your SQL statement is nested too deeply. Rewrite the query or break it up into smaller queries."));
    const int b = i;
    int l = parseAnd(i, e);
    while (i < e && kw(i) == Kw::Or) {
        ++i;
        const int r = parseAnd(i, e);
        const int x = node(Node::K::Or, b, i);
        nodes_[size_t(x)].a = l;
        nodes_[size_t(x)].b = r;
        l = x;
    }
    --depth_;
    return l;
}

int Translator::parseAnd(int& i, int e) {
    const int b = i;
    int l = parseNot(i, e);
    while (i < e && kw(i) == Kw::And) {
        ++i;
        const int r = parseNot(i, e);
        const int x = node(Node::K::And, b, i);
        nodes_[size_t(x)].a = l;
        nodes_[size_t(x)].b = r;
        l = x;
    }
    return l;
}

// NOT stands between AND and the predicates: "NOT a = b AND c" is read as And(Not(a = b), c). A
// repeated NOT recurses into this method and so is counted in depth_.
int Translator::parseNot(int& i, int e) {
    if (i < e && kw(i) == Kw::Not) {
        const int b = i++;
        if (++depth_ > kMaxDepth) syntax(i);
        const int x = parseNot(i, e);
        --depth_;
        const int n = node(Node::K::Not, b, i);
        nodes_[size_t(n)].a = x;
        return n;
    }
    return parsePredicate(i, e);
}

// Gives back the plain value when no predicate follows it, so values and conditions share one
// path. At most one predicate is read per call: in "a = b = c" the second sign stays unread and
// parse() reports it.
int Translator::parsePredicate(int& i, int e) {
    const int b = i;
    if (kw(i) == Kw::Exists) {
        if (kind(i + 1) != TokKind::LParen || !(kw(i + 2) == Kw::Select || kw(i + 2) == Kw::With)) syntax(i + 1);
        // The query inside is not parsed here. The node keeps the index of its first token, and
        // its range ends after the closing parenthesis.
        const int n = node(Node::K::Exists, b, skipGroup(i + 1));
        nodes_[size_t(n)].a = i + 2;  // the query's tokens: a .. match
        i = skipGroup(i + 1);
        return n;
    }
    const int l = parseAdditive(i, e);
    if (i >= e) return l;
    if (const char op = compareCode(src_, tok(i))) {
        ++i;
        // ANY and SOME mean the same in T-SQL and share the code 'S', while ALL gets 'A'. After
        // any of the three a parenthesised query must follow; otherwise the statement is refused
        // rather than read as an ordinary comparison.
        if (kw(i) == Kw::All || (isName(i) && (upperName(i) == QLatin1String("ANY") || upperName(i) == QLatin1String("SOME")))) {
            // x op ALL (SELECT ..), x op ANY | SOME (SELECT ..)
            const char quant = kw(i) == Kw::All ? 'A' : 'S';
            if (kind(i + 1) != TokKind::LParen || !(kw(i + 2) == Kw::Select || kw(i + 2) == Kw::With)) syntax(i + 1);
            const int rp = tok(i + 1).match;
            if (rp >= e) syntax(i + 1);
            const int s = node(Node::K::Subquery, i + 1, rp + 1);
            i = rp + 1;
            const int n = node(Node::K::Compare, b, i);
            nodes_[size_t(n)].op = op;
            nodes_[size_t(n)].a = l;
            nodes_[size_t(n)].b = s;
            nodes_[size_t(n)].quant = quant;
            return n;
        }
        const int r = parseAdditive(i, e);
        const int n = node(Node::K::Compare, b, i);
        nodes_[size_t(n)].op = op;
        nodes_[size_t(n)].a = l;
        nodes_[size_t(n)].b = r;
        return n;
    }
    if (kw(i) == Kw::Is) {
        ++i;
        bool neg = false;
        if (kw(i) == Kw::Not) neg = true, ++i;
        expect(i, Kw::Null);
        ++i;
        const int n = node(Node::K::IsNull, b, i);
        nodes_[size_t(n)].a = l;
        nodes_[size_t(n)].negated = neg;
        return n;
    }
    // j looks past an optional NOT while i stays where it is. If neither BETWEEN, IN nor LIKE
    // follows, l is returned with i unmoved; a NOT that was passed over without one of them is an
    // error.
    bool neg = false;
    int j = i;
    if (kw(j) == Kw::Not) neg = true, ++j;
    if (isName(j) && upperName(j) == QLatin1String("BETWEEN")) {
        i = j + 1;
        // The bounds are read as additive expressions so that they stop at AND. In "x BETWEEN 1
        // AND 5 AND y = 2" the first AND separates 1 from 5, and the second is left to parseAnd.
        const int lo = parseAdditive(i, e);
        expect(i, Kw::And);
        ++i;
        const int hi = parseAdditive(i, e);
        const int n = node(Node::K::Between, b, i);
        nodes_[size_t(n)].a = l;
        nodes_[size_t(n)].b = lo;
        nodes_[size_t(n)].c = hi;
        nodes_[size_t(n)].negated = neg;
        return n;
    }
    if (isName(j) && upperName(j) == QLatin1String("IN")) {
        i = j + 1;
        if (kind(i) != TokKind::LParen) syntax(i);
        const int rp = tok(i).match;
        const int n = node(Node::K::In, b, rp + 1);
        nodes_[size_t(n)].a = l;
        nodes_[size_t(n)].negated = neg;
        if (kw(i + 1) == Kw::Select || kw(i + 1) == Kw::With) {
            const int s = node(Node::K::Subquery, i, rp + 1);
            nodes_[size_t(n)].b = s;
        } else {
            if (i + 1 >= rp) syntax(rp);
            for (const auto& [xb, xe] : splitCommas(i + 1, rp)) nodes_[size_t(n)].list.push_back(parse(xb, xe));
        }
        i = rp + 1;
        return n;
    }
    if (isName(j) && upperName(j) == QLatin1String("LIKE")) {
        i = j + 1;
        const int pat = parseAdditive(i, e);
        // -1 marks an absent child; code that walks the nodes follows c only when it is 0 or more.
        int esc = -1;
        if (isName(i) && upperName(i) == QLatin1String("ESCAPE")) {
            ++i;
            esc = parseAdditive(i, e);
        }
        const int n = node(Node::K::Like, b, i);
        nodes_[size_t(n)].a = l;
        nodes_[size_t(n)].b = pat;
        nodes_[size_t(n)].c = esc;
        nodes_[size_t(n)].negated = neg;
        return n;
    }
    if (neg) syntax(j);
    return l;
}

// Folds to the left, so "10 - 4 - 3" is (10 - 4) - 3. Operands come from parseMultiplicative,
// which has read any product in full by then: "2 + 3 * 4" adds 2 to the node for 3 * 4. Operators
// of two characters end the loop, which leaves <= to parsePredicate.
int Translator::parseAdditive(int& i, int e) {
    const int b = i;
    int l = parseMultiplicative(i, e);
    while (i < e && kind(i) == TokKind::Op && tok(i).len == 1) {
        const char c = char(src_.at(tok(i).pos).unicode());
        if (c != '+' && c != '-' && c != '&' && c != '|' && c != '^') break;
        ++i;
        const int r = parseMultiplicative(i, e);
        const int x = node(Node::K::Arith, b, i);
        nodes_[size_t(x)].op = c;
        nodes_[size_t(x)].a = l;
        nodes_[size_t(x)].b = r;
        l = x;
    }
    return l;
}

int Translator::parseMultiplicative(int& i, int e) {
    const int b = i;
    int l = parseUnary(i, e);
    while (i < e && kind(i) == TokKind::Op && tok(i).len == 1) {
        const char c = char(src_.at(tok(i).pos).unicode());
        if (c != '*' && c != '/' && c != '%') break;
        ++i;
        const int r = parseUnary(i, e);
        const int x = node(Node::K::Arith, b, i);
        nodes_[size_t(x)].op = c;
        nodes_[size_t(x)].a = l;
        nodes_[size_t(x)].b = r;
        l = x;
    }
    return l;
}

// Signs recurse to the right and bind closer than a product. COLLATE is attached after the
// primary, inside the sign, so "-a COLLATE r" is the sign of the collated a.
int Translator::parseUnary(int& i, int e) {
    if (i < e && kind(i) == TokKind::Op && tok(i).len == 1) {
        const char c = char(src_.at(tok(i).pos).unicode());
        if (c == '-' || c == '+' || c == '~') {
            const int b = i++;
            if (++depth_ > kMaxDepth) syntax(i);
            const int x = parseUnary(i, e);
            --depth_;
            const int n = node(Node::K::Unary, b, i);
            nodes_[size_t(n)].op = c;
            nodes_[size_t(n)].a = x;
            return n;
        }
    }
    int p = parsePrimary(i, e);
    while (i < e && kw(i) == Kw::Collate) {
        if (!isName(i + 1)) syntax(i + 1);
        // b is the token index of the rule's name, not a node. hasAggregate() and groupedOnly()
        // follow just a for this kind for that reason.
        const int n = node(Node::K::Collate, nodes_[size_t(p)].tb, i + 2);
        nodes_[size_t(n)].a = p;
        nodes_[size_t(n)].b = i + 1;
        i += 2;
        p = n;
    }
    return p;
}

int Translator::parsePrimary(int& i, int e) {
    if (i >= e) syntax(i);
    const int b = i;
    const Token& t = tok(i);
    switch (t.kind) {
    case TokKind::LParen: {
        const int rp = t.match;
        if (rp >= e) syntax(i);
        if (kw(i + 1) == Kw::Select || kw(i + 1) == Kw::With) {
            i = rp + 1;
            const int n = node(Node::K::Subquery, b, i);
            // (SELECT .. FOR XML PATH(''), TYPE).value('.', 'nvarchar(max)')
            if (kind(i) == TokKind::Dot && isName(i + 1) && upperName(i + 1) == QLatin1String("VALUE") && kind(i + 2) == TokKind::LParen) {
                // vp is the opening parenthesis of value(..). Its contents must be exactly path,
                // comma and type, which puts the closing parenthesis at vp + 4.
                const int vp = i + 2, ve = tok(vp).match;
                if (!(kind(vp + 1) == TokKind::String && kind(vp + 2) == TokKind::Comma &&
                      (kind(vp + 3) == TokKind::String || kind(vp + 3) == TokKind::NString) && vp + 4 == ve))
                    syntax(vp + 1);
                if (stringValue(src_, tok(vp + 1)) != QLatin1String("."))
                    unsupported(QStringLiteral("XML value() of a path other than '.'"));
                QString why;
                const auto t = parseSqlType(stringValue(src_, tok(vp + 3)), &why);
                if (!t) throw TranslateError(why);
                // For this kind c is a token index, the parenthesis after value. te is moved past
                // that call as well, so the node's text covers the query and its conversion.
                nodes_[size_t(n)].c = vp;
                nodes_[size_t(n)].type = *t;
                i = ve + 1;
                nodes_[size_t(n)].te = i;
            }
            return n;
        }
        if (++depth_ > kMaxDepth) syntax(i);
        // The inner range has to be used up entirely by parse(). The Group node stays in the tree,
        // so code that wants the expression itself must step through it, as checkGrouping() does.
        const int inner = parse(i + 1, rp);
        --depth_;
        i = rp + 1;
        const int n = node(Node::K::Group, b, i);
        nodes_[size_t(n)].a = inner;
        return n;
    }
    case TokKind::String:
    case TokKind::NString:
    case TokKind::Number:
    case TokKind::Hex: ++i; return node(Node::K::Literal, b, i);
    case TokKind::Param: ++i; return node(Node::K::Param, b, i);
    case TokKind::Var: ++i; return node(Node::K::Var, b, i);
    case TokKind::SysVar: ++i; return node(Node::K::SysVar, b, i);
    case TokKind::Op:
        if (isOp(i, '*')) {
            ++i;
            return node(Node::K::Star, b, i);
        }
        // Relies on syntax() not returning; otherwise control would run on into the case for
        // words.
        syntax(i);
    case TokKind::Word:
    case TokKind::QIdent: break;
    default: syntax(i);
    }
    if (t.kind == TokKind::Word) {
        switch (t.kw) {
        case Kw::Null: ++i; return node(Node::K::Null, b, i);
        case Kw::Default: ++i; return node(Node::K::Default, b, i);
        case Kw::Case: {
            // CASE [x] WHEN w THEN r ... [ELSE z] END
            int depth = 0, end = -1;
            // Finds the END of this CASE. The CASE itself raises depth to 1, a nested one to 2; in
            // "CASE WHEN a THEN CASE WHEN b THEN 1 END END" the first END lowers it to 1 and the
            // second to 0, which ends the search.
            for (int j = i; j < e; j = next(j)) {
                if (kw(j) == Kw::Case) ++depth;
                else if (kw(j) == Kw::End && --depth == 0) {
                    end = j;
                    break;
                }
            }
            if (end < 0) syntax(e);
            const int n = node(Node::K::Case, b, end + 1);
            int j = i + 1;
            // Gives the first of the stop words outside any nested CASE, or end. Without the count
            // in d, the WHEN or THEN of an inner CASE would cut the outer branch short.
            auto until = [&](int from, std::initializer_list<Kw> stops) {
                int d = 0, k = from;
                for (; k < end; k = next(k)) {
                    if (kw(k) == Kw::Case) ++d;
                    else if (kw(k) == Kw::End) --d;
                    else if (d == 0)
                        for (Kw s : stops)
                            if (kw(k) == s) return k;
                }
                return end;
            };
            if (kw(j) != Kw::When) {
                const int we = until(j, {Kw::When});
                const int x = parse(j, we);
                nodes_[size_t(n)].a = x;
                j = we;
            }
            if (kw(j) != Kw::When) syntax(j);
            while (kw(j) == Kw::When) {
                const int th = until(j + 1, {Kw::Then});
                if (th >= end) syntax(th);
                const int w = parse(j + 1, th);
                const int re = until(th + 1, {Kw::When, Kw::Else});
                const int r = parse(th + 1, re);
                // The list alternates: "CASE x WHEN 1 THEN 'a' WHEN 2 THEN 'b' END" is stored as
                // 1, 'a', 2, 'b', with x in a and an ELSE in b.
                nodes_[size_t(n)].list.push_back(w);
                nodes_[size_t(n)].list.push_back(r);
                j = re;
            }
            if (kw(j) == Kw::Else) {
                nodes_[size_t(n)].b = parse(j + 1, end);
                j = end;
            }
            if (j != end) syntax(j);
            i = end + 1;
            return n;
        }
        // Written without parentheses, yet kept as a Call, of a single token and with an empty
        // list.
        case Kw::CurrentTimestamp: {
            ++i;
            const int n = node(Node::K::Call, b, i);
            return n;
        }
        case Kw::Select: unsupported(QStringLiteral("a sub-query without parentheses"));
        case Kw::Left:
        case Kw::Right:
            if (kind(i + 1) != TokKind::LParen) syntax(i);
            return parseCall(i, e);
        case Kw::Identity:
            if (kind(i + 1) == TokKind::LParen) unsupported(QStringLiteral("IDENTITY outside CREATE TABLE"));
            syntax(i);
        case Kw::Apply:
        case Kw::Pivot:
        case Kw::Unpivot: unsupported(name(i).toUpper());
        case Kw::Output: unsupported(QStringLiteral("OUTPUT clause"));
        case Kw::Top:
        case Kw::Offset:
        case Kw::Fetch: unsupported(name(i).toUpper() + QStringLiteral(" outside a SELECT"));
        default:
            // A keyword that cannot be a name is still accepted as a qualifier in front of a dot.
            // The range Nolock to Noexpand depends on the order of Kw and serves to name a
            // misplaced table hint in the message.
            if (!nameWord(t.kw) && !(kind(i + 1) == TokKind::Dot)) {
                if (t.kw >= Kw::Nolock && t.kw <= Kw::Noexpand) unsupported(QStringLiteral("table hint ") + name(i));
                syntax(i);
            }
        }
    }
    // A name, a qualified name, a call, or "alias.*".
    int j = i;
    // Moves j to the last part of the name, two tokens at a time: for o.Customer.Id from o over
    // Customer to Id. A star in last place makes a Star node that includes the qualifier.
    while (kind(j + 1) == TokKind::Dot) {
        if (isName(j + 2)) {
            j += 2;
        } else if (isOp(j + 2, '*')) {
            i = j + 3;
            return node(Node::K::Star, b, i);
        } else if (kind(j + 2) == TokKind::Dot) {
            unsupported(QStringLiteral("database-qualified name ") + text(b, std::min(e, j + 4)));
        } else {
            syntax(j + 2);
        }
    }
    if (kind(j + 1) == TokKind::LParen) {
        i = j;
        const int c = parseCall(i, e);
        // parseCall() began the node at the function's own name; moving tb back takes in a
        // qualifier such as dbo. hasAggregate() therefore looks for a dot after tb to find the
        // name.
        nodes_[size_t(c)].tb = b;
        return c;
    }
    i = j + 1;
    return node(Node::K::Column, b, i);
}

// i stands on the function's name and the parenthesis follows it. The node is made first with a
// provisional end, and te is set at the close, behind any WITHIN GROUP or OVER. Those two leave
// the index of their opening parenthesis in within and over, and their contents are not parsed
// here.
int Translator::parseCall(int& i, int e) {
    const int nameTok = i;
    const int lp = i + 1;
    const int rp = tok(lp).match;
    if (rp >= e) syntax(lp);
    const int n = node(Node::K::Call, nameTok, rp + 1);
    int a = lp + 1;
    if (kw(a) == Kw::Distinct) {
        nodes_[size_t(n)].distinct = true;
        ++a;
    } else if (kw(a) == Kw::All) {
        ++a;
    }
    const Kw k = kw(nameTok);
    if (k == Kw::FnCast || k == Kw::FnTryCast) {
        // CAST(x AS type)
        int as = -1;
        // The last AS found parts the operand from the type.
        for (int j = a; j < rp; j = next(j))
            if (kw(j) == Kw::As) as = j;
        if (as < 0) syntax(rp);
        nodes_[size_t(n)].list.push_back(parse(a, as));
        nodes_[size_t(n)].a = as + 1;  // the type's tokens: a .. rp
    } else if (k == Kw::FnConvert || k == Kw::FnTryConvert) {
        const auto parts = splitCommas(a, rp);
        if (parts.size() < 2 || parts.size() > 3)
            throw TranslateError(QStringLiteral("The %1 function requires 2 to 3 arguments.").arg(name(nameTok).toLower()));
        // The type comes first in CONVERT, so a and b hold its token range, b exclusive, and the
        // list gets the value and, if given, the style.
        nodes_[size_t(n)].a = parts[0].first;  // type tokens: a .. b
        nodes_[size_t(n)].b = parts[0].second;
        for (size_t p = 1; p < parts.size(); ++p) nodes_[size_t(n)].list.push_back(parse(parts[p].first, parts[p].second));
    } else if (k == Kw::FnDateadd || k == Kw::FnDatediff || k == Kw::FnDatename || k == Kw::FnDatepart ||
               upperName(nameTok) == QLatin1String("DATEDIFF_BIG")) {
        const auto parts = splitCommas(a, rp);
        // The date part has to be one token and is kept as a token index, so that a word such as
        // day is not parsed as a column.
        if (parts.empty() || parts[0].second != parts[0].first + 1) syntax(a);
        nodes_[size_t(n)].a = parts[0].first;  // the date part's token
        for (size_t p = 1; p < parts.size(); ++p) nodes_[size_t(n)].list.push_back(parse(parts[p].first, parts[p].second));
    } else if (a < rp) {
        if (isOp(a, '*') && a + 1 == rp) {
            nodes_[size_t(n)].list.push_back(node(Node::K::Star, a, a + 1));
        } else {
            for (const auto& [xb, xe] : splitCommas(a, rp)) nodes_[size_t(n)].list.push_back(parse(xb, xe));
        }
    }
    i = rp + 1;
    if (isName(i) && upperName(i) == QLatin1String("WITHIN")) {
        // STRING_AGG(x, sep) WITHIN GROUP (ORDER BY ..)
        if (upperName(nameTok) != QLatin1String("STRING_AGG")) unsupported(QStringLiteral("WITHIN GROUP of ") + name(nameTok).toUpper());
        if (kw(i + 1) != Kw::Group || kind(i + 2) != TokKind::LParen || kw(i + 3) != Kw::Order || kw(i + 4) != Kw::By) syntax(i + 1);
        nodes_[size_t(n)].within = i + 2;
        i = skipGroup(i + 2);
    }
    if (isName(i) && upperName(i) == QLatin1String("OVER")) {
        if (kind(i + 1) != TokKind::LParen) unsupported(QStringLiteral("OVER of a named window"));
        nodes_[size_t(n)].over = i + 1;
        i = skipGroup(i + 1);
    }
    nodes_[size_t(n)].te = i;
    return n;
}

}  // namespace brt::sql::detail
