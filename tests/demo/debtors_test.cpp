// The demo's debtors hold together: every account's balance is the sum of
// its open items, allocations never exceed either side and agree with the
// allocation lines, the aged balance rows add up to the balance of their
// period, and the sales documents agree with the ledger.
#include "demo/support/DemoTestSupport.h"

#include "demo/DemoBuilder.h"
#include "demo/DemoCatalogue.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brt::demo;
using namespace demotest;

namespace {

// Rows that break a rule; each query lists them, so none must come back.
struct Rule {
    const char* what;
    const char* sql;
};
const Rule kRules[] = {
    {"accounts whose balance is not the sum of their open items",
     "SELECT Branch, Account FROM DEBTxan GROUP BY CO, Branch, Account HAVING ABS(SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE "
     "-Amount END) - SUM(CASE WHEN DrCr = 'D' THEN Balance ELSE -Balance END)) > 0.005"},
    {"documents paid beyond their amount or below nothing",
     "SELECT DocNo FROM DEBTxan WHERE PaidAmount > Amount + 0.005 OR PaidAmount < 0 OR ABS(Amount - PaidAmount - Balance) > 0.005"},
    {"documents whose paid amount differs from their allocation lines",
     "SELECT T.DocNo FROM DEBTxan T WHERE ABS(T.PaidAmount - (SELECT ISNULL(SUM(L.Amount), 0) FROM DEBTxanDetail L WHERE "
     "L.CO = T.CO AND L.Branch = T.Branch AND L.Account = T.Account AND L.SourceTxTp = T.TxTp AND L.SourceDocNo = T.DocNo)) > 0.005"},
    {"allocation lines that carry their source's own side",
     "SELECT L.DocNo FROM DEBTxanDetail L INNER JOIN DEBTxan S ON S.CO = L.CO AND S.Branch = L.Branch AND S.TxTp = L.SourceTxTp "
     "AND S.DocNo = L.SourceDocNo WHERE S.DrCr = L.DrCr"},
    {"aged balance rows that do not add up to the balance of their period",
     "SELECT B.Account, B.AP FROM DEBBalance B WHERE ABS(B.DCurr + B.D030 + B.D060 + B.D090 + B.D120 + B.D150 + B.D180 + B.DOver - "
     "(SELECT ISNULL(SUM(CASE WHEN X.DrCr = 'D' THEN X.Amount ELSE -X.Amount END), 0) FROM DEBTxan X WHERE X.CO = B.CO AND "
     "X.Branch = B.Branch AND X.Account = B.Account AND X.AP <= B.AP)) > 0.011"},
    {"current aged balance rows whose open items differ from the open documents",
     "SELECT B.Account FROM DEBBalance B WHERE B.AP = (SELECT MAX(AP) FROM SysAP WHERE CO = B.CO) AND ABS(B.BCurr + B.B030 + B.B060 + "
     "B.B090 + B.B120 + B.B150 + B.B180 + B.BOver - (SELECT ISNULL(SUM(CASE WHEN X.DrCr = 'D' THEN X.Balance ELSE -X.Balance END), 0) "
     "FROM DEBTxan X WHERE X.CO = B.CO AND X.Branch = B.Branch AND X.Account = B.Account)) > 0.011"},
    {"transactions of unknown debtors",
     "SELECT X.Account FROM DEBTxan X WHERE NOT EXISTS (SELECT 1 FROM DEBMaster M WHERE M.CO = X.CO AND M.Branch = X.Branch AND "
     "M.Account = X.Account)"},
    {"transactions outside the periods",
     "SELECT X.DocNo FROM DEBTxan X INNER JOIN SysAP P ON P.CO = X.CO AND P.AP = X.AP WHERE X.TranDate < P.FromDate OR "
     "X.TranDate > P.ToDate"},
    {"debtors in a branch that does not keep debtors",
     "SELECT M.Account FROM DEBMaster M WHERE NOT EXISTS (SELECT 1 FROM SysBRShare S WHERE S.CO = M.CO AND S.SHDEB = M.Branch)"},
    {"debtors with an unknown area, region, route, group, category or CRM manager",
     "SELECT M.Account FROM DEBMaster M WHERE NOT EXISTS (SELECT 1 FROM DEBArea A WHERE A.CO = M.CO AND A.Area = M.Area) OR "
     "NOT EXISTS (SELECT 1 FROM DEBRegion R WHERE R.CO = M.CO AND R.Region = M.Region) OR "
     "(M.Route <> '' AND NOT EXISTS (SELECT 1 FROM DEBRoute R WHERE R.CO = M.CO AND R.Route = M.Route)) OR "
     "NOT EXISTS (SELECT 1 FROM DEBGROUP G WHERE G.CO = M.CO AND G.CustGroup = M.GroupCode) OR "
     "(M.Category <> '' AND NOT EXISTS (SELECT 1 FROM DEBCategory1 C WHERE C.CO = M.CO AND C.Category1 = M.Category)) OR "
     "NOT EXISTS (SELECT 1 FROM DEBCategory2 C WHERE C.CO = M.CO AND C.Category2 = M.Category2) OR "
     "(M.CRMCode <> '' AND NOT EXISTS (SELECT 1 FROM DEBCRMMaster C WHERE C.CO = M.CO AND C.CRMCode = M.CRMCode))"},
    {"debtors whose salesrep is unknown",
     "SELECT M.Account FROM DEBMaster M WHERE NOT EXISTS (SELECT 1 FROM SYSSALESREPS R WHERE R.CO = M.CO AND R.RepCode = M.SalesRep)"},
    {"contacts of unknown debtors",
     "SELECT C.Account FROM DEBContacts C WHERE NOT EXISTS (SELECT 1 FROM DEBMaster M WHERE M.CO = C.CO AND M.Branch = C.Branch AND "
     "M.Account = C.Account)"},
    {"account sales whose ledger amount is not the document's total",
     "SELECT X.DocNo FROM DEBTxan X INNER JOIN DOCHeader H ON H.CO = X.CO AND H.Branch = X.Branch AND H.TxTp = X.TxTp AND "
     "H.DocNo = X.DocNo WHERE X.TxTp IN ('POSASL', 'POSART') AND ABS(H.TotalIncl - X.Amount) > 0.005"},
    {"account sales whose lines do not add up to their total",
     "SELECT H.DocNo FROM DOCHeader H INNER JOIN DEBTxan X ON X.CO = H.CO AND X.Branch = H.Branch AND X.TxTp = H.TxTp AND "
     "X.DocNo = H.DocNo WHERE ABS(H.TotalExcl - (SELECT SUM(D.LineTotalExcl) FROM DOCDetails D WHERE D.CO = H.CO AND "
     "D.Branch = H.Branch AND D.TxTp = H.TxTp AND D.DocNo = H.DocNo)) > 0.005"},
};

void checkRules(const QString& dir) {
    for (const char* db : {kRetailDB, kWholesaleDB}) {
        auto conn = openDemoDatabase(dir, QLatin1String(db));
        for (const Rule& r : kRules) {
            const QStringList bad = rowsOf(*conn, QLatin1String(r.sql));
            EXPECT_TRUE(bad.isEmpty()) << db << ": " << bad.size() << " " << r.what << ", e.g. "
                                       << bad.mid(0, 3).join(" ; ").toStdString();
        }
    }
}

TEST(DemoDebtors, BalancesAllocationsAndAgeBucketsHoldTogether) {
    checkRules(sharedDemoDir());
    // What the debtor reports and look-ups need to show.
    const struct {
        const char* what;
        const char* sql;
    } needs[] = {
        {"accounts in credit",
         "SELECT Account FROM DEBTxan GROUP BY Branch, Account HAVING SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE -Amount END) < 0"},
        {"accounts without transactions",
         "SELECT M.Account FROM DEBMaster M WHERE NOT EXISTS (SELECT 1 FROM DEBTxan X WHERE X.CO = M.CO AND X.Branch = M.Branch AND "
         "X.Account = M.Account)"},
        {"unallocated receipts", "SELECT DocNo FROM DEBTxan WHERE TxTp IN ('DEBPMT', 'DEBPMX') AND PaidAmount = 0"},
        {"part-paid invoices", "SELECT DocNo FROM DEBTxan WHERE DrCr = 'D' AND PaidAmount > 0 AND Balance > 0"},
        {"debts older than six periods", "SELECT Account FROM DEBBalance WHERE DOver > 0"},
        {"payment reversals", "SELECT DocNo FROM DEBTxan WHERE TxTp IN ('DEBPMR', 'DEBPXR')"},
        {"journals made at another branch", "SELECT DocNo FROM DEBTxan WHERE TxTp LIKE 'DEBJ%' AND SourceBranch <> Branch"},
        {"receipts posted after the day they were taken", "SELECT DocNo FROM DEBTxan WHERE TxTp LIKE 'DEBPM%' AND DTODate > TranDate"},
        {"debtors of head office buying at a branch", "SELECT Account FROM DEBMaster WHERE Branch = 'HO' AND DefBranch <> 'HO'"},
        {"deleted debtors", "SELECT Account FROM DEBMaster WHERE Status = 'X'"},
        {"debtors on hold", "SELECT Account FROM DEBMaster WHERE Status = 'H'"},
        {"a name with an apostrophe", "SELECT Account FROM DEBMaster WHERE Name LIKE '%''%'"},
        {"contacts without a cellphone number who want messages", "SELECT Account FROM DEBContacts WHERE CellPhone = '' AND SMSTxans = 'Y'"},
        {"banked and held post-dated cheques",
         "SELECT 1 FROM DEBPDC WHERE STATUS = 'P' AND EXISTS (SELECT 1 FROM DEBPDC U WHERE U.STATUS = 'U')"},
        {"lines sold below cost", "SELECT DocNo FROM DOCDetails WHERE LineTotalExcl < TotalCostExcl"},
        {"lines whose price was changed", "SELECT DocNo FROM DOCDetails WHERE OldPrice <> 0 AND OldPrice <> Price"},
        {"quotations with changed prices", "SELECT DocNo FROM ORDDetails WHERE OldPrice <> Price"},
        {"debtor amendments in the audit trail", "SELECT Account FROM SYSAudit WHERE ModCode = 'DEB'"},
        {"an area whose description holds the list separator", "SELECT Area FROM DEBArea WHERE Description LIKE '% - %'"},
        {"loyalty members sharing a cellphone number",
         "SELECT CellNo FROM POSVIPMembers GROUP BY CellNo HAVING COUNT(*) > 1"},
        {"transaction-SMS templates with their users", "SELECT S.TxTp FROM SysTxanSMS S INNER JOIN SysUserSMS U ON U.CO = S.CO AND "
                                                       "U.Branch = S.Branch AND U.TxTp = S.TxTp AND U.MsgType = S.MsgType"},
    };
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(kRetailDB));
    for (const auto& n : needs) EXPECT_FALSE(rowsOf(*conn, QLatin1String(n.sql)).isEmpty()) << "the retailer has no " << n.what;
    auto wholesale = openDemoDatabase(sharedDemoDir(), QLatin1String(kWholesaleDB));
    EXPECT_FALSE(rowsOf(*wholesale, "SELECT Account FROM DEBTxan WHERE CO = '02' AND Branch = 'HO'").isEmpty())
        << "the wholesaler keeps its debtors at head office";
}

TEST(DemoDebtors, ALargerScaleKeepsTheRules) {
    checkRules(largerDemoDir());
    const char* count = "SELECT COUNT(*) FROM DEBMaster";
    EXPECT_EQ(countOf(largerDemoDir(), count), largerScale() * countOf(sharedDemoDir(), count))
        << "the scale multiplies the debtors";
}

}  // namespace
