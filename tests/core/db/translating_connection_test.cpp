// The embedded engine as the program sees it: SQL Server text through
// makeConnection on a database file.
#include "core/db/Connection.h"
#include "core/db/ProcedureRegistry.h"
#include "core/sql/TsqlTranslator.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace brt::db;

namespace {

// Cells are joined by a tab and rows by '|', so two rows of two cells read "1\tT1|2\tT2". A null
// cell is written as NULL and cannot be told from the text 'NULL', which is why some queries below
// use ISNULL with a mark of their own. A result without rows gives an empty string, as does one
// row holding one empty text.
QString rowsText(const ResultSet& rs) {
    QStringList rows;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c)
            cells << (rs.value(r, c).isNull() ? QStringLiteral("NULL") : rs.value(r, c).toString());
        rows << cells.join('\t');
    }
    return rows.join('|');
}

class Engine : public ::testing::Test {
protected:
    // The directory is new for each test, so no test sees another's tables and identity numbers
    // start afresh. An ASSERT that fails here keeps the test body from running, and so from using
    // a null conn_.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        file_ = dir_.filePath("Brantel.db");
        conn_ = open();
    }
    // Gives a further, independent session on the same file; the caller owns it. The file's
    // existence decides createFile, so the call in SetUp makes the database and later calls find
    // it there. An error from makeConnection or open() is thrown on to the test.
    std::unique_ptr<Connection> open() {
        ConnectParams p;
        p.database = file_;
        // Made by the first; the others open it as the program does.
        p.createFile = !QFileInfo::exists(file_);
        auto c = makeConnection(p);
        c->open();
        return c;
    }
    // Always runs on conn_. To read through another connection a test calls rowsText on that
    // connection's own result. A DbError is not caught here and fails the test.
    QString rows(const QString& sql, const Params& params = {}) { return rowsText(conn_->execute(sql, params)); }
    // The message of the error `sql` raises; empty when it runs.
    QString error(const QString& sql, Connection* c = nullptr) {
        // Without a connection of its own to use, the call falls back to conn_. Rows that the
        // statement returns are dropped, but its changes stay, so a call expected to give "" also
        // serves as a real insert.
        try {
            (c ? c : conn_.get())->execute(sql);
        } catch (const DbError& e) {
            // Only a DbError becomes text. Another kind of exception passes through and fails the
            // test instead of being compared as a message.
            return e.message();
        }
        return {};
    }

    // Members are destroyed in reverse order, so conn_ goes before dir_ removes the directory with
    // the database in it. Keep dir_ declared first.
    QTemporaryDir dir_;
    QString file_;
    std::unique_ptr<Connection> conn_;
};

TEST_F(Engine, RunsSqlServerText) {
    conn_->execute("CREATE TABLE [dbo].[StkMst] ([RecID] int IDENTITY(1,1) NOT NULL, [ItemCode] nvarchar(20) NOT NULL, "
                   "[Descr] nvarchar(50) NULL, [Price] float NULL)");
    // Two statements go in one call, one with the schema name and an N'' literal, the other
    // without either. They take the identity numbers 1 and 2 in this order, which the next check
    // relies on.
    conn_->execute("INSERT INTO dbo.StkMst (ItemCode, Descr, Price) VALUES (N'1001', 'Bolt', 2.5); "
                   "INSERT INTO StkMst (ItemCode, Descr, Price) VALUES ('1002', 'Nut', 1)");
    // The literal '1002 ' has a trailing blank and must still match '1002', because SQL Server
    // ignores trailing blanks in an equality test. RecID 2 shows that the second insert got the
    // second identity number.
    EXPECT_EQ(rows("SELECT TOP 1 RecID, ItemCode, ISNULL(Descr, '') FROM StkMst WITH (NOLOCK) WHERE ItemCode = '1002 '"),
              "2\t1002\tNut");
    EXPECT_EQ(rows("SELECT ItemCode FROM StkMst WHERE Descr = 'BOLT'"), "1001") << "text compares as on the server";
    // The bracket range has to work as a pattern and ignore case as well: 'Bolt' starts with a
    // capital B and matches [a-b], while 'Nut' lies outside the range.
    EXPECT_EQ(rows("SELECT ItemCode FROM StkMst WHERE Descr LIKE '[a-b]%'"), "1001");
    // A named parameter is bound next to translated text. With p = 2 the price 2.5 passes and 1
    // does not.
    EXPECT_EQ(rows("SELECT ItemCode FROM StkMst WHERE Price > :p", {{"p", 2}}), "1001");
}

TEST_F(Engine, SessionNumbersAreUniquePerConnection) {
    auto second = open();
    const QString a = conn_->sessionId(), b = second->sessionId();
    EXPECT_NE(a, b) << "two connections on one file share the session number " << a.toStdString();
    // On SQL Server the session numbers up to 50 are kept for the system, so a program's own
    // session has to lie above them.
    EXPECT_GT(a.toInt(), 50);
    EXPECT_EQ(rows("SELECT @@SPID"), a) << "@@SPID is the connection's own session number";
    EXPECT_EQ(rowsText(second->execute("SELECT @@SPID")), b);
    // The second session is closed before the third opens, as that is the moment when its number
    // could be handed out again.
    second->close();
    auto third = open();
    EXPECT_NE(third->sessionId(), a);
    EXPECT_NE(third->sessionId(), b) << "a closed session's number is not handed out again";
}

// Connection after connection on one file (as at each log-in) the file's
// handle and its table shapes are kept; each connection still starts as a
// new one and sees the schema as it is.
TEST_F(Engine, AReconnectionStartsAnewOnTheSchemaAsItIs) {
    // The batch makes one table that must outlive the connection and one that must not. Kept has a
    // single column at first, so the later SELECT * shows plainly whether an added column is seen.
    conn_->execute("CREATE TABLE Kept ([A] int NULL) ; INSERT INTO Kept VALUES (1) ; CREATE TABLE #mine ([B] int NULL)");
    EXPECT_EQ(rows("SELECT * FROM Kept"), "1");
    const QString spid = conn_->sessionId();
    conn_->close();
    // The old connection was closed explicitly on the line above. Assigning first would open the
    // new session while the old one was still there, and the test is about one following the
    // other.
    conn_ = open();
    EXPECT_NE(conn_->sessionId(), spid);
    EXPECT_EQ(rows("SELECT @@SPID"), conn_->sessionId());
    EXPECT_EQ(rows("SELECT OBJECT_ID('tempdb..#mine')"), "NULL") << "the temporary table went with its connection";
    EXPECT_EQ(rows("SELECT * FROM Kept"), "1");
    // Another connection changes the table; the next one sees the change.
    auto other = open();
    // The change is made and filled by a session that conn_ knows nothing of. The second statement
    // already needs the column that the first one adds, so the shapes must be renewed within a
    // batch too.
    other->execute("ALTER TABLE Kept ADD [C] nvarchar(5) NULL ; UPDATE Kept SET C = 'x'");
    other->close();
    conn_->close();
    conn_ = open();
    // SELECT * must now give two cells. A shape kept from before the ALTER TABLE would know of
    // column A alone.
    EXPECT_EQ(rows("SELECT * FROM Kept"), "1\tx");
    // 'toolong' has 7 characters and the new column takes 5. Only the start of the message is
    // compared, as the point is that the width is applied at all.
    const QString tooLong = error("INSERT INTO Kept (A, C) VALUES (2, 'toolong')");
    EXPECT_TRUE(tooLong.startsWith("String or binary data would be truncated")) << "the new column's width is known: " << tooLong.toStdString();
}

// A connection that tests no row as it is written (a bulk load that tests
// the whole file afterwards) stays so when it adds a column; one that tests
// every row still does.
TEST_F(Engine, AddingAColumnKeepsWhetherTheConnectionTestsItsRows) {
    conn_->execute("CREATE TABLE Loaded ([A] nvarchar(3) NULL) ; INSERT INTO Loaded VALUES ('abc')");
    conn_->close();
    // The parameters are filled in by hand because open() leaves checkRows at its default, and
    // this connection needs it off.
    ConnectParams p;
    p.database = file_;
    p.createFile = false;
    p.checkRows = false;
    auto loader = makeConnection(p);
    loader->open();
    // An empty result means the row went in: 4 characters now stand in a column declared for 3.
    EXPECT_EQ(error("INSERT INTO Loaded (A) VALUES ('abcd')", loader.get()), "");
    loader->execute("ALTER TABLE Loaded ADD [B] nvarchar(2) NOT NULL DEFAULT ('x')");
    // Both values are too wide, 5 characters for 3 and 3 for 2, so the old column and the added
    // one are each shown to be untested on this connection.
    EXPECT_EQ(error("INSERT INTO Loaded (A, B) VALUES ('abcde', 'xyz')", loader.get()), "") << "the added column turned the tests on";
    loader->close();
    conn_ = open();
    // Whether rows are tested belongs to the connection and not to the file. The same insert that
    // the loader could make is refused here, although wider rows are already stored in the table.
    EXPECT_EQ(error("INSERT INTO Loaded (A) VALUES ('abcd')"), "String or binary data would be truncated in table 'Loaded', column 'A'.");
    // This must succeed with the loader's overlong values still in column A: adding a column does
    // not test again what the table already holds.
    conn_->execute("ALTER TABLE Loaded ADD [C] nvarchar(2) NOT NULL DEFAULT ('y')");
    // Column A gets a value that fits, so the message can name C only if the newly added column is
    // tested.
    EXPECT_EQ(error("INSERT INTO Loaded (A, C) VALUES ('a', 'xyz')"), "String or binary data would be truncated in table 'Loaded', column 'C'.");
}

TEST_F(Engine, SessionNumbersAreUniqueAcrossProcesses) {
    // One pipe for each direction: the child reports its session number on toParent, and the
    // parent tells it on toChild when it may close. In each pair, index 0 is the reading end and
    // index 1 the writing end.
    int toParent[2], toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    // The child gets a copy of conn_ through the fork and must leave it alone, since an SQLite
    // handle may not be carried across a fork. It opens a connection of its own instead.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The other program: its own connection on the same file.
        int code = 0;
        try {
            ConnectParams p;
            p.database = file_;
            auto c = makeConnection(p);
            c->open();
            // The newline marks the end of the number for the parent, which does not know
            // beforehand how many digits will come.
            const QByteArray spid = c->execute("SELECT @@SPID").value(0, 0).toString().toUtf8() + '\n';
            if (write(toParent[1], spid.constData(), size_t(spid.size())) != spid.size()) code = 2;
            char go;
            // Waiting here keeps the child's session open until the parent has counted both
            // sessions. Without the wait the child could be gone before the count is made.
            if (read(toChild[0], &go, 1) != 1) code = 3;
            c->close();
        } catch (...) {
            code = 1;
        }
        // _exit ends the child without running destructors, so it neither closes the inherited
        // conn_ nor deletes the temporary directory that the parent still uses. A failed EXPECT in
        // the child would not reach the parent's test result, hence the exit code: 1 for an
        // exception, 2 for a failed write, 3 for no go byte.
        _exit(code);
    }
    char buf[32] = {};
    ssize_t n = 0;
    while (n < ssize_t(sizeof buf) - 1 && read(toParent[0], buf + n, 1) == 1 && buf[n] != '\n') ++n;
    // The loop stops on the newline without counting it, so n is the number of characters before
    // it: from "57\n" it takes "57".
    const QString childSpid = QString::fromLatin1(buf, int(n));
    const QString mine = conn_->sessionId();
    EXPECT_FALSE(childSpid.isEmpty()) << "the other process reported no session number";
    EXPECT_NE(childSpid, mine) << "two processes on one file got the same session number";
    // The two sessions are conn_ and the child's, which is still waiting for its byte. This count
    // has to come before the write below.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM brt_sessions"), "2") << "both open sessions are registered in the file";
    ASSERT_EQ(write(toChild[1], "g", 1), 1);
    int status = 0;
    // Once waitpid returns, the child has finished its close(), so the count that follows cannot
    // run ahead of it.
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process failed";
    EXPECT_EQ(rows("SELECT COUNT(*) FROM brt_sessions"), "1") << "a closed session leaves the register";
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
}

// On SQL Server a ## table is visible to other sessions. Here it is private to the session that
// made it, and this test holds that difference in place.
TEST_F(Engine, GlobalTempTablesBelongToTheirSession) {
    conn_->execute("CREATE TABLE ##tmp_Stock (Code nvarchar(10), Qty float)");
    conn_->execute("INSERT INTO ##tmp_Stock VALUES ('A', 1), ('B', 2)");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM [##tmp_Stock]"), "2");
    auto other = open();
    EXPECT_EQ(error("SELECT COUNT(*) FROM ##tmp_Stock", other.get()), "Invalid object name '##tmp_Stock'.")
        << "another session sees the work table";
    // The catalogue has to agree with the statements: what a session cannot select from, it must
    // not list either.
    EXPECT_FALSE(other->catalogue().tableExists("##tmp_Stock"));
    EXPECT_TRUE(conn_->catalogue().tableExists("##tmp_Stock"));
    conn_->execute("IF OBJECT_ID('tempdb..##tmp_Stock') IS NOT NULL DROP TABLE ##tmp_Stock");
    EXPECT_FALSE(conn_->catalogue().tableExists("##tmp_Stock")) << "dropped by name";
    // SELECT INTO is a second way to make a work table, and it must be tied to the session just as
    // CREATE TABLE is. It is left undropped on purpose, so that closing the connection has
    // something to clear.
    conn_->execute("SELECT 'x' AS Code INTO ##tmp_Left");
    conn_->close();
    conn_ = open();
    EXPECT_FALSE(conn_->catalogue().tableExists("##tmp_Left")) << "a work table outlived its session";
    // Wherever the work tables are kept, they must not leave a second .db file beside the
    // database.
    EXPECT_EQ(QDir(dir_.path()).entryList({"*.db"}).size(), 1);
}

TEST_F(Engine, SelectIntoTablesCompareTextAsTheServer) {
    conn_->execute("CREATE TABLE Src (Code nvarchar(10), Qty float)");
    // The first two codes differ in case and in trailing blanks, yet count as the same text under
    // the server's rules. The third is there to be left out.
    conn_->execute("INSERT INTO Src VALUES ('Abc', 1), ('abc  ', 2), ('Xyz', 3)");
    // The new table has a plain column, a computed one and a literal, because a computed column
    // has no source column whose comparison rules it could take over. Each kind is compared below.
    conn_->execute("SELECT Code, Qty, CONCAT(Code, '-') AS Tag, 'Lit' AS L INTO ##tmp_Copy FROM Src");
    conn_->execute("SELECT Code, Qty INTO Copy FROM Src WHERE Qty < 3");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ##tmp_Copy WHERE Code = 'ABC'"), "2");
    // Tag is 'Abc-' for the first row and 'abc  -' for the second. The blanks in the second are no
    // longer at the end, so they count, and just one row matches.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ##tmp_Copy WHERE Tag = 'ABC-' AND L = 'lit'"), "1");
    EXPECT_EQ(rows("SELECT COUNT(DISTINCT Code) FROM Copy"), "1");
    // 1 + 2 + 3 gives 6: all three rows were copied with their quantities.
    EXPECT_EQ(rows("SELECT SUM(Qty) FROM ##tmp_Copy"), "6") << "the rows survive";
}

TEST_F(Engine, ErrorsUseTheServersWording) {
    conn_->execute("CREATE TABLE Debtors (RecID int IDENTITY(1,1) NOT NULL, AccNo nvarchar(6) NOT NULL, Name nvarchar(30))");
    conn_->execute("ALTER TABLE Debtors ADD CONSTRAINT Debtors_idx00 PRIMARY KEY (RecID)");
    conn_->execute("CREATE UNIQUE INDEX Debtors_idx01 ON Debtors (AccNo)");
    // This row gets RecID 1 and AccNo 'D001', the two values that the duplicate key cases below
    // run into.
    conn_->execute("INSERT INTO Debtors (AccNo, Name) VALUES ('D001', 'First')");
    // The cases run in order on one connection and each must fail, as the row count after the loop
    // depends on it. The messages are compared whole, including the table, column and key names in
    // them.
    struct Case {
        const char* sql;
        const char* message;
    } cases[] = {
        {"INSERT INTO Debtors (AccNo, Name) VALUES ('D0000001', 'Too long')",
         "String or binary data would be truncated in table 'Debtors', column 'AccNo'."},
        {"UPDATE Debtors SET AccNo = 'D0000001'", "String or binary data would be truncated in table 'Debtors', column 'AccNo'."},
        {"SET IDENTITY_INSERT Debtors ON ; INSERT INTO Debtors (RecID, AccNo) VALUES (1, 'D002')",
         "Violation of PRIMARY KEY constraint 'Debtors_idx00'. Cannot insert duplicate key in object 'dbo.Debtors'."},
        {"INSERT INTO Debtors (AccNo) VALUES ('D001')",
         "Cannot insert duplicate key row in object 'dbo.Debtors' with unique index 'Debtors_idx01'."},
        {"INSERT INTO Debtors (Name) VALUES ('x')",
         "Cannot insert the value NULL into column 'AccNo', table 'Debtors'; column does not allow nulls. INSERT fails."},
        {"SELECT * FROM Creditors", "Invalid object name 'Creditors'."},
        {"SELECT Balance FROM Debtors", "Invalid column name 'Balance'."},
        {"EXEC dbo.BRT_NoSuchProc @p = 1", "Could not find stored procedure 'BRT_NoSuchProc'."},
        {"CREATE TABLE Debtors (x int)", "There is already an object named 'Debtors' in the database."},
    };
    for (const auto& c : cases) EXPECT_EQ(error(c.sql).toStdString(), c.message) << c.sql;
    // One row shows that no insert stayed, and 'D001' shows that the refused UPDATE did not change
    // the row that was there.
    EXPECT_EQ(rows("SELECT COUNT(*), MAX(AccNo) FROM Debtors"), "1\tD001") << "a failed statement leaves nothing";
    // Trailing blanks do not count towards the width, as on the server.
    EXPECT_EQ(error("INSERT INTO Debtors (AccNo) VALUES ('D003    ')"), "");
}

TEST_F(Engine, KeyNamedInCreateTableIsRecorded) {
    conn_->execute("CREATE TABLE [dbo].[SysRoute] ([Code] nvarchar(4) NOT NULL, [Name] nvarchar(20) NULL, "
                   "CONSTRAINT [SysRoute_idx00] PRIMARY KEY ([Code]))");
    // Here the key lies on the identity column itself, a different case from a key on an ordinary
    // text column. Its name must be recorded all the same.
    conn_->execute("CREATE TABLE SysStop ([RecID] int IDENTITY(1, 1) NOT NULL, CONSTRAINT SysStop_idx00 PRIMARY KEY (RecID))");
    conn_->execute("CREATE TABLE #Legs ([Leg] int NOT NULL, CONSTRAINT Legs_pk PRIMARY KEY ([Leg]))");
    // Table and constraint names are looked up without regard to case, as a server database with
    // the usual collation does.
    EXPECT_TRUE(conn_->catalogue().constraintExists("SYSROUTE", "sysroute_idx00"));
    EXPECT_TRUE(conn_->catalogue().constraintExists("SysStop", "SysStop_idx00"));
    EXPECT_TRUE(conn_->catalogue().constraintExists("#Legs", "Legs_pk"));
    // The new constraint has a name not yet in use, so the refusal comes from the key that the
    // table already has.
    EXPECT_EQ(error("ALTER TABLE SysRoute ADD CONSTRAINT SysRoute_idx99 PRIMARY KEY (Code)"),
              "Table 'SysRoute' already has a primary key defined on it.\nCould not create constraint or index. See previous errors.");
    conn_->execute("INSERT INTO SysRoute (Code) VALUES ('R1')");
    EXPECT_NE(error("INSERT INTO SysRoute (Code) VALUES ('R1')"), "") << "the key holds";
    conn_->execute("ALTER TABLE SysRoute DROP CONSTRAINT SysRoute_idx00");
    EXPECT_FALSE(conn_->catalogue().constraintExists("SysRoute", "SysRoute_idx00"));
}

TEST_F(Engine, IdentityKeyGetsItsConstraintName) {
    conn_->execute("CREATE TABLE [dbo].[SysTill] ([RecID] int IDENTITY(1, 1) NOT NULL, [TillNo] nvarchar(10) NULL)");
    conn_->execute("INSERT INTO SysTill (TillNo) VALUES ('T1'), ('T2')");
    // An IDENTITY column alone is not a named key. Were one reported here, the program would think
    // the constraint had already been made.
    EXPECT_FALSE(conn_->catalogue().constraintExists("SysTill", "SysTill_idx00"));
    // The key is added when two rows are already stored. The checks further down show that they
    // keep their numbers and that the next one is 3.
    conn_->execute("ALTER TABLE [dbo].[SysTill] ADD CONSTRAINT [SysTill_idx00] PRIMARY KEY ([RecID])");
    EXPECT_TRUE(conn_->catalogue().constraintExists("systill", "SYSTILL_IDX00"));
    EXPECT_TRUE(conn_->catalogue().indexExists("SysTill", "SysTill_idx00")) << "the key is an index on the server too";
    // The constraint just named counts as the table's primary key, so a second one is refused even
    // though it covers the same column.
    EXPECT_EQ(error("ALTER TABLE SysTill ADD CONSTRAINT SysTill_idx99 PRIMARY KEY (RecID)"),
              "Table 'SysTill' already has a primary key defined on it.\nCould not create constraint or index. See previous errors.");
    conn_->execute("INSERT INTO SysTill (TillNo) VALUES ('T3')");
    EXPECT_EQ(rows("SELECT RecID, TillNo FROM SysTill ORDER BY RecID"), "1\tT1|2\tT2|3\tT3");
    conn_->execute("ALTER TABLE SysTill DROP CONSTRAINT SysTill_idx00");
    EXPECT_FALSE(conn_->catalogue().constraintExists("SysTill", "SysTill_idx00"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM SysTill"), "3");

    // A table dropped and made again takes its key name again.
    const QString make = "IF OBJECT_ID('dbo.WorkPrice') IS NOT NULL DROP TABLE dbo.WorkPrice ;\r\n"
                         "CREATE TABLE [dbo].[WorkPrice] ([RecID] int IDENTITY(1, 1) NOT NULL, [Price] float NULL) ;\r\n"
                         "ALTER TABLE [dbo].[WorkPrice] ADD CONSTRAINT [WorkPrice_idx00] PRIMARY KEY ([RecID]) ;\r\n";
    // On the first run the table does not exist and the DROP is skipped. The second run takes the
    // other branch and drops a table whose key has the name that is about to be used again.
    conn_->execute(make);
    EXPECT_EQ(error(make), "") << "the dropped table's key name was still taken";
    EXPECT_TRUE(conn_->catalogue().constraintExists("WorkPrice", "WorkPrice_idx00"));
    conn_->execute("DROP TABLE WorkPrice");
    EXPECT_FALSE(conn_->catalogue().constraintExists("WorkPrice", "WorkPrice_idx00"));

    // A work table's key is its session's alone.
    conn_->execute("CREATE TABLE ##tmp_K ([RecID] int IDENTITY(1, 1) NOT NULL) ; "
                   "ALTER TABLE ##tmp_K ADD CONSTRAINT ##tmp_K_idx00 PRIMARY KEY (RecID)");
    EXPECT_TRUE(conn_->catalogue().constraintExists("##tmp_K", "##tmp_K_idx00"));
    auto other = open();
    EXPECT_FALSE(other->catalogue().constraintExists("##tmp_K", "##tmp_K_idx00"));
    // Both sessions now hold a table and a key of the same names at the same time. Neither may be
    // refused because of the other.
    other->execute("CREATE TABLE ##tmp_K ([RecID] int IDENTITY(1, 1) NOT NULL) ; "
                   "ALTER TABLE ##tmp_K ADD CONSTRAINT ##tmp_K_idx00 PRIMARY KEY (RecID)");
    EXPECT_TRUE(other->catalogue().constraintExists("##tmp_K", "##tmp_K_idx00"));
}

TEST_F(Engine, TableRebuildsKeepEveryRow) {
    conn_->execute("CREATE TABLE Branch (RecID int IDENTITY(1,1) NOT NULL, Code nvarchar(5) NOT NULL, "
                   "Name nvarchar(10) NULL CONSTRAINT DF_Branch_Name DEFAULT ('none'), Region nvarchar(4) NULL)");
    conn_->execute("CREATE INDEX Branch_idx01 ON Branch (Code)");
    conn_->execute("INSERT INTO Branch (Code, Name, Region) VALUES ('B1', 'Main', 'N'), ('B2', 'Cape Town', 'S'), ('B3', NULL, 'S')");
    // B3 had number 3, the highest given out. Deleting it leaves a gap that tells real identity
    // numbering from counting on from the largest row: the next insert must get 4, not 3.
    conn_->execute("DELETE FROM Branch WHERE Code = 'B3'");

    // Widen a column: rows, index and default stay.
    conn_->execute("ALTER TABLE Branch ALTER COLUMN Name nvarchar(40) NULL");
    const auto col = conn_->catalogue().column("Branch", "Name");
    ASSERT_TRUE(col.has_value());
    EXPECT_EQ(col->type, "nvarchar");
    // The catalogue must report the new width, as it is what the program reads to see whether a
    // column still needs widening.
    EXPECT_EQ(col->width, 40);
    EXPECT_TRUE(conn_->catalogue().indexExists("Branch", "Branch_idx01")) << "the rebuild lost the index";
    // The name has 22 characters, which the old width of 10 would refuse and the new width of 40
    // takes.
    conn_->execute("INSERT INTO Branch (Code, Name) VALUES ('B4', 'A name longer than ten')");
    conn_->execute("INSERT INTO Branch (Code) VALUES ('B5')");
    EXPECT_EQ(rows("SELECT RecID, Code, Name FROM Branch ORDER BY RecID"),
              "1\tB1\tMain|2\tB2\tCape Town|4\tB4\tA name longer than ten|5\tB5\tnone")
        << "identity numbering, rows and the default survive the rebuild";

    // Narrowing below the data fails whole and changes nothing.
    EXPECT_EQ(error("ALTER TABLE Branch ALTER COLUMN Name nvarchar(5) NULL"),
              "String or binary data would be truncated in table 'Branch', column 'Name'.");
    // The catalogue still says 40, so neither the table nor what is known of it was left half
    // changed.
    EXPECT_EQ(conn_->catalogue().column("Branch", "Name")->width, 40);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Branch"), "4");

    // Dropping the default constraint keeps the column and its rows.
    EXPECT_TRUE(conn_->catalogue().constraintExists("Branch", "DF_Branch_Name"));
    conn_->execute("ALTER TABLE Branch DROP CONSTRAINT DF_Branch_Name");
    EXPECT_FALSE(conn_->catalogue().constraintExists("Branch", "DF_Branch_Name"));
    conn_->execute("INSERT INTO Branch (Code) VALUES ('B6')");
    // With the default gone the omitted Name is null, where the earlier insert of B5 got 'none'.
    EXPECT_EQ(rows("SELECT ISNULL(Name, 'NULL') FROM Branch WHERE Code = 'B6'"), "NULL");
    EXPECT_EQ(error("ALTER TABLE Branch DROP CONSTRAINT DF_Branch_Name"),
              "'DF_Branch_Name' is not a constraint.\nCould not drop constraint. See previous errors.");

    // A key over data with duplicates is refused and leaves the table as it was.
    conn_->execute("CREATE TABLE Region (Code nvarchar(4) NOT NULL, Name nvarchar(20))");
    // Code 'S' stands twice, so a key over Code cannot be built until one of the two rows is
    // deleted.
    conn_->execute("INSERT INTO Region VALUES ('N', 'North'), ('S', 'South'), ('S', 'Again')");
    EXPECT_EQ(error("ALTER TABLE Region ADD CONSTRAINT Region_pk PRIMARY KEY (Code)"),
              "The CREATE UNIQUE INDEX statement terminated because a duplicate key was found for the object name "
              "'dbo.Region' and the index name 'Region_pk'.");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Region"), "3");
    EXPECT_FALSE(conn_->catalogue().constraintExists("Region", "Region_pk"));
    conn_->execute("DELETE FROM Region WHERE Name = 'Again'");
    // The same statement and the same name work once the duplicate is gone, so the failed attempt
    // left no trace of Region_pk behind.
    conn_->execute("ALTER TABLE Region ADD CONSTRAINT Region_pk PRIMARY KEY (Code)");
    EXPECT_TRUE(conn_->catalogue().constraintExists("Region", "Region_pk"));
    EXPECT_EQ(error("INSERT INTO Region VALUES ('N', 'Dup')"),
              "Violation of PRIMARY KEY constraint 'Region_pk'. Cannot insert duplicate key in object 'dbo.Region'.");
    EXPECT_EQ(rows("SELECT Code, Name FROM Region ORDER BY Code"), "N\tNorth|S\tSouth");
}

TEST_F(Engine, AddColumnAsTheServerDoes) {
    conn_->execute("CREATE TABLE Till (RecID int IDENTITY(1,1) NOT NULL, TillNo nvarchar(5) NOT NULL)");
    conn_->execute("CREATE TABLE Empty (Code nvarchar(5) NULL)");
    conn_->execute("INSERT INTO Till (TillNo) VALUES ('T1'), ('T2')");
    // A computed default fills the rows that are there.
    conn_->execute("ALTER TABLE Till ADD Stamp datetime NULL DEFAULT (GETDATE())");
    // The stamp is matched as text, where each underscore stands for one character: a date with
    // slashes, then a time with three decimals. Both old rows must match, so neither was left
    // null.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Till WHERE Stamp LIKE '20__/__/__ __:__:__.___'"), "2");
    EXPECT_EQ(rows("SELECT RecID, TillNo FROM Till ORDER BY RecID"), "1\tT1|2\tT2");
    // NOT NULL without a default: an empty table takes it, one with rows does not.
    conn_->execute("ALTER TABLE Empty ADD Flag nvarchar(1) NOT NULL");
    EXPECT_TRUE(conn_->catalogue().column("Empty", "Flag").has_value());
    // Only the end of the message is compared, since the text before it is not what this test is
    // about.
    EXPECT_TRUE(error("ALTER TABLE Till ADD Flag nvarchar(1) NOT NULL")
                    .endsWith("Column 'Flag' cannot be added to non-empty table 'Till' because it does not satisfy these conditions."));
    // The refused column must not appear in the table. The next statement adds it under the same
    // name and would fail if it did.
    EXPECT_FALSE(conn_->catalogue().column("Till", "Flag").has_value());
    conn_->execute("ALTER TABLE Till ADD Flag nvarchar(1) NOT NULL DEFAULT ('N')");
    EXPECT_EQ(rows("SELECT Flag FROM Till ORDER BY RecID"), "N|N");
    // A UNIQUE constraint added later is found and dropped by its name.
    conn_->execute("ALTER TABLE Till ADD CONSTRAINT Till_uq PRIMARY KEY (RecID), CONSTRAINT Till_TillNo UNIQUE (TillNo)");
    EXPECT_TRUE(conn_->catalogue().constraintExists("Till", "Till_TillNo"));
    EXPECT_NE(error("INSERT INTO Till (TillNo) VALUES ('T1')"), "");
    conn_->execute("ALTER TABLE Till DROP CONSTRAINT Till_TillNo");
    EXPECT_FALSE(conn_->catalogue().constraintExists("Till", "Till_TillNo"));
    // The same insert that the UNIQUE constraint refused now goes through, so the rule itself went
    // and not just its name.
    EXPECT_EQ(error("INSERT INTO Till (TillNo) VALUES ('T1')"), "");
}

// A bulk load translates on other threads against the shapes taken here:
// each translation runs as made while those shapes hold, and is made again
// from its text where they no longer do or it named a table it was not
// given.
TEST_F(Engine, StatementsTranslatedAheadRunWhileTheirShapesHold) {
    conn_->execute("CREATE TABLE Area (Code nvarchar(5) NOT NULL, Qty int NOT NULL DEFAULT 0)");
    // These shapes are a picture of Area with two columns. They are never taken again in this
    // test, so after the ALTER TABLE below they are out of date, which is what the later steps
    // need.
    const std::shared_ptr<brt::sql::Schema> shapes = conn_->tableShapes({"Area"});
    ASSERT_TRUE(shapes);
    // As the pipe of a bulk load does: a statement that does not translate
    // against the shapes goes as text.
    const auto ahead = [&](const QString& sql) {
        // The thread writes p by reference, which is sound because join() comes before p is read.
        // TranslateError is caught inside the thread, since an exception that leaves a thread's
        // function ends the program. In that case p stays null.
        brt::sql::ProgramPtr p;
        std::thread([&] {
            try {
                p = brt::sql::translateOnce(sql, shapes.get());
            } catch (const brt::sql::TranslateError&) {
            }
        }).join();
        return p;
    };
    // Does the same as error(), but for a statement handed over with its translation.
    const auto errorAhead = [&](const QString& sql, const brt::sql::ProgramPtr& p) {
        try {
            conn_->executeTranslated(sql, p);
        } catch (const DbError& e) {
            return e.message();
        }
        return QString();
    };
    // Text into an int column converts as the server converts it; too long
    // a value is refused in the server's words.
    conn_->executeTranslated("INSERT INTO Area (Code, Qty) VALUES ('A1', '7')", ahead("INSERT INTO Area (Code, Qty) VALUES ('A1', '7')"));
    EXPECT_EQ(rows("SELECT Code, Qty FROM Area"), "A1\t7");
    const QString tooLong = "INSERT INTO Area (Code) VALUES ('A123456')";
    EXPECT_EQ(errorAhead(tooLong, ahead(tooLong)), "String or binary data would be truncated in table 'Area', column 'Code'.");
    // The table changed after the shapes were taken: the translation made
    // for two columns would put the third column's value in the wrong place.
    const QString insert = "INSERT INTO Area VALUES ('A2', 3)";
    // The translation is made now, while the shapes still hold, and run after the table has
    // changed. Swapping this line with the next would not matter to the shapes but would hide what
    // is being tested.
    const brt::sql::ProgramPtr before = ahead(insert);
    conn_->execute("ALTER TABLE Area ADD Note nvarchar(10) NULL");
    ASSERT_TRUE(before);
    EXPECT_NE(error(insert), "");
    // The outdated translation must end in the very error that the plain text gives. Both runs
    // fail, so no row 'A2' is left to disturb the final list.
    EXPECT_EQ(errorAhead(insert, before), error(insert));
    // One that did not translate against the old shapes runs on the new.
    const QString three = "INSERT INTO Area VALUES ('A2', 3, 'n')";
    conn_->executeTranslated(three, ahead(three));
    // A work table the shapes did not hold.
    conn_->execute("CREATE TABLE #w (Code nvarchar(5) NOT NULL)");
    conn_->execute("INSERT INTO #w VALUES ('W1')");
    const QString fromWork = "INSERT INTO Area (Code, Qty) SELECT Code, 9 FROM #w";
    conn_->executeTranslated(fromWork, ahead(fromWork));
    // No translation at all: the text is translated here.
    conn_->executeTranslated("INSERT INTO Area (Code) VALUES ('A4')", nullptr);
    // A2 comes from the three-value insert, A4 has the default quantity 0, and W1 came from the
    // work table with 9. The refused rows are absent.
    EXPECT_EQ(rows("SELECT Code, Qty, ISNULL(Note, '-') FROM Area ORDER BY Code"), "A1\t7\t-|A2\t3\tn|A4\t0\t-|W1\t9\t-");
}

// An index changes no table, so the tables' kept shapes outlast it; a
// change to a table is still seen, in the batch that made an index or from
// another connection.
TEST_F(Engine, TablesAreSeenAsTheyAreWhenIndexesAreMade) {
    conn_->execute("CREATE TABLE Bin (Code nvarchar(5) NOT NULL, Qty int NOT NULL DEFAULT 0)");
    conn_->execute("INSERT INTO Bin (Code) VALUES ('B1')");
    conn_->execute("CREATE INDEX Bin_Code ON Bin (Code)");
    conn_->execute("INSERT INTO Bin (Code) VALUES ('B2')");
    EXPECT_EQ(error("INSERT INTO Bin (Code) VALUES ('B123456')"), "String or binary data would be truncated in table 'Bin', column 'Code'.");
    // The batch makes an index first and changes the table second. Keeping the shapes because of
    // the index must not hide the column added right after it.
    conn_->execute("CREATE INDEX Bin_Qty ON Bin (Qty) ; ALTER TABLE Bin ADD Note nvarchar(4) NULL");
    conn_->execute("INSERT INTO Bin VALUES ('B3', 3, 'n')");
    EXPECT_EQ(error("INSERT INTO Bin VALUES ('B4', 4, 'toolong')"), "String or binary data would be truncated in table 'Bin', column 'Note'.");
    auto other = open();
    other->execute("ALTER TABLE Bin ADD Shelf nvarchar(3) NULL");
    // Only an index is made by conn_ here, after the other connection has added Shelf. The four
    // values on the next line fit only if conn_ notices that foreign change.
    conn_->execute("CREATE INDEX Bin_Note ON Bin (Note)");
    conn_->execute("INSERT INTO Bin VALUES ('B5', 5, 'n', 'S1')");
    // The other connection, its shapes older than both indexes, sees the
    // table as it is too.
    other->execute("CREATE UNIQUE INDEX Bin_Shelf ON Bin (Code, Shelf)");
    // 'S1234' has 5 characters for a width of 3. The message names Shelf, so this connection knows
    // the columns as they are after its own index too.
    EXPECT_EQ(error("INSERT INTO Bin VALUES ('B6', 6, 'n', 'S1234')", other.get()),
              "String or binary data would be truncated in table 'Bin', column 'Shelf'.");
    EXPECT_EQ(rows("SELECT Code, Qty, ISNULL(Note, '-'), ISNULL(Shelf, '-') FROM Bin ORDER BY Code"),
              "B1\t0\t-\t-|B2\t0\t-\t-|B3\t3\tn\t-|B5\t5\tn\tS1");
}

TEST_F(Engine, OneServerStatementIsWholeOrNothing) {
    conn_->execute("CREATE TABLE SysSaveGrids (ScreenID nvarchar(10) NOT NULL, Layout nvarchar(5) NULL)");
    conn_->execute("INSERT INTO SysSaveGrids VALUES ('A', 'old')");
    // The update half of the MERGE succeeds, its insert half fails.
    const QString merge = "MERGE INTO SysSaveGrids AS t USING (SELECT 'A' AS ScreenID, 'new' AS Layout UNION ALL "
                          "SELECT 'B', 'far too long') AS s ON (t.ScreenID = s.ScreenID) "
                          "WHEN MATCHED THEN UPDATE SET Layout = s.Layout "
                          "WHEN NOT MATCHED THEN INSERT (ScreenID, Layout) VALUES (s.ScreenID, s.Layout);";
    // 'far too long' has 12 characters for a width of 5, which stops the insert of row B after row
    // A has matched.
    EXPECT_EQ(error(merge), "String or binary data would be truncated in table 'SysSaveGrids', column 'Layout'.");
    EXPECT_EQ(rows("SELECT ScreenID, Layout FROM SysSaveGrids"), "A\told") << "half a MERGE remained";
    // Extra could be added, but ScreenID exists already. The error in the second part must take
    // the first part back.
    EXPECT_NE(error("ALTER TABLE SysSaveGrids ADD Extra nvarchar(5) NULL, ScreenID nvarchar(5) NULL"), "");
    EXPECT_FALSE(conn_->catalogue().column("SysSaveGrids", "Extra").has_value()) << "half an ALTER TABLE remained";
}

TEST_F(Engine, RebuildInsideACallersTransactionRollsBackWithIt) {
    conn_->execute("CREATE TABLE Area (Code nvarchar(5) NOT NULL)");
    conn_->execute("INSERT INTO Area VALUES ('A1')");
    conn_->beginTransaction();
    // A rebuild takes several steps and must join the transaction that is already open. If it
    // committed by itself, the rollback below could no longer undo it.
    conn_->execute("ALTER TABLE Area ALTER COLUMN Code nvarchar(9) NOT NULL");
    // These 9 characters fit the new width alone, which proves that the wider column is in force
    // inside the transaction.
    conn_->execute("INSERT INTO Area VALUES ('A23456789')");
    conn_->rollback();
    // The catalogue must forget the width 9 along with the rollback; a kept shape would otherwise
    // allow text that the column no longer takes.
    EXPECT_EQ(conn_->catalogue().column("Area", "Code")->width, 5);
    EXPECT_EQ(rows("SELECT Code FROM Area"), "A1");
}

TEST_F(Engine, CatalogueAnswersFromSqlite) {
    conn_->execute("CREATE TABLE [dbo].[vcSettings] ([RecID] int IDENTITY(1,1) NOT NULL, [CO] nvarchar(3) NOT NULL, "
                   "[Notes] nvarchar(max) NULL, [Logo] image NULL, [Rate] decimal(18,4) NULL DEFAULT ((0)), [Active] bit NULL)");
    conn_->execute("CREATE TABLE Other (CO nvarchar(3))");
    conn_->execute("CREATE NONCLUSTERED INDEX [vcSettings_idx01] ON [dbo].[vcSettings] ([CO] ASC)");
    conn_->execute("CREATE INDEX vcSettings_idx01 ON Other (CO)");  // the same index name on another table
    // The reference is taken once and used throughout, so the answers after DROP INDEX show that
    // the catalogue follows later changes.
    Catalogue& cat = conn_->catalogue();
    EXPECT_TRUE(cat.tableExists("VCSETTINGS"));
    EXPECT_TRUE(cat.tableExists("[dbo].[vcSettings]"));
    EXPECT_FALSE(cat.tableExists("vcSetting"));
    EXPECT_TRUE(cat.indexExists("vcSettings", "VCSETTINGS_IDX01"));
    EXPECT_TRUE(cat.indexExists("Other", "vcSettings_idx01"));
    EXPECT_FALSE(cat.indexExists("vcSettings", "vcSettings_idx02"));
    // SQL Server names an index within its table, while SQLite has one set of index names for the
    // whole database. Dropping by name therefore has to pick out the index of the table given.
    conn_->execute("DROP INDEX vcSettings_idx01 ON Other");
    EXPECT_FALSE(cat.indexExists("Other", "vcSettings_idx01"));
    EXPECT_TRUE(cat.indexExists("vcSettings", "vcSettings_idx01")) << "dropping one table's index dropped another's";

    // A width of -1 stands for nvarchar(max). Widths are compared for nvarchar alone, so the 18
    // given for Rate is not checked.
    struct Col {
        const char* name;
        const char* type;
        int width;
        bool nullable;
    } want[] = {{"RecID", "int", 0, false}, {"CO", "nvarchar", 3, false}, {"Notes", "nvarchar", -1, true},
                {"Logo", "image", 0, true},  {"Rate", "decimal", 18, true},  {"Active", "bit", 0, true}};
    const auto cols = cat.columns("vcsettings");
    // This is an ASSERT because the loop indexes want by the number of columns returned; a longer
    // list would read past its end.
    ASSERT_EQ(cols.size(), std::size(want));
    for (size_t i = 0; i < cols.size(); ++i) {
        EXPECT_EQ(cols[i].name.toStdString(), want[i].name);
        EXPECT_EQ(cols[i].type.toStdString(), want[i].type) << want[i].name;
        if (cols[i].type == "nvarchar") { EXPECT_EQ(cols[i].width, want[i].width) << want[i].name; }
        EXPECT_EQ(cols[i].nullable, want[i].nullable) << want[i].name;
    }
    EXPECT_FALSE(cat.column("vcSettings", "Rate")->defaultValue.isEmpty());
    EXPECT_FALSE(cat.column("vcSettings", "Nope").has_value());

    EXPECT_EQ(rows("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = 'VCSETTINGS'"), "vcSettings");
    // In a LIKE pattern a bare underscore matches any character, and [_] means the underscore
    // itself. The table brt_sessions, for one, must stay out of the list.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME LIKE 'brt[_]%'"), "0")
        << "bookkeeping tables are not the program's";
    // ISNULL turns the missing length of the columns that are not text into 0. Notes gives -1, the
    // server's value for max.
    EXPECT_EQ(rows("SELECT COLUMN_NAME, DATA_TYPE, ISNULL(CHARACTER_MAXIMUM_LENGTH, 0), IS_NULLABLE FROM "
                   "INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'vcsettings' ORDER BY ORDINAL_POSITION")
                  .toStdString(),
              "RecID\tint\t0\tNO|CO\tnvarchar\t3\tNO|Notes\tnvarchar\t-1\tYES|Logo\timage\t0\tYES|Rate\tdecimal\t0\tYES|"
              "Active\tbit\t0\tYES");

    // The registry is one object for the whole process, so the name stays known to the tests that
    // run later. The procedure is never run here; its being registered is enough for the lookup.
    ProcedureRegistry::instance().addProcedure("BRT_CatalogueProbe", [](Connection&, const ProcArgs&) { return ResultSet(); });
    EXPECT_TRUE(cat.procedureExists("dbo.brt_catalogueprobe"));
    EXPECT_FALSE(cat.procedureExists("BRT_NotThere"));
}

TEST_F(Engine, ExecCallsTheRegistry) {
    conn_->execute("CREATE TABLE Numbers (Kind nvarchar(10), LastNo int)");
    conn_->execute("INSERT INTO Numbers VALUES ('INV', 41)");
    // A procedure in the suite's database, here in C++: it reads and writes
    // through the caller's connection and returns rows.
    ProcedureRegistry::instance().addProcedure("BRANTEL_TEST_NEXT", [](Connection& c, const ProcArgs& args) {
        // The name and the position are both given, so the same procedure serves calls with @Kind
        // = and calls with bare values.
        const QString kind = procArg(args, "Kind", 0).toString();
        const int step = procArg(args, "Step", 1).toInt();
        c.execute("UPDATE Numbers SET LastNo = LastNo + :s WHERE Kind = :k", {{"s", step}, {"k", kind}});
        return c.execute("SELECT LastNo AS NextNo FROM Numbers WHERE Kind = :k", {{"k", kind}});
    });
    // The calls build on one another: 41 + 2 gives 43, then 1 more gives 44, and 1 + 2 more gives
    // 47. Changing their order changes the expected numbers.
    EXPECT_EQ(rows("EXEC dbo.BRANTEL_TEST_NEXT @Kind = :kind, @Step = 2", {{"kind", "INV"}}), "43");
    EXPECT_EQ(rows("EXEC BRANTEL_TEST_NEXT 'INV', 1"), "44") << "positional arguments";
    EXPECT_EQ(rows("EXECUTE [dbo].[BRANTEL_TEST_NEXT] @Step = 1 + 2, @Kind = N'INV'"), "47") << "expressions as arguments";

    ProcedureRegistry::instance().addScalarFunction("BRT_TEST_DOUBLE", 1, [](Connection&, const QVariantList& a) {
        return QVariant(a.value(0).toLongLong() * 2);
    });
    // Registered after this connection opened, and bound at the next connect.
    EXPECT_EQ(rows("SELECT dbo.BRT_TEST_DOUBLE(LastNo) FROM Numbers"), "94");
    // The new connection is a temporary that lives to the end of the full expression, long enough
    // for its rows to be turned into text.
    EXPECT_EQ(rowsText(open()->execute("SELECT BRT_TEST_DOUBLE(3)")), "6");
    EXPECT_EQ(error("SELECT BRT_TEST_NOTHING(3)"), "'BRT_TEST_NOTHING' is not a recognized built-in function name.");
}

TEST_F(Engine, TransactionsAndBatches) {
    conn_->execute("CREATE TABLE Ledger (Amount float NOT NULL)");
    conn_->beginTransaction();
    EXPECT_TRUE(conn_->inTransaction());
    conn_->execute("INSERT INTO Ledger VALUES (1); INSERT INTO Ledger VALUES (2)");
    // The insert of 3 is valid and the one of NULL breaks the NOT NULL rule. The error must not
    // end the transaction that the caller opened, as the caller decides what becomes of it.
    EXPECT_NE(error("INSERT INTO Ledger VALUES (3); INSERT INTO Ledger VALUES (NULL)"), "");
    EXPECT_TRUE(conn_->inTransaction()) << "a failed statement leaves the caller's transaction open";
    conn_->rollback();
    EXPECT_FALSE(conn_->inTransaction());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Ledger"), "0") << "rollback undid the whole transaction";

    conn_->execute("INSERT INTO Ledger VALUES (5)");  // outside a transaction: committed at once
    auto other = open();
    // Another connection can read just what has been committed. The sum of 5 also shows that the
    // rows 1 and 2 are gone for good.
    EXPECT_EQ(rowsText(other->execute("SELECT SUM(Amount) FROM Ledger")), "5");
    // The table then holds 5 and 6, which gives the count 2. The DELETE at the end returns no rows
    // and must not replace that result with an empty one.
    EXPECT_EQ(rows("INSERT INTO Ledger VALUES (6); SELECT COUNT(*) AS N FROM Ledger; DELETE FROM Ledger WHERE Amount = 0"),
              "2") << "the rows of the last statement that gave any";
}

TEST_F(Engine, UnsupportedConstructsAndClosedConnections) {
    try {
        // A construct that cannot be translated must be told apart from a mistake in the SQL, so
        // the kind of the error is tested and not its words. FAIL() leaves the test when nothing
        // is thrown.
        conn_->execute("DECLARE c CURSOR FOR SELECT 1");
        FAIL() << "a cursor was declared";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Unsupported) << e.message().toStdString();
    }
    conn_->close();
    EXPECT_FALSE(conn_->isOpen());
    try {
        conn_->execute("SELECT 1");
        FAIL() << "a closed connection ran a statement";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::NotOpen);
    }
    ConnectParams bad;
    // The two settings contradict each other: the transport is SQLite but the text would be passed
    // on untranslated. makeConnection itself must refuse this, before open() is called.
    bad.transport = TransportKind::Sqlite;
    bad.dialect = DialectKind::PassThrough;
    EXPECT_THROW(makeConnection(bad), DbError) << "SQLite cannot take SQL Server text as written";
}

}  // namespace

// No Qt application object is made here, so the code under test has to work without one.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
