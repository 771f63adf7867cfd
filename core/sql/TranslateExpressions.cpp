// Expressions (parsed in TranslateParse.cpp): typed as SQL Server types
// them, and written for SQLite so that they give the server's answer. Where an
// operand's type is not known when translating, a runtime function decides
// as the server does (brt_add for "+", brt_num for a text compared with a
// number, brt_div for a division).
#include "core/sql/Translator.h"
#include "core/sql/BoundLiterals.h"

#include <algorithm>

namespace brt::sql::detail {

namespace {

// The parser gives each comparison as one character, so the two-character operators travel as
// codes: 'l' is <= and 'g' is >=. A code outside the five cases comes out as <>, so a new operator
// needs its own case here or it will silently read as "not equal".
const char* compareText(char op) {
    switch (op) {
    case '=': return "=";
    case '<': return "<";
    case '>': return ">";
    case 'l': return "<=";
    case 'g': return ">=";
    default: return "<>";
    }
}

// Two dates added or subtracted (a text beside a date is read as one).
bool datePair(const SqlType& a, const SqlType& b, char op) {
    if (op != '+' && op != '-') return false;
    // At least one side must be a date. A date beside a number is not a pair: for d + 1 this gives
    // false, and the callers go on to their rules for adding days.
    return (a.isDate() && (b.isDate() || b.isText())) || (b.isDate() && a.isText());
}

}  // namespace


// ---- types --------------------------------------------------------------

bool Translator::isColumn(int n) const {
    // Parentheses are looked through, so (a) counts as the column a. Callers use this to decide
    // whether a collation must be written, and SQLite keeps a column's own collation through
    // parentheses as well.
    const Node& x = nodes_[size_t(n)];
    if (x.k == Node::K::Group) return isColumn(x.a);
    return x.k == Node::K::Column;
}

// A signed number counts as a literal, so -5 can be converted while translating. Parentheses are
// not looked through: (5) is not a literal here and takes the general path.
bool Translator::isLiteral(int n) const {
    const Node& x = nodes_[size_t(n)];
    if (x.k == Node::K::Literal) return true;
    if (x.k == Node::K::Unary && (x.op == '-' || x.op == '+')) {
        const Node& y = nodes_[size_t(x.a)];
        return y.k == Node::K::Literal && tok(y.tb).kind == TokKind::Number;
    }
    return false;
}

// Types are computed on demand and kept in the node, so asking again costs nothing, and output
// code may ask for the type of the same operand many times.
const SqlType& Translator::typeOf(int n) {
    if (!nodes_[size_t(n)].typed && nodes_[size_t(n)].k == Node::K::Arith) {
        // A long chain is typed from its first operator up, not by a
        // recursion down it.
        std::vector<int> spine;
        // The walk follows left operands down and stops at the first that is typed already or is
        // no arithmetic node.
        for (int k = nodes_[size_t(n)].a; k >= 0 && nodes_[size_t(k)].k == Node::K::Arith && !nodes_[size_t(k)].typed; k = nodes_[size_t(k)].a)
            spine.push_back(k);
        // For a + b + c + d the spine holds a + b + c, then a + b. Taken in reverse, a + b is
        // typed first, and each later operator finds its left operand typed, so the recursion
        // stays shallow however long the chain is.
        for (auto it = spine.rbegin(); it != spine.rend(); ++it) typeOf(*it);
    }
    if (!nodes_[size_t(n)].typed) {
        const SqlType t = computeType(n);
        nodes_[size_t(n)].type = t;
        nodes_[size_t(n)].typed = true;
    }
    return nodes_[size_t(n)].type;
}

// Gives the type a literal has by its spelling alone, from token i. A sign belongs to the Unary
// node above and plays no part.
SqlType Translator::literalType(int i) const {
    const Token& t = tok(i);
    switch (t.kind) {
    // The width is that of the unescaped value and at least 1, so an empty text is varchar(1).
    case TokKind::String: return SqlType::of(TypeName::VarChar, std::max(1, int(stringValue(src_, t).size())));
    case TokKind::NString: return SqlType::of(TypeName::NVarChar, std::max(1, int(stringValue(src_, t).size())));
    // The token length counts the 0x. For 0xABC it is 5, and (5 - 1) / 2 gives 2 bytes, which
    // rounds the odd digit up; 0xAB has length 4 and gives 1.
    case TokKind::Hex: return SqlType::of(TypeName::VarBinary, std::max(1, (t.len - 1) / 2));
    case TokKind::Number: {
        const QStringView v = view(i);
        // The exponent is looked for before the point, so 1.5e3 is a float and not a numeric.
        if (v.contains(QLatin1Char('e')) || v.contains(QLatin1Char('E'))) return SqlType::of(TypeName::Float);
        const int dot = int(v.indexOf(QLatin1Char('.')));
        if (dot < 0) {
            bool ok = false;
            // toLongLong fails past 64 bits, and such a number takes the numeric type as well.
            // 2147483647 is an int, while 2147483648 becomes numeric(10, 0).
            const qlonglong x = v.toLongLong(&ok);
            // Past an int a whole number is a numeric of its digits.
            if (ok && x <= 2147483647LL) return SqlType::of(TypeName::Int);
            return SqlType::of(TypeName::Numeric, 0, std::min(38, int(v.size())), 0);
        }
        // Digits on both sides of the point make the precision, and what follows the point makes
        // the scale: 12.50 has 4 digits and 5 - 2 - 1 = 2 places, so numeric(4, 2). Both are
        // capped at 38.
        int digits = 0;
        for (QChar c : v)
            if (c.isDigit()) ++digits;
        const int scale = int(v.size()) - dot - 1;
        return SqlType::of(TypeName::Numeric, 0, std::min(38, std::max(digits, 1)), std::min(scale, 38));
    }
    default: return SqlType::unknown();
    }
}

// The sign comes in as an argument because token i holds the bare number; callers read it from the
// Unary node.
Value Translator::literalValue(int i, bool negative) const {
    const Token& t = tok(i);
    switch (t.kind) {
    case TokKind::String:
    case TokKind::NString: return Value::text(stringValue(src_, t));
    // mid(2) drops the 0x. With an odd count of digits fromHex pairs them from the end, so 0xABC
    // gives the bytes 0A BC, the same as the padded text emitLiteral writes.
    case TokKind::Hex: return Value::blob(QByteArray::fromHex(view(i).mid(2).toLatin1()));
    case TokKind::Number: {
        const QStringView v = view(i);
        // A number without point or exponent stays an integer as long as it fits 64 bits. A longer
        // one falls through and is held as a double.
        if (!v.contains(QLatin1Char('.')) && !v.contains(QLatin1Char('e')) && !v.contains(QLatin1Char('E'))) {
            bool ok = false;
            const qlonglong x = v.toLongLong(&ok);
            if (ok) return Value::integer(negative ? -x : x);
        }
        const double d = v.toString().toDouble();
        return Value::real(negative ? -d : d);
    }
    default: return Value::null();
    }
}

// Finds a column's type by name: first among the APPLY aliases, then through the scopes from the
// innermost outwards, as a correlated name resolves. Unknown is a valid answer, and the output
// code then leaves the decision to a runtime function.
SqlType Translator::columnType(int n) {
    const Node& x = nodes_[size_t(n)];
    // Parts of the name, "dbo." dropped.
    QStringList parts;
    // The tokens alternate between name and dot, hence the step of 2.
    for (int j = x.tb; j < x.te; j += 2) parts << name(j);
    if (parts.size() > 1 && parts.front().compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0) parts.removeFirst();
    SqlType applied;
    if (applyColumn(x.tb, &applied)) return applied;
    const QString col = parts.back();
    // The qualifier is the part just before the column: for dbo.T.Id the column is Id and the
    // qualifier T.
    const QString qual = parts.size() >= 2 ? parts.at(parts.size() - 2) : QString();
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
        const Scope& s = **it;
        for (const Source& src : s.sources) {
            // A qualifier matches the alias. The table's name counts only when the source has no
            // alias, so after FROM Orders o the name Orders.Id does not match that source.
            if (!qual.isEmpty() && src.alias.compare(qual, Qt::CaseInsensitive) != 0 &&
                !(src.alias.isEmpty() && src.table.compare(qual, Qt::CaseInsensitive) == 0))
                continue;
            // A source without a shape has columns that are not known. A qualified name stops
            // here, since its source is found; a bare name may still turn up in another source or
            // an outer scope.
            if (!src.shape) {
                if (!qual.isEmpty()) return SqlType::unknown();
                continue;
            }
            if (const ColumnShape* c = src.shape->find(col)) return c->type;
            // The qualifier named this source and the column is not in it, so going on outwards
            // could only find a different table's column.
            if (!qual.isEmpty()) return SqlType::unknown();
        }
        // Reached when no source of this scope has the name, so a source column takes precedence
        // over a select-list alias of the same name.
        if (qual.isEmpty()) {
            // A name of the select list (ORDER BY alias).
            for (const ColumnShape& c : s.items)
                if (c.name.compare(col, Qt::CaseInsensitive) == 0) return c.type;
        }
    }
    return SqlType::unknown();
}

// Translates a sub-query once and keeps its SQL in subqueries_ under the node's number and its
// type in the node. Code that reads subqueries_ must call this, or typeOf() on a Subquery node,
// first; otherwise it gets an empty text.
SqlType Translator::subqueryType(int n) {
    const Node& x = nodes_[size_t(n)];
    auto it = subqueries_.constFind(n);
    if (it == subqueries_.constEnd()) {
        QString sql;
        QueryOpts o;
        o.nested = true;
        o.collateItems = true;
        // With x.c set, the type was named in the text and is already in the node. It is kept in
        // place of the type of the query's first column.
        const SqlType valueType = x.c >= 0 ? x.type : SqlType::unknown();
        // The range runs from just after the opening parenthesis up to its match, so neither
        // parenthesis is in the stored SQL.
        const auto cols = query(x.tb + 1, tok(x.tb).match, sql, o);
        subqueries_.insert(n, sql);
        nodes_[size_t(n)].type = x.c >= 0 ? valueType : cols.empty() ? SqlType::unknown() : cols.front().type;
        if (cols.size() > 1 && nodes_[size_t(n)].k == Node::K::Subquery)
            throw TranslateError(QStringLiteral("Only one expression can be specified in the select list when the subquery is not introduced with EXISTS."));
    }
    return nodes_[size_t(n)].type;
}

// Tells from the clauses alone whether a query can give more than one row. False means "not
// proven" and costs only the brt_single wrapper in emitNode; a wrong true would let a second row
// pass without the error, so any new case must be certain.
bool Translator::atMostOneRow(int b, int e) const {
    if (kw(b) != Kw::Select) return false;
    // A set operator joins the rows of several selects, so one-row branches no longer prove
    // anything.
    for (int j = b; j < e; j = next(j))
        if (kw(j) == Kw::Union || kw(j) == Kw::Except || kw(j) == Kw::Intersect) return false;
    int j = b + 1;
    if (kw(j) == Kw::Distinct || kw(j) == Kw::All) ++j;
    if (kw(j) == Kw::Top) {
        int v = j + 1, after = j + 2;
        // Both TOP 1 and TOP (1) are read. The match must be at j + 3, that is, exactly one token
        // inside the parentheses; an expression such as TOP (1 + 1) is not examined.
        if (kind(j + 1) == TokKind::LParen) {
            if (tok(j + 1).match != j + 3) return false;
            v = j + 2, after = j + 4;
        }
        // Only the literals 1 and 0 count. PERCENT makes the number a share of the rows, and WITH
        // TIES can add rows beyond it, so both give false.
        return kind(v) == TokKind::Number && (view(v) == QLatin1String("1") || view(v) == QLatin1String("0")) &&
               kw(after) != Kw::Percent && kw(after) != Kw::With;
    }
    const Clauses c = clauses(j, e);
    // Without FROM a select gives one row, or none if its WHERE fails.
    if (c.from < 0) return true;
    // A GROUP BY gives a row for each group, so an aggregate in the list proves nothing.
    if (c.group >= 0) return false;
    // An aggregate of the list (not of a sub-query in it, not a window).
    const int listEnd = firstOf({c.into, c.from, c.where, c.having, c.order, c.offset, c.option, c.forXml}, e);
    // HAVING without GROUP BY treats all rows as one group, which it keeps or drops.
    if (c.having >= 0) return true;
    for (int k = j; k < listEnd; ++k) {
        // An aggregate inside a nested query folds that query's rows, not these, so the whole
        // parenthesis is skipped.
        if (kind(k) == TokKind::LParen && (kw(k + 1) == Kw::Select || kw(k + 1) == Kw::With)) {
            k = tok(k).match;
            continue;
        }
        // A function that is no aggregate is not skipped as a whole: the scan goes on into its
        // arguments, so ISNULL(SUM(x), 0) is still found to hold an aggregate.
        if (!isName(k) || kind(k + 1) != TokKind::LParen) continue;
        const QString up = upperName(k);
        if (up != QLatin1String("SUM") && up != QLatin1String("COUNT") && up != QLatin1String("MIN") && up != QLatin1String("MAX") &&
            up != QLatin1String("AVG") && up != QLatin1String("COUNT_BIG") && up != QLatin1String("STRING_AGG"))
            continue;
        const int after = tok(k + 1).match + 1;
        // SUM(x) OVER (...) gives a value on each row and folds nothing. Its arguments are still
        // scanned, since an aggregate within them does fold the rows.
        if (isName(after) && upperName(after) == QLatin1String("OVER")) continue;
        return true;
    }
    return false;
}

// Works out the type of one node from its operands. Call it through typeOf(), which stores the
// result; calling it directly repeats the work for the node.
SqlType Translator::computeType(int n) {
    const Node& x = nodes_[size_t(n)];
    switch (x.k) {
    case Node::K::Literal: return literalType(x.tb);
    case Node::K::Null: return SqlType::null();
    case Node::K::Column: return columnType(n);
    // Names are looked up in upper case, so they match without regard to case. An undeclared
    // variable just gets a default type here; the error for it comes when emitNode writes it.
    case Node::K::Var: return vars_.value(upperName(x.tb)).second;
    case Node::K::Param:
    case Node::K::Star:
    case Node::K::Default: return SqlType::unknown();
    case Node::K::SysVar:
        return upperName(x.tb) == QLatin1String("@@IDENTITY") ? SqlType::of(TypeName::Numeric, 0, 38, 0) : SqlType::of(TypeName::Int);
    case Node::K::Unary: {
        const SqlType t = typeOf(x.a);
        // A sign makes a text a number, and beside no other operand that number is an int.
        if (t.isText()) return SqlType::of(TypeName::Int);
        return t;
    }
    case Node::K::Arith: {
        const SqlType a = typeOf(x.a), b = typeOf(x.b);
        if (datePair(a, b, x.op)) {
            // datetime + datetime, datetime - datetime: a datetime (days
            // from 1900/01/01); the newer date types take no part.
            for (const SqlType& t : {a, b})
                if (t.isDate() && t.name != TypeName::DateTime && t.name != TypeName::SmallDateTime)
                    throw TranslateError(QStringLiteral("Operand data type %1 is invalid for %2 operator.")
                                             .arg(t.text(), x.op == '+' ? QStringLiteral("add") : QStringLiteral("subtract")));
            // Two smalldatetimes keep their type. Every other pair, a text beside a smalldatetime
            // included, is a datetime.
            if (a.name == TypeName::SmallDateTime && b.name == TypeName::SmallDateTime) return a;
            return SqlType::of(TypeName::DateTime);
        }
        if (x.op == '+') {
            if (a.isText() && b.isText()) {
                SqlType t = higherType(a, b);
                if (t.cls == TypeClass::Text) {
                    // Joined fixed-width texts give a varying-width one.
                    if (t.name == TypeName::Char) t.name = TypeName::VarChar;
                    if (t.name == TypeName::NChar) t.name = TypeName::NVarChar;
                    // A width of -1 on either side wins, then a width of 0, and otherwise the
                    // widths add up: varchar(10) + varchar(20) is 30 wide. Past 8000, or 4000 for
                    // Unicode, the sum becomes -1, so 5000 + 4000 in varchar gives -1.
                    t.width = (a.width < 0 || b.width < 0 || a.width == 0 || b.width == 0) ? (a.width < 0 || b.width < 0 ? -1 : 0)
                                                                                          : a.width + b.width;
                    if (t.width > (t.unicode() ? 4000 : 8000)) t.width = -1;
                }
                return t;
            }
            // Adding days keeps the date's own type, on whichever side it stands. Date pairs were
            // dealt with above, so what is left beside the date is a number or NULL.
            if (a.isDate() && (b.isNumeric() || b.cls == TypeClass::Null)) return a;
            if (b.isDate() && a.isNumeric()) return b;
        }
        if (x.op == '-' && a.isDate() && b.isNumeric()) return a;
        // A text in arithmetic with a number counts as an int when the result is typed, so '5' * 2
        // is an int.
        auto num = [](const SqlType& t) { return t.isText() ? SqlType::of(TypeName::Int) : t; };
        // This must come before arithmeticType and higherType are asked. With one operand not
        // known, a NULL on the other side still makes the result NULL; otherwise the type is left
        // to the runtime.
        if (!a.known() || !b.known()) {
            if (a.cls == TypeClass::Null || b.cls == TypeClass::Null) return SqlType::null();
            return SqlType::unknown();
        }
        // Bit operators take the higher of the two types and skip the precision and scale rules of
        // the other operators.
        if (x.op == '&' || x.op == '|' || x.op == '^') return higherType(num(a), num(b));
        return arithmeticType(num(a), num(b), x.op);
    }
    case Node::K::Compare:
    case Node::K::Not:
    case Node::K::And:
    case Node::K::Or:
    case Node::K::IsNull:
    case Node::K::Between:
    case Node::K::In:
    case Node::K::Like:
    case Node::K::Exists: return SqlType::of(TypeName::Bit);
    case Node::K::Subquery: return subqueryType(n);
    case Node::K::Case: {
        SqlType t = SqlType::null();
        // The list alternates WHEN and THEN, so results sit at the odd places. Starting from the
        // NULL type lets the branches decide, and the ELSE, kept in x.b, takes part like any
        // other.
        for (size_t k = 1; k < x.list.size(); k += 2) t = higherType(t, typeOf(x.list[k]));
        if (x.b >= 0) t = higherType(t, typeOf(x.b));
        return t;
    }
    case Node::K::Call: return callType(n);
    case Node::K::Cast: return x.type;
    case Node::K::Collate: return typeOf(x.a);
    case Node::K::Group: return typeOf(x.a);
    }
    return SqlType::unknown();
}

// ---- output -------------------------------------------------------------

QString Translator::expr(int b, int e, Use use) {
    QString out;
    expr(b, e, out, use);
    return out;
}

void Translator::expr(int b, int e, QString& out, Use use) {
    const int n = parse(b, e);
    emitNode(n, out, use);
}

// Writes a value so that later comparisons follow the server's rule for text. A column brings its
// own collation and an explicit COLLATE must not be overridden, so both go out unchanged; a type
// not known gets the collation too, since it may turn out to be text.
void Translator::emitCollated(int n, QString& out) {
    emitNode(n, out);
    const Node& x = nodes_[size_t(n)];
    if (x.k == Node::K::Collate || isColumn(n)) return;
    const SqlType& t = typeOf(n);
    if (t.isText() || t.cls == TypeClass::Unknown) out += QLatin1String(" COLLATE BRT");
}

void Translator::emitLiteral(int i, bool negative, QString& out) {
    const Token& k = tok(i);
    // A lifted literal becomes the numbered parameter ?N in place of its text.
    auto it = lifted_.constFind(i);
    if (it != lifted_.constEnd()) {
        lead(out, k.space || negative, QLatin1Char('?'));
        out += QLatin1Char('?') + QString::number(it.value());
        // Entry N - 1 of liftConversions_ belongs to ?N. Growing the list here gives the parameter
        // an entry even when no conversion is asked for, so the default one stands.
        if (size_t(it.value()) > liftConversions_.size()) liftConversions_.resize(size_t(it.value()));
        return;
    }
    if (negative) {
        lead(out, true, QLatin1Char('-'));
        out += QLatin1Char('-');
    }
    switch (k.kind) {
    case TokKind::NString:
        lead(out, k.space && !negative, QLatin1Char('\''));
        // Skipping one character drops the N and keeps the quotes. Doubled quotes inside mean the
        // same to SQLite, so the text is copied as it is.
        out += QStringView(src_).mid(k.pos + 1, k.len - 1);
        return;
    case TokKind::Hex:
        lead(out, k.space, QLatin1Char('X'));
        out += QLatin1String("X'");
        if ((k.len - 2) % 2) out += QLatin1Char('0');  // 0xABC is 0x0ABC
        out += QStringView(src_).mid(k.pos + 2, k.len - 2);
        out += QLatin1Char('\'');
        return;
    default:
        // After a minus the digits are copied directly, so that no blank of the source comes
        // between sign and number.
        if (negative) out += QStringView(src_).mid(k.pos, k.len);
        else put(out, i);
    }
}

// Writes a literal already converted to the type it meets, which saves a runtime call. litNode
// must satisfy isLiteral(): a literal, or a sign over a number.
void Translator::emitLiteralAs(int litNode, const SqlType& targetIn, bool into, QString& out) {
    const Node& x = nodes_[size_t(litNode)];
    const bool negative = x.k == Node::K::Unary && x.op == '-';
    // The number's own token, below the sign if there is one. lifted_ is keyed by it, while
    // spacing is taken from x.tb, where the sign stands.
    const int t = x.k == Node::K::Unary ? nodes_[size_t(x.a)].tb : x.tb;
    const SqlType lit = literalType(t);
    using Mode = BoundTemplate::Conversion::Mode;
    const BoundTemplate::Conversion conv = conversionTo(lit, targetIn, into);
    const Mode mode = conv.mode;
    const SqlType& target = conv.target;
    auto it = lifted_.constFind(t);
    if (it != lifted_.constEnd()) {
        if (size_t(it.value()) > liftConversions_.size()) liftConversions_.resize(size_t(it.value()));
        // The value of a parameter is not fixed in the SQL text, so the conversion is recorded
        // beside the parameter rather than carried out here.
        liftConversions_[size_t(it.value() - 1)] = {mode, target};
        lead(out, tok(x.tb).space, QLatin1Char('?'));
        out += QLatin1Char('?') + QString::number(it.value());
        return;
    }
    if (mode == Mode::None) {
        emitLiteral(t, negative, out);
        return;
    }
    const Converted c = converted(literalValue(t, negative), lit, conv);
    // A literal that cannot be converted does not stop the translation. The error is written into
    // the SQL as a brt_raise call and so comes from the running statement.
    if (!c.ok()) {
        lead(out, tok(x.tb).space, QLatin1Char('b'));
        out += QLatin1String("brt_raise(") + quoteText(c.error) + QLatin1Char(')');
        return;
    }
    lead(out, tok(x.tb).space, QLatin1Char('0'));
    out += sqlLiteral(c.value);
}

// Finds the SQL that stands for alias.column when the alias belongs to an APPLY. It returns null
// for any other name; the pointer refers into the Apply's own map, so it must not outlive it. The
// type is filled in only if the caller passes a place for it.
const QString* Translator::applyColumn(int i, SqlType* type) const {
    if (applies_.empty() || kind(i + 1) != TokKind::Dot || !isName(i + 2)) return nullptr;
    const QString a = name(i);
    // The innermost query's list comes first, so an inner alias hides an outer one of the same
    // name.
    for (auto it = applies_.rbegin(); it != applies_.rend(); ++it) {
        for (const Apply& ap : **it) {
            if (ap.alias.compare(a, Qt::CaseInsensitive) != 0) continue;
            auto c = ap.columns.constFind(upperName(i + 2));
            // Once the alias matches, the search does not go on outwards: a missing column is
            // reported instead of being taken from another source.
            if (c == ap.columns.constEnd())
                unsupported(QStringLiteral("APPLY column %1.%2 is not in its select list").arg(a, name(i + 2)));
            if (type) *type = ap.types.value(upperName(i + 2));
            return &c.value();
        }
    }
    return nullptr;
}

void Translator::emitColumn(int n, QString& out) {
    const Node& x = nodes_[size_t(n)];
    // The column has no table behind it in the SQLite text, so the expression from the APPLY's
    // select list is written in its place.
    if (const QString* sub = applyColumn(x.tb, nullptr)) {
        lead(out, tok(x.tb).space, QLatin1Char('('));
        out += *sub;
        return;
    }
    // Only the innermost scope is asked whether bare names need a qualifier, and only its sources
    // are searched.
    if (x.te == x.tb + 1 && !scopes_.empty() && scopes_.back()->qualify) {
        // The source a bare name belongs to, by the shapes.
        const QString col = name(x.tb);
        const Source* owner = nullptr;
        int owners = 0;
        for (const Source& s : scopes_.back()->sources)
            if (s.shape && s.shape->find(col)) owner = &s, ++owners;
        // With no owner, or with two, the name stays bare, as choosing a source would be a guess.
        if (owners == 1) {
            lead(out, tok(x.tb).space, QLatin1Char('"'));
            out += quoteIdent(owner->alias) + QLatin1Char('.');
            QString part;
            putName(part, x.tb);
            out += part.trimmed();
            return;
        }
    }
    bool first = true;
    for (int j = x.tb; j < x.te; j += 2) {
        // The schema is dropped only when another part follows, so a column that is itself called
        // dbo is kept. The next test does the same for the quoted form.
        if (j + 1 < x.te && kw(j) == Kw::Dbo && tok(j).kind == TokKind::Word) continue;
        if (j + 1 < x.te && tok(j).kind == TokKind::QIdent && upperName(j) == QLatin1String("DBO")) continue;
        if (!first) out += QLatin1Char('.');
        if (first) {
            putName(out, j);
        } else {
            // After the dot: no blank.
            QString part;
            putName(part, j);
            out += part.trimmed();
        }
        first = false;
    }
}

// Writes one side of a comparison or an operation, converted to suit the other side's type.
// Callers pass the type of the opposite operand, not the wanted result, and otherIsColumn tells
// whether SQLite's column affinity can do the work.
void Translator::emitOperand(int n, const SqlType& other, QString& out, bool otherIsColumn) {
    const SqlType& t = typeOf(n);
    // A literal beside a known type is settled now: '5' beside an int goes out as a converted
    // value and needs no call for each row.
    if (isLiteral(n) && other.known()) {
        emitLiteralAs(n, other, false, out);
        return;
    }
    // A text compared with a number or a date becomes that type, as the
    // server converts the lower type to the higher.
    if (t.isText() && (other.isNumeric() || other.isDate())) {
        if (isColumn(n) && otherIsColumn && other.isNumeric()) {
            emitNode(n, out);  // SQLite's affinity converts the column's text alike
            return;
        }
        lead(out, true, QLatin1Char('b'));
        if (other.isNumeric()) {
            out += QLatin1String("brt_num(");
            emitNode(n, out);
            // For an int or bit the exact type's name goes along, and other numbers are passed as
            // 'float'.
            out += QLatin1String(", ") + quoteText(other.cls == TypeClass::Int || other.cls == TypeClass::Bit ? other.text() : QStringLiteral("float")) + QLatin1Char(')');
        } else {
            emitConverted(n, other, out);
        }
        return;
    }
    emitNode(n, out);
}

void Translator::emitCompare(int n, QString& out) {
    const Node& x = nodes_[size_t(n)];
    const int a = x.a, b = x.b;
    if (x.quant) {
        // ALL holds unless a row makes it false (true over no rows); ANY
        // holds when a row makes it true; else a row that compares with
        // NULL makes either unknown.
        const SqlType ta = typeOf(a), tv = subqueryType(b);
        auto textual = [](const SqlType& t) { return t.isText() || t.cls == TypeClass::Unknown; };
        QString left;
        emitNode(a, left);
        // The left side is put in parentheses so that the collation and the operator apply to all
        // of it. The text goes into both EXISTS tests below.
        const QString cmp = QLatin1Char('(') + left.trimmed() + QLatin1Char(')') +
                            (textual(ta) && textual(tv) ? QLatin1String(" COLLATE BRT ") : QLatin1String(" ")) + QLatin1String(compareText(x.op)) +
                            QLatin1String(" brt_q.brt_v");
        // The common table expression gives the sub-query's single column the fixed name brt_v,
        // whatever it was called. The SQL is in subqueries_ because subqueryType ran above.
        const QString rows = QLatin1String("(WITH brt_q(brt_v) AS (") + subqueries_.value(b).trimmed() + QLatin1String(") SELECT 1 FROM brt_q WHERE ");
        const bool all = x.quant == 'A';
        lead(out, tok(x.tb).space, QLatin1Char('C'));
        // For 5 > ALL (3, NULL) no row makes NOT (5 > v) true, then the NULL row satisfies IS
        // NULL, so the result is NULL. For 5 > ALL (7, NULL) the first test finds 7 and gives 0 at
        // once, so the order of the two tests matters.
        out += QLatin1String("CASE WHEN EXISTS ") + rows + (all ? QLatin1String("NOT (") + cmp + QLatin1String("))") : cmp + QLatin1Char(')')) +
               (all ? QLatin1String(" THEN 0") : QLatin1String(" THEN 1")) + QLatin1String(" WHEN EXISTS ") + rows + QLatin1Char('(') + cmp +
               QLatin1String(") IS NULL) THEN NULL ELSE ") + (all ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1String(" END");
        return;
    }
    const SqlType ta = typeOf(a), tb = typeOf(b);
    const bool ca = isColumn(a), cb = isColumn(b);
    // Text compares as on the server; a column brings its own rule, and a
    // text compared with a number or a date becomes that type.
    auto textual = [](const SqlType& t) { return t.isText() || t.cls == TypeClass::Unknown; };
    // No collation is added beside a column, since it would override the column's. Two operands of
    // unknown type do get it, as they may hold text at run time.
    const bool collate = !ca && !cb && textual(ta) && textual(tb) && (ta.isText() || tb.isText() || (!ta.known() && !tb.known()));
    emitOperand(a, tb, out, cb);
    // An explicit collation on the left operand governs the whole comparison in SQLite, so the
    // right side needs none.
    if (collate && nodes_[size_t(a)].k != Node::K::Collate) out += QLatin1String(" COLLATE BRT");
    sp(out);
    out += QLatin1String(compareText(x.op));
    out += QLatin1Char(' ');
    emitOperand(b, ta, out, ca);
}

// Converts as an assignment to the type would. The source type goes along as a third argument only
// when it is known, so brt_cast is called with two or three arguments.
void Translator::emitConverted(int n, const SqlType& to, QString& out) {
    const SqlType& from = typeOf(n);
    if (isLiteral(n)) {
        emitLiteralAs(n, to, true, out);
        return;
    }
    lead(out, true, QLatin1Char('b'));
    out += QLatin1String("brt_cast(");
    emitNode(n, out);
    out += QLatin1String(", ") + quoteText(to.text());
    if (from.known()) out += QLatin1String(", ") + quoteText(from.text());
    out += QLatin1Char(')');
}

// Writes CAST and CONVERT and their TRY forms. A negative style means that none was given. The
// cheaper forms come first, and each requires no style and no TRY, because only the runtime
// functions take those into account.
void Translator::emitCastTo(int x, const SqlType& to, int style, QString& out, bool tryCast) {
    const SqlType& from = typeOf(x);
    if (isLiteral(x) && style < 0 && !tryCast) {
        const Node& lx = nodes_[size_t(x)];
        const int t = lx.k == Node::K::Unary ? nodes_[size_t(lx.a)].tb : lx.tb;
        // A lifted literal has no fixed value at this point, so it falls through to the forms that
        // convert at run time.
        if (!lifted_.contains(t)) {
            const Converted c = convertValue(literalValue(t, lx.k == Node::K::Unary && lx.op == '-'), literalType(t), to);
            lead(out, true, QLatin1Char('0'));
            out += c.ok() ? sqlLiteral(c.value) : QLatin1String("brt_raise(") + quoteText(c.error) + QLatin1Char(')');
            return;
        }
    }
    // From one whole type to an equal or wider one, such as smallint (2 bytes) to int (4), nothing
    // can overflow. A narrowing cast must go through brt_cast.
    const bool sameInt = to.cls == TypeClass::Int && from.isExactNumeric() && from.intBytes() <= to.intBytes() &&
                         from.cls == TypeClass::Int;
    if (sameInt && style < 0 && !tryCast) {
        // The cast changes nothing but binds its operand whole.
        lead(out, true, QLatin1Char('('));
        out += QLatin1Char('(');
        QString inner;
        emitNode(x, inner);
        out += inner.trimmed();
        out += QLatin1Char(')');
        return;
    }
    // A number to a float needs no server rule beyond SQLite's own conversion. A text is excluded
    // here and goes to brt_cast.
    if (to.cls == TypeClass::Float && from.isNumeric() && style < 0 && !tryCast) {
        lead(out, true, QLatin1Char('C'));
        out += QLatin1String("CAST(");
        emitNode(x, out);
        out += QLatin1String(" AS REAL)");
        return;
    }
    lead(out, true, QLatin1Char('b'));
    if (style < 0 && !tryCast) {
        out += QLatin1String("brt_cast(");
        emitNode(x, out);
        out += QLatin1String(", ") + quoteText(to.text());
        if (from.known()) out += QLatin1String(", ") + quoteText(from.text());
        out += QLatin1Char(')');
        return;
    }
    // These functions take the target type first and the value second, the reverse of brt_cast,
    // and always four arguments: a source type that is not known is passed as an empty text, and a
    // missing style as its negative number.
    out += tryCast ? QLatin1String("brt_try_convert(") : QLatin1String("brt_convert(");
    out += quoteText(to.text()) + QLatin1String(", ");
    emitNode(x, out);
    out += QLatin1String(", ") + QString::number(style) + QLatin1String(", ") +
           quoteText(from.known() ? from.text() : QString()) + QLatin1Char(')');
}

// The scale of an exact operand in decimal arithmetic.
static int exactScale(const SqlType& t) {
    // A whole number counts as a decimal without places, hence the 0 at the end.
    if (t.cls == TypeClass::Decimal) return t.scale;
    if (t.cls == TypeClass::Money) return 4;
    return 0;
}

namespace {
// From this many operators a chain is one call.
constexpr size_t kChainFrom = 16;
// SQLite takes 127 arguments at most: the steps and 126 operands, or packs
// of 126.
constexpr int kCallArgs = 126;
}  // namespace

// Writes a long left-leaning run of operators as one flat brt_chain call, where nested calls would
// go one level deeper per operator. False means that nothing was added to out and the caller must
// write the node in the ordinary way.
bool Translator::emitChain(int n, QString& out) {
    std::vector<int> spine;  // the chain's operators, the last first
    // Only direct left operands are followed. A parenthesised part is a Group node, so it ends the
    // walk and becomes an operand.
    for (int k = n; nodes_[size_t(k)].k == Node::K::Arith; k = nodes_[size_t(k)].a) spine.push_back(k);
    if (spine.size() < kChainFrom) return false;
    // Typing the top node first types the whole spine from the bottom, so the questions in stepOf
    // find stored answers.
    typeOf(n);
    // Each operator's step; one the chain does not take ends it: what is
    // below it is the chain's first operand.
    auto stepOf = [&](int s) -> QString {
        const Node& x = nodes_[size_t(s)];
        const SqlType& l = typeOf(x.a);
        const SqlType& r = typeOf(x.b);
        const SqlType& t = typeOf(s);
        const QChar op = QLatin1Char(x.op);
        if (x.op == '&' || x.op == '|' || x.op == '^' || l.isDate() || r.isDate()) return {};
        // Joined texts are the one case in which a text may be the value so far.
        if (x.op == '+' && l.isText() && r.isText()) return op + QStringLiteral("C;");
        if (l.isText()) return {};  // the value so far would become a number
        const bool numbers = l.isNumeric() && (r.isNumeric() || r.isText());
        // With a side not known, or NULL, only +, / and % have a step that decides by the values;
        // minus and times end the chain.
        if (!numbers) {
            if (x.op == '+') return QStringLiteral("+A;");
            if (x.op == '/') return QStringLiteral("/V;");
            if (x.op == '%') return QStringLiteral("%W;");
            return {};
        }
        switch (t.cls) {
        // The step carries the result's size in bytes, so an int addition is +I4; and the running
        // value can be held to that size after each operator.
        case TypeClass::Int: return op + QStringLiteral("I%1;").arg(t.intBytes());
        case TypeClass::Decimal:
        case TypeClass::Money:
            // Division needs three scales, in this order: left operand, right operand, result. The
            // other decimal steps need the result's only.
            if (x.op == '/') return QStringLiteral("/Q%1,%2,%3;").arg(exactScale(l)).arg(exactScale(r)).arg(exactScale(t));
            if (x.op == '%') return QStringLiteral("%M;");
            return op + QStringLiteral("D%1;").arg(exactScale(t));
        case TypeClass::Float: return op + (x.op == '%' ? QStringLiteral("M;") : QStringLiteral("F;"));
        default: return {};
        }
    };
    std::vector<QString> steps;
    size_t taken = 0;
    for (; taken < spine.size(); ++taken) {
        QString st = stepOf(spine[taken]);
        if (st.isEmpty()) break;
        steps.push_back(std::move(st));
    }
    // The operators that were taken must themselves reach the limit; a long spine with an early
    // break is written the ordinary way.
    if (taken < kChainFrom) return false;
    // The operands, first to last.
    std::vector<QString> operands;
    operands.reserve(taken + 1);
    {
        // The left operand of the lowest operator taken. It may hold further arithmetic, which
        // emitNode writes on its own, possibly as a chain again.
        QString first;
        emitNode(nodes_[size_t(spine[taken - 1])].a, first);
        operands.push_back(first.trimmed());
    }
    QString spec;
    // The spine begins with the last operator, so counting down puts steps and operands in the
    // order of evaluation. For ints a + b - c this gives the steps +I4;-I4; and the operands a, b,
    // c: always one operand more than steps.
    for (size_t k = taken; k-- > 0;) {
        const Node& x = nodes_[size_t(spine[k])];
        const SqlType& l = typeOf(x.a);
        QString one;
        // A text beside a number is converted to the number's type here, since the step works on
        // numbers.
        if (l.isNumeric() && typeOf(x.b).isText()) emitOperand(x.b, l, one, false);
        else emitNode(x.b, one);
        operands.push_back(one.trimmed());
        spec += steps[k];
    }
    auto join = [&](size_t from, size_t to) {
        QString s;
        for (size_t k = from; k < to; ++k) {
            if (k > from) s += QLatin1String(", ");
            s += operands[k];
        }
        return s;
    };
    lead(out, tok(nodes_[size_t(n)].tb).space, QLatin1Char('b'));
    // Up to 126 operands and the steps make at most 127 arguments.
    if (operands.size() <= size_t(kCallArgs)) {
        out += QLatin1String("brt_chain(") + quoteText(spec) + QLatin1String(", ") + join(0, operands.size()) + QLatin1Char(')');
        return true;
    }
    // 126 packs of 126 operands, 15876 in all, is the most that one call can carry.
    if (operands.size() > size_t(kCallArgs) * kCallArgs)
        throw TranslateError(QStringLiteral("Some part of your SQL statement is nested too deeply. Rewrite the query or break it up into smaller queries."));
    // The leading P marks that the arguments are packs. 200 operands go out as one pack of 126 and
    // one of 74.
    out += QLatin1String("brt_chain(") + quoteText(QLatin1Char('P') + spec);
    for (size_t k = 0; k < operands.size(); k += kCallArgs)
        out += QLatin1String(", brt_pack(") + join(k, std::min(operands.size(), k + kCallArgs)) + QLatin1Char(')');
    out += QLatin1Char(')');
    return true;
}

// Writes a run of ANDs or of ORs. SQLite reads a flat run as a tree as deep as the run is long, so
// a long one is written as balanced halves.
void Translator::emitLogic(int n, QString& out) {
    const Node::K k = nodes_[size_t(n)].k;
    std::vector<int> terms;  // first to last
    int at = n;
    // Right operands are collected on the way down and the leftmost term comes last, hence the
    // reversal. A term of the other kind, or one in parentheses, ends the walk.
    while (nodes_[size_t(at)].k == k) {
        terms.push_back(nodes_[size_t(at)].b);
        at = nodes_[size_t(at)].a;
    }
    terms.push_back(at);
    std::reverse(terms.begin(), terms.end());
    const QString w = k == Node::K::And ? QStringLiteral("AND") : QStringLiteral("OR");
    if (terms.size() <= kChainFrom) {
        for (size_t t = 0; t < terms.size(); ++t) {
            if (t) word(out, w);
            emitNode(terms[t], out, Use::Condition);
        }
        return;
    }
    std::function<void(size_t, size_t)> half = [&](size_t from, size_t to) {
        if (to - from == 1) return emitNode(terms[from], out, Use::Condition);
        // 17 terms split into 8 and 9, and 1000 terms nest about 10 deep. The terms keep their
        // order, and AND and OR give the same result however they are grouped.
        const size_t mid = from + (to - from) / 2;
        lead(out, true, QLatin1Char('('));
        out += QLatin1Char('(');
        half(from, mid);
        word(out, w);
        half(mid, to);
        out += QLatin1Char(')');
    };
    half(0, terms.size());
}

void Translator::emitArith(int n, QString& out) {
    // The chain is tried first. If it declines it has left out untouched.
    if (emitChain(n, out)) return;
    const Node& x = nodes_[size_t(n)];
    const SqlType& r = typeOf(n);
    const SqlType ta = typeOf(x.a), tb = typeOf(x.b);
    const bool exact = (ta.isNumeric() || ta.isText()) && (tb.isNumeric() || tb.isText()) && !ta.isDate() && !tb.isDate();
    const bool additive = x.op == '+' || x.op == '-' || x.op == '*';
    // Holds the closing part of a wrapper whose opening was written already: a + b of two ints
    // becomes brt_int(a + b, 4). Left empty, it means that the operation needs no wrapper.
    QString wrap;
    if (exact && additive && r.cls == TypeClass::Int) {
        // Whole numbers keep to their type as the server's do: past it
        // the statement fails.
        wrap = r.intBytes() >= 8 ? QStringLiteral(", 8)") : QStringLiteral(", %1)").arg(r.intBytes());
        lead(out, tok(x.tb).space, QLatin1Char('b'));
        out += QLatin1String("brt_int(");
    } else if (exact && additive && (r.cls == TypeClass::Decimal || r.cls == TypeClass::Money) && !r.isText()) {
        // An exact result: the double's error goes at the result's scale.
        wrap = QStringLiteral(", %1)").arg(exactScale(r));
        lead(out, tok(x.tb).space, QLatin1Char('b'));
        out += QLatin1String("brt_dec(");
    } else if (exact && x.op == '/' && (r.cls == TypeClass::Decimal || r.cls == TypeClass::Money)) {
        // Decimal division cuts at the result's scale.
        lead(out, tok(x.tb).space, QLatin1Char('b'));
        // The scales follow in the order left, right, result, as in the chain's division step.
        // This returns early, so a division of this type does not reach emitArithBody.
        out += QLatin1String("brt_ddiv(");
        QString a, b;
        emitNode(x.a, a);
        emitNode(x.b, b);
        out += a.trimmed() + QLatin1String(", ") + b.trimmed() +
               QStringLiteral(", %1, %2, %3)").arg(exactScale(ta)).arg(exactScale(tb)).arg(exactScale(r));
        return;
    }
    if (wrap.isEmpty()) return emitArithBody(n, out);
    QString inner;
    emitArithBody(n, inner);
    // The wrapper's name and parenthesis are in out by now, so the body is built apart and trimmed
    // before it is closed.
    out += inner.trimmed() + wrap;
}

// Writes the operation itself, without the range or scale check that emitArith puts around it. The
// cases run from special to general, dates and texts before plain operators, so their order
// matters.
void Translator::emitArithBody(int n, QString& out) {
    const Node& x = nodes_[size_t(n)];
    const SqlType ta = typeOf(x.a), tb = typeOf(x.b);
    const char op = x.op;
    // SQLite binds & and | looser than + and -; T-SQL as tight.
    auto operand = [&](int k) {
        const Node& y = nodes_[size_t(k)];
        // For (a & b) + c, read from left to right, the inner part needs parentheses, or SQLite
        // would add b and c first. Under & or | any arithmetic operand gets them.
        const bool loose = (y.k == Node::K::Arith && (y.op == '&' || y.op == '|')) ||
                           ((op == '&' || op == '|') && y.k == Node::K::Arith);
        if (!loose) return emitNode(k, out);
        lead(out, tok(y.tb).space, QLatin1Char('('));
        out += QLatin1Char('(');
        QString inner;
        emitNode(k, inner);
        out += inner.trimmed() + QLatin1Char(')');
    };
    auto plain = [&](int l, int r, const char* sym) {
        operand(l);
        sp(out);
        out += QLatin1String(sym);
        operand(r);
    };
    // Writes a call with both operands as they stand. Passing l and r lets a caller swap them, and
    // extra holds further arguments with their leading comma.
    auto fn = [&](const char* name, int l, int r, const QString& extra = {}) {
        lead(out, tok(x.tb).space, QLatin1Char('b'));
        out += QLatin1String(name);
        out += QLatin1Char('(');
        emitNode(l, out);
        out += QLatin1String(", ");
        emitNode(r, out);
        out += extra;
        out += QLatin1Char(')');
    };
    const bool aNum = ta.isNumeric(), bNum = tb.isNumeric();
    if (datePair(ta, tb, op)) {
        const SqlType dt = SqlType::of(TypeName::DateTime);
        lead(out, tok(x.tb).space, QLatin1Char('b'));
        out += QLatin1String("brt_datesum(");
        QString a, b;
        // The date side goes in as it is, and a text side is first read as a datetime. The last
        // argument is the sign, 1 to add and -1 to subtract.
        if (ta.isDate()) emitNode(x.a, a);
        else emitConverted(x.a, dt, a);
        if (tb.isDate()) emitNode(x.b, b);
        else emitConverted(x.b, dt, b);
        out += a.trimmed() + QLatin1String(", ") + b.trimmed() + (op == '+' ? QLatin1String(", 1)") : QLatin1String(", -1)"));
        return;
    }
    if (op == '+') {
        if (ta.isText() && tb.isText()) {
            // In SQLite COLLATE binds tighter than ||, so without the parentheses a COLLATE BRT
            // appended later, as emitCollated does, would cover only the last part.
            lead(out, tok(x.tb).space, QLatin1Char('('));
            out += QLatin1Char('(');
            emitNode(x.a, out);
            out += QLatin1String(" ||");
            emitNode(x.b, out);
            out += QLatin1Char(')');
            return;
        }
        if (ta.isDate() && (bNum || tb.cls == TypeClass::Null)) return fn("brt_dateplus", x.a, x.b);
        // brt_dateplus takes the date first, so for 1 + d the operands change places.
        if (tb.isDate() && aNum) return fn("brt_dateplus", x.b, x.a);
        // Both sides are numbers or NULL, where SQLite's + gives what is needed, NULL included.
        if ((aNum || ta.cls == TypeClass::Null) && (bNum || tb.cls == TypeClass::Null)) return plain(x.a, x.b, "+");
        // The text side goes through emitOperand to become a number: a literal is converted now,
        // anything else by brt_num.
        if (aNum && tb.isText()) {
            emitNode(x.a, out);
            out += QLatin1String(" +");
            emitOperand(x.b, ta, out, false);
            return;
        }
        if (bNum && ta.isText()) {
            emitOperand(x.a, tb, out, false);
            out += QLatin1String(" +");
            emitNode(x.b, out);
            return;
        }
        // What remains has a side whose type is not known, so whether + joins or adds is decided
        // from the values.
        return fn("brt_add", x.a, x.b);
    }
    if (op == '-' && ta.isDate() && bNum) {
        lead(out, tok(x.tb).space, QLatin1Char('b'));
        out += QLatin1String("brt_dateplus(");
        emitNode(x.a, out);
        // Subtracting days is adding their negative. The parentheses make the minus apply to the
        // whole operand, as in d - (a + b).
        out += QLatin1String(", -(");
        emitNode(x.b, out);
        out += QLatin1String("))");
        return;
    }
    // True only if the divisor is certain not to be zero. A lifted literal does not count, because
    // its value is not part of the SQL text. The sign is ignored, as it does not matter for zero.
    auto nonZeroLiteral = [&](int r) {
        if (!isLiteral(r)) return false;
        const Node& lx = nodes_[size_t(r)];
        const int t = lx.k == Node::K::Unary ? nodes_[size_t(lx.a)].tb : lx.tb;
        if (tok(t).kind != TokKind::Number || lifted_.contains(t)) return false;
        return literalValue(t, false).number() != 0.0;
    };
    if (op == '/' || op == '%') {
        const SqlType r = typeOf(n);
        const bool intResult = r.cls == TypeClass::Int || r.cls == TypeClass::Bit;
        const bool exact = (ta.cls == TypeClass::Decimal || ta.cls == TypeClass::Money || tb.cls == TypeClass::Decimal ||
                            tb.cls == TypeClass::Money) &&
                           ta.cls != TypeClass::Float && tb.cls != TypeClass::Float;
        // SQLite gives NULL for a division by zero, so its own operators are used only with a
        // literal other than zero. Its % also turns both sides into integers, so that one is
        // limited to two whole-number types.
        if (nonZeroLiteral(x.b) && (op == '/' || (ta.cls == TypeClass::Int && tb.cls == TypeClass::Int))) {
            // Reached for instance by a column of unknown type divided by 2.5: the result type is
            // not known, so emitArith has not taken it for brt_ddiv.
            if (op == '/' && exact && !intResult) {
                // A decimal holding a whole number divides as a decimal.
                lead(out, tok(x.tb).space, QLatin1Char('C'));
                out += QLatin1String("CAST(");
                emitNode(x.a, out);
                out += QLatin1String(" AS REAL) /");
                emitNode(x.b, out);
                return;
            }
            return plain(x.a, x.b, op == '/' ? "/" : "%");
        }
        // The extra argument 1 says that the result is not a whole number. It is left out when the
        // type is unknown, so that the values decide.
        const bool real = r.known() && !intResult;
        return fn(op == '/' ? "brt_div" : "brt_mod", x.a, x.b, real ? QStringLiteral(", 1") : QString());
    }
    // SQLite has no operator for exclusive or.
    if (op == '^') return fn("brt_xor", x.a, x.b);
    const char sym[2] = {op, 0};
    if (aNum && tb.isText()) {
        emitNode(x.a, out);
        sp(out);
        out += QLatin1String(sym);
        emitOperand(x.b, ta, out, false);
        return;
    }
    if (bNum && ta.isText()) {
        emitOperand(x.a, tb, out, false);
        sp(out);
        out += QLatin1String(sym);
        emitNode(x.b, out);
        return;
    }
    plain(x.a, x.b, sym);
}

// Writes a value so that it fits the common type of the expression it is a branch of. Only two
// cases need work, a text in a numeric or date result and a number in a float result; the rest is
// written as it stands.
void Translator::emitAs(int n, const SqlType& result, QString& out) {
    const SqlType& t = typeOf(n);
    if ((result.isNumeric() || result.isDate()) && t.isText()) {
        if (isLiteral(n)) emitLiteralAs(n, result, false, out);
        else if (result.isDate()) emitConverted(n, result, out);
        else emitOperand(n, result, out, false);
        return;
    }
    if (result.cls == TypeClass::Float && t.isNumeric() && t.cls != TypeClass::Float) {
        // SQLite would keep a whole number whole, and divide it so.
        lead(out, tok(nodes_[size_t(n)].tb).space, QLatin1Char('C'));
        QString inner;
        emitNode(n, inner);
        // In a CASE of type float, a branch 1 left as an integer and then divided by 2 would give
        // 0; as a REAL it gives 0.5.
        out += QLatin1String("CAST(") + inner.trimmed() + QLatin1String(" AS REAL)");
        return;
    }
    emitNode(n, out);
}

// Writes both kinds of CASE. The result type is worked out over all branches before any is
// written, as each branch is converted to it.
void Translator::emitCase(int n, QString& out) {
    const Node& x = nodes_[size_t(n)];
    const SqlType result = typeOf(n);
    lead(out, tok(x.tb).space, QLatin1Char('C'));
    out += QLatin1String("CASE");
    SqlType operand;
    // A simple CASE has its operand in x.a; in a searched one x.a is negative and each WHEN holds
    // a condition.
    const bool simpleCase = x.a >= 0;
    if (simpleCase) {
        operand = typeOf(x.a);
        // The collation on the operand governs its comparison with every WHEN value. A column is
        // left to its own.
        if (!isColumn(x.a) && (operand.isText() || !operand.known())) {
            emitNode(x.a, out);
            out += QLatin1String(" COLLATE BRT");
        } else {
            emitNode(x.a, out);
        }
    }
    auto branch = [&](int r) { emitAs(r, result, out); };
    for (size_t k = 0; k + 1 < x.list.size(); k += 2) {
        out += QLatin1String(" WHEN");
        if (simpleCase) emitOperand(x.list[k], operand, out, isColumn(x.a));
        else emitNode(x.list[k], out, Use::Condition);
        out += QLatin1String(" THEN");
        branch(x.list[k + 1]);
    }
    if (x.b >= 0) {
        out += QLatin1String(" ELSE");
        branch(x.b);
    }
    out += QLatin1String(" END");
}

// Writes any node, and is the point through which the emit functions recurse. Grouping elements
// and keys are dealt with before the node's kind is looked at.
void Translator::emitNode(int n, QString& out, Use use) {
    // Inside an aggregate the raw value is wanted, and while groupingRaw_ is set an element is
    // already being written. In both cases the replacement must not happen.
    if (grouping_ && !groupingRaw_ && aggregateDepth_ == 0) {
        const int g = groupingElement(n);
        if (g >= 0) {
            // A grouping element reads NULL in the sets that roll it up.
            const SqlType& t = typeOf(n);
            lead(out, tok(nodes_[size_t(n)].tb).space, QLatin1Char('C'));
            // Each element has one bit in the mask m, set where the row's grouping set leaves the
            // element out. Element 2 is tested with 1 << 2, that is 4.
            out += QStringLiteral("CASE WHEN \"brt_g\".m & %1 THEN NULL ELSE ").arg(1 << g);
            QString raw;
            // The same node is written again below, so without this flag the call would recognise
            // it as a grouping element once more and recurse without end. The catch clears the
            // flag before passing the error on, so the translator's state stays right.
            groupingRaw_ = true;
            try {
                emitNode(n, raw, Use::Value);
            } catch (...) {
                groupingRaw_ = false;
                throw;
            }
            groupingRaw_ = false;
            out += raw.trimmed() + QLatin1String(" END");
            // A CASE expression carries no collation in SQLite, not even when its branch is a
            // column, so it is given here.
            if (t.isText() || t.cls == TypeClass::Unknown) out += QLatin1String(" COLLATE BRT");
            return;
        }
    }
    if (use == Use::Key) {
        const Use inner = Use::Value;
        const Node& x = nodes_[size_t(n)];
        // The rule of emitCollated, applied to keys: a column or an explicit COLLATE decides for
        // itself, other text gets the server's collation.
        if (x.k != Node::K::Collate && !isColumn(n)) {
            const SqlType& t = typeOf(n);
            emitNode(n, out, inner);
            if (t.isText() || t.cls == TypeClass::Unknown) out += QLatin1String(" COLLATE BRT");
            return;
        }
        emitNode(n, out, inner);
        return;
    }
    const Node& x = nodes_[size_t(n)];
    switch (x.k) {
    case Node::K::Literal: emitLiteral(x.tb, false, out); return;
    case Node::K::Null: word(out, QStringLiteral("NULL")); return;
    case Node::K::Default: unsupported(QStringLiteral("DEFAULT outside VALUES"));
    case Node::K::Column: emitColumn(n, out); return;
    case Node::K::Star:
        for (int j = x.tb; j < x.te; ++j) {
            // The schema and its dot are passed over together, so dbo.T.* becomes T.*.
            if (isName(j) && kw(j) == Kw::Dbo && kind(j + 1) == TokKind::Dot) {
                ++j;
                continue;
            }
            if (kind(j) == TokKind::Dot) out += QLatin1Char('.');
            else if (isOp(j, '*')) {
                if (j == x.tb) lead(out, tok(j).space, QLatin1Char('*'));
                out += QLatin1Char('*');
            } else putName(out, j);
        }
        return;
    case Node::K::Param: put(out, x.tb); return;
    case Node::K::Var: {
        const auto it = vars_.constFind(upperName(x.tb));
        if (it == vars_.constEnd()) throw TranslateError(QStringLiteral("Must declare the scalar variable \"%1\".").arg(name(x.tb)));
        lead(out, tok(x.tb).space, QLatin1Char('('));
        // The variable is replaced by the SQL text stored for it in vars_.
        out += it.value().first;
        return;
    }
    case Node::K::SysVar: {
        const QString v = upperName(x.tb);
        // Values that belong to the session are written as named parameters, which must be bound
        // before the statement runs. A name that is not listed is reported as unsupported.
        QString r;
        if (v == QLatin1String("@@SPID")) r = QStringLiteral("brt_spid()");
        else if (v == QLatin1String("@@ROWCOUNT")) r = QStringLiteral("changes()");
        else if (v == QLatin1String("@@IDENTITY")) r = QStringLiteral(":brt_identity");
        else if (v == QLatin1String("@@TRANCOUNT")) r = QStringLiteral(":brt_trancount");
        else if (v == QLatin1String("@@DATEFIRST")) r = QStringLiteral(":brt_datefirst");
        else unsupported(name(x.tb));
        lead(out, tok(x.tb).space, r.at(0));
        out += r;
        return;
    }
    case Node::K::Unary: {
        if (x.op == '~') {
            lead(out, tok(x.tb).space, QLatin1Char('~'));
            out += QLatin1Char('~');
        } else {
            put(out, x.tb);
        }
        emitNode(x.a, out);
        return;
    }
    case Node::K::Arith: emitArith(n, out); return;
    case Node::K::Compare: emitCompare(n, out); return;
    case Node::K::Not:
        word(out, QStringLiteral("NOT"));
        emitNode(x.a, out, Use::Condition);
        return;
    case Node::K::And:
    case Node::K::Or: emitLogic(n, out); return;
    case Node::K::IsNull:
        emitNode(x.a, out);
        word(out, x.negated ? QStringLiteral("IS NOT NULL") : QStringLiteral("IS NULL"));
        return;
    case Node::K::Between: {
        const SqlType ta = typeOf(x.a);
        const bool text = !isColumn(x.a) && (ta.isText() || !ta.known());
        emitNode(x.a, out);
        // SQLite treats BETWEEN as two comparisons with the tested value on the left, so one
        // collation there serves both bounds.
        if (text) out += QLatin1String(" COLLATE BRT");
        word(out, x.negated ? QStringLiteral("NOT BETWEEN") : QStringLiteral("BETWEEN"));
        emitOperand(x.b, ta, out, isColumn(x.a));
        word(out, QStringLiteral("AND"));
        emitOperand(x.c, ta, out, isColumn(x.a));
        return;
    }
    case Node::K::In: {
        const SqlType ta = typeOf(x.a);
        const bool text = !isColumn(x.a) && (ta.isText() || !ta.known());
        emitNode(x.a, out);
        // For IN, SQLite takes the collation from the left side, so the items need none.
        if (text) out += QLatin1String(" COLLATE BRT");
        word(out, x.negated ? QStringLiteral("NOT IN") : QStringLiteral("IN"));
        out += QLatin1String(" (");
        if (x.b >= 0) {
            // This call comes first because it fills the entry of subqueries_ that the next line
            // reads.
            subqueryType(x.b);
            out += subqueries_.value(x.b);
        } else {
            bool first = true;
            for (int item : x.list) {
                if (!first) out += QLatin1String(", ");
                first = false;
                QString one;
                // Each item is converted to the tested value's type, so for an int n the test n IN
                // ('1', '2') compares numbers.
                emitOperand(item, ta, one, isColumn(x.a));
                out += one.trimmed();
            }
        }
        out += QLatin1Char(')');
        return;
    }
    case Node::K::Like: {
        // With an nvarchar operand the server matches as Unicode: the
        // value's trailing blanks count.
        const bool unicode = typeOf(x.a).unicode() || typeOf(x.b).unicode() || (x.c >= 0 && typeOf(x.c).unicode());
        if (unicode) {
            if (x.negated) word(out, QStringLiteral("NOT"));
            lead(out, true, QLatin1Char('b'));
            QString v, p;
            emitNode(x.a, v);
            emitNode(x.b, p);
            // The pattern comes before the value, the order in which SQLite's own like() function
            // takes them. One nvarchar among value, pattern and escape is enough to choose this
            // form.
            out += QLatin1String("brt_nlike(") + p.trimmed() + QLatin1String(", ") + v.trimmed();
            if (x.c >= 0) {
                QString c;
                emitNode(x.c, c);
                out += QLatin1String(", ") + c.trimmed();
            }
            out += QLatin1Char(')');
            return;
        }
        emitNode(x.a, out);
        word(out, x.negated ? QStringLiteral("NOT LIKE") : QStringLiteral("LIKE"));
        emitNode(x.b, out);
        if (x.c >= 0) {
            word(out, QStringLiteral("ESCAPE"));
            emitNode(x.c, out);
        }
        return;
    }
    case Node::K::Exists: {
        word(out, QStringLiteral("EXISTS"));
        out += QLatin1String(" (");
        QueryOpts o;
        o.nested = true;
        // The range ends before the closing parenthesis at x.te - 1. The SQL goes straight to out
        // and is not kept in subqueries_, since EXISTS is of type bit whatever the query selects.
        query(x.a, x.te - 1, out, o);
        out += QLatin1Char(')');
        return;
    }
    case Node::K::Subquery: {
        // Makes sure that the sub-query's SQL is stored before one of the three forms below reads
        // it.
        subqueryType(n);
        if (x.c >= 0) {
            // .value('.', type) of an XML value: its text.
            lead(out, tok(x.tb).space, QLatin1Char('b'));
            out += QLatin1String("brt_xml_value((") + subqueries_.value(n).trimmed() + QLatin1String("))");
            return;
        }
        lead(out, tok(x.tb).space, QLatin1Char('('));
        // A query proven to give one row at most goes out as a plain scalar sub-query, without the
        // cost of the check.
        if (atMostOneRow(x.tb + 1, tok(x.tb).match)) {
            out += QLatin1Char('(');
            out += subqueries_.value(n).trimmed();
            out += QLatin1Char(')');
            return;
        }
        // A second row is the server's error, not the first row's value.
        const SqlType& t = typeOf(n);
        out += QLatin1String("(WITH brt_q(v) AS (") + subqueries_.value(n).trimmed() + QLatin1String(") SELECT brt_single(v)");
        // The result of a function carries no collation in SQLite, so the one given to the query's
        // items is lost and must be written again.
        if (t.isText() || !t.known()) out += QLatin1String(" COLLATE BRT");
        out += QLatin1String(" FROM brt_q)");
        return;
    }
    case Node::K::Case: emitCase(n, out); return;
    case Node::K::Call: emitCall(n, out); return;
    case Node::K::Cast: return;
    case Node::K::Collate: {
        emitNode(x.a, out);
        // The collation's name decides: one with _CS or BIN in it, such as Latin1_General_CS_AS,
        // compares byte by byte as BINARY, and others, such as Latin1_General_CI_AS, become BRT.
        const QString c = upperName(x.b);
        word(out, c.contains(QLatin1String("_CS")) || c.contains(QLatin1String("BIN")) ? QStringLiteral("COLLATE BINARY")
                                                                                     : QStringLiteral("COLLATE BRT"));
        return;
    }
    case Node::K::Group:
        lead(out, tok(x.tb).space, QLatin1Char('('));
        out += QLatin1Char('(');
        // The use is passed on, so a condition in parentheses is still written as a condition.
        emitNode(x.a, out, use);
        out += QLatin1Char(')');
        return;
    }
}

}  // namespace brt::sql::detail
