// How the builder puts a database together: every table defined once, by
// one schema file, with all its columns (a table the till catalogue defines
// takes that definition), no ALTER anywhere, and the generators in the order
// their declared writes and reads give, each held to what it declared.
// Faults are planted beside the shipped scripts through an overlay.
#include "demo/support/DemoTestSupport.h"

#include "demo/DemoCatalogue.h"
#include "demo/DemoSql.h"
#include "demo/DemoStatement.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brt::demo;
using namespace demotest;

namespace {

// The message the plan of the retailer's database fails with ("" when it plans).
QString planFailure(const DemoOverlay& overlay) {
    // Asks for the script order alone and names no output directory, so this suits faults that
    // show before any generator has run.
    BuildOptions o;
    o.today = testToday();
    // The options hold a shared copy, so the caller's overlay stays as it was.
    o.overlay = std::make_shared<DemoOverlay>(overlay);
    try {
        // The returned order is dropped, since what matters here is whether planning throws. An
        // exception other than ScriptError is not caught and fails the calling test.
        databaseScripts(QStringLiteral("retail"), o);
    } catch (const ScriptError& e) {
        return e.message();
    }
    return {};
}

// The message a build with the overlay fails with ("" when it builds).
QString buildFailure(const DemoOverlay& overlay) {
    // The build writes into a temporary directory that is removed on return, whether the build
    // succeeded or threw. A full build is needed for faults in a generator's statements, which do
    // not exist until the generator runs.
    QTemporaryDir tmp;
    BuildOptions o;
    o.outDir = tmp.path();
    o.today = testToday();
    o.overlay = std::make_shared<DemoOverlay>(overlay);
    try {
        buildDemo(o);
    } catch (const ScriptError& e) {
        return e.message();
    }
    return {};
}

// Whether this write is undeclared depends on the spec it is registered with. Several tests below
// use the same function with STKDept declared, or where planning fails before it could run.
void writesUndeclared(const GenContext&, const StatementSink& sink) {
    sink(QStringLiteral("INSERT INTO STKDept (CO, DeptCode, Description) VALUES (N'01', N'ZZZ', N'Planted')"));
}
void readsUndeclared(const GenContext&, const StatementSink& sink) {
    // Writes STKDept and reads STKMaster in one statement, so a spec that declares only the write
    // is still at fault for the read.
    sink(QStringLiteral("INSERT INTO STKDept (CO, DeptCode, Description) SELECT CO, N'ZZY', Description1 FROM STKMaster "
                        "WHERE RecID = 1"));
}
// Writes two departments, the second from the first (its own row).
void readsItsOwnRow(const GenContext&, const StatementSink& sink) {
    sink(QStringLiteral("INSERT INTO STKDept (CO, DeptCode, Description) VALUES (N'01', N'ZZ1', N'Planted')"));
    // Finds its source row by the code ZZ1, so it has to follow the statement that inserts that
    // row.
    sink(QStringLiteral("INSERT INTO STKDept (CO, DeptCode, Description) SELECT CO, N'ZZ2', Description FROM STKDept "
                        "WHERE DeptCode = N'ZZ1'"));
}
void altersInCode(const GenContext&, const StatementSink& sink) {
    sink(QStringLiteral("ALTER TABLE STKDept ADD Planted int NOT NULL DEFAULT 0"));
}

}  // namespace

TEST(DemoPlan, NoShippedScriptAltersATable) {
    for (const QString& file : shippedScriptFiles())
        EXPECT_FALSE(readScriptFile(file).contains(QLatin1String("ALTER TABLE"), Qt::CaseInsensitive)) << file.toStdString();
}

TEST(DemoPlan, EveryShippedDatabasePlans) {
    for (const DemoDatabase& db : demoDatabases()) EXPECT_NO_THROW(databaseScripts(db.key)) << db.key.toStdString();
}

// The planted table has a single column, unlike the shipped one, and is refused for its name
// alone. The message has to give both files so that a maintainer can find the two definitions.
TEST(DemoPlan, ASecondDefinitionOfATableIsRefusedNamingBothFiles) {
    DemoOverlay o;
    o.files.insert(QStringLiteral("retail/99_planted_schema.sql"),
                   QStringLiteral("CREATE TABLE STKMaster (CO nvarchar(10) NOT NULL DEFAULT '');"));
    const QString m = planFailure(o);
    EXPECT_TRUE(m.contains(QLatin1String("table STKMaster is defined by company/60_stock_schema.sql and by "
                                         "retail/99_planted_schema.sql")))
        << m.toStdString();
}

// An ALTER can come in three ways. Those in schema and data files are refused while planning, but
// the one from a generator appears only when it runs and so needs a build.
TEST(DemoPlan, AlterIsRefusedInSchemaFilesDataFilesAndGenerators) {
    DemoOverlay schema;
    schema.files.insert(QStringLiteral("retail/99_planted_schema.sql"), QStringLiteral("ALTER TABLE STKMaster ADD Planted int;"));
    EXPECT_TRUE(planFailure(schema).contains(QLatin1String("ALTER TABLE STKMaster"))) << planFailure(schema).toStdString();
    DemoOverlay data;
    data.files.insert(QStringLiteral("retail/99_planted_data.sql"), QStringLiteral("ALTER TABLE STKMaster ADD Planted int;"));
    EXPECT_FALSE(planFailure(data).isEmpty());
    DemoOverlay gen;
    // The fields are name, function, databases, writes and reads. STKDept is declared as written,
    // so the refusal cannot come from an undeclared write.
    gen.generators.push_back({QStringLiteral("planted"), &altersInCode, {QStringLiteral("retail")}, {QStringLiteral("STKDept")}, {}});
    const QString m = buildFailure(gen);
    EXPECT_TRUE(m.contains(QLatin1String("gen:planted"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QLatin1String("schema"))) << m.toStdString();
}

TEST(DemoPlan, AColumnDefinedTwiceIsRefused) {
    DemoOverlay o;
    // A and a differ only in case and count as one column. The message uses the spelling of the
    // second.
    o.files.insert(QStringLiteral("retail/99_planted_schema.sql"),
                   QStringLiteral("CREATE TABLE Planted (A int NOT NULL DEFAULT 0, B int NOT NULL DEFAULT 0, a int);"));
    const QString m = planFailure(o);
    EXPECT_TRUE(m.contains(QLatin1String("column a of Planted is defined twice"))) << m.toStdString();
}

TEST(DemoPlan, ATableOfTheTillCatalogueTakesItsDefinition) {
    // SUITE COLUMNS stands for the columns the till catalogue gives DOCHeader. The expanded text
    // is scanned again below, so the checks see the columns as the builder's own parser reads
    // them.
    const QString sql = expandSuiteTable(QStringLiteral("CREATE TABLE DOCHeader (SUITE COLUMNS NOT NULL DEFAULT (Status 'A'), "
                                                        "Planted int NOT NULL DEFAULT 0)"));
    const StatementTables st = scanStatement(sql);
    EXPECT_EQ(st.kind, StatementTables::Kind::CreateTable);
    EXPECT_EQ(st.columns.value(0), QStringLiteral("RecID")) << "the identity column first";
    for (const char* c : {"TotalIncl", "TenderChange", "Tendered", "ManTotal"})
        EXPECT_TRUE(st.columns.contains(QLatin1String(c))) << c;
    EXPECT_EQ(st.columns.last(), QStringLiteral("Planted")) << "the statement's own columns after the catalogue's";
    EXPECT_TRUE(sql.contains(QLatin1String("DOCHeader_idx00 PRIMARY KEY")));
    // A table the catalogue does not hold, or a default for a column it does not hold, throws, so
    // a misspelt name cannot pass unnoticed.
    EXPECT_THROW(expandSuiteTable(QStringLiteral("CREATE TABLE NoSuchSuiteTable (SUITE COLUMNS NOT NULL)")), ScriptError);
    EXPECT_THROW(expandSuiteTable(QStringLiteral("CREATE TABLE DOCHeader (SUITE COLUMNS NOT NULL DEFAULT (NoSuchColumn 'A'))")),
                 ScriptError);
}

TEST(DemoPlan, AGeneratorIsHeldToTheTablesItDeclares) {
    DemoOverlay writes;
    // Both lists are empty, so the insert into STKDept is the undeclared write.
    writes.generators.push_back({QStringLiteral("planted"), &writesUndeclared, {QStringLiteral("retail")}, {}, {}});
    QString m = buildFailure(writes);
    EXPECT_TRUE(m.contains(QLatin1String("gen:planted writes STKDept, which it does not declare among its writes")))
        << m.toStdString();
    DemoOverlay reads;
    // Here the write is declared, which leaves the read of STKMaster as the one thing to refuse.
    reads.generators.push_back({QStringLiteral("planted"), &readsUndeclared, {QStringLiteral("retail")}, {QStringLiteral("STKDept")}, {}});
    m = buildFailure(reads);
    EXPECT_TRUE(m.contains(QLatin1String("gen:planted reads STKMaster, which it does not declare among its reads")))
        << m.toStdString();
}

TEST(DemoPlan, TwoGeneratorsFinishingOneTableAreRefused) {
    // Declaring a table among both the writes and the reads is what makes a generator its
    // finisher. The function itself never touches STKBalance: the plan fails on the declarations,
    // before it would run.
    DemoOverlay o;
    // The stock ledger finishes the balances; a second finisher is refused.
    o.generators.push_back({QStringLiteral("planted"), &writesUndeclared, {QStringLiteral("retail")},
                            {QStringLiteral("STKBalance")}, {QStringLiteral("STKBalance")}});
    const QString m = planFailure(o);
    EXPECT_TRUE(m.contains(QLatin1String("both change rows of stkbalance that are there"), Qt::CaseInsensitive)) << m.toStdString();
}

// Each generator registers from its own file; a name is its own, in the
// build's registry and among planted ones alike.
TEST(DemoPlan, TwoGeneratorsOfOneNameAreRefused) {
    const QStringList retail{QStringLiteral("retail")}, dept{QStringLiteral("STKDept")};
    GeneratorRegistry registry;
    registry.add({QStringLiteral("planted"), &writesUndeclared, retail, dept, {}});
    try {
        // Differs from the first in its function and its last field, so the shared name is the
        // only ground for refusing it.
        registry.add({QStringLiteral("planted"), &readsItsOwnRow, retail, dept, {}, dept});
        ADD_FAILURE() << "a second generator named planted was registered";
    } catch (const ScriptError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("two demo generators are named planted"))) << e.message().toStdString();
    }
    // The refused add must leave the registry as it was, with one entry that still runs the first
    // function.
    ASSERT_EQ(registry.all().size(), 1u);
    EXPECT_EQ(registry.find(QStringLiteral("planted"))->run, &writesUndeclared);

    // The overlay's list takes both without complaint, so here the clash has to be found when the
    // plan is made.
    DemoOverlay twice;
    twice.generators.push_back({QStringLiteral("planted"), &writesUndeclared, retail, dept, {}});
    twice.generators.push_back({QStringLiteral("planted"), &readsItsOwnRow, retail, dept, {}, dept});
    const QString m = planFailure(twice);
    EXPECT_TRUE(m.contains(QLatin1String("two demo generators are named planted"))) << m.toStdString();

    // The shipped files each registered theirs, one name each.
    QStringList names;
    for (const GeneratorSpec& g : demoGenerators()) names << g.name;
    // removeDuplicates returns how many names it took out, so 0 means that all were different.
    EXPECT_EQ(names.removeDuplicates(), 0);
    for (const char* n : {"release_notes", "stock", "vat201", "till_voids", "debtor_sales", "employees"})
        EXPECT_NE(findGenerator(QLatin1String(n)), nullptr) << n << " is not registered";
}

// A generator that reads only the rows it wrote itself says so: that read
// orders it after no other writer of the table and finishes nothing, so
// the table's own finisher stays the only one; read so, a table must be
// among its writes.
TEST(DemoPlan, AGeneratorMayReadTheRowsItWroteItself) {
    const QStringList retail{QStringLiteral("retail")}, dept{QStringLiteral("STKDept")};
    DemoOverlay own;
    // The sixth field names the tables of which the generator reads only its own rows. STKDept
    // stays out of the ordinary reads, which would make this generator a finisher of it.
    own.generators.push_back({QStringLiteral("planted"), &readsItsOwnRow, retail, dept, {}, dept});
    EXPECT_EQ(buildFailure(own), QString());
    DemoOverlay undeclared;
    // The same function without the sixth field is refused, which shows that the build above
    // passed because of that declaration.
    undeclared.generators.push_back({QStringLiteral("planted"), &readsItsOwnRow, retail, dept, {}, {}});
    EXPECT_TRUE(buildFailure(undeclared).contains(QLatin1String("gen:planted reads STKDept, which it does not declare among its reads")));
    DemoOverlay notWritten;
    // STKMaster is named in the sixth field but not among the writes, so the declaration does not
    // count and the read is refused as undeclared.
    notWritten.generators.push_back({QStringLiteral("planted"), &readsUndeclared, retail, dept, {}, {QStringLiteral("STKMaster")}});
    EXPECT_TRUE(buildFailure(notWritten).contains(QLatin1String("gen:planted reads STKMaster, which it does not declare among its reads")));
}

TEST(DemoPlan, EveryWriterOfATableRunsBeforeItsReaders) {
    for (const DemoDatabase& db : demoDatabases()) {
        const QStringList order = databaseScripts(db.key);
        for (const GeneratorSpec& w : demoGenerators())
            for (const GeneratorSpec& r : demoGenerators()) {
                // The order lists generators under a prefix, and indexOf gives -1 for one that
                // this database does not use. Such pairs are skipped, as is a generator paired
                // with itself.
                const int wi = order.indexOf(QLatin1String(kGeneratorPrefix) + w.name),
                          ri = order.indexOf(QLatin1String(kGeneratorPrefix) + r.name);
                if (&w == &r || wi < 0 || ri < 0) continue;
                // A pair in which both generators write and read the table is left out: the loops
                // visit it both ways round, and each would have to come before the other. A plain
                // writer and a finisher are still checked, with the plain writer first. Names are
                // compared without regard to case.
                for (const QString& t : w.writes)
                    if (r.reads.contains(t, Qt::CaseInsensitive) &&
                        !(w.reads.contains(t, Qt::CaseInsensitive) && r.writes.contains(t, Qt::CaseInsensitive))) {
                        EXPECT_LT(wi, ri) << db.key.toStdString() << ": " << w.name.toStdString() << " writes " << t.toStdString()
                                          << ", which " << r.name.toStdString() << " reads";
                    }
            }
    }
}
