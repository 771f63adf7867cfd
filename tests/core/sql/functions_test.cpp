// The SQL Server functions, collation and LIKE of the embedded engine,
// called straight on an SQLite handle.
#include "core/sql/FunctionSupport.h"
#include "core/sql/SqlServerFunctions.h"

#include <QDateTime>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Every test opens its own database in memory, so several tests can create a table t without
// meeting each other's.
class Functions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        char* err = nullptr;
        // err may still be null after a failure, and a null pointer must not be streamed as text,
        // hence the empty string.
        ASSERT_EQ(brt::sql::registerSqlServerFunctions(db_, &err), SQLITE_OK) << (err ? err : "");
    }
    // sqlite3_close refuses to close while a statement is open, so each prepared statement must be
    // finalized first.
    void TearDown() override { sqlite3_close(db_); }

    // The first column of the first row as text: NULL, numbers as SQLite
    // gives them, or "ERROR: <message>".
    QString eval(const QString& expr) {
        sqlite3_stmt* st = nullptr;
        // The expression goes straight after SELECT, so it may bring its own FROM clause, as in
        // "count(*) FROM t". The bytes need a named variable because prepare reads them through a
        // pointer.
        const QByteArray sql = ("SELECT " + expr).toUtf8();
        // A misspelt column fails here, before any row is read; a value that cannot be converted
        // fails in the step below. Both come back in the same ERROR form, so the tables need not
        // tell them apart.
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            return "ERROR: " + QString::fromUtf8(sqlite3_errmsg(db_));
        QString out;
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) {
            // The message is fetched before the statement is finalized, while it still belongs to
            // this failure.
            out = "ERROR: " + QString::fromUtf8(sqlite3_errmsg(db_));
        } else {
            // The type is asked before the value, because reading a column as text would make NULL
            // and empty text look alike.
            switch (sqlite3_column_type(st, 0)) {
            case SQLITE_NULL: out = "NULL"; break;
            case SQLITE_INTEGER: out = QString::number(sqlite3_column_int64(st, 0)); break;
            // Fifteen significant digits hide the binary tail of a double, so 2.68 prints as 2.68.
            // A whole number held as a double prints without a point, so cases that care about the
            // type ask typeof.
            case SQLITE_FLOAT: out = QString::number(sqlite3_column_double(st, 0), 'g', 15); break;
            case SQLITE_BLOB:
                out = "x'" + QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0)).toHex() + "'";
                break;
            default: out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            }
        }
        sqlite3_finalize(st);
        return out;
    }

    // A failed ASSERT leaves this helper only, not the test that called it, so the test goes on
    // without the table.
    void exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_); }

    struct Case {
        const char* expr;
        const char* expected;
    };
    // Each case is tried even after a failure, and the message repeats the group and the SELECT,
    // so one run shows all that differ.
    void check(const char* group, std::initializer_list<Case> cases) {
        for (const auto& c : cases)
            EXPECT_EQ(eval(QString::fromUtf8(c.expr)).toStdString(), std::string(c.expected))
                << group << ": SELECT " << c.expr;
    }

    sqlite3* db_ = nullptr;
};

TEST_F(Functions, TextFunctions) {
    check("ISNULL", {{"brt_isnull(NULL, 'x')", "x"}, {"brt_isnull('a', 'x')", "a"}, {"brt_isnull(NULL, NULL)", "NULL"}});
    // Characters are counted, not bytes: the four letters of the last case take seven bytes in
    // UTF-8. A number is measured by its digits.
    check("LEN ignores trailing blanks only",
          {{"brt_len('ab  ')", "2"}, {"brt_len('  ab')", "4"}, {"brt_len('')", "0"}, {"brt_len(NULL)", "NULL"},
           {"brt_len(12345)", "5"}, {"brt_len('żółw')", "4"}});
    // Two bytes for each character, and trailing blanks count here: 'ab ' gives 3 x 2 = 6. A blob
    // counts its own bytes.
    check("DATALENGTH counts nvarchar bytes",
          {{"brt_datalength('abc')", "6"}, {"brt_datalength('ab ')", "6"}, {"brt_datalength(x'010203')", "3"},
           {"brt_datalength(NULL)", "NULL"}});
    // A length beyond the text gives the whole text and zero gives empty text, but a negative
    // length is an error, not an empty result.
    check("LEFT and RIGHT",
          {{"brt_left('abcdef', 3)", "abc"}, {"brt_left('ab', 5)", "ab"}, {"brt_right('abcdef', 2)", "ef"},
           {"brt_right('ab', 0)", ""}, {"brt_left(NULL, 2)", "NULL"},
           {"brt_left('abc', -1)", "ERROR: Invalid length parameter passed to the left function."}});
    // A start position moves the search but not the count: from position 4 in 'abcabc' the next c
    // is still reported as 6. A start of 0 works like 1, and one past the end finds nothing.
    check("CHARINDEX is 1-based, case-insensitive, 0 when absent",
          {{"brt_charindex('c', 'abcabc')", "3"}, {"brt_charindex('C', 'abcabc')", "3"},
           {"brt_charindex('c', 'abcabc', 4)", "6"}, {"brt_charindex('bc', 'abcabc', 0)", "2"},
           {"brt_charindex('z', 'abc')", "0"}, {"brt_charindex('', 'abc')", "0"}, {"brt_charindex('a', NULL)", "NULL"},
           {"brt_charindex('c', 'abc', 9)", "0"}});
    // Zero repeats give empty text, a negative count gives NULL.
    check("REPLICATE", {{"brt_replicate('ab', 3)", "ababab"}, {"brt_replicate('x', 0)", ""}, {"brt_replicate('x', -1)", "NULL"}});
    // quote proves that the result for NULL is empty text and not NULL, which concatenation with
    // || would give. typeof shows that two numbers are joined as text, not added.
    check("CONCAT treats NULL as empty",
          {{"brt_concat('a', NULL, 'b', 1, 2.5)", "ab12.5"}, {"brt_concat(NULL, NULL)", ""}, {"brt_concat('x')", "x"},
           {"quote(brt_concat(NULL))", "''"}, {"brt_concat('ab', 12, -3, NULL)", "ab12-3"}, {"typeof(brt_concat(1, 2))", "text"},
           {"brt_concat('é', 1, 'a')", "é1a"}, {"brt_concat(x'41', 'b')", "Ab"}});
    // Without further arguments the width is 10 with no decimals, so 123 gets seven blanks in
    // front. Decimals give way to the width: 123.456 with two needs six places, has five and
    // becomes 123.5. When the whole part does not fit either, stars fill the width.
    check("STR right-aligns and rounds half away from zero",
          {{"brt_str(123.45)", "       123"}, {"brt_str(123.45, 6, 1)", " 123.5"}, {"brt_str(2.5, 3)", "  3"},
           {"brt_str(-2.5, 3)", " -3"}, {"brt_str(12345, 3)", "***"}, {"brt_str(123.456, 5, 2)", "123.5"},
           {"brt_str(0.5, 1)", "1"}, {"brt_str(NULL)", "NULL"}});
}

TEST_F(Functions, CastAndConvert) {
    // The optional third argument names the type the value had, since a date arrives as plain
    // text. As datetime, '20240305' becomes the day number 45354, and 18:00 rounds it up to 45355;
    // as date the same cast is refused. Fractions are cut towards zero for int, so -12.7 gives
    // -12, while decimal rounds. The int limit is 2147483647, so 2147483648 overflows. A varchar
    // without a length keeps 30 characters.
    check("CAST",
          {{"brt_cast('abcdef', 'nvarchar(3)')", "abc"}, {"brt_cast(12, 'varchar(10)')", "12"},
           {"typeof(brt_cast('12', 'int'))", "integer"}, {"brt_cast(' 12 ', 'int')", "12"},
           {"brt_cast('09', 'int', 'varchar')", "9"}, {"brt_cast('123456789', 'bigint')", "123456789"},
           {"brt_cast('1234567890', 'int')", "1234567890"},
           {"brt_cast('2147483648', 'int')", "ERROR: The conversion of the varchar value '2147483648' overflowed an int column."},
           {"brt_cast('300', 'tinyint')", "ERROR: The conversion of the varchar value '300' overflowed an tinyint column."},
           {"brt_cast('20240305', 'int', 'datetime')", "45354"}, {"brt_cast('20240305 18:00', 'int', 'datetime')", "45355"},
           {"brt_cast('20240305', 'int', 'date')", "ERROR: Explicit conversion from data type date to int is not allowed."}, {"brt_cast('-12', 'int')", "-12"}, {"brt_cast('', 'int')", "0"},
           {"brt_cast('abc', 'int')", "ERROR: Conversion failed when converting the varchar value 'abc' to data type int."},
           {"brt_cast(12.7, 'int')", "12"}, {"brt_cast(-12.7, 'int')", "-12"}, {"brt_cast(2.675, 'decimal(10,2)')", "2.68"},
           {"brt_cast('2024-03-05 10:11:12', 'date')", "2024/03/05"},
           {"brt_cast('2024/03/05', 'datetime')", "2024/03/05"}, {"brt_cast(3, 'bit')", "1"},
           {"brt_cast(NULL, 'int')", "NULL"},
           {"brt_len(brt_cast(brt_replicate('x', 40), 'varchar'))", "30"}, {"typeof(brt_cast('1.5', 'float'))", "real"}});
    // The style is applied first and the length cuts afterwards: style 120 in varchar(10) keeps
    // just the date, and eight characters of 2024/03/05 leave 2024/03/. Style 121 writes .5
    // seconds as .500.
    check("CONVERT date styles",
          {{"brt_convert('varchar(20)', '2024/03/05 14:07:09', 101)", "03/05/2024"},
           {"brt_convert('varchar(20)', '2024/03/05 14:07:09', 103)", "05/03/2024"},
           {"brt_convert('varchar(20)', '2024/03/05 14:07:09', 111)", "2024/03/05"},
           {"brt_convert('varchar(20)', '2024/03/05 14:07:09', 112)", "20240305"},
           {"brt_convert('varchar(20)', '2024/03/05 14:07:09', 108)", "14:07:09"},
           {"brt_convert('varchar(20)', '2024/03/05 14:07:09', 120)", "2024-03-05 14:07:09"},
           {"brt_convert('varchar(30)', '2024/03/05 14:07:09.5', 121)", "2024-03-05 14:07:09.500"},
           {"brt_convert('varchar(20)', '2024/03/05 14:07:09', 23)", "2024-03-05"},
           {"brt_convert('varchar(10)', '2024/03/05 14:07:09', 120)", "2024-03-05"},
           {"brt_convert('varchar(10)', '2024-03-05', 103)", "05/03/2024"},
           {"brt_convert('nvarchar(8)', '20240305', 111)", "2024/03/"}});
    // For text to date the style tells the order of day and month: 05/03/2024 under 103 and
    // 03/05/2024 under 101 are the same day. 30 February is an error and does not roll over into
    // March.
    check("CONVERT without a style, and text to dates",
          {{"brt_convert('varchar', 42)", "42"}, {"brt_convert('int', '42')", "42"},
           {"brt_convert('datetime', '05/03/2024', 103)", "2024/03/05"},
           {"brt_convert('datetime', '03/05/2024', 101)", "2024/03/05"},
           {"brt_convert('date', '20240305', 112)", "2024/03/05"},
           {"brt_convert('date', '2024/02/30')", "ERROR: Conversion failed when converting date and/or time from character string."}});
}

TEST_F(Functions, DateArithmetic) {
    // A date without a time stays one when days or longer units are added, and gains a time when
    // hours are. A day the target month lacks becomes its last day: 2024/01/31 plus a month is
    // 2024/02/29. The count is cut to a whole number, so 1.9 adds one day. Dashes in the input
    // come back as slashes.
    check("DATEADD keeps the input's shape",
          {{"brt_dateadd('day', 1, '2024/02/28')", "2024/02/29"}, {"brt_dateadd('month', 1, '2024/01/31')", "2024/02/29"},
           {"brt_dateadd('yy', -1, '2024/02/29')", "2023/02/28"}, {"brt_dateadd('hh', 2, '2024/03/05')", "2024/03/05 02:00:00.000"},
           {"brt_dateadd('mi', 90, '2024/03/05 23:00:00')", "2024/03/06 00:30:00.000"},
           {"brt_dateadd('wk', 1, '2024-03-05')", "2024/03/12"}, {"brt_dateadd('qq', 1, '2024/11/30')", "2025/02/28"},
           {"brt_dateadd('d', 1.9, '2024/03/05')", "2024/03/06"}, {"brt_dateadd('day', NULL, '2024/03/05')", "NULL"},
           {"brt_dateadd('xx', 1, '2024/03/05')", "ERROR: 'xx' is not a recognized dateadd option."},
           {"brt_dateadd('day', 1, 'notadate')", "ERROR: Conversion failed when converting date and/or time from character string."}});
    // Elapsed time plays no part: 0.2 seconds across a full second count as 1, and nearly a whole
    // year within 2024 counts as 0. The last case crosses a leap February: 31 + 29 = 60.
    check("DATEDIFF counts boundaries crossed",
          {{"brt_datediff('year', '2023/12/31', '2024/01/01')", "1"}, {"brt_datediff('yy', '2024/01/01', '2024/12/31')", "0"},
           {"brt_datediff('month', '2024/01/31', '2024/02/01')", "1"},
           {"brt_datediff('day', '2024/03/05 23:59:59', '2024/03/06 00:00:00')", "1"},
           {"brt_datediff('day', '2024/03/06', '2024/03/05')", "-1"},
           {"brt_datediff('week', '2024/03/09', '2024/03/10')", "1"},  // Saturday to Sunday
           {"brt_datediff('week', '2024/03/10', '2024/03/16')", "0"},
           {"brt_datediff('hour', '2024/03/05 10:59:00', '2024/03/05 11:00:00')", "1"},
           {"brt_datediff('minute', '2024/03/05 10:00:59', '2024/03/05 10:01:00')", "1"},
           {"brt_datediff('second', '2024/03/05 10:00:00.900', '2024/03/05 10:00:01.100')", "1"},
           {"brt_datediff('quarter', '2024/03/31', '2024/04/01')", "1"}, {"brt_datediff('dd', NULL, '2024/01/01')", "NULL"},
           {"brt_datediff('day', '2024-01-01', '2024/03/01')", "60"}});
    // Sunday is day 1 and starts a new week. Week 1 of 2024 therefore ends on Saturday 6 January,
    // and the 7th is already in week 2. DATENAME gives the day without a leading zero.
    check("DATEPART and DATENAME",
          {{"brt_datepart('dw', '2024/03/10')", "1"}, {"brt_datepart('dw', '2024/03/09')", "7"},
           {"brt_datepart('wk', '2024/01/06')", "1"}, {"brt_datepart('wk', '2024/01/07')", "2"},
           {"brt_datepart('dy', '2024/12/31')", "366"}, {"brt_datepart('qq', '2024/08/01')", "3"},
           {"brt_datepart('hh', '2024/03/05 14:07:09')", "14"}, {"brt_datepart('month', '2024-03-05')", "3"},
           {"brt_datepart('year', '2024/03/05')", "2024"}, {"brt_datename('month', '2024/03/05')", "March"},
           {"brt_datename('dw', '2024/03/05')", "Tuesday"}, {"brt_datename('year', '2024/03/05')", "2024"},
           {"brt_datename('day', '2024/03/05')", "5"}});
}

TEST_F(Functions, GetdateIsLocalTime) {
    // A second of slack on either side allows for differences between the two clock readings, yet
    // is far too small to let UTC pass as local time where the two differ.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QString now = eval("brt_getdate()");
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    // The pattern includes the milliseconds, so a value without them does not parse and fails the
    // check below.
    const QDateTime got = QDateTime::fromString(now, "yyyy/MM/dd HH:mm:ss.zzz");
    ASSERT_TRUE(got.isValid()) << "GETDATE gave '" << now.toStdString() << "', not 'yyyy/mm/dd hh:mm:ss.mmm'";
    EXPECT_TRUE(got >= before && got <= after) << "GETDATE gave " << now.toStdString() << ", local time is "
                                               << before.toString(Qt::ISODate).toStdString();
    // Dates written by the program compare correctly with it as text.
    EXPECT_EQ(eval("'2000/01/01' < brt_getdate() AND brt_getdate() < '2999/12/31'"), "1");
}

TEST_F(Functions, FormatAndNumbers) {
    // '#' prints no zero of its own, so 0.5 gives .5, whereas each '0' holds a place. A negative
    // number that rounds to zero loses its sign: -0.001 gives 0.00.
    check("FORMAT numbers",
          {{"brt_format(1234567.891, 'N2')", "1,234,567.89"}, {"brt_format(-1234.5, 'N2')", "-1,234.50"},
           {"brt_format(0.125, 'N2')", "0.13"}, {"brt_format(1234.5, '#,##0.00')", "1,234.50"},
           {"brt_format(7, '0000')", "0007"}, {"brt_format(0.5, '#.##')", ".5"}, {"brt_format(42, 'D5')", "00042"},
           {"brt_format(1234.56, 'F1')", "1234.6"}, {"brt_format(12, 'N0')", "12"}, {"brt_format(NULL, 'N2')", "NULL"},
           {"brt_format(-0.001, '0.00')", "0.00"}});
    // Case matters in the pattern: MM is the month and mm the minute, HH runs to 24 and hh to 12,
    // so 14:07 becomes 02:07 PM. A single d has no leading zero.
    check("FORMAT dates",
          {{"brt_format('2024/03/05', 'yyyy/MM/dd')", "2024/03/05"}, {"brt_format('2024-03-05', 'dd MMM yyyy')", "05 Mar 2024"},
           {"brt_format('2024/03/05 14:07:09', 'HH:mm')", "14:07"}, {"brt_format('2024/03/05', 'dddd d MMMM')", "Tuesday 5 March"},
           {"brt_format('2024/03/05 14:07:09', 'hh:mm tt')", "02:07 PM"}});
    // 2.675 and 1.005 are held in a double as slightly less than they read, so rounding the raw
    // binary value would give 2.67 and 1. The decimal digits have to decide. Negative places round
    // before the point: 155 with -1 gives 160.
    check("ROUND half away from zero, third argument truncates",
          {{"brt_round(2.5, 0)", "3"}, {"brt_round(-2.5, 0)", "-3"}, {"brt_round(2.675, 2)", "2.68"},
           {"brt_round(1.005, 2)", "1.01"}, {"brt_round(1234.5678, -2)", "1200"}, {"brt_round(1234.5678, 2, 1)", "1234.56"},
           {"brt_round(-1234.5678, 2, 1)", "-1234.56"}, {"brt_round(155, -1)", "160"}, {"brt_round(154, -1)", "150"},
           {"brt_round(-155, -1)", "-160"}, {"brt_round(NULL, 2)", "NULL"}, {"brt_round(0.0049, 2)", "0"},
           {"typeof(brt_round(5, 2))", "integer"}});
    // The base sets the type of the result: the whole number 2 to the power -1 is cut to 0, while
    // 2.0 gives 0.5.
    check("CEILING and POWER",
          {{"brt_ceiling(1.2)", "2"}, {"brt_ceiling(-1.2)", "-1"}, {"brt_ceiling(5)", "5"}, {"brt_power(2, 10)", "1024"},
           {"brt_power(2, -1)", "0"}, {"brt_power(2.0, -1)", "0.5"}});
    // A lone minus or currency sign counts as numeric, so a 1 does not promise that the text can
    // be cast to a number.
    check("ISNUMERIC",
          {{"brt_isnumeric('12.5')", "1"}, {"brt_isnumeric('1,000')", "1"}, {"brt_isnumeric('abc')", "0"},
           {"brt_isnumeric('')", "0"}, {"brt_isnumeric('-')", "1"}, {"brt_isnumeric('$')", "1"}, {"brt_isnumeric('-$')", "1"}, {"brt_isnumeric('1-2')", "0"}, {"brt_isnumeric(NULL)", "0"}, {"brt_isnumeric(12)", "1"},
           {"brt_isnumeric('1e5')", "1"}, {"brt_isnumeric(' 12 ')", "1"}, {"brt_isnumeric('12a')", "0"}});
    // Two calls within one statement must differ, so the function may not be treated as constant.
    // GLOB respects case, so the identifier has to begin with a digit or a capital.
    check("NEWID", {{"length(brt_newid())", "36"}, {"brt_newid() <> brt_newid()", "1"},
                    {"brt_newid() GLOB '[0-9A-F]*-*-*-*-*'", "1"}});
}

// The collation one byte at a time: ASCII capitals folded, from the first
// byte above ASCII on Qt's case-insensitive comparison; the collation must
// order every pair of texts as this does, however it goes about it.
int collateByBytes(const QByteArray& a, const QByteArray& b) {
    // Shortening the lengths makes trailing blanks not count and needs no copy: 'ab  ' and 'ab'
    // both end up with length 2.
    int n1 = int(a.size()), n2 = int(b.size());
    while (n1 > 0 && a[n1 - 1] == ' ') --n1;
    while (n2 > 0 && b[n2 - 1] == ' ') --n2;
    const int n = std::min(n1, n2);
    int i = 0;
    for (; i < n; ++i) {
        unsigned char x = uchar(a[i]), y = uchar(b[i]);
        // Either text can end the byte rule. Everything before i is ASCII in both, so i is the
        // start of a character in both and the rest can be decoded from there.
        if (x >= 0x80 || y >= 0x80) break;
        // Folding goes down to small letters, not up, and that fixes where '_' (95) stands: before
        // 'a' (97), though it comes after 'A' (65).
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return x < y ? -1 : 1;
    }
    // The texts agree as far as the shorter one reaches, so the shorter sorts first.
    if (i == n) return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
    const int c = QString::fromUtf8(a.constData() + i, n1 - i).compare(QString::fromUtf8(b.constData() + i, n2 - i), Qt::CaseInsensitive);
    // QString::compare promises only the sign. The test compares exact values and negates them, so
    // the result is brought to -1, 0 or 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

TEST(Collation, OrdersEveryPairAsTheByteRuleDoes) {
    // Letters of both cases beside the characters that border them ('@',
    // '[', '`', '{'), digits, blanks and a letter above ASCII; pairs that
    // share long prefixes, so that words of eight bytes differ inside.
    const QStringList alphabet = {"a", "A", "z", "Z", "m", "M", "@", "[", "`", "{", "_", "0", "9", " ", "/", "Ä", "ä", "~"};
    // A fixed seed gives the same pairs on every run, so a failure can be repeated.
    std::uint64_t seed = 12345;
    const auto next = [&] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        // The shift leaves the upper 31 bits, which fit an int without going negative, so the
        // remainders taken from it are valid indexes.
        return int(seed >> 33);
    };
    int checked = 0;
    for (int round = 0; round < 20000; ++round) {
        QString base;
        // Lengths run from 0 to 19, so pairs fall short of, reach and pass eight and sixteen
        // bytes.
        const int len = next() % 20;
        for (int k = 0; k < len; ++k) base += alphabet[next() % alphabet.size()];
        // The second text starts as a copy; two independent texts would mostly differ within the
        // first characters and rarely test a long common prefix.
        QString other = base;
        // Change, case-swap or cut a character somewhere, or pad blanks.
        if (!other.isEmpty()) {
            const int at = next() % int(other.size());
            switch (next() % 4) {
            case 0: other[at] = alphabet[next() % alphabet.size()][0]; break;
            // Characters without case, such as '@', stay as they are, which gives a pair that must
            // compare equal.
            case 1: other[at] = other[at].isUpper() ? other[at].toLower() : other[at].toUpper(); break;
            case 2: other.truncate(at); break;
            default: other += QStringLiteral("  "); break;
            }
        }
        const QByteArray a = base.toUtf8(), b = other.toUtf8();
        const int want = collateByBytes(a, b);
        ASSERT_EQ(brt::sql::fn::collateBrt(nullptr, int(a.size()), a.constData(), int(b.size()), b.constData()), want)
            << "'" << a.toStdString() << "' against '" << b.toStdString() << "'";
        // Swapping the arguments must flip the sign; a sort or an index relies on both directions
        // agreeing.
        ASSERT_EQ(brt::sql::fn::collateBrt(nullptr, int(b.size()), b.constData(), int(a.size()), a.constData()), -want);
        ++checked;
    }
    EXPECT_EQ(checked, 20000);
}

TEST_F(Functions, CollationIgnoresCaseAndTrailingBlanks) {
    // The '_' case tells folding down from folding up: '_' sorts before a small a but after a
    // capital one. Accents are not folded, so Ä and A differ although Ä and ä are equal.
    check("BRT collation",
          {{"'abc' = 'ABC  ' COLLATE BRT", "1"}, {"'abc ' = 'abc' COLLATE BRT", "1"}, {"' abc' = 'abc' COLLATE BRT", "0"},
           {"'abc' < 'ABD' COLLATE BRT", "1"}, {"'ab' < 'abc' COLLATE BRT", "1"}, {"'Ärger' = 'ärger' COLLATE BRT", "1"},
           {"'abc' = 'abd' COLLATE BRT", "0"},
           // past a run of eight and more equal bytes
           {"'STOCKCODE-0001a' = 'STOCKCODE-0001A' COLLATE BRT", "1"}, {"'STOCKCODE-0001' < 'STOCKCODE-0002' COLLATE BRT", "1"},
           {"'Branch01Wh_x' < 'Branch01WhA' COLLATE BRT", "1"}, {"'Branch01' < 'Branch01x' COLLATE BRT", "1"},
           {"'Branch01  ' = 'BRANCH01' COLLATE BRT", "1"}, {"'Warehouse Ärger' = 'WAREHOUSE ärger' COLLATE BRT", "1"},
           {"'Warehouse Ärger' < 'Warehouse Ärgest' COLLATE BRT", "1"}, {"'Warehouse Ä' = 'Warehouse A' COLLATE BRT", "0"}});
    // The collation belongs to the column, so the queries below use it for sorting, equality and
    // DISTINCT without naming it.
    exec("CREATE TABLE t (name TEXT COLLATE BRT); INSERT INTO t VALUES ('beta'), ('Alpha'), ('alpha  '), ('Gamma'), ('BETA');");
    // Equal names have no order of their own, so rowid settles it: Alpha was inserted before
    // 'alpha  ', and beta before BETA.
    EXPECT_EQ(eval("group_concat(name, '|') FROM (SELECT name FROM t ORDER BY name, rowid)"), "Alpha|alpha  |beta|BETA|Gamma");
    EXPECT_EQ(eval("count(*) FROM t WHERE name = 'ALPHA'"), "2");
    EXPECT_EQ(eval("count(DISTINCT name) FROM t"), "3");
}

TEST_F(Functions, LikeFollowsSqlServer) {
    // Trailing blanks are forgiven in the text but not in the pattern. The case '%ab_' on 'abcabd'
    // needs a second try: the first ab leaves text over after the next character, so % has to
    // stretch to the second ab. A bracket or wildcard inside [ ] stands for itself.
    check("LIKE",
          {{"'abc' LIKE 'A%'", "1"}, {"'abc' LIKE 'a_c'", "1"}, {"'abc' LIKE '[a-c]bc'", "1"}, {"'dbc' LIKE '[a-c]bc'", "0"},
           {"'dbc' LIKE '[^a-c]bc'", "1"}, {"'bbc' LIKE '[^a-c]bc'", "0"}, {"'[x' LIKE '[[]x'", "1"}, {"'ax' LIKE '[[]x'", "0"},
           {"'50%' LIKE '50[%]'", "1"}, {"'505' LIKE '50[%]'", "0"}, {"'a_b' LIKE 'a[_]b'", "1"}, {"'axb' LIKE 'a[_]b'", "0"},
           {"'abc  ' LIKE 'abc'", "1"}, {"'abc' LIKE 'abc '", "0"}, {"'10%' LIKE '10!%' ESCAPE '!'", "1"},
           {"'10x' LIKE '10!%' ESCAPE '!'", "0"}, {"NULL LIKE 'a'", "NULL"}, {"'abc' LIKE '%'", "1"}, {"'' LIKE '%'", "1"},
           {"'abcabd' LIKE '%ab_'", "1"}, {"'abcabd' LIKE '%abc'", "0"}, {"'a]' LIKE 'a]'", "1"}, {"'ÄBC' LIKE 'äb%'", "1"},
           {"'B' LIKE '[abc]'", "1"}, {"'abc' NOT LIKE 'x%'", "1"}, {"'Cape Town' LIKE '%town%'", "1"}});
}

TEST_F(Functions, DoubleQuotesAlwaysNameSomething) {
    exec("CREATE TABLE t (\"Name\" TEXT); INSERT INTO t VALUES ('x');");
    // SQLite can take an unknown name in double quotes as a text literal. The misspelt column
    // would then return its own name as a value instead of the expected error.
    check("quoted names", {{"\"Name\" FROM t", "x"}, {"\"Nmae\" FROM t", "ERROR: no such column: Nmae"}});
}

TEST_F(Functions, SpidComesFromTheSessionTable) {
    EXPECT_EQ(eval("brt_spid()"), "NULL") << "no session number before the runtime sets one";
    // A temporary table is visible only to the connection that made it, so two connections can
    // each hold a brt_session with a different number.
    exec("CREATE TEMP TABLE brt_session (spid INTEGER); INSERT INTO brt_session VALUES (57);");
    EXPECT_EQ(eval("brt_spid()"), "57");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &other), SQLITE_OK);
    // SQLite functions belong to one connection, so the second handle needs its own registration.
    // The error text is optional: null is passed for it here.
    ASSERT_EQ(brt::sql::registerSqlServerFunctions(other, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "CREATE TEMP TABLE brt_session (spid INTEGER); INSERT INTO brt_session VALUES (58);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(other, "SELECT brt_spid()", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 58) << "each connection keeps its own session number";
    sqlite3_finalize(st);
    sqlite3_close(other);
    // Asked again after the other connection has used 58, to show that the number is not shared
    // between them.
    EXPECT_EQ(eval("brt_spid()"), "57");
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The result becomes the exit code, so a failed test makes the whole program report failure.
    return RUN_ALL_TESTS();
}
