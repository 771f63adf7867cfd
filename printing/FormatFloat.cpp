#include "printing/FormatFloat.h"

#include "core/SysFuncText.h"
#include "reporting/engine/DecimalText.h"

#include <cmath>
#include <stdexcept>

namespace {

using brt::report::DecimalDigits;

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
    const DecimalDigits x = brt::report::fixedDigits(value, decimals);
    QString integer, fraction;
    brt::report::fixedParts(x, decimals, &integer, &fraction);
    if (thousands) integer = groupThousands(integer);
    QString out = x.negative ? QStringLiteral("-") + integer : integer;
    if (decimals > 0) out += QLatin1Char('.') + fraction;
    return out;
}

}  // namespace

QString fmt_General(double value, int digits) {
    DecimalDigits x = brt::report::decimalDigits(value);
    brt::report::roundDigits(x, qMax(1, digits));
    if (x.zero()) return QStringLiteral("0");
    const QString sign = x.negative ? QStringLiteral("-") : QString();
    const QString all = QString::fromLatin1(x.d, x.count);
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
