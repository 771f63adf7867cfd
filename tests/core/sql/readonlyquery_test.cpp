// The check a stored query passes before it runs: one statement that only
// reads, however its text is spelt.
#include "core/sql/ReadOnlyQuery.h"

#include <gtest/gtest.h>

using brt::sql::readOnlyQueryProblem;

namespace {

// One row of the table below. The label is used in failure messages and nowhere else, so rewording
// it can't change an outcome.
struct Case {
    const char* what;
    const char* sql;
    // The test branches on the pointer itself. A fragment is enough because the full message may
    // carry more words around it, and it shows which rule refused the query, not just that one
    // did.
    const char* refusal;  // nullptr: accepted; otherwise a part of the reason
};

// The accepted rows put forbidden words where they are plain data: inside quotes, brackets or a
// comment. The refused rows pin which rule answers first. "SELECT 1; DELETE ..." has to be refused
// as more than one statement, while the same DELETE after a bare line break has no separator to
// trip over and must be named itself.
const Case kCases[] = {
    // accepted
    {"a plain select", "SELECT StockCode FROM STKMaster WHERE CO = '01'", nullptr},
    {"lower case, line breaks and a closing semicolon", "select *\r\n  from STKMaster\twhere CO = :wp1 ;", nullptr},
    {"a common table expression", "WITH A AS (SELECT Account FROM CRDMaster), B (X) AS (SELECT 1) SELECT * FROM A", nullptr},
    {"union and sub-queries", "SELECT 1 AS X UNION ALL SELECT (SELECT MAX(AP) FROM SysAP)", nullptr},
    {"keywords inside quotes and brackets", "SELECT 'DELETE FROM X; DROP TABLE Y' AS [Update], [Insert] FROM T", nullptr},
    {"a comment that hides nothing", "SELECT 1 -- DELETE FROM STKMaster", nullptr},
    {"an offset fetch", "SELECT StockCode FROM STKMaster ORDER BY 1 OFFSET 5 ROWS FETCH NEXT 5 ROWS ONLY", nullptr},
    // refused
    {"nothing at all", "  ;  ", "no statement"},
    {"an insert", "INSERT INTO SysAudit (CO) VALUES ('01')", "one SELECT"},
    {"an update", "UPDATE STKMaster SET Description1 = 'x'", "one SELECT"},
    {"a delete", "DELETE FROM STKPrice", "one SELECT"},
    {"a drop", "DROP TABLE STKPrice", "one SELECT"},
    {"an exec", "EXEC sp_who", "one SELECT"},
    {"an execute of text", "EXECUTE ('DELETE FROM STKPrice')", "one SELECT"},
    {"select into", "SELECT * INTO Copy FROM STKPrice", "INTO"},
    {"select into a temporary table", "SELECT * INTO #x FROM STKPrice", "INTO"},
    {"a second statement", "SELECT 1; DELETE FROM STKPrice", "one statement"},
    {"a second statement after a comment", "SELECT 1 /* ; */ ; DROP TABLE STKPrice", "one statement"},
    {"a GO line", "SELECT 1\nGO\nDELETE FROM STKPrice", "one statement"},
    {"a delete after a line break", "SELECT 1\nDELETE\nFROM STKPrice", "DELETE"},
    {"a statement word split by a comment", "DEL/**/ETE FROM STKPrice", "one SELECT"},
    {"odd spacing and case", "   sElEcT 1 ;\t\n dElEtE   fRoM STKPrice", "one statement"},
    {"a with that ends in a delete", "WITH A AS (SELECT 1 AS X) DELETE FROM STKPrice", "one SELECT"},
    {"a with that ends in an update", "WITH A AS (SELECT 1 AS X) UPDATE STKPrice SET Excl = 0", "one SELECT"},
    {"a merge", "MERGE STKPrice USING X ON 1 = 1 WHEN MATCHED THEN DELETE;", "one SELECT"},
    {"a truncate", "TRUNCATE TABLE STKPrice", "one SELECT"},
    {"a declare", "DECLARE @x int", "one SELECT"},
    {"a remote row source", "SELECT * FROM OPENQUERY(Other, 'DELETE FROM T')", "outside the database"},
    {"a sequence moved on", "SELECT NEXT VALUE FOR dbo.Numbers", "NEXT VALUE FOR"},
    {"an unclosed quote", "SELECT 'abc", ""},
    {"a waitfor inside", "SELECT 1 WAITFOR DELAY '00:10'", "WAITFOR"},
};

// Each row is independent and checked with EXPECT, so a failing row is reported and the loop goes
// on to the next.
TEST(ReadOnlyQuery, AcceptsOnlyOneStatementThatReads) {
    for (const Case& c : kCases) {
        const QString problem = readOnlyQueryProblem(QString::fromUtf8(c.sql));
        if (!c.refusal) {
            EXPECT_TRUE(problem.isEmpty()) << c.what << ": refused with " << problem.toStdString();
        } else {
            // This check separates a query that was wrongly let through from one refused with the
            // wrong reason, which the next check catches.
            EXPECT_FALSE(problem.isEmpty()) << c.what << " was accepted";
            // Case is ignored so that a reason may begin its sentence with a capital or quote the
            // keyword as the query spelt it.
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.refusal), Qt::CaseInsensitive))
                << c.what << ": " << problem.toStdString();
        }
    }
}

}  // namespace
