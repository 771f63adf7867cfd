// The schema primitives against a hand-set catalogue: which statements they
// send for which catalogue answers, and what they report.
#include "reporting/procedures/EmbeddedProcedures.h"
#include "tilldb/support/FakeTill.h"
#include "tilldb/support/QtPrint.h"

#include "core/SessionState.h"
#include "core/db/ProcedureRegistry.h"
#include "tilldb/SysDBGen.h"
#include "tilldb/SysTillDBMods.h"
#include "tilldb/TillProcedures.h"

#include <gtest/gtest.h>

using namespace brt::tilldb;
using tilltest::FakeConnection;

namespace {

// Connects a generator to a fake connection that records what it is sent. Tests set up conn.cat by
// hand, call gen, then read conn.log or conn.statements().
class Primitives : public ::testing::Test {
protected:
    // The order of these three members matters: target is built on conn and gen on target, so each
    // must exist before the next.
    FakeConnection conn;
    ConnectionTarget target{conn};
    SysDBGen gen{target};
};

}  // namespace

TEST_F(Primitives, AddColumnBuildsTheClauseFromTheType) {
    struct Case {
        const char* type;
        const char* length;
        const char* dflt;
        const char* clause;
    };
    // Only the character types here keep their length: float ignores "8". Numeric types get 0 and
    // ntext an empty text whatever default is passed, a blank default counts as empty, and a quote
    // in the default is doubled. A datetime column gets neither NOT NULL nor a default.
    const Case cases[] = {
        {"nvarchar", "20", "N", "nvarchar(20) NOT NULL DEFAULT ('N') "},
        {"nvarchar", "20", "  ", "nvarchar(20) NOT NULL DEFAULT ('') "},
        {"nvarchar", "max", "", "nvarchar(max) NOT NULL DEFAULT ('') "},
        {"varchar", "5", "O'K", "varchar(5) NOT NULL DEFAULT ('O''K') "},
        {"float", "8", "7", "float NOT NULL DEFAULT (0)"},
        {"int", "", "", "int NOT NULL DEFAULT (0)"},
        {"ntext", "", "x", "ntext NOT NULL DEFAULT ('') "},
        {"image", "", "", "image NOT NULL DEFAULT ('') "},
        {"datetime", "", "", "datetime"},
    };
    // The table exists without columns. Sending a statement does not alter the hand-set catalogue,
    // so C is still missing in each round.
    conn.cat.add("T");
    for (const auto& c : cases) {
        conn.log.clear();
        EXPECT_TRUE(gen.sdb_AddColumn("T", "C", c.type, c.length, c.dflt)) << c.type;
        EXPECT_EQ(conn.statements(), QStringList({QStringLiteral("ALTER TABLE [dbo].[T] ADD [C] ") + c.clause}))
            << "adding a " << c.type << " column";
    }
}

TEST_F(Primitives, AddingAnExistingColumnSendsNothingAndGivesFalse) {
    // Stored as "c" and asked for as "C", so the lookup has to ignore letter case.
    conn.cat.addColumn("T", "c", "int", 0);
    EXPECT_FALSE(gen.sdb_AddColumn("T", "C", "nvarchar", "20", "N"));
    EXPECT_TRUE(conn.log.isEmpty()) << conn.log.join(" | ").toStdString();
    // False can mean either "already there" or "failed". The failure list is what tells the two
    // apart.
    EXPECT_TRUE(gen.failures().empty()) << "an existing column is not a failure";
}

TEST_F(Primitives, AlterColumnActsOnlyOnTheSameTypeWithAnotherWidth) {
    struct Case {
        const char* storedType;
        int storedWidth;
        const char* type;
        const char* length;
        const char* statement;  // empty: nothing sent
    };
    // Another width is sent even when it is smaller, as the change from 50 to 10 shows, so a
    // caller that must not narrow a column has to check that itself. A different stored type is
    // left alone, and -1 is the stored width of a max column.
    const Case cases[] = {
        {"nvarchar", 5, "nvarchar", "10", "ALTER TABLE [dbo].[T]  ALTER COLUMN [C] nvarchar(10)"},
        {"nvarchar", 50, "nvarchar", "10", "ALTER TABLE [dbo].[T]  ALTER COLUMN [C] nvarchar(10)"},
        {"nvarchar", 10, "nvarchar", "10", ""},
        {"varchar", 5, "nvarchar", "10", ""},
        {"ntext", 0, "nvarchar", "150", ""},
        {"nvarchar", -1, "nvarchar", "max", ""},
        {"nvarchar", 20, "nvarchar", "MAX", "ALTER TABLE [dbo].[T]  ALTER COLUMN [C] nvarchar(MAX)"},
    };
    for (const auto& c : cases) {
        // Clears the column of the previous case, so that its type and width cannot influence this
        // one.
        conn.cat.schema.clear();
        conn.cat.addColumn("T", "C", c.storedType, c.storedWidth);
        conn.log.clear();
        // The result is true whether or not a statement is sent, so only the log shows what was
        // done.
        EXPECT_TRUE(gen.sdb_AlterColumn("T", "C", c.type, c.length));
        const QStringList want = *c.statement ? QStringList{c.statement} : QStringList{};
        EXPECT_EQ(conn.statements(), want) << c.storedType << "(" << c.storedWidth << ") to " << c.type << "("
                                           << c.length << ")";
    }
    conn.log.clear();
    EXPECT_TRUE(gen.sdb_AlterColumn("T", "Missing", "nvarchar", "10"));
    EXPECT_TRUE(conn.log.isEmpty()) << "a missing column is passed over";
}

TEST_F(Primitives, AlterColumnDropsTheSecondaryIndexesThatUseTheColumnFirst) {
    conn.cat.addColumn("T", "CO", "nvarchar", 5);
    // Of these five, only T_idx01 and T_idx02 must go: they use CO, in any position and letter
    // case. T_idx00 is the primary key, T_idx03 does not use CO, and T_unique stays although it
    // does. The two are added in reverse to show that the drops come in name order.
    conn.cat.addIndex("T", "T_idx00", {"RecID"}, true);
    conn.cat.addIndex("T", "T_idx02", {"Branch", "CO"});
    conn.cat.addIndex("T", "T_idx01", {"co", "Branch"});
    conn.cat.addIndex("T", "T_idx03", {"Branch"});
    conn.cat.addIndex("T", "T_unique", {"CO"}, false, true);
    EXPECT_TRUE(gen.sdb_AlterColumn("T", "CO", "nvarchar", "10"));
    EXPECT_EQ(conn.statements(), QStringList({"DROP INDEX [T_idx01] ON [dbo].[T]", "DROP INDEX [T_idx02] ON [dbo].[T]",
                                              "ALTER TABLE [dbo].[T]  ALTER COLUMN [CO] nvarchar(10)"}));
    EXPECT_FALSE(gen.sdb_CheckIndexDependency("T", "Account", "N"));
}

TEST_F(Primitives, AlterColumnWithoutAnIndexListAltersInPlace) {
    // When the catalogue cannot list indexes, no DROP can be worked out, and the ALTER is sent
    // without one.
    conn.cat.listsIndexes = false;
    conn.cat.addColumn("T", "CO", "nvarchar", 5);
    EXPECT_TRUE(gen.sdb_AlterColumn("T", "CO", "nvarchar", "10"));
    EXPECT_EQ(conn.statements(), QStringList({"ALTER TABLE [dbo].[T]  ALTER COLUMN [CO] nvarchar(10)"}));
}

TEST_F(Primitives, ACatalogueThatCannotAnswerIsAFailureNotAnAbsence) {
    conn.cat.addColumn("T", "CO", "nvarchar", 5);
    // Makes every question about T fail although the table and its column are set up. Taking that
    // for "not there" would lead the code to create things that already exist.
    conn.cat.failQuestionsOn = "T";
    EXPECT_FALSE(gen.sdb_FindTable("T"));
    // Searching backwards from position 0 is a test for a prefix, so the message is fixed up to
    // "Reason: " and the rest may vary.
    EXPECT_EQ(gLastError.toStdString().rfind("[SysDEBGen.sdb_FindTable] Falied to open SQL query \"table T\". Reason: ", 0), 0u)
        << gLastError.toStdString();
    EXPECT_FALSE(gen.sdb_FindColumn("T", "CO"));
    EXPECT_FALSE(gen.sdb_CreateIndex("T", "T_idx01", "[CO]", ""));
    EXPECT_EQ(gen.failures().size(), 3u) << "each failed question is reported";
    EXPECT_TRUE(conn.statements().isEmpty()) << conn.log.join(" | ").toStdString();
}

TEST_F(Primitives, CreateTableRunsTheTextAndTheKeyOnlyForAMissingTable) {
    conn.cat.add("Old");
    EXPECT_TRUE(gen.sdb_CreateTable("Old", "CREATE TABLE [dbo].[Old] ([X] int)"));
    EXPECT_TRUE(conn.log.isEmpty()) << "an existing table is left alone";

    // The spaces around the name are trimmed before it is used, otherwise the key would not come
    // out as [New_idx00]. The CREATE text is sent exactly as given.
    EXPECT_TRUE(gen.sdb_CreateTable(" New ", "CREATE TABLE [dbo].[New] ([RecID] int IDENTITY(1, 1) NOT NULL)"));
    EXPECT_EQ(conn.statements(), QStringList({"CREATE TABLE [dbo].[New] ([RecID] int IDENTITY(1, 1) NOT NULL)",
                                              "ALTER TABLE [dbo].[New]  ADD CONSTRAINT [New_idx00] PRIMARY KEY ([RecID])"}));
    // Each statement is a batch of its own in a transaction of its own.
    EXPECT_EQ(conn.log, QStringList({"BEGIN", conn.statements()[0], "COMMIT", "BEGIN", conn.statements()[1], "COMMIT"}));
}

TEST_F(Primitives, AFailedCreateIsReported) {
    conn.failOn << "CREATE TABLE";
    // The step number set here is stored with each failure recorded afterwards, which is how a
    // report can say where something went wrong.
    gen.setStep(3);
    EXPECT_FALSE(gen.sdb_CreateTable("Bad", "CREATE TABLE [dbo].[Bad] ([RecID] int IDENTITY(1, 1) NOT NULL)"));
    // The refusal matches only the CREATE, so the key statement that follows is accepted. That
    // leaves one failure and one rollback for two statements.
    EXPECT_EQ(conn.statements().size(), 2) << "the key statement is still tried";
    ASSERT_EQ(gen.failures().size(), 1u);
    EXPECT_EQ(gen.failures()[0].step, 3);
    EXPECT_TRUE(gen.failures()[0].what.startsWith("CREATE TABLE [dbo].[Bad]"));
    EXPECT_EQ(gen.failures()[0].reason, "refused: CREATE TABLE");
    EXPECT_EQ(conn.log.count("ROLLBACK"), 1) << conn.log.join(" | ").toStdString();
}

TEST_F(Primitives, DropColumnDropsItsDefaultConstraintFirst) {
    conn.cat.addColumn("T", "A", "nvarchar", 1);
    conn.cat.addColumn("T", "B", "int", 0);
    // Only A gets a default constraint. SQL Server will not drop a column while a constraint
    // depends on it, so A needs two statements in this order and B only one. The missing column
    // counts as success.
    conn.cat.schema["T"].defaultConstraints.insert("A", "DF__T__A__12AB");
    EXPECT_TRUE(gen.sdb_DropColumn("T", "A"));
    EXPECT_TRUE(gen.sdb_DropColumn("T", "B"));
    EXPECT_TRUE(gen.sdb_DropColumn("T", "Gone"));
    EXPECT_EQ(conn.statements(), QStringList({"ALTER TABLE [dbo].[T] DROP CONSTRAINT [DF__T__A__12AB]",
                                              "ALTER TABLE [dbo].[T]  DROP COLUMN [A] ",
                                              "ALTER TABLE [dbo].[T]  DROP COLUMN [B] "}));
}

TEST_F(Primitives, AColumnWhoseConstraintCannotBeDroppedStays) {
    conn.cat.addColumn("T", "A", "nvarchar", 1);
    conn.cat.schema["T"].defaultConstraints.insert("A", "DF_A");
    conn.failOn << "DROP CONSTRAINT";
    // The first refusal ends the work: DROP COLUMN is not even tried, and the caller is told by
    // the false result.
    EXPECT_FALSE(gen.sdb_DropColumn("T", "A"));
    EXPECT_EQ(conn.statements(), QStringList({"ALTER TABLE [dbo].[T] DROP CONSTRAINT [DF_A]"}));
}

TEST_F(Primitives, IndexesAreLookedUpOnTheirOwnTable) {
    conn.cat.add("A");
    // The index named A_idx01 sits on B. Creating it on A must therefore go ahead, while creating
    // it on B must send nothing. The third call shows that INCLUDE appears only when its column
    // list is not empty.
    conn.cat.addIndex("B", "A_idx01", {"X"});
    EXPECT_TRUE(gen.sdb_CreateIndex("A", "A_idx01", "[CO], [Branch]", ""));
    EXPECT_TRUE(gen.sdb_CreateIndex("B", "A_idx01", "[X]", ""));
    EXPECT_TRUE(gen.sdb_CreateIndex("A", "A_idx02", "[CO]", "[Name]"));
    EXPECT_EQ(conn.statements(),
              QStringList({"CREATE NONCLUSTERED INDEX [A_idx01] ON [dbo].[A]  ([CO], [Branch]) WITH (  PAD_INDEX = OFF, "
                           " DROP_EXISTING = OFF,  STATISTICS_NORECOMPUTE = OFF,  SORT_IN_TEMPDB = OFF,  ONLINE = OFF, "
                           " ALLOW_ROW_LOCKS = ON,  ALLOW_PAGE_LOCKS = ON)  ON [PRIMARY] ",
                           "CREATE NONCLUSTERED INDEX [A_idx02] ON [dbo].[A]  ([CO]) INCLUDE ([Name])  WITH (  PAD_INDEX = OFF, "
                           " DROP_EXISTING = OFF,  STATISTICS_NORECOMPUTE = OFF,  SORT_IN_TEMPDB = OFF,  ONLINE = OFF, "
                           " ALLOW_ROW_LOCKS = ON,  ALLOW_PAGE_LOCKS = ON)  ON [PRIMARY] "}));
}

TEST_F(Primitives, DroppingWhatDoesNotExistRunsNothing) {
    EXPECT_TRUE(gen.sdb_DropTable("Nothing"));
    EXPECT_TRUE(gen.sdb_DropIndex("Nothing", "Nothing_idx01"));
    // Checks the whole log rather than the statements, so not even an empty transaction is opened.
    EXPECT_TRUE(conn.log.isEmpty());
    conn.cat.add("T");
    conn.cat.addIndex("T", "T_idx01", {"A"});
    EXPECT_TRUE(gen.sdb_DropIndex("T", "T_idx01"));
    EXPECT_TRUE(gen.sdb_DropTable("T"));
    EXPECT_EQ(conn.statements(), QStringList({"DROP INDEX [T_idx01] ON [dbo].[T]", "DROP TABLE [T]"}));
}

TEST_F(Primitives, NamesFromTheDatabaseAreBracketedSafely) {
    conn.cat.addColumn("T", "A", "nvarchar", 1);
    // The closing bracket in this constraint name would end the quoted name early. Doubling it
    // keeps the whole text one identifier; the opening bracket needs no such treatment.
    conn.cat.schema["T"].defaultConstraints.insert("A", "x] DROP TABLE [T");
    gen.sdb_DropColumn("T", "A");
    EXPECT_EQ(conn.statements().value(0), "ALTER TABLE [dbo].[T] DROP CONSTRAINT [x]] DROP TABLE [T]");
}

TEST(TillProcedureStep, OnSqlServerDropAndCreateRunInOneTransaction) {
    // PassThrough sends the text to the server unchanged. Unlike a table and its key, which commit
    // separately, the drop and the create must share one transaction.
    FakeConnection conn(brt::db::DialectKind::PassThrough);
    ConnectionTarget target(conn);
    SysDBGen gen(target);
    EXPECT_TRUE(CreateTillProcedures(gen));
    // Fatal because the checks below index into the log.
    ASSERT_EQ(conn.log.size(), 4) << conn.log.join(" | ").toStdString();
    EXPECT_EQ(conn.log[0], "BEGIN");
    EXPECT_TRUE(conn.log[1].contains("DROP PROCEDURE [dbo].[stkproc_STK_GetStockData]"));
    EXPECT_TRUE(conn.log[2].startsWith("CREATE PROCEDURE [dbo].[stkproc_STK_GetStockData]"));
    EXPECT_EQ(conn.log[3], "COMMIT");

    // A create that fails rolls the drop back: the old procedure stays.
    conn.log.clear();
    conn.failOn << "CREATE PROCEDURE";
    EXPECT_FALSE(CreateTillProcedures(gen));
    // The BEGIN that covered the drop ends in a rollback, so the drop does not take effect without
    // a new procedure to replace it.
    EXPECT_EQ(conn.log.last(), "ROLLBACK");
    EXPECT_EQ(gen.failures().size(), 1u);
}

TEST(TillProcedureStep, OnTheEmbeddedEngineTheProcedureIsRegisteredNotSent) {
    FakeConnection conn(brt::db::DialectKind::Translation);
    ConnectionTarget target(conn);
    SysDBGen gen(target);
    // Has to come before the step, which sends nothing on this engine. The procedure is then
    // looked up in the registry, which is shared through instance() and so outlives this test.
    brt_RegisterEmbeddedProcedures();
    EXPECT_TRUE(CreateTillProcedures(gen));
    EXPECT_TRUE(conn.log.isEmpty()) << conn.log.join(" | ").toStdString();
    EXPECT_NE(brt::db::ProcedureRegistry::instance().procedure("dbo.stkproc_STK_GetStockData"), nullptr);
    // Dropping reports success here too, without sending anything.
    EXPECT_TRUE(gen.sdb_DropProcedure("[dbo].[stkproc_STK_GetStockData]"));
    EXPECT_TRUE(conn.log.isEmpty());
}

TEST(TillProcedureStep, TheServerTextDeclaresTheParametersInOrder) {
    const QString text = stockDataProcedureText();
    // Each name ends in a space, so a longer parameter that begins with the same letters is not
    // taken for it.
    const QStringList params = {"@CO ", "@Branch ", "@PriceCode ", "@CostMethod ", "@Start ", "@StockCode ", "@PropCode ",
                                "@EmptiesTill ", "@ReturnsVoucher ", "@RetnRows ", "@SearchField ", "@SearchText "};
    int at = 0;
    for (const auto& p : params) {
        // Each search starts where the previous name was found, so a parameter that stands earlier
        // in the text than its predecessor is not found there. The result is then -1 and the check
        // below fails.
        const int i = text.indexOf(p, at);
        EXPECT_GT(i, at - 1) << p.toStdString() << " missing or out of order";
        at = i;
    }
    // Compared character for character, so realigning the parameter list in the procedure text
    // breaks this check as well.
    EXPECT_TRUE(text.contains("@RetnRows       INT           = 1000"));
    EXPECT_TRUE(text.contains("OPTION (OPTIMIZE FOR UNKNOWN, RECOMPILE)"));
}
