// What the session and the combos offer is there with rows behind it: each
// price code of the company's list has prices, each branch names a default
// price code (BRANCH 6) that has prices, the branch categories the forms
// offer are categories of branches, every document and movement type is in
// the company's type list; and the rows the coming packages read: till
// account sales to real debtors with their ledger rows and allocations,
// and creditor claim reasons and rebate codes with their short names and
// ledger accounts.
#include "demo/support/DemoTestSupport.h"

#include "demo/DemoCatalogue.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace demotest;

namespace {

const DemoRule kSession[] = {
    {"price codes of the company's list without prices",
     "SELECT P.PriceCode FROM SysPrices P WHERE NOT EXISTS (SELECT 1 FROM STKPrice S WHERE S.CO = P.CO AND S.PriceCode = "
     "P.PriceCode)"},
    {"prices of a code the company's list does not hold",
     "SELECT DISTINCT S.PriceCode FROM STKPrice S WHERE NOT EXISTS (SELECT 1 FROM SysPrices P WHERE P.CO = S.CO AND "
     "P.PriceCode = S.PriceCode)"},
    {"branches without a default price code that has prices",
     "SELECT B.Branch FROM SysBranch B WHERE NOT EXISTS (SELECT 1 FROM SYSParameter P WHERE P.CO = B.CO AND P.Branch = "
     "B.Branch AND P.ModCode = '' AND P.UserCode = '' AND P.ParamNo = 6 AND EXISTS (SELECT 1 FROM STKPrice S WHERE S.CO = "
     "P.CO AND S.PriceCode = P.ParamValue))"},
    {"documents of a type the company's type list does not hold",
     "SELECT DISTINCT TxTp FROM DOCHeader WHERE TxTp NOT IN (SELECT TxTp FROM SysTxTp)"},
    {"movements of a type the company's type list does not hold",
     "SELECT DISTINCT TxTp FROM STKTxan WHERE TxTp NOT IN (SELECT TxTp FROM SysTxTp)"},
    // ---- what the coming packages read ----
    {"till account sales to an account that is no debtor",
     "SELECT H.DocNo FROM DOCHeader H WHERE H.TxTp IN ('POSASL', 'POSART') AND H.TillNo <> '' AND NOT EXISTS (SELECT 1 FROM "
     "DEBMaster M WHERE M.CO = H.CO AND M.Account = H.Account)"},
    {"till account sales without their ledger row",
     "SELECT H.DocNo FROM DOCHeader H WHERE H.TxTp IN ('POSASL', 'POSART') AND H.TillNo <> '' AND NOT EXISTS (SELECT 1 FROM "
     "DEBTxan X WHERE X.CO = H.CO AND X.Account = H.Account AND X.TxTp = H.TxTp AND X.DocNo = H.DocNo)"},
    {"claim reasons or rebate codes without their short name or ledger account",
     "SELECT ClaimCode FROM CRDCLAIMRSN WHERE ShortName = '' OR GLAcNo = '' UNION ALL SELECT RebateCode FROM CRDRebateCode "
     "WHERE ShortName = '' OR GLAcNo = ''"},
};

const DemoRule kPresent[] = {
    {"till account sales at a cash-up, settled by allocations",
     "SELECT H.DocNo FROM DOCHeader H INNER JOIN DEBTxan X ON X.CO = H.CO AND X.Account = H.Account AND X.TxTp = H.TxTp AND "
     "X.DocNo = H.DocNo WHERE H.TxTp = 'POSASL' AND H.TillNo <> '' AND H.CashupNo <> '' AND EXISTS (SELECT 1 FROM "
     "DEBTxanDetail A WHERE A.CO = X.CO AND A.Account = X.Account AND A.TxTp = X.TxTp AND A.DocNo = X.DocNo)"},
    {"till account returns", "SELECT DocNo FROM DOCHeader WHERE TxTp = 'POSART' AND TillNo <> ''"},
    {"claim reasons", "SELECT ClaimCode FROM CRDCLAIMRSN"},
    {"rebate codes", "SELECT RebateCode FROM CRDRebateCode"},
};

}  // namespace

TEST(DemoSession, CodesOfferedHaveRowsBehindThem) {
    sharedDemo();
    expectRulesHold(sharedDemoDir(), kSession);
    auto retail = openDemoDatabase(sharedDemoDir(), QLatin1String(brt::demo::kRetailDB));
    for (const DemoRule& r : kPresent) EXPECT_FALSE(rowsOf(*retail, QLatin1String(r.sql)).isEmpty()) << "no " << r.what;
}

TEST(DemoSession, EachBranchCategoryTheFormsOfferIsABranchsCategory) {
    sharedDemo();
    QSet<QString> categories;
    for (const char* db : {brt::demo::kRetailDB, brt::demo::kWholesaleDB}) {
        auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(db));
        for (const QString& c : rowsOf(*conn, QStringLiteral("SELECT DISTINCT BranchCategory FROM SysBranch"))) categories << c;
    }
    // Head office, the branch that may switch, and the store kinds of the
    // sales analyses' branch category.
    for (const char* c : {"H", "T", "C", "D", "E"}) EXPECT_TRUE(categories.contains(QLatin1String(c))) << c;
}

TEST(DemoSession, TheBranchesDefaultPriceCodes) {
    sharedDemo();
    auto retail = openDemoDatabase(sharedDemoDir(), QLatin1String(brt::demo::kRetailDB));
    EXPECT_EQ(rowsOf(*retail, QStringLiteral("SELECT Branch, ParamValue FROM SYSParameter WHERE CO = '01' AND ModCode = '' AND "
                                             "UserCode = '' AND ParamNo = 6 ORDER BY Branch")),
              (QStringList{"01\tP1", "02\tP2", "03\tRETL", "HO\tRETL"}));
    // A branch's own price code covers the items the branch prices.
    EXPECT_EQ(rowsOf(*retail, QStringLiteral("SELECT DISTINCT R.Branch FROM STKPrice R WHERE R.CO = '01' AND R.PriceCode = 'RETL' "
                                             "AND R.Branch IN ('01', '02') AND NOT EXISTS (SELECT 1 FROM STKPrice P WHERE P.CO = "
                                             "R.CO AND P.Branch = R.Branch AND P.StockCode = R.StockCode AND P.LinkCode = "
                                             "R.LinkCode AND P.PriceCode = CASE R.Branch WHEN '01' THEN 'P1' ELSE 'P2' END)")),
              QStringList());
}
