#include "reporting/engine/ReportValue.h"

#include "reporting/engine/DecimalText.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QVarLengthArray>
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

// One section of a number picture: the literal text around its digit
// picture ("(", ")", "R ") and what the digit picture asks for.
struct PictureSection {
    QString prefix, suffix;
    bool digits = false;  // false: the section is all literal text
    bool grouping = false;
    int minInt = 0, minFrac = 0, maxFrac = 0;
};

PictureSection parseSection(const QString& pic) {
    PictureSection p;
    int first = -1, last = -1;
    for (int i = 0; i < pic.size(); ++i) {
        const QChar c = pic[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) {
        p.prefix = pic;
        return p;
    }
    p.digits = true;
    p.prefix = pic.left(first);
    p.suffix = pic.mid(last + 1);
    const QStringView core = QStringView(pic).mid(first, last - first + 1);
    const int dot = int(core.indexOf(QLatin1Char('.')));
    const QStringView intPart = dot < 0 ? core : core.left(dot);
    const QStringView fracPart = dot < 0 ? QStringView() : core.mid(dot + 1);
    p.grouping = intPart.contains(QLatin1Char(','));
    p.minInt = int(intPart.count(QLatin1Char('0')));
    p.minFrac = int(fracPart.count(QLatin1Char('0')));
    p.maxFrac = p.minFrac + int(fracPart.count(QLatin1Char('#')));
    return p;
}

// A picture split into its sections: positive;negative;zero.
struct NumberPicture {
    PictureSection pos, neg, zero;
    bool hasNeg = false, hasZero = false;
};

NumberPicture parsePicture(const QString& picture) {
    NumberPicture n;
    const int semi = int(picture.indexOf(QLatin1Char(';')));
    n.pos = parseSection(semi < 0 ? picture : picture.left(semi));
    if (semi >= 0) {
        const int semi2 = int(picture.indexOf(QLatin1Char(';'), semi + 1));
        const QString neg = semi2 < 0 ? picture.mid(semi + 1) : picture.mid(semi + 1, semi2 - semi - 1);
        n.hasNeg = !neg.isEmpty();
        if (n.hasNeg) n.neg = parseSection(neg);
        if (semi2 >= 0 && semi2 + 1 < picture.size()) {
            n.hasZero = true;
            n.zero = parseSection(picture.mid(semi2 + 1));
        }
    }
    return n;
}

// A report prints through a handful of pictures: each is read once.
const NumberPicture& pictureOf(const QString& picture) {
    struct Slot {
        QString key;
        NumberPicture parsed;
    };
    thread_local Slot cache[16];
    thread_local unsigned next = 0;
    for (Slot& s : cache)
        if (s.key.constData() == picture.constData() || s.key == picture) return s.parsed;
    Slot& s = cache[next++ % 16];
    s.key = picture;
    s.parsed = parsePicture(picture);
    return s.parsed;
}

// The section's text for a value that is not negative (the caller chose the
// section by the sign), with a sign in front when asked.
QString formatSection(const DecimalDigits& x, const PictureSection& p, bool minus) {
    if (!p.digits) return p.prefix;
    QVarLengthArray<char16_t, 64> out;
    if (minus) out.append(u'-');
    for (QChar c : p.prefix) out.append(c.unicode());
    // Integer digits ("0" for none), padded to the picture's zeros and
    // grouped in threes with a blank.
    const int own = x.point > 0 ? x.point : 1;
    const int intDigits = x.point <= 0 && p.minInt == 0 ? 0 : qMax(own, p.minInt);
    for (int i = 0; i < intDigits; ++i) {
        const int k = i - (intDigits - own);  // index into the value's integer digits
        if (p.grouping && i > 0 && (intDigits - i) % 3 == 0) out.append(u' ');
        out.append(k < 0 || x.point <= 0 ? u'0' : char16_t(x.at(k)));
    }
    int frac = p.maxFrac;
    while (frac > p.minFrac && x.at(x.point + frac - 1) == '0') --frac;
    if (frac > 0) {
        out.append(u'.');
        for (int i = 0; i < frac; ++i) out.append(char16_t(x.at(x.point + i)));
    }
    if (intDigits == 0 && frac == 0) out.append(u'0');
    for (QChar c : p.suffix) out.append(c.unicode());
    return QString(reinterpret_cast<const QChar*>(out.constData()), out.size());
}

}  // namespace

QString formatNumber(double v, const QString& picture) {
    if (picture.isEmpty()) return generalNumberText(v);
    // Sections: positive;negative;zero. The value is rounded to the decimals
    // of the section its sign chooses; one that rounds to zero prints as zero
    // (the zero section, else the first, never with a sign).
    const NumberPicture& pic = pictureOf(picture);
    const PictureSection& section = v < 0 && pic.hasNeg ? pic.neg : pic.pos;
    DecimalDigits x = fixedDigits(v, section.maxFrac);
    if (x.zero()) return formatSection(x, pic.hasZero ? pic.zero : pic.pos, false);
    const bool negative = x.negative;
    x.negative = false;
    if (negative && pic.hasNeg) return formatSection(x, pic.neg, false);
    return formatSection(x, pic.pos, negative);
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
