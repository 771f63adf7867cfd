// The slips' number formats: the suite runtime's format strings, not C's.
#include "printing/FormatFloat.h"
#include "reporting/engine/ReportValue.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

struct FormatCase {
    const char* format;
    double value;
    const char* text;
};

TEST(FormatFloat, FormatStrings) {
    const FormatCase cases[] = {
        // fixed, right-aligned in the width
        {"%10.2f", 1234.5, "   1234.50"},
        {"%11.2f", 0, "       0.00"},
        {"%12.2f", 1800, "     1800.00"},
        {"%10.2f", 1e9, "1000000000.00"},  // wider than the width: nothing is cut
        {"%6.2f", -3.456, " -3.46"},
        {"%2.2f", 0.5, "0.50"},
        {"%8.3f", 1.0005, "   1.001"},
        // decimals round half away from zero on the value's decimal digits
        {"%10.2f", 2.675, "      2.68"},
        {"%.2f", 1.005, "1.01"},
        {"%.2f", -2.675, "-2.68"},
        {"%.2f", -0.004, "0.00"},  // no "-0.00"
        {"%3.0f", 2.5, "  3"},
        {"%5.0f", 12.4, "   12"},
        {"%6.0f", 2.6, "     3"},
        {"%8.0f", 999999.5, " 1000000"},
        // left-justified
        {"%-10.2f", 3.1, "3.10      "},
        {"%-10.4f", 1.23456, "1.2346    "},
        // no precision: two decimals
        {"%f", 7, "7.00"},
        // thousands with the program's separator
        {"%.2n", 1234567.891, "1 234 567.89"},
        {"%.2n", -1234.5, "-1 234.50"},
        {"%.2n", 999.995, "1 000.00"},
        {"%.2n", 12.3, "12.30"},
        {"%12.2n", 1234, "    1 234.00"},
        // general: a precision below 2 counts as 2
        {"%6.0g", 15, "    15"},
        {"%6.0g", 7.5, "   7.5"},
        {"%6.0g", 14.75, "    15"},
        {"%g", 0.1 + 0.2, "0.3"},
        {"%.5g", 15.5, "15.5"},
        // text around the format item stays
        {"[%6.0g%]", 15, "[    15%]"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(fmt_Float(QLatin1String(c.format), c.value).toStdString(), c.text) << c.format << " of " << c.value;
}

TEST(FormatFloat, GeneralFormat) {
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {1.5, 7, "1.5"},          {2, 7, "2"},
        {13, 8, "13"},            {8.3, 8, "8.3"},
        {1234.5678, 6, "1234.57"}, {0.1 + 0.2, 8, "0.3"},
        {-0.0, 7, "0"},           {500.9, 8, "500.9"},
        {12345678, 7, "1.234568E7"}, {99999995, 7, "1E8"},
        {0.00001234, 7, "0.00001234"}, {0.000001234, 7, "1.234E-6"},
        {-2.5, 7, "-2.5"},        {1000000, 7, "1000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmt_General(c.value, c.digits).toStdString(), c.text) << c.value << " with " << c.digits << " digits";
    EXPECT_EQ(fmt_Shortest(1000.25).toStdString(), "1000.25");
}

TEST(FormatFloat, FormatsThatTakeNoFloatAreRefused) {
    for (const char* f : {"%d", "%s", "no format", "%10.", "%x"})
        EXPECT_THROW(fmt_Float(QLatin1String(f), 1), std::invalid_argument) << f;
}

}  // namespace

// The slips and the report pictures print an amount alike: one rounding.
TEST(FormatFloat, AgreesWithTheReportPictures) {
    uint64_t x = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        // Halves of cents and ordinary amounts, from cents to 10^12.
        const double scale = std::pow(10.0, double(i % 13));
        const double v = (i % 2 ? -1 : 1) * (double(x % 1000000) / (i % 3 ? 1000.0 : 200.0)) * scale / 1000.0;
        for (int decimals : {0, 2, 3}) {
            const QString pic = decimals ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
            EXPECT_EQ(fmt_Float(QStringLiteral("%.%1f").arg(decimals), v), brt::report::formatNumber(v, pic)) << v;
        }
    }
}
