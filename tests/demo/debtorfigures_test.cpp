// What the debtor masters and the debtor transactions keep beside the
// ledger, at scale 1 and at a larger scale: each master's balance is its
// ledger and its current aged balance, its held post-dated cheques are the
// cheques not yet banked (and every aged balance row holds those held at its
// period's end), and each transaction's open balance stands in the age
// bucket of its period, so that an account's transactions age to its
// current open-item buckets.
#include "demo/support/DemoTestSupport.h"

#include <gtest/gtest.h>

using namespace demotest;

namespace {

// The current period of the company of row M (or X, B).
#define DEMO_CURRENT_AP(alias) "(SELECT MAX(P.AP) FROM SysAP P WHERE P.CO = " alias ".CO)"
// The signed sum of a column over the account's transactions X.
#define DEMO_ACCOUNT_SUM(column, alias)                                                                                   \
    "(SELECT ISNULL(SUM(CASE WHEN X.DrCr = 'D' THEN X." column " ELSE -X." column " END), 0) FROM DEBTxan X WHERE X.CO = " \
    alias ".CO AND X.Branch = " alias ".Branch AND X.Account = " alias ".Account)"
// The cheques of the account of row M held at the end of a day: taken by
// then and not banked by then.
#define DEMO_HELD_ON(alias, day)                                                                                           \
    "(SELECT ISNULL(SUM(C.AMOUNT), 0) FROM DEBPDC C WHERE C.CO = " alias ".CO AND C.BRANCH = " alias ".Branch AND C.ACCOUNT = " \
    alias ".Account AND C.TRANDATE <= " day " AND (C.POSTDATE = '' OR C.POSTDATE > " day "))"

const DemoRule kRules[] = {
    {"debtor masters whose balance is not their ledger",
     "SELECT M.Branch, M.Account, M.Balance FROM DEBMaster M WHERE ABS(M.Balance - " DEMO_ACCOUNT_SUM("Amount", "M") ") > 0.005"},
    {"debtor masters whose balance is not their current aged balance",
     "SELECT M.Branch, M.Account, M.Balance FROM DEBMaster M INNER JOIN DEBBalance B ON B.CO = M.CO AND B.Branch = M.Branch AND "
     "B.Account = M.Account AND B.AP = " DEMO_CURRENT_AP("M") " WHERE ABS(M.Balance - (B.DCurr + B.D030 + B.D060 + B.D090 + "
     "B.D120 + B.D150 + B.D180 + B.DOver)) > 0.011"},
    {"debtor masters with a balance and no current aged balance",
     "SELECT M.Branch, M.Account FROM DEBMaster M WHERE M.Balance <> 0 AND NOT EXISTS (SELECT 1 FROM DEBBalance B WHERE B.CO = M.CO "
     "AND B.Branch = M.Branch AND B.Account = M.Account AND B.AP = " DEMO_CURRENT_AP("M") ")"},
    {"debtor masters whose post-dated cheques are not those still held",
     "SELECT M.Branch, M.Account, M.PDCs FROM DEBMaster M WHERE ABS(M.PDCs - (SELECT ISNULL(SUM(C.AMOUNT), 0) FROM DEBPDC C WHERE "
     "C.CO = M.CO AND C.BRANCH = M.Branch AND C.ACCOUNT = M.Account AND C.STATUS = 'U')) > 0.005"},
    {"aged balance rows whose post-dated cheques are not those held at the period's end",
     "SELECT B.Branch, B.Account, B.AP, B.PDC FROM DEBBalance B INNER JOIN SysAP P ON P.CO = B.CO AND P.AP = B.AP WHERE "
     "ABS(B.PDC - " DEMO_HELD_ON("B", "P.ToDate") ") > 0.005"},
    {"debtor transactions whose aged amounts are not their open balance",
     "SELECT X.Account, X.DocNo FROM DEBTxan X WHERE ABS(X.DCURR + X.D030 + X.D060 + X.D090 + X.D120 + X.D150 + X.D180 + X.DOver - "
     "X.Balance) > 0.005"},
    {"debtor transactions with an amount in a bucket that is not their period's age",
     "SELECT X.Account, X.DocNo, X.AP FROM DEBTxan X WHERE (X.DCURR <> 0 AND X.AP <> " DEMO_CURRENT_AP("X") ") OR (X.D030 <> 0 AND "
     "X.AP <> " DEMO_CURRENT_AP("X") " - 1) OR (X.D060 <> 0 AND X.AP <> " DEMO_CURRENT_AP("X") " - 2) OR (X.D090 <> 0 AND X.AP <> "
     DEMO_CURRENT_AP("X") " - 3) OR (X.D120 <> 0 AND X.AP <> " DEMO_CURRENT_AP("X") " - 4) OR (X.D150 <> 0 AND X.AP <> "
     DEMO_CURRENT_AP("X") " - 5) OR (X.D180 <> 0 AND X.AP <> " DEMO_CURRENT_AP("X") " - 6) OR (X.DOver <> 0 AND X.AP >= "
     DEMO_CURRENT_AP("X") " - 6)"},
    {"accounts whose transactions do not age to their current open-item buckets",
     "SELECT B.Branch, B.Account FROM DEBBalance B WHERE B.AP = " DEMO_CURRENT_AP("B") " AND (ABS(B.BCurr - " DEMO_ACCOUNT_SUM(
         "DCURR", "B") ") > 0.011 OR ABS(B.B030 - " DEMO_ACCOUNT_SUM("D030", "B") ") > 0.011 OR ABS(B.B060 - " DEMO_ACCOUNT_SUM("D060", "B")
     ") > 0.011 OR ABS(B.B090 - " DEMO_ACCOUNT_SUM("D090", "B") ") > 0.011 OR ABS(B.B120 - " DEMO_ACCOUNT_SUM("D120", "B") ") > 0.011 OR "
     "ABS(B.B150 - " DEMO_ACCOUNT_SUM("D150", "B") ") > 0.011 OR ABS(B.B180 - " DEMO_ACCOUNT_SUM("D180", "B") ") > 0.011 OR "
     "ABS(B.BOver - " DEMO_ACCOUNT_SUM("DOver", "B") ") > 0.011)"},
};

// The rules would hold on zeros: the demo has the figures they tie.
const DemoRule kCases[] = {
    {"master balance in debit and one in credit",
     "SELECT 1 FROM DEBMaster WHERE Balance > 0 AND EXISTS (SELECT 1 FROM DEBMaster C WHERE C.Balance < 0)"},
    {"master holding post-dated cheques", "SELECT Account FROM DEBMaster WHERE PDCs > 0"},
    {"aged balance of an earlier period holding cheques that were banked since",
     "SELECT B.Account FROM DEBBalance B WHERE B.PDC > 0 AND B.AP < " DEMO_CURRENT_AP("B") " AND EXISTS (SELECT 1 FROM DEBPDC C WHERE "
     "C.CO = B.CO AND C.BRANCH = B.Branch AND C.ACCOUNT = B.Account AND C.STATUS = 'P')"},
    {"open transactions aged in the current period and over six periods back",
     "SELECT 1 FROM DEBTxan WHERE DCURR > 0 AND EXISTS (SELECT 1 FROM DEBTxan O WHERE O.DOver > 0)"},
    {"open credit of an earlier period with its aged amount",
     "SELECT DocNo FROM DEBTxan WHERE DrCr = 'C' AND D030 + D060 + D090 + D120 + D150 + D180 + DOver > 0"},
};

TEST(DemoDebtorFigures, MastersAndTransactionsKeepTheirBalances) {
    expectRulesHold(sharedDemoDir(), kRules);
    expectPresent(sharedDemoDir(), kCases);
    auto wholesale = openDemoDatabase(sharedDemoDir(), QLatin1String(brt::demo::kWholesaleDB));
    EXPECT_FALSE(rowsOf(*wholesale, ruleOf(kCases, "master balance in debit and one in credit")).isEmpty())
        << "the wholesaler's masters hold their balances too";
}

TEST(DemoDebtorFigures, ALargerScaleKeepsThem) { expectRulesHold(largerDemoDir(), kRules); }

}  // namespace
