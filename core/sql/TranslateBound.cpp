// Statements of one shape: an INSERT ... VALUES or an UPDATE ... SET ...
// WHERE whose literals are lifted out, the statement translated once into a
// template with parameters, and each statement of the shape bound to it.
#include "core/sql/BoundLiterals.h"
#include "core/sql/Translator.h"
#include "core/sql/TsqlTranslator.h"

#include <QDate>
#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace brt::sql {

// ---- literals bound in place of a template's parameters ----------------------

SqlType literalTypeOf(uint8_t kindByte, QStringView text) {
    // The byte is a TokKind stored by bindStatement(). The text is the literal as it stands in the
    // source, quotes or 0x included but without a sign, since the sign travels apart in
    // BoundLiteral.
    const TokKind k = TokKind(kindByte);
    switch (k) {
    case TokKind::String: return SqlType::of(TypeName::VarChar);
    case TokKind::NString: return SqlType::of(TypeName::NVarChar);
    case TokKind::Hex: return SqlType::of(TypeName::VarBinary);
    case TokKind::Number: {
        if (text.contains(QLatin1Char('e')) || text.contains(QLatin1Char('E'))) return SqlType::of(TypeName::Float);
        const int dot = int(text.indexOf(QLatin1Char('.')));
        if (dot < 0) {
            // The smallest type that holds the digits: 7 is an Int, 2147483648 a BigInt, and a
            // number too long for 64 bits a Numeric with as many digits as it has, capped at 38.
            bool ok = false;
            const qlonglong x = text.toLongLong(&ok);
            if (ok && x <= 2147483647LL) return SqlType::of(TypeName::Int);
            if (ok) return SqlType::of(TypeName::BigInt);
            return SqlType::of(TypeName::Numeric, 0, std::min(38, int(text.size())), 0);
        }
        // Precision counts the digits on both sides of the point, scale those after it: 12.50 has
        // four digits and its point at index 2 of five characters, so it becomes Numeric(4, 2).
        int digits = 0;
        for (QChar c : text)
            if (c.isDigit()) ++digits;
        return SqlType::of(TypeName::Numeric, 0, std::min(38, std::max(1, digits)), std::min(38, int(text.size()) - dot - 1));
    }
    default: return SqlType::unknown();
    }
}

// Reads the literal by its kind alone. The column it goes to plays no part here; converted()
// brings the value to that type afterwards.
Value literalValueOf(uint8_t kindByte, QStringView text, bool negative) {
    const TokKind k = TokKind(kindByte);
    switch (k) {
    case TokKind::String:
    case TokKind::NString: {
        // Skips N' or the single quote, then drops the closing quote. Doubled quotes inside are
        // undone below, so 'it''s' gives it's.
        QStringView body = text.mid(k == TokKind::NString ? 2 : 1);
        body.chop(1);
        QString s = body.toString();
        if (s.contains(QLatin1String("''"))) s.replace(QLatin1String("''"), QLatin1String("'"));
        return Value::text(s);
    }
    case TokKind::Hex: return Value::blob(QByteArray::fromHex(text.mid(2).toLatin1()));
    case TokKind::Number: {
        if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('E'))) {
            bool ok = false;
            const qlonglong x = text.toLongLong(&ok);
            if (ok) return Value::integer(negative ? -x : x);
        }
        // Reached with a point or an exponent, and also by whole numbers that do not fit 64 bits,
        // which become a double.
        const double d = text.toString().toDouble();
        return Value::real(negative ? -d : d);
    }
    default: return Value::null();
    }
}

// Chooses once per template parameter what must be done to its values. "into" is true for a value
// stored in a column and false for one compared with it; storing is the stricter case, as a column
// has a width and a type to keep.
BoundTemplate::Conversion conversionTo(const SqlType& from, const SqlType& targetIn, bool into) {
    SqlType target = targetIn;
    // A text written where a decimal is compared: its digits as they are.
    if (!into && (target.cls == TypeClass::Decimal || target.cls == TypeClass::Money)) target = SqlType::of(TypeName::Float);
    using Mode = BoundTemplate::Conversion::Mode;
    Mode mode = Mode::None;
    const bool text = from.isText();
    switch (target.cls) {
    case TypeClass::Text:
        // Only a stored text is fitted, and only when the column has a positive width. A text that
        // is merely compared goes through untouched.
        if (text) mode = (into && target.width > 0) ? Mode::Fit : Mode::None;
        else if (into && from.isNumeric()) mode = Mode::Convert;
        break;
    case TypeClass::Bit:
    case TypeClass::Int:
        // Text always needs converting here. A number is converted only on its way into a column,
        // except an Int literal going to a BigInt column, which fits as it is.
        if (text) mode = Mode::Convert;
        else if (into && !(from.cls == TypeClass::Int && target.name == TypeName::BigInt)) mode = Mode::Convert;
        break;
    case TypeClass::Decimal:
    case TypeClass::Money:
        if (into || text) mode = Mode::Convert;
        break;
    case TypeClass::Float:
        if (text) mode = Mode::Convert;
        break;
    case TypeClass::Date:
        if (text || from.isNumeric()) mode = Mode::Convert;
        break;
    case TypeClass::Guid:
        if (text && into) mode = Mode::Convert;
        break;
    default: break;
    }
    return {mode, target};
}

// Carries out the mode chosen by conversionTo(). Only Convert can fail, and the failure comes back
// in the Converted result for the caller to test with ok().
Converted converted(Value v, const SqlType& fromIn, const BoundTemplate::Conversion& conv) {
    using Mode = BoundTemplate::Conversion::Mode;
    switch (conv.mode) {
    case Mode::None: return Converted::of(std::move(v));
    case Mode::Fit: {
        // Blanks beyond the width go; a longer text is the column's width
        // rule's to refuse.
        if (v.kind == Value::Kind::Text && v.s.size() > conv.target.width) {
            // Only blanks are cut, and no further than the width. For width 3, "ab" with four
            // blanks keeps one blank, while "abcd" with two blanks stops at "abcd", still too
            // long.
            int keep = int(v.s.size());
            while (keep > conv.target.width && v.s.at(keep - 1) == QLatin1Char(' ')) --keep;
            v.s.truncate(keep);
        }
        return Converted::of(std::move(v));
    }
    case Mode::Convert: {
        SqlType from = fromIn;
        // literalTypeOf() gives texts no width, so the real length is filled in before
        // convertValue() sees the source type.
        if (from.isText() && v.kind == Value::Kind::Text) from.width = int(v.s.size());
        return convertValue(v, from, conv.target);
    }
    }
    return Converted::of(std::move(v));
}

// The general way from a literal to its value, for every kind and mode. directValue() is the
// shortcut for the common ones, and bindAhead() comes here when the shortcut gives nothing.
Converted boundValue(const Program& p, const BoundLiteral& lit, const BoundTemplate::Conversion& conv) {
    const QStringView text = QStringView(p.source).mid(lit.pos, lit.len);
    return converted(literalValueOf(lit.kind, text, lit.negative), literalTypeOf(lit.kind, text), conv);
}

namespace {

// 'yyyy/mm/dd' as the program writes it (quotes included): already the
// stored form of a date.
bool canonicalDateText(QStringView v) {
    // With the quotes counted, the year is at 1 to 4, the month at 6 and 7, the day at 9 and 10.
    // The size test comes first because the indexing after it relies on twelve characters.
    if (v.size() != 12 || v[5] != QLatin1Char('/') || v[8] != QLatin1Char('/')) return false;
    for (int k : {1, 2, 3, 4, 6, 7, 9, 10})
        if (!v[k].isDigit()) return false;
    const int m = (v[6].unicode() - '0') * 10 + (v[7].unicode() - '0');
    const int d = (v[9].unicode() - '0') * 10 + (v[10].unicode() - '0');
    const int y = v.mid(1, 4).toInt();
    // 1753 is the first year of SQL Server's datetime. QDate turns down days that do not exist,
    // such as '2023/02/30'; such a text then takes the full conversion.
    return y >= 1753 && QDate(y, m, d).isValid();
}

}  // namespace

// Gets the value straight from the source characters, without building a Value. An empty result is
// not an error: it means the literal needs the full path through boundValue().
std::optional<DirectValue> directValue(const Program& p, const BoundLiteral& lit, const BoundTemplate::Conversion& conv) {
    using Mode = BoundTemplate::Conversion::Mode;
    const QChar* text = p.source.constData() + lit.pos;
    const auto kind = TokKind(lit.kind);
    if (kind == TokKind::String || kind == TokKind::NString) {
        const int skip = kind == TokKind::NString ? 2 : 1;
        QStringView body(text + skip, lit.len - skip - 1);
        if (body.contains(QLatin1Char('\''))) return std::nullopt;  // '' to undo
        // The one conversion that can be skipped is a date already in stored form. A target of
        // type Time is left out, and so is a text with a time part, because the body must be
        // exactly ten characters. The mid() below drops the N of N'...' so that
        // canonicalDateText() finds the opening quote at index 0.
        if (conv.mode == Mode::Convert) {
            if (!(conv.target.isDate() && conv.target.name != TypeName::Time && body.size() == 10 &&
                  canonicalDateText(QStringView(text, lit.len).mid(skip - 1, 12))))
                return std::nullopt;
        } else if (conv.mode == Mode::Fit) {
            while (body.size() > conv.target.width && body.back() == QLatin1Char(' ')) body.chop(1);
        }
        DirectValue v;
        v.text = body;
        return v;
    }
    // Numbers that need a conversion are left to boundValue(), as are hex literals in any mode.
    if (kind == TokKind::Number && conv.mode == Mode::None) {
        long long n = 0;
        // Eighteen digits stay below 10^18, so the sum in the loop cannot overflow 64 bits. A
        // point or an exponent ends the loop and sends the literal to strtod.
        bool integral = lit.len <= 18;
        for (int k = 0; k < lit.len && integral; ++k) {
            const char16_t c = text[k].unicode();
            if (c < '0' || c > '9') integral = false;
            else n = n * 10 + (c - '0');
        }
        DirectValue v;
        if (integral) {
            v.kind = DirectValue::Kind::Int;
            v.i = lit.negative ? -n : n;
            return v;
        }
        char buf[64];
        // strtod needs a terminated string, so the buffer takes 63 characters at most and keeps
        // the last place for the zero.
        if (lit.len >= int(sizeof buf)) return std::nullopt;
        for (int k = 0; k < lit.len; ++k) buf[k] = char(text[k].unicode());
        buf[lit.len] = 0;
        const double d = std::strtod(buf, nullptr);
        v.kind = DirectValue::Kind::Real;
        v.d = lit.negative ? -d : d;
        return v;
    }
    return std::nullopt;
}

// Works out all bound values before the program runs. p.values runs parallel to p.literals: the
// same index means the same literal.
void bindAhead(Program& p) {
    p.values.assign(p.literals.size(), {});
    const auto fill = [&](const std::vector<Step>& steps, const auto& self) -> void {
        for (const Step& step : steps) {
            // Branches are walked before the kind is tested, because the step that holds them need
            // not be a Bound one itself.
            self(step.thenSteps, self);
            self(step.elseSteps, self);
            if (step.kind != Step::Kind::Bound || !step.bound) continue;
            for (int k = 0; k < step.count; ++k) {
                // A step owns the literals first to first + count - 1, while the conversions are
                // numbered from 0 within its template. With first 5, the step's third literal is
                // literals[7] and uses conversions[2].
                const size_t at = size_t(step.first + k);
                const BoundLiteral& lit = p.literals[at];
                const BoundTemplate::Conversion& conv = step.bound->conversions[size_t(k)];
                AheadValue& out = p.values[at];
                if (const std::optional<DirectValue> v = directValue(p, lit, conv)) {
                    switch (v->kind) {
                    case DirectValue::Kind::Text:
                        out.kind = AheadValue::Kind::Text;
                        out.bytes = v->text.toUtf8();
                        break;
                    case DirectValue::Kind::Int:
                        out.kind = AheadValue::Kind::Int;
                        out.i = v->i;
                        break;
                    case DirectValue::Kind::Real:
                        out.kind = AheadValue::Kind::Real;
                        out.d = v->d;
                        break;
                    }
                    continue;
                }
                Converted c = boundValue(p, lit, conv);
                if (!c.ok()) {
                    // The error is kept with its value instead of being thrown, so one bad literal
                    // does not stop the others from being prepared.
                    out.error = c.error;
                    continue;
                }
                switch (c.value.kind) {
                case Value::Kind::Null: out.kind = AheadValue::Kind::Null; break;
                case Value::Kind::Int: out.kind = AheadValue::Kind::Int; out.i = c.value.i; break;
                case Value::Kind::Real: out.kind = AheadValue::Kind::Real; out.d = c.value.d; break;
                case Value::Kind::Text: out.kind = AheadValue::Kind::Text; out.bytes = c.value.s.toUtf8(); break;
                case Value::Kind::Blob: out.kind = AheadValue::Kind::Blob; out.bytes = c.value.b; break;
                }
            }
        }
    };
    fill(p.steps, fill);
}

namespace {

// A cached template with what it depended on: the tables looked up, each with its stamp at the
// time, and the stamp of the functions. A stamp of 0 stands for a table the schema did not have,
// so creating that table later makes the entry stale too.
struct TemplateEntry {
    BoundTemplatePtr tpl;
    std::vector<std::pair<QString, quint64>> uses;
    quint64 functionsStamp = 0;
};

// Shared by all translators of the process, so the map is touched only with the mutex held.
struct TemplateCache {
    std::mutex mutex;
    QHash<QString, TemplateEntry> map;
};

TemplateCache& templateCache() {
    static TemplateCache c;
    return c;
}

// When the cache reaches this many shapes it is emptied as a whole; there is no order of age to
// keep.
constexpr int kTemplates = 4096;

}  // namespace

// Turns ?1, ?2 ... into plain ? when they appear exactly once each and in order, since only then
// does position say the same as number. "VALUES (?1, ?2)" with count 2 becomes "VALUES (?, ?)"; "a
// = ?2 AND b = ?1" comes back unchanged. Question marks within quotes are text and are not
// counted.
QByteArray plainParameters(const QString& sql, int count) {
    QString out;
    out.reserve(sql.size());
    int next = 1;
    const int n = int(sql.size());
    for (int i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
            // A quoted text or name, copied whole (a doubled quote stays in it).
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == close) {
                    if (close != QLatin1Char(']') && j + 1 < n && sql.at(j + 1) == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Steps past the closing quote; the min keeps j in range when the quote is never
            // closed.
            j = std::min(j + 1, n);
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('?')) {
            int j = i + 1, k = 0;
            while (j < n && sql.at(j).isDigit()) k = k * 10 + sql.at(j++).digitValue();
            if (j == i + 1 || k != next) return sql.toUtf8();  // unnumbered, repeated or out of order
            ++next;
            out += QLatin1Char('?');
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    // next is one above the last number seen, so this also catches a text with fewer parameters
    // than literals.
    return next == count + 1 ? out.toUtf8() : sql.toUtf8();
}

// Empties the shared cache only. A translator at work keeps the templates it holds in templates_,
// and steps already built keep theirs through their shared pointer.
void clearBoundTemplates() {
    TemplateCache& c = templateCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.map.clear();
}

namespace detail {

// ---- bound shapes ------------------------------------------------------------

namespace {

bool literalToken(TokKind k) {
    return k == TokKind::String || k == TokKind::NString || k == TokKind::Number || k == TokKind::Hex;
}

}  // namespace

// The literals of an INSERT ... VALUES or an UPDATE ... SET ... WHERE that
// can be bound: values standing alone in a VALUES list, on the right of a
// SET or of a comparison with a column. A negative number is one literal.
bool Translator::liftable(int b, int e, std::vector<int>& lits) const {
    // Gives the token index of a literal that makes up the whole range, or -1. For -5 it is the
    // index of the 5; the sign is found again later from the token before it.
    auto lone = [&](int xb, int xe) {
        if (xe == xb + 1 && literalToken(kind(xb))) return xb;
        if (xe == xb + 2 && (isOp(xb, '-') || isOp(xb, '+')) && kind(xb + 1) == TokKind::Number) return xb + 1;
        return -1;
    };
    // Named parameters are bound by the caller: such a statement keeps its text.
    for (int j = b; j < e; ++j)
        if (kind(j) == TokKind::Param || kind(j) == TokKind::Var || kind(j) == TokKind::SysVar) return false;
    // A column name with or without qualifiers, such as t.col. A trailing dot or anything else in
    // the range makes it false.
    auto nameChain = [&](int xb, int xe) {
        if (xb >= xe || !isName(xb)) return false;
        for (int j = xb + 1; j < xe; j += 2)
            if (kind(j) != TokKind::Dot || !isName(j + 1) || j + 1 >= xe) return false;
        return true;
    };
    if (kw(b) == Kw::Insert) {
        int j = b + 1;
        if (kw(j) == Kw::Into) ++j;
        if (!isName(j)) return false;
        while (kind(j + 1) == TokKind::Dot && isName(j + 2)) j += 2;
        ++j;
        if (kind(j) == TokKind::LParen) j = skipGroup(j);
        // INSERT ... SELECT and the other forms without VALUES end here and are translated the
        // ordinary way.
        if (kw(j) != Kw::Values) return false;
        ++j;
        while (j < e) {
            if (kind(j) != TokKind::LParen) return false;
            const int rp = tok(j).match;
            for (const auto& [xb, xe] : splitCommas(j + 1, rp)) {
                // An entry that is not a lone literal, such as a function call, does not refuse
                // the statement. It stays in the text and so becomes part of the shape.
                const int l = lone(xb, xe);
                if (l >= 0) lits.push_back(l);
            }
            j = rp + 1;
            if (j < e && kind(j) != TokKind::Comma) return false;
            if (j < e) ++j;
        }
        return !lits.empty();
    }
    if (kw(b) != Kw::Update) return false;
    int j = b + 1;
    if (!isName(j)) return false;
    while (kind(j + 1) == TokKind::Dot && isName(j + 2)) j += 2;
    ++j;
    if (kw(j) == Kw::With && kind(j + 1) == TokKind::LParen) j = skipGroup(j + 1);
    if (kw(j) != Kw::Set) return false;
    int where = -1;
    for (int k = j + 1; k < e; k = next(k)) {
        if (kw(k) == Kw::From || kw(k) == Kw::Output || kw(k) == Kw::Option) return false;
        if (kw(k) == Kw::Where) {
            where = k;
            break;
        }
    }
    for (const auto& [ab, ae] : splitCommas(j + 1, where < 0 ? e : where)) {
        int eq = ab;
        while (eq < ae && !isOp(eq, '=')) ++eq;
        if (eq >= ae || !nameChain(ab, eq)) return false;
        const int l = lone(eq + 1, ae);
        if (l >= 0) {
            // The other lifted form is "n = n + 5": the = is at eq, the name at eq + 1, the
            // operator at eq + 2 and the number at eq + 3, so the assignment ends at eq + 4.
            lits.push_back(l);
        } else if (ae == eq + 4 && isName(eq + 1) && kind(eq + 3) == TokKind::Number &&
                   (isOp(eq + 2, '+') || isOp(eq + 2, '-') || isOp(eq + 2, '*'))) {
            lits.push_back(eq + 3);
        }
    }
    if (where >= 0) {
        // Conjuncts "column op literal".
        int s = where + 1;
        // Runs up to and including e so that the last conjunct, which no AND follows, is handled
        // too. Parentheses are jumped over whole; an AND inside them does not split.
        for (int k = where + 1; k <= e; ++k) {
            if (k < e && kind(k) == TokKind::LParen) {
                k = tok(k).match;
                continue;
            }
            if (k < e && kw(k) != Kw::And) continue;
            int op = s;
            while (op < k && !(kind(op) == TokKind::Op && !isOp(op, '-') && !isOp(op, '+'))) ++op;
            if (op < k && nameChain(s, op) && kind(op) == TokKind::Op) {
                // The literal must be all that follows the operator. In "a = 1 OR b = 2" more
                // tokens follow the 1, so both numbers stay in the text.
                const int l = lone(op + 1, k);
                if (l >= 0) lits.push_back(l);
            }
            s = k + 1;
        }
    }
    return !lits.empty();
}

// The statement's text with each bound literal replaced by its kind: the
// source between the literals is copied in whole runs.
QString Translator::shapeKey(int b, int e, const std::vector<int>& lits) const {
    // The literals must come in source order, as the copying only moves forward. Everything
    // between them is copied as written, so a difference in blanks or letter case makes another
    // shape.
    const int from = tok(b).pos, to = tok(e - 1).pos + tok(e - 1).len;
    QString key;
    key.reserve(to - from + 8);
    int at = from;
    const QChar* data = src_.constData();
    for (int l : lits) {
        int start = tok(l).pos;
        // The sign of a negative number travels with it.
        if (kind(l) == TokKind::Number && l > b && (isOp(l - 1, '-') || isOp(l - 1, '+')) &&
            (kind(l - 2) == TokKind::LParen || kind(l - 2) == TokKind::Comma || isOp(l - 2, '=') || compareCodeAt(l - 2)))
            start = tok(l - 1).pos;
        key.append(data + at, start - at);
        key += QChar(0x1F);
        switch (kind(l)) {
        case TokKind::String: key += QLatin1Char('S'); break;
        case TokKind::NString: key += QLatin1Char('N'); break;
        case TokKind::Hex: key += QLatin1Char('X'); break;
        // Numbers are told apart by form because their type may differ. Up to nine digits always
        // fit an int and share one code; from ten on the length counts, ten digits giving '1' and
        // eighteen or more '9'.
        default: {
            const QStringView v = view(l);
            if (v.contains(QLatin1Char('e')) || v.contains(QLatin1Char('E'))) key += QLatin1Char('E');
            else if (v.contains(QLatin1Char('.'))) key += QLatin1Char('D');
            else if (v.size() < 10) key += QLatin1Char('I');
            else key += QLatin1Char('0' + std::min<int>(9, int(v.size()) - 9));  // int, bigint or numeric by length
        }
        }
        key += QChar(0x1F);
        at = tok(l).pos + tok(l).len;
    }
    key.append(data + at, to - at);
    return key;
}

// Returns true once the statement is dealt with, either as a Bound step or through simple(), and
// false when it has no bindable shape and nothing was added to out.
bool Translator::bindStatement(int b, int e, std::vector<Step>& out) {
    const Kw first = kw(b);
    if (first != Kw::Insert && first != Kw::Update) return false;
    std::vector<int> lits;
    if (!liftable(b, e, lits)) return false;
    // shapeKey(), the parameter numbers and the literals stored in the program all rely on this
    // one order.
    std::sort(lits.begin(), lits.end());
    const QString key = shapeKey(b, e, lits);
    BoundTemplatePtr tpl = templates_.value(key);
    // With changedShapes_ set, the shared cache is neither read here nor filled below; the
    // template then lives in templates_ alone.
    if (!tpl && !changedShapes_) {
        TemplateCache& c = templateCache();
        TemplateEntry hit;
        {
            std::lock_guard<std::mutex> lock(c.mutex);
            // Copied out under the lock, so that the schema is asked for its stamps without
            // holding it.
            hit = c.map.value(key);
        }
        if (hit.tpl) {
            bool valid = (schema_ ? schema_->functionsStamp() : 0) == hit.functionsStamp;
            for (const auto& [name, stamp] : hit.uses) {
                if (!valid) break;
                const TableShapePtr s = schema_ ? schema_->table(name) : nullptr;
                // Every table the template was made from must still have the stamp it had then.
                // One difference is enough to translate the statement anew.
                valid = (s ? s->stamp : 0) == stamp;
                if (valid) uses_.insert(name, stamp);
            }
            if (valid) tpl = hit.tpl;
        }
    }
    if (!tpl) {
        // Translate this statement once with its literals as parameters.
        lifted_.clear();
        // Maps the token index of each literal to its parameter number, counted from 1. The map
        // must be empty again before any other translation, hence the clearing on both the normal
        // and the throwing way out.
        for (size_t k = 0; k < lits.size(); ++k) lifted_.insert(lits[k], int(k) + 1);
        liftConversions_.assign(lits.size(), {});
        // Emptied first so that the cache entry below lists the tables of this statement and no
        // others.
        stmtUses_.clear();
        std::vector<Step> steps;
        try {
            simple(b, e, steps);
        } catch (...) {
            lifted_.clear();
            throw;
        }
        lifted_.clear();
        // A template is one SQL text with one conversion per literal. If the translation gave
        // anything else, the statement is translated again with its literals in place and its
        // steps go out unbound.
        if (steps.size() != 1 || steps.front().kind != Step::Kind::Sql || liftConversions_.size() != lits.size()) {
            simple(b, e, out);
            return true;
        }
        auto t = std::make_shared<BoundTemplate>();
        t->sql = steps.front().sql;
        t->prepared = plainParameters(t->sql, int(lits.size()));
        t->conversions = liftConversions_;
        t->identityTable = steps.front().identityTable;
        t->identityValue = steps.front().identityValue;
        tpl = t;
        templates_.insert(key, tpl);
        if (!changedShapes_) {
            TemplateEntry entry;
            entry.tpl = tpl;
            for (auto it = stmtUses_.constBegin(); it != stmtUses_.constEnd(); ++it) entry.uses.emplace_back(it.key(), it.value());
            entry.functionsStamp = schema_ ? schema_->functionsStamp() : 0;
            TemplateCache& c = templateCache();
            std::lock_guard<std::mutex> lock(c.mutex);
            if (c.map.size() >= kTemplates) c.map.clear();
            c.map.insert(key, std::move(entry));
        }
    }
    Step s;
    s.kind = Step::Kind::Bound;
    s.bound = tpl;
    // Taken before the literals are added below, so it is the index of this statement's first one;
    // they then follow each other without a gap, as bindAhead() expects.
    s.first = int(program_.literals.size());
    s.count = int(lits.size());
    s.srcPos = tok(b).pos;
    s.srcLen = tok(e - 1).pos + tok(e - 1).len - s.srcPos;
    s.identityTable = tpl->identityTable;
    s.identityValue = tpl->identityValue;
    for (int l : lits) {
        // The same test as in shapeKey(): a sign left out of the key has to be kept here or it
        // would be lost. In "= -5" an operator stands before the minus, so the literal is
        // negative; in "n - 5" a name does, so the minus stays in the text and 5 is bound. A plus
        // needs no mark.
        const bool negative = l > b && isOp(l - 1, '-') && kind(l) == TokKind::Number &&
                              (kind(l - 2) == TokKind::LParen || kind(l - 2) == TokKind::Comma || isOp(l - 2, '=') ||
                               compareCodeAt(l - 2));
        program_.literals.push_back({tok(l).pos, tok(l).len, uint8_t(kind(l)), negative});
    }
    out.push_back(std::move(s));
    return true;
}

bool Translator::compareCodeAt(int i) const {
    if (i < 0 || i >= n_ || kind(i) != TokKind::Op) return false;
    // The first character decides, so <=, <> and != count as well as the single signs. An index
    // outside the tokens gives false, which lets callers look back without checking.
    const QChar c = src_.at(tok(i).pos);
    return c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('!');
}

}  // namespace detail
}  // namespace brt::sql
