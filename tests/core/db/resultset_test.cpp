// Output columns of one name: every one is kept, the later ones named as the
// platform's data sets name them, and each is reached by its name and by its
// index.
#include "core/db/NativeSession.h"
#include "core/db/ResultSet.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brt::db;

namespace {

QStringList namesOf(const ResultSet& rs) {
    QStringList out;
    for (const ColumnDef& c : rs.columns()) out << c.name;
    return out;
}

TEST(ResultSetNames, ColumnsOfOneNameAreNumberedInOrder) {
    const struct {
        const char* what;
        QStringList given, named;
    } cases[] = {
        {"distinct names stay", {"Code", "Description"}, {"Code", "Description"}},
        {"a second of one name", {"Description", "Code", "Description"}, {"Description", "Code", "Description_1"}},
        {"three of one name", {"Qty", "Qty", "Qty"}, {"Qty", "Qty_1", "Qty_2"}},
        {"names compare without case; the later keeps its own spelling",
         {"DESCRIPTION", "description"}, {"DESCRIPTION", "description_1"}},
        {"a name another column has is passed over",
         {"Description", "Description", "Description_1"}, {"Description", "Description_2", "Description_1"}},
    };
    for (const auto& c : cases) {
        std::vector<ColumnDef> defs;
        for (const QString& n : c.given) defs.push_back({n});
        ResultSet rs(defs);
        std::vector<QVariant> row;
        for (int i = 0; i < c.given.size(); ++i) row.push_back(i);
        rs.addRow(row);
        EXPECT_EQ(namesOf(rs), c.named) << c.what;
        for (int i = 0; i < c.named.size(); ++i) {
            EXPECT_EQ(rs.indexOf(c.named[i]), i) << c.what << ": " << c.named[i].toStdString();
            EXPECT_EQ(rs.value(0, c.named[i]).toInt(), i) << c.what << ": " << c.named[i].toStdString();
        }
    }
}

// The same through the embedded engine: a join that selects the header's
// and the line's Description reads each row's own line text.
TEST(ResultSetNames, AJoinKeepsBothDescriptions) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ConnectParams params;
    params.database = dir.filePath("join.db");
    auto s = makeSqliteSession();
    s->open(params);
    s->run("CREATE TABLE H (No TEXT, Description TEXT)", {});
    s->run("CREATE TABLE D (No TEXT, Line INT, Description TEXT)", {});
    s->run("INSERT INTO H VALUES ('C1', 'Braai Combo')", {});
    s->run("INSERT INTO D VALUES ('C1', 1, 'Charcoal 4kg'), ('C1', 2, 'Firelighters')", {});
    const ResultSet rs = s->run("SELECT H.Description, D.Line, D.Description FROM H JOIN D ON D.No = H.No ORDER BY D.Line", {});
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(namesOf(rs), QStringList({"Description", "Line", "Description_1"}));
    EXPECT_EQ(rs.value(0, "Description").toString(), "Braai Combo");
    EXPECT_EQ(rs.value(0, "Description_1").toString(), "Charcoal 4kg");
    EXPECT_EQ(rs.value(1, 2).toString(), "Firelighters");
}

}  // namespace
