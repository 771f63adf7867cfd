#include "reporting/engine/ReportValue.h"

#include "reporting/engine/DecimalText.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace brt::report {

namespace {

double dateTimeToJulian(const QDateTime& dt) {
    const QTime t = dt.time();
    return double(dt.date().toJulianDay()) + (t.msecsSinceStartOfDay() / 86400000.0);
}

}  // namespace

Value Value::fromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::Bool: return boolean(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return number(v.toDouble());
    case QMetaType::QDate: return date(double(v.toDate().toJulianDay()));
    case QMetaType::QDateTime: return date(dateTimeToJulian(v.toDateTime()));
    case QMetaType::QByteArray: return {};  // blobs are for image elements only
    default: return ofText(v.toString());
    }
}

double Value::toNumber() const {
    switch (type) {
    case Type::Null: return 0;
    case Type::Text: return parseProgramNumber(text).value_or(0);
    default: return num;
    }
}

QString Value::toText() const {
    switch (type) {
    case Type::Null: return {};
    case Type::Number: return generalNumberText(num);
    case Type::Bool: return num != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Date: {
        const double frac = num - std::floor(num);
        if (frac > 1e-9) return formatDate(num, QStringLiteral("yyyy/mm/dd hh:nn:ss"));
        return formatDate(num, QStringLiteral("yyyy/mm/dd"));
    }
    case Type::Text: return text;
    }
    return {};
}

bool Value::toBool() const {
    switch (type) {
    case Type::Null: return false;
    case Type::Text: {
        const QString t = text.trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("Y")) return true;
        if (auto n = parseProgramNumber(t)) return *n != 0;
        return false;
    }
    default: return num != 0;
    }
}

bool valuesEqual(const Value& a, const Value& b) { return compareValues(a, b) == 0; }

int compareValues(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) {
        if (a.isNull() && b.isNull()) return 0;
        // An empty text equals null, as a blank column does.
        if (a.isNull() && b.isText() && b.text.isEmpty()) return 0;
        if (b.isNull() && a.isText() && a.text.isEmpty()) return 0;
        return a.isNull() ? -1 : 1;
    }
    if (a.isText() && b.isText()) {
        const int c = QString::compare(a.text, b.text, Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.isText() != b.isText()) {
        // A number compared with a text that holds a number compares as numbers.
        const Value& t = a.isText() ? a : b;
        const Value& n = a.isText() ? b : a;
        if (auto tv = parseProgramNumber(t.text)) {
            const double x = a.isText() ? *tv : n.num;
            const double y = a.isText() ? n.num : *tv;
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (n.isDate()) {
            if (auto d = parseProgramDate(t.text)) {
                const double x = a.isText() ? *d : n.num;
                const double y = a.isText() ? n.num : *d;
                return x < y ? -1 : (x > y ? 1 : 0);
            }
        }
        return a.isText() ? 1 : -1;
    }
    return a.num < b.num ? -1 : (a.num > b.num ? 1 : 0);
}

QString generalNumberText(double v) {
    const DecimalDigits x = decimalDigits(v);
    if (x.zero()) return QStringLiteral("0");
    const double a = std::fabs(v);
    if (a >= 1e15 || a < 1e-5) return QString::number(v, 'g', 15);
    // Plain digits for ordinary magnitudes, at most 15 significant ones.
    QString s;
    s.reserve(x.count + 4 + (x.point < 0 ? -x.point : 0));
    if (x.negative) s += QLatin1Char('-');
    if (x.point <= 0) {
        s += QLatin1String("0.");
        for (int i = x.point; i < 0; ++i) s += QLatin1Char('0');
        s += QLatin1String(x.d, x.count);
        return s;
    }
    for (int i = 0; i < x.point; ++i) s += QLatin1Char(x.at(i));
    if (x.count > x.point) {
        s += QLatin1Char('.');
        s += QLatin1String(x.d + x.point, x.count - x.point);
    }
    return s;
}

std::optional<double> parseProgramNumber(const QString& s) {
    const QString t = s.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok) return std::nullopt;
    return v;
}

std::optional<double> parseProgramDate(const QString& s) {
    const QString t = s.trimmed();
    if (t.size() < 8) return std::nullopt;
    QDate d;
    int rest = 0;
    if (t.size() >= 10 && (t[4] == QLatin1Char('/') || t[4] == QLatin1Char('-')) && t[7] == t[4]) {
        d = QDate(t.mid(0, 4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
        rest = 10;
    } else {
        bool ok = false;
        t.left(8).toInt(&ok);
        if (!ok) return std::nullopt;
        d = QDate(t.mid(0, 4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
        rest = 8;
    }
    if (!d.isValid()) return std::nullopt;
    double jd = double(d.toJulianDay());
    const QString tail = t.mid(rest).trimmed();
    if (!tail.isEmpty()) {
        QTime tm = QTime::fromString(tail.left(8), QStringLiteral("hh:mm:ss"));
        if (!tm.isValid()) tm = QTime::fromString(tail.left(5), QStringLiteral("hh:mm"));
        if (!tm.isValid()) return std::nullopt;
        jd += tm.msecsSinceStartOfDay() / 86400000.0;
    }
    return jd;
}

namespace {

QString groupDigits(const QString& digits) {
    QString out;
    const int n = int(digits.size());
    out.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.append(QLatin1Char(' '));
        out.append(digits[i]);
    }
    return out;
}

// One section of a number picture for a value that is not negative (the
// caller chose the section by the sign).
QString formatSection(const DecimalDigits& x, const QString& pic) {
    // Literal text before and after the digit picture is copied ("(", ")", "R ").
    int first = -1, last = -1;
    for (int i = 0; i < pic.size(); ++i) {
        const QChar c = pic[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) return pic;
    const QStringView core = QStringView(pic).mid(first, last - first + 1);
    const int dot = int(core.indexOf(QLatin1Char('.')));
    const QStringView intPart = dot < 0 ? core : core.left(dot);
    const QStringView fracPart = dot < 0 ? QStringView() : core.mid(dot + 1);
    const bool grouping = intPart.contains(QLatin1Char(','));
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const int minFrac = int(fracPart.count(QLatin1Char('0')));
    const int maxFrac = minFrac + int(fracPart.count(QLatin1Char('#')));

    QString ip, fp;
    fixedParts(x, maxFrac, &ip, &fp);
    while (fp.size() > minFrac && fp.endsWith(QLatin1Char('0'))) fp.chop(1);
    if (ip == QLatin1String("0") && minInt == 0) ip.clear();
    while (ip.size() < minInt) ip.prepend(QLatin1Char('0'));
    if (grouping) ip = groupDigits(ip);
    QString out;
    out.reserve(pic.size() + ip.size() + fp.size() + 2);
    out += QStringView(pic).left(first);
    out += ip;
    if (!fp.isEmpty()) out += QLatin1Char('.') + fp;
    if (ip.isEmpty() && fp.isEmpty()) out += QLatin1Char('0');
    out += QStringView(pic).mid(last + 1);
    return out;
}

// The most decimals a section asks for ("#,##0.0#" -> 2).
int pictureDecimals(QStringView pic) {
    const int dot = int(pic.indexOf(QLatin1Char('.')));
    if (dot < 0) return 0;
    int n = 0;
    for (int i = dot + 1; i < pic.size(); ++i) {
        const QChar c = pic[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) ++n;
        else if (c != QLatin1Char(',')) break;
    }
    return n;
}

}  // namespace

QString formatNumber(double v, const QString& picture) {
    if (picture.isEmpty()) return generalNumberText(v);
    // Sections: positive;negative;zero. The value is rounded to the decimals
    // of the section its sign chooses; one that rounds to zero prints as zero
    // (the zero section, else the first, never with a sign).
    const int semi = int(picture.indexOf(QLatin1Char(';')));
    const QString pos = semi < 0 ? picture : picture.left(semi);
    QString neg, zero;
    if (semi >= 0) {
        const int semi2 = int(picture.indexOf(QLatin1Char(';'), semi + 1));
        neg = semi2 < 0 ? picture.mid(semi + 1) : picture.mid(semi + 1, semi2 - semi - 1);
        if (semi2 >= 0) zero = picture.mid(semi2 + 1);
    }
    const QString& section = v < 0 && !neg.isEmpty() ? neg : pos;
    DecimalDigits x = fixedDigits(v, pictureDecimals(section));
    if (x.zero()) return formatSection(x, zero.isEmpty() ? pos : zero);
    const bool negative = x.negative;
    x.negative = false;
    if (negative && !neg.isEmpty()) return formatSection(x, neg);
    const QString body = formatSection(x, pos);
    return negative ? QStringLiteral("-") + body : body;
}

QString formatDate(double julianDay, const QString& picture) {
    const qint64 day = qint64(std::floor(julianDay));
    const QDate d = QDate::fromJulianDay(day);
    const int msecs = int(std::llround((julianDay - double(day)) * 86400000.0));
    const QTime t = QTime::fromMSecsSinceStartOfDay(qBound(0, msecs, 86399999));
    static const char* const kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                                          "August", "September", "October", "November", "December"};
    QString out;
    const QString p = picture;
    int i = 0;
    auto run = [&](QChar c) {
        int n = 0;
        while (i + n < p.size() && p[i + n].toLower() == c) ++n;
        return n;
    };
    bool lastWasHour = false;
    while (i < p.size()) {
        const QChar c = p[i].toLower();
        if (c == QLatin1Char('y')) {
            const int n = run(c);
            out += n <= 2 ? QString::number(d.year() % 100).rightJustified(2, QLatin1Char('0'))
                          : QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
            i += n;
            lastWasHour = false;
        } else if (c == QLatin1Char('m')) {
            const int n = run(c);
            if (lastWasHour && n <= 2) {
                out += QString::number(t.minute()).rightJustified(n, QLatin1Char('0'));
            } else if (n >= 4) {
                out += QLatin1String(kMonths[d.month() - 1]);
            } else if (n == 3) {
                out += QString::fromLatin1(kMonths[d.month() - 1]).left(3);
            } else {
                out += QString::number(d.month()).rightJustified(n, QLatin1Char('0'));
            }
            i += n;
            lastWasHour = false;
        } else if (c == QLatin1Char('d')) {
            const int n = run(c);
            out += QString::number(d.day()).rightJustified(qMin(n, 2), QLatin1Char('0'));
            i += n;
            lastWasHour = false;
        } else if (c == QLatin1Char('h')) {
            const int n = run(c);
            out += QString::number(t.hour()).rightJustified(qMin(n, 2), QLatin1Char('0'));
            i += n;
            lastWasHour = true;
        } else if (c == QLatin1Char('n')) {
            const int n = run(c);
            out += QString::number(t.minute()).rightJustified(qMin(n, 2), QLatin1Char('0'));
            i += n;
        } else if (c == QLatin1Char('s')) {
            const int n = run(c);
            out += QString::number(t.second()).rightJustified(qMin(n, 2), QLatin1Char('0'));
            i += n;
        } else {
            if (c != QLatin1Char(':')) lastWasHour = false;
            out += p[i];
            ++i;
        }
    }
    return out;
}

}  // namespace brt::report
