// The rewrites whose text matters: what SQLite is handed for each SQL Server
// construct, and the constructs that are refused.
#include "core/sql/BoundLiterals.h"
#include "core/sql/TsqlTranslator.h"

#include <gtest/gtest.h>

#include <QStringList>

using brt::sql::Program;
using brt::sql::Step;
using brt::sql::TranslateError;
using brt::sql::translate;

namespace {

// Declared ahead because the two overloads call each other: a step that holds nested steps renders
// them through this one, which renders each step in turn.
QString render(const std::vector<Step>& steps, int indent);

// Turns one step into text that a test can compare. Plain SQL is printed bare, and most other
// kinds get a label in capitals, so an expected string also shows which kind of step came out.
// Nested steps are printed two spaces deeper than the step that owns them, which makes the
// indentation of the expected text part of the comparison.
QString render(const Step& s, int indent) {
    const QString pad(indent, QLatin1Char(' '));
    switch (s.kind) {
    case Step::Kind::Sql:
        return pad + s.sql;
    // Prints the template with its numbered parameters, not the values taken out of the statement.
    // A row therefore pins which literals were lifted and how they are numbered, but not what is
    // bound to them. The pointer is followed unchecked, so a step of this kind must carry its
    // bound part.
    case Step::Kind::Bound:
        return pad + QStringLiteral("BOUND ") + s.bound->sql;
    case Step::Kind::IdentityInsert:
        return pad + QStringLiteral("IDENTITY_INSERT %1 %2").arg(s.table, s.name);
    case Step::Kind::CheckView:
        return pad + QStringLiteral("CHECK VIEW %1").arg(s.table);
    case Step::Kind::Fail:
        return pad + QStringLiteral("FAIL ") + s.name;
    // The braces are needed because the case declares a local list, and C++ forbids later labels
    // to jump past its initialisation. A positional argument has an empty name and prints as the
    // expression alone, so '01' stays '01', while a named output argument prints as NUMBER=:NUMBER
    // OUTPUT.
    case Step::Kind::Exec: {
        QStringList args;
        for (const Step::Arg& a : s.args)
            args << (a.name.isEmpty() ? QString() : a.name + QLatin1Char('=')) + a.expression +
                        (a.output ? QStringLiteral(" OUTPUT") : QString());
        // Both texts are handed to one arg call, which fills the places in a single pass. With two
        // chained calls, a %2 inside the first text would be taken for a place to fill.
        return pad + QStringLiteral("EXEC %1(%2)").arg(s.name, args.join(QLatin1String(", ")));
    }
    // The condition is a whole SELECT, hence "IF SELECT ..." in the expected texts. ELSE is
    // printed only when there are steps under it. An ELSE IF has no form of its own: it is an If
    // step inside elseSteps, and so appears as ELSE followed by an IF indented two spaces further.
    case Step::Kind::If: {
        QString r = pad + QStringLiteral("IF ") + s.condition + QLatin1Char('\n') + render(s.thenSteps, indent + 2);
        if (!s.elseSteps.empty()) r += QLatin1Char('\n') + pad + QStringLiteral("ELSE\n") + render(s.elseSteps, indent + 2);
        return r;
    }
    // The columns are joined by a bare comma, without the space that generated SQL has, so a key
    // on a and b would read (a,b).
    case Step::Kind::AddPrimaryKey:
        return pad + QStringLiteral("ADD PRIMARY KEY %1 ON %2 (%3)").arg(s.name, s.table, s.columns.join(QLatin1Char(',')));
    // Printed without a label, so in an expected text this looks the same as a plain SQL step.
    case Step::Kind::AddColumn:
        return pad + s.sql;
    case Step::Kind::AlterColumn:
        return pad + QStringLiteral("ALTER COLUMN %1.%2: %3").arg(s.table, s.column, s.definition);
    case Step::Kind::DropConstraint:
        return pad + QStringLiteral("DROP CONSTRAINT %1 ON %2").arg(s.name, s.table);
    // An empty sql field means that no value was given and is printed as NULL: "DECLARE @x int"
    // gives "ASSIGN brt_v1 = NULL". The targets come from the columns list, which allows one step
    // to assign several variables.
    case Step::Kind::Assign:
        return pad + QStringLiteral("ASSIGN %1 = %2").arg(s.columns.join(QLatin1Char(',')), s.sql.isEmpty() ? QStringLiteral("NULL") : s.sql);
    // The loop body sits in thenSteps, the same field an If step uses for its first branch.
    case Step::Kind::While: return pad + QStringLiteral("WHILE ") + s.condition + QLatin1Char('\n') + render(s.thenSteps, indent + 2);
    case Step::Kind::Break: return pad + QStringLiteral("BREAK");
    case Step::Kind::Continue: return pad + QStringLiteral("CONTINUE");
    // The name field holds the action and the table field the transaction or savepoint name. When
    // there is no such name the pattern ends in a space, which trimmed removes: "TRANSACTION
    // COMMIT". It applies to the formatted text before the padding is added, so the indentation
    // survives.
    case Step::Kind::Transaction: return pad + QStringLiteral("TRANSACTION %1 %2").arg(s.name, s.table).trimmed();
    case Step::Kind::SetOption: return pad + QStringLiteral("SET %1 = %2").arg(s.name, s.sql);
    }
    // The switch has no default, so a compiler with switch warnings enabled can point out a kind
    // that has no case. A step that got here would render as an empty line without its
    // indentation.
    return {};
}

// Lines are joined, not terminated, so there is no newline at the end and an expected text must
// not have one either. A program with no steps renders as an empty string.
QString render(const std::vector<Step>& steps, int indent) {
    QStringList lines;
    for (const Step& s : steps) lines << render(s, indent);
    return lines.join(QLatin1Char('\n'));
}

// Either the rendered program or "ERROR: " + the message.
QString run(const QString& tsql) {
    try {
        // The pointer returned by translate lives until the whole expression has been evaluated,
        // so the steps stay valid while render reads them, even if nothing else holds the program.
        return render(translate(tsql)->steps, 0);
    } catch (const TranslateError& e) {
        // A refusal becomes ordinary text, which lets one table mix programs and errors. Only
        // TranslateError is turned into text; another exception leaves this function and fails the
        // test.
        return QStringLiteral("ERROR: ") + e.message();
    }
}

// Input and outcome of one translation. The start of the expected text also selects how it is
// compared, see check.
struct Case {
    const char* tsql;
    const char* expected;  // the program, or "ERROR: " + message prefix
};

// Runs the rows of one group, whose name is put in front of each failure. Rows that expect an
// error compare only the start of the message, so they may leave out a variable ending, as the
// unclosed bracket row does. Other rows must match exactly, including spaces, quotes and line
// breaks.
void check(const char* group, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const QString in = QString::fromUtf8(c.tsql);
        const QString want = QString::fromUtf8(c.expected);
        const QString got = run(in);
        // If a row expects a program but the translation is refused, the exact comparison runs and
        // its failure shows the error message as the actual text. The reverse case shows the
        // program that was produced instead of the error.
        if (want.startsWith(QLatin1String("ERROR: ")))
            EXPECT_TRUE(got.startsWith(want)) << group << ": " << c.tsql << "\n  expected the error: " << c.expected
                                              << "\n  but got: " << got.toStdString();
        else
            EXPECT_EQ(want.toStdString(), got.toStdString()) << group << ": " << c.tsql;
    }
}

// The literal rows guard against SQLite's ordering of types. A number sorts before any text, and
// an aggregate has no column affinity that would convert the other side, so SUM(q) > '0' would
// never hold. The literal therefore becomes 0.0 next to SUM and 1 next to COUNT. MAX(Code) and
// LEFT(a, 2) may be text, so there the literal stays quoted and the expression gets a collation
// instead.
TEST(Translator, HintsNamesAndLiterals) {
    // Some rows pin details that are easy to lose. A doubled closing bracket stands for one, so
    // [a]]b] becomes "a]b". A ## name is quoted even when the source has no brackets, as SQLite
    // can't read it bare. An odd number of hex digits is padded, 0xABC to X'0ABC', because a blob
    // literal needs whole bytes. Comments nest, and a semicolon inside quotes or brackets doesn't
    // end the statement.
    check("hints and names",
          {
              {"SELECT T0.[Name] FROM [dbo].[STKMaster] T0 WITH (NOLOCK) LEFT JOIN dbo.STKBal T1 WITH (NOLOCK, READUNCOMMITTED) ON T1.StockCode = T0.StockCode",
               "SELECT T0.\"Name\" FROM \"STKMaster\" T0 LEFT JOIN STKBal T1 ON T1.StockCode = T0.StockCode"},
              {"SELECT * FROM POSTillMaster T0 (with NOLOCK) WHERE T0.CO = '01'",
               "SELECT * FROM POSTillMaster T0 WHERE T0.CO = '01'"},
              {"SELECT * FROM a (NOLOCK) JOIN b WITH(NOLOCK) ON a.k=b.k",
               "SELECT * FROM a JOIN b ON a.k = b.k"},
              {"SELECT [7Days], [90DaysP], [a]]b] FROM [##tmp_RST013_55]",
               "SELECT \"7Days\", \"90DaysP\", \"a]b\" FROM \"##tmp_RST013_55\""},
              {"SELECT * FROM ##tmp_x WHERE Name = N'O''Brien'",
               "SELECT * FROM \"##tmp_x\" WHERE Name = 'O''Brien'"},
              {"SELECT Total = SUM(Amount), 'Label' = 'x' FROM t",
               "SELECT SUM(Amount) AS \"Total\", 'x' AS \"Label\" FROM t"},
              {"SELECT k FROM (SELECT k = a + 1 FROM t) x WHERE k > 1",
               "SELECT k FROM (SELECT brt_add(a, 1) COLLATE BRT AS \"k\" FROM t) AS \"x\" WHERE k > 1"},
              {"SELECT a FROM t WHERE b !< 3 AND c !> 4", "SELECT a FROM t WHERE b >= 3 AND c <= 4"},
              {"SELECT k FROM t GROUP BY k HAVING SUM(q) > '0' AND '12.5' <= ROUND(SUM(v), 2) AND COUNT(*) <> '01'",
               "SELECT k FROM t GROUP BY k HAVING SUM(q) > 0.0 AND 12.5 <= brt_round(SUM(v), 2) AND COUNT(*) <> 1"},
              {"SELECT k FROM t WHERE CO = '01' AND AP >= '203' AND MAX(Code) > '100' AND LEFT(a, 2) = '12'",
               "SELECT k FROM t WHERE CO = '01' AND AP >= '203' AND MAX(Code) COLLATE BRT > '100' AND brt_left(a, 2) COLLATE BRT = '12'"},
              {"SELECT 0x1F, 0xABC", "SELECT X'1F', X'0ABC'"},
              {"SELECT * FROM INFORMATION_SCHEMA.[TABLES] WHERE TABLE_NAME = 'x'",
               "SELECT * FROM brt_information_schema_tables WHERE TABLE_NAME = 'x'"},
              {"SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.Columns",
               "SELECT COLUMN_NAME FROM brt_information_schema_columns"},
              {"SELECT T0.Name COLLATE DATABASE_DEFAULT FROM t T0", "SELECT T0.Name COLLATE BRT FROM t T0"},
              {"-- a comment\nSELECT /* inner /* nested */ */ 1", "SELECT 1"},
              {"SELECT 'a;b' ; SELECT [x;y] FROM t", "SELECT 'a;b'\nSELECT \"x;y\" FROM t"},
          });
}

// TOP stands at the front and LIMIT at the end, after ORDER BY. In a compound, SQLite applies a
// closing LIMIT to the whole result, so a branch with its own TOP is wrapped in SELECT * FROM
// (...). Without the wrapper, "TOP 2 a ... UNION ALL ..." would cut the union and not just its
// first half.
TEST(Translator, TopOffsetAndCompounds) {
    // The PERCENT row rounds up by truncating and adding one if a fraction is left: 10 percent of
    // 25 rows is 2.5, so 2 + 1 = 3, while 20 rows give exactly 2. WITH TIES filters on rank()
    // because LIMIT can't keep equals: sort values 1, 2, 2, 2 have ranks 1, 2, 2, 2, so TOP 3
    // returns all four rows. OFFSET and FETCH swap places, since SQLite writes LIMIT first.
    check("TOP",
          {
              {"SELECT TOP 5 * FROM t ORDER BY a", "SELECT * FROM t ORDER BY a LIMIT 5"},
              {"SELECT TOP(500) T0.* FROM DEBMaster T0 WITH (NOLOCK) WHERE T0.CO = '01'",
               "SELECT T0.* FROM DEBMaster T0 WHERE T0.CO = '01' LIMIT 500"},
              {"SELECT DISTINCT TOP (10) a FROM t", "SELECT DISTINCT a FROM t LIMIT 10"},
              {"SELECT a, (SELECT TOP 1 b FROM u WHERE u.k = t.k ORDER BY b DESC) AS c FROM t",
               "SELECT a, (SELECT b FROM u WHERE u.k = t.k ORDER BY b DESC LIMIT 1) AS \"c\" FROM t"},
              {"SELECT TOP 2 a FROM t UNION ALL SELECT b FROM u ORDER BY 1",
               "SELECT * FROM (SELECT a FROM t LIMIT 2) UNION ALL SELECT b FROM u ORDER BY 1"},
              {"SELECT a FROM t UNION SELECT TOP 1 b FROM u ORDER BY 1",
               "SELECT a FROM t UNION SELECT * FROM (SELECT b FROM u LIMIT 1) ORDER BY 1"},
              {"SELECT a FROM t ORDER BY a OFFSET 10 ROWS FETCH NEXT 5 ROWS ONLY",
               "SELECT a FROM t ORDER BY a LIMIT 5 OFFSET 10"},
              {"SELECT a FROM t OPTION (RECOMPILE)", "SELECT a FROM t"},
              {"SELECT TOP 10 PERCENT a FROM t ORDER BY a",
               "SELECT a FROM t ORDER BY a LIMIT (SELECT CAST(x AS INTEGER) + (x > CAST(x AS INTEGER)) FROM (SELECT count(*) * (10) / 100.0 AS x FROM (SELECT a FROM t)))"},
              {"SELECT TOP 101 PERCENT a FROM t", "ERROR: Percent values must be between 0 and 100."},
              {"SELECT TOP 3 WITH TIES a FROM t ORDER BY a", "SELECT \"a\" FROM (SELECT a, rank() OVER (ORDER BY (a)) AS brt_rank FROM t) WHERE brt_rank <= 3 ORDER BY brt_rank"},
              {"SELECT a FROM t FOR XML PATH('')", "SELECT brt_string_agg(brt_xml, '') FROM (SELECT brt_xml_element('a', a) AS brt_xml FROM t)"},
              {"SELECT a FROM t FOR XML AUTO", "ERROR: Unsupported SQL construct: FOR XML AUTO"},
          });
}

// Date parts are reduced to one full name before they are passed as text, so dd and DAY both give
// 'day'. The short n means minute, not month. Parts that concern the weekday also receive
// :brt_datefirst, because the number of a weekday depends on which day the week starts; the other
// parts do without it.
TEST(Translator, Functions) {
    // Arguments change place or number in several rows. LOG(x, 2) becomes log(2, x), as SQLite
    // takes the base first. CONVERT with a style goes to brt_convert, without one to brt_cast, and
    // a constant such as CONVERT(int, '12') is worked out at once to 12. A wrong argument count,
    // an unknown date part and an undeclared variable are refused during translation, before
    // SQLite sees a statement.
    check("functions",
          {
              {"SELECT ISNULL(SUM(T1.Balance),0) AS Bal FROM t T1", "SELECT coalesce(SUM(T1.Balance), 0.0) AS \"Bal\" FROM t T1"},
              {"SELECT LEN(a), DATALENGTH(b), LEFT(a, 2), RIGHT(a,3), SUBSTRING(a, 2, 3), CHARINDEX('x', a)",
               "SELECT brt_len(a), brt_datalength(b), brt_left(a, 2), brt_right(a, 3), substr(a, 2, 3), brt_charindex('x', a)"},
              {"SELECT REPLICATE('0', 2), STR(x, 60, 2), CONCAT(a, ' - ', b), FORMAT(x, CONCAT('N', 2))",
               "SELECT brt_replicate('0', 2, 8000), brt_str(x, 60, 2), brt_concat(a, ' - ', b), brt_format(x, brt_concat('N', 2))"},
              {"SELECT ROUND(x, 2, 1), CEILING(x), POWER(x, 2), FLOOR(x), ABS(x), SQRT(x), IIF(a > '', a, '')",
               "SELECT brt_round(x, 2, 1), brt_ceiling(x), brt_power(x, 2, 0), brt_floor(x), ABS(x), brt_sqrt(x), CASE WHEN a > '' THEN a ELSE '' END"},
              {"SELECT GETDATE(), current_timestamp, NEWID(), @@SPID, @@ROWCOUNT, SCOPE_IDENTITY(), ISNUMERIC(a)",
               "SELECT brt_getdate(), brt_getdate(), brt_newid(), brt_spid(), changes(), :brt_scope_identity, brt_isnumeric(a)"},
              {"SELECT DATEADD(dd, 1, d), DATEDIFF(DAY, a, b), DATENAME(weekday, d), DATEPART(mm, d), YEAR(d), MONTH(d), DAY(d)",
               "SELECT brt_dateadd('day', 1, d), brt_datediff('day', a, b), brt_datename('weekday', d, :brt_datefirst), brt_datepart('month', d), "
               "brt_datepart('year', d), brt_datepart('month', d), brt_datepart('day', d)"},
              {"SELECT DATEDIFF(qq, a, b), DATEADD(n, 5, d), DATEPART(dw, d), DATEPART(yy, d)",
               "SELECT brt_datediff('quarter', a, b), brt_dateadd('minute', 5, d), brt_datepart('weekday', d, :brt_datefirst), brt_datepart('year', d)"},
              {"SELECT CAST(T0.QtyDecimal AS nvarchar(1)), CAST(x AS DECIMAL(18, 6)), CAST(x AS int), CAST(x AS float)",
               "SELECT brt_cast(T0.QtyDecimal, 'nvarchar(1)'), brt_cast(x, 'decimal(18,6)'), brt_cast(x, 'int'), brt_cast(x, 'float')"},
              {"SELECT CONVERT(varchar(10), d, 111), CONVERT(nvarchar(MAX), x), CONVERT(int, '12')",
               "SELECT brt_convert('varchar(10)', d, 111, ''), brt_cast(x, 'nvarchar(max)'), 12"},
              {"SELECT dbo.PURFunc_Get_Order_BalanceQty(T0.CO, T0.OrderNo) FROM t T0",
               "SELECT PURFunc_Get_Order_BalanceQty(T0.CO, T0.OrderNo) FROM t T0"},
              {"SELECT LOG(x), LOG(x, 2), SPACE(3)", "SELECT ln(x), log(2, x), brt_replicate(' ', 3, 8000)"},
              {"SELECT T0.* FROM t T0 LEFT JOIN u ON u.k = T0.k RIGHT JOIN v ON v.k = u.k",
               "SELECT T0.* FROM t T0 LEFT JOIN u ON u.k = T0.k RIGHT JOIN v ON v.k = u.k"},
              {"SELECT DATEADD(fortnight, 1, d)", "ERROR: Unsupported SQL construct: date part fortnight"},
              {"SELECT LEFT(a)", "ERROR: The left function requires 2 argument(s)."},
              {"SELECT @x", "ERROR: Must declare the scalar variable \"@x\"."},
              {"SELECT TRY_CAST(x AS int)", "SELECT brt_try_convert('int', x, -1, '')"},
          });
}

// SELECT INTO is split into a CREATE that lists the columns and an INSERT that fills them.
// SQLite's CREATE TABLE ... AS would be shorter, but its columns don't inherit a collation, and
// later comparisons on them would no longer use BRT. The ## tables are placed in the temp schema,
// and other names are left unqualified.
TEST(Translator, TempTablesAndCatalogueChecks) {
    // The usual guard "IF OBJECT_ID(...) IS NOT NULL DROP TABLE" on a ## table folds into one DROP
    // TABLE IF EXISTS, with or without brackets inside the quoted name. Other checks remain an If
    // step that looks the name up in sqlite_master, ignoring case. A DROP of two tables gives two
    // steps because SQLite drops one per statement.
    check("temp tables",
          {
              {"SELECT a, b INTO ##tmp_x FROM t WHERE c = 1", "CREATE TEMP TABLE \"##tmp_x\" (\"a\" COLLATE BRT, \"b\" COLLATE BRT)\nINSERT INTO temp.\"##tmp_x\" SELECT a, b FROM t WHERE c = 1"},
              {"SELECT TOP 3 a INTO Work1 FROM t ORDER BY a", "CREATE TABLE \"Work1\" (\"a\" COLLATE BRT)\nINSERT INTO \"Work1\" SELECT a FROM t ORDER BY a LIMIT 3"},
              {"IF OBJECT_ID('tempdb..##tmp_RST_55') IS NOT NULL DROP TABLE ##tmp_RST_55",
               "DROP TABLE IF EXISTS temp.\"##tmp_RST_55\""},
              {"IF OBJECT_ID('tempdb..[##tmp_RST_55]') IS NOT NULL DROP TABLE [dbo].[##tmp_RST_55]",
               "DROP TABLE IF EXISTS temp.\"##tmp_RST_55\""},
              {"DROP TABLE ##a, [dbo].[B]", "DROP TABLE temp.\"##a\"\nDROP TABLE \"B\""},
              {"IF OBJECT_ID('dbo.SysAudit', 'U') IS NULL CREATE TABLE SysAudit (a int)",
               "IF SELECT (SELECT 1 FROM main.sqlite_master WHERE type IN ('table') AND name = 'SysAudit' COLLATE NOCASE) IS NULL\n  CREATE TABLE \"SysAudit\" (\"a\" INT)"},
              {"IF OBJECT_ID('x', 'P') IS NOT NULL DROP PROCEDURE x", "ERROR: Unsupported SQL construct: DROP PROCEDURE"},
              {"SELECT * FROM sys.objects", "ERROR: Unsupported SQL construct: catalogue view sys.objects"},
              {"SELECT * FROM OtherDb.dbo.t", "ERROR: Unsupported SQL construct: database-qualified name"},
          });
}

// SQLite doesn't enforce declared lengths, so sized text columns get a CHECK. Its second half
// forgives trailing blanks: 22 characters that end in two spaces pass an nvarchar(20), as 20
// remain after rtrim. Columns declared with max have no such check. The added words in "MONEY
// REAL" and "IMAGE BLOB" steer SQLite's column affinity, which it derives from the type text,
// while the original type name stays readable.
TEST(Translator, CreateAlterDropTable) {
    // AUTOINCREMENT works only on an INTEGER PRIMARY KEY, so an identity column takes that role,
    // and a declared key on the same column follows as a separate step. A key on other columns
    // can't be combined with it and is refused. TRUNCATE also resets the counter: SQLite hands out
    // seq + 1, so a stored 1 is written as 0 and the next row is numbered 1. The lookup around it
    // is needed because sqlite_sequence exists only once an AUTOINCREMENT table has been created.
    check("DDL",
          {
              {"CREATE TABLE [dbo].[##tmp_RPS018_55] ([RecID] int IDENTITY(1, 1) NOT NULL, [StockCode] nvarchar(20) NOT NULL, "
               "[Descr] nvarchar(max) NOT NULL, [Qty] float DEFAULT 0 NOT NULL, [Cost] money DEFAULT ((0)) NOT NULL, "
               "[Flag] char(1) CONSTRAINT [DF_Flag] DEFAULT ('N') NULL, [Pic] Image NULL, [Cnt] int DEFAULT 0 NOT NULL) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]",
               "CREATE TEMP TABLE \"##tmp_RPS018_55\" (\"RecID\" INTEGER PRIMARY KEY AUTOINCREMENT, \"StockCode\" NVARCHAR(20) COLLATE BRT CHECK (length(\"StockCode\") <= 20 OR length(rtrim(\"StockCode\")) <= 20) NOT NULL, \"Descr\" NVARCHAR(-1) COLLATE BRT NOT NULL, \"Qty\" FLOAT DEFAULT (0) NOT NULL, \"Cost\" MONEY REAL DEFAULT ((0)) NOT NULL, \"Flag\" CHAR(1) COLLATE BRT CHECK (length(\"Flag\") <= 1 OR length(rtrim(\"Flag\")) <= 1) CONSTRAINT \"DF_Flag\" DEFAULT ('N') NULL, \"Pic\" IMAGE BLOB NULL, \"Cnt\" INT DEFAULT (0) NOT NULL)"},
              {"CREATE TABLE T (a decimal(18,2), b varbinary(max), c datetime DEFAULT getdate(), d bit, "
               "CONSTRAINT [PK_T] PRIMARY KEY CLUSTERED ([a] ASC) WITH (PAD_INDEX = OFF) ON [PRIMARY])",
               "CREATE TABLE \"T\" (\"a\" DECIMAL REAL(18,2), \"b\" VARBINARY BLOB(-1), \"c\" DATETIME DEFAULT (brt_getdate()), \"d\" BIT, CONSTRAINT \"PK_T\" PRIMARY KEY (\"a\" ASC))\nADD PRIMARY KEY PK_T ON T (a)"},
              {"CREATE TABLE T (RecID int IDENTITY(1,1) NOT FOR REPLICATION NOT NULL)",
               "CREATE TABLE \"T\" (\"RecID\" INTEGER PRIMARY KEY AUTOINCREMENT)"},
              {"CREATE TABLE T (RecID int IDENTITY(1,1) NOT NULL, CONSTRAINT PK_T PRIMARY KEY (RecID))",
               "CREATE TABLE \"T\" (\"RecID\" INTEGER PRIMARY KEY AUTOINCREMENT)\nADD PRIMARY KEY PK_T ON T (RecID)"},
              {"ALTER TABLE [dbo].[SYSTillControl] ADD CONSTRAINT [SYSTillControl_idx00] PRIMARY KEY CLUSTERED ([RecID] ASC) "
               "WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF) ON [PRIMARY]",
               "ADD PRIMARY KEY SYSTillControl_idx00 ON SYSTillControl (RecID)"},
              {"ALTER TABLE T ADD [Note] nvarchar(40) NOT NULL DEFAULT (''), [Amt] float NULL",
               "ALTER TABLE \"T\" ADD COLUMN \"Note\" NVARCHAR(40) COLLATE BRT CHECK (length(\"Note\") <= 40 OR length(rtrim(\"Note\")) <= 40) NOT NULL DEFAULT ('')\n"
               "ALTER TABLE \"T\" ADD COLUMN \"Amt\" FLOAT NULL"},
              {"ALTER TABLE dbo.T ALTER COLUMN [Note] nvarchar(80) NULL",
               "ALTER COLUMN T.Note: \"Note\" NVARCHAR(80) COLLATE BRT CHECK (length(\"Note\") <= 80 OR length(rtrim(\"Note\")) <= 80) NULL"},
              {"ALTER TABLE T DROP COLUMN a, b", "ALTER TABLE \"T\" DROP COLUMN \"a\"\nALTER TABLE \"T\" DROP COLUMN \"b\""},
              {"ALTER TABLE dbo.T DROP CONSTRAINT [DF_T_Note]", "DROP CONSTRAINT DF_T_Note ON T"},
              {"ALTER TABLE T ADD CONSTRAINT UQ_T UNIQUE NONCLUSTERED (a, b)",
               "CREATE UNIQUE INDEX \"T__UQ_T\" ON \"T\" (\"a\", \"b\")"},
              {"TRUNCATE TABLE dbo.##tmp_x",
               "DELETE FROM temp.\"##tmp_x\"\nIF SELECT EXISTS (SELECT 1 FROM temp.sqlite_master WHERE name = 'sqlite_sequence')\n  DELETE FROM temp.sqlite_sequence WHERE name = '##tmp_x' COLLATE NOCASE\n  INSERT INTO temp.sqlite_sequence (name, seq) SELECT '##tmp_x', CAST(columns AS INTEGER) - 1 FROM temp.brt_constraints WHERE table_name = '##tmp_x' AND kind = 'ID'"},
              {"CREATE TABLE T (a nvarchar(5) COLLATE SQL_Latin1_General_CP1_CI_AS, b nvarchar(5) COLLATE Latin1_General_CS_AS)",
               "CREATE TABLE \"T\" (\"a\" NVARCHAR(5) COLLATE BRT CHECK (length(\"a\") <= 5 OR length(rtrim(\"a\")) <= 5), "
               "\"b\" NVARCHAR(5) COLLATE BINARY CHECK (length(\"b\") <= 5 OR length(rtrim(\"b\")) <= 5))"},
              {"CREATE TABLE T (a int, b AS (a * 2))", "ERROR: Unsupported SQL construct: computed column b"},
              {"CREATE TABLE T (a geography)", "ERROR: Unsupported SQL construct: column type geography"},
              {"CREATE TABLE T (RecID int IDENTITY(1,1), a int PRIMARY KEY)",
               "ERROR: Unsupported SQL construct: IDENTITY column with a PRIMARY KEY on other columns"},
              {"CREATE PROCEDURE p AS SELECT 1", "ERROR: Unsupported SQL construct: CREATE PROCEDURE"},
          });
}

// SQL Server keeps index names apart per table, whereas in SQLite they share one namespace within
// a schema. Two tables that each have an IX_Stock would collide, so the table name and two
// underscores are put in front. CREATE and both spellings of DROP must build the same name, or a
// drop would miss the index.
TEST(Translator, IndexNamesArePerTable) {
    // For a ## table the schema stands before the index name and not before the table, because
    // SQLite's CREATE INDEX accepts it only there. Options without a counterpart, such as
    // CLUSTERED, INCLUDE and the filegroup, are left out.
    check("indexes",
          {
              {"CREATE NONCLUSTERED INDEX [IX_Stock] ON [dbo].[STKMaster] ([CO] ASC, [StockCode] DESC) "
               "WITH (PAD_INDEX = OFF, SORT_IN_TEMPDB = OFF, ONLINE = OFF) ON [PRIMARY]",
               "CREATE INDEX \"STKMaster__IX_Stock\" ON \"STKMaster\" (\"CO\" ASC, \"StockCode\" DESC)"},
              {"CREATE UNIQUE CLUSTERED INDEX i1 ON ##tmp_x (a) INCLUDE (b)", "CREATE UNIQUE INDEX temp.\"##tmp_x__i1\" ON \"##tmp_x\" (\"a\")"},
              {"DROP INDEX [IX_Stock] ON [dbo].[STKMaster]", "DROP INDEX \"STKMaster__IX_Stock\""},
              {"DROP INDEX STKMaster.IX_Stock", "DROP INDEX \"STKMaster__IX_Stock\""},
          });
}

// Without BEGIN, a branch is exactly one statement, and the translator has to find its end even
// where no semicolon follows. The rows also show where literals are lifted: plain UPDATE and
// INSERT ... VALUES become bound templates, but the numbers inside CASE stay in the text, as does
// the WHERE of a DELETE. Numbering starts again at ?1 in every statement.
TEST(Translator, ControlFlow) {
    // Variables are numbered in the order of their declarations, so @x is brt_v1 and @y is brt_v2
    // even though the SELECT reads them the other way round. A declaration without a value still
    // assigns NULL. In the last DECLARE row @n starts at 2, += 3 makes it 5, and TOP (@n) reads it
    // as LIMIT :brt_v1. A table variable is dropped before it is created, since a temp table
    // outlives the batch on its connection.
    check("IF / BEGIN / ELSE",
          {
              {"IF EXISTS ( SELECT RecID FROM ##t WHERE StockCode = 'A1' ) UPDATE ##t SET [Onhand] = [Onhand] + 5 WHERE StockCode = 'A1' "
               "ELSE INSERT INTO ##t (StockCode, Onhand) VALUES ('A1', 5)",
               "IF SELECT EXISTS (SELECT RecID FROM \"##t\" WHERE StockCode = 'A1')\n  BOUND UPDATE temp.\"##t\" SET \"Onhand\" = brt_add(\"Onhand\", ?1) WHERE StockCode = ?2\nELSE\n  BOUND INSERT INTO temp.\"##t\" (\"StockCode\", \"Onhand\") VALUES (?1, ?2)"},
              {"IF NOT EXISTS (SELECT 1 FROM t WHERE k = 1) BEGIN INSERT INTO t (k) VALUES (1) INSERT INTO u (k) VALUES (1) END ELSE BEGIN "
               "UPDATE t SET v = CASE WHEN v > 1 THEN 0 ELSE 1 END WHERE k = 1; END",
               "IF SELECT NOT EXISTS (SELECT 1 FROM t WHERE k = 1)\n  BOUND INSERT INTO \"t\" (\"k\") VALUES (?1)\n  BOUND INSERT INTO \"u\" (\"k\") VALUES (?1)\nELSE\n  BOUND UPDATE \"t\" SET \"v\" = CASE WHEN v > 1 THEN 0 ELSE 1 END WHERE k = ?1"},
              {"IF (SELECT COUNT(*) FROM t) > 2 SELECT 1; ELSE IF 1 = 2 SELECT 2 ELSE SELECT 3",
               "IF SELECT (SELECT COUNT(*) FROM t) > 2\n  SELECT 1\nELSE\n  IF SELECT 1 = 2\n    SELECT 2\n  ELSE\n    SELECT 3"},
              {"SET NOCOUNT ON; SET ANSI_NULLS ON\nGO\nSELECT 1\nGO", "SELECT 1"},
              {"BEGIN TRAN; UPDATE t SET a = 1; COMMIT", "TRANSACTION BEGIN\nBOUND UPDATE \"t\" SET \"a\" = ?1\nTRANSACTION COMMIT"},
              {"BEGIN TRANSACTION t1 SAVE TRAN s UPDATE t SET a = 1 ROLLBACK TRAN s COMMIT WORK",
               "TRANSACTION BEGIN t1\nTRANSACTION SAVE s\nBOUND UPDATE \"t\" SET \"a\" = ?1\nTRANSACTION ROLLBACK s\nTRANSACTION COMMIT"},
              {"DECLARE @x int ; DECLARE @y varchar(5) = 'abc' SELECT @y, @x", "ASSIGN brt_v1 = NULL\nASSIGN brt_v2 = SELECT 'abc'\nSELECT :brt_v2, :brt_v1"},
              {"DECLARE @t TABLE (a int) ; SELECT a FROM @t", "DROP TABLE IF EXISTS temp.\"@t\"\nCREATE TEMP TABLE \"@t\" (\"a\" INT)\nSELECT a FROM \"@t\""},
              {"SELECT a FROM @t", "ERROR: Must declare the table variable \"@t\"."},
              {"WHILE 1 = 1 SELECT 1", "WHILE SELECT 1 = 1\n  SELECT 1"},
              {"WHILE EXISTS (SELECT 1 FROM t) BEGIN DELETE FROM t WHERE k = 1 IF 1 = 1 BREAK ELSE CONTINUE END SET DATEFIRST 1",
               "WHILE SELECT EXISTS (SELECT 1 FROM t)\n  DELETE FROM \"t\" WHERE k = 1\n  IF SELECT 1 = 1\n    BREAK\n  ELSE\n    CONTINUE\n"
               "SET DATEFIRST = SELECT 1"},
              {"SET @x = 1", "ERROR: Must declare the scalar variable \"@x\"."},
              {"DECLARE @n int = 2 ; SET @n += 3 ; SELECT TOP (@n) a FROM t", "ASSIGN brt_v1 = SELECT 2\nASSIGN brt_v1 = SELECT (brt_int(:brt_v1 + (3), 4))\nSELECT a FROM t LIMIT :brt_v1"},
              {"IF EXISTS (SELECT 1 FROM t) BEGIN SELECT 1", "ERROR: Incorrect syntax: BEGIN without END."},
          });
}

// A recursive expression is built under a helper name with an extra brt_level column, which starts
// at 0 and goes up by one each round through brt_recursion. The 100 passed along is SQL Server's
// default recursion limit. Inside the recursive branch the helper is aliased back to "Cat", so
// references like Cat.Lvl still resolve. A second expression named "Cat" then selects just the
// declared columns, which keeps brt_level out of SELECT *.
TEST(Translator, CtesAndApply) {
    check("CTE",
          {
              {";WITH cte AS ( SELECT T0.*, ROW_NUMBER() OVER (PARTITION BY T0.Account ORDER BY T0.RecID DESC) AS rn FROM CRDTxans T0 WITH (NOLOCK) ) "
               "SELECT * FROM cte WHERE rn = 1",
               "WITH \"cte\" AS (SELECT T0.*, ROW_NUMBER() OVER (PARTITION BY T0.Account ORDER BY T0.RecID DESC) AS \"rn\" FROM CRDTxans T0) SELECT * FROM cte WHERE rn = 1"},
              {"WITH Cat (ID, Parent, Lvl) AS (SELECT ID, Parent, 0 FROM C WHERE Parent = 0 UNION ALL "
               "SELECT C.ID, C.Parent, Cat.Lvl + 1 FROM C JOIN Cat ON C.Parent = Cat.ID) SELECT * FROM Cat",
               "WITH RECURSIVE \"brt_rec_Cat\" (\"ID\", \"Parent\", \"Lvl\", brt_level) AS (SELECT ID, Parent, 0, 0 AS brt_level FROM C WHERE Parent = 0 "
               "UNION ALL SELECT C.ID, C.Parent, brt_add(Cat.Lvl, 1) COLLATE BRT AS \"brt_add(Cat.Lvl, 1)\", brt_recursion(\"Cat\".brt_level + 1, 100) AS brt_level "
               "FROM C JOIN \"brt_rec_Cat\" AS \"Cat\" ON C.Parent = Cat.ID), \"Cat\" AS (SELECT \"ID\", \"Parent\", \"Lvl\" FROM \"brt_rec_Cat\") SELECT * FROM Cat"},
              {"WITH d AS (SELECT 1 AS k) DELETE FROM t WHERE k IN (SELECT k FROM d)",
               "WITH \"d\" AS (SELECT 1 AS \"k\") DELETE FROM \"t\" WHERE k IN (SELECT k FROM d)"},
              {"WITH d AS (SELECT 1 AS k) INSERT INTO [t] (k) SELECT k FROM d",
               "WITH \"d\" AS (SELECT 1 AS \"k\") INSERT INTO \"t\" (\"k\") SELECT k FROM d"},
              {"WITH d AS (SELECT 1 AS k) MERGE t USING d ON t.k = d.k WHEN MATCHED THEN UPDATE SET v = 1",
               "ERROR: Unsupported SQL construct: WITH ... MERGE"},
          });
    // SQLite has no APPLY, so each column taken from it becomes its own scalar subquery, with the
    // inner query repeated. That is right only if the inner query gives at most one row, hence the
    // demand for TOP (1) or a bare aggregate. OUTER APPLY needs nothing more, as an empty subquery
    // yields NULL. CROSS APPLY has to drop such rows and adds an EXISTS. A SELECT * or a column
    // outside the list can't be mapped to an expression and is refused.
    check("APPLY",
          {
              {"SELECT T0.StockCode, LP.Price, LP.[TranDate] FROM STKMaster T0 OUTER APPLY (SELECT TOP (1) T9.Price, T9.TranDate "
               "FROM STKTxan T9 WITH (NOLOCK) WHERE T9.StockCode = T0.StockCode ORDER BY T9.RecID DESC) LP WHERE T0.CO = '01'",
               "SELECT T0.StockCode, (SELECT T9.Price FROM STKTxan T9 WHERE T9.StockCode = T0.StockCode ORDER BY T9.RecID DESC LIMIT 1), "
               "(SELECT T9.TranDate FROM STKTxan T9 WHERE T9.StockCode = T0.StockCode ORDER BY T9.RecID DESC LIMIT 1) "
               "FROM STKMaster T0 WHERE T0.CO = '01'"},
              {"SELECT T0.k, S.Tot FROM t T0 CROSS APPLY (SELECT TOP 1 u.v AS Tot FROM u WHERE u.k = T0.k) S",
               "SELECT T0.k, (SELECT u.v FROM u WHERE u.k = T0.k LIMIT 1) FROM t T0 WHERE EXISTS (SELECT 1 FROM u WHERE u.k = T0.k)"},
              {"SELECT T0.k, S.Tot FROM t T0 OUTER APPLY (SELECT SUM(u.v) AS Tot FROM u WHERE u.k = T0.k) S",
               "SELECT T0.k, (SELECT SUM(u.v) FROM u WHERE u.k = T0.k) FROM t T0"},
              {"SELECT T0.k, S.v FROM t T0 OUTER APPLY (SELECT u.v FROM u WHERE u.k = T0.k) S",
               "ERROR: Unsupported SQL construct: OUTER APPLY without TOP (1)"},
              {"SELECT S.* FROM t T0 OUTER APPLY (SELECT TOP 1 * FROM u WHERE u.k = T0.k) S",
               "ERROR: Unsupported SQL construct: OUTER APPLY with SELECT *"},
              {"SELECT T0.k, S.w FROM t T0 OUTER APPLY (SELECT TOP 1 u.v FROM u WHERE u.k = T0.k) S",
               "ERROR: Unsupported SQL construct: APPLY column S.w is not in its select list"},
              {"SELECT * FROM t CROSS APPLY fn(t.k) x", "ERROR: Unsupported SQL construct: CROSS APPLY of a table function"},
          });
}

// In SQLite's UPDATE ... FROM the target isn't one of the joined tables. It is therefore written
// as brt_target and read a second time, in its old place and under its old alias, through a
// subquery that exposes its rowid. The rowid comparison ties the two together; without it each
// target row would pair with the whole join. The original WHERE is put in parentheses so that an
// OR in it can't escape that comparison.
TEST(Translator, UpdateDeleteWithJoins) {
    // SET accepts only bare column names, so T0.Onhand loses its alias on the left side but keeps
    // it on the right. A DELETE can't join in SQLite, so the join moves into a subquery that
    // collects rowids. A joined UPDATE keeps its literals in the text, unlike the single-table
    // row, which becomes a bound template.
    check("UPDATE / DELETE",
          {
              {"UPDATE T0 SET T0.Onhand = T1.Qty, Flag = 'Y' FROM STKBal T0 JOIN ##tmp_q T1 ON T1.StockCode = T0.StockCode WHERE T0.CO = '01'",
               "UPDATE \"STKBal\" AS brt_target SET \"Onhand\" = T1.Qty, \"Flag\" = 'Y' FROM (SELECT rowid AS brt_rowid, * FROM STKBal) T0 JOIN \"##tmp_q\" T1 ON T1.StockCode = T0.StockCode WHERE brt_target.rowid = \"T0\".brt_rowid AND (T0.CO = '01')"},
              {"UPDATE STKBal SET Onhand = T1.Qty FROM STKBal INNER JOIN q T1 ON T1.k = STKBal.k LEFT JOIN r T2 ON T2.k = T1.k",
               "UPDATE \"STKBal\" AS brt_target SET \"Onhand\" = T1.Qty FROM (SELECT rowid AS brt_rowid, * FROM STKBal) AS \"STKBal\" JOIN q T1 ON T1.k = STKBal.k LEFT JOIN r T2 ON T2.k = T1.k WHERE brt_target.rowid = \"STKBal\".brt_rowid"},
              {"UPDATE T1 SET v = T0.v FROM a T0 JOIN b T1 ON T1.k = T0.k JOIN c T2 ON T2.k = T1.k",
               "UPDATE \"b\" AS brt_target SET \"v\" = T0.v FROM a T0 JOIN (SELECT rowid AS brt_rowid, * FROM b) T1 ON T1.k = T0.k JOIN c T2 ON T2.k = T1.k WHERE brt_target.rowid = \"T1\".brt_rowid"},
              {"UPDATE t SET t.a = 1 WHERE t.b = 2", "BOUND UPDATE \"t\" SET \"a\" = ?1 WHERE t.b = ?2"},
              {"UPDATE T0 SET v = 1 FROM a T0 JOIN b T1 ON LEFT(T1.k, 2) = T0.k AND RIGHT(T1.k, 1) = 'x'",
               "UPDATE \"a\" AS brt_target SET \"v\" = 1 FROM (SELECT rowid AS brt_rowid, * FROM a) T0 JOIN b T1 ON brt_left(T1.k, 2) = T0.k AND brt_right(T1.k, 1) COLLATE BRT = 'x' WHERE brt_target.rowid = \"T0\".brt_rowid"},
              {"UPDATE T0 SET v = 1 FROM a T0 LEFT JOIN b T1 ON T1.k = T0.k",
               "UPDATE \"a\" AS brt_target SET \"v\" = 1 FROM (SELECT rowid AS brt_rowid, * FROM a) T0 LEFT JOIN b T1 ON T1.k = T0.k WHERE brt_target.rowid = \"T0\".brt_rowid"},
              {"DELETE T0 FROM STKBal T0 JOIN ##del T1 ON T1.k = T0.k WHERE T1.x = 1",
               "DELETE FROM \"STKBal\" WHERE rowid IN (SELECT \"T0\".rowid FROM STKBal T0 JOIN \"##del\" T1 ON T1.k = T0.k WHERE T1.x = 1)"},
              {"DELETE FROM t FROM t JOIN u ON u.k = t.k",
               "DELETE FROM \"t\" WHERE rowid IN (SELECT \"t\".rowid FROM t JOIN u ON u.k = t.k)"},
              {"DELETE ##x WHERE a = 1", "DELETE FROM temp.\"##x\" WHERE a = 1"},
              {"INSERT [dbo].[t] (a) VALUES (N'x')", "BOUND INSERT INTO \"t\" (\"a\") VALUES (?1)"},
              {"INSERT INTO t (a) SELECT TOP 2 b FROM u WITH (NOLOCK) ORDER BY b", "INSERT INTO \"t\" (\"a\") SELECT b FROM u ORDER BY b LIMIT 2"},
              {"INSERT INTO t EXEC p", "ERROR: Unsupported SQL construct: INSERT ... EXEC"},
          });
}

// MERGE is split into one statement per WHEN branch. The UPDATE has to come before the INSERT: the
// other way round, freshly inserted rows would match the source and be updated as well. The INSERT
// repeats the source and uses the ON condition inside NOT EXISTS, so both halves agree on what
// counts as a match.
TEST(Translator, MergeAndExec) {
    // For NOT MATCHED BY SOURCE the rowids are first stored in temp.brt_merge and then deleted
    // from that list. The DROP TABLE IF EXISTS in front lets the CREATE succeed even when a table
    // of that name is still there on the connection.
    check("MERGE",
          {
              {"MERGE INTO SysSaveGrids AS T USING (SELECT :CO AS CO, :UserCode AS UserCode, :Layout AS Layout) AS S "
               "ON (T.CO = S.CO AND T.UserCode = S.UserCode) WHEN MATCHED THEN UPDATE SET T.Layout = S.Layout "
               "WHEN NOT MATCHED THEN INSERT (CO, UserCode, Layout) VALUES (S.CO, S.UserCode, S.Layout);",
               "UPDATE \"SysSaveGrids\" AS \"T\" SET \"Layout\" = S.Layout FROM (SELECT :CO COLLATE BRT AS \"CO\", :UserCode COLLATE BRT AS \"UserCode\", :Layout COLLATE BRT AS \"Layout\") AS \"S\" WHERE (T.CO = S.CO AND T.UserCode = S.UserCode)\nINSERT INTO \"SysSaveGrids\" (\"CO\", \"UserCode\", \"Layout\") SELECT S.CO, S.UserCode, S.Layout FROM (SELECT :CO COLLATE BRT AS \"CO\", :UserCode COLLATE BRT AS \"UserCode\", :Layout COLLATE BRT AS \"Layout\") AS \"S\" WHERE NOT EXISTS (SELECT 1 FROM \"SysSaveGrids\" AS \"T\" WHERE (T.CO = S.CO AND T.UserCode = S.UserCode))"},
              {"MERGE t USING s ON t.k = s.k WHEN MATCHED THEN DELETE",
               "DELETE FROM \"t\" WHERE rowid IN (SELECT \"t\".rowid FROM \"t\" JOIN s ON t.k = s.k)"},
              {"MERGE t USING s ON t.k = s.k WHEN NOT MATCHED BY SOURCE THEN DELETE",
               "DROP TABLE IF EXISTS temp.brt_merge\nCREATE TEMP TABLE brt_merge AS SELECT \"t\".rowid AS id FROM \"t\" WHERE NOT EXISTS (SELECT 1 FROM s "
               "WHERE t.k = s.k)\nDELETE FROM \"t\" WHERE rowid IN (SELECT id FROM temp.brt_merge)\nDROP TABLE temp.brt_merge"},
          });
    // A procedure call becomes a step of its own and not SQL, with each argument kept as an
    // expression. The @ of the parameter names, the dbo prefix and the N of a literal are removed.
    // A call without arguments still prints its parentheses, and a minus sign stays with its
    // number. EXEC of a text in parentheses is refused.
    check("EXEC",
          {
              {"EXEC BRANTEL_GENERATE_NUMBER @CO = :CO, @BRANCH = N'01', @NUMBER = :NUMBER OUTPUT",
               "EXEC BRANTEL_GENERATE_NUMBER(CO=:CO, BRANCH='01', NUMBER=:NUMBER OUTPUT)"},
              {"EXEC dbo.SupplierSales '01', 'A100', 201, -3", "EXEC SupplierSales('01', 'A100', 201, -3)"},
              {"Execute [dbo].[RebateCodes] '01'", "EXEC RebateCodes('01')"},
              {"EXEC p; SELECT 1", "EXEC p()\nSELECT 1"},
              {"EXEC ('SELECT 1')", "ERROR: Unsupported SQL construct: EXEC of dynamic SQL"},
          });
}

// Statements need no separator: "DROP TABLE ##a CREATE TABLE ##a" must be split at the second
// keyword. Repeated semicolons produce no steps, and one inside quotes is data.
TEST(Translator, BatchesAndSyntaxErrors) {
    // The two parenthesis rows differ in what they report. An open one that is never closed is
    // named itself, and a surplus closing one is named where it stands. Constructs with no
    // translation, such as PRINT, are errors and aren't skipped silently.
    check("batches",
          {
              {"INSERT INTO t (a) VALUES ('x;y') ;\r\nINSERT INTO t (a) VALUES ('z') ;\r\n",
               "BOUND INSERT INTO \"t\" (\"a\") VALUES (?1)\nBOUND INSERT INTO \"t\" (\"a\") VALUES (?1)"},
              {"DROP TABLE ##a CREATE TABLE ##a (k int)", "DROP TABLE temp.\"##a\"\nCREATE TEMP TABLE \"##a\" (\"k\" INT)"},
              {"   ;  ; ", ""},
              {"SELECT 'abc", "ERROR: Unclosed quotation mark after the character string 'abc'."},
              {"SELECT [abc", "ERROR: Unclosed quotation mark"},
              {"SELECT (1", "ERROR: Incorrect syntax near '('."},
              {"SELECT 1)", "ERROR: Incorrect syntax near ')'."},
              {"SELECT 1 /* open", "ERROR: Missing end comment mark '*/'."},
              {"PRINT 'x'", "ERROR: Unsupported SQL construct: PRINT"},
          });
}

// Each step can be traced back to the part of the source it came from. The text is the SQL Server
// spelling, brackets included, without the separating semicolon and the blanks around it.
TEST(Translator, StepsKeepTheirSqlServerText) {
    const auto p = translate(QStringLiteral("UPDATE [t] SET a = 1 ; DELETE FROM u"));
    // ASSERT and not EXPECT, because the lines below index both steps and would read past the end
    // of a shorter vector.
    ASSERT_EQ(p->steps.size(), 2u);
    EXPECT_EQ(p->originalOf(p->steps[0]).toStdString(), "UPDATE [t] SET a = 1");
    EXPECT_EQ(p->originalOf(p->steps[1]).toStdString(), "DELETE FROM u");
}

// Comparing addresses is what shows caching here: equal content would also come from translating
// twice.
TEST(Translator, CacheReturnsTheSameProgramUntilCleared) {
    const QString q = QStringLiteral("SELECT ISNULL(a, 0) FROM [t] WITH (NOLOCK)");
    // This pointer is kept across the clearing below. It holds the first program in memory, so the
    // second one can't land at the same address and make the inequality check fail by chance.
    const auto a = translate(q);
    EXPECT_EQ(a.get(), translate(q).get()) << "a repeated text should come from the cache";
    // Clearing must leave programs that callers still hold intact; the last line reads the first
    // program after this call.
    brt::sql::clearTranslationCache();
    const auto b = translate(q);
    EXPECT_NE(a.get(), b.get()) << "a cleared cache should translate again";
    // Compares the content as well, since a fresh translation has to be a different object with
    // the same SQL.
    EXPECT_EQ(a->steps[0].sql, b->steps[0].sql);
}

// A bound template reaches SQLite with plain "?" only where that numbers
// its parameters as the template does.
TEST(Translator, BoundParametersArePlainOnlyWhereTheyStandInOrder) {
    // Local to this test, where it hides the Case used by the tables above.
    struct Case {
        const char* sql;
        // The number of parameters the template is meant to have. It is compared with what the
        // text contains: "SELECT ?1" with a count of 2 stays numbered.
        int count;
        const char* given;
    };
    // SQLite gives a plain "?" the number after the highest one assigned so far, so the short form
    // is equal only to ?1, ?2, ... in unbroken order. With ?2 before ?1 the two values would be
    // swapped, a repeated ?1 would become two parameters, and ?10 after ?2 would become the third.
    // The row with eleven checks that ?10 is read as one number and not as ?1 followed by a 0.
    const Case cases[] = {
        {"INSERT INTO t (a, b, c) VALUES (?1, ?2, ?3)", 3, "INSERT INTO t (a, b, c) VALUES (?, ?, ?)"},
        {"UPDATE t SET a = ?1 WHERE b = ?2 AND c = ?10", 10, "UPDATE t SET a = ?1 WHERE b = ?2 AND c = ?10"},  // a gap
        {"UPDATE t SET a = ?2 WHERE b = ?1", 2, "UPDATE t SET a = ?2 WHERE b = ?1"},                          // out of order
        {"SELECT ?1, ?1", 1, "SELECT ?1, ?1"},                                                                // repeated
        {"SELECT ?1", 2, "SELECT ?1"},                                                                        // one missing
        {"SELECT 'a?2', \"?3\", [?4], ?1, ?2", 2, "SELECT 'a?2', \"?3\", [?4], ?, ?"},                  // quoted stays
        {"SELECT 'it''s ?1', ?1", 1, "SELECT 'it''s ?1', ?"},
        {"SELECT ?", 1, "SELECT ?"},  // unnumbered: left to SQLite as it stands
        {"SELECT ?1 || ?2 || ?3 || ?4 || ?5 || ?6 || ?7 || ?8 || ?9 || ?10 || ?11", 11,
         "SELECT ? || ? || ? || ? || ? || ? || ? || ? || ? || ? || ?"},
    };
    // The result is compared as bytes, and the failure message is the template itself since these
    // rows have no label.
    for (const Case& c : cases)
        EXPECT_EQ(brt::sql::plainParameters(QString::fromUtf8(c.sql), c.count), QByteArray(c.given)) << c.sql;
}

}  // namespace

// InitGoogleTest has to run before the tests; it takes options such as --gtest_filter out of the
// argument list.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The value must be returned, because it is nonzero when a test has failed and is how the
    // caller of the program learns of it.
    return RUN_ALL_TESTS();
}
