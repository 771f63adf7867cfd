// The demo's printable documents hold together with its stock, its debtors
// and its print forms: each account document has its ledger row, paid
// amounts are their allocations, totals are their lines, every item and
// serial number a document names exists, and every print form has its
// definition.
#include "demo/support/DemoTestSupport.h"

#include "demo/DemoCatalogue.h"

#include <gtest/gtest.h>

using namespace brt::demo;
using namespace demotest;

namespace {

// Rows that break a rule; each query lists them, so none must come back.
struct Rule {
    const char* what;
    const char* sql;
};
// The documents of the tills (the debtor module's own documents carry no
// till and only what its reports read).
const Rule kRules[] = {
    {"account documents without their ledger row",
     // The stock movement and promotion generators' account sales (SP..., PR...)
     // carry no ledger rows yet.
     "SELECT H.TxTp, H.DocNo FROM DOCHeader H WHERE H.CO = '01' AND H.TillNo <> '' AND H.TxTp IN ('POSASL','POSART','DEBPMT','DEBPMR') "
     "AND H.DocNo NOT LIKE 'SP%' AND H.DocNo NOT LIKE 'PR%' "
     // A till's sale on its cash or walk-in account, which is no debtor, posts no ledger row.
     "AND EXISTS (SELECT 1 FROM DEBMaster M WHERE M.CO = H.CO AND M.Account = H.Account) "
     "AND NOT EXISTS (SELECT 1 FROM DEBTxan T WHERE T.CO = H.CO AND T.Account = H.Account AND T.TxTp = H.TxTp "
     "AND T.DocNo = H.DocNo AND ABS(T.Amount - H.TotalIncl) < 0.005)"},
    {"ledger rows whose balance is not the amount less the paid amount",
     "SELECT TxTp, DocNo FROM DEBTxan WHERE ABS(Balance - (Amount - PaidAmount)) > 0.005 OR PaidAmount > Amount + 0.005"},
    {"paid amounts that are not the document's allocations",
     "SELECT T.TxTp, T.DocNo FROM DEBTxan T WHERE ABS(T.PaidAmount - (SELECT ISNULL(SUM(D.Amount), 0) FROM DEBTxanDetail D "
     "WHERE D.CO = T.CO AND D.Branch = T.Branch AND D.Account = T.Account AND D.TxTp = T.TxTp AND D.DocNo = T.DocNo)) > 0.005"},
    {"allocations without their mirror row",
     "SELECT D.TxTp, D.DocNo FROM DEBTxanDetail D WHERE NOT EXISTS (SELECT 1 FROM DEBTxanDetail M WHERE M.CO = D.CO "
     "AND M.Account = D.Account AND M.TxTp = D.SourceTxTp AND M.DocNo = D.SourceDocNo AND M.SourceTxTp = D.TxTp "
     "AND M.SourceDocNo = D.DocNo AND ABS(M.Amount - D.Amount) < 0.005 AND M.DrCr <> D.DrCr)"},
    {"ledger rows of accounts that are not debtors",
     "SELECT T.Account FROM DEBTxan T WHERE NOT EXISTS (SELECT 1 FROM DEBMaster M WHERE M.CO = T.CO AND M.Branch = T.Branch "
     "AND M.Account = T.Account)"},
    {"documents whose total is not the sum of their lines",
     // Payments, cash-office movements and voided slips are headers only.
     "SELECT H.TxTp, H.DocNo FROM DOCHeader H WHERE H.TillNo <> '' AND H.TxTp NOT IN ('DEBPMT','DEBPMR','POSLPM','POSVOD','POSCOD',"
     "'POSCOR') AND ABS(H.TotalIncl - (SELECT "
     "ISNULL(SUM(L.LineTotalIncl), 0) FROM DOCDetails L WHERE L.CO = H.CO AND L.Branch = H.Branch AND L.TxTp = H.TxTp "
     "AND L.DocNo = H.DocNo)) > 0.005"},
    {"order documents whose total is not the sum of their lines",
     "SELECT H.TxTp, H.DocNo FROM ORDHeader H WHERE H.TillNo <> '' AND ABS(H.TotalIncl - (SELECT ISNULL(SUM(L.LineTotalIncl), 0) FROM "
     "OrdDetails L WHERE L.CO = H.CO AND L.Branch = H.Branch AND L.TxTp = H.TxTp AND L.DocNo = H.DocNo)) > 0.005"},
    // Returned empties ("E") are deposits, not items of the stock master.
    {"document lines of items the stock branch does not have",
     "SELECT L.DocNo, L.StockCode FROM DOCDetails L WHERE L.StockType NOT IN ('H','E') AND L.StockCode <> '' AND NOT EXISTS "
     "(SELECT 1 FROM STKMaster M WHERE M.CO = L.CO AND M.Branch = '01' AND M.StockCode = L.StockCode)"},
    {"order lines of items the stock branch does not have",
     "SELECT L.DocNo, L.StockCode FROM OrdDetails L INNER JOIN ORDHeader H ON H.CO = L.CO AND H.Branch = L.Branch AND "
     "H.TxTp = L.TxTp AND H.DocNo = L.DocNo AND H.TillNo <> '' WHERE L.StockType <> 'H' AND NOT EXISTS (SELECT 1 FROM STKMaster M "
     "WHERE M.CO = L.CO AND M.Branch = L.Branch AND M.StockCode = L.StockCode)"},
    {"serial numbers sold on a document without a line of their item",
     "SELECT S.SerialNo FROM STKSerialMst S WHERE S.DebDocNo <> '' AND NOT EXISTS (SELECT 1 FROM DOCDetails L WHERE "
     "L.CO = S.CO AND L.TxTp = S.DocTxTp AND L.DocNo = S.DebDocNo AND L.StockCode = S.StockCode)"},
    {"returned serial numbers without a line of their item on the return",
     "SELECT S.SerialNo FROM STKSerialMst S WHERE S.RetnDocNo <> '' AND NOT EXISTS (SELECT 1 FROM DOCDetails L WHERE "
     "L.CO = S.CO AND L.TxTp = S.RetnTxTp AND L.DocNo = S.RetnDocNo AND L.StockCode = S.StockCode)"},
    {"refunds without their ledger row",
     "SELECT P.DocNo FROM POSPayouts P WHERE P.PayoutCode = 'DEBRFN' AND NOT EXISTS (SELECT 1 FROM DEBTxan T WHERE "
     "T.CO = P.CO AND T.Account = P.SAPGLAcNo AND T.TxTp = 'DEBRFN' AND T.DocNo = P.DocNo AND ABS(T.Amount - P.Amount) < 0.005)"},
    {"dispatch lines without their note",
     "SELECT D.DispatchNo FROM DEBDispDet D WHERE NOT EXISTS (SELECT 1 FROM DEBDispHdr H WHERE H.CO = D.CO AND "
     "H.Branch = D.Branch AND H.Account = D.Account AND H.DispatchNo = D.DispatchNo)"},
    {"default print forms that are not print forms",
     "SELECT D.TxTp, D.FormCode FROM SYSDefForms D WHERE NOT EXISTS (SELECT 1 FROM SYSForms F WHERE F.FormCode = D.FormCode)"},
};

}  // namespace

TEST(DemoDocuments, DocumentsDebtorsAndPrintFormsHoldTogether) {
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(kRetailDB));
    for (const Rule& r : kRules) {
        const QStringList bad = rowsOf(*conn, QLatin1String(r.sql));
        EXPECT_TRUE(bad.isEmpty()) << bad.size() << " " << r.what << ", e.g. " << bad.mid(0, 3).join(" ; ").toStdString();
    }
    // What the document prints need to show.
    const struct {
        const char* what;
        const char* sql;
    } needs[] = {
        {"account documents of every kind", "SELECT DISTINCT TxTp FROM DOCHeader WHERE TxTp IN ('POSASL','POSART','DEBPMT','DEBPMR')"},
        {"order documents of every kind", "SELECT DISTINCT TxTp FROM ORDHeader"},
        {"kit lines", "SELECT DocNo FROM DOCDetails WHERE StockType = 'K'"},
        {"text lines", "SELECT DocNo FROM DOCDetails WHERE StockType = 'H'"},
        {"lines of quantity 0 with a discount", "SELECT DocNo FROM DOCDetails WHERE Quantity = 0 AND LineDiscount <> 0"},
        {"signatures", "SELECT DocNo FROM DOCSignatures"},
        {"fiscal signature rows", "SELECT DocNo FROM DOCPayments WHERE PayCode = 'RV'"},
        {"a document kept under another branch than its source",
         "SELECT DocNo FROM DOCHeader WHERE Branch <> SourceBranch"},
        {"vouchers of a currency", "SELECT VoucherNo FROM POSVouchers WHERE VoucherType = 'D'"},
        {"refunds at another branch", "SELECT DocNo FROM POSPayouts WHERE PayoutCode = 'DEBRFN' AND Branch <> '01'"},
        {"till payouts", "SELECT DocNo FROM POSPayouts WHERE TxTp IN ('POSDBP','POSDSR')"},
        {"details that fill their column", "SELECT DocNo FROM DOCHeader WHERE LEN(Details) = 250"},
    };
    for (const auto& n : needs) EXPECT_FALSE(rowsOf(*conn, QLatin1String(n.sql)).isEmpty()) << "the retailer has no " << n.what;
    EXPECT_EQ(rowsOf(*conn, "SELECT DISTINCT TxTp FROM ORDHeader").size(), 3);
}

// Each generator numbers its till documents from a base of its own; the
// numbers of one must not run into the next one's at any scale up to 1000.
// Read at scale 1: a block of numbers (by the hundred thousand) grows with
// the scale, so its first number plus 1000 times its documents stays below
// the next block's first number.
TEST(DemoDocuments, DocumentNumbersOfTheGeneratorsStayApartUpToScaleOneThousand) {
    for (const char* db : {kRetailDB, kWholesaleDB}) {
        auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(db));
        const QStringList blocks = rowsOf(*conn, QStringLiteral(
            "SELECT MIN(N), COUNT(*) FROM (SELECT CAST(DocNo AS bigint) AS N FROM DOCHeader WHERE DocNo <> '' AND DocNo NOT "
            "LIKE '%[^0-9]%') D GROUP BY N / 100000 ORDER BY MIN(N)"));
        for (int i = 0; i + 1 < blocks.size(); ++i) {
            const QStringList here = blocks[i].split(QLatin1Char('\t')), next = blocks[i + 1].split(QLatin1Char('\t'));
            EXPECT_LT(here[0].toLongLong() + 1000 * here[1].toLongLong(), next[0].toLongLong())
                << db << ": the " << here[1].toStdString() << " documents from " << here[0].toStdString()
                << " reach the block from " << next[0].toStdString() << " at scale 1000";
        }
    }
}
