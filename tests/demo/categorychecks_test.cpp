// What the category reports, the price and link-code checks and the report
// writer read holds together with the stock, and the demo has their cases:
// a head group and a level-1 category without children, a level-3 chain
// cut off from the top, digit-coded items of three and of four stock types,
// global prices of no global item, and stored queries that only read.
#include "demo/support/DemoTestSupport.h"

#include "core/sql/ReadOnlyQuery.h"
#include "demo/DemoCatalogue.h"

#include <gtest/gtest.h>

using namespace brt::demo;
using namespace demotest;

namespace {

const DemoRule kRules[] = {
    {"stored queries without fifty flag characters", "SELECT RepName FROM SysRepWriter WHERE LEN(Flags) <> 50"},
    {"digit-coded items whose supplier is no creditor",
     "SELECT M.StockCode FROM STKMaster M WHERE M.StockCode LIKE '77%' AND NOT EXISTS (SELECT 1 FROM CRDMaster C WHERE "
     "C.CO = M.CO AND C.Account = M.Supplier)"},
};

TEST(DemoCategoryChecks, TheirRowsHoldTogether) { expectRulesHold(sharedDemoDir(), kRules); }

TEST(DemoCategoryChecks, TheReportsHaveTheirCases) {
    for (const char* db : {kRetailDB, kWholesaleDB}) {
        SCOPED_TRACE(db);
        auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(db));
        const struct {
            const char* what;
            const char* sql;
        } needs[] = {
            {"a head group without categories", "SELECT H.Category0 FROM STKCategory0 H WHERE NOT EXISTS (SELECT 1 FROM "
                                                "STKCATEGORY1 C WHERE C.CO = H.CO AND C.FOODLINK = H.Category0)"},
            {"a level 3 whose level 2 is gone", "SELECT C.Category3 FROM STKCATEGORY3 C WHERE NOT EXISTS (SELECT 1 FROM "
                                                "STKCATEGORY2 P WHERE P.CO = C.CO AND P.Category2 = C.Category2)"},
            {"a prefix of exactly three stock types", "SELECT 1 FROM STKMaster WHERE StockCode LIKE '7701%' AND Status <> 'X' "
                                                      "HAVING COUNT(DISTINCT StockType) = 3"},
            {"a prefix of four stock types", "SELECT 1 FROM STKMaster WHERE StockCode LIKE '7702%' AND Status <> 'X' "
                                             "HAVING COUNT(DISTINCT StockType) = 4"},
            {"global prices of no global item", "SELECT P.StockCode FROM GSMPrice P WHERE NOT EXISTS (SELECT 1 FROM "
                                                "GSMMaster M WHERE M.StockCode = P.StockCode AND M.LinkCode = P.LinkCode)"},
            {"stored queries of several levels", "SELECT 1 FROM SysRepWriter HAVING COUNT(DISTINCT AccessLevel) >= 4"},
        };
        for (const auto& n : needs) EXPECT_FALSE(rowsOf(*conn, QLatin1String(n.sql)).isEmpty()) << "the demo has no " << n.what;
        for (const QString& sql : rowsOf(*conn, QStringLiteral("SELECT SQL FROM SysRepWriter"))) {
            QString bound = sql;
            bound.replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"));  // rowsOf writes line breaks escaped
            for (const char* ph : {"@CO#", "@BRANCH#", "@AP#", "@DATEFROM#", "@DATETO#", "$SUPPLIER#"})
                bound.replace(QLatin1String(ph), QStringLiteral("'x'"));
            const QString problem = brt::sql::readOnlyQueryProblem(bound);
            EXPECT_TRUE(problem.isEmpty()) << sql.toStdString() << ": " << problem.toStdString();
        }
    }
}

}  // namespace
