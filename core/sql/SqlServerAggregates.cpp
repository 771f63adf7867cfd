// SQLite functions for what a report writer joins into one text: STRING_AGG
// with WITHIN GROUP (ORDER BY ..), and the FOR XML PATH('') idiom with the
// escaping of its text and the .value() that reads it back; and the one
// value of a sub-query used as an expression.
#include "core/sql/FunctionSupport.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace brt::sql::fn {

namespace {

// Keys order as the server orders them: NULL first, numbers by value,
// texts by the server's comparison.
int compareKey(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (a.isNumber() && b.isNumber()) {
        if (a.kind == Value::Kind::Int && b.kind == Value::Kind::Int) return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
        return a.number() < b.number() ? -1 : a.number() > b.number() ? 1 : 0;
    }
    if (a.isNumber() != b.isNumber()) return a.isNumber() ? -1 : 1;
    if (a.kind == Value::Kind::Blob || b.kind == Value::Kind::Blob) return a.b < b.b ? -1 : a.b > b.b ? 1 : 0;
    return compareText(a.s, b.s);
}

struct Row {
    QString text;
    std::vector<Value> keys;
    size_t seq;  // rows of equal keys keep the order they came in
};

struct Gathered {
    std::vector<Row> rows;
    QString separator;
    std::vector<bool> descending;
    bool sawSeparator = false;
};

Gathered* gathered(sqlite3_context* ctx, bool make) {
    auto** slot = static_cast<Gathered**>(sqlite3_aggregate_context(ctx, make ? int(sizeof(Gathered*)) : 0));
    if (!slot) return nullptr;
    if (!*slot && make) *slot = new Gathered;
    return *slot;
}

}  // namespace

// brt_single(v): the one row of a sub-query used as a value; NULL for none,
// the server's error at the second.
namespace {
struct Single {
    sqlite3_value* value;
    bool seen;
};
}  // namespace

void singleStep(sqlite3_context* ctx, int, sqlite3_value** a) {
    auto* s = static_cast<Single*>(sqlite3_aggregate_context(ctx, int(sizeof(Single))));
    if (!s) return sqlite3_result_error_nomem(ctx);
    if (s->seen)
        return sqlite3_result_error(ctx,
                                    "Subquery returned more than 1 value. This is not permitted when the subquery follows =, !=, <, <= , >, >= "
                                    "or when the subquery is used as an expression.",
                                    -1);
    s->seen = true;
    s->value = sqlite3_value_dup(a[0]);
}

void singleFinal(sqlite3_context* ctx) {
    auto* s = static_cast<Single*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->seen) return sqlite3_result_null(ctx);
    if (s->value) sqlite3_result_value(ctx, s->value);
    sqlite3_value_free(s->value);
    s->value = nullptr;
}

// brt_string_agg(value, separator[, key, descending]...): the values that
// are not NULL joined in the order of their keys.
void stringAggStep(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    Gathered* g = gathered(ctx, true);
    if (!g) return sqlite3_result_error_nomem(ctx);
    if (!g->sawSeparator && argc > 1) {
        g->separator = isNull(a[1]) ? QString() : textOf(a[1]);
        g->sawSeparator = true;
        for (int k = 2; k + 1 < argc; k += 2) g->descending.push_back(sqlite3_value_int64(a[k + 1]) != 0);
    }
    if (isNull(a[0])) return;
    Row r{textOf(a[0]), {}, g->rows.size()};
    for (int k = 2; k + 1 < argc; k += 2) r.keys.push_back(valueOf(a[k]));
    g->rows.push_back(std::move(r));
}

void stringAggFinal(sqlite3_context* ctx) {
    std::unique_ptr<Gathered> g(gathered(ctx, false));
    if (!g || g->rows.empty()) return sqlite3_result_null(ctx);
    if (!g->descending.empty()) {
        std::stable_sort(g->rows.begin(), g->rows.end(), [&](const Row& x, const Row& y) {
            for (size_t k = 0; k < g->descending.size() && k < x.keys.size(); ++k) {
                const int c = compareKey(x.keys[k], y.keys[k]);
                if (c != 0) return g->descending[k] ? c > 0 : c < 0;
            }
            return x.seq < y.seq;
        });
    }
    QString out;
    for (size_t k = 0; k < g->rows.size(); ++k) {
        if (k) out += g->separator;
        out += g->rows[k].text;
    }
    resultText(ctx, out);
}

namespace {
QString xmlEscaped(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '\r': out += QLatin1String("&#x0D;"); break;
        default: out += c;
        }
    }
    return out;
}
}  // namespace

// brt_xml_text(x): x as FOR XML writes a value without a name ('' for NULL).
void xmlText(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return resultText(ctx, QString());
    resultText(ctx, xmlEscaped(textOf(a[0])));
}

// brt_xml_element(name, x): <name>x</name>, nothing for NULL.
void xmlElement(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[1])) return resultText(ctx, QString());
    const QString name = textOf(a[0]);
    resultText(ctx, QLatin1Char('<') + name + QLatin1Char('>') + xmlEscaped(textOf(a[1])) + QLatin1String("</") + name +
                        QLatin1Char('>'));
}

// brt_xml_value(xml): the text of an XML value, as .value('.', ..) reads it:
// the elements' text joined, the entities undone.
void xmlValue(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    const QString s = textOf(a[0]);
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('<')) {
            const int close = int(s.indexOf(QLatin1Char('>'), i));
            if (close < 0) break;
            i = close;
            continue;
        }
        if (c == QLatin1Char('&')) {
            const int semi = int(s.indexOf(QLatin1Char(';'), i));
            if (semi > i) {
                const QStringView e = QStringView(s).mid(i + 1, semi - i - 1);
                QString decoded;
                if (e == QLatin1String("amp")) decoded = QStringLiteral("&");
                else if (e == QLatin1String("lt")) decoded = QStringLiteral("<");
                else if (e == QLatin1String("gt")) decoded = QStringLiteral(">");
                else if (e == QLatin1String("quot")) decoded = QStringLiteral("\"");
                else if (e == QLatin1String("apos")) decoded = QStringLiteral("'");
                else if (e.startsWith(QLatin1String("#x")) || e.startsWith(QLatin1String("#X"))) {
                    bool ok = false;
                    const uint code = e.mid(2).toUInt(&ok, 16);
                    if (ok && code < 0x110000) decoded = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
                } else if (e.startsWith(QLatin1Char('#'))) {
                    bool ok = false;
                    const uint code = e.mid(1).toUInt(&ok, 10);
                    if (ok && code < 0x110000) decoded = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
                }
                if (!decoded.isEmpty()) {
                    out += decoded;
                    i = semi;
                    continue;
                }
            }
        }
        out += c;
    }
    resultText(ctx, out);
}

}  // namespace brt::sql::fn
