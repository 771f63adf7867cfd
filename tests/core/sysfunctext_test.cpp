// Text, date and number helpers that need no database.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

// One text seen from both sides of its first delimiter: code is what stands before it, after is
// the rest, in which further delimiters stay.
struct CodeCase {
    const char* text;
    const char* delimiter;
    // With "Y" only the blanks at the ends go, so "Main Branch" stays whole; with "N" the inner
    // ones go too, and "X Y | Z W" gives "XY" and "ZW".
    const char* keepBlanks;
    const char* code;
    const char* after;
};

TEST(SysFuncText, CodeAndTextAfterSplitAtTheFirstDelimiter) {
    const CodeCase cases[] = {
        {"ABC - Widget", "-", "Y", "ABC", "Widget"},
        {"A B-C", "-", "N", "AB", "C"},
        {"A-B-C", "-", "Y", "A", "B-C"},
        {"NoDelimiter", "-", "Y", "NoDelimiter", ""},
        {"  01 - Main Branch ", "-", "Y", "01", "Main Branch"},
        {"X Y | Z W", "|", "N", "XY", "ZW"},
        {"", "-", "Y", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sg_GetCode(c.text, c.delimiter, c.keepBlanks), QString(c.code))
            << "code of '" << c.text << "' with '" << c.delimiter << "' keep " << c.keepBlanks;
        EXPECT_EQ(sg_GetTextAfter(c.text, c.delimiter, c.keepBlanks), QString(c.after))
            << "text after '" << c.text << "'";
    }
}

TEST(SysFuncText, FirstWordStopsAtTheFirstBlank) {
    EXPECT_EQ(sg_FirstWord("Hello World"), "Hello");
    EXPECT_EQ(sg_FirstWord(" leading"), "") << "a text that begins with a blank has no first word";
    EXPECT_EQ(sg_FirstWord("single"), "single");
}

TEST(SysFuncText, QuotingDoublesInnerQuotes) {
    EXPECT_EQ(sg_Quoted("O'Brien"), "'O''Brien'");
    EXPECT_EQ(sg_Quoted(""), "''");
    // The first of the three opening quotes starts the literal and the next two stand for the
    // quote in the text, so the rest stays inside the literal.
    EXPECT_EQ(sg_Quoted("'; DROP TABLE x --"), "'''; DROP TABLE x --'");
    EXPECT_EQ(sg_QuotedList({"A", "B'C", "D"}, 1), "'A', 'B''C'") << "only items 0 to HighIndex";
    EXPECT_EQ(sg_QuotedList({"A", "B"}, 5), "'A', 'B'") << "a HighIndex past the end stops at the last item";
    EXPECT_EQ(sg_QuotedList({}, -1), "");
}

// The text must suit SQL whatever the locale: a point for decimals, no grouping, no exponent even
// for 1e15, and no trailing digits for 0.1.
TEST(SysFuncText, SqlNumbersAreInvariant) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"}, {12.5, "12.5"}, {-0.25, "-0.25"}, {1e15, "1000000000000000"}, {0.1, "0.1"}, {1234567.891, "1234567.891"},
    };
    for (const auto& [v, s] : cases) EXPECT_EQ(sg_SqlNumber(v), QString(s)) << "number " << v;
    EXPECT_EQ(sg_SqlNumber(2.0 / 3.0, 2), "0.67");
    EXPECT_EQ(sg_SqlNumber(qint64(42)), "42");
}

TEST(SysFuncText, ProgramFormatsAreFixed) {
    EXPECT_EQ(sg_FormatDate(QDate(2024, 3, 5)), "2024/03/05");
    EXPECT_EQ(sg_FormatTime(QTime(7, 8, 9)), "07:08:09");
    // Thousands are set apart by a blank unless the last argument is false.
    EXPECT_EQ(sg_FormatNumber(1234567.5, 2), "1 234 567.50");
    EXPECT_EQ(sg_FormatNumber(-1234.5, 1), "-1 234.5");
    EXPECT_EQ(sg_FormatNumber(999, 0), "999");
    EXPECT_EQ(sg_FormatNumber(1234.5, 2, false), "1234.50");
    // The year comes first with either separator, and a time after the date is ignored; a text
    // that starts with the day gives an invalid date.
    EXPECT_EQ(sg_ParseDate("2024-03-05 10:11:12.123"), QDate(2024, 3, 5));
    EXPECT_EQ(sg_ParseDate("2024/12/31"), QDate(2024, 12, 31));
    EXPECT_FALSE(sg_ParseDate("31/12/2024").isValid());
}

TEST(SysFuncText, DateTextConversions) {
    EXPECT_EQ(sg_DateToYMD("2024/03/05"), "20240305");
    EXPECT_EQ(sg_YMDToDate("20240305"), "2024/03/05");
    EXPECT_EQ(sg_GetTimeStampID().size(), 17);
    // Days count from 1 for Sunday to 7 for Saturday; a number outside that range gives an empty
    // name instead of an error.
    const std::pair<int, const char*> days[] = {{1, "Sunday"}, {2, "Monday"}, {4, "Wednesday"}, {7, "Saturday"}, {0, ""}, {8, ""}};
    for (const auto& [n, name] : days) EXPECT_EQ(sg_GetDayName(n), QString(name)) << "day " << n;
}

TEST(SysFuncText, TimeToSeconds) {
    // 1 * 3600 + 2 * 60 + 3 = 3723. A blank text counts as zero, while one that is not a number
    // throws.
    EXPECT_EQ(sg_TimeToSeconds("01:02:03"), 3723);
    EXPECT_EQ(sg_TimeToSeconds("   "), 0);
    EXPECT_EQ(sg_TimeToSeconds("23:59:59"), 86399);
    EXPECT_THROW(sg_TimeToSeconds("xx:00:00"), std::invalid_argument);
}

TEST(SysFuncText, TempTableNameUsesTheSession) {
    // A ## table in SQL Server is visible to all sessions, so the session number in the name keeps
    // two users of the same table name apart.
    gWorkTableSession = "57";
    EXPECT_EQ(sg_TempTableName("  RST018  "), "##tmp_RST018_57");
    gWorkTableSession.clear();
}

TEST(SysFuncText, SearchFilter) {
    // The search is split at each plus sign, and every word must occur somewhere in the column, in
    // any order.
    EXPECT_EQ(sg_BuildSearchFilter("red+shoe", "Description1"),
              " AND ( (T0.Description1 LIKE '%red%') AND (T0.Description1 LIKE '%shoe%')) ");
    EXPECT_EQ(sg_BuildSearchFilter("a+b+c+d+e+f", "D"),
              " AND ( (T0.D LIKE '%a%') AND (T0.D LIKE '%b%') AND (T0.D LIKE '%c%') AND (T0.D LIKE '%d%') AND "
              "(T0.D LIKE '%e%')) ")
        << "words beyond the fifth are ignored";
    // The words are not shared out between the columns: all of them must be found in C1, or all of
    // them in C2.
    EXPECT_EQ(sg_BuildSearchFilter("red", "C1", "C2"), " AND (( (T0.C1 LIKE '%red%')) " " OR ( (T0.C2 LIKE '%red%')) ) ")
        << "with Column2 the whole search is one alternative";
    EXPECT_EQ(sg_BuildSearchFilter("  ", "C1"), "");
    EXPECT_EQ(sg_BuildSearchFilter("+ + ", "C1"), "");
    EXPECT_EQ(sg_BuildSearchFilter("+shoe", "C1"), " AND ( (T0.C1 LIKE '%shoe%')) ")
        << "a search that begins with + starts with its first real word";
    // In a LIKE pattern %, _ and [ have a meaning of their own, so each is wrapped in brackets:
    // "50%" becomes "50[%]". A closing bracket alone has none and stays as it is.
    EXPECT_EQ(sg_BuildSearchFilter("50%+a_b+[x]+it's", "C"),
              " AND ( (T0.C LIKE '%50[%]%') AND (T0.C LIKE '%a[_]b%') AND (T0.C LIKE '%[[]x]%') AND "
              "(T0.C LIKE '%it''s%')) ")
        << "wildcards in the user's words match themselves; quotes are doubled";
}

// The text is split at "#br", and each part at its first colon into key and value. A part with no
// key, even one that begins with a colon, becomes a numbered message: "Y" counts these from 1, "X"
// from 0, and "N" leaves them out. Empty parts are dropped and do not use up a number.
TEST(SysFuncText, TextToJson) {
    const struct {
        const char* text;
        const char* numbered;
        const char* json;
    } cases[] = {
        {"Name:Ann#brfree text", "Y", "{\"Name\": \"Ann\",\"Message1\": \"free text\"}"},
        {"Name:Ann#brfree text", "N", "{\"Name\": \"Ann\"}"},
        {"one#brtwo", "X", "{\"Message0\": \"one\",\"Message1\": \"two\"}"},
        {"#br#br", "Y", "{}"},
        {":lead#br Key : Value ", "Y", "{\"Message1\": \":lead\",\"Key\": \"Value\"}"},
        {"Say:\"hi\"\\", "Y", "{\"Say\": \"\\\"hi\\\"\\\\\"}"},
        {"Tab:a\tb", "Y", "{\"Tab\": \"a\\tb\"}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sg_TextToJSON(c.text, c.numbered, "#br", ':'), QString(c.json)) << "text '" << c.text << "'";
}

TEST(SysFuncText, Padding) {
    EXPECT_EQ(sg_CentreText("  AB", 8), "  AB  ");
    EXPECT_EQ(sg_CentreText("ABCDEFGH", 8), "ABCDEFGH");
    EXPECT_EQ(sg_CentreText("AB", 7), "  AB  ");
    EXPECT_EQ(sg_PadLeft("7", '0', 3), "007");
    // The width is a minimum: a text that is already longer comes back whole.
    EXPECT_EQ(sg_PadLeft("1234", '0', 3), "1234");
    EXPECT_EQ(sg_PadRight("AB", '.', 5), "AB...");
    EXPECT_EQ(sg_PadRight("ABCDEF", '.', 5), "ABCDEF");
}

TEST(SysFuncText, TextToFloat) {
    // The whole text must be a number, or the result is 0 and no error is raised. Even the leading
    // blank of " 12" is enough for that.
    const std::pair<const char*, double> cases[] = {
        {" 12", 0}, {"-12.50", -12.5}, {"", 0}, {"   ", 0}, {"12a", 0}, {"1,5", 0}, {"3.25", 3.25}, {"1.2.3", 0}, {"-", 0},
    };
    for (const auto& [t, v] : cases) EXPECT_DOUBLE_EQ(sg_TextToFloat(t), v) << "text '" << t << "'";
}

// A tie goes to the even digit: 2.5 gives 2 but 3.5 gives 4. 0.125 and 0.375 are exact in binary
// and so are real ties. The sign of decimals makes no difference: -2 rounds to two places, as 2
// does.
TEST(SysFuncText, RoundToIsBankersRounding) {
    const struct {
        int decimals;
        double value, expected;
    } cases[] = {
        {2, 0.125, 0.12}, {0, 2.5, 2}, {0, 3.5, 4}, {-2, 0.125, 0.12}, {2, 0.375, 0.38}, {2, -0.125, -0.12},
        {1, 12.34, 12.3}, {3, 1.23456, 1.235}, {0, -2.5, -2}, {2, 10.0, 10.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(sg_RoundTo(c.decimals, c.value), c.expected) << c.value << " to " << c.decimals << " places";
    EXPECT_THROW(sg_RoundTo(21, 1.0), std::invalid_argument);
    EXPECT_NO_THROW(sg_RoundTo(-20, 1.0));
}

TEST(SysFuncText, ClearFolderDeletesFilesOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir d(dir.path());
    d.mkdir("sub");
    for (const char* f : {"a.txt", "b.log", "sub/keep.txt"}) {
        // Declared inside the loop, so each file is closed again before the folder is cleared.
        QFile file(d.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    sg_ClearFolder(dir.path() + "/");
    EXPECT_FALSE(d.exists("a.txt"));
    EXPECT_FALSE(d.exists("b.log"));
    EXPECT_TRUE(d.exists("sub/keep.txt")) << "sub-folders are left alone";
}

}  // namespace
