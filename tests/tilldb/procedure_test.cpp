// The stock-data procedure on the embedded engine: called as the suite calls
// it (EXEC with named arguments), with the filters, order and page size of
// the server's version.
#include "tilldb/support/QtPrint.h"
#include "tilldb/support/TillEngines.h"

#include "tilldb/SysTillDBMods.h"
#include "tilldb/TillCatalogue.h"
#include "tilldb/TillProcedures.h"
#include "reporting/procedures/EmbeddedProcedures.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace brt::tilldb;
using tilltest::Engine;

namespace {

// Each test gets its own fixture object, so it starts from a new folder and database holding the
// eight items of SetUp. The tests call the procedure through call() and mostly compare the result
// through codes().
class StockData : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp, and GoogleTest then skips the test body, so the tests can
    // use conn_ without checking it for null.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QString why;
        conn_ = tilltest::openEngine(Engine::Sqlite, dir_.filePath("till.db"), why);
        ASSERT_TRUE(conn_) << why.toStdString();
        brt_RegisterEmbeddedProcedures();
        const auto& cat = tillCatalogue();
        for (const char* t : {"STKMaster", "STKPrice"}) conn_->execute(tillCreateTableText(*cat.listOf(t), t));

        // code, description, type, status, barcode, supplier code, property 10, last cost, average cost, price codes
        item("S001", "Apple juice", "S", "A", "600100", "SUP-A", "RV", 10, 9, {"P1"});
        // The next three items each miss on one condition alone: S002 on its type P, S003 on its
        // status X, and S004 on its price code, P2 instead of P1. If one of them appears in a
        // result, that tells which filter broke.
        item("S002", "Banana", "P", "A", "600200", "SUP-B", "", 1, 1, {"P1"});
        item("S003", "Cherry", "S", "X", "600300", "SUP-C", "", 1, 1, {"P1"});
        item("S004", "Damson", "S", "A", "600400", "SUP-D", "", 1, 1, {"P2"});
        item("E001", "Empty crate", "E", "A", "700100", "SUP-E", "", 2, 2, {"P1"});
        // The keg is priced under P1 and P2, so a join to STKPrice that ignored @PriceCode would
        // list it twice.
        item("K001", "Keg deposit", "K", "A", "700200", "SUP-K", "RV", 3, 3, {"P1", "P2"});
        item("S005", "Apple pie", "S", "A", "600500", "PIE-9", "", 4, 4, {"P1"});
        // This is the same code in branch 002. call() asks for branch 001, so a query that lost
        // its branch condition would return S001 more than once.
        item("S001", "Apple juice", "S", "A", "600100", "SUP-A", "RV", 10, 9, {"P1"}, "002");
    }

    // Writes one STKMaster row and one STKPrice row for each entry of prices. Costs including tax
    // are the given cost times 1.15, so 10 becomes 11.5, and each price is 20 excluding and 23
    // including. LinkCode is blank in both tables.
    void item(const QString& code, const QString& desc, const QString& type, const QString& status, const QString& barcode,
              const QString& supp, const QString& prop10, double last, double avg, const QStringList& prices,
              const QString& branch = "001") {
        conn_->execute("INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Status, Description1, Barcode, "
                       "SuppCode, Property10, PackSize, LastCostExcl, LastCostIncl, AvgCostExcl, AvgCostIncl) "
                       "VALUES ('01', :b, :c, '', :t, :s, :d, :bc, :sc, :p, '1x1', :l, :li, :a, :ai)",
                       {{"b", branch}, {"c", code}, {"t", type}, {"s", status}, {"d", desc}, {"bc", barcode},
                        {"sc", supp}, {"p", prop10}, {"l", last}, {"li", last * 1.15}, {"a", avg}, {"ai", avg * 1.15}});
        for (const auto& pc : prices)
            conn_->execute("INSERT INTO STKPrice (CO, Branch, StockCode, LinkCode, PriceCode, Excl, Incl) "
                           "VALUES ('01', :b, :c, '', :pc, 20, 23)",
                           {{"b", branch}, {"c", code}, {"pc", pc}});
    }

    // The extra arguments are appended to the statement as text, so a non-empty one has to begin
    // with a comma, as in ", @RetnRows = 3". An empty one leaves the four fixed arguments.
    brt::db::ResultSet call(const QString& extra, const QString& costMethod = "L") {
        return conn_->query("EXEC stkproc_STK_GetStockData @CO = '01', @Branch = '001', @PriceCode = 'P1', @CostMethod = '" +
                            costMethod + "'" + extra);
    }

    // Keeps the order of the rows, so comparing the joined codes checks the sort order together
    // with the filter.
    static QStringList codes(const brt::db::ResultSet& rs) {
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) out << rs.value(r, "StockCode").toString();
        return out;
    }

    // Members are destroyed in reverse order, so the connection declared below closes before this
    // folder is removed with the database file in it.
    QTemporaryDir dir_;
    std::unique_ptr<brt::db::Connection> conn_;
};

}  // namespace

TEST_F(StockData, FiltersAsTheServerProcedureDoes) {
    struct Case {
        const char* args;
        const char* codes;
    };
    // The full answer is in description order: Apple juice, Apple pie, Empty crate, Keg deposit.
    // In code order E001 would come first. An unknown field such as Name finds nothing once a
    // search text is given, but filters nothing without one, and @ReturnsVoucher = 1 narrows the
    // list only together with @PropCode.
    const Case cases[] = {
        {"", "S001 S005 E001 K001"},  // type P, status X and items without a P1 price never appear
        {", @Start = 'pie'", "S005"},
        {", @Start = '%'", "S001 S005 E001 K001"},  // wildcards in the text act as wildcards
        {", @SearchField = 'Barcode', @SearchText = '6001'", "S001"},
        {", @SearchField = 'SuppCode', @SearchText = 'pie'", "S005"},
        {", @SearchField = 'stockcode', @SearchText = 'E0'", "E001"},
        {", @SearchField = 'Description1', @SearchText = 'crate'", "E001"},
        {", @SearchField = 'Name', @SearchText = 'Apple'", ""},
        {", @SearchField = 'Name'", "S001 S005 E001 K001"},
        {", @StockCode = 'juice'", "S001"},
        {", @StockCode = 'K00'", "K001"},
        {", @EmptiesTill = 1", "E001 K001"},
        {", @ReturnsVoucher = 1, @PropCode = 'RV'", "S001 K001"},
        {", @ReturnsVoucher = 0, @PropCode = 'RV'", "S001 S005 E001 K001"},
        {", @ReturnsVoucher = 1", "S001 S005 E001 K001"},
        {", @EmptiesTill = 1, @StockCode = 'keg'", "K001"},
    };
    for (const auto& c : cases) {
        const auto rs = call(c.args);
        EXPECT_EQ(codes(rs).join(' ').toStdString(), c.codes) << "EXEC with" << c.args;
    }
}

TEST_F(StockData, ReturnsItsColumnsWithTheCostOfTheCostMethod) {
    // Names are compared in upper case but in sequence, so a column that moves, goes missing or is
    // added fails the test, while a change of case does not.
    const QStringList want = {"RecID", "StockCode", "LinkCode", "StockType", "Description1", "Barcode", "PackSize",
                              "CostDecimal", "SellDecimal", "CostExcl", "CostIncl", "Excl", "Incl"};
    // S001 has a last cost of 10 and an average cost of 9, so the value of CostExcl shows which of
    // the two was taken.
    auto rs = call(", @StockCode = 'S001'", "L");
    ASSERT_EQ(rs.rowCount(), 1);
    QStringList got;
    for (const auto& c : rs.columns()) got << c.name;
    EXPECT_EQ(got.join(' ').toUpper().toStdString(), want.join(' ').toUpper().toStdString());
    EXPECT_DOUBLE_EQ(rs.value(0, "CostExcl").toDouble(), 10.0) << "last cost for cost method L";
    EXPECT_DOUBLE_EQ(rs.value(0, "Excl").toDouble(), 20.0);
    rs = call(", @StockCode = 'S001'", "A");
    EXPECT_DOUBLE_EQ(rs.value(0, "CostExcl").toDouble(), 9.0) << "average cost for any other cost method";
    rs = call(", @StockCode = 'S001'", "l");
    EXPECT_DOUBLE_EQ(rs.value(0, "CostExcl").toDouble(), 10.0) << "the cost method compares as the server compares text";
}

TEST_F(StockData, PagesOnlyWhenNoSearchIsGiven) {
    // The loop runs 2010 inserts, two for each of 1005 items. Outside a transaction SQLite would
    // commit each one by itself, which is far slower.
    conn_->beginTransaction();
    // Descriptions run against the codes: Z0000 is "Zinc part 1005" and Z1004 is "Zinc part 0001".
    // Rows sorted by code would therefore fail the order check below.
    for (int i = 0; i < 1005; ++i)
        item(QString("Z%1").arg(i, 4, 10, QChar('0')), QString("Zinc part %1").arg(1005 - i, 4, 10, QChar('0')), "S", "A",
             "", "", "", 1, 1, {"P1"});
    conn_->commit();
    auto rs = call("");
    // 1009 items qualify, the 1005 added here and four from SetUp, so the result is cut at 1000.
    ASSERT_EQ(rs.rowCount(), 1000) << "the default page is 1000 rows";
    EXPECT_EQ(rs.value(0, "Description1").toString(), "Apple juice");
    for (int r = 1; r < rs.rowCount(); ++r)
        ASSERT_LE(rs.value(r - 1, "Description1").toString().compare(rs.value(r, "Description1").toString(), Qt::CaseInsensitive), 0)
            << "rows out of description order at " << r;
    EXPECT_EQ(call(", @RetnRows = 3").rowCount(), 3);
    // 1005 matches lie just above the page of 1000, so a search that was still paged would come
    // back short.
    EXPECT_EQ(call(", @Start = 'Zinc'").rowCount(), 1005) << "a search returns every match";
    EXPECT_EQ(call(", @SearchField = 'Description1', @SearchText = 'part', @RetnRows = 3").rowCount(), 1005);
}
