// The demo's sales hold together: the daily statistics are what the
// documents give, documents add up to their lines, every cash-up's slips
// give what it expected, and the data the sales reports need to tell their
// criteria apart is there.
#include "demo/support/DemoTestSupport.h"

#include "demo/DemoCatalogue.h"

#include <gtest/gtest.h>

using namespace brt::demo;
using namespace demotest;

namespace {

// The documents' sold lines (all but text lines), per selling branch, item
// and day key ("yyyymmdd"), sales less returns: also of an item the branch
// keeps no stock record of, and head office's.
#define BRT_SOLD_LINES                                                                                                        \
    "SUM(CASE WHEN D.TxTp IN ('POSCSR', 'POSART') THEN -D.LineTotalExcl ELSE D.LineTotalExcl END) AS Excl FROM DOCDetails D " \
    "WHERE D.TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART') AND D.StockType <> 'H'"
#define BRT_DAY_SALES                                                                                                          \
    "(SELECT D.CO, D.SourceBranch, D.StockCode, D.LinkCode, REPLACE(D.TranDate, '/', '') AS DayKey, " BRT_SOLD_LINES          \
    " GROUP BY D.CO, D.SourceBranch, D.StockCode, D.LinkCode, D.TranDate) L"
// The same per branch and day, and the statistics so.
#define BRT_BRANCH_DAY_SALES \
    "(SELECT D.CO, D.SourceBranch, REPLACE(D.TranDate, '/', '') AS DayKey, " BRT_SOLD_LINES " GROUP BY D.CO, D.SourceBranch, D.TranDate) L"
#define BRT_BRANCH_DAY_STATS                                                                                                   \
    "(SELECT S.CO, S.Branch, CONCAT(CAST(S.Period AS varchar(6)), RIGHT(CONCAT('0', CAST(S.DayNo AS varchar(2))), 2)) AS DayKey, " \
    "SUM(S.SaleExcl) AS Excl FROM STKDailyStats S GROUP BY S.CO, S.Branch, S.Period, S.DayNo) T"
#define BRT_STATS_DAY "CONCAT(CAST(S.Period AS varchar(6)), RIGHT(CONCAT('0', CAST(S.DayNo AS varchar(2))), 2))"

// What the sales analysis (from the statistics) and the monthly audit (from
// the documents) both read: per branch and day, head office included.
const DemoRule kBranchDays[] = {
    {"branch-days whose statistics differ from their documents' sold lines",
     "SELECT L.SourceBranch, L.DayKey FROM " BRT_BRANCH_DAY_SALES " LEFT OUTER JOIN " BRT_BRANCH_DAY_STATS " ON T.CO = L.CO AND "
     "T.Branch = L.SourceBranch AND T.DayKey = L.DayKey WHERE ABS(L.Excl - ISNULL(T.Excl, 0)) > 0.005"},
    {"branch-days of statistics without documents",
     "SELECT T.Branch, T.DayKey FROM " BRT_BRANCH_DAY_STATS " LEFT OUTER JOIN " BRT_BRANCH_DAY_SALES " ON T.CO = L.CO AND "
     "T.Branch = L.SourceBranch AND T.DayKey = L.DayKey WHERE L.SourceBranch IS NULL AND T.Excl <> 0"},
};

const DemoRule kRules[] = {
    {"statistics rows that differ from the documents' lines of their item and day",
     "SELECT S.Branch, S.StockCode, S.Period, S.DayNo FROM STKDailyStats S LEFT OUTER JOIN " BRT_DAY_SALES " ON L.CO = S.CO AND "
     "L.SourceBranch = S.Branch AND L.StockCode = S.StockCode AND L.LinkCode = S.LinkCode AND L.DayKey = " BRT_STATS_DAY
     " WHERE ABS(S.SaleExcl - ISNULL(L.Excl, 0)) > 0.011"},
    {"sales of an item and day that no statistics row holds",
     "SELECT L.StockCode, L.DayKey FROM " BRT_DAY_SALES " LEFT OUTER JOIN STKDailyStats S ON S.CO = L.CO AND S.Branch = "
     "L.SourceBranch AND S.StockCode = L.StockCode AND S.LinkCode = L.LinkCode AND " BRT_STATS_DAY " = L.DayKey WHERE S.RecID IS NULL"},
    {"kit statistics that differ from the kit lines",
     "SELECT K.StockCode FROM STKKITSales K WHERE ABS(K.SaleQty - (SELECT ISNULL(SUM(CASE WHEN D.TxTp IN ('POSCSR', 'POSART') THEN "
     "-D.Quantity ELSE D.Quantity END), 0) FROM DOCDetails D WHERE D.CO = K.CO AND D.SourceBranch = K.Branch AND D.StockCode = "
     "K.StockCode AND D.StockType = 'K' AND D.TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART') AND REPLACE(D.TranDate, '/', '') = "
     "CONCAT(CAST(K.Period AS varchar(6)), RIGHT(CONCAT('0', CAST(K.DayNo AS varchar(2))), 2)))) > 0.001"},
    {"sales documents whose lines do not add up to their excl. total",
     "SELECT H.DocNo FROM DOCHeader H WHERE H.TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART') AND ABS(H.TotalExcl - (SELECT "
     "ISNULL(SUM(D.LineTotalExcl), 0) FROM DOCDetails D WHERE D.CO = H.CO AND D.Branch = H.Branch AND D.TxTp = H.TxTp AND D.DocNo = "
     "H.DocNo)) > 0.011"},
    {"sales lines whose source branch, date or account differ from their document's",
     "SELECT D.DocNo FROM DOCDetails D INNER JOIN DOCHeader H ON H.CO = D.CO AND H.Branch = D.Branch AND H.TxTp = D.TxTp AND "
     "H.DocNo = D.DocNo WHERE H.TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART') AND (D.SourceBranch <> H.SourceBranch OR "
     "D.TranDate <> H.TranDate OR D.Account <> H.Account)"},
    {"lines whose profit is not their sales less their cost",
     "SELECT D.DocNo FROM DOCDetails D WHERE D.TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART') AND ABS(D.Profit - (D.LineTotalExcl "
     "- D.TotalCostExcl)) > 0.011"},
    {"closed cash-ups whose expected cash is not what their slips took",
     "SELECT C.CashupNo FROM POSTillHistory C WHERE ABS(C.ExpectedCash - (SELECT ISNULL(SUM(CASE WHEN H.TxTp IN ('POSCSR', "
     "'POSART', 'POSCOD') THEN -H.Cash ELSE H.Cash END), 0) FROM DOCHeader H WHERE H.CO = C.CO AND H.Branch = C.Branch AND "
     "H.CashupNo = C.CashupNo)) > 0.011"},
    {"account sales and returns without their debtor or their ledger row",
     "SELECT H.DocNo FROM DOCHeader H WHERE H.TxTp IN ('POSASL', 'POSART') AND (NOT EXISTS (SELECT 1 FROM DEBMaster M WHERE M.CO "
     "= H.CO AND M.Branch = H.Branch AND M.Account = H.Account) OR NOT EXISTS (SELECT 1 FROM DEBTxan X WHERE X.CO = H.CO AND "
     "X.Branch = H.Branch AND X.Account = H.Account AND X.TxTp = H.TxTp AND X.DocNo = H.DocNo AND ABS(X.Amount - H.TotalIncl) < "
     "0.005))"},
    {"cash-ups of unknown tills",
     "SELECT C.CashupNo FROM POSTillHistory C WHERE NOT EXISTS (SELECT 1 FROM POSTillMaster T WHERE T.CO = C.CO AND T.Branch = "
     "C.Branch AND T.TillNo = C.TillNo)"},
};

TEST(DemoSales, StatisticsAreTheSoldLinesOfEachBranchAndDay) {
    expectRulesHold(sharedDemoDir(), kBranchDays);
    expectRulesHold(largerDemoDir(), kBranchDays);
    // Head office sells too, and so does a branch what only another keeps.
    EXPECT_GT(countOf(sharedDemoDir(), "SELECT COUNT(*) FROM STKDailyStats WHERE Branch = 'HO'"), 0);
    EXPECT_GT(countOf(sharedDemoDir(), "SELECT COUNT(*) FROM STKDailyStats S WHERE NOT EXISTS (SELECT 1 FROM STKMaster M WHERE M.CO = "
                                       "S.CO AND M.Branch = S.Branch AND M.StockCode = S.StockCode AND M.LinkCode = S.LinkCode)"),
              0);
}

TEST(DemoSales, StatisticsDocumentsAndCashupsHoldTogether) {
    expectRulesHold(sharedDemoDir(), kRules);
    const struct {
        const char* what;
        const char* sql;
    } needs[] = {
        {"tills without sales", "SELECT T.TillNo FROM POSTillMaster T WHERE T.CO = '01' AND NOT EXISTS (SELECT 1 FROM DOCHeader H "
                                "WHERE H.CO = T.CO AND H.SourceBranch = T.Branch AND H.TillNo = T.TillNo AND H.TxTp = 'POSCSH')"},
    };
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(kRetailDB));
    for (const auto& n : needs) EXPECT_TRUE(rowsOf(*conn, QLatin1String(n.sql)).isEmpty()) << "the retailer has " << n.what;
    const struct {
        const char* what;
        const char* sql;
    } present[] = {
        {"cash and account sales and returns at every branch",
         "SELECT SourceBranch FROM DOCHeader WHERE TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART') GROUP BY SourceBranch HAVING "
         "COUNT(DISTINCT TxTp) = 4"},
        {"laybye payments to the laybye account", "SELECT DocNo FROM DOCHeader WHERE TxTp = 'POSLPM' AND Account = 'LAY001'"},
        {"voided slips", "SELECT DocNo FROM DOCHeader WHERE TxTp = 'POSVOD'"},
        {"cash-office disbursements and replenishments", "SELECT DocNo FROM DOCHeader WHERE TxTp IN ('POSCOD', 'POSCOR')"},
        {"account sales at a till settled by a receipt",
         "SELECT H.DocNo FROM DOCHeader H INNER JOIN DEBTxanDetail A ON A.CO = H.CO AND A.Branch = H.Branch AND A.TxTp = H.TxTp "
         "AND A.DocNo = H.DocNo WHERE H.TxTp = 'POSASL' AND H.TillNo <> '' AND A.SourceTxTp IN ('DEBPMT', 'DEBPMX')"},
        {"line discounts by percentage and by value",
         "SELECT 1 FROM DOCDetails WHERE DiscountType = 'P' AND EXISTS (SELECT 1 FROM DOCDetails V WHERE V.DiscountType = 'V')"},
        {"sales below cost", "SELECT DocNo FROM DOCDetails WHERE TxTp = 'POSCSH' AND LineTotalExcl < TotalCostExcl AND StockType = 'N'"},
        {"value-added-services lines", "SELECT DocNo FROM DOCDetails WHERE SUBSTRING(SapDocNo, 10, 1) IN ('B', 'H', 'R')"},
        {"references that are not value-added services", "SELECT DocNo FROM DOCDetails WHERE SUBSTRING(SapDocNo, 10, 1) = 'N'"},
        {"service and miscellaneous lines", "SELECT DocNo FROM DOCDetails WHERE StockType IN ('M', 'X')"},
        {"heading lines", "SELECT DocNo FROM DOCDetails WHERE StockType = 'H'"},
        {"kit sales", "SELECT StockCode FROM STKKITSales"},
        {"child-pack sales", "SELECT DocNo FROM DOCDetails WHERE StockType = 'C'"},
        {"lines from a branch's second warehouse", "SELECT DocNo FROM DOCDetails WHERE WH IN ('011', '022', '031')"},
        {"sales on 29 February", "SELECT DocNo FROM DOCHeader WHERE TranDate = '2024/02/29'"},
        {"sales on both sides of a year end",
         "SELECT 1 FROM DOCHeader WHERE TranDate = '2023/12/31' AND EXISTS (SELECT 1 FROM DOCHeader N WHERE N.TranDate = '2024/01/01')"},
        {"a statistics day whose sales value nets to nothing", "SELECT StockCode FROM STKDailyStats WHERE SaleExcl = 0"},
        {"a parent with two packs", "SELECT StockCode FROM STKMaster WHERE StockType = 'C' GROUP BY CO, Branch, StockCode HAVING COUNT(*) > 1"},
        {"a parent without packs",
         "SELECT P.StockCode FROM STKMaster P WHERE P.StockType = 'P' AND NOT EXISTS (SELECT 1 FROM STKMaster C WHERE C.CO = P.CO AND "
         "C.Branch = P.Branch AND C.StockCode = P.StockCode AND C.StockType = 'C')"},
    };
    for (const auto& n : present) EXPECT_FALSE(rowsOf(*conn, QLatin1String(n.sql)).isEmpty()) << "the retailer has no " << n.what;
}

}  // namespace
