// The schema pass on a real engine, read back through the engine's own
// catalogue and compared with the catalogue data: an empty database, a
// second pass, an older database with rows, a same-named index elsewhere and
// a failing step.
#include "tilldb/support/QtPrint.h"
#include "tilldb/support/TillEngines.h"

#include "core/SessionState.h"
#include "tilldb/SysTillDBMods.h"
#include "tilldb/TillCatalogue.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QTemporaryDir>

using namespace brt::tilldb;
using brt::db::ColumnInfo;
using brt::db::Connection;
using tilltest::Engine;

namespace {

// Defaults compare without their wrapping: "('N')", "'N'" and "N" are one.
QString bareDefault(QString d) {
    // The loop peels one pair of brackets at a time with the spaces inside it, so "( ('N') )" ends
    // as "'N'" before the quotes are looked at.
    d = d.trimmed();
    while (d.startsWith(QLatin1Char('(')) && d.endsWith(QLatin1Char(')'))) d = d.mid(1, d.size() - 2).trimmed();
    // Quotes come off once only. The length check keeps a lone quote from counting as both the
    // opening and the closing one.
    if (d.size() >= 2 && d.startsWith(QLatin1Char('\'')) && d.endsWith(QLatin1Char('\''))) d = d.mid(1, d.size() - 2);
    return d;
}

// Puts every compared property of a column into one string, such as "CO nvarchar(10) NOT NULL
// DEFAULT N", so one EXPECT_EQ covers them all and a failure prints both sides in full. Whether
// the DEFAULT part appears depends on the value as passed in, before its wrapping is removed.
std::string show(const ColumnInfo& c) {
    return QStringLiteral("%1 %2(%3)%4%5")
        .arg(c.name, c.type)
        .arg(c.width)
        .arg(c.nullable ? QString() : QStringLiteral(" NOT NULL"),
             c.defaultValue.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + bareDefault(c.defaultValue))
        .toStdString();
}

// Turns a catalogue clause into the same structure the engine reports, so both sides can go
// through show(). For "nvarchar(1) NOT NULL DEFAULT ''" that means width 1 and not nullable.
ColumnInfo expectedColumn(const QString& name, const QString& clause) {
    const ColumnDecl d = parseColumnClause(name, clause);
    return {name, d.type, d.width, d.nullable, d.defaultValue};
}

// A statement target that refuses the statements a test names, as a
// server would that cannot run them.
class RefusingTarget : public ConnectionTarget {
public:
    using ConnectionTarget::ConnectionTarget;
    // Fragments of SQL, matched in any letter case and anywhere in the batch. A short fragment can
    // therefore refuse more statements than intended.
    QStringList refuse;
    // A refused batch never reaches the engine, so the database stays as if the statement had not
    // been sent. Everything else goes through the normal target.
    bool execBatch(const QString& sql) override {
        for (const auto& r : refuse)
            if (sql.contains(r, Qt::CaseInsensitive)) {
                // A reason is left in gLastError along with the false result, so the refusal looks
                // like a real failure to the code that called it.
                gLastError = QStringLiteral("refused by the test");
                return false;
            }
        return ConnectionTarget::execBatch(sql);
    }
};

// Gives each test its own database file in its own temporary directory, once per engine. The tests
// can therefore build any starting schema without clearing up, and none depends on what another
// left behind.
class TillPass : public ::testing::TestWithParam<Engine> {
protected:
    // A directory that cannot be made is a failure, but an engine that cannot be opened only skips
    // the test and reports why.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QString why;
        conn_ = tilltest::openEngine(GetParam(), dir_.filePath(QStringLiteral("till.db")), why);
        // Skipping here also keeps the test body from running, which is what allows conn() and
        // cat() to dereference conn_ without a check.
        if (!conn_) GTEST_SKIP() << tilltest::engineName(GetParam()) << ": " << why.toStdString();
    }

    Connection& conn() { return *conn_; }
    brt::db::Catalogue& cat() { return conn_->catalogue(); }

    // Each call makes a new target on the same connection, so a second pass shares the database
    // with the first but not the target object or anything it holds.
    TillUpgradeResult pass() {
        ConnectionTarget target(conn());
        return UpgradeTillDatabase(target);
    }

    // Fixture SQL goes through here so that a DbError becomes a test failure showing the
    // statement.
    void exec(const QString& sql) {
        try {
            conn().execute(sql);
        } catch (const brt::db::DbError& e) {
            // FAIL() leaves only this helper. The calling test is marked as failed but goes on, so
            // later failures in the same test may just follow from this one.
            FAIL() << "fixture statement failed: " << sql.toStdString() << "\n" << e.message().toStdString();
        }
    }

    // Reads the first column of the first row as text, which is why counts are compared with
    // strings such as "1".
    QString cell(const QString& sql) { return conn().query(sql).value(0, 0).toString(); }

    // Every table of the catalogue with its columns as the engine reports them.
    QHash<QString, std::vector<ColumnInfo>> snapshot() {
        // Keyed by table name, so two snapshots can be compared without regard to the order in
        // which the hash hands out its tables.
        QHash<QString, std::vector<ColumnInfo>> out;
        for (const auto& t : tillCatalogue().tableNames()) out.insert(t, cat().columns(t));
        return out;
    }

    // Declared before conn_ on purpose: members are destroyed in reverse order, so the connection
    // is closed before the directory and the database file in it are removed.
    QTemporaryDir dir_;
    std::unique_ptr<Connection> conn_;
};

// Walks the tables of the first snapshot only. That is enough here because both snapshots take
// their keys from the same tableNames() list.
void expectSameSchema(const QHash<QString, std::vector<ColumnInfo>>& a, const QHash<QString, std::vector<ColumnInfo>>& b,
                      const char* when) {
    for (auto it = a.constBegin(); it != a.constEnd(); ++it) {
        // A table missing from the second snapshot gives an empty list, which the size check below
        // then reports.
        const auto& other = b.value(it.key());
        // Must stop the comparison, since the loop below indexes both lists with the same
        // position.
        ASSERT_EQ(it->size(), other.size()) << it.key().toStdString() << " changed its column count " << when;
        for (size_t i = 0; i < it->size(); ++i)
            EXPECT_EQ(show((*it)[i]), show(other[i])) << it.key().toStdString() << " changed " << when;
    }
}

}  // namespace

// Builds the expected columns of every created table from its declaration, lays the changes of the
// later steps over them, and compares the result with what the engine reports. A new column batch
// or width change in the pass needs its counterpart in the tables below.
TEST_P(TillPass, AnEmptyDatabaseComesOutWithTheWholeCatalogue) {
    const auto r = pass();
    EXPECT_TRUE(r.ok()) << r.failedSteps().join("\n").toStdString();
    const auto& tc = tillCatalogue();

    // What the later steps of the first pass change in the declarations.
    QHash<QString, QString> added;  // TABLE.COLUMN -> clause
    // Both columns go to each of these six tables, giving keys such as "DOCDetails.NexilDiscExcl".
    // The part before the dot later selects the entries for the table being checked.
    for (const char* t : {"DOCDetails", "POSParkDetails", "TempDetails", "TempDetailsParked", "TempComboDetails", "ImportDetails"}) {
        added.insert(QString(t) + ".NexilDiscExcl", "float NOT NULL DEFAULT 0");
        added.insert(QString(t) + ".NexilDiscIncl", "float NOT NULL DEFAULT 0");
    }
    for (const char* t : {"DOCPayments.NoOfBox", "TempPayments.NoOfBox", "TempGRVDSer.NoOfBox", "TempGRVDSer.DispatchNo",
                          "POSTillHistory.BioID", "TempGRVHDisc.GLSubAccNo", "TempGRVDClm.GLSubAccNo", "TempDocDet.IBTReqNo"})
        added.insert(t, "int NOT NULL DEFAULT 0");
    added.insert("DEBMaster.InterCO", "nvarchar(1) NOT NULL DEFAULT ''");
    added.insert("DEBMaster.ContraCRDAccount", "nvarchar(10) NOT NULL DEFAULT ''");
    added.insert("TempPurOrdHdrRule.SalesOrder", "nvarchar(1) NOT NULL DEFAULT ''");
    added.insert("TempGRVDBoxes.BoxLabel", "nvarchar(50) NOT NULL DEFAULT ''");
    added.insert("TempGLGSplits.Branch", "nvarchar(10) NOT NULL DEFAULT ''");
    // These widths replace the declared ones, so SYSUser.DefBranch is expected at 10 whatever its
    // clause says.
    QHash<QString, int> widened;  // TABLE.COLUMN -> width
    for (const char* t : {"DOCHeader", "POSParkHeader", "TempHeader", "ImportHeader"}) widened.insert(QString(t) + ".OnlineAccount", 50);
    widened.insert("SYSUser.DefBranch", 10);

    int tables = 0;
    for (const auto& req : tc.creates) {
        // Skipping the repeated requests keeps the table count below a count of distinct tables.
        if (req.step == 7 && req.table.startsWith("Import")) continue;  // asked for twice
        ++tables;
        const QString t = req.table;
        ASSERT_TRUE(cat().tableExists(t)) << t.toStdString() << " was not created";
        EXPECT_TRUE(cat().constraintExists(t, t + "_idx00")) << t.toStdString() << " has no primary key " << t.toStdString() << "_idx00";

        std::vector<ColumnInfo> want;
        // The identity column is held apart from the other columns in the declaration, so it is
        // put first by hand. Its place at index 0 matters to the comparison loop below.
        want.push_back({req.list->identity, "int", 0, false, {}});
        for (const auto& c : req.list->columns) {
            if (t == "DEBMaster" && c.name == "ContraDEBAccount") continue;  // dropped by its batch
            ColumnInfo w = expectedColumn(c.name, c.clause);
            const QString k = t + "." + c.name;
            if (widened.contains(k)) w.width = widened.value(k);
            // Applies to names with exactly one character after "Description". Description1
            // declared at 40 is expected at 150, while a width of 200 stays. The test for zero or
            // more leaves out max columns, whose width is reported as -1.
            if (c.name.startsWith("Description", Qt::CaseInsensitive) && c.name.size() == 12 && w.type == "nvarchar" &&
                w.width >= 0 && w.width < 150)
                w.width = 150;
            want.push_back(w);
        }
        // The hash has no fixed order, so the columns appended here may stand in another order
        // than in the table. Only their names and properties can be relied on.
        for (auto it = added.constBegin(); it != added.constEnd(); ++it)
            if (it.key().section('.', 0, 0) == t) want.push_back(expectedColumn(it.key().section('.', 1), it.value()));

        const auto got = cat().columns(t);
        // The equal count matters as much as the lookups below: if every wanted column is found
        // and the numbers agree, there is no room for an unexpected extra column.
        ASSERT_EQ(got.size(), want.size()) << t.toStdString() << ": expected " << want.size() << " columns, found " << got.size();
        for (size_t i = 0; i < want.size(); ++i) {
            // The identity is compared by name and position only, in any letter case. Its type and
            // default are not part of this check.
            if (i == 0) {
                EXPECT_EQ(got[i].name.toUpper(), want[i].name.toUpper()) << t.toStdString() << " does not start with its identity";
                continue;
            }
            // Added columns come last in the order of their batch; compare by name.
            const auto g = std::find_if(got.begin(), got.end(), [&](const ColumnInfo& c) {
                return c.name.compare(want[i].name, Qt::CaseInsensitive) == 0;
            });
            // Has to be fatal, because the iterator is dereferenced on the next line.
            ASSERT_NE(g, got.end()) << t.toStdString() << " lacks " << want[i].name.toStdString();
            ColumnInfo gc = *g;
            // The engine's wrapping is removed before show() sees the value. An empty default
            // reported as "('')" becomes an empty string and so prints no DEFAULT part at all.
            gc.defaultValue = bareDefault(gc.defaultValue);
            EXPECT_EQ(show(gc), show(want[i])) << "in " << t.toStdString();
        }
    }
    // The loop is driven by the catalogue itself, so a create that dropped out of it would go
    // unnoticed without this fixed total. It has to be changed together with the catalogue.
    EXPECT_EQ(tables, 159);

    int indexes = 0;
    for (const auto& ix : tc.indexes) {
        EXPECT_TRUE(cat().indexExists(ix.table, ix.name)) << ix.name.toStdString() << " missing on " << ix.table.toStdString();
        ++indexes;
    }
    // Fixed for the same reason as the table total: the loop alone would accept a shortened index
    // list.
    EXPECT_EQ(indexes, 210);
    EXPECT_TRUE(cat().procedureExists("stkproc_STK_GetStockData"));
    // The excepted table is dropped at the start of a pass but made again later in the same pass,
    // so it does exist at the end.
    for (const auto& t : tc.droppedFirst)
        if (t != "TempPURXPODetPrice") { EXPECT_FALSE(cat().tableExists(t)) << t.toStdString(); }
}

TEST_P(TillPass, ASecondPassChangesOnlyWhatEveryPassChanges) {
    const auto first = pass();
    ASSERT_TRUE(first.ok()) << first.failedSteps().join("\n").toStdString();
    // One row goes into a table the pass must leave alone and one into the work table it rebuilds,
    // so the counts below can tell the two treatments apart.
    exec("INSERT INTO SYSUser (UserCode, UserName) VALUES ('U1', 'First user')");
    exec("INSERT INTO TempPURXPODetPrice (CO, Branch, OrderNo) VALUES ('01', '001', 7)");
    // Taken after the first pass has settled the schema, so any difference found later comes from
    // the second pass.
    const auto before = snapshot();

    const auto second = pass();
    EXPECT_TRUE(second.ok()) << second.failedSteps().join("\n").toStdString();

    // The work table is dropped and made again with its key and indexes;
    // nothing else is sent (the max widths are there already).
    const QStringList want = {
        "DROP TABLE [TempPURXPODetPrice]",
        "CREATE TABLE [dbo].[TempPURXPODetPrice] (",
        "ALTER TABLE [dbo].[TempPURXPODetPrice] ADD CONSTRAINT [TempPURXPODetPrice_idx00] PRIMARY KEY",
        "CREATE NONCLUSTERED INDEX [TempPURXPODetPrice_idx01] ON [dbo].[TempPURXPODetPrice]",
        "CREATE NONCLUSTERED INDEX [TempPURXPODetPrice_idx02] ON [dbo].[TempPURXPODetPrice]",
    };
    // The sizes are compared first, which keeps the indexing below in range. simplified() folds
    // line breaks and double spaces, so the prefixes in the list are written with single spaces.
    bool same = second.statements.size() == want.size();
    for (int i = 0; same && i < want.size(); ++i) same = second.statements[i].simplified().startsWith(want[i]);
    EXPECT_TRUE(same) << "expected the statements starting:\n" << want.join("\n").toStdString()
                      << "\nthe second pass sent:\n" << second.statements.join("\n").toStdString();
    // A lower bound rather than an exact number, so small changes to the catalogue do not break
    // it. A pass that relied on remembered answers would fall well below it.
    EXPECT_GT(second.catalogueQuestions, 1000) << "the pass asks afresh about every object";

    expectSameSchema(before, snapshot(), "by the second pass");
    EXPECT_EQ(cell("SELECT COUNT(*) FROM SYSUser"), "1") << "rows of other tables survive";
    EXPECT_EQ(cell("SELECT COUNT(*) FROM TempPURXPODetPrice"), "0") << "the work table is emptied on every pass";
    for (const auto& ix : tillCatalogue().indexes)
        EXPECT_TRUE(cat().indexExists(ix.table, ix.name)) << ix.name.toStdString();
}

// A database of an earlier version: a few tables with fewer columns,
// narrow codes and descriptions, dropped columns still there, and rows.
TEST_P(TillPass, AnOlderDatabaseIsUpgradedWithItsRows) {
    // CO starts at width 5 and is part of DEBMaster_idx01, so widening it to 10 has to get past
    // that index. ContraDEBAccount carries a default, so dropping the column has to deal with the
    // default as well.
    exec("CREATE TABLE [dbo].[DEBMaster] ([RecID] int IDENTITY(1, 1) NOT NULL, [CO] nvarchar(5), [Branch] nvarchar(5), "
         "[Account] nvarchar(10), [Name] nvarchar(50), [CellPhone] nvarchar(20), [Contact] nvarchar(20), [Reason] nvarchar(100), "
         "[ContraDEBAccount] nvarchar(10) NOT NULL DEFAULT (''))");
    exec("ALTER TABLE [dbo].[DEBMaster] ADD CONSTRAINT [DEBMaster_idx00] PRIMARY KEY ([RecID])");
    exec("CREATE NONCLUSTERED INDEX [DEBMaster_idx01] ON [dbo].[DEBMaster] ([CO], [Branch], [Account])");
    exec("INSERT INTO DEBMaster (CO, Branch, Account, Name, Contact, Reason, ContraDEBAccount) "
         "VALUES ('01', '001', 'A100', 'Acme Stores', 'Jo', 'Over limit', 'X1')");
    // This row leaves Contact and Reason null, so the width changes also run over a table with
    // missing values.
    exec("INSERT INTO DEBMaster (CO, Branch, Account, Name) VALUES ('01', '002', 'B200', 'Bay Traders')");

    // LicenseNo and Transport have defaults and CashierID has none, so both ways of dropping a
    // column are covered. LineNo is a reserved word in Transact-SQL and needs its brackets, also
    // in the INSERT below.
    exec("CREATE TABLE [dbo].[DOCDetails] ([RecID] int IDENTITY(1, 1) NOT NULL, [CO] nvarchar(10), [Branch] nvarchar(10), "
         "[TxTp] nvarchar(6), [TillNo] nvarchar(5), [DocNo] nvarchar(15), [LineNo] int DEFAULT 0 NOT NULL, "
         "[StockCode] nvarchar(25), [LinkCode] nvarchar(25), [Description1] nvarchar(40), "
         "[LicenseNo] nvarchar(20) NOT NULL DEFAULT (''), [CashierID] nvarchar(20), [Transport] float NOT NULL DEFAULT (0))");
    exec("INSERT INTO DOCDetails (CO, Branch, TxTp, DocNo, [LineNo], Description1, LicenseNo) "
         "VALUES ('01', '001', 'INV', '1001', 1, 'Blue paint 5l', 'L-9')");

    exec("CREATE TABLE [dbo].[SYSUser] ([RecID] int IDENTITY(1, 1) NOT NULL, [UserCode] nvarchar(10), "
         "[UserName] nvarchar(50), [DefBranch] nvarchar(5))");
    exec("INSERT INTO SYSUser (UserCode, UserName, DefBranch) VALUES ('SUP', 'Supervisor', '001')");

    // Description1 lies below the target width of 150 and Description2 above it, so one must grow
    // and the other must stay as it is.
    exec("CREATE TABLE [dbo].[STKMaster] ([RecID] int IDENTITY(1, 1) NOT NULL, [CO] nvarchar(5), [Branch] nvarchar(5), "
         "[StockType] nvarchar(1), [StockCode] nvarchar(25), [LinkCode] nvarchar(25), [Description1] nvarchar(40), "
         "[Description2] nvarchar(200), [SuppCode] nvarchar(50), [Supplier] nvarchar(10), [BarCode] nvarchar(25), "
         "[Variant] nvarchar(10), [PackSize] nvarchar(10), [LastCostExcl] float DEFAULT 0 NOT NULL, "
         "[LastCostIncl] float DEFAULT 0 NOT NULL, [AvgCostExcl] float DEFAULT 0 NOT NULL, "
         "[AvgCostIncl] float DEFAULT 0 NOT NULL, [Property10] nvarchar(10))");
    // An index on the description, which the description width has to get past.
    exec("CREATE NONCLUSTERED INDEX [STKMaster_idx06] ON [dbo].[STKMaster] ([CO], [Branch], [Description1], [StockCode], "
         "[LinkCode], [StockType], [BarCode], [PackSize], [LastCostExcl], [LastCostIncl], [AvgCostExcl], [AvgCostIncl], "
         "[Property10])");
    exec("INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, Description1, Description2) "
         "VALUES ('01', '001', 'P100', '', 'Paint', 'Long text')");

    exec("CREATE TABLE [dbo].[TempPurOrdDetDeals] ([RecID] int IDENTITY(1, 1) NOT NULL, [CO] nvarchar(10))");

    const auto r = pass();
    EXPECT_TRUE(r.ok()) << r.failedSteps().join("\n").toStdString();

    // One expected column after the pass. When type is empty, width and nullable are not looked
    // at.
    struct Want {
        const char* table;
        const char* column;
        const char* type;  // empty: the column must be gone
        int width;
        bool nullable;
    };
    // The row for Area holds a rule that is easy to miss: a table that already exists is not
    // filled up from its declaration. A new column reaches older databases only if a column batch
    // names it too.
    const Want wants[] = {
        {"DEBMaster", "CO", "nvarchar", 10, true},            // code width
        {"DEBMaster", "Contact", "nvarchar", 30, true},       // batch width
        {"DEBMaster", "Reason", "nvarchar", 250, true},
        {"DEBMaster", "ContraDEBAccount", "", 0, true},       // dropped with its default
        {"DEBMaster", "CostPlusCode", "nvarchar", 1, false},  // added NOT NULL
        {"DEBMaster", "ContraCRDAccount", "nvarchar", 10, false},
        {"DEBMaster", "Area", "", 0, true},                   // declared, but named by no batch
        {"DOCDetails", "LicenseNo", "", 0, true},
        {"DOCDetails", "CashierID", "", 0, true},
        {"DOCDetails", "Transport", "", 0, true},
        {"DOCDetails", "Description1", "nvarchar", 150, true},
        {"DOCDetails", "LoyaltyPnts", "int", 0, false},
        {"SYSUser", "DefBranch", "nvarchar", 10, true},
        {"SYSUser", "UseSession", "nvarchar", 1, false},
        {"STKMaster", "Description1", "nvarchar", 150, true},
        {"STKMaster", "Description2", "nvarchar", 200, true}, // never narrowed
        {"STKMaster", "DefaultLanguage", "nvarchar", 50, false},
        {"STKMaster", "Branch", "nvarchar", 10, true},
    };
    for (const auto& w : wants) {
        const auto c = cat().column(w.table, w.column);
        // Tests the first character of the string, so "" means the column must be absent.
        if (!*w.type) {
            EXPECT_FALSE(c.has_value()) << w.table << "." << w.column << " should not be there";
            continue;
        }
        // Fatal because the optional is dereferenced in the checks that follow.
        ASSERT_TRUE(c.has_value()) << w.table << "." << w.column << " missing";
        EXPECT_EQ(c->type, w.type) << w.table << "." << w.column;
        EXPECT_EQ(c->width, w.width) << w.table << "." << w.column;
        EXPECT_EQ(c->nullable, w.nullable) << w.table << "." << w.column;
    }

    // Every row is kept with its values; added columns carry their defaults.
    const auto deb = conn().query("SELECT Account, Name, Contact, Reason, CostPlusCode, PickupAllowed "
                                  "FROM DEBMaster ORDER BY Account");
    // The query sorts by Account, so row 0 is A100 and row 1 is B200. The row count must hold
    // before either is read.
    ASSERT_EQ(deb.rowCount(), 2);
    EXPECT_EQ(deb.value(0, "Name").toString(), "Acme Stores");
    EXPECT_EQ(deb.value(0, "Contact").toString(), "Jo");
    EXPECT_EQ(deb.value(0, "Reason").toString(), "Over limit");
    EXPECT_EQ(deb.value(0, "CostPlusCode").toString(), "A") << "an added column's default fills old rows";
    EXPECT_EQ(deb.value(1, "PickupAllowed").toString(), "N");
    EXPECT_EQ(deb.value(1, "Name").toString(), "Bay Traders");
    EXPECT_EQ(cell("SELECT Description1 FROM DOCDetails"), "Blue paint 5l");
    EXPECT_EQ(cell("SELECT LoyaltyPnts FROM DOCDetails"), "0");
    // DefBranch went from width 5 to 10, and the value stored before that must come through
    // unchanged.
    EXPECT_EQ(cell("SELECT DefBranch FROM SYSUser WHERE UserCode = 'SUP'"), "001");
    EXPECT_EQ(cell("SELECT UseSession FROM SYSUser WHERE UserCode = 'SUP'"), "N");
    EXPECT_EQ(cell("SELECT Description2 FROM STKMaster"), "Long text");

    // A wider column now takes what the old one refused.
    exec("INSERT INTO DEBMaster (CO, Branch, Account, Reason) VALUES ('0123456789', '001', 'C300', '" +
         QString(250, 'r') + "')");
    EXPECT_TRUE(cat().indexExists("DEBMaster", "DEBMaster_idx01")) << "the index dropped for the code width is back";
    // This index was not in the fixture, so it shows that the pass also adds new indexes to a
    // table it did not create.
    EXPECT_TRUE(cat().indexExists("DEBMaster", "DEBMaster_idx03"));
    EXPECT_TRUE(cat().indexExists("STKMaster", "STKMaster_idx06")) << "the index on the widened description is there";
    EXPECT_TRUE(cat().indexExists("STKMaster", "STKMaster_SupplierItems")) << "a creditor's items are found by their supplier";
    EXPECT_TRUE(cat().indexExists("DOCDetails", "DOCDetails_idx02"));
    EXPECT_FALSE(cat().tableExists("TempPurOrdDetDeals")) << "an obsolete work table is dropped";
    EXPECT_TRUE(cat().tableExists("SYSAudit")) << "missing tables are created beside the old ones";
}

TEST_P(TillPass, AnIndexOfTheSameNameOnAnotherTableDoesNotSuppressIt) {
    // SQL Server scopes index names to their table, so both indexes may exist together. A lookup
    // by name alone would find the one on LocalNotes and wrongly skip DEBMaster.
    exec("CREATE TABLE [dbo].[LocalNotes] ([RecID] int IDENTITY(1, 1) NOT NULL, [CO] nvarchar(10), [Account] nvarchar(10))");
    exec("CREATE NONCLUSTERED INDEX [DEBMaster_idx01] ON [dbo].[LocalNotes] ([Account])");
    const auto r = pass();
    EXPECT_TRUE(r.ok()) << r.failedSteps().join("\n").toStdString();
    EXPECT_TRUE(cat().indexExists("DEBMaster", "DEBMaster_idx01")) << "DEBMaster got its own DEBMaster_idx01";
    EXPECT_TRUE(cat().indexExists("LocalNotes", "DEBMaster_idx01")) << "the other table keeps its index";
}

TEST_P(TillPass, AFailingStepIsReportedAndTheLaterStepsStillRun) {
    RefusingTarget target(conn());
    // The closing bracket is part of the fragment, so a table whose name merely begins with
    // SYSAudit would not be refused.
    target.refuse << "CREATE TABLE [dbo].[SYSAudit]";
    // Calls the upgrade directly because pass() would make an ordinary target that refuses
    // nothing.
    const auto r = UpgradeTillDatabase(target);
    EXPECT_FALSE(r.ok()) << "a pass with a refused CREATE reported success";
    const QString report = r.failedSteps().join("\n");
    EXPECT_TRUE(report.contains("step 3: CREATE TABLE [dbo].[SYSAudit]")) << report.toStdString();
    // The index on the missing table fails in its own right at step 11, so one refused CREATE
    // shows up again in a later step of the report.
    EXPECT_TRUE(report.contains("step 11: CREATE NONCLUSTERED INDEX [SYSAudit_idx01]")) << report.toStdString();
    EXPECT_FALSE(cat().tableExists("SYSAudit"));
    // Everything after the refused table was still made.
    EXPECT_TRUE(cat().tableExists("SYSDebugLogs"));
    EXPECT_TRUE(cat().tableExists("TempDocSizes"));
    EXPECT_TRUE(cat().indexExists("SYSDebugLogs", "SYSDebugLogs_idx03"));
    EXPECT_TRUE(cat().column("DEBMaster", "ContraCRDAccount").has_value()) << "the column batches ran";

    // The next pass makes what the failed one left out.
    const auto again = pass();
    EXPECT_TRUE(again.ok()) << again.failedSteps().join("\n").toStdString();
    EXPECT_TRUE(cat().tableExists("SYSAudit"));
    EXPECT_TRUE(cat().indexExists("SYSAudit", "SYSAudit_idx01"));
}

// Runs every TillPass test once per listed engine. The engine name becomes part of the test name,
// so it may contain only letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Engines, TillPass, ::testing::Values(Engine::Sqlite, Engine::OdbcSqlite),
                         [](const auto& info) { return std::string(tilltest::engineName(info.param)); });
