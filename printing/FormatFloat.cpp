#include "printing/FormatFloat.h"

#include "core/SysFuncText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// A value as decimal digits: 0.d1d2d3... x 10^point, no trailing zeros;
// no digits is zero.
struct Digits {
    bool negative = false;
    std::string d;
    int point = 0;
    bool zero() const { return d.empty(); }
};

void stripZeros(Digits& x) {
    while (!x.d.empty() && x.d.back() == '0') x.d.pop_back();
    if (x.d.empty()) x.negative = false;
}

Digits digitsOf(double v) {
    Digits x;
    if (!std::isfinite(v) || v == 0.0) return x;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));  // d.dddddddddddddde±x
    x.negative = v < 0;
    x.d.push_back(buf[0]);
    x.d.append(buf + 2, 14);
    x.point = std::atoi(std::strchr(buf, 'e') + 1) + 1;
    stripZeros(x);
    return x;
}

// Keeps the first `keep` digits, rounding half away from zero.
void roundTo(Digits& x, int keep) {
    if (x.zero() || keep >= int(x.d.size())) return;
    if (keep < 0) {
        x = Digits();
        return;
    }
    const bool up = x.d[size_t(keep)] >= '5';
    x.d.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && x.d[size_t(i)] == '9'; --i) x.d[size_t(i)] = '0';
        if (i >= 0) {
            ++x.d[size_t(i)];
        } else {
            x.d.insert(x.d.begin(), '1');
            ++x.point;
        }
    }
    stripZeros(x);
}

char digitAt(const Digits& x, int i) { return i >= 0 && i < int(x.d.size()) ? x.d[size_t(i)] : '0'; }

QString groupThousands(const QString& integer) {
    const QChar sep = sg_ProgramFormats().thousandSeparator;
    QString out;
    for (int i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0) out += sep;
        out += integer.at(i);
    }
    return out;
}

QString fixed(double value, int decimals, bool thousands) {
    Digits x = digitsOf(value);
    roundTo(x, x.point + decimals);
    QString integer;
    for (int i = 0; i < x.point; ++i) integer += QLatin1Char(digitAt(x, i));
    if (integer.isEmpty()) integer = QStringLiteral("0");
    if (thousands) integer = groupThousands(integer);
    QString out = x.negative ? QStringLiteral("-") + integer : integer;
    if (decimals > 0) {
        out += QLatin1Char('.');
        for (int i = 0; i < decimals; ++i) out += QLatin1Char(digitAt(x, x.point + i));
    }
    return out;
}

}  // namespace

QString fmt_General(double value, int digits) {
    Digits x = digitsOf(value);
    roundTo(x, qMax(1, digits));
    if (x.zero()) return QStringLiteral("0");
    const QString sign = x.negative ? QStringLiteral("-") : QString();
    const QString all = QString::fromLatin1(x.d.c_str());
    if (x.point > qMax(1, digits) || x.point < -4) {
        const QString mantissa = all.size() > 1 ? all.left(1) + QLatin1Char('.') + all.mid(1) : all;
        return sign + mantissa + QLatin1Char('E') + QString::number(x.point - 1);
    }
    if (x.point <= 0) return sign + QStringLiteral("0.") + QString(-x.point, QLatin1Char('0')) + all;
    if (x.point >= all.size()) return sign + all + QString(x.point - all.size(), QLatin1Char('0'));
    return sign + all.left(x.point) + QLatin1Char('.') + all.mid(x.point);
}

QString fmt_Float(const QString& format, double value) {
    const int start = format.indexOf(QLatin1Char('%'));
    if (start < 0) throw std::invalid_argument(("no format item in \"" + format + "\"").toStdString());
    int i = start + 1;
    const bool left = i < format.size() && format.at(i) == QLatin1Char('-');
    if (left) ++i;
    const auto number = [&](int& n) {
        const int from = i;
        while (i < format.size() && format.at(i).isDigit()) ++i;
        n = from == i ? -1 : format.mid(from, i - from).toInt();
    };
    int width = -1, precision = -1;
    number(width);
    if (i < format.size() && format.at(i) == QLatin1Char('.')) {
        ++i;
        number(precision);
        if (precision < 0) precision = 0;
    }
    if (i >= format.size())
        throw std::invalid_argument(("format \"" + format + "\" has no type").toStdString());
    QString text;
    switch (format.at(i).toLower().toLatin1()) {
    case 'f': text = fixed(value, precision < 0 ? 2 : precision, false); break;
    case 'n': text = fixed(value, precision < 0 ? 2 : precision, true); break;
    case 'g': text = fmt_General(value, precision < 0 ? 15 : qMax(2, precision)); break;
    default:
        throw std::invalid_argument(("format \"" + format + "\" has a type that takes no float").toStdString());
    }
    if (width > text.size()) text = left ? text.leftJustified(width) : text.rightJustified(width);
    return format.left(start) + text + format.mid(i + 1);
}
