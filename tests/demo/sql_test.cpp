// Script text: splitting into statements, variables, literals; the demo's
// random numbers.
#include "demo/DemoRandom.h"
#include "demo/DemoSql.h"
#include "demo/ScriptRunner.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brt::demo;

namespace {

struct SplitCase {
    const char* what;
    const char* script;
    QStringList expected;
};

TEST(SplitStatements, SeparatesOnlyAtTopLevel) {
    const SplitCase cases[] = {
        {"plain", "SELECT 1; SELECT 2", {"SELECT 1", "SELECT 2"}},
        {"trailing separator and empty pieces", "SELECT 1;;  ;\nSELECT 2;", {"SELECT 1", "SELECT 2"}},
        {"separator in a literal", "INSERT INTO t VALUES (N'a;b'); SELECT 2",
         {"INSERT INTO t VALUES (N'a;b')", "SELECT 2"}},
        {"doubled quote in a literal", "SELECT 'it''s; fine'; SELECT 2", {"SELECT 'it''s; fine'", "SELECT 2"}},
        {"separator in a bracketed name", "SELECT [a;b] FROM t; SELECT 2", {"SELECT [a;b] FROM t", "SELECT 2"}},
        {"line comment", "-- one; two\nSELECT 1", {"-- one; two\nSELECT 1"}},
        {"comment-only piece dropped", "SELECT 1;\n-- the end;\n", {"SELECT 1"}},
        {"nested block comment", "/* a; /* b; */ c; */ SELECT 1; SELECT 2", {"/* a; /* b; */ c; */ SELECT 1", "SELECT 2"}},
        {"BEGIN END block stays whole",
         "IF EXISTS (SELECT 1 FROM t) BEGIN UPDATE t SET a = 1; UPDATE t SET b = 2; END ELSE INSERT INTO t VALUES (1); SELECT 3",
         {"IF EXISTS (SELECT 1 FROM t) BEGIN UPDATE t SET a = 1; UPDATE t SET b = 2; END ELSE INSERT INTO t VALUES (1)",
          "SELECT 3"}},
        {"CASE END inside a block",
         "BEGIN SELECT CASE WHEN a = 1 THEN 'x' END FROM t; SELECT 2; END; SELECT 3",
         {"BEGIN SELECT CASE WHEN a = 1 THEN 'x' END FROM t; SELECT 2; END", "SELECT 3"}},
        {"BEGIN TRAN is not a block", "BEGIN TRAN; UPDATE t SET a = 1; COMMIT",
         {"BEGIN TRAN", "UPDATE t SET a = 1", "COMMIT"}},
        {"GO line", "SELECT 1\nGO\nSELECT 2", {"SELECT 1", "SELECT 2"}},
        {"GO line with blanks and lower case", "SELECT 1\n  go  \r\nSELECT 2", {"SELECT 1", "SELECT 2"}},
        {"GO inside a literal is text", "SELECT 'a\nGO\nb'", {"SELECT 'a\nGO\nb'"}},
        {"GO as part of a word", "SELECT GOOD FROM t", {"SELECT GOOD FROM t"}},
    };
    for (const auto& c : cases) {
        const QStringList got = splitStatements(QString::fromUtf8(c.script));
        EXPECT_EQ(got, c.expected) << c.what << ": got [" << got.join(" | ").toStdString() << "]";
    }
}

TEST(SubstituteVariables, FillsValuesWithQuotesDoubled) {
    const QHash<QString, QString> vars = {{"DemoDir", "/srv/o'brien/demo"}, {"Today", "2024/03/15"}};
    EXPECT_EQ(substituteVariables("VALUES (N'$(DemoDir)', N'$(Today)')", vars, "x.sql"),
              "VALUES (N'/srv/o''brien/demo', N'2024/03/15')");
    EXPECT_EQ(substituteVariables("SELECT '$ (not one)', '$(' ", vars, "x.sql"), "SELECT '$ (not one)', '$(' ");
}

TEST(SubstituteVariables, UnknownVariableNamesScriptAndVariable) {
    try {
        substituteVariables("SELECT N'$(Nope)'", {}, "common/30_site_data.sql");
        FAIL() << "an unknown variable was accepted";
    } catch (const ScriptError& e) {
        EXPECT_TRUE(e.message().contains("common/30_site_data.sql")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("$(Nope)")) << e.message().toStdString();
    }
}

TEST(SqlLiterals, QuoteAndFormat) {
    EXPECT_EQ(sqlText("O'Neill"), "N'O''Neill'");
    EXPECT_EQ(sqlText(QString()), "NULL");
    EXPECT_EQ(sqlText(""), "N''");
    EXPECT_EQ(sqlNumber(1234.5, 2), "1234.50");
    EXPECT_EQ(sqlNumber(-0.125, 2), "-0.13");
}

// Amounts are written as the library writes them, digit for digit: halves
// that are exact and those that only look so, tiny negatives, zeros, large
// values, every number of places.
TEST(SqlLiterals, NumbersAsTheLibraryWritesThem) {
    const double cases[] = {0,     -0.0,   0.005,  1.005,    2.675,    0.125,    -0.125,  0.285,   1e-9,     -1e-9,
                            -0.004, 0.045, 99.995, 1234.565, 1e14 + 0.5, 5e14 + 0.25, 9.999e14, 1e15, 2e15,    -7.5,
                            0.5,   1.5,    2.5,    -2.5,     150,      45,       0.1 + 0.2, 1.0 / 3, -2.0 / 3, 1e300};
    for (double v : cases)
        for (int d = 0; d <= 6; ++d)
            EXPECT_EQ(sqlNumber(v, d), QString::number(v, 'f', d)) << v << " to " << d << " places";
    // Cents, products of cents and rates, and random magnitudes.
    DemoRandom rng(20261219, QStringLiteral("numbers"));
    for (int i = 0; i < 200000; ++i) {
        const double cents = double(rng.between(-10000000, 10000000)) / 100;
        const double v = i % 3 == 0 ? cents : i % 3 == 1 ? cents * 1.15 / 3 : std::ldexp(double(rng.between(1, 1 << 30)), int(rng.between(-60, 20)));
        const int d = int(rng.between(0, 6));
        ASSERT_EQ(sqlNumber(v, d), QString::number(v, 'f', d)) << v << " to " << d << " places";
    }
}

TEST(FormatCell, WritesValuesUnambiguously) {
    struct {
        QVariant value;
        const char* expected;
    } cases[] = {
        {QVariant(), "NULL"},
        {QVariant(QString("a\tb\nc\\d")), "a\\tb\\nc\\\\d"},
        {QVariant(QByteArray("\x01\xab", 2)), "0x01AB"},
        {QVariant(2.5), "2.5"},
        {QVariant(qlonglong(42)), "42"},
        {QVariant(QString("")), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatCell(c.value).toStdString(), c.expected) << "value " << c.value.toString().toStdString();
}

TEST(DemoRandom, RepeatsPerSeedAndAreaAndStaysInRange) {
    DemoRandom a(kDemoSeed, "items"), b(kDemoSeed, "items"), c(kDemoSeed, "debtors");
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const long long x = a.between(-3, 3);
        ASSERT_EQ(x, b.between(-3, 3)) << "draw " << i << " of the same area differed";
        ASSERT_GE(x, -3);
        ASSERT_LE(x, 3);
        differs |= x != c.between(-3, 3);
    }
    EXPECT_TRUE(differs) << "two areas drew the same sequence";

    DemoRandom r(7);
    int seen[5] = {};
    for (int i = 0; i < 5000; ++i) ++seen[r.between(0, 4)];
    for (int k = 0; k < 5; ++k) EXPECT_GT(seen[k], 800) << "value " << k << " drawn " << seen[k] << " times of 5000";
    for (int i = 0; i < 1000; ++i) {
        const double u = r.unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

}  // namespace
