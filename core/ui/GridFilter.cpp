#include "core/ui/GridFilter.h"

#include "core/SysFuncText.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <cmath>
#include <stdexcept>

using brt::db::ColumnType;

namespace {

struct OpName {
    GridOp op;
    const char* name;
};
constexpr OpName kOps[] = {
    {GridOp::Equal, "="},           {GridOp::NotEqual, "<>"},        {GridOp::Less, "<"},
    {GridOp::LessOrEqual, "<="},    {GridOp::Greater, ">"},          {GridOp::GreaterOrEqual, ">="},
    {GridOp::Contains, "contains"}, {GridOp::NotContains, "not contains"}, {GridOp::BeginsWith, "begins with"},
    {GridOp::EndsWith, "ends with"}, {GridOp::Like, "like"},         {GridOp::NotLike, "not like"},
    {GridOp::Blank, "is blank"},    {GridOp::NotBlank, "is not blank"},
};

constexpr const char* kMagic = "BRTGRIDFILTER 1";

QString escapeField(const QString& s) {
    QString out;
    for (QChar c : s) {
        if (c == QLatin1Char('\\')) out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\t')) out += QLatin1String("\\t");
        else if (c == QLatin1Char('\n')) out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r')) out += QLatin1String("\\r");
        else out += c;
    }
    return out;
}

QString unescapeField(const QString& s) {
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar n = s[++i];
            out += n == QLatin1Char('t') ? QChar('\t') : n == QLatin1Char('n') ? QChar('\n') : n == QLatin1Char('r') ? QChar('\r') : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool isNumeric(ColumnType t) { return t == ColumnType::Integer || t == ColumnType::Float || t == ColumnType::Boolean; }

// The server's text comparison: no regard to case or trailing blanks.
QString textKey(const QString& s) {
    int n = int(s.size());
    while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
    return s.left(n).toCaseFolded();
}

QString cellText(const QVariant& v) {
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::QDate) return sg_FormatDate(v.toDate());
    if (v.typeId() == QMetaType::QDateTime) return sg_FormatDate(v.toDateTime().date());
    return v.toString();
}

QDate cellDate(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return sg_ParseDate(v.toString().trimmed());
}

// -1, 0, 1; nullopt when the two cannot be compared (a null, a value that is
// no number for a number column).
std::optional<int> compare(const QVariant& cell, const QString& value, ColumnType type) {
    if (cell.isNull()) return std::nullopt;
    if (isNumeric(type)) {
        bool ok1 = false, ok2 = false;
        const double a = cell.toDouble(&ok1);
        const double b = value.trimmed().toDouble(&ok2);
        if (!ok1 || !ok2) return std::nullopt;
        return a < b ? -1 : a > b ? 1 : 0;
    }
    if (type == ColumnType::Date) {
        const QDate a = cellDate(cell), b = sg_ParseDate(value.trimmed());
        if (a.isValid() && b.isValid()) return a < b ? -1 : a > b ? 1 : 0;
    }
    const QString a = textKey(cellText(cell)), b = textKey(value);
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool test(const GridCondition& c, const QVariant& cell, ColumnType type) {
    const QString text = cellText(cell);
    switch (c.op) {
        case GridOp::Blank: return text.trimmed().isEmpty();
        case GridOp::NotBlank: return !text.trimmed().isEmpty();
        case GridOp::Contains: return !cell.isNull() && text.contains(c.value, Qt::CaseInsensitive);
        case GridOp::NotContains: return cell.isNull() || !text.contains(c.value, Qt::CaseInsensitive);
        case GridOp::BeginsWith: return !cell.isNull() && text.startsWith(c.value, Qt::CaseInsensitive);
        case GridOp::EndsWith: return !cell.isNull() && textKey(text).endsWith(textKey(c.value));
        case GridOp::Like: return !cell.isNull() && gridLikeMatch(text, c.value);
        case GridOp::NotLike: return !cell.isNull() && !gridLikeMatch(text, c.value);
        default: break;
    }
    const auto r = compare(cell, c.value, type);
    if (!r) return false;  // as on the server: a comparison with null is never true
    switch (c.op) {
        case GridOp::Equal: return *r == 0;
        case GridOp::NotEqual: return *r != 0;
        case GridOp::Less: return *r < 0;
        case GridOp::LessOrEqual: return *r <= 0;
        case GridOp::Greater: return *r > 0;
        case GridOp::GreaterOrEqual: return *r >= 0;
        default: return false;
    }
}

QString bracket(const QString& column) {
    QString c = column;
    c.replace(QLatin1String("]"), QLatin1String("]]"));
    return QLatin1Char('[') + c + QLatin1Char(']');
}

QString sqlValue(const QString& value, ColumnType type) {
    if (isNumeric(type)) {
        bool ok = false;
        const double d = value.trimmed().toDouble(&ok);
        if (ok) return sg_SqlNumber(d);
    }
    return sg_Quoted(value);
}

bool likeAt(const QString& t, int ti, const QString& p, int pi) {
    while (pi < p.size()) {
        const QChar pc = p[pi];
        if (pc == QLatin1Char('%')) {
            while (pi < p.size() && p[pi] == QLatin1Char('%')) ++pi;
            if (pi == p.size()) return true;
            for (int k = ti; k <= t.size(); ++k)
                if (likeAt(t, k, p, pi)) return true;
            return false;
        }
        if (ti >= t.size()) return false;
        if (pc == QLatin1Char('_')) {
            ++ti;
            ++pi;
            continue;
        }
        if (pc == QLatin1Char('[')) {
            const int close = p.indexOf(QLatin1Char(']'), pi + 2);
            if (close > pi) {
                QString set = p.mid(pi + 1, close - pi - 1);
                bool negate = false;
                if (set.startsWith(QLatin1Char('^')) && set.size() > 1) {
                    negate = true;
                    set = set.mid(1);
                }
                const QChar tc = t[ti].toCaseFolded();
                bool in = false;
                for (int i = 0; i < set.size(); ++i) {
                    if (i + 2 < set.size() && set[i + 1] == QLatin1Char('-')) {
                        if (tc >= set[i].toCaseFolded() && tc <= set[i + 2].toCaseFolded()) in = true;
                        i += 2;
                    } else if (set[i].toCaseFolded() == tc) {
                        in = true;
                    }
                }
                if (in == negate) return false;
                ++ti;
                pi = close + 1;
                continue;
            }
        }
        if (t[ti].toCaseFolded() != pc.toCaseFolded()) return false;
        ++ti;
        ++pi;
    }
    // Trailing blanks of the value do not count, as on the server.
    while (ti < t.size() && t[ti] == QLatin1Char(' ')) ++ti;
    return ti == t.size();
}

}  // namespace

QString gridOpName(GridOp op) {
    for (const auto& o : kOps)
        if (o.op == op) return QLatin1String(o.name);
    return QString();
}

std::optional<GridOp> gridOpFromName(const QString& name) {
    for (const auto& o : kOps)
        if (name.compare(QLatin1String(o.name), Qt::CaseInsensitive) == 0) return o.op;
    return std::nullopt;
}

std::vector<GridOp> gridOps() {
    std::vector<GridOp> out;
    for (const auto& o : kOps) out.push_back(o.op);
    return out;
}

bool gridLikeMatch(const QString& text, const QString& pattern) { return likeAt(text, 0, pattern, 0); }

QString GridFilter::toText() const {
    QStringList lines{QLatin1String(kMagic), matchAll ? QStringLiteral("MATCH AND") : QStringLiteral("MATCH OR")};
    for (const auto& c : conditions)
        lines << escapeField(c.column) + QLatin1Char('\t') + gridOpName(c.op) + QLatin1Char('\t') + escapeField(c.value);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

GridFilter GridFilter::fromText(const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines[0].trimmed() != QLatin1String(kMagic))
        throw std::invalid_argument("the text is not a saved grid filter");
    GridFilter f;
    for (int i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.isEmpty()) continue;
        if (line.startsWith(QLatin1String("MATCH "))) {
            f.matchAll = line.mid(6).trimmed() != QLatin1String("OR");
            continue;
        }
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() != 3) throw std::invalid_argument("a condition of the saved grid filter is damaged");
        const auto op = gridOpFromName(parts[1]);
        if (!op) throw std::invalid_argument("the saved grid filter names an unknown operator");
        f.conditions.push_back({unescapeField(parts[0]), *op, unescapeField(parts[2])});
    }
    return f;
}

bool GridFilter::matches(const GridValueFn& value, const GridColumnTypeFn& type) const {
    if (conditions.empty()) return true;
    for (const auto& c : conditions) {
        const bool ok = test(c, value(c.column), type(c.column));
        if (matchAll && !ok) return false;
        if (!matchAll && ok) return true;
    }
    return matchAll;
}

QString GridFilter::toSqlCondition(const GridColumnTypeFn& type) const {
    QStringList parts;
    for (const auto& c : conditions) {
        const QString col = bracket(c.column);
        const ColumnType t = type(c.column);
        switch (c.op) {
            case GridOp::Equal: parts << col + QStringLiteral(" = ") + sqlValue(c.value, t); break;
            case GridOp::NotEqual: parts << col + QStringLiteral(" <> ") + sqlValue(c.value, t); break;
            case GridOp::Less: parts << col + QStringLiteral(" < ") + sqlValue(c.value, t); break;
            case GridOp::LessOrEqual: parts << col + QStringLiteral(" <= ") + sqlValue(c.value, t); break;
            case GridOp::Greater: parts << col + QStringLiteral(" > ") + sqlValue(c.value, t); break;
            case GridOp::GreaterOrEqual: parts << col + QStringLiteral(" >= ") + sqlValue(c.value, t); break;
            case GridOp::Contains: parts << col + QStringLiteral(" LIKE ") + sg_QuotedLike(QStringLiteral("%"), c.value, QStringLiteral("%")); break;
            case GridOp::NotContains:
                parts << QStringLiteral("(") + col + QStringLiteral(" IS NULL OR ") + col + QStringLiteral(" NOT LIKE ") +
                             sg_QuotedLike(QStringLiteral("%"), c.value, QStringLiteral("%")) + QLatin1Char(')');
                break;
            case GridOp::BeginsWith: parts << col + QStringLiteral(" LIKE ") + sg_QuotedLike(QString(), c.value, QStringLiteral("%")); break;
            case GridOp::EndsWith: parts << col + QStringLiteral(" LIKE ") + sg_QuotedLike(QStringLiteral("%"), c.value, QString()); break;
            case GridOp::Like: parts << col + QStringLiteral(" LIKE ") + sg_Quoted(c.value); break;
            case GridOp::NotLike: parts << col + QStringLiteral(" NOT LIKE ") + sg_Quoted(c.value); break;
            case GridOp::Blank: parts << QStringLiteral("ISNULL(") + col + QStringLiteral(", '') = ''"); break;
            case GridOp::NotBlank: parts << QStringLiteral("ISNULL(") + col + QStringLiteral(", '') <> ''"); break;
        }
    }
    if (parts.isEmpty()) return QString();
    return QLatin1Char('(') + parts.join(matchAll ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString GridFilter::describe() const {
    QStringList parts;
    for (const auto& c : conditions) {
        if (c.op == GridOp::Blank || c.op == GridOp::NotBlank)
            parts << c.column + QLatin1Char(' ') + gridOpName(c.op);
        else
            parts << c.column + QLatin1Char(' ') + gridOpName(c.op) + QStringLiteral(" '") + c.value + QLatin1Char('\'');
    }
    return parts.join(matchAll ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
}
