#pragma once
// Numbers as the slips and the grids of the suite write them: the format
// strings of the suite's runtime ("%10.2f", "%-10.2f", "%.2n", "%6.0g"), not
// C's printf, and the general format with a given number of significant
// digits. Always "." as the decimal point; "%n" groups thousands with the
// program's separator (a blank). Values are rounded on their decimal digits
// (the value's 15 significant digits), half away from zero, so 2.675 gives
// 2.68 as a money amount should.
#include <QString>

// One float in a format of the form "%[-][width][.precision]type" with the
// types f (fixed, 2 decimals unless told), n (fixed with thousands
// separators) and g (general: at most `precision` significant digits, 15
// unless told, a precision below 2 counting as 2). Text around the
// item is copied. Throws std::invalid_argument on any other format.
QString fmt_Float(const QString& format, double value);

// The shortest text of the value with at most `digits` significant digits
// (1.5 -> "1.5", 2 -> "2", 1234.5678 with 6 -> "1234.57"); scientific
// ("1.5E20", "1E-7") when the integer part needs more digits than that or
// the value is below 0.00001.
QString fmt_General(double value, int digits);

// The shortest general format (15 significant digits).
inline QString fmt_Shortest(double value) { return fmt_General(value, 15); }
