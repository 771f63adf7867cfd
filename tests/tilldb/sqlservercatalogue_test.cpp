// The catalogue questions the schema pass asks a real SQL Server about
// indexes, default constraints and tables: how the answers are read, and
// that names travel as bound values. (No server here: the query is a stub
// that records what it was asked and answers with rows given by the test.)
#include "tilldb/support/QtPrint.h"

#include "core/db/SqlServerCatalogue.h"

#include <gtest/gtest.h>

using namespace brt::db;

namespace {

// Stands in for the server. The catalogue's callback captures this object's address, so the
// recorder has to outlive the catalogue and stay where it is. Each question overwrites sql and
// params, which leaves the last one to inspect.
struct Recorder {
    QString sql;
    Params params;
    ResultSet answer;
    SqlServerCatalogue catalogue() {
        return SqlServerCatalogue([this](const QString& s, const Params& p) {
            sql = s;
            params = p;
            // The answer is read when the question is asked, so a test can change it between two
            // calls on the same catalogue.
            return answer;
        });
    }
};

// Builds a result set from column names and rows of values. Values belong to columns by position,
// so each row follows the order of names.
ResultSet rows(const QStringList& names, const std::vector<std::vector<QVariant>>& data) {
    std::vector<ColumnDef> cols;
    for (const auto& n : names) cols.push_back({n, ColumnType::Unknown, 0});
    ResultSet rs(cols);
    for (const auto& r : data) rs.addRow(r);
    return rs;
}

}  // namespace

TEST(SqlServerTillCatalogue, IndexesComeWithTheirColumnsInKeyOrder) {
    Recorder rec;
    // The answer has one row per index column, so five rows make three indexes: DEBMaster_idx01
    // gathers three rows, the others one each.
    rec.answer = rows({"IndexName", "IsPK", "IsUnique", "ColumnName"}, {
                                                                           {"DEBMaster_idx00", 1, 1, "RecID"},
                                                                           {"DEBMaster_idx01", 0, 0, "CO"},
                                                                           {"DEBMaster_idx01", 0, 0, "Branch"},
                                                                           {"DEBMaster_idx01", 0, 0, "Account"},
                                                                           {"UQ_Code", 0, 1, "Account"},
                                                                       });
    auto cat = rec.catalogue();
    const auto ix = cat.indexes("[dbo].[DEBMaster]");
    ASSERT_EQ(ix.size(), 3u);
    EXPECT_TRUE(ix[0].primaryKey);
    EXPECT_EQ(ix[1].name, "DEBMaster_idx01");
    EXPECT_EQ(ix[1].columns, QStringList({"CO", "Branch", "Account"}));
    EXPECT_FALSE(ix[1].primaryKey || ix[1].unique);
    EXPECT_TRUE(ix[2].unique);
    // The bracketed name "[dbo].[DEBMaster]" reaches the query as two bound values, schema and
    // table, with the brackets removed.
    EXPECT_EQ(rec.params.value("name").toString(), "DEBMaster");
    EXPECT_EQ(rec.params.value("schema").toString(), "dbo");
    // The stub returns its rows as given and sorts nothing, so the key order a server would
    // deliver can be checked only in the text of the query.
    EXPECT_TRUE(rec.sql.contains("ORDER BY i.name, ic.is_included_column, ic.key_ordinal")) << rec.sql.toStdString();
}

TEST(SqlServerTillCatalogue, DefaultConstraintByTableAndColumn) {
    Recorder rec;
    rec.answer = rows({"name"}, {{"DF__DOCDetai__Licen__1A2B3C"}});
    auto cat = rec.catalogue();
    EXPECT_EQ(cat.defaultConstraint("DOCDetails", "LicenseNo"), "DF__DOCDetai__Licen__1A2B3C");
    EXPECT_EQ(rec.params.value("col").toString(), "LicenseNo");
    rec.answer = rows({"name"}, {});
    EXPECT_EQ(cat.defaultConstraint("DOCDetails", "TranDate"), "") << "a column without a default has no constraint name";
}

TEST(SqlServerTillCatalogue, NamesAreBoundNotSpliced) {
    Recorder rec;
    rec.answer = rows({"name"}, {});
    auto cat = rec.catalogue();
    const QString hostile = "T'; DROP TABLE SYSUser; --";
    // The same text is passed as table and as column, so splicing either of them would show up in
    // the statement.
    cat.defaultConstraint(hostile, hostile);
    EXPECT_FALSE(rec.sql.contains("DROP TABLE")) << rec.sql.toStdString();
    // The recorder keeps one statement, so the text is checked after each call and not once at the
    // end.
    cat.indexes(hostile);
    EXPECT_FALSE(rec.sql.contains("DROP TABLE")) << rec.sql.toStdString();
    EXPECT_EQ(rec.params.value("name").toString(), hostile);
}

TEST(SqlServerTillCatalogue, TablesAreTheBaseTables) {
    Recorder rec;
    rec.answer = rows({"TABLE_NAME"}, {{"DEBMaster"}, {"STKMaster"}});
    auto cat = rec.catalogue();
    EXPECT_EQ(cat.tables(), QStringList({"DEBMaster", "STKMaster"}));
    // The stub would hand back views just as readily; that they are left out rests on this
    // condition in the query.
    EXPECT_TRUE(rec.sql.contains("TABLE_TYPE = 'BASE TABLE'"));
}
