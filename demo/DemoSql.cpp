#include "demo/DemoSql.h"

#include "core/sql/SqlServerValues.h"

#include <QRegularExpression>
#include <cmath>
#include <exception>
#include <utility>

namespace brt::demo {

namespace {

void appendText(QString& out, const QString& value) {
    if (value.isNull()) {
        out += QLatin1String("NULL");
        return;
    }
    out += QLatin1String("N'");
    if (!value.contains(QLatin1Char('\''))) {
        out += value;
    } else {
        for (const QChar c : value) {
            out += c;
            if (c == QLatin1Char('\'')) out += c;
        }
    }
    out += QLatin1Char('\'');
}

// Generators write millions of amounts: a whole number of units of the last
// place, found directly where the product with the scale cannot fall on the
// other side of a half; any other value as the library writes it (the two
// agree digit for digit).
void appendNumber(QString& out, double value, int decimals) {
    static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    const auto library = [&] { out += QString::number(value, 'f', decimals); };
    if (decimals < 0 || decimals > 6 || !std::isfinite(value)) return library();
    const double scaled = std::fabs(value) * kScale[decimals];
    if (!(scaled < 1e15)) return library();
    const double whole = std::floor(scaled), frac = scaled - whole;
    if (std::fabs(frac - 0.5) <= scaled * 1e-15 + 1e-300) return library();
    const long long units = static_cast<long long>(whole) + (frac > 0.5 ? 1 : 0);
    if (units == 0 && std::signbit(value)) return library();
    char digits[24];
    int n = 0;
    for (long long u = units; u > 0 || n <= decimals; u /= 10) digits[n++] = char('0' + u % 10);
    char text[32];
    int o = 0;
    if (value < 0) text[o++] = '-';
    for (int i = n - 1; i >= 0; --i) {
        text[o++] = digits[i];
        if (i == decimals && decimals > 0) text[o++] = '.';
    }
    out += QLatin1String(text, o);
}

}  // namespace

QString sqlText(const QString& value) {
    QString out;
    out.reserve(value.size() + 8);
    appendText(out, value);
    return out;
}

QString sqlNumber(double value, int decimals) {
    QString out;
    appendNumber(out, value, decimals);
    return out;
}

QString sqlInt(long long value) {
    return QString::number(value);
}

SqlValues& SqlValues::textNotNull(const QString& value) {
    next();
    appendText(text_, value.isNull() ? QStringLiteral("") : value);
    return *this;
}

SqlValues& SqlValues::number(double value, int decimals) {
    next();
    appendNumber(text_, value, decimals);
    return *this;
}

SqlValues& SqlValues::integer(long long value) {
    next();
    text_ += QString::number(value);
    return *this;
}

QString substituteVariables(const QString& script, const QHash<QString, QString>& variables,
                            const QString& scriptName) {
    static const QRegularExpression re(QStringLiteral("\\$\\(([A-Za-z_][A-Za-z0-9_]*)\\)"));
    QString out;
    out.reserve(script.size());
    qsizetype last = 0;
    auto it = re.globalMatch(script);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString name = m.captured(1);
        const auto found = variables.constFind(name);
        if (found == variables.constEnd())
            throw ScriptError(QStringLiteral("%1: unknown script variable $(%2)").arg(scriptName, name));
        out += QStringView(script).mid(last, m.capturedStart() - last);
        QString v = found.value();
        v.replace(QLatin1Char('\''), QLatin1String("''"));
        out += v;
        last = m.capturedEnd();
    }
    out += QStringView(script).mid(last);
    return out;
}

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#');
}

// The line starting at i, trimmed, is "GO" (any case).
bool isGoLine(const QString& s, qsizetype i, qsizetype& lineEnd) {
    lineEnd = s.indexOf(QLatin1Char('\n'), i);
    if (lineEnd < 0) lineEnd = s.size();
    return QStringView(s).mid(i, lineEnd - i).trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QStringList splitStatements(const QString& s) {
    QStringList out;
    const qsizetype n = s.size();
    qsizetype start = 0;
    bool content = false;  // the current piece holds more than blanks and comments
    int depth = 0;         // BEGIN/CASE nesting
    bool afterBegin = false;

    auto flush = [&](qsizetype end) {
        if (content) out << s.mid(start, end - start).trimmed();
        content = false;
        depth = 0;
        afterBegin = false;
    };

    qsizetype i = 0;
    bool lineStart = true;
    while (i < n) {
        const QChar c = s[i];
        if (lineStart) {
            qsizetype lineEnd;
            if (depth == 0 && isGoLine(s, i, lineEnd)) {
                flush(i);
                i = lineEnd;
                start = i;
                continue;
            }
        }
        lineStart = false;
        if (c == QLatin1Char('\n')) {
            lineStart = true;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            int nest = 1;
            i += 2;
            while (i < n && nest > 0) {
                if (s[i] == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
                    ++nest;
                    i += 2;
                } else if (s[i] == QLatin1Char('*') && i + 1 < n && s[i + 1] == QLatin1Char('/')) {
                    --nest;
                    i += 2;
                } else {
                    if (s[i] == QLatin1Char('\n')) lineStart = false;  // a GO inside a comment is text
                    ++i;
                }
            }
            continue;
        }
        if (c == QLatin1Char(';')) {
            if (depth == 0) {
                flush(i);
                start = i + 1;
            }
            afterBegin = false;
            ++i;
            continue;
        }
        content = true;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            while (i < n) {
                if (s[i] == close) {
                    if (i + 1 < n && s[i + 1] == close) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            ++i;
            afterBegin = false;
            continue;
        }
        if (isWordChar(c)) {
            const qsizetype w = i;
            while (i < n && isWordChar(s[i])) ++i;
            const QStringView word = QStringView(s).mid(w, i - w);
            if (afterBegin) {
                afterBegin = false;
                // BEGIN TRAN starts a transaction, not a block.
                if (word.compare(QLatin1String("TRAN"), Qt::CaseInsensitive) == 0 ||
                    word.compare(QLatin1String("TRANSACTION"), Qt::CaseInsensitive) == 0 ||
                    word.compare(QLatin1String("DISTRIBUTED"), Qt::CaseInsensitive) == 0)
                    --depth;
            }
            if (word.compare(QLatin1String("BEGIN"), Qt::CaseInsensitive) == 0) {
                ++depth;
                afterBegin = true;
            } else if (word.compare(QLatin1String("CASE"), Qt::CaseInsensitive) == 0) {
                ++depth;
            } else if (word.compare(QLatin1String("END"), Qt::CaseInsensitive) == 0) {
                if (depth > 0) --depth;
            }
            continue;
        }
        afterBegin = false;
        ++i;
    }
    flush(n);
    return out;
}

double demoCents(double value) { return brt::sql::roundDecimal(value, 2); }

DemoRows::DemoRows(std::function<void(const QString&)> sink, QString head) : sink_(std::move(sink)), head_(std::move(head)) {}

DemoRows::~DemoRows() noexcept(false) {
    if (std::uncaught_exceptions() == 0) flush();
}

void DemoRows::add(const QString& values) {
    if (rows_ == 0) {
        statement_.reserve(head_.size() + 11 * (values.size() + 4));
        statement_ += head_;
        statement_ += QLatin1String(" VALUES (");
    } else {
        statement_ += QLatin1String(", (");
    }
    statement_ += values;
    statement_ += QLatin1Char(')');
    if (++rows_ >= 10) flush();
}

void DemoRows::flush() {
    if (rows_ == 0) return;
    const QString statement = std::move(statement_);
    statement_ = QString();
    rows_ = 0;
    sink_(statement);
}

}  // namespace brt::demo
