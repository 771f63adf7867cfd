#include "reporting/engine/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace brt::report {

namespace {

void stripZeros(DecimalDigits& x) {
    while (x.count > 0 && x.d[x.count - 1] == '0') --x.count;
    if (x.count == 0) {
        x.negative = false;
        x.point = 0;
    }
}

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

DecimalDigits decimalDigits(double v) {
    DecimalDigits x;
    if (!std::isfinite(v) || v == 0.0) return x;
    // d.dddddddddddddde±x: the shortest exact conversion to 15 digits.
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    *r.ptr = '\0';
    x.negative = v < 0;
    x.d[0] = buf[0];
    for (int i = 0; i < 14; ++i) x.d[1 + i] = buf[2 + i];
    x.count = 15;
    x.point = std::atoi(buf + 17) + 1;  // after "d.dddddddddddddde"
    stripZeros(x);
    return x;
}

void roundDigits(DecimalDigits& x, int keep) {
    if (x.zero() || keep >= x.count) return;
    if (keep < 0) {
        x = DecimalDigits();
        return;
    }
    const bool up = x.d[keep] >= '5';
    x.count = keep;
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && x.d[i] == '9'; --i) x.d[i] = '0';
        if (i >= 0) {
            ++x.d[i];
        } else {
            // 999.5 -> 1000: one digit more in front.
            for (int k = x.count; k > 0; --k) x.d[k] = x.d[k - 1];
            x.d[0] = '1';
            ++x.count;
            ++x.point;
        }
    }
    stripZeros(x);
}

DecimalDigits fixedDigits(double v, int decimals) {
    DecimalDigits x = decimalDigits(v);
    roundDigits(x, x.point + decimals);
    return x;
}

void fixedParts(const DecimalDigits& x, int decimals, QString* integer, QString* fraction) {
    integer->clear();
    if (x.point > 0) {
        integer->reserve(x.point);
        for (int i = 0; i < x.point; ++i) integer->append(QLatin1Char(x.at(i)));
    } else {
        integer->append(QLatin1Char('0'));
    }
    fraction->clear();
    if (decimals > 0) {
        fraction->reserve(decimals);
        for (int i = 0; i < decimals; ++i) fraction->append(QLatin1Char(x.at(x.point + i)));
    }
}

double roundDecimal(double v, int decimals) {
    if (!std::isfinite(v)) return v;
    const DecimalDigits x = fixedDigits(v, decimals);
    if (x.zero()) return 0.0;
    // At most 15 digits: the mantissa is exact, and one multiplication or
    // division by an exact power of ten rounds correctly.
    double m = 0;
    for (int i = 0; i < x.count; ++i) m = m * 10 + (x.d[i] - '0');
    const int e = x.point - x.count;
    double r;
    if (e >= 0) r = e < 23 ? m * kPow10[e] : m * std::pow(10.0, e);
    else r = -e < 23 ? m / kPow10[-e] : m / std::pow(10.0, -e);
    return x.negative ? -r : r;
}

}  // namespace brt::report
