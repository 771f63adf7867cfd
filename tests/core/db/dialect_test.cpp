// The contract of the embedded engine: SQL Server text in, rows (or the
// error) out, through makeConnection with the translation dialect on a
// database file. One table of cases per construct; each case runs on a fresh
// database. To add a construct, add a table and a TEST that runs it.
#include "core/db/Connection.h"
#include "core/db/ProcedureRegistry.h"
#include "core/sql/TsqlTranslator.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brt::db;

namespace {

// One row of a case table. The fields are plain C string pointers, so Case owns nothing: a text
// built at run time must stay alive in a local std::string until run() returns, as the tests that
// pass c_str() do. The setup and the text under test go to the same connection as two separate
// batches, which matters for what ends with a batch, such as a table variable.
struct Case {
    // Goes into the failure message beside the group name. It has no effect on the outcome, so it
    // should tell one case from its neighbours in the same table.
    const char* what;   // the construct, as the failure names it
    // Runs through the same translator as the batch under test, so it is T-SQL too, not SQLite
    // text. Its results are dropped, and an error in it is reported as a setup failure, whatever
    // the case expects.
    const char* setup;  // a batch run first ("" for none)
    // May hold several statements. Just the result that execute() returns is compared, the last
    // one, so a SELECT placed earlier in the batch checks that it runs but not what it gives. A
    // value from an earlier statement has to be carried into the last SELECT to be tested, for
    // example through a variable or a # table.
    const char* sql;    // the batch under test
    // Expected rows of the last result: columns split by \t, rows by \n
    // ("" for no rows); or "!" + a part of the expected error message.
    const char* expected;
};

// Turns one value into the text the tables are written in. NULL is tested first, because a null
// value can still carry a type and would otherwise print as that type's empty or zero form. As
// NULL becomes the word NULL, a text column holding those four letters would look the same, so a
// case should not rest on telling them apart.
QString cell(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Double:
        // Fifteen significant digits hide the noise of binary fractions: a sum of 0.1 and 0.2 held
        // as a double prints as 0.3. Trailing zeros go as well, so 2.50 reads 2.5 here, and a case
        // about scale has to turn the number into text in SQL, with CONCAT or CAST. Whole doubles
        // such as 4000000000 still print without an exponent at this precision.
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QByteArray:
        // Binary shows as 0x and upper-case hex, the way the server's own tools write it, so bytes
        // 01 and 02 give 0x0102.
        return QStringLiteral("0x") + QString::fromLatin1(v.toByteArray().toHex().toUpper());
    default:
        return v.toString();
    }
}

// Builds the text that is compared with Case::expected: a tab between cells, a line feed between
// rows, none at the end. Row order is part of the result, so a query of several rows needs an
// ORDER BY to be a stable case. No rows gives an empty text, and so does a single row with one
// empty string; a case about an empty string should show it beside another column, as the one for
// DEFAULT does with "N\t".
QString rowsText(const ResultSet& rs) {
    QStringList rows;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c) cells << cell(rs.value(r, c));
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows.join(QLatin1Char('\n'));
}

// Fixture for the whole suite. googletest builds a new one for each TEST_F, so every test starts
// with an empty directory and two tests may use the same file name, as shared.db shows. Within one
// test the files persist until the end, which is what lets a test open a second connection on a
// database or reopen it.
class Dialect : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so an unusable temporary
    // directory shows as this one failure and not as a run of errors from every open().
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Returns an open connection that the caller owns; two calls with one name give two
    // connections on the same file. Errors are not caught here: inside run() a DbError from this
    // call leaves the whole table and fails the test, unlike an error from a setup or a statement,
    // which costs one case.
    std::unique_ptr<Connection> open(const QString& file) {
        ConnectParams p;
        p.transport = TransportKind::Sqlite;
        // The Translation dialect is what makes the embedded engine accept T-SQL. The transport
        // says where the data lives, the dialect how the text is read, and the suite needs both
        // set.
        p.dialect = DialectKind::Translation;
        p.database = dir_.filePath(file);
        auto c = makeConnection(p);
        c->open();
        return c;
    }

    // Drives one table. Each case gets its own database file, so nothing it creates can reach the
    // next. The checks are the non-fatal kind: a failing case is reported and the loop goes on, so
    // one run shows the state of a whole table.
    void run(const char* group, const std::vector<Case>& cases) {
        int n = 0;
        for (const Case& c : cases) {
            // The file is named after the group and a running number, so the third case of "top"
            // uses top-3.db. Two run() calls in one test share dir_, so their group names must
            // differ; a repeated name would reopen the earlier call's databases with their tables
            // still in them. The number moves on before the setup runs, so a failed setup does not
            // shift the names after it.
            auto conn = open(QStringLiteral("%1-%2.db").arg(QString::fromLatin1(group)).arg(++n));
            const QString setup = QString::fromUtf8(c.setup);
            if (!setup.isEmpty()) {
                try {
                    conn->execute(setup);
                } catch (const DbError& e) {
                    ADD_FAILURE() << group << " / " << c.what << ": the setup failed: " << e.message().toStdString();
                    // Without its setup the statement would fail for another reason, or meet an
                    // expected error by accident, so the case ends here after one clear message.
                    continue;
                }
            }
            const QString want = QString::fromUtf8(c.expected);
            QString got;
            bool failed = false;
            try {
                // Rendering is inside the try as well, so a DbError raised while the rows are read
                // counts as the statement's failure. Other exception types are not caught and end
                // the test.
                got = rowsText(conn->execute(QString::fromUtf8(c.sql)));
            } catch (const DbError& e) {
                failed = true;
                got = e.message();
            }
            // A leading exclamation mark turns the expectation from rows into an error. It follows
            // that a case cannot expect rows whose text begins with that mark.
            if (want.startsWith(QLatin1Char('!'))) {
                // Both halves are needed: a batch that succeeds with rows containing the wanted
                // words must not pass. The match is a case-sensitive part of the message, so a
                // case may quote just the piece it cares about, such as "duplicate key", or the
                // whole sentence down to its full stop when the exact wording is the point.
                EXPECT_TRUE(failed && got.contains(want.mid(1)))
                    << group << " / " << c.what << ": " << c.sql << "\n  expected an error containing: " << want.mid(1).toStdString()
                    << "\n  but " << (failed ? "the error was: " : "it gave rows: ") << got.toStdString();
            } else {
                EXPECT_FALSE(failed) << group << " / " << c.what << ": " << c.sql << "\n  failed: " << got.toStdString();
                // After a failure got holds the error message, so comparing it with the expected
                // rows would add a second, misleading report.
                if (!failed) {
                    EXPECT_EQ(want.toStdString(), got.toStdString()) << group << " / " << c.what << ": " << c.sql;
                }
            }
        }
    }

    // Removes the directory and its database files when the fixture is destroyed. Connections made
    // in a test are locals of the body or of run(), so they are gone before this member is.
    QTemporaryDir dir_;
};

// A small stock company: two branches, a few items with balances.
const char* const kStock =
    "CREATE TABLE [dbo].[STKMaster] ([RecID] int IDENTITY(1, 1) NOT NULL, [CO] nvarchar(2) NOT NULL, "
    "[StockCode] nvarchar(20) NOT NULL, [Description1] nvarchar(40) NULL, [Category1] nvarchar(10) NULL, "
    "[SellPrice] float DEFAULT 0 NOT NULL) ;\r\n"
    "ALTER TABLE [dbo].[STKMaster] ADD CONSTRAINT [STKMaster_idx00] PRIMARY KEY CLUSTERED ([RecID] ASC) ;\r\n"
    "CREATE TABLE [dbo].[STKBalances] ([RecID] int IDENTITY(1, 1) NOT NULL, [CO] nvarchar(2) NOT NULL, "
    "[Branch] nvarchar(2) NOT NULL, [StockCode] nvarchar(20) NOT NULL, [Onhand] float DEFAULT 0 NOT NULL) ;\r\n"
    "INSERT INTO STKMaster (CO, StockCode, Description1, Category1, SellPrice) VALUES ('01', 'A100', N'Widget', 'HW', 12.5) ;\r\n"
    "INSERT INTO STKMaster (CO, StockCode, Description1, Category1, SellPrice) VALUES ('01', 'B200', N'Bolt', 'HW', 0.75) ;\r\n"
    "INSERT INTO STKMaster (CO, StockCode, Description1, Category1, SellPrice) VALUES ('01', 'C300', N'Cable', NULL, 99) ;\r\n"
    "INSERT INTO STKMaster (CO, StockCode, Description1, Category1, SellPrice) VALUES ('02', 'A100', N'Other company', 'X', 1) ;\r\n"
    "INSERT INTO STKBalances (CO, Branch, StockCode, Onhand) VALUES ('01', '01', 'A100', 10) ;\r\n"
    "INSERT INTO STKBalances (CO, Branch, StockCode, Onhand) VALUES ('01', '02', 'A100', 5) ;\r\n"
    "INSERT INTO STKBalances (CO, Branch, StockCode, Onhand) VALUES ('01', '01', 'B200', 0) ;\r\n";

// Most tables from here on use kStock: four STKMaster rows, three in company 01 and a second A100
// in company 02, and three STKBalances rows in company 01, with A100 in branches 01 and 02 and
// B200 with nothing on hand. C300 has no balance and no category. A join that forgets CO therefore
// gives a different count, and the missing rows exercise NULL.
TEST_F(Dialect, HintsNamesAndLiterals) {
    // The counts tell the joins apart. With CO = '01' and a LEFT JOIN, A100 gives two rows, B200
    // one and C300 one without a match, so 4. The dbo. case joins on the code alone over both
    // companies: A100 twice for each company and B200 once, so 5. The alias written as Total =
    // SUM(SellPrice) must be read as a name and not as a comparison; the sum is 12.5 + 0.75 + 99 =
    // 112.25. The semicolon inside the quoted literal must not split the batch.
    run("names", {
        {"NOLOCK in joins", kStock,
         "SELECT T0.StockCode, SUM(T1.Onhand) FROM STKMaster T0 WITH (NOLOCK) INNER JOIN STKBalances T1 WITH (NOLOCK) "
         "ON T1.CO = T0.CO AND T1.StockCode = T0.StockCode WHERE T0.CO = '01' GROUP BY T0.StockCode ORDER BY T0.StockCode",
         "A100\t15\nB200\t0"},
        {"(NOLOCK) and (with NOLOCK)", kStock,
         "SELECT COUNT(*) FROM STKMaster T0 (NOLOCK) LEFT OUTER JOIN STKBalances T1 (with NOLOCK) ON T1.StockCode = T0.StockCode "
         "WHERE T0.CO = '01'",
         "4"},
        {"brackets, names beginning with a digit", "CREATE TABLE [Ageing] ([Account] nvarchar(10), [7Days] float, [90DaysP] float)",
         "INSERT INTO [Ageing] ([Account], [7Days], [90DaysP]) VALUES ('D1', 10, 2.5) ; SELECT [7Days] + [90DaysP] AS [Total] FROM [dbo].[Ageing]",
         "12.5"},
        {"dbo. and [dbo]. prefixes", kStock, "SELECT COUNT(*) FROM dbo.STKMaster T0 JOIN [dbo].[STKBalances] T1 ON T1.StockCode = T0.StockCode",
         "5"},
        {"N'' literals", kStock, "SELECT StockCode FROM STKMaster WHERE Description1 = N'Bolt'", "B200"},
        {"quotes inside literals", "CREATE TABLE t (a nvarchar(20))", "INSERT INTO t (a) VALUES (N'O''Brien; Ltd') ; SELECT a FROM t",
         "O'Brien; Ltd"},
        {"T-SQL column alias name = expr", kStock, "SELECT Total = SUM(SellPrice) FROM STKMaster WHERE CO = '01'", "112.25"},
    });
}

// SQLite has LIMIT at the end of a query where T-SQL has TOP at its front, so the row limit has to
// end up on the right SELECT, after that SELECT's own ordering.
TEST_F(Dialect, TopAndOrder) {
    // In the correlated case the order is by Onhand, so A100 picks branch 02 with 5 before branch
    // 01 with 10, and C300, without balances, gives NULL. In the UNION case TOP 1 belongs to the
    // first member alone while ORDER BY 1 sorts the whole; a limit over the whole union would lose
    // the Z row. That member has no order of its own, so the expected A100 is the first row
    // inserted. OFFSET 1 FETCH 1 over A100, B200, C300 leaves B200.
    run("top", {
        {"TOP n", kStock, "SELECT TOP 2 StockCode FROM STKMaster WHERE CO = '01' ORDER BY SellPrice DESC", "C300\nA100"},
        {"TOP (n)", kStock, "SELECT TOP(1) StockCode FROM STKMaster ORDER BY SellPrice", "B200"},
        {"TOP in a correlated sub-query", kStock,
         "SELECT T0.StockCode, (SELECT TOP (1) T1.Branch FROM STKBalances T1 WHERE T1.StockCode = T0.StockCode ORDER BY T1.Onhand) "
         "FROM STKMaster T0 WHERE T0.CO = '01' ORDER BY T0.StockCode",
         "A100\t02\nB200\t01\nC300\tNULL"},
        {"TOP in a UNION member", kStock,
         "SELECT TOP 1 StockCode FROM STKMaster WHERE CO = '01' UNION ALL SELECT 'Z' ORDER BY 1", "A100\nZ"},
        {"OFFSET FETCH", kStock,
         "SELECT StockCode FROM STKMaster WHERE CO = '01' ORDER BY StockCode OFFSET 1 ROWS FETCH NEXT 1 ROWS ONLY", "B200"},
    });
}

// Text functions whose SQLite namesakes are absent or count differently. Most cases need no table,
// so their setup is empty and the batch is a bare SELECT of expressions.
TEST_F(Dialect, TextFunctions) {
    // LEN drops trailing blanks while DATALENGTH counts bytes, two to an nvarchar character, so
    // N'ab  ' is 8. STR(12.5, 8, 2) pads 12.50 to eight places with three blanks, and STR(3) uses
    // the default width of ten. In the IIF case C300 has a NULL category, so the comparison is
    // unknown and the else branch gives the dash. The CONCAT('N', 3) case builds its format at run
    // time, so the format cannot be resolved while translating.
    run("text", {
        {"ISNULL", kStock, "SELECT ISNULL(Category1, 'none') FROM STKMaster WHERE StockCode = 'C300'", "none"},
        {"ISNULL of an empty sum", kStock, "SELECT ISNULL(SUM(Onhand), 0) FROM STKBalances WHERE StockCode = 'Q'", "0"},
        {"COALESCE", "", "SELECT COALESCE(NULL, NULL, 'x')", "x"},
        {"LEN ignores trailing blanks", "", "SELECT LEN('ab  '), LEN(''), LEN(NULL)", "2\t0\tNULL"},
        {"DATALENGTH counts bytes of nvarchar", "", "SELECT DATALENGTH(N'ab  ')", "8"},
        {"LEFT and RIGHT", "", "SELECT LEFT('abcdef', 2), RIGHT('abcdef', 3), LEFT('ab', 5)", "ab\tdef\tab"},
        {"SUBSTRING", "", "SELECT SUBSTRING('1985/03/17', 6, 5)", "03/17"},
        {"CHARINDEX, also from a position", "", "SELECT CHARINDEX('b', 'abcabc'), CHARINDEX('b', 'abcabc', 3), CHARINDEX('z', 'abc')",
         "2\t5\t0"},
        {"CHARINDEX is case-insensitive", "", "SELECT CHARINDEX('B', 'abc')", "2"},
        {"REPLICATE as zero padding", "", "SELECT RIGHT(CONCAT(REPLICATE('0', 2), 7), 2)", "07"},
        {"STR right-aligns", "", "SELECT STR(12.5, 8, 2), STR(3)", "   12.50\t         3"},
        {"CONCAT treats NULL as empty", "", "SELECT CONCAT('a', NULL, 'b', 1)", "ab1"},
        {"+ stays arithmetic", "", "SELECT 1 + 2, '5' + 1", "3\t6"},
        {"LTRIM RTRIM UPPER LOWER", "", "SELECT RTRIM(LTRIM('  x  ')), UPPER('ab'), LOWER('AB')", "x\tAB\tab"},
        {"IIF", kStock, "SELECT IIF(Category1 > '', Category1, '-') FROM STKMaster WHERE CO = '01' ORDER BY StockCode", "HW\nHW\n-"},
        {"FORMAT with N2 and a pattern", "", "SELECT FORMAT(1234.5, 'N2'), FORMAT(7, '0000')", "1,234.50\t0007"},
        {"FORMAT with CONCAT('N', n)", "", "SELECT FORMAT(2.5, CONCAT('N', 3))", "2.500"},
    });
}

// Rounding, casts and the mixed comparison of numbers with numeric text, which SQLite decides by
// storage class when no column type steps in.
TEST_F(Dialect, NumbersAndCasts) {
    // ROUND(1.005, 2) must be 1.01, although the nearest binary double lies just under 1.005 and
    // would round down; the literal counts as the decimal it is written as. In the HAVING case
    // SQLite alone would rank every number below every text, so SUM(Onhand) > '0' would hold for
    // no group; read as numbers, A100 with 15 passes and B200 with 0 does not. Likewise Onhand >
    // '4.5' must find 10 and 5, where text order would put '10' first.
    run("numbers", {
        {"ROUND halves away from zero", "", "SELECT ROUND(2.5, 0), ROUND(-2.5, 0), ROUND(1.005, 2)", "3\t-3\t1.01"},
        {"ROUND with a third argument truncates", "", "SELECT ROUND(2.789, 2, 1), ROUND(2.789, 2, 0)", "2.78\t2.79"},
        {"CEILING FLOOR POWER ABS", "", "SELECT CEILING(1.2), FLOOR(1.8), POWER(2, 10), ABS(-3)", "2\t1\t1024\t3"},
        {"CAST to nvarchar(n) cuts to n", "", "SELECT CAST('abcdef' AS nvarchar(3)), CAST(12 AS varchar(10))", "abc\t12"},
        {"CAST to int truncates", "", "SELECT CAST(12.7 AS int), CAST('42' AS int)", "12\t42"},
        {"CAST to decimal(p,s) rounds to s", "", "SELECT CAST(1.23456789 AS decimal(18, 6))", "1.234568"},
        {"CONVERT without a style is CAST", "", "SELECT CONVERT(nvarchar(2), 'abc'), CONVERT(int, '7')", "ab\t7"},
        {"ISNUMERIC", "", "SELECT ISNUMERIC('12.5'), ISNUMERIC('x1')", "1\t0"},
        {"integer division", "", "SELECT 7 / 2, 7 / 2.0", "3\t3.5"},
        {"an aggregate against a number written as text", kStock,
         "SELECT StockCode FROM STKBalances GROUP BY StockCode HAVING SUM(Onhand) > '0' ; ", "A100"},
        {"a numeric column against a number written as text", kStock,
         "SELECT COUNT(*) FROM STKBalances WHERE Onhand > '4.5' AND CO = '01'", "2"},
    });
}

// Dates that arrive as text. The suite's own form is yyyy/MM/dd, which sorts as text in date
// order, so the cases check both the conversion styles and that results keep this form.
TEST_F(Dialect, Dates) {
    // DATEADD of 30 days to 2024/02/15 uses 14 days to reach 29 February and 16 more, so
    // 2024/03/16; one month after 31 January is cut to 29 February. DATEDIFF counts boundaries
    // crossed: 31 January to 1 February is one month, and New Year's Eve to New Year's Day one
    // year. In the CAST to DATE case the time must go, since '2024/03/05 10:11:12' sorts after the
    // upper bound '2024/03/05'; with it gone the condition is true for all 4 STKMaster rows.
    run("dates", {
        {"CONVERT style 101", "", "SELECT CONVERT(varchar(10), CAST('2024/03/05' AS datetime), 101)", "03/05/2024"},
        {"CONVERT style 103", "", "SELECT CONVERT(varchar(10), CAST('2024-03-05' AS datetime), 103)", "05/03/2024"},
        {"CONVERT style 111", "", "SELECT CONVERT(varchar(10), CAST('2024-03-05 10:11:12' AS datetime), 111)", "2024/03/05"},
        {"CONVERT style 112", "", "SELECT CONVERT(varchar(8), CAST('2024/03/05' AS datetime), 112)", "20240305"},
        {"CONVERT style 108", "", "SELECT CONVERT(varchar(8), CAST('2024/03/05 10:11:12' AS datetime), 108)", "10:11:12"},
        {"CONVERT style 120", "", "SELECT CONVERT(varchar(19), CAST('2024/03/05 10:11:12' AS datetime), 120)", "2024-03-05 10:11:12"},
        {"CONVERT style 121", "", "SELECT CONVERT(varchar(23), CAST('2024/03/05 10:11:12' AS datetime), 121)", "2024-03-05 10:11:12.000"},
        {"CONVERT style 23", "", "SELECT CONVERT(varchar(10), CAST('2024/03/05' AS datetime), 23)", "2024-03-05"},
        {"DATEADD", "", "SELECT CONVERT(varchar(10), DATEADD(day, 30, '2024/02/15'), 111), CONVERT(varchar(10), DATEADD(mm, 1, '2024/01/31'), 111)",
         "2024/03/16\t2024/02/29"},
        {"DATEDIFF counts boundaries", "",
         "SELECT DATEDIFF(day, '2024/01/31', '2024/03/01'), DATEDIFF(month, '2024/01/31', '2024/02/01'), DATEDIFF(yy, '2023/12/31', '2024/01/01')",
         "30\t1\t1"},
        {"DATENAME and DATEPART", "", "SELECT DATENAME(weekday, '2024/03/05'), DATENAME(month, '2024/03/05'), DATEPART(dw, '2024/03/03')",
         "Tuesday\tMarch\t1"},
        {"YEAR MONTH DAY", "", "SELECT YEAR('2024/03/05'), MONTH('2024/03/05'), DAY('2024/03/05')", "2024\t3\t5"},
        {"CAST to DATE keeps the suite's text", kStock,
         "SELECT COUNT(*) FROM STKMaster WHERE CAST('2024/03/05 10:11:12' AS DATE) BETWEEN '2024/03/01' AND '2024/03/05'", "4"},
        {"dates compare as the suite's text", kStock,
         "SELECT COUNT(*) FROM STKMaster WHERE '2024/03/05' BETWEEN '2024/03/01' AND '2024/03/31'", "4"},
    });
}

// The server's default collation ignores case and trailing blanks in comparisons, where SQLite
// compares bytes. These cases pin the rule on columns; the textrule table further down does the
// same for expressions.
TEST_F(Dialect, ComparisonFollowsTheServerCollation) {
    // 'a100  ' finds A100 in both companies, so 2. For c < 'B' over b, A and a, byte order would
    // let through just A; ignoring case gives A and a. The two LIKE class cases treat [[] as a
    // literal bracket and [^[] as anything but one; as the last result alone is compared, the
    // first SELECT there checks that the pattern is accepted. With ESCAPE '!' the percent sign
    // after 50 is a character, so 500 does not match.
    run("collation", {
        {"= ignores case and trailing blanks on text columns", kStock,
         "SELECT COUNT(*) FROM STKMaster WHERE StockCode = 'a100  '", "2"},
        {"IN and GROUP BY ignore case", "CREATE TABLE t (c nvarchar(10)) ; INSERT INTO t VALUES ('abc') ; INSERT INTO t VALUES ('ABC  ')",
         "SELECT COUNT(*) FROM t WHERE c IN ('Abc') ; SELECT COUNT(*) FROM (SELECT c FROM t GROUP BY c) x", "1"},
        {"ORDER BY follows the column collation", "CREATE TABLE t (c nvarchar(10)) ; INSERT INTO t VALUES ('b') ; INSERT INTO t VALUES ('A') ; INSERT INTO t VALUES ('a')",
         "SELECT COUNT(*) FROM t WHERE c < 'B'", "2"},
        {"LIKE with a class and a range", kStock, "SELECT StockCode FROM STKMaster WHERE CO = '01' AND StockCode LIKE '[a-b]%' ORDER BY 1",
         "A100\nB200"},
        {"LIKE with [[] and a negated class", "CREATE TABLE t (c nvarchar(10)) ; INSERT INTO t VALUES ('[x]') ; INSERT INTO t VALUES ('x')",
         "SELECT c FROM t WHERE c LIKE '[[]%' ; SELECT c FROM t WHERE c LIKE '[^[]%'", "x"},
        {"LIKE is case-insensitive", kStock, "SELECT COUNT(*) FROM STKMaster WHERE Description1 LIKE '%WID%'", "1"},
        {"LIKE with ESCAPE", "CREATE TABLE t (c nvarchar(10)) ; INSERT INTO t VALUES ('50%') ; INSERT INTO t VALUES ('500')",
         "SELECT c FROM t WHERE c LIKE '50!%' ESCAPE '!'", "50%"},
    });
}

// Table definitions and the rules that live in them. SQLite does not enforce declared widths, so
// nvarchar(n) has to be kept up by the engine through inserts, added columns, altered columns and
// tables copied with SELECT INTO.
TEST_F(Dialect, TablesAndWidths) {
    // Widths are checked against stored values, not definitions: a default of 'abc' on nvarchar(2)
    // fails when rows exist to receive it and is accepted on an empty table, where the insert then
    // supplies its own 'ab'. Trailing blanks beyond the width are no error. SQLite keeps index
    // names unique over the whole database while T-SQL scopes them to a table, so an index is
    // stored under its table's name; after IX_k is dropped from A, B__IX_k is what remains. The
    // next RecID after the four rows of kStock is 5.
    run("ddl", {
        {"IDENTITY numbers rows", "CREATE TABLE T ([RecID] int IDENTITY(1,1) NOT NULL, [Name] nvarchar(10) NOT NULL)",
         "INSERT INTO T (Name) VALUES ('a') ; INSERT INTO T (Name) VALUES ('b') ; SELECT RecID, Name FROM T ORDER BY RecID", "1\ta\n2\tb"},
        {"ADD CONSTRAINT PRIMARY KEY on the identity column", kStock,
         "INSERT INTO STKMaster (CO, StockCode) VALUES ('03', 'N1') ; SELECT MAX(RecID) FROM STKMaster", "5"},
        {"SCOPE_IDENTITY and @@IDENTITY", "CREATE TABLE T ([RecID] int IDENTITY(1,1) NOT NULL, [Name] nvarchar(10) NULL)",
         "INSERT INTO T (Name) VALUES ('a') ; INSERT INTO T (Name) VALUES ('b') ; SELECT SCOPE_IDENTITY(), @@IDENTITY", "2\t2"},
        {"@@ROWCOUNT", kStock, "UPDATE STKMaster SET SellPrice = SellPrice + 1 WHERE CO = '01' ; SELECT @@ROWCOUNT", "3"},
        {"an over-long nvarchar value fails the statement", "CREATE TABLE T ([Code] nvarchar(3) NOT NULL)",
         "INSERT INTO T (Code) VALUES ('abcd')", "!String or binary data would be truncated in table 'T', column 'Code'"},
        {"the failed insert left nothing", "CREATE TABLE T ([Code] nvarchar(3) NOT NULL) ; INSERT INTO T (Code) VALUES ('ab')",
         "INSERT INTO T (Code) SELECT 'x' UNION ALL SELECT 'abcd'", "!String or binary data would be truncated"},
        {"trailing blanks beyond the width are let through", "CREATE TABLE T ([Code] nvarchar(3) NOT NULL)",
         "INSERT INTO T (Code) VALUES ('abc  ') ; SELECT LEN(Code) FROM T", "3"},
        {"nvarchar(max), float, money, image", "CREATE TABLE T ([Memo] nvarchar(max) NULL, [Qty] float DEFAULT 0 NOT NULL, [Amt] money DEFAULT ((0)) NOT NULL, [Pic] image NULL)",
         "INSERT INTO T (Memo, Pic) VALUES (REPLICATE('x', 5000), 0x0102) ; SELECT LEN(Memo), Qty, Amt, DATALENGTH(Pic) FROM T", "5000\t0\t0\t2"},
        {"numbers given as text land as numbers", "CREATE TABLE T ([Qty] float NOT NULL, [N] int NOT NULL)",
         "INSERT INTO T (Qty, N) VALUES ('12.5', '3') ; SELECT SUM(Qty) * MAX(N) FROM T WHERE Qty > '9'", "37.5"},
        {"DEFAULT and CONSTRAINT DEFAULT", "CREATE TABLE T ([A] int NULL, [Flag] char(1) CONSTRAINT [DF_T_Flag] DEFAULT ('N') NOT NULL, [Note] nvarchar(10) DEFAULT N'' NOT NULL)",
         "INSERT INTO T (A) VALUES (1) ; SELECT Flag, Note FROM T", "N\t"},
        {"ALTER TABLE ADD several columns", "CREATE TABLE T ([A] int NULL) ; INSERT INTO T (A) VALUES (1)",
         "ALTER TABLE T ADD [B] nvarchar(5) NOT NULL DEFAULT ('x'), [C] float NULL ; SELECT A, B, C FROM T", "1\tx\tNULL"},
        {"ALTER TABLE ADD of a text column keeps its width for the rows after", "CREATE TABLE T ([A] int NULL) ; INSERT INTO T (A) VALUES (1)",
         "ALTER TABLE T ADD [B] nvarchar(3) NOT NULL DEFAULT ('') ; INSERT INTO T (A, B) VALUES (2, 'abcd')",
         "!String or binary data would be truncated in table 'T', column 'B'"},
        {"ALTER TABLE ADD of a default wider than its column, on rows", "CREATE TABLE T ([A] int NULL) ; INSERT INTO T (A) VALUES (1)",
         "ALTER TABLE T ADD [B] nvarchar(2) NOT NULL DEFAULT ('abc')", "!String or binary data would be truncated in table 'T', column 'B'"},
        {"ALTER TABLE ADD of a default wider than its column, on no rows", "CREATE TABLE T ([A] int NULL)",
         "ALTER TABLE T ADD [B] nvarchar(2) NOT NULL DEFAULT ('abc') ; INSERT INTO T (A, B) VALUES (1, 'ab') ; SELECT A, B FROM T", "1\tab"},
        {"ALTER TABLE ADD of a text column to a work table", "CREATE TABLE #W ([A] int NULL) ; INSERT INTO #W (A) VALUES (1)",
         "ALTER TABLE #W ADD [B] nvarchar(4) NOT NULL DEFAULT ('ab  ') ; SELECT A, B FROM #W", "1\tab  "},
        {"ALTER TABLE ADD of a text column with a default that is not constant", "CREATE TABLE T ([A] int NULL) ; INSERT INTO T (A) VALUES (1)",
         "ALTER TABLE T ADD [D] nvarchar(10) NOT NULL DEFAULT (CONVERT(nvarchar(10), GETDATE(), 111)) ; SELECT LEN(D) FROM T", "10"},
        {"ALTER TABLE ALTER COLUMN widens and keeps the rows", "CREATE TABLE T ([A] nvarchar(2) NULL) ; INSERT INTO T (A) VALUES ('ab')",
         "ALTER TABLE T ALTER COLUMN [A] nvarchar(5) NULL ; INSERT INTO T (A) VALUES ('abcde') ; SELECT A FROM T ORDER BY A", "ab\nabcde"},
        {"ALTER TABLE DROP COLUMN", "CREATE TABLE T ([A] int NULL, [B] nvarchar(5) NULL) ; INSERT INTO T (A, B) VALUES (1, 'x')",
         "ALTER TABLE T DROP COLUMN B ; SELECT * FROM T", "1"},
        {"ALTER TABLE DROP CONSTRAINT of a default", "CREATE TABLE T ([A] int NULL, [F] char(1) CONSTRAINT [DF_T_F] DEFAULT ('N') NULL)",
         "ALTER TABLE T DROP CONSTRAINT DF_T_F ; INSERT INTO T (A) VALUES (1) ; SELECT A, F FROM T", "1\tNULL"},
        {"CREATE INDEX names are per table", "CREATE TABLE A (k int) ; CREATE TABLE B (k int)",
         "CREATE NONCLUSTERED INDEX [IX_k] ON [dbo].[A] ([k] ASC) WITH (PAD_INDEX = OFF, SORT_IN_TEMPDB = OFF) ON [PRIMARY] ; "
         "CREATE INDEX IX_k ON B (k) ; DROP INDEX IX_k ON A ; SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name IN ('A', 'B')",
         "B__IX_k"},
        {"a unique index refuses duplicates", "CREATE TABLE A (k int) ; CREATE UNIQUE INDEX UX ON A (k) ; INSERT INTO A VALUES (1)",
         "INSERT INTO A VALUES (1)", "!duplicate key"},
        {"TRUNCATE TABLE empties and restarts the identity", "CREATE TABLE T ([RecID] int IDENTITY(1,1) NOT NULL, [A] int NULL) ; INSERT INTO T (A) VALUES (1) ; INSERT INTO T (A) VALUES (2)",
         "TRUNCATE TABLE dbo.T ; INSERT INTO T (A) VALUES (3) ; SELECT RecID, A FROM T", "1\t3"},
        {"SELECT INTO a new table", kStock,
         "SELECT StockCode, SellPrice INTO STKCopy FROM STKMaster WHERE CO = '01' ; SELECT COUNT(*), SUM(SellPrice) FROM STKCopy", "3\t112.25"},
    });
}

// The opening of a work-table script: drop the table if an earlier run left it, then create it. On
// the fresh database of each case the drop is the branch not taken. The name appears with and
// without brackets and with [dbo] in front, and the statements must all reach the same table.
const char* const kWork =
    "IF OBJECT_ID('tempdb..##tmp_RST013_55') IS NOT NULL DROP TABLE ##tmp_RST013_55 ;\r\n"
    "CREATE TABLE [dbo].[##tmp_RST013_55] ([RecID] int IDENTITY(1, 1) NOT NULL, [StockCode] nvarchar(20) NOT NULL, "
    "[Onhand] float DEFAULT 0 NOT NULL) ;\r\n";

// Work tables, IF and BEGIN ... END, MERGE, and the UPDATE and DELETE forms that join. SQLite has
// no procedural statements, so control flow must be run step by step, with each later statement
// seeing what the earlier ones did.
TEST_F(Dialect, WorkTablesAndControlFlow) {
    // The upsert text runs twice in one batch: the first pass finds no A100 and inserts 5, the
    // second finds it and adds 5, so 10. In MERGE the second source key is 'ann', which matches
    // 'ANN' without regard to case; the layout changes and the stored key keeps its capitals.
    // UPDATE ... JOIN adds the price of the same company: 10 + 12.5, 5 + 12.5 and 0 + 0.75 make
    // 40.75. The two INSERTs inside BEGIN ... END have no semicolon between them and must both
    // run: 4 + 2 = 6.
    run("work", {
        {"##tmp_ table created, filled and read", kWork,
         "INSERT INTO [##tmp_RST013_55] ([StockCode], [Onhand]) VALUES ('A100', '10') ; SELECT * FROM ##tmp_RST013_55", "1\tA100\t10"},
        {"IF OBJECT_ID(tempdb..) IS NOT NULL DROP, when it exists and when not", kWork,
         "IF OBJECT_ID('tempdb..##tmp_RST013_55') IS NOT NULL DROP TABLE ##tmp_RST013_55 ; "
         "IF OBJECT_ID('tempdb..##tmp_RST013_55') IS NOT NULL DROP TABLE ##tmp_RST013_55 ; "
         "SELECT COUNT(*) FROM sqlite_temp_master WHERE name = '##tmp_RST013_55'",
         "0"},
        {"OBJECT_ID of a table in IF", kStock,
         "IF OBJECT_ID('dbo.STKMaster', 'U') IS NOT NULL SELECT 'yes' ELSE SELECT 'no'", "yes"},
        {"OBJECT_ID of a missing table", "", "IF OBJECT_ID('Nothing') IS NULL SELECT 'missing'", "missing"},
        {"IF EXISTS UPDATE ELSE INSERT, both ways", kWork,
         "IF EXISTS (SELECT RecID FROM ##tmp_RST013_55 WHERE StockCode = 'A100') UPDATE ##tmp_RST013_55 SET [Onhand] = [Onhand] + 5 WHERE StockCode = 'A100' "
         "ELSE INSERT INTO ##tmp_RST013_55 (StockCode, Onhand) VALUES ('A100', 5) ;\r\n"
         "IF EXISTS (SELECT RecID FROM ##tmp_RST013_55 WHERE StockCode = 'A100') UPDATE ##tmp_RST013_55 SET [Onhand] = [Onhand] + 5 WHERE StockCode = 'A100' "
         "ELSE INSERT INTO ##tmp_RST013_55 (StockCode, Onhand) VALUES ('A100', 5) ;\r\n"
         "SELECT StockCode, Onhand FROM ##tmp_RST013_55",
         "A100\t10"},
        {"IF NOT EXISTS with BEGIN END", kStock,
         "IF NOT EXISTS (SELECT 1 FROM STKMaster WHERE StockCode = 'Z9') BEGIN INSERT INTO STKMaster (CO, StockCode) VALUES ('01', 'Z9') "
         "INSERT INTO STKMaster (CO, StockCode) VALUES ('01', 'Z8') END ; SELECT COUNT(*) FROM STKMaster", "6"},
        {"multi-statement batch in order", "CREATE TABLE T ([A] int NULL)",
         "INSERT INTO T VALUES (1) ;\r\nUPDATE T SET A = A * 10 ;\r\nINSERT INTO T VALUES (2) ;\r\nSELECT SUM(A) FROM T ;\r\n", "12"},
        {"SET NOCOUNT and GO are dropped", "CREATE TABLE T ([A] int NULL)", "SET NOCOUNT ON\nGO\nINSERT INTO T VALUES (1)\nGO\nSELECT A FROM T", "1"},
        {"MERGE inserts then updates", "CREATE TABLE SysSaveGrids ([CO] nvarchar(2), [UserCode] nvarchar(10), [Layout] nvarchar(max))",
         "MERGE INTO SysSaveGrids AS T USING (SELECT '01' AS CO, 'ANN' AS UserCode, 'v1' AS Layout) AS S ON (T.CO = S.CO AND T.UserCode = S.UserCode) "
         "WHEN MATCHED THEN UPDATE SET T.Layout = S.Layout WHEN NOT MATCHED THEN INSERT (CO, UserCode, Layout) VALUES (S.CO, S.UserCode, S.Layout) ; "
         "MERGE INTO SysSaveGrids AS T USING (SELECT '01' AS CO, 'ann' AS UserCode, 'v2' AS Layout) AS S ON (T.CO = S.CO AND T.UserCode = S.UserCode) "
         "WHEN MATCHED THEN UPDATE SET T.Layout = S.Layout WHEN NOT MATCHED THEN INSERT (CO, UserCode, Layout) VALUES (S.CO, S.UserCode, S.Layout) ; "
         "SELECT CO, UserCode, Layout FROM SysSaveGrids",
         "01\tANN\tv2"},
        {"UPDATE alias FROM t alias JOIN", kStock,
         "UPDATE T0 SET T0.SellPrice = T1.Onhand FROM STKMaster T0 WITH (NOLOCK) INNER JOIN STKBalances T1 ON T1.StockCode = T0.StockCode AND T1.CO = T0.CO "
         "WHERE T1.Branch = '02' ; SELECT StockCode, SellPrice FROM STKMaster WHERE CO = '01' ORDER BY StockCode",
         "A100\t5\nB200\t0.75\nC300\t99"},
        {"UPDATE t FROM t JOIN", kStock,
         "UPDATE STKBalances SET Onhand = STKBalances.Onhand + T1.SellPrice FROM STKBalances JOIN STKMaster T1 ON T1.StockCode = STKBalances.StockCode "
         "AND T1.CO = STKBalances.CO ; SELECT SUM(Onhand) FROM STKBalances",
         "40.75"},
        {"DELETE alias FROM t alias JOIN", kStock,
         "DELETE T1 FROM STKBalances T1 JOIN STKMaster T0 ON T0.StockCode = T1.StockCode AND T0.CO = T1.CO WHERE T0.Description1 = 'Widget' ; "
         "SELECT StockCode FROM STKBalances",
         "B200"},
        {"a failing statement names the object", "", "SELECT * FROM NoSuchTable", "!Invalid object name 'NoSuchTable'"},
    });
}

// Queries built from other queries. APPLY has no counterpart in SQLite, so it is accepted where
// the inner query is limited to one row and refused by name where it is not, rather than answered
// wrongly.
TEST_F(Dialect, CtesWindowsAndApply) {
    // The row number orders by Onhand from the top, so A100 keeps branch 01 with 10; the OUTER
    // APPLY orders from the bottom and keeps branch 02 with 5. OUTER APPLY leaves C300 with NULLs,
    // CROSS APPLY drops it. The refused query differs from the accepted one by its missing TOP
    // (1), since A100 would then give two rows. In the CTE before an INSERT only B200, with a sum
    // of 0, is under 1.
    run("queries", {
        {"CTE after a leading ;", kStock,
         ";WITH cte AS (SELECT T0.*, ROW_NUMBER() OVER (PARTITION BY T0.StockCode ORDER BY T0.Onhand DESC) AS rn FROM STKBalances T0 WITH (NOLOCK)) "
         "SELECT StockCode, Branch FROM cte WHERE rn = 1 ORDER BY StockCode",
         "A100\t01\nB200\t01"},
        {"two CTEs", kStock,
         "WITH A AS (SELECT StockCode FROM STKMaster WHERE CO = '01'), B AS (SELECT StockCode, SUM(Onhand) AS Q FROM STKBalances GROUP BY StockCode) "
         "SELECT A.StockCode, ISNULL(B.Q, 0) FROM A LEFT JOIN B ON B.StockCode = A.StockCode ORDER BY 1",
         "A100\t15\nB200\t0\nC300\t0"},
        {"recursive CTE", "CREATE TABLE Cat (ID int, Parent int, Name nvarchar(20)) ; INSERT INTO Cat VALUES (1, 0, 'All') ; "
                          "INSERT INTO Cat VALUES (2, 1, 'Tools') ; INSERT INTO Cat VALUES (3, 2, 'Saws')",
         "WITH Tree (ID, Path) AS (SELECT ID, CAST(Name AS nvarchar(1000)) FROM Cat WHERE Parent = 0 UNION ALL "
         "SELECT C.ID, CONCAT(T.Path, ' -> ', C.Name) FROM Cat C JOIN Tree T ON C.Parent = T.ID) SELECT Path FROM Tree WHERE ID = 3",
         "All -> Tools -> Saws"},
        {"CTE in front of an INSERT", kStock,
         "CREATE TABLE Low ([StockCode] nvarchar(20)) ; WITH q AS (SELECT StockCode, SUM(Onhand) AS Q FROM STKBalances GROUP BY StockCode) "
         "INSERT INTO Low (StockCode) SELECT StockCode FROM q WHERE Q < 1 ; SELECT StockCode FROM Low", "B200"},
        {"window functions", kStock,
         "SELECT StockCode, SUM(Onhand) OVER (PARTITION BY StockCode) FROM STKBalances ORDER BY StockCode, Branch", "A100\t15\nA100\t15\nB200\t0"},
        {"OUTER APPLY of a TOP (1) sub-select", kStock,
         "SELECT T0.StockCode, B.Branch, B.Onhand FROM STKMaster T0 OUTER APPLY (SELECT TOP (1) T1.Branch, T1.Onhand FROM STKBalances T1 "
         "WHERE T1.StockCode = T0.StockCode AND T1.CO = T0.CO ORDER BY T1.Onhand) B WHERE T0.CO = '01' ORDER BY T0.StockCode",
         "A100\t02\t5\nB200\t01\t0\nC300\tNULL\tNULL"},
        {"CROSS APPLY drops rows without a match", kStock,
         "SELECT T0.StockCode, B.Branch FROM STKMaster T0 CROSS APPLY (SELECT TOP 1 T1.Branch FROM STKBalances T1 WHERE T1.StockCode = T0.StockCode "
         "ORDER BY T1.Branch DESC) B WHERE T0.CO = '01' ORDER BY 1",
         "A100\t02\nB200\t01"},
        {"OUTER APPLY of many rows is refused", kStock,
         "SELECT T0.StockCode, B.Branch FROM STKMaster T0 OUTER APPLY (SELECT T1.Branch FROM STKBalances T1 WHERE T1.StockCode = T0.StockCode) B",
         "!Unsupported SQL construct: OUTER APPLY"},
    });
}

// The INFORMATION_SCHEMA views have to answer with the types as declared in T-SQL, widths and
// nullability included.
TEST_F(Dialect, CatalogueViews) {
    // The table name is asked for as 'stkmaster' and must still be found, so catalogue text
    // follows the server's collation too. One view name is written in brackets after a plain
    // schema name. Ordering by ORDINAL_POSITION puts StockCode first because it is declared before
    // Description1; sorting by name would turn the two round.
    run("catalogue", {
        {"INFORMATION_SCHEMA.TABLES", kStock,
         "SELECT TABLE_NAME FROM INFORMATION_SCHEMA.[TABLES] WHERE TABLE_NAME LIKE 'STK%' ORDER BY TABLE_NAME", "STKBalances\nSTKMaster"},
        {"INFORMATION_SCHEMA.COLUMNS", kStock,
         "SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, IS_NULLABLE FROM INFORMATION_SCHEMA.COLUMNS "
         "WHERE TABLE_NAME = 'stkmaster' AND COLUMN_NAME IN ('StockCode', 'Description1') ORDER BY ORDINAL_POSITION",
         "StockCode\tnvarchar\t20\tNO\nDescription1\tnvarchar\t40\tYES"},
    });
}

// ---- the classes where SQLite alone gives another answer than the server ----

const char* const kCodes =
    "CREATE TABLE Codes ([RecID] int IDENTITY(1, 1) NOT NULL, [Code] nvarchar(10) NULL) ;"
    "INSERT INTO Codes (Code) VALUES ('b') ; INSERT INTO Codes (Code) VALUES ('a') ; INSERT INTO Codes (Code) VALUES ('A') ;";

// The plus sign joins texts and adds numbers in T-SQL, while in SQLite it just adds. Which one is
// meant depends on the operand types, so the translator has to know the type of a column, a
// literal and a function result alike.
TEST_F(Dialect, PlusJoinsTextsAndAddsNumbers) {
    // A number on one side makes the sum numeric, so '5' + 1 is 6 and 'abc' + 1 fails with the
    // server's message. Two texts join even when they hold digits: 'HWR3003' + '6001' keeps both.
    // In the period case the keys come out as '20240305', '20240228' and '20240312'; only the
    // first lies between the bounds, so the sum is its Qty of 1. With dates a number means days:
    // 28 February 2024 plus 2 is 1 March, because of the 29th.
    run("plus", {
        {"text + text joins", kStock,
         "SELECT StockCode + ' - ' + Description1 FROM STKMaster WHERE CO = '01' AND StockCode = 'A100'", "A100 - Widget"},
        {"literals join", "", "SELECT 'ab' + 'cd', N'x' + 'y'", "abcd\txy"},
        {"numbers add", kStock, "SELECT SellPrice + 1, 1 + 2 FROM STKMaster WHERE CO = '01' AND StockCode = 'B200'", "1.75\t3"},
        {"a text that holds a number adds to a number", "", "SELECT '5' + 1, 1 + '5', '2.5' + 1.5", "6\t6\t4"},
        {"a text column that holds a number adds to a number",
         "CREATE TABLE P ([Period] nvarchar(6) NULL) ; INSERT INTO P VALUES ('202403')", "SELECT Period + 1 FROM P", "202404"},
        {"NULL gives NULL", kStock, "SELECT 'a' + NULL, NULL + 1, StockCode + Category1 FROM STKMaster WHERE StockCode = 'C300'",
         "NULL\tNULL\tNULL"},
        {"a text that is not a number fails with a number", "", "SELECT 'abc' + 1",
         "!Conversion failed when converting the varchar value 'abc' to data type int."},
        {"period and zero-padded day built with CAST, RIGHT and REPLICATE",
         "CREATE TABLE S ([Period] int NULL, [DayNo] int NULL, [Qty] float NULL) ; INSERT INTO S VALUES (202403, 5, 1) ; "
         "INSERT INTO S VALUES (202402, 28, 2) ; INSERT INTO S VALUES (202403, 12, 4)",
         "SELECT SUM(Qty) FROM S WHERE (CAST(Period as VARCHAR(6)) + RIGHT(REPLICATE('0',2)+CAST(DayNo as VARCHAR(2)),2) >= '20240301') "
         "AND (CAST(Period as VARCHAR(6)) + RIGHT(REPLICATE('0',2)+CAST(DayNo as VARCHAR(2)),2) <= '20240310')",
         "1"},
        {"a date and a number move by days", "CREATE TABLE D ([At] datetime NULL) ; INSERT INTO D VALUES ('2024/02/28')",
         "SELECT CONVERT(varchar(10), At + 2, 111), CONVERT(varchar(10), At - 28, 111) FROM D", "2024/03/01\t2024/01/31"},
        {"a text column joins a literal and another text column", kStock,
         "SELECT StockCode + N'/24', N'S-' + StockCode, StockCode + Category1 FROM STKMaster WHERE CO = '01' AND StockCode = 'A100'",
         "A100/24\tS-A100\tA100HW"},
        {"a text column that holds digits joins a text", "CREATE TABLE B ([Code] nvarchar(7) NULL, [Bar] nvarchar(25) NULL) ; "
         "INSERT INTO B VALUES ('HWR3003', '6001')",
         "SELECT Code + Bar, Bar + '-1', 'INV' + Bar FROM B", "HWR30036001\t6001-1\tINV6001"},
        {"text function results join",
         "CREATE TABLE A ([NewText] nvarchar(50) NULL) ; INSERT INTO A VALUES ('71100458')",
         "SELECT REPLICATE('*', LEN(T0.NewText) - 4) + RIGHT(T0.NewText, 4) AS Shown FROM A T0", "****0458"},
        {"CONVERT results join", "", "SELECT 'Pack of ' + CONVERT(varchar(5), 12), CAST(3 AS varchar(2)) + 'x'", "Pack of 12\t3x"},
        {"CASE results join", kStock,
         "SELECT CASE WHEN SellPrice > 10 THEN 'High' ELSE 'Low' END + ':' + StockCode FROM STKMaster WHERE CO = '01' ORDER BY StockCode",
         "High:A100\nLow:B200\nHigh:C300"},
    });
}

// A column can carry its collation in SQLite, but the result of a function carries none, so
// expressions would fall back to comparing bytes. These cases put the text rule on results,
// literals and set operations.
TEST_F(Dialect, TextComparesAsOnTheServerEverywhere) {
    // Over the codes b, a and A, RTRIM(Code) has 2 distinct values, and ordering by LTRIM(Code)
    // then RecID gives a, A, b, the tie settled by the row number. For B and a the largest is B;
    // by bytes it would be a. A text column against a number compares as numbers, so Code > 6
    // finds '12', which as text would sort before '6'. A column declared with a binary collation
    // is the exception: 'a' is not 'A' there, so 0.
    run("textrule", {
        {"two literals", "", "SELECT CASE WHEN 'abc' = 'ABC  ' THEN 1 ELSE 0 END, CASE WHEN 'a' < 'B' THEN 1 ELSE 0 END", "1\t1"},
        {"LTRIM, SUBSTRING, UPPER and ISNULL results", kStock,
         "SELECT COUNT(*) FROM STKMaster WHERE LTRIM(StockCode) = 'a100' ; "
         "SELECT COUNT(*) FROM STKMaster WHERE SUBSTRING(Description1, 1, 1) = 'w' OR UPPER(StockCode) = 'b200' ; ",
         "2"},
        {"ISNULL of a column", kStock, "SELECT COUNT(*) FROM STKMaster WHERE ISNULL(Category1, 'x') = 'hw'", "2"},
        {"DISTINCT of an expression", kCodes, "SELECT COUNT(*) FROM (SELECT DISTINCT RTRIM(Code) AS k FROM Codes) x", "2"},
        {"GROUP BY an expression", kCodes, "SELECT COUNT(*) FROM (SELECT LTRIM(Code) AS k FROM Codes GROUP BY LTRIM(Code)) x", "2"},
        {"ORDER BY an expression", kCodes, "SELECT LTRIM(Code) FROM Codes ORDER BY LTRIM(Code), RecID", "a\nA\nb"},
        {"MIN and MAX of an expression",
         "CREATE TABLE M ([C] nvarchar(5) NULL) ; INSERT INTO M VALUES ('B') ; INSERT INTO M VALUES ('a')",
         "SELECT MAX(LTRIM(C)), MIN(RTRIM(C)) FROM M", "B\ta"},
        {"the columns of a UNION with ORDER BY", "", "SELECT 'B' AS k UNION ALL SELECT 'a' ORDER BY 1", "a\nB"},
        {"UNION drops rows equal but for case and blanks", "", "SELECT COUNT(*) FROM (SELECT 'abc' AS k UNION SELECT 'ABC  ') x", "1"},
        {"IN and BETWEEN of an expression", kCodes,
         "SELECT COUNT(*) FROM Codes WHERE UPPER(Code) IN ('a') ; SELECT COUNT(*) FROM Codes WHERE LTRIM(Code) BETWEEN 'a' AND 'A'", "2"},
        {"simple CASE on an expression", kCodes,
         "SELECT CASE LTRIM(Code) WHEN 'A' THEN 'yes' ELSE 'no' END FROM Codes ORDER BY RecID", "no\nyes\nyes"},
        {"NULLIF compares as text does", "", "SELECT NULLIF('a', 'A  '), NULLIF('a', 'b')", "NULL\ta"},
        {"REPLACE finds any case", "", "SELECT REPLACE('Hello', 'L', 'l'), REPLACE('ABC', 'b', 'x')", "Hello\tAxC"},
        {"a text column against a number compares as numbers",
         "CREATE TABLE N ([Code] nvarchar(5) NULL) ; INSERT INTO N VALUES ('05') ; INSERT INTO N VALUES ('5') ; INSERT INTO N VALUES ('12')",
         "SELECT COUNT(*) FROM N WHERE Code = 5 ; SELECT COUNT(*) FROM N WHERE Code > 6", "1"},
        {"a text column that is not a number against a number fails",
         "CREATE TABLE N ([Code] nvarchar(5) NULL) ; INSERT INTO N VALUES ('x1')", "SELECT COUNT(*) FROM N WHERE Code = 5",
         "!Conversion failed when converting the nvarchar value 'x1' to data type int."},
        {"a column compared as binary keeps its rule",
         "CREATE TABLE K ([C] nvarchar(5) COLLATE Latin1_General_BIN NULL) ; INSERT INTO K VALUES ('a')",
         "SELECT COUNT(*) FROM K WHERE C = 'A'", "0"},
    });
}

// Decimal and money have a fixed scale on the server, and SQLite keeps neither type. The first
// table covers rounding and text forms, the second the errors that SQLite would answer with NULL
// or a wider number.
TEST_F(Dialect, DecimalsRoundAndNumbersFailAsOnTheServer) {
    // Shared by the cases below, with one column for each numeric type. The columns are nullable
    // so that a case can fill just the one it is about.
    const char* const amounts = "CREATE TABLE Amt ([D] decimal(10, 2) NULL, [M] money NULL, [I] int NULL, [F] float NULL)";
    // 1.005 stored as decimal(10, 2) becomes 1.01 and 2.675 becomes 2.68, although both doubles
    // lie slightly under the half. 123456789.5 has nine digits before the point where the type
    // leaves eight, so it fails. As text, money shows two places and a float six significant
    // digits, so 1234567 reads 1.23457e+006. A decimal 5 divided by 2 is 2.5, so the type must
    // count and not the whole value it happens to hold; -7 / 2 cuts toward zero.
    run("decimals", {
        {"decimal and money round to their scale when stored", amounts,
         "INSERT INTO Amt (D, M) VALUES (1.005, 2.34567) ; SELECT D, M FROM Amt", "1.01\t2.3457"},
        {"and when updated", amounts, "INSERT INTO Amt (D) VALUES (1) ; UPDATE Amt SET D = 2.675 ; SELECT D FROM Amt", "2.68"},
        {"and when filled from a float", amounts,
         "INSERT INTO Amt (F) VALUES (1.23456) ; INSERT INTO Amt (D) SELECT F FROM Amt WHERE F IS NOT NULL ; SELECT D FROM Amt WHERE D IS NOT NULL",
         "1.23"},
        {"a number too large for its decimal fails", amounts, "INSERT INTO Amt (D) VALUES (123456789.5)",
         "!Arithmetic overflow error converting numeric to data type numeric."},
        {"a decimal holding a whole number divides as a decimal", amounts,
         "INSERT INTO Amt (D) VALUES (5) ; SELECT D / 2 FROM Amt", "2.5"},
        {"decimal, money and float as text", "",
         "SELECT CAST(CAST(12.5 AS decimal(10, 3)) AS varchar(20)), CAST(CAST(1234.5678 AS money) AS varchar(20)), "
         "CAST(CAST(1234567 AS float) AS varchar(20)), CAST(CAST(0.1 AS float) AS varchar(10))",
         "12.500\t1234.57\t1.23457e+006\t0.1"},
        {"a decimal column as text keeps its scale", amounts,
         "INSERT INTO Amt (D) VALUES (2.5) ; SELECT CAST(D AS varchar(10)), CONVERT(nvarchar(10), D) FROM Amt", "2.50\t2.50"},
        {"AVG of whole numbers is a whole number", amounts,
         "INSERT INTO Amt (I, F) VALUES (1, 1) ; INSERT INTO Amt (I, F) VALUES (2, 2) ; SELECT AVG(I), AVG(F) FROM Amt", "1\t1.5"},
        {"whole numbers divide to a whole number", "", "SELECT 7 / 2, -7 / 2, 7 % 3, 7.5 % 2", "3\t-3\t1\t1.5"},
    });
    // SQLite answers a division by zero with NULL, so the error has to be raised by the engine,
    // while NULLIF(0, 0) and a CASE guard must still avoid it. POWER(2, 31) is 2147483648, one
    // past an int, because the result takes the type of the first argument; with 2.0 it fits.
    // REPLICATE('ab', 5000) would be 10000 characters and stops at 8000 unless its text is
    // varchar(max). ROUND(1250, -2) takes the half upward to 1300.
    run("overflow", {
        {"division by zero", "", "SELECT 1 / 0", "!Divide by zero error encountered."},
        {"division of a decimal by zero", "", "SELECT 1.5 / 0", "!Divide by zero error encountered."},
        {"division by a sum of zero", kStock, "SELECT COUNT(*) / SUM(Onhand) FROM STKBalances WHERE StockCode = 'B200'",
         "!Divide by zero error encountered."},
        {"modulo by zero", "", "SELECT 5 % 0", "!Divide by zero error encountered."},
        {"NULLIF and CASE guard the division", kStock,
         "SELECT 10 / NULLIF(0, 0), CASE WHEN SUM(Onhand) = 0 THEN 0 ELSE 10 / SUM(Onhand) END FROM STKBalances WHERE StockCode = 'B200'",
         "NULL\t0"},
        {"POWER of an int beyond an int", "", "SELECT POWER(2, 31)", "!Arithmetic overflow error converting expression to data type int."},
        {"POWER within an int, and of a decimal", "", "SELECT POWER(2, 30), POWER(2.0, 31)", "1073741824\t2147483648"},
        {"CAST of a number beyond an int", "", "SELECT CAST(3000000000 AS int)",
         "!Arithmetic overflow error converting expression to data type int."},
        {"CAST of a text beyond an int", "", "SELECT CAST('3000000000' AS int)",
         "!The conversion of the varchar value '3000000000' overflowed an int column."},
        {"CAST beyond a tinyint", "", "SELECT CAST(300 AS tinyint)", "!Arithmetic overflow error converting expression to data type tinyint."},
        {"DATEADD beyond the last date", "", "SELECT DATEADD(year, 9000, '2024/01/01')",
         "!Adding a value to a 'datetime' column caused an overflow."},
        {"REPLICATE stops at 8,000 characters", "", "SELECT LEN(REPLICATE('ab', 5000)), LEN(REPLICATE(CAST('ab' AS varchar(max)), 5000))",
         "8000\t10000"},
        {"REPLICATE with a count beyond an int", "", "SELECT REPLICATE('x', 3000000000)",
         "!Arithmetic overflow error converting expression to data type int."},
        {"ROUND to tens and hundreds, and with its third argument", "",
         "SELECT ROUND(1234, -2), ROUND(1250, -2), ROUND(-2.789, 2, 1), ROUND(2.789, 1, 0)", "1200\t1300\t-2.78\t2.8"},
        {"STR too narrow gives stars", "", "SELECT STR(123456789, 5)", "*****"},
    });
}

// Datetime columns filled and compared by their moment, whatever way the text was written, then
// the CONVERT styles one after another.
TEST_F(Dialect, DatesCompareAsDatesAndConvertAsTheServer) {
    // Four moments written in four forms: dashes, slashes without leading zeros, digits alone and
    // month first with a time. They are inserted out of date order, so ORDER BY At shows whether
    // they sort as dates. Row 4, 7 March 2024 at 14:05:09, is the one the style cases read; it
    // also fills the date column, from a text whose 23:00 must be dropped.
    const char* const dates =
        "CREATE TABLE Dt ([RecID] int IDENTITY(1, 1) NOT NULL, [At] datetime NULL, [Day] date NULL) ;"
        "INSERT INTO Dt (At) VALUES ('2024-03-05') ; INSERT INTO Dt (At) VALUES ('2024/3/4 10:00') ;"
        "INSERT INTO Dt (At) VALUES ('20240306') ; INSERT INTO Dt (At, Day) VALUES ('03/07/2024 14:05:09', '2024-03-07 23:00')";
    // The rows must sort as 4, 5, 6 and 7 March, though they were entered as 5, 4, 6, 7. A style
    // applies to dates only: a text passed to CONVERT keeps its characters, so '2024-03-05' with
    // style 103 is unchanged. From 14:00 to 14:05:09 is 5 minutes, and from 7 March to 1 April 25
    // days. DATEADD over a text without a time gives back the slash form without one. Text such as
    // 30 February fails instead of rolling over.
    run("dates2", {
        {"one date written two ways is one date", "",
         "SELECT CASE WHEN CAST('2024-03-05' AS datetime) = CAST('2024/03/05' AS datetime) THEN 1 ELSE 0 END, "
         "CASE WHEN CONVERT(datetime, '05/03/2024', 103) = CAST('20240305' AS datetime) THEN 1 ELSE 0 END",
         "1\t1"},
        {"datetime columns sort as dates", dates, "SELECT CONVERT(varchar(10), At, 111) FROM Dt ORDER BY At",
         "2024/03/04\n2024/03/05\n2024/03/06\n2024/03/07"},
        {"a datetime column against a date written as text", dates,
         "SELECT COUNT(*) FROM Dt WHERE At >= '2024-03-05' ; SELECT COUNT(*) FROM Dt WHERE At = '05 Mar 2024'", "1"},
        {"a date column keeps no time", dates, "SELECT CONVERT(varchar(20), Day, 120), CONVERT(varchar(20), Day, 111) FROM Dt WHERE Day IS NOT NULL",
         "2024-03-07\t2024/03/07"},
        {"CONVERT styles of the reports", dates,
         "SELECT CONVERT(varchar(10), At, 103), CONVERT(varchar(10), At, 104), CONVERT(varchar(11), At, 106), "
         "CONVERT(varchar(10), At, 111), CONVERT(varchar(8), At, 112), CONVERT(varchar(19), At, 120), CONVERT(varchar(23), At, 121) "
         "FROM Dt WHERE RecID = 4",
         "07/03/2024\t07.03.2024\t07 Mar 2024\t2024/03/07\t20240307\t2024-03-07 14:05:09\t2024-03-07 14:05:09.000"},
        {"the other styles from 100", dates,
         "SELECT CONVERT(varchar(30), At, 100), CONVERT(varchar(30), At, 101), CONVERT(varchar(30), At, 102), CONVERT(varchar(30), At, 105), "
         "CONVERT(varchar(30), At, 107), CONVERT(varchar(30), At, 108), CONVERT(varchar(30), At, 109), CONVERT(varchar(30), At, 110), "
         "CONVERT(varchar(30), At, 113), CONVERT(varchar(30), At, 114), CONVERT(varchar(30), At, 126), CONVERT(varchar(30), At, 131) "
         "FROM Dt WHERE RecID = 4",
         "Mar  7 2024  2:05PM\t03/07/2024\t2024.03.07\t07-03-2024\tMar 07, 2024\t14:05:09\tMar  7 2024  2:05:09:000PM\t03-07-2024\t"
         "07 Mar 2024 14:05:09:000\t14:05:09:000\t2024-03-07T14:05:09\t26/08/1445  2:05:09:000PM"},
        {"styles without the century", dates, "SELECT CONVERT(varchar(8), At, 1), CONVERT(varchar(8), At, 3), CONVERT(varchar(8), At, 11) FROM Dt WHERE RecID = 4",
         "03/07/24\t07/03/24\t24/03/07"},
        {"a style that is not one", dates, "SELECT CONVERT(varchar(10), At, 99) FROM Dt",
         "!99 is not a valid style number when converting from datetime to a character string."},
        {"a text keeps its text whatever the style", "", "SELECT CONVERT(varchar(10), '2024-03-05', 103)", "2024-03-05"},
        {"CAST of a datetime and a date to text", "",
         "SELECT CAST(CAST('2024-03-05 10:11:12' AS datetime) AS varchar(30)), CAST(CAST('2024-03-05' AS date) AS varchar(10))",
         "Mar  5 2024 10:11AM\t2024-03-05"},
        {"a text that is not a date", "", "SELECT CAST('2024-02-30' AS datetime)",
         "!Conversion failed when converting date and/or time from character string."},
        {"DATENAME, DATEPART and DATEDIFF of a datetime column", dates,
         "SELECT DATENAME(weekday, At), DATEPART(hour, At), DATEDIFF(minute, '2024-03-07 14:00', At), DATEDIFF(day, At, '2024-04-01') "
         "FROM Dt WHERE RecID = 4",
         "Thursday\t14\t5\t25"},
        {"EOMONTH and DATEADD keep the suite's text", "", "SELECT EOMONTH('2024-02-10'), DATEADD(month, 1, '2024-01-31')",
         "2024/02/29\t2024/02/29"},
        {"a run of digits longer than any date field is no date", "", "SELECT ISDATE('1/99999999999'), ISDATE('99999999999/1/1'), ISDATE('2024/3/5')",
         "0\t0\t1"},
        {"a number of days beyond any datetime", "", "SELECT CAST(1e30 AS datetime)",
         "!Arithmetic overflow error converting expression to data type datetime."},
    });
}

// Rules that do not fill a table of their own: SUBSTRING at its edges, width overflow in casts,
// identity numbering and the widths a copied table keeps.
TEST_F(Dialect, SmallerRulesOfTheServer) {
    // SUBSTRING counts its length from the start given, even before the text: from 0 for 3 covers
    // positions 0, 1 and 2, so 'ab', and from -1 just 'a'. ISNULL cuts its replacement to the ten
    // characters of Category1. A number too wide for varchar gives a star, for nvarchar an error,
    // so the two types cannot share one path. 'abc  ' in nvarchar(3) is stored as three
    // characters, 6 bytes. After an explicit 7 the identity goes on with 8.
    run("small", {
        {"SUBSTRING with a start below 1", "", "SELECT SUBSTRING('abcdef', 0, 3), SUBSTRING('abcdef', -1, 3), SUBSTRING('abc', 2, 10)",
         "ab\ta\tbc"},
        {"SUBSTRING with a negative length", "", "SELECT SUBSTRING('abc', 1, -1)",
         "!Invalid length parameter passed to the substring function."},
        {"ISNULL takes the first argument's width", kStock,
         "SELECT ISNULL(Category1, 'a very long replacement') FROM STKMaster WHERE StockCode = 'C300'", "a very lon"},
        {"a number too wide for its varchar", "", "SELECT CAST(123456 AS varchar(3)), CAST(12 AS char(4)) + '|'", "*\t12  |"},
        {"a number too wide for its nvarchar", "", "SELECT CAST(123456 AS nvarchar(3))",
         "!Arithmetic overflow error converting expression to data type nvarchar."},
        {"a decimal too wide for its varchar", "", "SELECT CAST(12.345 AS varchar(3))",
         "!Arithmetic overflow error converting numeric to data type varchar."},
        {"IDENTITY(seed, increment) starts at its seed, also after TRUNCATE",
         "CREATE TABLE Seq ([RecID] int IDENTITY(100, 1) NOT NULL, [A] int NULL) ; INSERT INTO Seq (A) VALUES (1)",
         "INSERT INTO Seq (A) VALUES (2) ; TRUNCATE TABLE Seq ; INSERT INTO Seq (A) VALUES (3) ; SELECT RecID, A FROM Seq", "100\t3"},
        {"an increment other than 1 counts by it", "CREATE TABLE Seq ([RecID] int IDENTITY(1, 2) NOT NULL, [A] int NULL)",
         "INSERT INTO Seq (A) VALUES (1), (2) ; SELECT RecID FROM Seq ORDER BY RecID", "1\n3"},
        {"an explicit identity value needs IDENTITY_INSERT",
         "CREATE TABLE Seq ([RecID] int IDENTITY(1, 1) NOT NULL, [A] int NULL)", "INSERT INTO Seq (RecID, A) VALUES (7, 1)",
         "!Cannot insert explicit value for identity column in table 'Seq' when IDENTITY_INSERT is set to OFF."},
        {"IDENTITY_INSERT ON lets it, OFF refuses it again",
         "CREATE TABLE Seq ([RecID] int IDENTITY(1, 1) NOT NULL, [A] int NULL)",
         "SET IDENTITY_INSERT Seq ON ; INSERT INTO Seq (RecID, A) VALUES (7, 1) ; SET IDENTITY_INSERT Seq OFF ; "
         "INSERT INTO Seq (A) VALUES (2) ; SELECT RecID FROM Seq ORDER BY RecID",
         "7\n8"},
        {"an INSERT without a column list leaves the identity out",
         "CREATE TABLE Seq ([RecID] int IDENTITY(1, 1) NOT NULL, [A] int NULL, [B] nvarchar(2) NULL)",
         "INSERT INTO Seq VALUES (5, 'x') ; SELECT RecID, A, B FROM Seq", "1\t5\tx"},
        {"SELECT INTO keeps widths and the text rule", kStock,
         "SELECT StockCode INTO Copy1 FROM STKMaster ; SELECT COUNT(*) FROM Copy1 WHERE StockCode = 'a100' ; "
         "SELECT CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'Copy1'",
         "20"},
        {"SELECT INTO refuses what does not fit after", kStock,
         "SELECT StockCode INTO Copy1 FROM STKMaster ; INSERT INTO Copy1 VALUES (REPLICATE('x', 21))",
         "!String or binary data would be truncated in table 'Copy1', column 'StockCode'."},
        {"trailing blanks beyond the width are dropped", "CREATE TABLE W ([Code] nvarchar(3) NULL)",
         "INSERT INTO W VALUES ('abc  ') ; SELECT DATALENGTH(Code), Code + '|' FROM W", "6\tabc|"},
        {"PATINDEX finds a pattern", "", "SELECT PATINDEX('%[0-9]%', 'AB12C'), PATINDEX('%x%', 'abc'), PATINDEX('ab%', 'abc')", "3\t0\t1"},
    });
}

// Three rows of STKIBC with two different statuses, O, C and C, and one other row with Z. The
// distinct count is thus 2 while the row count is 3, which a query mixing the two up would show.
const char* const kStatuses =
    "CREATE TABLE H ([TxTp] nvarchar(6) NULL, [Status] nvarchar(1) NULL) ; INSERT INTO H VALUES ('STKIBC', 'O') ; "
    "INSERT INTO H VALUES ('STKIBC', 'C') ; INSERT INTO H VALUES ('STKIBC', 'C') ; INSERT INTO H VALUES ('X', 'Z')";

// Less common statements that are valid on the server: MERGE over VALUES, HAVING without GROUP BY,
// type synonyms, the view catalogue, ranking and correlated look-ups.
TEST_F(Dialect, WhatTheServerRunsRunsHereToo) {
    // HAVING without GROUP BY makes one group of the whole result, even of no rows, so COUNT(*) =
    // 0 holds and one row with 0 comes back. The LEFT JOIN update writes 10, 0 and, for C300
    // without a balance, -1. numeric(5) has scale 0, so 12345.6 becomes 12346. TOP 2 WITH TIES
    // over three balances of one company returns all 3. RANK jumps from 1 to 4 after three ties,
    // and DENSE_RANK puts C300 first because NULL sorts lowest. '12.345' lands in decimal(8, 1) as
    // 12.3.
    run("runs", {
        {"MERGE with a VALUES source", "CREATE TABLE G ([K] nvarchar(2) NOT NULL, [V] int NULL) ; INSERT INTO G VALUES ('a', 1)",
         "MERGE INTO G AS t USING (VALUES ('a', 5), ('b', 6)) AS s (K, V) ON t.K = s.K "
         "WHEN MATCHED THEN UPDATE SET V = s.V WHEN NOT MATCHED THEN INSERT (K, V) VALUES (s.K, s.V) ; SELECT K, V FROM G ORDER BY K",
         "a\t5\nb\t6"},
        {"MERGE with DELETE", "CREATE TABLE G ([K] nvarchar(2) NOT NULL) ; INSERT INTO G VALUES ('a') ; INSERT INTO G VALUES ('b')",
         "MERGE G USING (SELECT 'A' AS K) AS s ON G.K = s.K WHEN MATCHED THEN DELETE ; SELECT K FROM G", "b"},
        {"HAVING without GROUP BY: the whole result is one group", kStatuses,
         "SELECT 1 FROM H WHERE TxTp = 'STKIBC' HAVING COUNT(DISTINCT Status) = 2", "1"},
        {"HAVING without GROUP BY that does not hold gives no row", kStatuses,
         "SELECT COUNT(*) FROM (SELECT 1 AS k FROM H WHERE TxTp = 'STKIBC' HAVING COUNT(DISTINCT Status) = 3) x", "0"},
        {"HAVING without GROUP BY over no rows is one group", kStatuses,
         "SELECT COUNT(*) AS n FROM H WHERE TxTp = 'none' HAVING COUNT(*) = 0", "0"},
        {"HAVING without GROUP BY compares texts as the server", kStatuses,
         "SELECT SUM(1) FROM H HAVING MAX(Status) = 'z'", "4"},
        {"UPDATE ... FROM with a LEFT JOIN", kStock,
         "UPDATE T0 SET SellPrice = ISNULL(T1.Onhand, -1) FROM STKMaster T0 LEFT JOIN STKBalances T1 ON T1.StockCode = T0.StockCode "
         "AND T1.CO = T0.CO AND T1.Branch = '01' WHERE T0.CO = '01' ; SELECT StockCode, SellPrice FROM STKMaster WHERE CO = '01' ORDER BY 1",
         "A100\t10\nB200\t0\nC300\t-1"},
        {"UPDATE ... FROM with a bare column name", kStock,
         "UPDATE T0 SET SellPrice = SellPrice * 2 FROM STKMaster T0 JOIN STKBalances T1 ON T1.StockCode = T0.StockCode AND T1.CO = T0.CO "
         "WHERE Branch = '02' ; SELECT SellPrice FROM STKMaster WHERE CO = '01' AND StockCode = 'A100'",
         "25"},
        {"the type names SQL Server takes as synonyms",
         "CREATE TABLE Syn ([a] INTEGER, [b] character varying(10), [c] dec(9, 2), [d] double precision, [e] national character varying(5), "
         "[f] numeric(5), [g] char varying(3), [h] real, [i] datetime2(3), [j] smalldatetime, [k] nchar(2), [l] ntext, [m] binary varying(10), "
         "[n] sysname, [o] national char(1), [p] time(0))",
         "INSERT INTO Syn (a, b, c, d, e, f) VALUES ('7', 'x', 1.005, 0.5, N'y', 12345.6) ; "
         "SELECT a, b, c, d, e, f FROM Syn ; ",
         "7\tx\t1.01\t0.5\ty\t12346"},
        {"their catalogue names", "CREATE TABLE Syn ([a] INTEGER, [b] character varying(10), [c] dec(9, 2), [d] double precision, [n] sysname)",
         "SELECT DATA_TYPE, CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'Syn' ORDER BY ORDINAL_POSITION",
         "int\tNULL\nvarchar\t10\ndecimal\tNULL\nfloat\tNULL\nnvarchar\t128"},
        {"INFORMATION_SCHEMA.VIEWS and the drop idiom", kStock,
         "CREATE VIEW vStock AS SELECT StockCode FROM STKMaster ; "
         "SELECT TABLE_NAME FROM INFORMATION_SCHEMA.VIEWS ; "
         "IF EXISTS (SELECT * FROM INFORMATION_SCHEMA.VIEWS WHERE TABLE_NAME = 'vstock') DROP VIEW vStock ; "
         "SELECT COUNT(*) FROM INFORMATION_SCHEMA.VIEWS",
         "0"},
        {"INFORMATION_SCHEMA.ROUTINES", "", "SELECT COUNT(*) FROM INFORMATION_SCHEMA.ROUTINES WHERE ROUTINE_NAME = 'DLG_NOSUCH'", "0"},
        {"TOP (n) WITH TIES", kStock,
         "SELECT TOP (1) WITH TIES StockCode, Onhand FROM STKBalances ORDER BY Onhand DESC ; "
         "SELECT COUNT(*) FROM (SELECT TOP 2 WITH TIES T.Branch FROM STKBalances T ORDER BY T.CO) x",
         "3"},
        {"RANK and DENSE_RANK over a partition", kStock,
         "SELECT StockCode, RANK() OVER (ORDER BY CO), DENSE_RANK() OVER (PARTITION BY CO ORDER BY Category1) FROM STKMaster "
         "ORDER BY CO, StockCode",
         "A100\t1\t2\nB200\t1\t2\nC300\t1\t1\nA100\t4\t1"},
        {"a running total", kStock,
         "SELECT Branch, SUM(Onhand) OVER (ORDER BY Branch, StockCode ROWS UNBOUNDED PRECEDING) FROM STKBalances ORDER BY Branch, StockCode",
         "01\t10\n01\t10\n02\t15"},
        {"EXISTS and NOT EXISTS correlated", kStock,
         "SELECT T0.StockCode FROM STKMaster T0 WHERE T0.CO = '01' AND NOT EXISTS (SELECT 1 FROM STKBalances T1 WHERE T1.StockCode = T0.StockCode) "
         "; SELECT COUNT(*) FROM STKMaster T0 WHERE EXISTS (SELECT 1 FROM STKBalances T1 WHERE T1.StockCode = T0.StockCode AND T1.Onhand > 0)",
         "2"},
        {"a derived table with a column list", kStock,
         "SELECT x.code, x.qty FROM (SELECT StockCode, SUM(Onhand) FROM STKBalances GROUP BY StockCode) AS x (code, qty) ORDER BY x.code",
         "A100\t15\nB200\t0"},
        {"INSERT ... SELECT converts to the columns", "CREATE TABLE Src ([A] nvarchar(10) NULL) ; INSERT INTO Src VALUES ('12.345') ; "
                                                      "CREATE TABLE Dst ([D] decimal(8, 1) NULL, [T] nvarchar(3) NULL)",
         "INSERT INTO Dst (D, T) SELECT A, 'ab   ' FROM Src ; SELECT D, T + '|' FROM Dst", "12.3\tab |"},
    });
}

// SQLite has its own wording for these faults. Programs and users read the server's, so the engine
// has to turn one into the other and fill in the object, column or view name.
TEST_F(Dialect, TheServersMessagesForTheEnginesFaults) {
    // Some of these are errors SQLite alone would not raise at that moment: it accepts a view over
    // a table that does not exist and complains when the view is read. The object names are quoted
    // as the batch wrote them. The case for an aggregate in WHERE quotes just the start of the
    // message, so what follows is open.
    run("messages", {
        {"a view over a table that is not there", "", "CREATE VIEW vNone AS SELECT a FROM NoTable", "!Invalid object name 'NoTable'."},
        {"a view twice", "CREATE TABLE T (a int) ; CREATE VIEW v AS SELECT a FROM T", "CREATE VIEW v AS SELECT a FROM T",
         "!There is already an object named 'v' in the database."},
        {"a table twice", "CREATE TABLE T (a int)", "CREATE TABLE T (a int)", "!There is already an object named 'T' in the database."},
        {"a view that is not there dropped", "", "DROP VIEW vNone",
         "!Cannot drop the view 'vNone', because it does not exist or you do not have permission."},
        {"a table that is not there dropped", "", "DROP TABLE tNone",
         "!Cannot drop the table 'tNone', because it does not exist or you do not have permission."},
        {"a sub-select of two columns", kStock, "SELECT (SELECT StockCode, CO FROM STKMaster WHERE RecID = 1)",
         "!Only one expression can be specified in the select list when the subquery is not introduced with EXISTS."},
        {"an ambiguous column", kStock, "SELECT StockCode FROM STKMaster T0 JOIN STKBalances T1 ON T1.CO = T0.CO",
         "!Ambiguous column name 'StockCode'."},
        {"more values than columns", kStock, "INSERT INTO STKBalances (CO, Branch) VALUES ('01', '01', 'X')",
         "!There are fewer columns in the INSERT statement than values specified in the VALUES clause."},
        {"an aggregate in WHERE", kStock, "SELECT StockCode FROM STKMaster WHERE SUM(SellPrice) > 1",
         "!An aggregate may not appear in the WHERE clause"},
        {"UNION of different widths", "", "SELECT 1, 2 UNION SELECT 3",
         "!All queries combined using a UNION, INTERSECT or EXCEPT operator must have an equal number of expressions in their target lists."},
    });
}

// What the translator cannot do it refuses, naming the construct after a fixed prefix. A batch
// that stops with such a message is easier to put right than one that returns other rows than the
// server.
TEST_F(Dialect, Unsupported) {
    // Several cases have no setup although they name tables: the MERGE over t and s must fail for
    // its clauses and not for the missing tables, so the refusal has to come before names are
    // looked up. FOR XML AUTO is refused while PATH is supported, and an identity may step by any
    // positive increment but not by -1.
    run("unsupported", {
        {"cursors", "", "DECLARE c CURSOR FOR SELECT 1", "!Unsupported SQL construct: DECLARE CURSOR"},
        {"TRY ... CATCH", "", "BEGIN TRY SELECT 1 END TRY BEGIN CATCH SELECT 2 END CATCH", "!Unsupported SQL construct: TRY ... CATCH"},
        {"a distributed transaction", "", "BEGIN DISTRIBUTED TRANSACTION", "!Unsupported SQL construct: BEGIN DISTRIBUTED TRANSACTION"},
        {"FOR XML other than PATH", kStock, "SELECT StockCode FROM STKMaster FOR XML AUTO", "!Unsupported SQL construct: FOR XML AUTO"},
        {"an identity counting down", "", "CREATE TABLE Down ([ID] int IDENTITY(100, -1) NOT NULL, [V] int NULL)",
         "!Unsupported SQL construct: IDENTITY with an increment of 0 or less"},
        {"MERGE with both DELETE and INSERT", "", "MERGE t USING s ON t.k = s.k WHEN MATCHED THEN DELETE WHEN NOT MATCHED THEN INSERT (k) VALUES (s.k)",
         "!Unsupported SQL construct: MERGE"},
        {"stored procedure definitions", "", "CREATE PROCEDURE p AS SELECT 1", "!Unsupported SQL construct: CREATE PROCEDURE"},
    });
}

// ---- the server's answers where the embedded engine gave another ------------

const char* const kPairs =
    "CREATE TABLE Pair ([A] int NULL, [B] int NULL, [S] smallint NULL, [T] tinyint NULL, [G] bigint NULL) ;"
    "INSERT INTO Pair VALUES (2, 3, 30000, 200, 9000000000000000000)";

// A CAST becomes other text in SQLite, and if its operand were written out without brackets the
// operators around it would regroup. The kPairs row has A = 2 and B = 3, with S, T and G close
// enough to the limits of smallint, tinyint and bigint to overflow when doubled.
TEST_F(Dialect, ACastBindsItsOperandWhole) {
    // 1 ^ 2 ^ ... ^ 24 is 24; text that wrote each operand of ^ twice grew as 2^24.
    std::string xorChain = "SELECT 1";
    // The value can be checked by hand: 1 ^ 2 ^ 3 is 0, and so is each following run of four such
    // as 4 ^ 5 ^ 6 ^ 7, up to 23. That leaves 24.
    for (int k = 2; k <= 24; ++k) xorChain += " ^ " + std::to_string(k);
    // CAST(A + B AS int) * 10 must be 50; read as A + B * 10 it would be 32. T-SQL gives & and |
    // the same rank as + and works from the left, so A & B + 1 is (2 & 3) + 1 = 3, where adding
    // first would give 2 & 4 = 0. In the same way 1 + A | B is 3 | 3 = 3. G ^ 1 needs all 19
    // digits, which a double could not hold.
    run("casts", {
        {"CAST to int of a sum, then multiplied", kPairs, "SELECT CAST(A + B AS int) * 10, 10 * CAST(A + B AS int) FROM Pair", "50\t50"},
        {"a negated CAST to int", kPairs, "SELECT - CAST(A + B AS int), -CONVERT(int, A + B) FROM Pair", "-5\t-5"},
        {"CAST to bigint and CONVERT to int", kPairs,
         "SELECT CAST(A - B AS bigint) * 2, CONVERT(int, A * B) % 4, CAST(A + B AS smallint) / 2 FROM Pair", "-2\t2\t2"},
        {"literals", "", "SELECT CAST(2 + 3 AS int) * 10, - CAST(2 + 3 AS int)", "50\t-5"},
        {"bitwise operators bind as tight as + and -", kPairs, "SELECT A & B + 1, 1 + A | B, (A | B) * 2 FROM Pair", "3\t3\t6"},
        {"^ of columns, of NULL and of a negative", kPairs, "SELECT A ^ B, 6 ^ 3, A ^ NULL, -1 ^ 5, G ^ 1 FROM Pair",
         "1\t5\tNULL\t-6\t9000000000000000001"},
        {"a chain of ^ reads each operand once", "", xorChain.c_str(), "24"},
    });
}

// SQLite works in 64-bit integers and moves to floating point beyond them, so the limits of int,
// smallint, tinyint and bigint have to be kept by the engine. The further tables cover the common
// type of a UNION, dateparts a type does not have and the recursion limit.
TEST_F(Dialect, ArithmeticKeepsToItsType) {
    // The limit belongs to the result type of the operands: S + S is 60000 and fails as a
    // smallint, while S + A is 30002 as an int because A is one. T + 100 is 300 for the same
    // reason. A SUM of int stays an int, so two rows of 2000000000 fail until N is cast to bigint
    // or multiplied by 1.0. The literal 3000000001 is too large for an int and counts as a
    // numeric, so half of it keeps its .5.
    run("int", {
        {"int past its limit", "", "SELECT 2147483647 + 1", "!Arithmetic overflow error converting expression to data type int."},
        {"int column past its limit", kPairs, "SELECT A * 2147483647 FROM Pair",
         "!Arithmetic overflow error converting expression to data type int."},
        {"int below its limit", "", "SELECT -2147483647 - 2", "!Arithmetic overflow error converting expression to data type int."},
        {"a SUM of int past the limit", "CREATE TABLE Q ([N] int NULL) ; INSERT INTO Q VALUES (2000000000) ; INSERT INTO Q VALUES (2000000000)",
         "SELECT SUM(N) FROM Q", "!Arithmetic overflow error converting expression to data type int."},
        {"a SUM of int as bigint", "CREATE TABLE Q ([N] int NULL) ; INSERT INTO Q VALUES (2000000000) ; INSERT INTO Q VALUES (2000000000)",
         "SELECT SUM(CAST(N AS bigint)), SUM(N * 1.0) FROM Q", "4000000000\t4000000000"},
        {"bigint holds it", "", "SELECT CAST(2147483647 AS bigint) + 1, 2147483648 + 1", "2147483648\t2147483649"},
        {"bigint past its limit", kPairs, "SELECT G * 2 FROM Pair",
         "!Arithmetic overflow error converting expression to data type bigint."},
        {"smallint and tinyint", kPairs, "SELECT S + S FROM Pair", "!Arithmetic overflow error for data type smallint, value = 60000."},
        {"tinyint", kPairs, "SELECT T + T FROM Pair", "!Arithmetic overflow error for data type tinyint, value = 400."},
        {"smallint with an int is an int", kPairs, "SELECT S + A, T + 100 FROM Pair", "30002\t300"},
        {"a whole number past an int is a numeric", "", "SELECT 3000000001 / 2", "1500000000.5"},
    });
    // The members of a UNION share one type, and a number outranks a text. '5' from the column and
    // the number 5 therefore become the same row, leaving 5 and 7, and a text that is no number
    // fails the whole query. A date outranks a text too, so '20240306' comes back in the suite's
    // slash form.
    run("union", {
        {"a text that is not a number in a UNION with a number", "", "SELECT 'a' UNION SELECT 1",
         "!Conversion failed when converting the varchar value 'a' to data type int."},
        {"a text column in a UNION with a number", "CREATE TABLE U ([C] nvarchar(5) NULL) ; INSERT INTO U VALUES ('x')",
         "SELECT C FROM U UNION ALL SELECT 2", "!Conversion failed when converting the nvarchar value 'x' to data type int."},
        {"texts that are numbers take the number's type", "CREATE TABLE U ([C] nvarchar(5) NULL) ; INSERT INTO U VALUES ('5')",
         "SELECT C FROM U UNION SELECT 5 UNION SELECT '7' ORDER BY 1", "5\n7"},
        {"a text in a UNION with a date", "", "SELECT CAST('2024-03-05' AS date) UNION ALL SELECT '20240306' ORDER BY 1",
         "2024/03/05\n2024/03/06"},
    });
    // A date has no hours and a time has no day, so those dateparts fail. The message repeats the
    // datepart as it was typed, mi and not minute, so the original word has to be kept through
    // translation. Adding days to a date leaves a date: style 120 shows no time. Cast to datetime
    // first, the hour is accepted and the result shows its time.
    run("dateparts", {
        {"DATEADD of hours to a date", "CREATE TABLE D ([Day] date NULL) ; INSERT INTO D VALUES ('2024-03-05')",
         "SELECT DATEADD(hour, 1, Day) FROM D", "!The datepart hour is not supported by date function dateadd for data type date."},
        {"DATEADD of minutes to a cast date", "", "SELECT DATEADD(mi, 5, CAST('2024-03-05' AS date))",
         "!The datepart mi is not supported by date function dateadd for data type date."},
        {"DATEPART of a day of a time", "", "SELECT DATEPART(day, CAST('10:11:12' AS time))",
         "!The datepart day is not supported by date function datepart for data type time."},
        {"DATEADD of days to a date keeps a date", "CREATE TABLE D ([Day] date NULL) ; INSERT INTO D VALUES ('2024-03-05')",
         "SELECT CONVERT(varchar(20), DATEADD(day, 1, Day), 120), DATEADD(hour, 1, CAST(Day AS datetime)) FROM D",
         "2024-03-06\t2024/03/05 01:00:00.000"},
    });
    // Two rows that point at each other, 1 to 2 and 2 to 1, so a walk along them has no end of its
    // own and just the recursion limit can stop it.
    const char* const tree = "CREATE TABLE N ([Parent] int NULL, [Child] int NULL) ; INSERT INTO N VALUES (1, 2) ; INSERT INTO N VALUES (2, 1)";
    // The limit counts recursive steps, not rows. Starting from 1 with i < 101 takes 100 steps and
    // gives 101 rows, which is allowed; i < 500 needs 499 and fails unless MAXRECURSION is raised.
    // With 0 there is no limit and the numbers 1 to 1000 add up to 500500. If the engine counts
    // levels in a helper column, it must not show: SELECT * has to return i and s alone.
    run("recursion", {
        {"recursion past 100 levels stops the statement", "",
         "WITH n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) SELECT COUNT(*) FROM n",
         "!The statement terminated. The maximum recursion 100 has been exhausted before statement completion."},
        {"a cycle stops too", tree,
         "WITH walk AS (SELECT Parent, Child FROM N WHERE Parent = 1 UNION ALL SELECT N.Parent, N.Child FROM N JOIN walk w ON N.Parent = w.Child) "
         "SELECT COUNT(*) FROM walk",
         "!The maximum recursion 100 has been exhausted"},
        {"100 levels are allowed", "",
         "WITH n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 101) SELECT COUNT(*), MAX(i) FROM n", "101\t101"},
        {"OPTION (MAXRECURSION n) sets the limit", "",
         "WITH n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) SELECT COUNT(*) FROM n OPTION (MAXRECURSION 600)", "500"},
        {"OPTION (MAXRECURSION n) below the depth", "",
         "WITH n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) SELECT i FROM n OPTION (MAXRECURSION 10)",
         "!The maximum recursion 10 has been exhausted before statement completion."},
        {"MAXRECURSION 0 has no limit", "",
         "WITH n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) SELECT SUM(i) FROM n OPTION (MAXRECURSION 0)", "500500"},
        {"the columns of a counted CTE", "",
         "WITH n AS (SELECT 1 AS i, CAST('a' AS varchar(10)) AS s UNION ALL SELECT i + 1, CAST(s + 'a' AS varchar(10)) FROM n WHERE i < 3) "
         "SELECT * FROM n ORDER BY i",
         "1\ta\n2\taa\n3\taaa"},
    });
}

// The server works out a precision and a scale for each decimal result, and the scale decides what
// the number looks like as text. The cases use CONCAT to make it visible, since the plain column
// drops trailing zeros in cell().
TEST_F(Dialect, DecimalsTakeTheServersPrecisionAndScale) {
    // The three D values sum to 3.70 and do not divide evenly by three, so the average shows both
    // the length of the scale and that the last digit is cut, not rounded. M sums to 4, again with
    // an endless third.
    const char* const amounts = "CREATE TABLE Amt ([D] decimal(10, 2) NULL, [M] money NULL) ;"
                                "INSERT INTO Amt VALUES (1.10, 2) ; INSERT INTO Amt VALUES (2.20, 1) ; INSERT INTO Amt VALUES (0.40, 1)";
    // A quotient gets at least six places: 2 / 3.0 is 0.666666, cut and not rounded. More digits
    // in the divisor give more: D / 1.2345 has 2 + 5 + 1 = 8 places, so 1.78209801. 0.7 / 0.1 must
    // be 7 exactly, and 0.1 + 0.2 must equal 0.3, neither of which holds in binary doubles.
    // ROUND(2.567, 2, 1) is 2.56 but its text is 2.560, as the argument's three places stay. Money
    // divided keeps four places and prints two.
    run("scale", {
        {"a division's scale", "", "SELECT CAST(10 / 4.0 AS varchar(20)), CONCAT(1 / 3.0, ''), 1 / 3.0, 2 / 3.0",
         "2.500000\t0.333333\t0.333333\t0.666666"},
        {"a decimal literal as text keeps its scale", "", "SELECT CONCAT(1, 2.50), CONCAT('x', -0.50, 1.0)", "12.50\tx-0.501.0"},
        {"ROUND keeps the scale of its argument", "", "SELECT ROUND(2.567, 2, 1), CONCAT(ROUND(2.567, 2, 1), ''), CONCAT(ROUND(2.567, 1), '')",
         "2.56\t2.560\t2.600"},
        {"sums and products are exact", "",
         "SELECT CASE WHEN 0.1 + 0.2 = 0.3 THEN 1 ELSE 0 END, CASE WHEN 1.1 * 1.1 = 1.21 THEN 1 ELSE 0 END, CONCAT(1.5 * 2, ''), CONCAT(0.1 + 0.20, '')",
         "1\t1\t3.0\t0.30"},
        {"a decimal column divided", amounts, "SELECT CONCAT(SUM(D), ''), CONCAT(AVG(D), ''), CONCAT(SUM(D) / 3, '') FROM Amt",
         "3.70\t1.233333\t1.233333"},
        {"a quotient past 38 digits gives up scale", "", "SELECT CONCAT(CAST(1 AS decimal(38, 10)) / 3, '')", "0.3333333333"},
        {"0.7 / 0.1 is 7", "", "SELECT 0.7 / 0.1, CONCAT(0.7 / 0.1, '')", "7\t7.000000"},
        {"money keeps four places, and shows two", amounts, "SELECT SUM(M) / 3, CONCAT(SUM(M) / 3, ''), CAST(SUM(M) * 1.5 AS varchar(20)) FROM Amt",
         "1.3333\t1.33\t6.00000"},
        {"a decimal column divided by a decimal", amounts, "SELECT CONCAT(D / 1.2345, ''), D / 1.2345 FROM Amt WHERE D > 2",
         "1.78209801\t1.78209801"},
        {"a float makes the result a float", "", "SELECT CONCAT(CAST(1 AS float) / 4, ''), 1.5 * CAST(2 AS float)", "0.25\t3"},
        {"division by zero of decimals", "", "SELECT 1.0 / 0", "!Divide by zero error encountered."},
    });
    // ISNUMERIC is wider than "can be cast to a number": a lone currency sign or plus counts, and
    // so does 1d5. Empty text, blanks and NULL give 0 rather than NULL, so the result can be
    // compared without a guard.
    run("isnumeric", {
        {"ISNUMERIC takes currency and lone signs", "",
         "SELECT ISNUMERIC('$'), ISNUMERIC('+'), ISNUMERIC('-'), ISNUMERIC('$12.50'), ISNUMERIC('1,000'), ISNUMERIC('1e5'), ISNUMERIC('1d5')",
         "1\t1\t1\t1\t1\t1\t1"},
        {"ISNUMERIC refuses words and blanks", "", "SELECT ISNUMERIC('x1'), ISNUMERIC(''), ISNUMERIC('  '), ISNUMERIC('1.2.3'), ISNUMERIC(NULL)",
         "0\t0\t0\t0\t0"},
    });
}

// The length in bytes and the LIKE rule both depend on whether a text is varchar or nvarchar.
// SQLite has one text type, so the kind has to be followed through columns, literals and
// functions.
TEST_F(Dialect, VarcharHoldsAByteACharacter) {
    // A and N hold the same characters with the same two trailing blanks and differ just in type,
    // so a difference between their results comes from the type alone.
    const char* const texts = "CREATE TABLE V ([A] varchar(10) NULL, [N] nvarchar(10) NULL, [C] char(4) NULL) ;"
                              "INSERT INTO V VALUES ('a  ', N'a  ', 'ab')";
    // 'a  ' is 3 bytes as varchar and 6 as nvarchar. The kind passes through functions:
    // REPLICATE('x', 4) is 4 bytes and REPLICATE(N'x', 4) is 8. Casting column A to nvarchar
    // doubles its 3 to 6, and joining a varchar literal to it gives 4.
    run("bytes", {
        {"DATALENGTH of varchar and nvarchar literals", "", "SELECT DATALENGTH('a  '), DATALENGTH(N'a  ')", "3\t6"},
        {"DATALENGTH after RTRIM, LEFT, SPACE and REPLICATE", "",
         "SELECT DATALENGTH(RTRIM('a  ')), DATALENGTH(LEFT('abc', 2)), DATALENGTH(SPACE(3)), DATALENGTH(REPLICATE('x', 4)), "
         "DATALENGTH(REPLICATE(N'x', 4))",
         "1\t2\t3\t4\t8"},
        {"DATALENGTH of columns", texts, "SELECT DATALENGTH(A), DATALENGTH(N), DATALENGTH(A + 'b'), DATALENGTH(CAST(A AS nvarchar(10))) FROM V",
         "3\t6\t4\t6"},
    });
    // For nvarchar the trailing blanks of the value count in LIKE, so N'abc  ' does not match
    // N'abc' but does match N'abc%'. For varchar they do not. The column cases repeat this with N,
    // and NOT LIKE must give the opposite answer for the same row.
    run("like", {
        {"nvarchar LIKE counts the value's trailing blanks", "",
         "SELECT CASE WHEN N'abc  ' LIKE N'abc' THEN 1 ELSE 0 END, CASE WHEN N'abc  ' LIKE N'abc%' THEN 1 ELSE 0 END", "0\t1"},
        {"varchar LIKE does not", "", "SELECT CASE WHEN 'abc  ' LIKE 'abc' THEN 1 ELSE 0 END", "1"},
        {"an nvarchar column", texts,
         "SELECT COUNT(*) FROM V WHERE N LIKE 'a' ; ", "0"},
        {"a varchar column", texts, "SELECT COUNT(*) FROM V WHERE A LIKE 'a'", "1"},
        {"NOT LIKE on nvarchar", texts, "SELECT COUNT(*) FROM V WHERE N NOT LIKE N'a'", "1"},
    });
}

// ---- what a report writer's own SQL uses ------------------------------------

TEST_F(Dialect, TheConstructsOfAReportWritersSql) {
    // Variables live for one batch and keep their declared type, so 7.9 put into an int reads 7
    // and 'abcdef' in varchar(3) reads abc. SELECT @v = over rows leaves the value of the last
    // row, and over no rows leaves the old value. The total is 112.25, so SellPrice * 10 passes
    // for A100 with 125 and C300 with 990. Building up a variable from itself over rows is
    // refused, but the same assignment without a FROM runs: (1 + 1) * 10 = 20.
    run("variables", {
        {"DECLARE with a value, SET and +=", "", "DECLARE @n int = 2, @s nvarchar(10) ; SET @s = N'x' ; SET @n += 3 ; SELECT @n, @s", "5\tx"},
        {"SELECT @v = takes the last row", kStock,
         "DECLARE @c nvarchar(20) ; SELECT @c = StockCode FROM STKMaster WHERE CO = '01' ORDER BY StockCode ; SELECT @c", "C300"},
        {"a variable in a later statement", kStock,
         "DECLARE @t float ; SELECT @t = SUM(SellPrice) FROM STKMaster WHERE CO = '01' ; "
         "SELECT StockCode FROM STKMaster WHERE SellPrice * 10 > @t ORDER BY StockCode",
         "A100\nC300"},
        {"TOP (@n)", kStock, "DECLARE @n int = 2 ; SELECT TOP (@n) StockCode FROM STKMaster WHERE CO = '01' ORDER BY StockCode", "A100\nB200"},
        {"a variable keeps its type", "", "DECLARE @i int, @s varchar(3) = 'abcdef' ; SET @i = 7.9 ; SELECT @i, @s", "7\tabc"},
        {"a variable not set is NULL", "", "DECLARE @x int ; SELECT @x", "NULL"},
        {"SELECT @v = of no rows leaves the value", kStock,
         "DECLARE @c nvarchar(20) = N'none' ; SELECT @c = StockCode FROM STKMaster WHERE CO = '99' ; SELECT @c", "none"},
        {"an undeclared variable", "", "SELECT @nope", "!Must declare the scalar variable \"@nope\"."},
        {"a variable declared twice", "", "DECLARE @a int ; DECLARE @a int",
         "!The variable name '@a' has already been declared. Variable names must be unique within a query batch or stored procedure."},
        {"assignment with retrieval", "", "DECLARE @a int ; SELECT @a = 1, 2",
         "!A SELECT statement that assigns a value to a variable must not be combined with data-retrieval operations."},
        {"a variable of itself over the rows is refused", kStock,
         "DECLARE @s nvarchar(100) = '' ; SELECT @s = @s + StockCode + ',' FROM STKMaster ORDER BY StockCode ; SELECT @s",
         "!Unsupported SQL construct: SELECT @v = an expression of an assigned variable over the rows of a query"},
        {"a variable of itself without rows", "", "DECLARE @n int = 1 ; SELECT @n = @n + 1 ; SELECT @n = @n * 10 ; SELECT @n", "20"},
    });
    // The second case fills @t in the setup and reads it in the batch under test. Both use one
    // connection, so the error shows that a table variable ends with its batch and not with the
    // connection. In the first case the join is limited to company 01; without that A100 would
    // match two price rows and its quantity would double.
    run("table variables", {
        {"filled, joined and read", kStock,
         "DECLARE @t TABLE (Code nvarchar(20), Qty float) ; INSERT INTO @t SELECT StockCode, Onhand FROM STKBalances ; "
         "SELECT t.Code, SUM(t.Qty), MAX(m.SellPrice) FROM @t t JOIN STKMaster m ON m.StockCode = t.Code AND m.CO = '01' GROUP BY t.Code ORDER BY t.Code",
         "A100\t15\t12.5\nB200\t0\t0.75"},
        {"gone after the batch", "DECLARE @t TABLE (a int) ; INSERT INTO @t VALUES (1)", "SELECT * FROM @t",
         "!Must declare the table variable \"@t\"."},
    });
    // A plain GROUP BY of more elements than grouping sets can number.
    std::string manyTerms = "SELECT COUNT(*) FROM STKMaster GROUP BY CO";
    // Adds forty terms made from CO itself, so the list grows to 41 elements while the groups stay
    // those of CO. The result is then easy to state: three rows for company 01 and one for 02.
    for (int k = 0; k < 40; ++k) manyTerms += ", CO + '" + std::to_string(k) + "'";
    // Puts the larger group first, so the expected text is 3, then 1.
    manyTerms += " ORDER BY COUNT(*) DESC";
    // In CUBE the last column tells a total's NULL from a stored one: GROUPING_ID gives Branch the
    // value 2 and StockCode 1, so 0 is a detail row, 1 a branch total, 2 an item total and 3 the
    // grand total. ORDER BY GROUPING(Branch) is what moves the total below its rows, since NULL
    // alone would sort first, as the GROUPING SETS case shows. HAVING keeps branch 01 with 10 and
    // the total, and drops branch 02 with 5.
    run("grouping", {
        {"a plain GROUP BY of 41 elements", kStock, manyTerms.c_str(), "3\n1"},
        {"ROLLUP", kStock,
         "SELECT Branch, StockCode, SUM(Onhand) FROM STKBalances GROUP BY ROLLUP(Branch, StockCode) "
         "ORDER BY GROUPING(Branch), Branch, GROUPING(StockCode), StockCode",
         "01\tA100\t10\n01\tB200\t0\n01\tNULL\t10\n02\tA100\t5\n02\tNULL\t5\nNULL\tNULL\t15"},
        {"CUBE and GROUPING_ID", kStock,
         "SELECT Branch, StockCode, SUM(Onhand), GROUPING_ID(Branch, StockCode) FROM STKBalances GROUP BY CUBE(Branch, StockCode) ORDER BY 4, 1, 2",
         "01\tA100\t10\t0\n01\tB200\t0\t0\n02\tA100\t5\t0\n01\tNULL\t10\t1\n02\tNULL\t5\t1\nNULL\tA100\t15\t2\nNULL\tB200\t0\t2\nNULL\tNULL\t15\t3"},
        {"GROUPING SETS with the grand total", kStock,
         "SELECT Branch, StockCode, COUNT(*) FROM STKBalances GROUP BY GROUPING SETS ((Branch), (StockCode), ()) ORDER BY 1, 2",
         "NULL\tNULL\t3\nNULL\tA100\t2\nNULL\tB200\t1\n01\tNULL\t2\n02\tNULL\t1"},
        {"WITH ROLLUP", kStock, "SELECT Branch, SUM(Onhand) FROM STKBalances GROUP BY Branch WITH ROLLUP ORDER BY GROUPING(Branch), Branch",
         "01\t10\n02\t5\nNULL\t15"},
        {"the total's label and HAVING GROUPING", kStock,
         "SELECT CASE WHEN GROUPING(Branch) = 1 THEN 'Total' ELSE Branch END, SUM(Onhand) FROM STKBalances GROUP BY ROLLUP(Branch) "
         "HAVING GROUPING(Branch) = 1 OR SUM(Onhand) > 6",
         "01\t10\nTotal\t15"},
        {"GROUPING of a column not grouped", kStock, "SELECT GROUPING(CO) FROM STKBalances GROUP BY ROLLUP(Branch)",
         "!Argument 1 of the GROUPING function does not match any of the expressions in the GROUP BY clause."},
    });
    // PIVOT groups by each column that it neither sums nor spreads. Straight from STKBalances that
    // includes RecID, so each balance stays a row of its own; a derived table with three columns
    // gives one row per item. An empty cell is NULL for SUM and 0 for COUNT, as column 03 shows.
    // UNPIVOT skips the NULL in 02 and requires its columns to share a type.
    run("pivot", {
        {"PIVOT with SUM", kStock,
         "SELECT StockCode, [01], [02] FROM (SELECT StockCode, Branch, Onhand FROM STKBalances) s "
         "PIVOT (SUM(Onhand) FOR Branch IN ([01], [02])) p ORDER BY StockCode",
         "A100\t10\t5\nB200\t0\tNULL"},
        {"PIVOT groups by every other column", kStock,
         "SELECT * FROM STKBalances PIVOT (SUM(Onhand) FOR Branch IN ([01], [02])) p ORDER BY RecID",
         "1\t01\tA100\t10\tNULL\n2\t01\tA100\tNULL\t5\n3\t01\tB200\t0\tNULL"},
        {"PIVOT with COUNT", kStock,
         "SELECT * FROM (SELECT Branch, StockCode FROM STKBalances) s PIVOT (COUNT(StockCode) FOR Branch IN ([01], [02], [03])) p",
         "2\t1\t0"},
        {"UNPIVOT leaves out NULLs", "",
         "SELECT StockCode, Branch, Qty FROM (SELECT 'A100' AS StockCode, CAST(10 AS float) AS [01], CAST(NULL AS float) AS [02]) s "
         "UNPIVOT (Qty FOR Branch IN ([01], [02])) u",
         "A100\t01\t10"},
        {"UNPIVOT of columns of two types", "", "SELECT * FROM (SELECT 1 AS a, 'x' AS b) s UNPIVOT (v FOR c IN (a, b)) u",
         "!The type of column \"b\" conflicts with the type of other columns specified in the UNPIVOT list."},
    });
    // The share is rounded up to whole rows: 50 percent of three is 1.5, so two, and 10 percent is
    // 0.3, so one. 25 percent of the four rows is one, A100, and WITH TIES adds the A100 of the
    // other company. 0 percent gives no rows, hence the empty expectation, and 101 is an error.
    run("top percent", {
        {"TOP n PERCENT rounds up", kStock,
         "SELECT TOP 50 PERCENT StockCode FROM STKMaster WHERE CO = '01' ORDER BY StockCode ; ", "A100\nB200"},
        {"a small percent is one row", kStock, "SELECT TOP (10) PERCENT StockCode FROM STKMaster WHERE CO = '01' ORDER BY StockCode", "A100"},
        {"TOP PERCENT WITH TIES", kStock, "SELECT TOP 25 PERCENT WITH TIES StockCode, CO FROM STKMaster ORDER BY StockCode",
         "A100\t01\nA100\t02"},
        {"0 PERCENT", kStock, "SELECT TOP 0 PERCENT StockCode FROM STKMaster", ""},
        {"past 100 PERCENT", kStock, "SELECT TOP 101 PERCENT StockCode FROM STKMaster", "!Percent values must be between 0 and 100."},
    });
    // The order inside WITHIN GROUP belongs to the joined parts and not to the query's rows. By
    // price company 01 reads B200, A100, C300, for 0.75, 12.5 and 99. The order follows the
    // collation, so a comes before B. A NULL leaves no separator behind: x, NULL and y join to
    // x-y.
    run("string_agg", {
        {"WITHIN GROUP orders the parts", kStock,
         "SELECT STRING_AGG(StockCode, ', ') WITHIN GROUP (ORDER BY StockCode DESC) FROM STKMaster WHERE CO = '01'", "C300, B200, A100"},
        {"per group, by another column", kStock,
         "SELECT CO, STRING_AGG(StockCode, ',') WITHIN GROUP (ORDER BY SellPrice) FROM STKMaster GROUP BY CO ORDER BY CO",
         "01\tB200,A100,C300\n02\tA100"},
        {"the order is the server's collation", "", "SELECT STRING_AGG(v, ',') WITHIN GROUP (ORDER BY v) FROM (VALUES ('B'), ('a'), ('c')) t (v)",
         "a,B,c"},
        {"NULLs are left out", "",
         "SELECT STRING_AGG(v, '-') WITHIN GROUP (ORDER BY k) FROM (VALUES (1, 'x'), (2, NULL), (3, 'y')) t (k, v)", "x-y"},
    });
    // FOR XML PATH('') without column names is the usual way to join rows into one text; STUFF
    // then removes the leading separator, two characters for ', ' and one for ','. An item without
    // balances gives NULL, as the inner query has no rows. The text is escaped as XML, and TYPE
    // with .value undoes that, so 'a&b' comes back as typed. A column name becomes an element;
    // names starting with @ or holding a slash are refused.
    run("for xml", {
        {"the string-join idiom", kStock,
         "SELECT STUFF((SELECT ', ' + StockCode FROM STKMaster WHERE CO = '01' ORDER BY StockCode FOR XML PATH('')), 1, 2, '')",
         "A100, B200, C300"},
        {"correlated, one list per row", kStock,
         "SELECT m.StockCode, STUFF((SELECT ',' + b.Branch FROM STKBalances b WHERE b.CO = m.CO AND b.StockCode = m.StockCode "
         "ORDER BY b.Branch FOR XML PATH('')), 1, 1, '') FROM STKMaster m WHERE m.CO = '01' ORDER BY m.StockCode",
         "A100\t01,02\nB200\t01\nC300\tNULL"},
        {"text is escaped", "", "SELECT (SELECT 'a&b<c>' FOR XML PATH(''))", "a&amp;b&lt;c&gt;"},
        {"TYPE and .value give the text back", "",
         "SELECT STUFF((SELECT ',' + v FROM (VALUES ('a&b'), ('c<d')) t (v) ORDER BY v FOR XML PATH(''), TYPE).value('.', 'nvarchar(max)'), 1, 1, '')",
         "a&b,c<d"},
        {"named columns are elements", kStock,
         "SELECT StockCode, CAST(SellPrice AS int) AS P FROM STKMaster WHERE CO = '01' AND StockCode < 'C' ORDER BY StockCode FOR XML PATH('item')",
         "<item><StockCode>A100</StockCode><P>12</P></item><item><StockCode>B200</StockCode><P>0</P></item>"},
        {"ROOT", kStock, "SELECT StockCode FROM STKMaster WHERE CO = '02' FOR XML PATH('item'), ROOT('items')",
         "<items><item><StockCode>A100</StockCode></item></items>"},
        {"an attribute column is refused", kStock, "SELECT StockCode AS [@code] FROM STKMaster FOR XML PATH('item')",
         "!Unsupported SQL construct: FOR XML PATH with the column name @code"},
        {"a nested path is refused", kStock, "SELECT StockCode AS [a/b] FROM STKMaster FOR XML PATH('item')",
         "!Unsupported SQL construct: FOR XML PATH with the column name a/b"},
    });
    // A seed and step other than 1 keep the identity from agreeing by chance with SQLite's own row
    // numbers: the values run 10, 15, 20, 25.
    const char* const seq = "CREATE TABLE Seq ([ID] int IDENTITY(10, 5) NOT NULL, [V] nvarchar(5) NULL)";
    // The numbering remembers the last value given out and not the largest one present: after 15
    // is deleted the next row is 20. TRUNCATE goes back to 10, and an explicit 100 moves the next
    // to 105. In the DEFAULT VALUES case SCOPE_IDENTITY() is 110 on both rows, as it is read after
    // both inserts. IDENT_CURRENT is the seed before the first row; that reading is kept in
    // #before, so that one last SELECT can show both.
    run("identity", {
        {"IDENTITY(seed, increment)", seq,
         "INSERT INTO Seq (V) VALUES ('a') ; INSERT INTO Seq (V) VALUES ('b'), ('c') ; INSERT INTO Seq (V) SELECT 'd' ; SELECT ID, V FROM Seq ORDER BY ID",
         "10\ta\n15\tb\n20\tc\n25\td"},
        {"the numbering goes on past a deleted last row", seq,
         "INSERT INTO Seq (V) VALUES ('a'), ('b') ; DELETE FROM Seq WHERE ID = 15 ; INSERT INTO Seq (V) VALUES ('c') ; SELECT ID FROM Seq ORDER BY ID",
         "10\n20"},
        {"TRUNCATE starts again at the seed", seq,
         "INSERT INTO Seq (V) VALUES ('a'), ('b') ; TRUNCATE TABLE Seq ; INSERT INTO Seq (V) VALUES ('c') ; SELECT ID, V FROM Seq", "10\tc"},
        {"an explicit value moves the numbering on", seq,
         "SET IDENTITY_INSERT Seq ON ; INSERT INTO Seq (ID, V) VALUES (100, 'x') ; SET IDENTITY_INSERT Seq OFF ; INSERT INTO Seq (V) VALUES ('y') ; "
         "SELECT ID FROM Seq ORDER BY ID",
         "100\n105"},
        {"DEFAULT VALUES and SCOPE_IDENTITY", "CREATE TABLE S2 ([ID] int IDENTITY(100, 10) NOT NULL, [V] int DEFAULT 7 NULL)",
         "INSERT INTO S2 DEFAULT VALUES ; INSERT INTO S2 DEFAULT VALUES ; SELECT ID, V, SCOPE_IDENTITY() FROM S2 ORDER BY ID",
         "100\t7\t110\n110\t7\t110"},
        {"a temporary table's identity", "", "CREATE TABLE #s ([ID] int IDENTITY(1, 2) NOT NULL, [V] int NULL) ; INSERT INTO #s (V) VALUES (1), (2) ; SELECT ID FROM #s",
         "1\n3"},
        {"IDENT_CURRENT before and after", seq,
         "SELECT IDENT_CURRENT('Seq') AS a INTO #before ; INSERT INTO Seq (V) VALUES ('a'), ('b') ; "
         "SELECT (SELECT a FROM #before), IDENT_CURRENT('dbo.Seq'), IDENT_CURRENT('NoSuchTable')",
         "10\t15\tNULL"},
        {"IDENT_CURRENT of a table numbered from 1", kStock, "SELECT IDENT_CURRENT('STKMaster'), IDENT_CURRENT('STKBalances')", "4\t3"},
    });
}

// ---- answers the engine once gave silently wrong ------------------------------

TEST_F(Dialect, DatesAddAndSubtractAsDatetimes) {
    // A and B are 4 days and 6 hours apart, so a difference that dropped the time would show. C is
    // a date without a time, for the refused operations, and S a smalldatetime at 10:30.
    const char* const times =
        "CREATE TABLE Tm ([A] datetime NULL, [B] datetime NULL, [C] date NULL, [S] smalldatetime NULL) ;"
        "INSERT INTO Tm VALUES ('2024/03/05 06:00', '2024/03/01', '2024/03/01', '2024/03/01 10:30')";
    // A datetime stands for a number of days from 1900/01/01, and the difference of two is a
    // datetime again. A - B is 4.25 days, which as a moment reads 1900-01-05 06:00; B - A is -4.25
    // and falls on 1899/12/27. S - B is 10.5 hours of 24, so 0.4375. Compared with a number, the
    // difference counts as days: above 1, not above 5, and equal to 4.25. The type date takes no
    // part in plus or minus with another date value.
    run("date minus date", {
        {"the days between two datetimes", "",
         "SELECT CAST(CAST('2024/03/05' AS datetime) - CAST('2024/03/01' AS datetime) AS int)", "4"},
        {"compared with a number of days", times,
         "SELECT CASE WHEN A - B > 1 THEN 1 ELSE 0 END, CASE WHEN A - B > 5 THEN 1 ELSE 0 END, CASE WHEN A - B >= 4.25 THEN 1 ELSE 0 END FROM Tm",
         "1\t0\t1"},
        {"the time of day counts", times, "SELECT CAST(A - B AS float), CONVERT(varchar(19), A - B, 120) FROM Tm",
         "4.25\t1900-01-05 06:00:00"},
        {"an earlier minus a later date is before 1900", times, "SELECT CAST(B - A AS float), CONVERT(varchar(10), B - A, 111) FROM Tm",
         "-4.25\t1899/12/27"},
        {"a date written as text is read as a datetime", times, "SELECT CONVERT(varchar(19), A - '2024/03/04', 120) FROM Tm",
         "1900-01-02 06:00:00"},
        {"datetime plus datetime adds their days", times, "SELECT CONVERT(varchar(19), A + B, 120) FROM Tm", "2148-05-04 06:00:00"},
        {"smalldatetime with datetime", times, "SELECT CAST(S - B AS float) FROM Tm", "0.4375"},
        {"NULL gives NULL", times, "SELECT A - NULL, CAST(NULL AS datetime) - B FROM Tm", "NULL\tNULL"},
        {"date has no subtraction", times, "SELECT C - C FROM Tm", "!Operand data type date is invalid for subtract operator."},
        {"nor date with datetime", times, "SELECT A - C FROM Tm", "!Operand data type date is invalid for subtract operator."},
        {"date has no addition", times, "SELECT C + A FROM Tm", "!Operand data type date is invalid for add operator."},
    });
    // Noon on 2024/03/05 is 45354.5. Times before 1900 count downward: 18:00 on 1899/12/31 is a
    // quarter of a day before zero, so -0.25. A cast to int rounds at noon, unlike the cast of a
    // plain number, which cuts: 11:59 gives 45354 and 12:00 gives 45355. The type date cannot be
    // cast to a number at all.
    run("datetime as a number", {
        {"CAST to float: days from 1900/01/01 and the part of a day", "",
         "SELECT CAST(CAST('2024/03/05 12:00' AS datetime) AS float), CAST(CAST('1899/12/31 18:00' AS datetime) AS float), "
         "CAST(CAST('1900/01/01' AS datetime) AS float)",
         "45354.5\t-0.25\t0"},
        {"a datetime column to float and decimal", times, "SELECT CAST(A AS float), CONCAT(CAST(A AS decimal(10, 2)), '') FROM Tm",
         "45354.25\t45354.25"},
        {"CAST to int rounds at noon", "",
         "SELECT CAST(CAST('2024/03/05 11:59' AS datetime) AS int), CAST(CAST('2024/03/05 12:00' AS datetime) AS int)", "45354\t45355"},
        {"smalldatetime to float", times, "SELECT CAST(S AS float) FROM Tm", "45350.4375"},
        {"date is no number", "", "SELECT CAST(CAST('2024/03/05' AS date) AS float)",
         "!Explicit conversion from data type date to float is not allowed."},
        {"nor to int", "", "SELECT CAST(CAST('2024/03/05' AS date) AS int)", "!Explicit conversion from data type date to int is not allowed."},
    });
}

// A CASE, COALESCE, IIF, CHOOSE or UNION has one type, chosen from all its branches, and not the
// type of the branch that happens to be taken. The cases divide by 2, as a half shows at once
// whether a whole number was left as an int.
TEST_F(Dialect, BranchesTakeTheTypeOfTheWhole) {
    const char* const mixed =
        "CREATE TABLE P ([K] varchar(2) NULL, [F] float NULL, [I] int NULL, [D] decimal(10, 2) NULL, [N] int NULL) ;"
        "INSERT INTO P VALUES ('x', 1, 1, 1.5, NULL) ; INSERT INTO P VALUES ('y', 3, 3, 2.25, NULL)";
    // For y the float CASE takes the branch 1, which must count as 1.0 and give 0.5. With int
    // branches alone the division stays whole: 1 / 2 is 0 and 4 / 2 is 2. ISNULL differs from
    // COALESCE in taking the type of its first argument: ISNULL(N, 2.7) is an int, so 2, and
    // ISNULL(N, F) / 2 is 3 / 2 = 1. With decimal(10, 2) in front, 1.555 becomes 1.56.
    run("precedence", {
        {"a float CASE with a whole-number branch", mixed,
         "SELECT (CASE WHEN K = 'x' THEN F ELSE 1 END) / 2 FROM P ORDER BY K", "0.5\n0.5"},
        {"and its sum", mixed, "SELECT SUM(CASE WHEN K = 'x' THEN F ELSE 1 END) / 4 FROM P", "0.5"},
        {"a simple CASE", mixed, "SELECT (CASE K WHEN 'x' THEN 1 ELSE F END) / 2 FROM P ORDER BY K", "0.5\n1.5"},
        {"COALESCE of an int and a float", mixed, "SELECT COALESCE(NULL, I, F) / 2 FROM P ORDER BY K", "0.5\n1.5"},
        {"IIF and CHOOSE", mixed, "SELECT IIF(K = 'x', 1, F) / 2, CHOOSE(1, I, F) / 2 FROM P ORDER BY K", "0.5\t0.5\n1.5\t1.5"},
        {"a UNION of int and float columns", mixed,
         "SELECT x / 2 FROM (SELECT I AS x FROM P WHERE K = 'x' UNION ALL SELECT F FROM P WHERE K = 'x') u", "0.5\n0.5"},
        {"a UNION of a float and whole-number literals", "",
         "SELECT v / 2 FROM (SELECT CAST(1 AS float) AS v UNION ALL SELECT 3 UNION ALL SELECT 5) u ORDER BY v", "0.5\n1.5\n2.5"},
        {"a decimal CASE shows the decimal's scale", mixed,
         "SELECT CONCAT(CASE WHEN K = 'x' THEN 1 ELSE D END, '') FROM P ORDER BY K", "1.00\n2.25"},
        {"an int CASE with a whole-number branch stays whole", mixed,
         "SELECT (CASE WHEN K = 'x' THEN I ELSE 4 END) / 2 FROM P ORDER BY K", "0\n2"},
        {"ISNULL takes the first argument's type", mixed,
         "SELECT ISNULL(N, 2.7), ISNULL(N, F) / 2, CONCAT(ISNULL(CAST(NULL AS decimal(10, 2)), 1.555), '') FROM P WHERE K = 'y'",
         "2\t1\t1.56"},
        {"ISNULL of a float with a whole number", mixed, "SELECT ISNULL(CAST(NULL AS float), I) / 2 FROM P WHERE K = 'x'", "0.5"},
    });
    // A text function sees a number as the server would write it. D holds 1.50 and 2.25, so
    // LEFT(D, 3) is 1.5 and 2.2, and D * 10 is 15.00 and 22.50, whose last four characters are
    // 5.00 and 2.50. LEN(123.40) counts the zero and gives 6. A float shows six significant
    // digits: a third is 0.333333, length 8. A datetime uses its default form, nineteen characters
    // for Mar  5 2024 10:11AM.
    run("decimal scale", {
        {"LEN of a decimal counts its scale", "", "SELECT LEN(123.40), LEN(ROUND(2.567, 2, 1)), LEN(CAST(2.5 AS money)), LEN(0.0)",
         "6\t5\t4\t3"},
        {"text functions read a decimal column as its text", mixed,
         "SELECT LEFT(D, 3), REPLACE(D, '.', ','), RIGHT(D * 10, 4), CHARINDEX('5', D) FROM P ORDER BY K", "1.5\t1,50\t5.00\t3\n2.2\t2,25\t2.50\t4"},
        {"a float reads as the server writes it", "", "SELECT LEN(CAST(1 AS float) / 3), UPPER(CAST(1e10 AS float))", "8\t1E+010"},
        {"a datetime reads as its default text", "", "SELECT LEN(CAST('2024/03/05 10:11' AS datetime)), LEFT(CAST('2024/03/05' AS datetime), 6)",
         "19\tMar  5"},
    });
}

// Character codes outside their range, and whole numbers too long for a double, which starts to
// skip integers after 2 to the power 53.
TEST_F(Dialect, CharactersAndWholeNumbersAtTheirLimits) {
    // CHAR takes codes 0 to 255 and reads them in the server's code page and not in Unicode: 128
    // is the euro sign, whose Unicode number is 8364. UNICODE(CHAR(128)) checks that the character
    // itself was produced. Codes outside the range give NULL, not an error, and a code written as
    // text is converted first, so CHAR('66') is B.
    run("char", {
        {"CHAR of a code past 255 or below 0 is NULL", "", "SELECT CHAR(300), CHAR(-1), CHAR(NULL), CHAR(65), CHAR('66')", "NULL\tNULL\tNULL\tA\tB"},
        {"CHAR reads the server's code page", "", "SELECT CHAR(128), CHAR(150), CHAR(233), UNICODE(CHAR(128))", "€\t–\té\t8364"},
        {"NCHAR of a code past 65535 is NULL", "", "SELECT NCHAR(8364), NCHAR(70000), NCHAR(-1)", "€\tNULL\tNULL"},
    });
    // 9007199254740993 is 2 to the power 53 plus 1, which a double turns into ...992, so a correct
    // last digit shows that FORMAT works on the integer. The smallest bigint is written as
    // -9223372036854775807 - 1, because the digits without their sign are one past the largest
    // bigint and would be read as a numeric literal. The text and the number one past the limit
    // fail with different messages.
    run("bigint", {
        {"the largest bigint literal casts", "", "SELECT CAST(9223372036854775807 AS bigint), CAST('9223372036854775807' AS bigint)",
         "9223372036854775807\t9223372036854775807"},
        {"one past it does not", "", "SELECT CAST(9223372036854775808 AS bigint)",
         "!Arithmetic overflow error converting expression to data type bigint."},
        {"nor as text", "", "SELECT CAST('9223372036854775808' AS bigint)",
         "!Error converting data type varchar to bigint."},
        {"FORMAT D is exact over the bigint range", "",
         "SELECT FORMAT(9223372036854775807, 'D'), FORMAT(CAST(-9223372036854775807 - 1 AS bigint), 'D'), FORMAT(CAST(-5 AS bigint), 'D4'), "
         "FORMAT(9007199254740993, 'D')",
         "9223372036854775807\t-9223372036854775808\t-0005\t9007199254740993"},
        {"and N, F and G keep every digit", "",
         "SELECT FORMAT(9007199254740993, 'N0'), FORMAT(CAST(9223372036854775807 AS bigint), 'N'), FORMAT(9007199254740993, 'F1'), "
         "FORMAT(9007199254740993, 'G')",
         "9,007,199,254,740,993\t9,223,372,036,854,775,807.00\t9007199254740993.0\t9007199254740993"},
    });
}

// SQLite takes the first row of a sub-query used as a value and says nothing about the others. The
// server refuses a second row, so the engine has to check, without getting in the way of IN,
// EXISTS or an assigning SELECT, where many rows are valid.
TEST_F(Dialect, ASubqueryAsAValueHasOneRow) {
    // The whole message, shared by the cases that must fail. It is split over two literals for its
    // length; the match is against the joined text.
    const char* const many =
        "!Subquery returned more than 1 value. This is not permitted when the subquery follows =, !=, <, <= , >, >= or when the subquery "
        "is used as an expression.";
    // A100 exists in both companies. A look-up by company and code therefore finds one row for
    // each balance, while the same look-up by code alone finds two and fails. The failure depends
    // on the data and cannot be settled when translating. DISTINCT helps when the values agree:
    // the categories of company 01 that are not NULL are both HW, so the comparison with 'hw'
    // holds for all 4 rows. DISTINCT CO for A100 still has two values.
    run("one value", {
        {"two rows as a value", kStock, "SELECT (SELECT StockCode FROM STKMaster WHERE CO = '01')", many},
        {"two rows compared", kStock, "SELECT COUNT(*) FROM STKBalances WHERE StockCode = (SELECT StockCode FROM STKMaster WHERE CO = '01')", many},
        {"in SET", kStock, "DECLARE @c nvarchar(20) ; SET @c = (SELECT StockCode FROM STKMaster WHERE CO = '01') ; SELECT @c", many},
        {"in a DECLARE's value", kStock, "DECLARE @c nvarchar(20) = (SELECT StockCode FROM STKMaster) ; SELECT @c", many},
        {"DISTINCT of two values", kStock, "SELECT (SELECT DISTINCT CO FROM STKMaster WHERE StockCode = 'A100')", many},
        {"an UPDATE fails whole", kStock,
         "UPDATE STKMaster SET Description1 = (SELECT b.Branch FROM STKBalances b WHERE b.StockCode = STKMaster.StockCode) WHERE CO = '01'",
         many},
        {"one row is its value, none is NULL", kStock,
         "SELECT (SELECT Description1 FROM STKMaster WHERE CO = '02'), (SELECT Description1 FROM STKMaster WHERE CO = '99')",
         "Other company\tNULL"},
        {"one row of each correlated look-up", kStock,
         "SELECT b.Branch, (SELECT m.Description1 FROM STKMaster m WHERE m.CO = b.CO AND m.StockCode = b.StockCode) FROM STKBalances b ORDER BY b.RecID",
         "01\tWidget\n02\tWidget\n01\tBolt"},
        {"a look-up that finds two for one row fails there", kStock,
         "SELECT b.Branch, (SELECT m.Description1 FROM STKMaster m WHERE m.StockCode = b.StockCode) FROM STKBalances b", many},
        {"TOP 1, an aggregate and a grouped one-row query are values", kStock,
         "SELECT (SELECT TOP 1 StockCode FROM STKMaster ORDER BY StockCode DESC), (SELECT COUNT(*) FROM STKMaster), "
         "(SELECT MAX(SellPrice) FROM STKMaster GROUP BY CO HAVING CO = '02')",
         "C300\t4\t1"},
        {"the value compares as text on the server", kStock,
         "SELECT COUNT(*) FROM STKMaster WHERE 'hw' = (SELECT DISTINCT Category1 FROM STKMaster WHERE CO = '01' AND Category1 IS NOT NULL)",
         "4"},
        {"IN and EXISTS take any number of rows", kStock,
         "SELECT COUNT(*) FROM STKMaster WHERE StockCode IN (SELECT StockCode FROM STKBalances) AND EXISTS (SELECT StockCode FROM STKBalances)",
         "3"},
        {"SELECT @v = of many rows takes the last", kStock,
         "DECLARE @c nvarchar(20) ; SELECT @c = StockCode FROM STKMaster WHERE CO = '01' ORDER BY StockCode ; SELECT @c", "C300"},
    });
}

// SQLite's own last row number changes with an insert into any ordinary table, so it cannot stand
// in for SCOPE_IDENTITY(). The values must come from identity columns alone.
TEST_F(Dialect, IdentityValuesAreTheIdentityColumns) {
    // S has an identity that starts at 10 and steps by 5, N has none. A row number taken by
    // mistake would show as 1 or 2 instead of 10 or 15.
    const char* const tables = "CREATE TABLE S ([ID] int IDENTITY(10, 5) NOT NULL, [V] nvarchar(5) NULL) ; CREATE TABLE N ([V] int NULL)";
    // Two rows into S give 10 and 15, and the last one is reported. A later insert into N, or an
    // INSERT ... SELECT that finds no rows, leaves the value alone. An explicit 100 under
    // IDENTITY_INSERT becomes the last identity. In arithmetic it is an ordinary number: 10 + 1 is
    // 11 and 10 * 2 is 20.
    run("scope identity", {
        {"NULL on a fresh connection", "", "SELECT SCOPE_IDENTITY(), @@IDENTITY", "NULL\tNULL"},
        {"the identity column's last value", tables, "INSERT INTO S (V) VALUES ('a'), ('b') ; SELECT SCOPE_IDENTITY(), @@IDENTITY", "15\t15"},
        {"a table without an identity changes neither", tables,
         "INSERT INTO S (V) VALUES ('a') ; INSERT INTO N VALUES (1) ; INSERT INTO N SELECT 2 ; SELECT SCOPE_IDENTITY(), @@IDENTITY", "10\t10"},
        {"nor does a table without one alone", tables, "INSERT INTO N VALUES (1) ; SELECT SCOPE_IDENTITY(), @@IDENTITY", "NULL\tNULL"},
        {"an INSERT of no rows leaves them", tables,
         "INSERT INTO S (V) VALUES ('a') ; INSERT INTO S (V) SELECT 'x' WHERE 1 = 0 ; SELECT SCOPE_IDENTITY()", "10"},
        {"INSERT ... SELECT then SELECT SCOPE_IDENTITY()", tables,
         "INSERT INTO S (V) SELECT 'a' UNION ALL SELECT 'b' ; SELECT SCOPE_IDENTITY()", "15"},
        {"an explicit value is the identity", tables,
         "SET IDENTITY_INSERT S ON ; INSERT INTO S (ID, V) VALUES (100, 'x') ; SET IDENTITY_INSERT S OFF ; SELECT SCOPE_IDENTITY()", "100"},
        {"@@IDENTITY of the session outlives the batch, SCOPE_IDENTITY() does not",
         "CREATE TABLE S ([ID] int IDENTITY(10, 5) NOT NULL, [V] nvarchar(5) NULL)", "SELECT SCOPE_IDENTITY(), @@IDENTITY", "NULL\tNULL"},
        {"in arithmetic and a variable", tables,
         "DECLARE @id int ; INSERT INTO S (V) VALUES ('a') ; SET @id = SCOPE_IDENTITY() ; SELECT @id + 1, @@IDENTITY * 2", "11\t20"},
    });
    // A plain identity column copied from one table stays an identity: after 10 and 15 the copy
    // goes on with 20, and an empty copy starts at the seed, 10. Used in an expression, or taken
    // from a join or a UNION, the column is an ordinary int. The cases show this by inserting an
    // explicit ID without IDENTITY_INSERT, which an identity column would refuse.
    run("select into identity", {
        {"SELECT INTO keeps the identity", tables,
         "INSERT INTO S (V) VALUES ('a'), ('b') ; SELECT ID, V INTO S2 FROM S ; INSERT INTO S2 (V) VALUES ('c') ; "
         "SELECT ID, V FROM S2 ORDER BY ID",
         "10\ta\n15\tb\n20\tc"},
        {"and its numbering from an empty copy", tables,
         "SELECT * INTO #S FROM S WHERE 1 = 0 ; INSERT INTO #S (V) VALUES ('a') ; SELECT ID, IDENT_CURRENT('#S') FROM #S", "10\t10"},
        {"an identity in an expression is no identity", tables,
         "INSERT INTO S (V) VALUES ('a') ; SELECT ID + 0 AS ID, V INTO S2 FROM S ; INSERT INTO S2 (ID, V) VALUES (7, 'b') ; "
         "SELECT ID FROM S2 ORDER BY ID",
         "7\n10"},
        {"nor one from a join", tables,
         "INSERT INTO S (V) VALUES ('a') ; INSERT INTO N VALUES (1) ; SELECT S.ID, N.V INTO S2 FROM S JOIN N ON 1 = 1 ; "
         "INSERT INTO S2 (ID, V) VALUES (3, 2) ; SELECT COUNT(*) FROM S2",
         "2"},
        {"nor one from a UNION", tables,
         "SELECT ID INTO S2 FROM S UNION ALL SELECT ID FROM S ; INSERT INTO S2 (ID) VALUES (3) ; SELECT ID FROM S2", "3"},
    });
}

// A report writer's query that runs here must run at the site too.
TEST_F(Dialect, WhatTheServerRefusesIsRefusedHereToo) {
    // The shared end of the messages for ungrouped columns. These are std::string locals, and the
    // table stores the pointers from c_str(), so they must stay in scope and unchanged until run()
    // has returned.
    const std::string notGrouped = " because it is not contained in either an aggregate function or the GROUP BY clause.";
    // The column is named with its table even though the query wrote it bare, so the engine has to
    // resolve it before it can report it.
    const std::string select8120 = "!Column 'STKMaster.StockCode' is invalid in the select list" + notGrouped;
    // With an alias in the query, the message uses the alias in place of the table's name.
    const std::string aliased8120 = "!Column 'T0.StockCode' is invalid in the select list" + notGrouped;
    const std::string having8121 = "!Column 'STKMaster.SellPrice' is invalid in the HAVING clause" + notGrouped;
    // The ORDER BY message puts the column in double quotes where the other two use single ones;
    // the expected text has to follow that.
    const std::string order8127 = "!Column \"STKMaster.StockCode\" is invalid in the ORDER BY clause" + notGrouped;
    // SQLite returns some row's value for a column that is neither grouped nor aggregated, so
    // these errors need a check of their own. The accepted queries mark its limits: an expression
    // equal to the grouped one, a bare name for a qualified one, a correlated sub-query over a
    // grouped column. SUM(SUM(Onhand)) OVER () adds the group sums 10 and 5 to 15 on both rows. In
    // a table without GROUP BY an aggregate beside a plain column is refused as well.
    run("grouped", {
        {"a column neither grouped nor aggregated", kStock, "SELECT CO, StockCode FROM STKMaster GROUP BY CO", select8120.c_str()},
        {"named by its alias", kStock, "SELECT T0.CO, T0.StockCode, COUNT(*) FROM STKMaster T0 GROUP BY T0.CO", aliased8120.c_str()},
        {"beside an aggregate without GROUP BY", kStock, "SELECT StockCode, COUNT(*) FROM STKMaster", select8120.c_str()},
        {"inside an expression", kStock, "SELECT CO + StockCode FROM STKMaster GROUP BY CO", select8120.c_str()},
        {"in HAVING", kStock, "SELECT CO FROM STKMaster GROUP BY CO HAVING SellPrice > 1", having8121.c_str()},
        {"in ORDER BY", kStock, "SELECT CO FROM STKMaster GROUP BY CO ORDER BY StockCode", order8127.c_str()},
        {"grouped by an expression", kStock, "SELECT LEFT(StockCode, 1), COUNT(*) FROM STKMaster GROUP BY LEFT(StockCode, 1) ORDER BY 1",
         "A\t2\nB\t1\nC\t1"},
        {"a bare column grouped by its qualified name", kStock,
         "SELECT StockCode, SUM(Onhand) FROM STKBalances b GROUP BY b.StockCode ORDER BY StockCode", "A100\t15\nB200\t0"},
        {"expressions of grouped columns, of aggregates, constants and a window of an aggregate", kStock,
         "SELECT CO + '-' + Branch, SUM(Onhand) * 2, 'x', SUM(SUM(Onhand)) OVER () FROM STKBalances GROUP BY CO, Branch ORDER BY 1",
         "01-01\t20\tx\t15\n01-02\t10\tx\t15"},
        {"a correlated sub-query of a grouped column", kStock,
         "SELECT m.CO, (SELECT COUNT(*) FROM STKBalances b WHERE b.CO = m.CO) FROM STKMaster m GROUP BY m.CO ORDER BY 1", "01\t3\n02\t0"},
        {"ORDER BY an alias and an aggregate, HAVING of an aggregate", kStock,
         "SELECT CO AS c, COUNT(*) AS n FROM STKMaster GROUP BY CO HAVING MAX(SellPrice) > 0 ORDER BY COUNT(*) DESC, c", "01\t3\n02\t1"},
    });
    // After DISTINCT a row stands for several source rows, so a column that is not shown has no
    // single value to sort by. An expression of shown columns is refused too, unless the same
    // expression is in the list, as LEFT(T0.StockCode, 1) is. With CO descending, company 02 comes
    // first with A, then 01 with A, B and C.
    run("distinct order", {
        {"DISTINCT ordered by a column it does not show", kStock, "SELECT DISTINCT CO FROM STKMaster ORDER BY StockCode",
         "!ORDER BY items must appear in the select list if SELECT DISTINCT is specified."},
        {"or by an expression of what it shows", kStock, "SELECT DISTINCT CO, Category1 FROM STKMaster ORDER BY CO + Category1",
         "!ORDER BY items must appear in the select list if SELECT DISTINCT is specified."},
        {"ordered by what it shows: a name, an alias, a position, the same expression", kStock,
         "SELECT DISTINCT T0.CO, LEFT(T0.StockCode, 1) AS k FROM STKMaster T0 ORDER BY CO DESC, k, 2, LEFT(T0.StockCode, 1)",
         "02\tA\n01\tA\n01\tB\n01\tC"},
    });
    // One message for the different places where a query is nested, so each refused case can share
    // it.
    const char* const nested =
        "!The ORDER BY clause is invalid in views, inline functions, derived tables, subqueries, and common table expressions, unless "
        "TOP, OFFSET or FOR XML is also specified.";
    // An ORDER BY inside a nested query is refused unless it decides which rows are taken, as with
    // TOP or OFFSET. TOP 2 from the end picks C300 and B200, and the outer order turns them round.
    // OFFSET 1 over four rows leaves 3. An INSERT ... SELECT is not a nested query in this sense,
    // so its ORDER BY is accepted.
    run("nested order", {
        {"a derived table", kStock, "SELECT * FROM (SELECT StockCode FROM STKMaster ORDER BY StockCode) x", nested},
        {"a sub-query", kStock, "SELECT COUNT(*) FROM STKMaster WHERE StockCode IN (SELECT StockCode FROM STKBalances ORDER BY StockCode)", nested},
        {"EXISTS", kStock, "SELECT COUNT(*) FROM STKMaster WHERE EXISTS (SELECT 1 FROM STKBalances ORDER BY 1)", nested},
        {"a CTE", kStock, "WITH c AS (SELECT StockCode FROM STKMaster ORDER BY StockCode) SELECT COUNT(*) FROM c", nested},
        {"a view", kStock, "CREATE VIEW vCodes AS SELECT StockCode FROM STKMaster ORDER BY StockCode", nested},
        {"a UNION in a derived table", kStock, "SELECT COUNT(*) FROM (SELECT CO FROM STKMaster UNION SELECT Branch FROM STKBalances ORDER BY 1) x",
         nested},
        {"with TOP", kStock, "SELECT * FROM (SELECT TOP 2 StockCode FROM STKMaster ORDER BY StockCode DESC) x ORDER BY 1", "B200\nC300"},
        {"with OFFSET", kStock, "SELECT COUNT(*) FROM (SELECT StockCode FROM STKMaster ORDER BY StockCode OFFSET 1 ROWS) x", "3"},
        {"INSERT ... SELECT ... ORDER BY", kStock,
         "CREATE TABLE C ([K] nvarchar(20) NULL) ; INSERT INTO C SELECT StockCode FROM STKMaster ORDER BY StockCode ; SELECT COUNT(*) FROM C", "4"},
    });
}

// A chain of `terms` copies of `term` joined by `op`.
std::string chainOf(const std::string& term, const char* op, int terms) {
    // With terms at 1 or less the result is the bare term; otherwise it has one operator fewer
    // than terms. chainOf("1", " + ", 3) gives 1 + 1 + 1. The operator brings its own blanks.
    std::string s = term;
    for (int k = 1; k < terms; ++k) s += op + term;
    return s;
}

// Long chains, as programs generate them. A parser that calls itself for each operator, or
// SQLite's own limit on expression depth, would give out on them. The results are chosen so that a
// term lost on the way changes the answer.
TEST_F(Dialect, ExpressionsOfAnyLength) {
    std::string money = "CREATE TABLE M (";
    std::string insert = "INSERT INTO M VALUES (", cols;
    // Builds the CREATE TABLE, the INSERT and the sum over C1 to C40 side by side, leaving the
    // separator out for the first column. Column k holds k.125, so the total is 820 from the whole
    // parts and 40 * 0.125 = 5 from the rest: 825.
    for (int k = 1; k <= 40; ++k) {
        money += (k > 1 ? ", [C" : "[C") + std::to_string(k) + "] money NULL";
        insert += (k > 1 ? ", " : "") + std::to_string(k) + ".125";
        cols += (k > 1 ? " + C" : "C") + std::to_string(k);
    }
    money += ") ; " + insert + ")";
    const std::string ints = "SELECT " + chainOf("1", " + ", 1000);
    const std::string decimals = "SELECT CONCAT(" + chainOf("0.1", " + ", 1000) + ", '')";
    // Reads 2 * 7 - 5 + 2 * 7 - 5 + ... with 300 products and 299 fives: 300 * 14 - 299 * 5 = 4200
    // - 1495 = 2705. The product must bind first and the minus must work from the left, or the sum
    // comes out differently.
    const std::string mixed = "SELECT " + chainOf("2 * 7", " - 5 + ", 300);
    // The final value would fit an int again after the first subtraction. The error is expected
    // because the server checks each step, so a long chain may not be summed in a wider type and
    // checked at the end.
    const std::string overflow = "SELECT 2147483647 + 1 - " + chainOf("1", " - ", 20);
    const std::string texts = "SELECT LEN(" + chainOf("'ab'", " + ", 600) + ")";
    const std::string ors = "SELECT COUNT(*) FROM STKMaster WHERE " + chainOf("SellPrice = 99", " OR ", 1500);
    const std::string ands = "SELECT COUNT(*) FROM STKMaster WHERE " + chainOf("SellPrice > 0", " AND ", 1200);
    std::string halves = "SELECT 12345678";  // whole numbers divide as whole numbers, in turn
    // Seventeen halvings divide by 131072, and cutting at each step gives 94. Dividing from the
    // right, or with fractions kept, would give another value.
    for (int k = 0; k < 17; ++k) halves += " / 2";
    // Twenty ones with nineteen '2' texts between them: 20 + 38 = 58. Each text must be taken as a
    // number because its neighbour is one.
    const std::string converted = "SELECT " + chainOf("1", " + '2' + ", 20);
    const std::string sumMoney = "SELECT " + cols + ", CONCAT(" + cols + ", '') FROM M";
    // The built texts are passed by pointer, so the strings above have to outlive this call. A
    // thousand times 0.1 must print as 100.0: exact, and with one decimal place. The forty money
    // columns are summed twice, once as a number and once as text with two places.
    run("long", {
        {"a thousand whole numbers", "", ints.c_str(), "1000"},
        {"a thousand decimals keep their scale and are exact", "", decimals.c_str(), "100.0"},
        {"a chain of mixed operators", "", mixed.c_str(), "2705"},
        {"an int past its limit on the way fails", "", overflow.c_str(), "!Arithmetic overflow error converting expression to data type int."},
        {"six hundred texts", "", texts.c_str(), "1200"},
        {"fifteen hundred ORs", kStock, ors.c_str(), "1"},
        {"twelve hundred ANDs", kStock, ands.c_str(), "4"},
        {"whole numbers divided in turn", "", halves.c_str(), "94"},
        {"texts among numbers become numbers", "", converted.c_str(), "58"},
        {"forty money columns", money.c_str(), sumMoney.c_str(), "825\t825.00"},
    });
}

// T-SQL does not need semicolons, so the end of a statement has to be found from the words that
// can start the next one. SELECT is the hard case, as it also continues a UNION, an INSERT or a
// CTE.
TEST_F(Dialect, StatementsWithoutSemicolons) {
    // One row with ID 1, so a further insert is number 2 and a delete of ID 1 empties the table.
    const char* const seq = "CREATE TABLE S ([ID] int IDENTITY(1, 1) NOT NULL, [V] nvarchar(5) NULL) ; INSERT INTO S (V) VALUES ('a')";
    // As the last result is what counts, a batch split in the wrong place gives another number or
    // an error. After INSERT INTO S (V) the first SELECT is the source of the rows and the second
    // a statement of its own, which then reads identity 2. A SELECT after UNION ALL or EXCEPT
    // continues the query; the one after that does not. In the IF case the final SELECT is outside
    // the ELSE and runs on both paths, so 3.
    run("boundaries", {
        {"two SELECTs", "", "SELECT 1 AS a SELECT 2 AS b", "2"},
        {"an assignment then its reading", "", "DECLARE @a int SELECT @a = 5 SELECT @a", "5"},
        {"INSERT ... SELECT then SELECT SCOPE_IDENTITY()", seq, "INSERT INTO S (V) SELECT V FROM S SELECT SCOPE_IDENTITY()", "2"},
        {"an INSERT of a UNION then a SELECT", seq,
         "INSERT INTO S (V) SELECT 'b' UNION ALL SELECT 'c' SELECT COUNT(*) FROM S", "3"},
        {"UPDATE then SET @n = @@ROWCOUNT", seq,
         "DECLARE @n int INSERT INTO S (V) VALUES ('b') UPDATE S SET V = 'x' WHERE ID > 0 SET @n = @@ROWCOUNT SELECT @n", "2"},
        {"a UNION then a SELECT", "", "SELECT 1 UNION ALL SELECT 2 EXCEPT SELECT 3 SELECT 4", "4"},
        {"a CTE's statement then a SELECT", "", "WITH c AS (SELECT 1 AS x) SELECT x FROM c SELECT 5", "5"},
        {"IF ... ELSE then a SELECT", "", "IF 1 = 1 SELECT 1 ELSE SELECT 2 SELECT 3", "3"},
        {"a sub-query is no statement of its own", "", "SELECT (SELECT 1) + (SELECT 2) SELECT 7 WHERE 1 IN (SELECT 1)", "7"},
        {"DELETE then SELECT", seq, "DELETE FROM S WHERE ID = 1 SELECT COUNT(*) FROM S", "0"},
    });
}

// Loops, ALL and ANY, transactions, the first day of the week and the rest of MERGE. Each of the
// tables keeps its own setup and group name.
TEST_F(Dialect, ControlFlowTransactionsAndQuantifiedComparisons) {
    // The NULL in the third row is there for ALL and ANY, where one unknown comparison can change
    // the answer. The sum of V starts at 30 and the sum of K at 6.
    const char* const values = "CREATE TABLE Q ([K] int NULL, [V] int NULL) ; INSERT INTO Q VALUES (1, 10), (2, 20), (3, NULL)";
    // In the first loop @n stops at 8 and the sum takes 1, 2, 4, 5, 6 and 7, so 25: CONTINUE skips
    // the 3 and BREAK leaves before 8 is added. The second adds rows 4 to 6, so the sum is 30 + 40
    // + 50 + 60 = 180. In the nested loops BREAK ends just the inner one, which counts 1, 2 and 3
    // times. Outside a loop both words are errors, even inside an IF.
    run("while", {
        {"a loop with CONTINUE and BREAK", "",
         "DECLARE @n int = 0, @s int = 0 WHILE @n < 10 BEGIN SET @n = @n + 1 IF @n = 3 CONTINUE IF @n = 8 BREAK SET @s = @s + @n END SELECT @n, @s",
         "8\t25"},
        {"a loop that writes rows", values,
         "DECLARE @i int = 4 ; WHILE @i <= 6 BEGIN INSERT INTO Q (K, V) VALUES (@i, @i * 10) ; SET @i += 1 END ; SELECT COUNT(*), SUM(V) FROM Q",
         "6\t180"},
        {"a condition false at once runs nothing", values, "WHILE 1 = 0 DELETE FROM Q ; SELECT COUNT(*) FROM Q", "3"},
        {"nested loops break the inner one", "",
         "DECLARE @a int = 0, @b int, @c int = 0 WHILE @a < 3 BEGIN SET @a += 1 SET @b = 0 WHILE 1 = 1 BEGIN SET @b += 1 "
         "IF @b > @a BREAK SET @c += 1 END END SELECT @c",
         "6"},
        {"BREAK outside a loop", "", "IF 1 = 1 BREAK", "!Cannot use a BREAK statement outside the scope of a WHILE statement."},
        {"CONTINUE outside a loop", "", "CONTINUE", "!Cannot use a CONTINUE statement outside the scope of a WHILE statement."},
    });
    // 25 > ALL over 10, 20 and NULL is unknown: no row refutes it, one cannot be decided. Neither
    // WHEN holds then, not even the negated one, and the ELSE gives -1. Over no rows ALL is true
    // and ANY false. In the IN case V / 10 gives 1 and 2, so two rows of K match. 'a100' and 'b200
    // ' find A100 in two companies and B200 once, so 3.
    run("quantified", {
        {"ALL and ANY over rows without NULL", values,
         "SELECT CASE WHEN 25 > ALL (SELECT V FROM Q WHERE V IS NOT NULL) THEN 1 ELSE 0 END, CASE WHEN 15 > ANY (SELECT V FROM Q) THEN 1 ELSE 0 END, "
         "CASE WHEN 5 > SOME (SELECT V FROM Q) THEN 1 ELSE 0 END",
         "1\t1\t0"},
        {"ALL with a NULL row is unknown", values,
         "SELECT CASE WHEN 25 > ALL (SELECT V FROM Q) THEN 1 WHEN NOT (25 > ALL (SELECT V FROM Q)) THEN 0 ELSE -1 END", "-1"},
        {"ALL over no rows holds, ANY does not", values,
         "SELECT CASE WHEN 5 > ALL (SELECT V FROM Q WHERE K > 5) THEN 1 ELSE 0 END, CASE WHEN 5 < ANY (SELECT V FROM Q WHERE K > 5) THEN 1 ELSE 0 END",
         "1\t0"},
        {"= ANY is IN, <> ALL is NOT IN", values,
         "SELECT COUNT(*) FROM Q a WHERE a.K = ANY (SELECT V / 10 FROM Q WHERE V IS NOT NULL) ; ", "2"},
        {"texts compare as on the server", kStock,
         "SELECT COUNT(*) FROM STKMaster WHERE StockCode = ANY (SELECT 'a100' UNION ALL SELECT 'b200 ')", "3"},
        {"correlated", kStock,
         "SELECT m.StockCode FROM STKMaster m WHERE m.CO = '01' AND m.SellPrice >= ALL (SELECT x.SellPrice FROM STKMaster x WHERE x.CO = m.CO)",
         "C300"},
    });
    // @@TRANCOUNT counts levels: COMMIT lowers it by one, ROLLBACK without a savepoint name ends
    // them all. In the nested case the inner COMMIT saves nothing for good; #n is created while
    // the outer level is open, so the ROLLBACK takes it away as well, and reading it fails. After
    // a rollback to s1 the transaction is still open: 6 is undone, 7 is kept, so K adds up to 1 +
    // 2 + 3 + 7 = 13.
    run("transactions", {
        {"BEGIN TRAN ... COMMIT", values,
         "BEGIN TRAN INSERT INTO Q VALUES (4, 40) SELECT @@TRANCOUNT COMMIT SELECT @@TRANCOUNT, COUNT(*) FROM Q", "0\t4"},
        {"ROLLBACK undoes the batch's rows", values,
         "BEGIN TRANSACTION t1 ; INSERT INTO Q VALUES (5, 50) ; ROLLBACK TRANSACTION t1 ; SELECT COUNT(*), @@TRANCOUNT FROM Q", "3\t0"},
        {"nested levels: only the outermost commits", values,
         "BEGIN TRAN ; BEGIN TRAN ; INSERT INTO Q VALUES (4, 40) ; COMMIT ; SELECT @@TRANCOUNT AS n INTO #n ; ROLLBACK ; "
         "SELECT (SELECT n FROM #n), COUNT(*) FROM Q",
         "!Invalid object name '#n'."},
        {"a ROLLBACK at any level ends them all", values,
         "BEGIN TRAN ; BEGIN TRAN ; INSERT INTO Q VALUES (4, 40) ; ROLLBACK ; SELECT @@TRANCOUNT, COUNT(*) FROM Q", "0\t3"},
        {"SAVE TRANSACTION and a rollback to it", values,
         "BEGIN TRAN ; SAVE TRAN s1 ; INSERT INTO Q VALUES (6, 60) ; ROLLBACK TRAN s1 ; INSERT INTO Q VALUES (7, 70) ; COMMIT TRAN ; "
         "SELECT COUNT(*), SUM(K) FROM Q",
         "4\t13"},
        {"COMMIT WORK", values, "BEGIN TRANSACTION ; DELETE FROM Q ; COMMIT WORK ; SELECT COUNT(*) FROM Q", "0"},
        {"COMMIT without BEGIN", "", "COMMIT", "!The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."},
        {"ROLLBACK without BEGIN", "", "ROLLBACK TRAN", "!The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."},
        {"SAVE without a transaction", "", "SAVE TRANSACTION s", "!Cannot issue SAVE TRANSACTION when there is no active transaction."},
        {"ROLLBACK of a name never given", "", "BEGIN TRAN t1 ; ROLLBACK TRAN t2",
         "!Cannot roll back t2. No transaction or savepoint of that name was found."},
    });
    // 1999/01/01 was a Friday, weekday 6 when Sunday is first and 3 when Wednesday is. The week
    // number moves with the setting: with Wednesday first, 6 January begins week 2 and the 5th is
    // still in week 1. DATEDIFF of weeks ignores it and counts Sundays crossed, here the 3rd, so
    // 1. DATENAME gives the day's name whatever the setting.
    run("datefirst", {
        {"the default first day is Sunday", "", "SELECT @@DATEFIRST, DATEPART(weekday, '1999/01/01'), DATEPART(week, '1999/01/03')", "7\t6\t2"},
        {"SET DATEFIRST moves the weekday and the week", "",
         "SET DATEFIRST 3 ; SELECT @@DATEFIRST, DATEPART(dw, '1999/01/01'), DATEPART(week, '1999/01/06'), DATEPART(week, '1999/01/05'), "
         "DATENAME(weekday, '1999/01/01'), DATEDIFF(week, '1999/01/01', '1999/01/06')",
         "3\t3\t2\t1\tFriday\t1"},
        {"Monday first", "", "SET DATEFIRST 1 ; SELECT DATEPART(weekday, '2024/03/04'), DATEPART(weekday, '2024/03/10')", "1\t7"},
        {"out of range", "", "SET DATEFIRST 8", "!out of range"},
    });
    // Three target rows, so that one source can leave some of them matched and others not.
    const char* const merged = "CREATE TABLE G ([K] nvarchar(2) NOT NULL, [V] int NULL) ; INSERT INTO G VALUES ('a', 1), ('b', 2), ('c', 3)";
    // In the first case a is updated to 5 and d inserted; b and c have no source row, but only c
    // has V above 2, so b stays. The second changes the key of the matched row to z. If the rows
    // without a source were looked for after that, z would be among them and get -1; it must keep
    // its 1, so the rows have to be chosen before the first change.
    run("merge by source", {
        {"WHEN NOT MATCHED BY SOURCE THEN DELETE, beside UPDATE and INSERT", merged,
         "MERGE INTO G AS t USING (VALUES ('a', 5), ('d', 6)) AS s (K, V) ON t.K = s.K WHEN MATCHED THEN UPDATE SET V = s.V "
         "WHEN NOT MATCHED THEN INSERT (K, V) VALUES (s.K, s.V) WHEN NOT MATCHED BY SOURCE AND t.V > 2 THEN DELETE ; SELECT K, V FROM G ORDER BY K",
         "a\t5\nb\t2\nd\t6"},
        {"THEN UPDATE, the rows chosen before anything changes", merged,
         "MERGE G USING (SELECT 'a' AS K, 7 AS V) AS s ON G.K = s.K WHEN MATCHED THEN UPDATE SET K = 'z' "
         "WHEN NOT MATCHED BY SOURCE THEN UPDATE SET V = -1 ; SELECT K, V FROM G ORDER BY K",
         "b\t-1\nc\t-1\nz\t1"},
        {"two such clauses", merged,
         "MERGE G USING (SELECT 'a' AS K) AS s ON G.K = s.K WHEN NOT MATCHED BY SOURCE AND G.V = 2 THEN DELETE "
         "WHEN NOT MATCHED BY SOURCE THEN UPDATE SET V = 0",
         "!Unsupported SQL construct: MERGE with two WHEN NOT MATCHED BY SOURCE clauses"},
    });
}

// These checks need several batches on one connection and a look at inTransaction(), which a case
// table cannot express. The row counts at the end depend on every step before, so the order of the
// statements matters.
TEST_F(Dialect, ABatchThatFailsInItsTransactionKeepsNothing) {
    auto c = open(QStringLiteral("tran.db"));
    c->execute(QStringLiteral("CREATE TABLE Q ([K] int NULL) ; INSERT INTO Q VALUES (1)"));
    // Row 2 is inserted before the division fails, and COMMIT is not reached. If the failure left
    // the transaction open, later batches would run inside it without knowing.
    EXPECT_THROW(c->execute(QStringLiteral("BEGIN TRAN ; INSERT INTO Q VALUES (2) ; SELECT 1 / 0 ; COMMIT")), DbError);
    EXPECT_FALSE(c->inTransaction()) << "the batch's transaction stayed open after it failed";
    EXPECT_EQ("1", rowsText(c->execute(QStringLiteral("SELECT COUNT(*) FROM Q"))).toStdString());
    // A transaction left open by a batch that ran to its end stays open, as on
    // the server, and the next batch commits it.
    c->execute(QStringLiteral("BEGIN TRAN ; INSERT INTO Q VALUES (3)"));
    // inTransaction() and @@TRANCOUNT have to agree about a transaction that was opened by T-SQL
    // text and not through beginTransaction().
    EXPECT_TRUE(c->inTransaction());
    EXPECT_EQ("1", rowsText(c->execute(QStringLiteral("SELECT @@TRANCOUNT"))).toStdString());
    c->execute(QStringLiteral("COMMIT"));
    EXPECT_FALSE(c->inTransaction());
    // The caller's transaction is a level of its own: the batch's COMMIT
    // does not end it.
    c->beginTransaction();
    // Here the count goes from the caller's one level to two and back to one, so nothing is
    // written for good by this COMMIT.
    c->execute(QStringLiteral("BEGIN TRAN ; INSERT INTO Q VALUES (4) ; COMMIT"));
    EXPECT_TRUE(c->inTransaction());
    c->rollback();
    // Rows 1 and 3 remain: 2 went with the failed batch and 4 with the caller's rollback.
    EXPECT_EQ("2", rowsText(c->execute(QStringLiteral("SELECT COUNT(*) FROM Q"))).toStdString());
}

// ---- cases that need more than one connection or the clock -------------------

TEST_F(Dialect, ARefusedViewIsNotLeftBehind) {
    auto c = open(QStringLiteral("view.db"));
    EXPECT_THROW(c->execute(QStringLiteral("CREATE VIEW vNone AS SELECT a FROM NoTable")), DbError);
    EXPECT_EQ("0", rowsText(c->execute(QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.VIEWS"))).toStdString())
        << "the view over a missing table stayed";
    // Uses the very names of the refused statement. It works only if the name vNone is free again,
    // and the definition read back is the SELECT as it was written, without the CREATE VIEW part.
    c->execute(QStringLiteral("CREATE TABLE NoTable (a int) ; CREATE VIEW vNone AS SELECT a FROM NoTable"));
    EXPECT_EQ("vNone\tSELECT a FROM NoTable",
              rowsText(c->execute(QStringLiteral("SELECT TABLE_NAME, VIEW_DEFINITION FROM INFORMATION_SCHEMA.VIEWS"))).toStdString());
}

// Programs use @@SPID to name work tables, so two connections on one database must not share a
// number. SQLite has no session number of its own.
TEST_F(Dialect, SpidIsUniquePerConnection) {
    auto a = open(QStringLiteral("shared.db"));
    auto b = open(QStringLiteral("shared.db"));
    const QVariant va = a->execute(QStringLiteral("SELECT @@SPID")).value(0, 0);
    const QVariant vb = b->execute(QStringLiteral("SELECT @@SPID")).value(0, 0);
    EXPECT_FALSE(va.isNull());
    EXPECT_NE(cell(va).toStdString(), cell(vb).toStdString()) << "two connections on one file got the same @@SPID";
    // The number read in SQL and the one from the connection's method must agree, so that a name
    // built on either side means the same table.
    EXPECT_EQ(cell(va).toStdString(), a->sessionId().toStdString()) << "@@SPID should be the connection's session number";
}

// On the server a ## table is visible to other sessions; here it stays with the connection that
// made it. Names that carry a session number make the difference harmless, and the test fixes it
// as the rule.
TEST_F(Dialect, GlobalTempTablesBelongToTheirConnection) {
    auto a = open(QStringLiteral("shared.db"));
    auto b = open(QStringLiteral("shared.db"));
    a->execute(QStringLiteral("CREATE TABLE ##tmp_X_1 ([A] int NULL) ; INSERT INTO ##tmp_X_1 VALUES (7)"));
    EXPECT_EQ("7", rowsText(a->execute(QStringLiteral("SELECT A FROM [##tmp_X_1]"))).toStdString());
    EXPECT_THROW(b->execute(QStringLiteral("SELECT A FROM ##tmp_X_1")), DbError) << "another connection saw the ## table";
    // The first connection must be closed before the name is tried again, since the point is that
    // closing removes the table. b stays open on the same file, so the check does not depend on
    // the last connection going away.
    a->close();
    a = open(QStringLiteral("shared.db"));
    EXPECT_THROW(a->execute(QStringLiteral("SELECT A FROM ##tmp_X_1")), DbError) << "the ## table outlived its connection";
    // Creates, drops and creates the same table in one batch. The second CREATE fails if the drop,
    // or the earlier connection, left anything under the name.
    a->execute(QStringLiteral("CREATE TABLE ##tmp_X_1 ([A] int NULL) ; DROP TABLE ##tmp_X_1 ; CREATE TABLE ##tmp_X_1 ([A] int NULL)"));
}

// The case table above checks the error of this statement; this test reads the table again
// afterwards, which needs a second batch on the same connection.
TEST_F(Dialect, AnUpdateOfASubqueryOfTwoRowsChangesNothing) {
    auto c = open(QStringLiteral("single.db"));
    c->execute(QString::fromLatin1(kStock));
    EXPECT_THROW(c->execute(QStringLiteral("UPDATE STKMaster SET Description1 = (SELECT b.Branch FROM STKBalances b "
                                           "WHERE b.StockCode = STKMaster.StockCode) WHERE CO = '01'")),
                 DbError);
    // A100 has two balances, so the statement fails. B200 has one and C300 none, so their rows
    // could have been changed to '01' and NULL if the update were not undone as a whole. All three
    // descriptions must be as they were.
    EXPECT_EQ("Widget\nBolt\nCable",
              rowsText(c->execute(QStringLiteral("SELECT Description1 FROM STKMaster WHERE CO = '01' ORDER BY RecID"))).toStdString())
        << "the rows before the one whose sub-query gave two values were changed";
}

// The width rule has to fail the statement and not just the row. Both checks write in a way where
// part of the work would be valid.
TEST_F(Dialect, AnOverLongValueLeavesNothingBehind) {
    auto c = open(QStringLiteral("width.db"));
    c->execute(QStringLiteral("CREATE TABLE [dbo].[T] ([RecID] int IDENTITY(1,1) NOT NULL, [Code] nvarchar(3) NOT NULL) ; "
                              "INSERT INTO T (Code) VALUES ('ab')"));
    // 'xyz' fits the three characters and comes first, 'abcd' does not. If the rows were written
    // one by one without undoing them, xyz would remain.
    EXPECT_THROW(c->execute(QStringLiteral("INSERT INTO T (Code) SELECT 'xyz' UNION ALL SELECT 'abcd'")), DbError);
    // 'ab' with 'cd' added has four characters. The width of a computed value is known only when
    // the statement runs, so the rule must hold for updates at that point too.
    EXPECT_THROW(c->execute(QStringLiteral("UPDATE T SET Code = CONCAT(Code, 'cd')")), DbError);
    EXPECT_EQ("ab", rowsText(c->execute(QStringLiteral("SELECT Code FROM T"))).toStdString())
        << "a statement refused for width kept some of its rows";
}

// One ALTER TABLE can add several columns, and in SQLite that takes more than one step, so a
// failure in a later column has to take back the earlier ones.
TEST_F(Dialect, AColumnAddRefusedLeavesTheTableAsItWas) {
    auto c = open(QStringLiteral("add.db"));
    c->execute(QStringLiteral("CREATE TABLE T ([A] int NULL) ; INSERT INTO T (A) VALUES (1)"));
    // C is valid and comes first; B cannot take its default of three characters because the table
    // already has a row. The catalogue must then list A alone.
    EXPECT_THROW(c->execute(QStringLiteral("ALTER TABLE T ADD [C] nvarchar(3) NULL, [B] nvarchar(2) NOT NULL DEFAULT ('abc')")), DbError);
    EXPECT_EQ("A", rowsText(c->execute(QStringLiteral("SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'T'")))
                       .toStdString())
        << "a column of a refused ALTER TABLE ADD stayed";
    // The width rules of the other columns still hold after an add.
    c->execute(QStringLiteral("ALTER TABLE T ADD [C] nvarchar(3) NULL"));
    // After the refused statement C can be added again under the same name and with its width rule
    // in force. The update to four characters fails, so C is still NULL in the row read next.
    EXPECT_THROW(c->execute(QStringLiteral("UPDATE T SET C = 'abcd'")), DbError);
    EXPECT_EQ("1\tNULL", rowsText(c->execute(QStringLiteral("SELECT A, C FROM T"))).toStdString());
}

// SQLite's own clock functions give UTC, while the server's GETDATE() is local time. On a machine
// set to UTC the two agree, so the test can tell them apart only elsewhere.
TEST_F(Dialect, GetdateIsLocalTime) {
    auto c = open(QStringLiteral("clock.db"));
    // Cut to the minute and taken again after the query. If the minute changes in between, the
    // value agrees with one of the two readings; comparing with a single reading would fail now
    // and then.
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // The separator of the date part is the engine's choice; the clock is not.
    QString got = cell(c->execute(QStringLiteral("SELECT GETDATE(), current_timestamp")).value(0, 0));
    got.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    EXPECT_TRUE(got.startsWith(before) || got.startsWith(after)) << "GETDATE() gave " << got.toStdString()
                                                                 << ", local time is " << before.toStdString();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    EXPECT_EQ(today.toStdString(),
              cell(c->execute(QStringLiteral("SELECT CONVERT(varchar(10), current_timestamp, 111)")).value(0, 0)).toStdString());
}

// Stored procedures and scalar functions are C++ code or a query registered by name, and the
// translated EXEC or call looks them up. The registry is reached through instance() and not
// through a connection, so what is added here is not tied to this test's database.
TEST_F(Dialect, ExecAndScalarFunctionsGoThroughTheRegistry) {
    ProcedureRegistry::instance().addProcedure(QStringLiteral("DLG_NextNumber"), [](Connection&, const ProcArgs& args) {
        ResultSet rs({ColumnDef{QStringLiteral("NUMBER"), ColumnType::Text, 0}});
        // procArg is given both a name and a position. The first EXEC passes its arguments by name
        // and in another order than the second, which passes them by position; the same body has
        // to serve both. The positions are 0 for CO and 1 for TXTP, so '02', 'POS' gives POS-02.
        rs.addRow({procArg(args, QStringLiteral("TXTP"), 1).toString() + QLatin1Char('-') +
                   procArg(args, QStringLiteral("CO"), 0).toString()});
        return rs;
    });
    // The 1 is the number of arguments. The function gets its values as a list and returns one
    // value, so 21 comes back as 42.
    ProcedureRegistry::instance().addScalarFunction(QStringLiteral("DLG_Twice"), 1, [](Connection&, const QVariantList& a) {
        return QVariant(a.value(0).toLongLong() * 2);
    });
    auto c = open(QStringLiteral("registry.db"));
    // @CO takes its value from the bound parameter :CO, while @TXTP is a literal, so binding and
    // EXEC arguments must work together.
    EXPECT_EQ("INV-01", rowsText(c->execute(QStringLiteral("EXEC DLG_NextNumber @CO = :CO, @TXTP = N'INV'"),
                                            {{QStringLiteral("CO"), QStringLiteral("01")}}))
                            .toStdString());
    EXPECT_EQ("POS-02", rowsText(c->execute(QStringLiteral("EXEC dbo.DLG_NextNumber '02', 'POS'"))).toStdString());
    EXPECT_EQ("42", rowsText(c->execute(QStringLiteral("SELECT dbo.DLG_Twice(21)"))).toStdString());
    // A function given as a query runs inside the statement; a bare column
    // of its arguments is the caller's, not one of the function's tables.
    ProcedureRegistry::instance().addScalarQuery(QStringLiteral("DLG_OnHand"), {QStringLiteral("co"), QStringLiteral("code")},
                                                 QStringLiteral("SELECT ISNULL(SUM(Onhand), 0) FROM STKBalances WHERE CO = @co AND StockCode = @code"),
                                                 QStringLiteral("float"));
    // The tables that DLG_OnHand reads are created after the function was registered, and it was
    // registered after the connection was opened. Its query is therefore looked at when it is
    // used.
    c->execute(QString::fromLatin1(kStock));
    // Inside the function CO and StockCode are also columns of STKBalances. If the arguments were
    // taken from there, the condition would hold for each balance and every item would show 15.
    // Taken from STKMaster, the sums are 15, 0 and, through ISNULL, 0 for C300.
    EXPECT_EQ("A100\t15\nB200\t0\nC300\t0",
              rowsText(c->execute(QStringLiteral("SELECT StockCode, dbo.DLG_OnHand(CO, StockCode) FROM STKMaster WHERE CO = '01' ORDER BY StockCode")))
                  .toStdString());
    // Written as a try block because the message is checked and not just the throw. ADD_FAILURE is
    // reached only if execute() returns.
    try {
        c->execute(QStringLiteral("EXEC DLG_Missing 1"));
        ADD_FAILURE() << "an unknown procedure ran";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("Could not find stored procedure 'DLG_Missing'")))
            << e.message().toStdString();
    }
}

// What the embedded engine does where SQLite alone would differ: the
// server's error texts, schema changes by table rebuild, and one T-SQL
// statement of several steps failing whole.
TEST_F(Dialect, ServerErrorsAndSchemaChanges) {
    // A table with an identity, a named primary key and a unique index, and one row with RecID 1
    // and AccNo D001. SQLite cannot alter a column in place, so each of these has to survive the
    // table being built again.
    const char* const debtors =
        "CREATE TABLE [dbo].[Debtors] ([RecID] int IDENTITY(1, 1) NOT NULL, [AccNo] nvarchar(6) NOT NULL, [Name] nvarchar(30) NULL) ;\r\n"
        "ALTER TABLE [dbo].[Debtors] ADD CONSTRAINT [Debtors_idx00] PRIMARY KEY ([RecID]) ;\r\n"
        "CREATE UNIQUE NONCLUSTERED INDEX [Debtors_idx01] ON [dbo].[Debtors] ([AccNo] ASC) ;\r\n"
        "INSERT INTO Debtors (AccNo, Name) VALUES ('D001', N'First') ;\r\n";
    // The messages name the constraint or index as the batch gave it, Debtors_idx00 and
    // Debtors_idx01, whatever it is stored under. After ALTER COLUMN the next RecID is 2 and the
    // unique index still refuses D001. Cutting Name to three characters would lose part of
    // 'First', so it fails. 'a' and 'A' are one key under the server's collation. In the MERGE,
    // row a would be updated before 'too long' fails the insert of b.
    run("runtime", {
        {"duplicate key of the named primary key", debtors, "SET IDENTITY_INSERT Debtors ON ; INSERT INTO Debtors (RecID, AccNo) VALUES (1, 'D002')",
         "!Violation of PRIMARY KEY constraint 'Debtors_idx00'. Cannot insert duplicate key in object 'dbo.Debtors'."},
        {"duplicate key of a unique index", debtors, "INSERT INTO Debtors (AccNo) VALUES ('D001')",
         "!Cannot insert duplicate key row in object 'dbo.Debtors' with unique index 'Debtors_idx01'."},
        {"NULL into a NOT NULL column", debtors, "INSERT INTO Debtors (Name) VALUES ('x')",
         "!Cannot insert the value NULL into column 'AccNo', table 'Debtors'; column does not allow nulls. INSERT fails."},
        {"unknown table", "", "SELECT * FROM Creditors WITH (NOLOCK)", "!Invalid object name 'Creditors'."},
        {"unknown column", debtors, "SELECT [Balance] FROM Debtors", "!Invalid column name 'Balance'."},
        {"ALTER COLUMN that would cut data fails and keeps the column", debtors,
         "ALTER TABLE Debtors ALTER COLUMN [Name] nvarchar(3) NULL",
         "!String or binary data would be truncated in table 'Debtors', column 'Name'."},
        {"ALTER COLUMN keeps rows, identity and indexes", debtors,
         "ALTER TABLE Debtors ALTER COLUMN [AccNo] nvarchar(12) NOT NULL ; INSERT INTO Debtors (AccNo) VALUES ('D0000000002') ; "
         "SELECT RecID, AccNo FROM Debtors ORDER BY RecID", "1\tD001\n2\tD0000000002"},
        {"the unique index survives the rebuild", debtors,
         "ALTER TABLE Debtors ALTER COLUMN [AccNo] nvarchar(12) NOT NULL ; INSERT INTO Debtors (AccNo) VALUES ('D001')",
         "!with unique index 'Debtors_idx01'"},
        {"a second primary key is refused", debtors, "ALTER TABLE Debtors ADD CONSTRAINT Debtors_pk2 PRIMARY KEY (AccNo)",
         "!Table 'Debtors' already has a primary key defined on it."},
        {"primary key over duplicate rows is refused", "CREATE TABLE R (Code nvarchar(2) NOT NULL) ; INSERT INTO R VALUES ('a') ; INSERT INTO R VALUES ('A')",
         "ALTER TABLE R ADD CONSTRAINT R_pk PRIMARY KEY (Code)", "!duplicate key was found for the object name 'dbo.R'"},
        {"a column with a computed default on a table with rows", debtors,
         "ALTER TABLE Debtors ADD [Opened] datetime NULL DEFAULT (GETDATE()) ; SELECT COUNT(*) FROM Debtors WHERE Opened IS NOT NULL", "1"},
        {"half a MERGE never remains", "CREATE TABLE G ([K] nvarchar(2) NOT NULL, [V] nvarchar(3) NULL) ; INSERT INTO G VALUES ('a', 'old')",
         "MERGE INTO G AS t USING (SELECT 'a' AS K, 'new' AS V UNION ALL SELECT 'b', 'too long') AS s ON (t.K = s.K) "
         "WHEN MATCHED THEN UPDATE SET V = s.V WHEN NOT MATCHED THEN INSERT (K, V) VALUES (s.K, s.V)",
         "!String or binary data would be truncated in table 'G', column 'V'."},
    });
}

}  // namespace

// Flags such as --gtest_filter are read and removed here, so a single test can be picked by name,
// for example Dialect.Dates.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The result becomes the exit code, 0 when the tests passed and 1 otherwise, which is what a
    // build that runs this program looks at.
    return RUN_ALL_TESTS();
}
