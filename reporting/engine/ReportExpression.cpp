#include "reporting/engine/ReportExpression.h"

#include "core/db/ResultSet.h"
#include "reporting/engine/DecimalText.h"
#include "reporting/engine/ReportScriptFunctions.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace brt::report {

void Accumulator::add(const Value& v) {
    if (v.isNull()) return;
    const double x = v.toNumber();
    if (count == 0) {
        min = max = x;
    } else {
        min = qMin(min, x);
        max = qMax(max, x);
    }
    // Compensated (Neumaier): a total of many amounts keeps its cents.
    const double t = sum + x;
    carry += std::fabs(sum) >= std::fabs(x) ? (sum - t) + x : (x - t) + sum;
    sum = t;
    ++count;
}

Value Accumulator::result(AggregateKind kind) const {
    switch (kind) {
    case AggregateKind::Sum: return Value::number(sum + carry);
    case AggregateKind::Count: return Value::number(double(count));
    case AggregateKind::Min: return count ? Value::number(min) : Value::null();
    case AggregateKind::Max: return count ? Value::number(max) : Value::null();
    case AggregateKind::Avg: return count ? Value::number((sum + carry) / double(count)) : Value::null();
    }
    return {};
}

namespace {

enum class Op : uint8_t {
    Const, Name, Field, Neg, Not, Add, Sub, Mul, Div, Mod, Concat,
    Eq, Ne, Lt, Le, Gt, Ge, And, Or, If, Builtin, Script, Agg,
};

enum class Fn : uint8_t {
    Upper, Lower, Trim, LTrim, RTrim, Len, Left, Right, Mid, Replace, PadLeft, PadRight, Pos,
    Format, FormatNumber, FormatDate, Str, Num, Round, Trunc, Abs, IsNull, Coalesce, IsEmpty,
    Date, Today, Now, Time, Year, Month, Day, PageNo, PageCount, Chr,
};

struct BuiltinDef {
    const char* name;
    Fn fn;
    int minArgs, maxArgs;
};

const BuiltinDef kBuiltins[] = {
    {"upper", Fn::Upper, 1, 1},       {"lower", Fn::Lower, 1, 1},
    {"trim", Fn::Trim, 1, 1},         {"ltrim", Fn::LTrim, 1, 1},
    {"rtrim", Fn::RTrim, 1, 1},       {"len", Fn::Len, 1, 1},
    {"left", Fn::Left, 2, 2},         {"right", Fn::Right, 2, 2},
    {"mid", Fn::Mid, 2, 3},           {"substr", Fn::Mid, 2, 3},
    {"replace", Fn::Replace, 3, 3},   {"padleft", Fn::PadLeft, 2, 3},
    {"padright", Fn::PadRight, 2, 3}, {"pos", Fn::Pos, 2, 2},
    {"format", Fn::Format, 2, 2},     {"formatnumber", Fn::FormatNumber, 2, 2},
    {"formatdate", Fn::FormatDate, 2, 2}, {"str", Fn::Str, 1, 2},
    {"num", Fn::Num, 1, 1},           {"val", Fn::Num, 1, 1},
    {"round", Fn::Round, 1, 2},       {"trunc", Fn::Trunc, 1, 1},
    {"abs", Fn::Abs, 1, 1},           {"isnull", Fn::IsNull, 2, 2},
    {"coalesce", Fn::Coalesce, 1, 16}, {"isempty", Fn::IsEmpty, 1, 1},
    {"date", Fn::Date, 1, 1},         {"today", Fn::Today, 0, 0},
    {"now", Fn::Now, 0, 0},           {"time", Fn::Time, 0, 0},
    {"year", Fn::Year, 1, 1},         {"month", Fn::Month, 1, 1},
    {"day", Fn::Day, 1, 1},           {"pageno", Fn::PageNo, 0, 0},
    {"pagecount", Fn::PageCount, 0, 0}, {"chr", Fn::Chr, 1, 1},
};

struct Node {
    Op op = Op::Const;
    Fn fn = Fn::Upper;
    AggregateKind agg = AggregateKind::Sum;
    int a = -1, b = -1, c = -1;
    int firstArg = 0, argCount = 0;
    int pipeline = -1, column = -1, index = -1;  // index: script function or aggregate number
    Value k;
    QString name, qualifier;
};

}  // namespace

struct Expression::Program {
    QString source;
    std::vector<Node> nodes;
    std::vector<int> args;
    int root = -1;
    struct Agg {
        int node;  // the Agg node
        int slot = -1;
        QString scope;
    };
    std::vector<Agg> aggs;
    bool pageCount = false;
    bool pageNo = false;
    const ScriptFunctionRegistry* registry = nullptr;
};

namespace {

enum class Tok { End, Number, String, Ident, Op, LParen, RParen, Comma, Dot };

struct Token {
    Tok kind = Tok::End;
    QString text;
    double num = 0;
    int pos = 0;
};

constexpr int kMaxSource = 20000;
constexpr int kMaxDepth = 200;

class Parser {
public:
    Parser(const QString& src, Expression::Program& p, const ScriptFunctionRegistry& reg)
        : s_(src), p_(p), reg_(reg) { next(); }

    int parse() {
        if (s_.size() > kMaxSource) fail(QStringLiteral("longer than %1 characters").arg(kMaxSource));
        const int root = parseOr();
        if (tok_.kind != Tok::End) fail(QStringLiteral("unexpected '%1'").arg(tok_.text));
        // Evaluation recurses over the tree: a template from anywhere must
        // not be able to exhaust the stack. Children come before parents.
        std::vector<int> depth(p_.nodes.size(), 1);
        for (size_t i = 0; i < p_.nodes.size(); ++i) {
            const Node& n = p_.nodes[i];
            int d = 0;
            for (int c : {n.a, n.b, n.c})
                if (c >= 0) d = qMax(d, depth[size_t(c)]);
            for (int k = 0; k < n.argCount; ++k) d = qMax(d, depth[size_t(p_.args[size_t(n.firstArg + k)])]);
            depth[i] = d + 1;
            if (depth[i] > kMaxDepth) fail(QStringLiteral("nested more than %1 deep").arg(kMaxDepth));
        }
        return root;
    }

private:
    [[noreturn]] void fail(const QString& what) const {
        const QString shown = s_.size() > 80 ? s_.left(77) + QStringLiteral("...") : s_;
        throw ExpressionError(QStringLiteral("expression '%1': %2 at position %3").arg(shown, what).arg(tok_.pos + 1));
    }

    void next() {
        int i = pos_;
        while (i < s_.size() && s_[i].isSpace()) ++i;
        tok_ = Token();
        tok_.pos = i;
        if (i >= s_.size()) {
            pos_ = i;
            return;
        }
        const QChar c = s_[i];
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < s_.size() && s_[i + 1].isDigit())) {
            int j = i;
            while (j < s_.size() && (s_[j].isDigit() || s_[j] == QLatin1Char('.'))) ++j;
            if (j < s_.size() && (s_[j] == QLatin1Char('e') || s_[j] == QLatin1Char('E')) && j + 1 < s_.size() &&
                (s_[j + 1].isDigit() || s_[j + 1] == QLatin1Char('-') || s_[j + 1] == QLatin1Char('+'))) {
                j += 2;
                while (j < s_.size() && s_[j].isDigit()) ++j;
            }
            tok_.kind = Tok::Number;
            tok_.text = s_.mid(i, j - i);
            bool ok = false;
            tok_.num = tok_.text.toDouble(&ok);
            if (!ok) fail(QStringLiteral("bad number '%1'").arg(tok_.text));
            pos_ = j;
            return;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString out;
            int j = i + 1;
            for (;;) {
                if (j >= s_.size()) fail(QStringLiteral("unterminated text"));
                if (s_[j] == c) {
                    if (j + 1 < s_.size() && s_[j + 1] == c) {
                        out += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                out += s_[j++];
            }
            tok_.kind = Tok::String;
            tok_.text = out;
            pos_ = j + 1;
            return;
        }
        if (c == QLatin1Char('[')) {
            const int j = int(s_.indexOf(QLatin1Char(']'), i + 1));
            if (j < 0) fail(QStringLiteral("unterminated [name]"));
            tok_.kind = Tok::Ident;
            tok_.text = s_.mid(i + 1, j - i - 1);
            bracketed_ = true;
            pos_ = j + 1;
            return;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i;
            while (j < s_.size() && (s_[j].isLetterOrNumber() || s_[j] == QLatin1Char('_'))) ++j;
            tok_.kind = Tok::Ident;
            tok_.text = s_.mid(i, j - i);
            bracketed_ = false;
            pos_ = j;
            return;
        }
        pos_ = i + 1;
        switch (c.unicode()) {
        case '(': tok_.kind = Tok::LParen; tok_.text = QStringLiteral("("); return;
        case ')': tok_.kind = Tok::RParen; tok_.text = QStringLiteral(")"); return;
        case ',': tok_.kind = Tok::Comma; tok_.text = QStringLiteral(","); return;
        case '.': tok_.kind = Tok::Dot; tok_.text = QStringLiteral("."); return;
        default: break;
        }
        tok_.kind = Tok::Op;
        const QString two = s_.mid(i, 2);
        if (two == QLatin1String("<=") || two == QLatin1String(">=") || two == QLatin1String("<>") ||
            two == QLatin1String("!=") || two == QLatin1String("==")) {
            tok_.text = two;
            pos_ = i + 2;
            return;
        }
        if (QStringLiteral("+-*/&=<>%").contains(c)) {
            tok_.text = QString(c);
            return;
        }
        fail(QStringLiteral("unexpected character '%1'").arg(c));
    }

    bool isWord(const char* w) const {
        return tok_.kind == Tok::Ident && !bracketed_ && tok_.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isOp(const char* o) const { return tok_.kind == Tok::Op && tok_.text == QLatin1String(o); }

    int add(Node n) {
        p_.nodes.push_back(std::move(n));
        return int(p_.nodes.size()) - 1;
    }
    int binary(Op op, int a, int b) {
        Node n;
        n.op = op;
        n.a = a;
        n.b = b;
        return add(std::move(n));
    }

    int parseOr() {
        int l = parseAnd();
        while (isWord("or")) {
            next();
            l = binary(Op::Or, l, parseAnd());
        }
        return l;
    }
    int parseAnd() {
        int l = parseNot();
        while (isWord("and")) {
            next();
            l = binary(Op::And, l, parseNot());
        }
        return l;
    }
    int parseNot() {
        const Nest nest(*this);
        if (isWord("not")) {
            next();
            return binary(Op::Not, parseNot(), -1);
        }
        return parseCmp();
    }
    int parseCmp() {
        const int l = parseConcat();
        Op op;
        if (isOp("=") || isOp("==")) op = Op::Eq;
        else if (isOp("<>") || isOp("!=")) op = Op::Ne;
        else if (isOp("<")) op = Op::Lt;
        else if (isOp("<=")) op = Op::Le;
        else if (isOp(">")) op = Op::Gt;
        else if (isOp(">=")) op = Op::Ge;
        else return l;
        next();
        return binary(op, l, parseConcat());
    }
    int parseConcat() {
        int l = parseAdd();
        while (isOp("&")) {
            next();
            l = binary(Op::Concat, l, parseAdd());
        }
        return l;
    }
    bool isTextLiteral(int n) const { return p_.nodes[size_t(n)].op == Op::Const && p_.nodes[size_t(n)].k.isText(); }
    int parseAdd() {
        int l = parseMul();
        while (isOp("+") || isOp("-")) {
            const bool plus = isOp("+");
            next();
            const int r = parseMul();
            if (plus && (isTextLiteral(l) || isTextLiteral(r))) fail(QStringLiteral("'+' adds numbers; join text with '&'"));
            l = binary(plus ? Op::Add : Op::Sub, l, r);
        }
        return l;
    }
    int parseMul() {
        int l = parseUnary();
        for (;;) {
            Op op;
            if (isOp("*")) op = Op::Mul;
            else if (isOp("/")) op = Op::Div;
            else if (isOp("%") || isWord("mod")) op = Op::Mod;
            else return l;
            next();
            l = binary(op, l, parseUnary());
        }
    }
    int parseUnary() {
        const Nest nest(*this);
        if (isOp("-")) {
            next();
            return binary(Op::Neg, parseUnary(), -1);
        }
        if (isOp("+")) {
            next();
            return parseUnary();
        }
        return parsePrimary();
    }

    struct Nest {
        explicit Nest(Parser& p) : p_(p) {
            if (++p_.nest_ > kMaxDepth) p_.fail(QStringLiteral("nested more than %1 deep").arg(kMaxDepth));
        }
        ~Nest() { --p_.nest_; }
        Parser& p_;
    };

    int parsePrimary() {
        const Nest nest(*this);
        if (tok_.kind == Tok::Number) {
            Node n;
            n.k = Value::number(tok_.num);
            next();
            return add(std::move(n));
        }
        if (tok_.kind == Tok::String) {
            Node n;
            n.k = Value::ofText(tok_.text);
            next();
            return add(std::move(n));
        }
        if (tok_.kind == Tok::LParen) {
            next();
            const int e = parseOr();
            if (tok_.kind != Tok::RParen) fail(QStringLiteral("')' expected"));
            next();
            return e;
        }
        if (tok_.kind != Tok::Ident) fail(tok_.kind == Tok::End ? QStringLiteral("value expected") : QStringLiteral("unexpected '%1'").arg(tok_.text));
        const bool bracketed = bracketed_;
        QString name = tok_.text;
        next();
        if (!bracketed) {
            if (name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
                Node n;
                n.k = Value::boolean(true);
                return add(std::move(n));
            }
            if (name.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                Node n;
                n.k = Value::boolean(false);
                return add(std::move(n));
            }
            if (name.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) return add(Node());
        }
        QString qualifier;
        if (tok_.kind == Tok::Dot) {
            next();
            if (tok_.kind != Tok::Ident) fail(QStringLiteral("field name expected after '%1.'").arg(name));
            qualifier = name;
            name = tok_.text;
            next();
        }
        if (tok_.kind == Tok::LParen && qualifier.isEmpty() && !bracketed) return parseCall(name);
        Node n;
        n.op = Op::Name;
        n.name = name;
        n.qualifier = qualifier;
        return add(std::move(n));
    }

    int parseCall(const QString& name) {
        const int at = tok_.pos;
        next();  // (
        std::vector<int> args;
        if (tok_.kind != Tok::RParen) {
            for (;;) {
                args.push_back(parseOr());
                if (tok_.kind == Tok::Comma) {
                    next();
                    continue;
                }
                break;
            }
        }
        if (tok_.kind != Tok::RParen) fail(QStringLiteral("')' expected"));
        next();
        const QString lower = name.toLower();
        auto argc = [&](int lo, int hi) {
            if (int(args.size()) < lo || int(args.size()) > hi) {
                tok_.pos = at;
                fail(lo == hi ? QStringLiteral("%1() takes %2 argument(s)").arg(name).arg(lo)
                              : QStringLiteral("%1() takes %2 to %3 arguments").arg(name).arg(lo).arg(hi));
            }
        };
        Node n;
        if (lower == QLatin1String("if") || lower == QLatin1String("iif")) {
            argc(3, 3);
            n.op = Op::If;
            n.a = args[0];
            n.b = args[1];
            n.c = args[2];
            return add(std::move(n));
        }
        static const struct { const char* name; AggregateKind kind; } kAggs[] = {
            {"sum", AggregateKind::Sum}, {"count", AggregateKind::Count}, {"min", AggregateKind::Min},
            {"max", AggregateKind::Max}, {"avg", AggregateKind::Avg}, {"average", AggregateKind::Avg}};
        for (const auto& ag : kAggs) {
            if (lower != QLatin1String(ag.name)) continue;
            if (ag.kind == AggregateKind::Count) argc(0, 2);
            else argc(1, 2);
            n.op = Op::Agg;
            n.agg = ag.kind;
            n.a = args.empty() ? -1 : args[0];
            Expression::Program::Agg info;
            if (args.size() == 2 || (ag.kind == AggregateKind::Count && args.size() == 1 && isTextLiteral(args[0]))) {
                const int scopeArg = args.back();
                if (!isTextLiteral(scopeArg)) fail(QStringLiteral("the scope of %1() is a text: 'report', 'page' or a group name").arg(name));
                info.scope = p_.nodes[size_t(scopeArg)].k.text;
                if (args.size() == 1) n.a = -1;
            }
            if (n.a >= 0) checkNoAggregate(n.a, name);
            n.index = int(p_.aggs.size());
            const int id = add(std::move(n));
            info.node = id;
            p_.aggs.push_back(info);
            return id;
        }
        for (const auto& b : kBuiltins) {
            if (lower != QLatin1String(b.name)) continue;
            argc(b.minArgs, b.maxArgs);
            n.op = Op::Builtin;
            n.fn = b.fn;
            if (b.fn == Fn::PageCount) p_.pageCount = true;
            if (b.fn == Fn::PageNo) p_.pageNo = true;
            n.firstArg = int(p_.args.size());
            n.argCount = int(args.size());
            p_.args.insert(p_.args.end(), args.begin(), args.end());
            return add(std::move(n));
        }
        const int fi = reg_.indexOf(name);
        if (fi < 0) {
            tok_.pos = at;
            fail(QStringLiteral("unknown function '%1'").arg(name));
        }
        const ScriptFunction& f = reg_.at(fi);
        argc(int(f.params.size()), int(f.params.size()));
        n.op = Op::Script;
        n.index = fi;
        n.firstArg = int(p_.args.size());
        n.argCount = int(args.size());
        p_.args.insert(p_.args.end(), args.begin(), args.end());
        return add(std::move(n));
    }

    void checkNoAggregate(int node, const QString& outer) {
        const Node& n = p_.nodes[size_t(node)];
        if (n.op == Op::Agg) fail(QStringLiteral("an aggregate inside %1() is not allowed").arg(outer));
        for (int child : {n.a, n.b, n.c})
            if (child >= 0) checkNoAggregate(child, outer);
        for (int i = 0; i < n.argCount; ++i) checkNoAggregate(p_.args[size_t(n.firstArg + i)], outer);
    }

    const QString& s_;
    Expression::Program& p_;
    const ScriptFunctionRegistry& reg_;
    Token tok_;
    int pos_ = 0;
    bool bracketed_ = false;
    int nest_ = 0;
};

// No text grows past this, however a template nests its joins.
constexpr int kMaxText = 1 << 20;
QString capped(QString s) {
    if (s.size() > kMaxText) s.truncate(kMaxText);
    return s;
}

Value toDateValue(const Value& v) {
    if (v.isDate()) return v;
    if (v.isText()) {
        if (auto d = parseProgramDate(v.text)) return Value::date(*d);
        return {};
    }
    return {};
}

class Evaluator {
public:
    Evaluator(const Expression::Program& p, const EvalContext& c) : p_(p), c_(c) {}

    Value eval(int i) const {
        const Node& n = p_.nodes[size_t(i)];
        switch (n.op) {
        case Op::Const: return n.k;
        case Op::Name: return {};  // unbound
        case Op::Field: {
            const brt::db::ResultSet* rs = c_.sets[n.pipeline];
            const int row = c_.rows[n.pipeline];
            if (!rs || n.column < 0 || row < 0 || row >= rs->rowCount()) return {};
            return Value::fromVariant(rs->value(row, n.column));
        }
        case Op::Neg: {
            const Value v = eval(n.a);
            return Value::number(-v.toNumber());
        }
        case Op::Not: return Value::boolean(!eval(n.a).toBool());
        case Op::Add:
        case Op::Sub: {
            const Value a = eval(n.a), b = eval(n.b);
            if (a.isDate() && !b.isDate()) return Value::date(n.op == Op::Add ? a.num + b.toNumber() : a.num - b.toNumber());
            if (n.op == Op::Sub && a.isDate() && b.isDate()) return Value::number(a.num - b.num);
            return Value::number(n.op == Op::Add ? a.toNumber() + b.toNumber() : a.toNumber() - b.toNumber());
        }
        case Op::Mul: return Value::number(eval(n.a).toNumber() * eval(n.b).toNumber());
        case Op::Div: {
            const double d = eval(n.b).toNumber();
            if (d == 0) return {};  // a blank, not a crash or an infinity
            return Value::number(eval(n.a).toNumber() / d);
        }
        case Op::Mod: {
            const double d = eval(n.b).toNumber();
            if (d == 0) return {};
            return Value::number(std::fmod(eval(n.a).toNumber(), d));
        }
        case Op::Concat: return Value::ofText(capped(eval(n.a).toText() + eval(n.b).toText()));
        case Op::Eq: return Value::boolean(compareValues(eval(n.a), eval(n.b)) == 0);
        case Op::Ne: return Value::boolean(compareValues(eval(n.a), eval(n.b)) != 0);
        case Op::Lt: return Value::boolean(compareValues(eval(n.a), eval(n.b)) < 0);
        case Op::Le: return Value::boolean(compareValues(eval(n.a), eval(n.b)) <= 0);
        case Op::Gt: return Value::boolean(compareValues(eval(n.a), eval(n.b)) > 0);
        case Op::Ge: return Value::boolean(compareValues(eval(n.a), eval(n.b)) >= 0);
        case Op::And: return Value::boolean(eval(n.a).toBool() && eval(n.b).toBool());
        case Op::Or: return Value::boolean(eval(n.a).toBool() || eval(n.b).toBool());
        case Op::If: return eval(n.a).toBool() ? eval(n.b) : eval(n.c);
        case Op::Agg: {
            const auto& ag = p_.aggs[size_t(n.index)];
            if (!c_.accumulators || ag.slot < 0) return n.agg == AggregateKind::Count || n.agg == AggregateKind::Sum ? Value::number(0) : Value::null();
            return c_.accumulators[ag.slot].result(n.agg);
        }
        case Op::Script: {
            Value args[8];
            for (int k = 0; k < n.argCount && k < 8; ++k) args[k] = eval(p_.args[size_t(n.firstArg + k)]);
            const ScriptFunction& f = p_.registry->at(n.index);
            static const ReportScriptContext kEmpty;
            return f.impl(c_.script ? *c_.script : kEmpty, args);
        }
        case Op::Builtin: return builtin(n);
        }
        return {};
    }

private:
    Value arg(const Node& n, int k) const { return eval(p_.args[size_t(n.firstArg + k)]); }

    Value builtin(const Node& n) const {
        auto textArg = [&](int k) { return arg(n, k).toText(); };
        auto intArg = [&](int k) { return int(std::trunc(arg(n, k).toNumber())); };
        switch (n.fn) {
        case Fn::Upper: return Value::ofText(textArg(0).toUpper());
        case Fn::Lower: return Value::ofText(textArg(0).toLower());
        case Fn::Trim: return Value::ofText(textArg(0).trimmed());
        case Fn::LTrim: {
            QString s = textArg(0);
            int i = 0;
            while (i < s.size() && s[i].isSpace()) ++i;
            return Value::ofText(s.mid(i));
        }
        case Fn::RTrim: {
            QString s = textArg(0);
            while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
            return Value::ofText(s);
        }
        case Fn::Len: return Value::number(double(textArg(0).size()));
        case Fn::Left: return Value::ofText(textArg(0).left(qMax(0, intArg(1))));
        case Fn::Right: return Value::ofText(textArg(0).right(qMax(0, intArg(1))));
        case Fn::Mid: {
            const QString s = textArg(0);
            const int start = qMax(1, intArg(1));
            const int len = n.argCount > 2 ? qMax(0, intArg(2)) : -1;
            return Value::ofText(s.mid(start - 1, len));
        }
        case Fn::Replace: {
            QString s = textArg(0);
            const QString from = textArg(1);
            if (!from.isEmpty()) s.replace(from, textArg(2));
            return Value::ofText(capped(std::move(s)));
        }
        case Fn::PadLeft:
        case Fn::PadRight: {
            const QString s = textArg(0);
            const int w = qBound(0, intArg(1), 1000);
            const QString pad = n.argCount > 2 ? textArg(2) : QStringLiteral(" ");
            const QChar ch = pad.isEmpty() ? QLatin1Char(' ') : pad[0];
            return Value::ofText(n.fn == Fn::PadLeft ? s.rightJustified(w, ch) : s.leftJustified(w, ch));
        }
        case Fn::Pos: return Value::number(double(textArg(1).indexOf(textArg(0)) + 1));
        case Fn::Format: {
            const Value v = arg(n, 0);
            const QString pic = textArg(1);
            if (v.isNull()) return Value::ofText({});
            if (v.isDate()) return Value::ofText(formatDate(v.num, pic));
            if (v.isText() && !parseProgramNumber(v.text)) {
                if (auto d = parseProgramDate(v.text)) return Value::ofText(formatDate(*d, pic));
                return v;
            }
            return Value::ofText(formatNumber(v.toNumber(), pic));
        }
        case Fn::FormatNumber: {
            const Value v = arg(n, 0);
            if (v.isNull()) return Value::ofText({});
            return Value::ofText(formatNumber(v.toNumber(), textArg(1)));
        }
        case Fn::FormatDate: {
            const Value d = toDateValue(arg(n, 0));
            if (d.isNull()) return Value::ofText({});
            return Value::ofText(formatDate(d.num, textArg(1)));
        }
        case Fn::Str: {
            const Value v = arg(n, 0);
            if (n.argCount > 1) {
                const int d = qBound(0, intArg(1), 15);
                return Value::ofText(formatNumber(v.toNumber(), d > 0 ? QStringLiteral("0.") + QString(d, QLatin1Char('0')) : QStringLiteral("0")));
            }
            return Value::ofText(v.toText());
        }
        case Fn::Num: return Value::number(arg(n, 0).toNumber());
        case Fn::Round: return Value::number(roundDecimal(arg(n, 0).toNumber(), n.argCount > 1 ? qBound(0, intArg(1), 15) : 0));
        case Fn::Trunc: return Value::number(std::trunc(arg(n, 0).toNumber()));
        case Fn::Abs: return Value::number(std::fabs(arg(n, 0).toNumber()));
        case Fn::IsNull: {
            const Value v = arg(n, 0);
            return v.isNull() ? arg(n, 1) : v;
        }
        case Fn::Coalesce:
            for (int k = 0; k < n.argCount; ++k) {
                const Value v = arg(n, k);
                if (!v.isNull() && !(v.isText() && v.text.trimmed().isEmpty())) return v;
            }
            return {};
        case Fn::IsEmpty: {
            const Value v = arg(n, 0);
            return Value::boolean(v.isNull() || (v.isText() && v.text.trimmed().isEmpty()));
        }
        case Fn::Date: {
            const Value v = arg(n, 0);
            if (v.isNumber()) return Value::date(v.num);
            return toDateValue(v);
        }
        case Fn::Today: return Value::date(std::floor(c_.now));
        case Fn::Now: return Value::date(c_.now);
        case Fn::Time: return Value::ofText(formatDate(c_.now, QStringLiteral("hh:nn:ss")));
        case Fn::Year:
        case Fn::Month:
        case Fn::Day: {
            const Value d = toDateValue(arg(n, 0));
            if (d.isNull()) return {};
            const QDate qd = QDate::fromJulianDay(qint64(std::floor(d.num)));
            return Value::number(n.fn == Fn::Year ? qd.year() : n.fn == Fn::Month ? qd.month() : qd.day());
        }
        case Fn::PageNo: return Value::number(c_.pageNo);
        case Fn::PageCount: return Value::ofText(QString(QChar(kPageCountMark)));
        case Fn::Chr: {
            const int code = intArg(0);
            if (code <= 0 || code > 0xFFFF) return Value::ofText({});
            return Value::ofText(QString(QChar(code)));
        }
        }
        return {};
    }

    const Expression::Program& p_;
    const EvalContext& c_;
};

}  // namespace

Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(const Expression&) = default;
Expression& Expression::operator=(const Expression&) = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

Expression Expression::compile(const QString& source, const ScriptFunctionRegistry& registry) {
    Expression e;
    auto p = std::make_shared<Program>();
    p->source = source;
    p->registry = &registry;
    if (!source.trimmed().isEmpty()) {
        Parser parser(source, *p, registry);
        p->root = parser.parse();
    }
    e.p_ = std::move(p);
    return e;
}

bool Expression::empty() const { return !p_ || p_->root < 0; }

const QString& Expression::source() const {
    static const QString kNone;
    return p_ ? p_->source : kNone;
}

void Expression::detach() {
    if (p_ && p_.use_count() > 1) p_ = std::make_shared<Program>(*p_);
}

void Expression::bind(const FieldResolver& resolver) {
    if (empty()) return;
    detach();
    for (auto& n : p_->nodes) {
        if (n.op != Op::Name && n.op != Op::Field && !(n.op == Op::Script && !n.name.isEmpty())) continue;
        if (n.op == Op::Script) n.op = Op::Name;  // rebinding a bare function name
        int pipeline = -1, column = -1;
        if (resolver.resolve(n.qualifier, n.name, &pipeline, &column)) {
            n.op = Op::Field;
            n.pipeline = pipeline;
            n.column = column;
            continue;
        }
        if (n.qualifier.isEmpty()) {
            const int fi = p_->registry->indexOf(n.name);
            if (fi >= 0 && p_->registry->at(fi).params.empty()) {
                n.op = Op::Script;
                n.index = fi;
                n.argCount = 0;
                continue;
            }
        }
        const QString full = n.qualifier.isEmpty() ? n.name : n.qualifier + QLatin1Char('.') + n.name;
        throw ExpressionError(QStringLiteral("unknown field '%1'").arg(full));
    }
}

Value Expression::evaluate(const EvalContext& ctx) const {
    if (empty()) return {};
    return Evaluator(*p_, ctx).eval(p_->root);
}

bool Expression::usesPageCount() const { return p_ && p_->pageCount; }
bool Expression::usesPageNo() const { return p_ && p_->pageNo; }

bool Expression::isPlainField(int* pipeline, int* column) const {
    if (empty()) return false;
    const Node& n = p_->nodes[size_t(p_->root)];
    if (n.op != Op::Field) return false;
    *pipeline = n.pipeline;
    *column = n.column;
    return true;
}

unsigned Expression::pipelineMask() const {
    unsigned m = 0;
    if (!p_) return m;
    for (const auto& n : p_->nodes)
        if (n.op == Op::Field) m |= 1u << n.pipeline;
    return m;
}

int Expression::aggregateCount() const { return p_ ? int(p_->aggs.size()) : 0; }

Expression::AggregateInfo Expression::aggregate(int i) const {
    const auto& a = p_->aggs[size_t(i)];
    const Node& n = p_->nodes[size_t(a.node)];
    return {n.agg, a.scope, n.a};
}

void Expression::setAggregateSlot(int i, int slot) {
    detach();
    p_->aggs[size_t(i)].slot = slot;
}

Value Expression::evaluateAggregateArgument(int i, const EvalContext& ctx) const {
    const int node = p_->nodes[size_t(p_->aggs[size_t(i)].node)].a;
    if (node < 0) return Value::number(1);  // count() counts rows
    return Evaluator(*p_, ctx).eval(node);
}

}  // namespace brt::report
