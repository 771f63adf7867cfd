#pragma once
// The one rounding of the program's number texts: a value is taken on its
// 15 significant decimal digits (so 2.675, stored as 2.67499999..., is the
// 2.675 it was written as) and rounded there half away from zero. The report
// engine's number pictures and the slips' format strings both print through
// it, so an amount prints the same on a report, a slip and a grid.
#include <QString>

namespace brt::report {

// A value as decimal digits: 0.d1d2d3... x 10^point, at most 15 of them and
// no trailing zeros; no digits is zero (and never negative).
struct DecimalDigits {
    bool negative = false;
    char d[24] = {};
    int count = 0;
    int point = 0;
    bool zero() const { return count == 0; }
    char at(int i) const { return i >= 0 && i < count ? d[i] : '0'; }
};

// The value's 15 significant digits; NaN and infinities are zero.
DecimalDigits decimalDigits(double v);
// Keeps the first `keep` digits, rounding half away from zero.
void roundDigits(DecimalDigits& x, int keep);
// Rounded to `decimals` places after the point.
DecimalDigits fixedDigits(double v, int decimals);

// The integer digits of a fixed value ("0" for none) and its `decimals`
// fraction digits, without sign or separators.
void fixedParts(const DecimalDigits& x, int decimals, QString* integer, QString* fraction);

// The value rounded half away from zero to `decimals` places, as a double
// (the nearest double to the rounded decimal).
double roundDecimal(double v, int decimals);

}  // namespace brt::report
