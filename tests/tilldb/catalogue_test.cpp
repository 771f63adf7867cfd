// The till catalogue data: counts, the declarations the schema depends on,
// and what the column batches and width changes do to a freshly created
// database (worked out from the data alone, without an engine).
#include "tilldb/SysTillDBMods.h"
#include "tilldb/support/QtPrint.h"
#include "tilldb/TillCatalogue.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

using namespace brt::tilldb;

namespace {

// Finds a column whatever the case of its name. The pointer leads into the list's own columns, so
// it is good only while the list lives; null means the list does not declare the column.
const ColumnDecl* findColumn(const TableList& l, const QString& name) {
    for (const auto& c : l.columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// One spelling for a table and column pair, so that entries written in different case meet in a
// set or hash: SYSUser and DefBranch give "SYSUSER.DEFBRANCH".
QString key(const QString& table, const QString& column) {
    return table.toUpper() + QLatin1Char('.') + column.toUpper();
}

}  // namespace

TEST(TillCatalogue, CountsOfTablesIndexesBatchesAndCodeColumns) {
    const auto& cat = tillCatalogue();
    EXPECT_EQ(cat.tableNames().size(), 159) << "tables created by the pass";
    EXPECT_EQ(cat.indexes.size(), 210u) << "secondary indexes";
    EXPECT_EQ(cat.batches.size(), 57u) << "column batches";
    EXPECT_EQ(cat.codeColumns.size(), 180u) << "company and branch code columns";
    // Joined into one string, so the order of the names is checked as well as the names.
    EXPECT_EQ(cat.droppedFirst.join(" ").toStdString(),
              "TempPurOrdHdrClm TempPurOrdDetClm TempPurOrdDetDeals TempPURXPODetPrice");

    // Several indexes can sit on one table, so the set counts each table once: 210 indexes fall on
    // 127 tables. Upper case keeps two spellings of a table from counting twice.
    QSet<QString> indexed;
    for (const auto& ix : cat.indexes) indexed.insert(cat.declaredName(ix.table).toUpper());
    EXPECT_EQ(indexed.size(), 127) << "tables with secondary indexes";
}

TEST(TillCatalogue, CreationRequestsFollowThePassSteps) {
    const auto& cat = tillCatalogue();
    QHash<int, int> perStep;
    for (const auto& r : cat.creates) perStep[r.step]++;
    // Step 7 asks for ImportHeader and ImportDetails again before DOCSignatures.
    const QList<QPair<int, int>> expected = {{2, 22}, {3, 44}, {4, 6}, {5, 28}, {6, 19}, {7, 3}, {8, 39}};
    // The expected numbers add up to 161, two more than the 159 table names, which fits the two
    // Import tables being asked for twice. A step without requests reads as 0 here and fails its
    // comparison.
    for (const auto& [step, n] : expected) EXPECT_EQ(perStep.value(step), n) << "creation requests of step " << step;
    EXPECT_EQ(cat.creates.front().table, "DOCHeader");
    EXPECT_EQ(cat.creates.back().table, "TempDocSizes");

    int seven = 0;
    for (const auto& r : cat.creates)
        if (r.step == 7) {
            const QStringList want = {"ImportHeader", "ImportDetails", "DOCSignatures"};
            // value() gives an empty string past the end of the list, so a fourth request in step
            // 7 fails the comparison instead of reading out of range.
            EXPECT_EQ(r.table, want.value(seven++));
        }
    // listOf returns a pointer, so this asks for the very same list object, not just for equal
    // columns.
    EXPECT_EQ(cat.listOf("ImportHeader"), cat.listOf("DOCHeader")) << "ImportHeader has the document header list";
    EXPECT_EQ(cat.listOf("ImportDetails"), cat.listOf("DOCDetails")) << "ImportDetails has the document detail list";
}

TEST(TillCatalogue, DeclarationsTheSchemaDependsOn) {
    const auto& cat = tillCatalogue();
    struct Case {
        const char* table;
        const char* column;
        const char* type;
        int width;
        bool nullable;
        const char* dflt;
    };
    // Width is the declared length, -1 for max and 0 for a type written without a length. An empty
    // default means that none is declared. POSTillMaster and POSTillHistory declare ReliefTill
    // with different widths, 10 and 1, and the rows hold each to its own.
    const Case cases[] = {
        {"SYSSaveGrids", "GridSettings", "ntext", 0, false, ""},
        {"SYSSaveGrids", "CO", "nvarchar", 10, false, ""},
        {"SYSTax", "SeqNo", "int", 0, false, "0"},
        {"SYSAudit", "OldValue", "float", 0, false, "0"},
        {"SYSUserBiometrics", "FPData", "sql_variant", 0, true, ""},
        {"SYSBiometricDetl", "FPData", "varbinary", -1, true, ""},
        {"SYSSettings", "DefCO", "varchar", 10, true, ""},
        {"SYSUser", "DefBranch", "nvarchar", 5, true, ""},
        {"DEBMaster", "Consolidate", "varchar", 1, true, ""},
        {"STKMaster", "OrdCase", "char", 1, true, ""},
        {"STKMaster", "Descriptions", "nvarchar", -1, true, ""},
        {"STKMaster", "Description3", "nvarchar", 50, true, ""},
        {"STKSerialMst", "GRVNo", "int", 0, true, "0"},
        {"STKBinLoc", "BinSize", "float", 0, true, "0"},
        {"STKBluProducts", "ProviderID", "int", 0, false, "0"},
        {"DOCHeader", "CashUpnumber", "int", 0, false, "0"},
        {"DOCHeader", "Version", "varchar", 20, true, ""},
        {"DOCDetLineDisp", "NoOfBox", "nvarchar", 5, true, ""},
        {"DOCDetLineDisp", "Notes", "int", 0, false, "0"},
        {"DOCPayments", "CardCVC", "nvarchar", 5, true, ""},
        {"DOCPayments", "Response", "ntext", 0, true, ""},
        {"TempPURXPOHdrRule", "CO", "nvarchar", 5, true, ""},
        {"TempGRVHPOrd", "Account", "nvarchar", 20, true, ""},
        {"POSTillMaster", "ReliefTill", "nvarchar", 10, true, ""},
        {"POSTillHistory", "ReliefTill", "nvarchar", 1, true, ""},
    };
    for (const auto& c : cases) {
        const auto* l = cat.listOf(c.table);
        // ASSERT leaves the test at once, which keeps the lines below from following a null
        // pointer; the EXPECT checks let the remaining rows run.
        ASSERT_NE(l, nullptr) << c.table << " is not in the catalogue";
        const auto* col = findColumn(*l, c.column);
        ASSERT_NE(col, nullptr) << c.table << "." << c.column << " is not declared";
        EXPECT_EQ(col->type, c.type) << c.table << "." << c.column << " declared as " << col->clause.toStdString();
        EXPECT_EQ(col->width, c.width) << c.table << "." << c.column << " declared as " << col->clause.toStdString();
        EXPECT_EQ(col->nullable, c.nullable) << c.table << "." << c.column << " declared as " << col->clause.toStdString();
        EXPECT_EQ(col->defaultValue, c.dflt) << c.table << "." << c.column << " declared as " << col->clause.toStdString();
    }
    EXPECT_EQ(cat.listOf("STKMaster")->columns.size(), 220u);
    EXPECT_EQ(cat.listOf("DEBMaster")->columns.size(), 143u);
    EXPECT_EQ(cat.listOf("DOCHeader")->columns.size(), 134u);
    EXPECT_EQ(cat.listOf("DOCDetails")->columns.size(), 133u);
    // The identity name is compared with its exact case, unlike column names in findColumn: these
    // three tables spell it RECID, while SYSUser has RecID.
    for (const char* t : {"SYSBranch", "SYSBRShare", "SYSUserGroup"}) EXPECT_EQ(cat.listOf(t)->identity, "RECID") << t;
    EXPECT_EQ(cat.listOf("SYSUser")->identity, "RecID");
    EXPECT_EQ(findColumn(*cat.listOf("STKProperty"), "Branch"), nullptr) << "STKProperty has no Branch column";
    EXPECT_EQ(findColumn(*cat.listOf("TempGLGSplits"), "Branch"), nullptr) << "TempGLGSplits gets Branch only from its batch";
}

TEST(TillCatalogue, ClauseParsing) {
    struct Case {
        const char* clause;
        const char* type;
        int width;
        bool nullable;
        const char* dflt;
    };
    // The rows cover both orders of DEFAULT and NOT NULL, and a column counts as nullable unless
    // NOT NULL is written. The last row shows that the parentheses and quotes around a default are
    // removed: ('N') is kept as N.
    const Case cases[] = {
        {"nvarchar(10)", "nvarchar", 10, true, ""},
        {"nvarchar(max)", "nvarchar", -1, true, ""},
        {"int DEFAULT 0 NOT NULL", "int", 0, false, "0"},
        {"int NOT NULL DEFAULT 0", "int", 0, false, "0"},
        {"float DEFAULT 0", "float", 0, true, "0"},
        {"nvarchar(10) NOT NULL", "nvarchar", 10, false, ""},
        {"ntext NULL", "ntext", 0, true, ""},
        {"nvarchar(1) NOT NULL DEFAULT ('N')", "nvarchar", 1, false, "N"},
    };
    for (const auto& c : cases) {
        const auto d = parseColumnClause("X", c.clause);
        EXPECT_EQ(d.type, c.type) << c.clause;
        EXPECT_EQ(d.width, c.width) << c.clause;
        EXPECT_EQ(d.nullable, c.nullable) << c.clause;
        EXPECT_EQ(d.defaultValue, c.dflt) << c.clause;
    }
}

TEST(TillCatalogue, MalformedDataIsRefusedWithItsLine) {
    // In turn: a list without a name, a batch entry with an unknown verb, and a reference to a
    // name that was never declared.
    EXPECT_THROW(parseTillCatalogue("step 2\nlist\n"), std::runtime_error);
    EXPECT_THROW(parseTillCatalogue("batch T\n  frobnicate C\n"), std::runtime_error);
    EXPECT_THROW(parseTillCatalogue("again Nowhere\n"), std::runtime_error);
    try {
        parseTillCatalogue("step 2\nlist A\n  CO nvarchar(10)\nbogus line\n");
        FAIL() << "an unknown line was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("line 4"), std::string::npos) << e.what();
    }
}

// Every index key names a column that the table has once the batches have
// run (declared or added), in any case.
TEST(TillCatalogue, IndexKeysNameColumnsOfTheirTables) {
    const auto& cat = tillCatalogue();
    QSet<QString> have;
    for (const auto& l : cat.lists)
        for (const auto& t : l.tables)
            for (const auto& c : l.columns) have.insert(key(t, c.name));
    // The identity column is held apart in l.identity, so it has to be added beside the declared
    // columns. key() folds case, so RECID and RecID become the same entry.
    for (const auto& l : cat.lists)
        for (const auto& t : l.tables) have.insert(key(t, l.identity)), have.insert(key(t, "RecID"));
    // A column may come from a batch alone, such as TempGLGSplits.Branch, and an index may use it
    // all the same.
    for (const auto& b : cat.batches)
        for (const auto& t : b.tables)
            for (const auto& e : b.entries)
                if (e.op == BatchEntry::Op::Add) have.insert(key(t, e.column));
    for (const auto& ix : cat.indexes) {
        EXPECT_NE(cat.listOf(ix.table), nullptr) << ix.name.toStdString() << " is on a table outside the catalogue";
        // For example SYSCompany_idx01 on SYSCompany.
        EXPECT_TRUE(ix.name.startsWith(cat.declaredName(ix.table) + "_idx", Qt::CaseInsensitive))
            << ix.name.toStdString() << " is not named after " << ix.table.toStdString();
        for (const auto& c : ix.columns)
            EXPECT_TRUE(have.contains(key(ix.table, c)))
                << ix.name.toStdString() << " uses " << c.toStdString() << ", which "
                << ix.table.toStdString() << " does not have";
    }
    for (const auto& ref : cat.codeColumns)
        EXPECT_NE(cat.listOf(ref.table), nullptr) << "code column on unknown table " << ref.table.toStdString();
}

// On a database the pass has just created, the batches add exactly these
// columns, widen only OnlineAccount of the header tables (besides repeating
// the max widths) and drop only DEBMaster.ContraDEBAccount; the code widths
// change only SYSUser.DefBranch.
TEST(TillCatalogue, OnAFreshDatabaseTheBatchesActOnlyWhereDeclarationsDiffer) {
    const auto& cat = tillCatalogue();
    QHash<QString, ColumnDecl> cols;  // TABLE.COLUMN -> column as the pass leaves it
    // Each table gets its own copy of the column even where several tables share one list, so a
    // batch that changes one table leaves the others as declared.
    for (const auto& l : cat.lists)
        for (const auto& t : l.tables)
            for (const auto& c : l.columns) cols.insert(key(t, c.name), c);

    QStringList added, widened, dropped;
    for (const auto& b : cat.batches)
        for (const auto& t : b.tables)
            for (const auto& e : b.entries) {
                const QString k = key(t, e.column);
                switch (e.op) {
                case BatchEntry::Op::Add:
                    // An Add for a column the table already has does nothing. A new one is stored
                    // at once, so a later Add of the same column is not listed twice and later
                    // entries see it.
                    if (!cols.contains(k)) {
                        added << t + "." + e.column;
                        // Puts the clause back together from its parts: type "nvarchar" with
                        // length "10" gives "nvarchar(10)", and an empty length leaves the bare
                        // type.
                        cols.insert(k, parseColumnClause(e.column, e.type + (e.length.isEmpty() ? "" : "(" + e.length + ")")));
                    }
                    break;
                case BatchEntry::Op::Width:
                    // contains() goes first because cols[k] would create a missing entry. Entries
                    // of another type and those of length max are passed over. Any other
                    // difference counts, so a batch that made a column narrower would also turn up
                    // in the list and fail the test.
                    if (cols.contains(k) && cols[k].type == e.type && e.length != "max" &&
                        cols[k].width != e.length.toInt()) {
                        widened << t + "." + e.column;
                        // Keeping the new width means that a repeat of the same entry is not
                        // counted again.
                        cols[k].width = e.length.toInt();
                    }
                    break;
                case BatchEntry::Op::Drop:
                    // remove() tells whether the column was there, so only drops that take effect
                    // are listed.
                    if (cols.remove(k)) dropped << t + "." + e.column;
                    break;
                }
            }
    QStringList wantAdded;
    // Six detail tables with two columns each make 12 names; with the 13 single ones below, 25
    // columns are expected.
    for (const char* t : {"DOCDetails", "POSParkDetails", "TempDetails", "TempDetailsParked", "TempComboDetails", "ImportDetails"})
        wantAdded << QString(t) + ".NexilDiscExcl" << QString(t) + ".NexilDiscIncl";
    wantAdded << "DOCPayments.NoOfBox" << "TempPayments.NoOfBox" << "TempGRVDSer.NoOfBox" << "TempGRVDSer.DispatchNo"
              << "DEBMaster.InterCO" << "DEBMaster.ContraCRDAccount" << "POSTillHistory.BioID"
              << "TempPurOrdHdrRule.SalesOrder" << "TempGRVHDisc.GLSubAccNo" << "TempGRVDClm.GLSubAccNo"
              << "TempGRVDBoxes.BoxLabel" << "TempDocDet.IBTReqNo" << "TempGLGSplits.Branch";
    // Both sides are sorted, so the order of the batches does not matter for added columns. The
    // widened list stays unsorted and is compared in batch order.
    added.sort();
    wantAdded.sort();
    EXPECT_EQ(added.join(" ").toStdString(), wantAdded.join(" ").toStdString());
    EXPECT_EQ(widened.join(" ").toStdString(),
              "DOCHeader.OnlineAccount POSParkHeader.OnlineAccount TempHeader.OnlineAccount ImportHeader.OnlineAccount");
    EXPECT_EQ(dropped.join(" ").toStdString(), "DEBMaster.ContraDEBAccount");

    QStringList codeChanged;
    // Runs on the columns as the batches left them. A code column counts as changed when it is
    // nvarchar and not 10 wide: SYSUser.DefBranch is declared nvarchar(5) and qualifies, while
    // columns of other types are left out.
    for (const auto& ref : cat.codeColumns) {
        const QString k = key(ref.table, ref.column);
        if (cols.contains(k) && cols[k].type == "nvarchar" && cols[k].width != 10) codeChanged << ref.table + "." + ref.column;
    }
    EXPECT_EQ(codeChanged.join(" ").toStdString(), "SYSUser.DefBranch");
}

TEST(TillCatalogue, CreateTextHasTheIdentityFirstAndEveryClauseAsDeclared) {
    const auto& cat = tillCatalogue();
    const QString sql = tillCreateTableText(*cat.listOf("SYSCurrencyRates"), "SYSCurrencyRates");
    // simplified() folds line breaks and runs of spaces into single spaces, so the layout of the
    // statement is free. Clauses are expected word for word: CCYCode, declared without NULL or NOT
    // NULL, gets neither.
    EXPECT_EQ(sql.simplified(),
              "CREATE TABLE [dbo].[SYSCurrencyRates] ([RecID] int IDENTITY(1, 1) NOT NULL, [CCYCode] nvarchar(5), "
              "[CCYRateDate] nvarchar(10), [CCYRate] float DEFAULT 0 NOT NULL )");
    const QString branch = tillCreateTableText(*cat.listOf("SYSBranch"), "SYSBranch");
    // The opening bracket before the name shows that the identity comes first, in the spelling of
    // its own list.
    EXPECT_TRUE(branch.contains("([RECID] ")) << branch.left(80).toStdString();
    // A family's tables differ only in the name.
    QString a = tillCreateTableText(*cat.listOf("DOCPayments"), "DOCPayments");
    QString b = tillCreateTableText(*cat.listOf("TempPayments"), "TempPayments");
    // replace() changes the strings in place, putting X for every occurrence of the table name, so
    // whatever still differs lies in the columns.
    EXPECT_EQ(a.replace("DOCPayments", "X"), b.replace("TempPayments", "X"));
}
