// What the movement and ranking reports read holds together: the till sales
// are the sales movements, the daily statistics what the documents give,
// dispatch notes dispatch lines of their invoices; and the demo has the
// cases those reports tell apart.
#include "demo/support/DemoTestSupport.h"

#include "demo/DemoCatalogue.h"
#include "demo/DemoMovement.h"

#include <gtest/gtest.h>

using namespace brt::demo;
using namespace demotest;

namespace {

// Sums the till lines by company, source branch, item, link code and day, with the return types
// POSCSR and POSART counted as negative, so a sale of 5 and a return of 2 give Qty 3. DayKey is
// the date without its slashes, to be compared with the key below. Lines of stock type H are left
// out. The text carries its own alias L, which the rules that splice it in refer to.
#define BRT_DAY_LINES                                                                                                          \
    "(SELECT D.CO, D.SourceBranch, D.StockCode, D.LinkCode, REPLACE(D.TranDate, '/', '') AS DayKey, SUM(CASE WHEN D.TxTp IN " \
    "('POSCSR', 'POSART') THEN -D.Quantity ELSE D.Quantity END) AS Qty, SUM(CASE WHEN D.TxTp IN ('POSCSR', 'POSART') THEN "    \
    "-D.LineTotalExcl ELSE D.LineTotalExcl END) AS Excl FROM DOCDetails D WHERE D.TxTp IN ('POSCSH', 'POSASL', 'POSCSR', "    \
    "'POSART') AND D.StockType <> 'H' GROUP BY D.CO, D.SourceBranch, D.StockCode, D.LinkCode, D.TranDate) L"
// The day of a statistics row in the form of DayKey: Period 202403 and DayNo 5 give '202403' and
// the last two characters of '05', so 20240305, while DayNo 15 gives '015' and then '15'. Without
// the padding the first nine days of a month would match no till line. It needs STKDailyStats
// under the alias S.
#define BRT_STATS_KEY "CONCAT(CAST(S.Period AS varchar(6)), RIGHT(CONCAT('0', CAST(S.DayNo AS varchar(2))), 2))"

// Each query selects the rows that break its rule, so a rule holds when nothing comes back. The
// first two check one match from both sides: the first keeps statistics without till lines,
// counting the missing side as 0, and the second finds till lines without statistics. The small
// tolerances absorb rounding. A dispatch line is measured in single units: an invoice line of 2
// with Units 12 allows up to 24 on one note.
const DemoRule kRules[] = {
    {"statistics that differ from the till lines of their item and day",
     "SELECT S.Branch, S.StockCode, S.Period, S.DayNo FROM STKDailyStats S LEFT OUTER JOIN " BRT_DAY_LINES " ON L.CO = S.CO AND "
     "L.SourceBranch = S.Branch AND L.StockCode = S.StockCode AND L.LinkCode = S.LinkCode AND L.DayKey = " BRT_STATS_KEY
     " WHERE ABS(S.SaleExcl - ISNULL(L.Excl, 0)) > 0.011 OR ABS(S.SaleQty - ISNULL(L.Qty, 0)) > 0.0001"},
    {"till sales of an item and day that no statistics row holds",
     "SELECT L.StockCode, L.DayKey FROM " BRT_DAY_LINES " LEFT OUTER JOIN STKDailyStats S ON S.CO = L.CO AND S.Branch = "
     "L.SourceBranch AND S.StockCode = L.StockCode AND S.LinkCode = L.LinkCode AND " BRT_STATS_KEY " = L.DayKey WHERE S.RecID IS NULL"},
    {"sales movements without their till sale",
     "SELECT X.StockCode, X.RecID FROM STKTxan X WHERE X.TxTp = 'POSSAL' AND X.DrCr = 'C' AND NOT EXISTS (SELECT 1 FROM DOCDetails D WHERE D.CO = "
     "X.CO AND D.Branch = X.Branch AND D.TxTp = 'POSCSH' AND D.DocNo = X.RefNo AND D.StockCode = X.StockCode AND "
     "D.LinkCode = X.LinkCode AND ABS(D.Quantity - X.LinkQty) < 0.0001 AND D.TranDate = X.TranDate)"},
    {"lines whose profit is not their sales less their cost",
     "SELECT DocNo FROM DOCDetails WHERE DocNo LIKE 'M%' AND ABS(Profit - (LineTotalExcl - TotalCostExcl)) > 0.011"},
    // (a note may dispatch part of a line: the rest goes on a later one)
    {"dispatch lines that are not lines of their invoice",
     "SELECT D.DispatchNo FROM DEBDispDet D WHERE D.DocNo <> '' AND NOT EXISTS (SELECT 1 FROM DOCDetails L WHERE L.CO = D.CO AND "
     "L.Branch = D.Branch AND L.TxTp = D.TxTp AND L.DocNo = D.DocNo AND L.StockCode = D.StockCode AND D.Quantity >= 0 AND "
     "D.Quantity < L.Quantity * D.Units + 0.0001)"},
    {"dispatch notes dated before their invoice",
     "SELECT H.DispatchNo FROM DEBDispHdr H INNER JOIN DOCHeader I ON I.CO = H.CO AND I.Branch = H.Branch AND I.TxTp = H.TxTp AND "
     "I.DocNo = H.DocNo WHERE H.DispDate < I.TranDate"},
};

TEST(DemoMovement, SalesStatisticsAndDispatchesHoldTogether) { expectRulesHold(sharedDemoDir(), kRules); }

// Works the other way round from the rules above: here every query has to find at least one row,
// because a report's special case is not exercised by data that lacks it.
TEST(DemoMovement, TheMovementReportsHaveTheirCases) {
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(kRetailDB));
    // The text in what ends the sentence "the retailer has no ...". For transfers, 'C' sorts
    // before 'D', so MIN 'C' and MAX 'D' together mean that the item has both an outgoing and an
    // incoming row, and the count asks for two different warehouses. A negative SaleQty is a day
    // on which returns outweighed sales.
    const struct {
        const char* what;
        const char* sql;
    } present[] = {
        {"an item received and never sold",
         "SELECT M.StockCode FROM STKMaster M WHERE M.CO = '01' AND M.Branch = '01' AND M.StockType = 'N' AND EXISTS (SELECT 1 FROM "
         "STKBalance B WHERE B.CO = M.CO AND B.Branch = M.Branch AND B.StockCode = M.StockCode AND B.Onhand > 0) AND NOT EXISTS "
         "(SELECT 1 FROM DOCDetails D WHERE D.CO = M.CO AND D.SourceBranch = M.Branch AND D.StockCode = M.StockCode)"},
        {"a return on a day without sales of the item",
         "SELECT S.StockCode FROM STKDailyStats S WHERE S.SaleQty < 0"},
        {"items that never moved", "SELECT M.StockCode FROM STKMaster M WHERE M.StockType = 'N' AND NOT EXISTS (SELECT 1 FROM "
                                   "STKTxan X WHERE X.CO = M.CO AND X.Branch = M.Branch AND X.StockCode = M.StockCode)"},
        {"warehouse transfers out and in", "SELECT StockCode FROM STKTxan WHERE TxTp = 'STKWHT' GROUP BY StockCode HAVING "
                                           "COUNT(DISTINCT WH) = 2 AND MIN(DrCr) = 'C' AND MAX(DrCr) = 'D'"},
        {"dispatched packs", "SELECT DispatchNo FROM DEBDispDet WHERE Units > 1"},
        {"virtual-card items at every branch",
         "SELECT StockCode FROM STKMaster WHERE VirtualCard = 'Y' GROUP BY StockCode HAVING COUNT(DISTINCT Branch) = 3"},
        {"rebates on receipts", "SELECT GRVNo FROM STKGRVDetl WHERE RebateCost > 0"},
        {"the global master's departments", "SELECT DeptCode FROM GSMDept"},
    };
    for (const auto& n : present) EXPECT_FALSE(rowsOf(*conn, QLatin1String(n.sql)).isEmpty()) << "the retailer has no " << n.what;
    // The PINs are kept in the secondary database, so they need a connection of their own.
    auto pins = openDemoDatabase(sharedDemoDir(), QLatin1String(kSecondaryDB));
    // Each virtual card needs at least one PIN of status 0 at each of the three branches, the same
    // number of branches that the virtual-card query above counts. One branch without PINs fails
    // even if the others have plenty.
    for (const char* card : kVirtualCards)
        for (const char* branch : {"01", "02", "03"})
            EXPECT_FALSE(rowsOf(*pins, QStringLiteral("SELECT PINNo FROM PinMaster WHERE CO = '01' AND BRANCH = '%1' AND STOCKCODE = '%2' "
                                                      "AND STATUS = '0'")
                                           .arg(QLatin1String(branch), QLatin1String(card)))
                             .isEmpty())
                << card << " has PINs waiting at branch " << branch;
}

}  // namespace
