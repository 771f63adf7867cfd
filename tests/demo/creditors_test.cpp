// The demo's creditor ledger holds together: each transaction's paid amount
// is what its allocations settle and never more than it, every allocation is
// stored from both sides, each account's aged balance is the sum of its open
// items by age, and invoices and debit notes have the vouchers behind them.
#include "demo/support/DemoTestSupport.h"

#include "demo/DemoBuilder.h"
#include "demo/DemoCatalogue.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brt::demo;
using namespace demotest;

namespace {

// Each entry pairs a description of a breach with a query that selects the rows in breach, so a
// rule holds when its query returns nothing. Sums count credits as plus and debits as minus, and
// 0.001 absorbs rounding. For example, a credit of 100 settled by debits of 60 and 5 sums to -65,
// so PaidAmount must be 65 and Balance 35; without allocations ISNULL makes the sum 0. The aged
// balance rules look only at each company's highest AP, because a transaction's Balance is what is
// open now and can't be compared with an earlier period's buckets.
const DemoRule kRules[] = {
    {"transactions whose paid amount is not what their allocations settle",
     "SELECT T.DocNo, T.TxTp FROM CRDTxans T WHERE ABS(T.PaidAmount - ABS(ISNULL((SELECT SUM(CASE WHEN D.DrCr = 'C' THEN "
     "D.Amount ELSE -D.Amount END) FROM CRDTxanDetails D WHERE D.CO = T.CO AND D.Branch = T.Branch AND D.Account = T.Account "
     "AND D.SourceTxTp = T.TxTp AND D.SourceDocNo = T.DocNo AND D.SourceTxNo = T.TxNo), 0))) > 0.001"},
    {"transactions allocated beyond their amount or below nothing",
     "SELECT DocNo, TxTp FROM CRDTxans WHERE PaidAmount > Amount + 0.001 OR PaidAmount < 0 OR Amount <= 0"},
    {"transactions whose balance is not their amount less what is paid",
     "SELECT DocNo, TxTp FROM CRDTxans WHERE ABS(Balance - (Amount - PaidAmount)) > 0.001"},
    {"allocations without their other side",
     "SELECT D.DocNo, D.SourceDocNo FROM CRDTxanDetails D WHERE NOT EXISTS (SELECT 1 FROM CRDTxanDetails M WHERE M.CO = D.CO "
     "AND M.Account = D.Account AND M.TxTp = D.SourceTxTp AND M.TxNo = D.SourceTxNo AND M.SourceTxNo = D.TxNo AND M.Amount = "
     "D.Amount AND M.DrCr <> D.DrCr)"},
    {"allocations of a transaction that is not in the ledger",
     "SELECT D.DocNo FROM CRDTxanDetails D WHERE NOT EXISTS (SELECT 1 FROM CRDTxans T WHERE T.CO = D.CO AND T.Account = "
     "D.Account AND T.TxTp = D.TxTp AND T.DocNo = D.DocNo AND T.TxNo = D.TxNo)"},
    {"allocations settling a debit against a debit or a credit against a credit",
     "SELECT D.DocNo FROM CRDTxanDetails D INNER JOIN CRDTxans S ON S.CO = D.CO AND S.Account = D.Account AND S.TxNo = "
     "D.SourceTxNo WHERE S.DrCr = D.DrCr"},
    // The audit creditors (AUD...) store differences on purpose; the
    // balance audits' tests check them.
    {"accounts whose aged balance is not the sum of their open items",
     "SELECT B.Account FROM CRDBalances B WHERE B.AP = (SELECT MAX(AP) FROM SysAP WHERE CO = B.CO) AND B.Account NOT LIKE 'AUD%' AND ABS(ISNULL(B.DCurr, 0) + "
     "ISNULL(B.D030, 0) + ISNULL(B.D060, 0) + ISNULL(B.D090, 0) + ISNULL(B.D120, 0) + ISNULL(B.D150, 0) + ISNULL(B.D180, 0) + "
     "ISNULL(B.DOver, 0) - ISNULL((SELECT SUM(CASE WHEN T.DrCr = 'C' THEN T.Balance ELSE -T.Balance END) FROM CRDTxans T WHERE "
     "T.CO = B.CO AND T.Branch = B.Branch AND T.Account = B.Account), 0)) > 0.001"},
    {"current buckets that are not the open items of the current period",
     "SELECT B.Account FROM CRDBalances B WHERE B.AP = (SELECT MAX(AP) FROM SysAP WHERE CO = B.CO) AND B.Account NOT LIKE 'AUD%' AND ABS(ISNULL(B.DCurr, 0) - "
     "ISNULL((SELECT SUM(CASE WHEN T.DrCr = 'C' THEN T.Balance ELSE -T.Balance END) FROM CRDTxans T WHERE T.CO = B.CO AND "
     "T.Branch = B.Branch AND T.Account = B.Account AND T.AP = B.AP), 0)) > 0.001"},
    {"ledger rows of an account that is not a creditor",
     "SELECT T.Account FROM CRDTxans T WHERE NOT EXISTS (SELECT 1 FROM CRDMaster C WHERE C.CO = T.CO AND C.Branch = T.Branch "
     "AND C.Account = T.Account)"},
    {"transactions dated outside their period",
     "SELECT T.DocNo FROM CRDTxans T INNER JOIN SysAP P ON P.CO = T.CO AND P.AP = T.AP WHERE T.TranDate < P.FromDate OR "
     "T.TranDate > P.ToDate"},
    {"invoices or debit notes without the voucher they name",
     "SELECT T.DocNo FROM CRDTxans T WHERE T.GRVNo <> 0 AND T.TxTp IN ('CRDINV', 'CRDDBN') AND NOT EXISTS (SELECT 1 FROM STKGRVHead H WHERE H.CO = T.CO AND "
     "H.Branch = T.SourceBranch AND H.GRVNo = T.GRVNo AND H.Account = T.Account AND H.DocNo = T.BaseDocNo AND H.TxTp = CASE "
     "WHEN T.TxTp = 'CRDINV' THEN 'STKGRV' ELSE 'STKRTD' END)"},
    {"vouchers whose amount is not their transaction's",
     "SELECT H.GRVNo FROM STKGRVHead H INNER JOIN CRDTxans T ON T.CO = H.CO AND T.SourceBranch = H.Branch AND T.GRVNo = H.GRVNo "
     "AND T.Account = H.Account AND T.TxTp = CASE WHEN H.TxTp = 'STKGRV' THEN 'CRDINV' ELSE 'CRDDBN' END WHERE "
     "ABS(H.GRVTotalIncl - T.Amount) > 0.001"},
    {"diary entries completed before they were written",
     "SELECT Account FROM CRDDiary WHERE CompletedDate <> '' AND CompletedDate < DiaryDate"},
};

// Both tests go through here, so the normal and the larger data answer to the same table and a
// rule added to kRules covers both.
void checkRules(const QString& dir) { expectRulesHold(dir, kRules); }

// The rules alone would also pass on an empty ledger, since a query for breaches finds none there.
// The second half therefore asks for rows that must exist, so that the reports have something to
// show and the rules something to check.
TEST(DemoCreditors, TheLedgerAllocationsAndAgedBalancesHoldTogether) {
    checkRules(sharedDemoDir());
    // The rules take the whole demo directory, but the cases below are asked of the retail
    // database alone, over this one connection.
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(kRetailDB));
    // What the creditor reports need to show.
    const struct {
        // Completes the failure message "the retailer has no ...", so it has to read as a noun
        // phrase for the missing case.
        const char* what;
        // Must return no row when the case is missing, because only emptiness is tested. A bare
        // SELECT COUNT(*) would return one row holding 0 and pass regardless; cases that depend on
        // a count use GROUP BY with HAVING instead, as the one for two vouchers under one document
        // does.
        const char* sql;
    } needs[] = {
        {"open invoices", "SELECT DocNo FROM CRDTxans WHERE TxTp = 'CRDINV' AND Balance > 0"},
        {"settled invoices", "SELECT DocNo FROM CRDTxans WHERE TxTp = 'CRDINV' AND Balance = 0"},
        {"a payment with an unallocated rest", "SELECT DocNo FROM CRDTxans WHERE TxTp = 'CRDPMT' AND Balance > 0"},
        {"debit journals in dispute", "SELECT DocNo FROM CRDTxans WHERE TxTp = 'CRDJDR' AND Balance > 0"},
        {"settled credit journals", "SELECT DocNo FROM CRDTxans WHERE TxTp = 'CRDJCR' AND Balance = 0"},
        {"discounts on their invoice",
         "SELECT D.DocNo FROM CRDTxans D INNER JOIN CRDTxans I ON I.CO = D.CO AND I.DocNo = D.DocNo AND I.TxTp = 'CRDINV' WHERE "
         "D.TxTp = 'CRDDIS'"},
        {"a discount on no invoice",
         "SELECT D.DocNo FROM CRDTxans D WHERE D.TxTp = 'CRDDIS' AND NOT EXISTS (SELECT 1 FROM CRDTxans I WHERE I.CO = D.CO AND "
         "I.DocNo = D.DocNo AND I.TxTp = 'CRDINV')"},
        {"reversals of discounts, claims and rebates",
         "SELECT TxTp FROM CRDTxans WHERE TxTp IN ('CRDDRV', 'CRDCLR', 'CRDRRV') GROUP BY TxTp HAVING COUNT(*) > 0"},
        {"debit notes of supplier returns", "SELECT DocNo FROM CRDTxans WHERE TxTp = 'CRDDBN' AND GRVNo <> 0"},
        {"two vouchers under one supplier document",
         "SELECT DocNo FROM STKGRVHead WHERE TxTp = 'STKGRV' GROUP BY CO, Branch, Account, DocNo HAVING COUNT(*) > 1"},
        {"a payment whose base document is a supplier return",
         "SELECT T.DocNo FROM CRDTxans T INNER JOIN STKGRVHead H ON H.CO = T.CO AND H.Branch = T.SourceBranch AND H.DocNo = "
         "T.BaseDocNo AND H.TxTp = 'STKRTD' WHERE T.TxTp = 'CRDPMT'"},
        {"an account with items older than sixty days", "SELECT Account FROM CRDBalances WHERE D090 <> 0 OR D120 <> 0 OR D180 <> 0"},
        {"transactions of several trading branches",
         "SELECT SourceBranch FROM CRDTxans WHERE SourceBranch IN ('01', '02', '03') GROUP BY SourceBranch"},
        {"bank account changes", "SELECT Account FROM SYSAudit WHERE ModCode = 'CRD' AND FormCode = 'BANK' AND FieldName = 'BankAccNo'"},
        {"master amendments", "SELECT FieldDesc FROM SYSAudit WHERE ModCode = 'CRD' AND FormCode = 'CRD001' GROUP BY FieldDesc"},
        {"a consolidation account", "SELECT Account FROM CRDMaster WHERE Consolidate = 'Y'"},
        {"head buyers of the head-office branch records",
         "SELECT I.Account FROM CRDBranchInfo I INNER JOIN CRDBUYERS B ON B.CO = I.CO AND B.BuyerCode = I.Buyer AND B.BuyerType = "
         "'H' WHERE I.Branch = 'HO'"},
    };
    // EXPECT rather than ASSERT lets the loop run on after a failure, so one run names all the
    // missing cases.
    for (const auto& n : needs) EXPECT_FALSE(rowsOf(*conn, QLatin1String(n.sql)).isEmpty()) << "the retailer has no " << n.what;
    // Grouping gives one row for each distinct type, so the size is the number of types and not of
    // transactions. The match is exact: a type that disappears and a type newly added to the demo
    // both fail here, and the latter needs the 11 raised.
    EXPECT_EQ(rowsOf(*conn, "SELECT TxTp FROM CRDTxans GROUP BY TxTp").size(), 11) << "every creditor transaction type";
    // The CASE folds all completion dates into one group and the empty ones into another. Two rows
    // therefore mean both kinds exist; a diary with only open entries would give one row, whatever
    // its count.
    EXPECT_EQ(rowsOf(*conn, "SELECT COUNT(*) FROM CRDDiary GROUP BY CASE WHEN CompletedDate = '' THEN 0 ELSE 1 END").size(), 2)
        << "open and completed diary entries";
    // The accounts the lookup tests read keep their empty 60-day bucket.
    EXPECT_EQ(rowsOf(*conn, "SELECT 1 FROM CRDBalances WHERE Account = 'CAP001' AND D060 IS NULL").size(), 1);
}

// Scaling must add whole, consistent sets of transactions, so this test checks the rules first and
// the volume after.
TEST(DemoCreditors, ALargerScaleKeepsTheRules) {
    // More rows bring more chances for keys to collide. If two transactions shared company,
    // branch, account, type, document and number, the first rule would add up the allocations of
    // both for each of them and report a paid amount that differs.
    checkRules(largerDemoDir());
    // The few rows planted for the audit reports do not scale.
    const char* count = "SELECT COUNT(*) FROM CRDTxans WHERE TxTp = 'CRDINV' AND Account NOT LIKE 'AUD%' AND Account <> 'REB001'";
    // The same query runs on both directories and the match is exact. At a scale of 3, 200
    // ordinary invoices must become 600; had 5 planted ones been counted too, the larger demo
    // would hold 605 against an expected 615.
    EXPECT_EQ(countOf(largerDemoDir(), count), largerScale() * countOf(sharedDemoDir(), count))
        << "the scale multiplies the invoices";
}

}  // namespace
