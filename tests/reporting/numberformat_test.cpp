// Number pictures round as the program's FormatFloat does: on the value's
// 15 significant digits, halves away from zero, at every magnitude up to a
// million millions; totals of many amounts keep their cents.
#include "reporting/engine/DecimalText.h"
#include "reporting/engine/ReportEngine.h"
#include "reporting/engine/ReportValue.h"
#include "reporting/support/ReportFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace brt::report;
using namespace brt::report::test;

namespace {

// The oracle: a decimal literal of at most 15 significant digits rounded by
// hand, digit by digit, half away from zero, grouped by blanks.
std::string roundLiteral(std::string lit, int decimals, bool group) {
    bool negative = false;
    if (!lit.empty() && lit[0] == '-') {
        negative = true;
        lit.erase(0, 1);
    }
    const size_t dot = lit.find('.');
    std::string ip = dot == std::string::npos ? lit : lit.substr(0, dot);
    std::string fp = dot == std::string::npos ? std::string() : lit.substr(dot + 1);
    while (int(fp.size()) <= decimals) fp += '0';
    const bool up = fp[size_t(decimals)] >= '5';
    std::string digits = ip + fp.substr(0, size_t(decimals));
    if (up) {
        int i = int(digits.size()) - 1;
        for (; i >= 0 && digits[size_t(i)] == '9'; --i) digits[size_t(i)] = '0';
        if (i >= 0) ++digits[size_t(i)];
        else digits.insert(digits.begin(), '1');
    }
    std::string intPart = digits.substr(0, digits.size() - size_t(decimals));
    const std::string fracPart = digits.substr(digits.size() - size_t(decimals));
    while (intPart.size() > 1 && intPart[0] == '0') intPart.erase(0, 1);
    if (intPart.empty()) intPart = "0";
    if (group)
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3) intPart.insert(size_t(i), " ");
    bool zero = true;
    for (char c : intPart + fracPart)
        if (c >= '1' && c <= '9') zero = false;
    std::string out = (negative && !zero ? "-" : "") + intPart;
    if (decimals > 0) out += "." + fracPart;
    return out;
}

QString picture(int decimals, bool group) {
    QString p = group ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0) p += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return p;
}

// Literals at every magnitude from units to 10^12: just at a half of the
// last kept decimal, just under it, and a run of nines that carries into a
// new digit; each with its negative.
std::vector<std::pair<std::string, int>> literalsAtEveryMagnitude() {
    const std::string lead = "1234567890123";
    std::vector<std::pair<std::string, int>> out;
    for (int e = 0; e <= 12; ++e) {
        for (int decimals = 0; decimals <= 3; ++decimals) {
            const int sig = e + 1 + decimals + 1;
            if (sig > 15) continue;
            const std::string ip = lead.substr(0, size_t(e + 1));
            const std::string frac = std::string("375").substr(0, size_t(decimals));
            const std::string nines(size_t(e + 1), '9');
            for (const std::string& lit : {ip + "." + frac + "5", ip + "." + frac + "4", nines + "." + std::string(size_t(decimals), '9') + "5",
                                           std::string("0.") + std::string(size_t(decimals), '0') + "5"}) {
                out.push_back({lit, decimals});
                out.push_back({"-" + lit, decimals});
            }
        }
    }
    return out;
}

TEST(NumberFormat, PicturesRoundHalvesAwayFromZeroOnFifteenDigitsAtEveryMagnitude) {
    int checked = 0;
    for (const auto& [lit, decimals] : literalsAtEveryMagnitude()) {
        const double v = std::strtod(lit.c_str(), nullptr);
        for (bool group : {false, true}) {
            const std::string want = roundLiteral(lit, decimals, group);
            EXPECT_EQ(formatNumber(v, picture(decimals, group)).toStdString(), want) << lit << " with " << decimals << " decimals";
            ++checked;
        }
        EXPECT_EQ(roundDecimal(v, decimals), std::strtod(roundLiteral(lit, decimals, false).c_str(), nullptr)) << lit;
    }
    EXPECT_GT(checked, 300);
}

TEST(NumberFormat, AmountsOfMillionsPrintTheirOwnCents) {
    // A margin added before rounding once grew with the amount: from five
    // million up an amount printed a cent high.
    const struct {
        double value;
        const char* picture;
        const char* text;
    } cases[] = {
        {5000000.004, "#,##0.00", "5 000 000.00"},      {17038553.23, "#,##0.00", "17 038 553.23"},
        {15000000.014, "#,##0.00", "15 000 000.01"},    {999999999.99, "#,##0.00", "999 999 999.99"},
        {-999999999.99, "#,##0.00", "-999 999 999.99"}, {-999999999.99, "#,##0.00;(#,##0.00)", "(999 999 999.99)"},
        {999999999.994, "#,##0.00", "999 999 999.99"},  {999999999.995, "#,##0.00", "1 000 000 000.00"},
        {123456789012.345, "#,##0.00", "123 456 789 012.35"}, {2.675, "0.00", "2.68"}, {1.005, "0.00", "1.01"},
        {-2.675, "#,##0.00", "-2.68"},                  {0.125, "0.00", "0.13"},
        // a negative that rounds to zero is zero, in the first section
        {-0.004, "0.00", "0.00"},                       {-0.004, "#,##0.00;(#,##0.00)", "0.00"},
        {-0.004, "#,##0.00;(#,##0.00);-", "-"},         {0, "#,##0.00;(#,##0.00);nil", "nil"},
        {-1234.5, "#,##0.##;(#,##0.##)", "(1 234.5)"},  {12.5, "#,##0", "13"},
        {0.5, "#.##", ".5"},                             {3.1, "0.0##", "3.1"},
        {5, "000", "005"},                               {1234, "00,000", "01 234"},
        {12.5, "R #,##0.00", "R 12.50"},                 {-12.5, "R #,##0.00", "-R 12.50"},
        {0, "#", "0"},                                   {0.5, "0", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, QLatin1String(c.picture)).toStdString(), c.text) << c.value << " " << c.picture;
}

TEST(NumberFormat, GeneralTextHasFifteenDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.1 + 0.2, "0.3"}, {17038553.23, "17038553.23"}, {-2.5, "-2.5"}, {1e14 + 0.5, "100000000000000"},
                 {123456789012.345, "123456789012.345"}, {0.00001234, "0.00001234"}, {1000000, "1000000"}};
    for (const auto& c : cases) EXPECT_EQ(generalNumberText(c.value).toStdString(), c.text) << c.value;
}

// Amounts in cents, generated; their total is known exactly.
struct Amounts {
    brt::db::ResultSet rows;
    int64_t cents = 0;
};

Amounts amounts(int n, int64_t maxCents) {
    std::vector<std::vector<QVariant>> r;
    Amounts a;
    uint64_t x = 88172645463325252ull;
    for (int i = 0; i < n; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        const int64_t c = int64_t(x % uint64_t(maxCents)) - (i % 7 == 0 ? maxCents / 3 : 0);
        a.cents += c;
        r.push_back({QString::number(i), double(c) / 100.0});
    }
    a.rows = makeSet({QStringLiteral("Day"), QStringLiteral("Amount")}, r);
    return a;
}

std::string centsText(int64_t cents) {
    const bool negative = cents < 0;
    const int64_t a = negative ? -cents : cents;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", negative ? "-" : "", (long long)(a / 100), (long long)(a % 100));
    return roundLiteral(buf, 2, true);
}

TEST(NumberFormat, ReportTotalsOfManyAmountsAreTheSumOfTheirCents) {
    const char* const tpl = R"J("name":"SUM","bands":[
        {"type":"summary","height":5,"elements":[
           {"type":"expression","expr":"sum(Amount)","w":60,"h":4,"format":"#,##0.00"}]}])J";
    // A year of days up to a hundred thousand, a million and a hundred
    // million each; a long list of small amounts.
    const struct {
        int rows;
        int64_t maxCents;
    } cases[] = {{365, 10000000}, {365, 100000000}, {366, 10000000000}, {100000, 100000}, {20000, 10000000000}};
    for (const auto& c : cases) {
        const Amounts a = amounts(c.rows, c.maxCents);
        ReportEngine engine(loadTemplate(tmpl(tpl)));
        engine.setPipeline(0, &a.rows);
        const ReportDocument doc = engine.run();
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(doc.pageTexts(0), QStringList{QString::fromStdString(centsText(a.cents))}) << c.rows << " rows up to " << c.maxCents;
    }
}

TEST(NumberFormat, ExpressionRoundAndStrRoundAsThePictures) {
    for (const auto& [lit, decimals] : literalsAtEveryMagnitude()) {
        const double v = std::strtod(lit.c_str(), nullptr);
        const QString src = QStringLiteral("str(%1, %2)").arg(QString::fromStdString(lit)).arg(decimals);
        Expression e = Expression::compile(src, ScriptFunctionRegistry::standard());
        EvalContext ctx;
        EXPECT_EQ(e.evaluate(ctx).toText().toStdString(), roundLiteral(lit, decimals, false)) << src.toStdString();
        Expression r = Expression::compile(QStringLiteral("round(%1, %2)").arg(QString::fromStdString(lit)).arg(decimals),
                                           ScriptFunctionRegistry::standard());
        EXPECT_EQ(r.evaluate(ctx).num, roundDecimal(v, decimals)) << lit;
    }
}

}  // namespace
