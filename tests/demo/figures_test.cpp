// The demo's figures agree with each other, at scale 1 and at a larger
// scale: every document, line, movement and posting carries the period of
// its date; a document's header is the sum of its lines and its tenders pay
// it, every sold item line carries its cost, every line's and voucher's VAT
// is the rate of its code on its date times its taxable amount, each till
// document is in its till's cash-up of its day, each till's cash-up (the
// open one too) expects what its slips took and records the difference from
// what was declared, every ledger posting balances, each debtor's and
// creditor's transaction is whole on its trace and posts the VAT it
// carries, and the creditors' and the debtors' control accounts are their
// open items.
#include "demo/support/DemoTestSupport.h"

#include <gtest/gtest.h>

using namespace demotest;

namespace {

// Per document, the sums of the lines a header totals: every line but the
// payment and text lines (H).
#define DEMO_LINE_SUMS                                                                                                  \
    "(SELECT CO, Branch, TxTp, DocNo, SUM(LineTotalExcl) AS Excl, SUM(LineVAT) AS VAT, SUM(LineTotalIncl) AS Incl, "    \
    "SUM(TotalCostExcl) AS Cost, SUM(Profit) AS Profit FROM DOCDetails WHERE StockType <> 'H' GROUP BY CO, Branch, TxTp, " \
    "DocNo) L ON L.CO = H.CO AND L.Branch = H.Branch AND L.TxTp = H.TxTp AND L.DocNo = H.DocNo"
#define DEMO_TENDERS(h)                                                                                                   \
    "(" h ".Cash + " h ".Cheques + " h ".CreditCards + " h ".Vouchers + " h ".Transfers + " h ".TenderAmount1 + " h \
    ".TenderAmount2 + " h ".TenderAmount3 + " h ".TenderAmount4)"
// The rate of a VAT code on a date.
#define DEMO_RATE(code, date)                                                                                         \
    "(SELECT MAX(T.TaxRate) FROM SysTax T WHERE T.TaxCode = " code " AND T.FromDate <= " date " AND (T.ToDate = '' OR " \
    "T.ToDate >= " date "))"
// Sales and returns, on account and at the tills.
#define DEMO_SALES "('POSCSH', 'POSCSR', 'POSASL', 'POSART')"
// What each cash-up's slips took on their day: cash and card payments from
// sales and laybye payments in, returns and disbursements out.
#define DEMO_TAKEN(column) "SUM(CASE WHEN TxTp IN ('POSCSR', 'POSART', 'POSCOD') THEN -" column " ELSE " column " END)"
#define DEMO_SLIPS_TOOK                                                                                                   \
    "(SELECT CO, SourceBranch, TillNo, CashupNo, TranDate, " DEMO_TAKEN("Cash") " AS Cash, " DEMO_TAKEN("CreditCards")   \
    " AS Cards FROM DOCHeader WHERE CashupNo <> '' GROUP BY CO, SourceBranch, TillNo, CashupNo, TranDate) S"
#define DEMO_CASHUP_SLIPS                                                                                               \
    "POSTillHistory C LEFT OUTER JOIN " DEMO_SLIPS_TOOK " ON S.CO = C.CO AND S.SourceBranch = C.Branch AND S.TillNo = " \
    "C.TillNo AND S.CashupNo = CAST(C.CashupNo AS nvarchar(20)) AND S.TranDate = C.CashupDate"

// What the tills ring up, and the till (T its master, C its cash-up) of a
// document H.
#define DEMO_TILL_DOCS "('POSCSH', 'POSCSR', 'POSASL', 'POSART', 'POSLPM', 'POSVOD', 'POSCOD', 'POSCOR', 'POSWLD')"
#define DEMO_TILL_OF(t) t ".CO = H.CO AND " t ".Branch = H.SourceBranch AND " t ".TillNo = H.TillNo"

// The sum of what over the lines G of transaction T's trace that are T's
// own (its type and document) and meet also.
#define DEMO_OWN_LINES(what, also)                                                                                      \
    "ISNULL((SELECT SUM(" what ") FROM GLGAccTxans G WHERE G.CO = T.CO AND G.GLTrace = T.GLTrace AND G.TxTp = T.TxTp AND " \
    "G.DocNo = T.DocNo" also "), 0)"
// A line G's amount on the side opposite transaction T's.
#define DEMO_AGAINST_T "CASE WHEN T.DrCr = 'D' THEN G.Credit - G.Debit ELSE G.Debit - G.Credit END"
// The VAT posted on the trace of transaction T to the company's VAT account
// "GLG" paramNo, on the side opposite T's.
#define DEMO_POSTED_VAT(paramNo)                                                                                     \
    DEMO_OWN_LINES(DEMO_AGAINST_T, " AND G.GLAccNo = (SELECT MIN(P.ParamValue) FROM SYSParameter P WHERE P.CO = T.CO AND " \
                                   "P.ModCode = 'GLG' AND P.ParamNo = " paramNo ")")

// The rows of a table whose period is not the company's period holding their
// date (a row dated before the company's periods keeps its own).
#define DEMO_OUT_OF_PERIOD(table, date)                                                                                  \
    "SELECT X.AP, X." date " FROM " table " X WHERE X.AP = 0 OR EXISTS (SELECT 1 FROM SysAP P WHERE P.CO = X.CO AND X." date \
    " BETWEEN P.FromDate AND P.ToDate AND P.AP <> X.AP)"

const DemoRule kFigures[] = {
    // ---- periods ----
    {"documents without the period of their date", DEMO_OUT_OF_PERIOD("DOCHeader", "TranDate")},
    {"document lines without their document's period",
     "SELECT D.DocNo, D.AP FROM DOCDetails D INNER JOIN DOCHeader H ON H.CO = D.CO AND H.Branch = D.Branch AND H.TxTp = D.TxTp "
     "AND H.DocNo = D.DocNo WHERE D.AP <> H.AP"},
    {"stock documents without the period of their date", DEMO_OUT_OF_PERIOD("STKDocHdr", "TranDate")},
    {"stock movements without the period of their date", DEMO_OUT_OF_PERIOD("STKTxan", "TxDate")},
    {"debtor transactions without the period of their date", DEMO_OUT_OF_PERIOD("DEBTxan", "TranDate")},
    {"creditor transactions without the period of their date", DEMO_OUT_OF_PERIOD("CRDTxans", "TranDate")},
    {"ledger postings without the period of their date", DEMO_OUT_OF_PERIOD("GLGAccTxans", "TranDate")},
    // ---- documents ----
    {"documents whose totals are not the sums of their lines",
     "SELECT H.TxTp, H.DocNo FROM DOCHeader H INNER JOIN " DEMO_LINE_SUMS " WHERE ABS(H.TotalExcl - L.Excl) > 0.011 OR "
     "ABS(H.TotalVAT - L.VAT) > 0.011 OR ABS(H.TotalIncl - L.Incl) > 0.011 OR ABS(H.TotalCostExcl - L.Cost) > 0.011 OR "
     "ABS(H.Profit - L.Profit) > 0.011"},
    {"documents whose total is not their total without VAT and their VAT",
     "SELECT TxTp, DocNo FROM DOCHeader WHERE ABS(TotalIncl - TotalExcl - TotalVAT) > 0.011"},
    // A slip of agreed figures (status W or M) is paid its agreed total.
    {"slips whose tenders do not pay their total",
     "SELECT H.TxTp, H.DocNo FROM DOCHeader H WHERE H.TxTp IN ('POSCSH', 'POSCSR', 'POSLPM') AND ABS(" DEMO_TENDERS("H")
     " + H.RoundingDown - H.RoundingUp - CASE WHEN H.Status IN ('W', 'M') THEN H.ManTotal ELSE "
     "H.TotalIncl END) > 0.011"},
    {"slips whose tendered amount less change is not their tenders",
     "SELECT H.TxTp, H.DocNo FROM DOCHeader H WHERE ABS(H.Tendered - H.TenderChange - " DEMO_TENDERS("H") ") > 0.011"},
    {"payment lines that are not what was tendered",
     "SELECT H.TxTp, H.DocNo FROM DOCHeader H INNER JOIN (SELECT CO, Branch, TxTp, DocNo, SUM(Amount) AS Paid FROM "
     "DOCPayments GROUP BY CO, Branch, TxTp, DocNo) P ON P.CO = H.CO AND P.Branch = H.Branch AND P.TxTp = H.TxTp AND "
     "P.DocNo = H.DocNo WHERE ABS(H.Tendered - P.Paid) > 0.011"},
    {"till lines not on their document's side (sales debit, returns credit)",
     "SELECT TxTp, DocNo, [LineNo] FROM DOCDetails WHERE (TxTp IN ('POSCSH', 'POSASL') AND DrCr <> 'D') OR (TxTp IN ('POSCSR', "
     "'POSART') AND DrCr <> 'C')"},
    {"stock lines sold without their cost",
     "SELECT TxTp, DocNo, StockCode FROM DOCDetails WHERE TxTp IN " DEMO_SALES " AND StockType IN ('N', 'P', 'C', 'K') AND "
     "(CostExcl <= 0 OR ABS(TotalCostExcl - ROUND(CostExcl * Quantity, 2)) > 0.011)"},
    {"lines whose profit is not their sales less their cost",
     "SELECT TxTp, DocNo, [LineNo] FROM DOCDetails WHERE TxTp IN " DEMO_SALES " AND StockType <> 'H' AND ABS(Profit - "
     "(LineTotalExcl - TotalCostExcl)) > 0.011"},
    // ---- VAT ----
    {"lines whose rate is not their code's on their date",
     "SELECT TxTp, DocNo, [LineNo] FROM DOCDetails WHERE TxTp IN " DEMO_SALES " AND StockType <> 'H' AND (VATRate IS NULL OR "
     "ISNULL(" DEMO_RATE("VATCode", "TranDate") ", -1) <> VATRate)"},
    {"lines whose VAT is not their rate times their taxable amount",
     "SELECT TxTp, DocNo, [LineNo] FROM DOCDetails WHERE TxTp IN " DEMO_SALES " AND StockType <> 'H' AND (ABS(LineVAT - "
     "ROUND(LineTotalExcl * VATRate / 100, 2)) > 0.011 OR ABS(LineTotalIncl - LineTotalExcl - LineVAT) > 0.011)"},
    {"goods received whose input VAT is not the rate of their date times their value",
     "SELECT G.GRVNo FROM STKGRVHead G WHERE G.DocTotalIncl <> 0 AND (ABS(G.DocTax - ROUND(G.DocTotalExcl * "
     DEMO_RATE("'S'", "G.GRVDate") " / 100, 2)) > 0.011 OR ABS(G.DocTotalIncl - G.DocTotalExcl - G.DocTax) > 0.011)"},
    // ---- tills ----
    {"cash-ups that expect other cash than their slips took",
     "SELECT C.Branch, C.TillNo, C.CashupNo FROM " DEMO_CASHUP_SLIPS " WHERE ABS(C.ExpectedCash - ISNULL(S.Cash, 0)) > 0.005"},
    {"cash-ups that expect other card payments than their slips took",
     "SELECT C.Branch, C.TillNo, C.CashupNo FROM " DEMO_CASHUP_SLIPS " WHERE ABS(C.ExpectedCards - ISNULL(S.Cards, 0)) > 0.005"},
    {"open cash-ups that hold other takings than today's slips of theirs",
     "SELECT T.Branch, T.TillNo, T.CashupNo FROM POSTillMaster T LEFT OUTER JOIN " DEMO_SLIPS_TOOK " ON S.CO = T.CO AND "
     "S.SourceBranch = T.Branch AND S.TillNo = T.TillNo AND S.CashupNo = CAST(T.CashupNo AS nvarchar(20)) AND S.TranDate = "
     "T.DTODate WHERE T.CashupNo <> 0 AND (ABS(T.Cash - ISNULL(S.Cash, 0)) > 0.005 OR ABS(T.CreditCards - ISNULL(S.Cards, 0)) > "
     "0.005)"},
    // A pick-up hands over what the till holds: no more cash than its float
    // and its takings, no more cards or vouchers than it took.
    {"cash-ups whose pick-ups take more than the till held",
     "SELECT P.Branch, P.TillNo, P.CashupNo FROM (SELECT CO, Branch, TillNo, CashupNo, SUM(Cash) AS Cash, SUM(CreditCards) AS "
     "Cards, SUM(Vouchers) AS Vouchers FROM POSTillPickups GROUP BY CO, Branch, TillNo, CashupNo) P LEFT OUTER JOIN "
     "POSTillHistory H ON H.CO = P.CO AND H.Branch = P.Branch AND H.TillNo = P.TillNo AND H.CashupNo = P.CashupNo LEFT OUTER "
     "JOIN POSTillMaster T ON T.CO = P.CO AND T.Branch = P.Branch AND T.TillNo = P.TillNo AND T.CashupNo = P.CashupNo WHERE "
     "P.Cash > ISNULL(H.OpenFloat + H.Cash, 0) + ISNULL(T.OpenFloat + T.Cash, 0) + 0.005 OR P.Cards > ISNULL(H.CreditCards, 0) + "
     "ISNULL(T.CreditCards, 0) + 0.005 OR P.Vouchers > ISNULL(H.Vouchers, 0) + ISNULL(T.Vouchers, 0) + 0.005"},
    // A document of a type the tills ring up, or rung up at a till, of a
    // branch with tills names one of them and, from its till's first
    // cash-up on, the cash-up of that till and day (today the till's open
    // one); a number it carries is one of them.
    {"till documents without their till or cash-up",
     "SELECT H.SourceBranch, H.TxTp, H.DocNo FROM DOCHeader H WHERE (H.TxTp IN " DEMO_TILL_DOCS " OR H.TillNo <> '') AND EXISTS (SELECT 1 FROM "
     "POSTillMaster B WHERE B.CO = H.CO AND B.Branch = H.SourceBranch) AND (NOT EXISTS (SELECT 1 FROM POSTillMaster T WHERE "
     DEMO_TILL_OF("T") ") OR ((H.CashupNo <> '' OR H.TranDate >= (SELECT MIN(C.CashupDate) FROM POSTillHistory C WHERE "
     DEMO_TILL_OF("C") ")) AND NOT EXISTS (SELECT 1 FROM POSTillHistory C WHERE " DEMO_TILL_OF("C") " AND C.CashupDate = "
     "H.TranDate AND CAST(C.CashupNo AS nvarchar(20)) = H.CashupNo) AND NOT EXISTS (SELECT 1 FROM POSTillMaster T WHERE "
     DEMO_TILL_OF("T") " AND T.CashupNo <> 0 AND T.DTODate = H.TranDate AND CAST(T.CashupNo AS nvarchar(20)) = H.CashupNo)))"},
    {"cash-ups whose over or under is not what was declared against what was expected",
     "SELECT Branch, TillNo, CashupNo FROM POSTillHistory WHERE ABS(OverUnder - (DeclaredCash - ExpectedCash + "
     "DeclaredCards - ExpectedCards)) > 0.005"},
    // ---- ledger ----
    // One account for each thing the ledger keeps: a second "Debtors
    // Control" or "VAT Output" leaves a reader two balances for one.
    {"postings on accounts their company's chart does not hold",
     "SELECT G.CO, G.GLAccNo, G.TxTp, G.DocNo FROM GLGAccTxans G WHERE G.CO IN (SELECT CO FROM SysCompany) AND NOT EXISTS (SELECT "
     "1 FROM GLGAccMaster A WHERE A.CO = G.CO AND A.GLAccNo = G.GLAccNo)"},
    {"ledger accounts named as another account of their company",
     "SELECT CO, GLAccNo FROM GLGAccMaster A WHERE EXISTS (SELECT 1 FROM GLGAccMaster B WHERE B.CO = A.CO AND B.GLAccNo <> "
     "A.GLAccNo AND B.Description = A.Description) ORDER BY CO, GLAccNo"},
    {"postings whose debits and credits differ",
     "SELECT CO, GLTrace FROM GLGAccTxans GROUP BY CO, GLTrace HAVING ABS(SUM(Debit) - SUM(Credit)) > 0.005"},
    // The creditors' control account (8100) is their ledger: every
    // transaction posted, the account's credits less debits their open items.
    {"creditor transactions without their posting",
     "SELECT T.TxTp, T.DocNo FROM CRDTxans T WHERE NOT EXISTS (SELECT 1 FROM GLGAccTxans G WHERE G.CO = T.CO AND G.GLTrace = "
     "T.GLTrace AND G.GLAccNo = '8100' AND ABS(G.Debit + G.Credit - T.Amount) < 0.005)"},
    {"companies whose creditors' control account is not their creditors' open items",
     "SELECT C.CO FROM (SELECT CO, SUM(CASE WHEN DrCr = 'C' THEN Balance ELSE -Balance END) AS OpenItems FROM CRDTxans GROUP BY "
     "CO) C LEFT OUTER JOIN (SELECT CO, SUM(Credit - Debit) AS Control FROM GLGAccTxans WHERE GLAccNo = '8100' GROUP BY CO) G "
     "ON G.CO = C.CO WHERE ABS(C.OpenItems - ISNULL(G.Control, 0)) > 0.005"},
    // The debtors' control account (8000) the same, on the debit side:
    // every debtor transaction posted (journals too), the account's debits
    // less credits their open items.
    {"debtor transactions without their posting",
     "SELECT T.TxTp, T.DocNo FROM DEBTxan T WHERE T.GLTrace = 0 OR NOT EXISTS (SELECT 1 FROM GLGAccTxans G WHERE G.CO = "
     "T.CO AND G.GLTrace = T.GLTrace AND G.GLAccNo = '8000' AND G.TxTp = T.TxTp AND G.DocNo = T.DocNo AND ABS(CASE WHEN "
     "T.DrCr = 'D' THEN G.Debit ELSE G.Credit END - T.Amount) < 0.005)"},
    {"companies whose debtors' control account is not their debtors' open items",
     "SELECT C.CO FROM (SELECT CO, SUM(CASE WHEN DrCr = 'D' THEN Balance ELSE -Balance END) AS OpenItems FROM DEBTxan GROUP BY "
     "CO) C LEFT OUTER JOIN (SELECT CO, SUM(Debit - Credit) AS Control FROM GLGAccTxans WHERE GLAccNo = '8000' GROUP BY CO) G "
     "ON G.CO = C.CO WHERE ABS(C.OpenItems - ISNULL(G.Control, 0)) > 0.005"},
    // A debtor's or creditor's transaction is whole on its trace (a trace of
    // the creditors may hold two): its own lines net to zero.
    {"transactions whose lines on their trace do not net to zero",
     "SELECT 'DEB', T.TxTp, T.DocNo FROM DEBTxan T WHERE T.GLTrace > 0 AND ABS(" DEMO_OWN_LINES("G.Debit - G.Credit", "") ") > 0.005 "
     "UNION ALL SELECT 'CRD', T.TxTp, T.DocNo FROM CRDTxans T WHERE T.GLTrace > 0 AND ABS(" DEMO_OWN_LINES("G.Debit - G.Credit", "")
     ") > 0.005"},
    // A trace is one posting: a debtor transaction's trace holds its lines
    // alone, a creditor transaction's the lines of its ledger's transactions
    // on that trace (a batch of invoices), whatever the scale.
    {"transactions whose trace holds the lines of other postings",
     "SELECT 'DEB', T.TxTp, T.DocNo FROM DEBTxan T WHERE T.GLTrace > 0 AND EXISTS (SELECT 1 FROM GLGAccTxans G WHERE G.CO = T.CO "
     "AND G.GLTrace = T.GLTrace AND (G.TxTp <> T.TxTp OR G.DocNo <> T.DocNo)) UNION ALL SELECT 'CRD', T.TxTp, T.DocNo FROM "
     "CRDTxans T WHERE T.GLTrace > 0 AND EXISTS (SELECT 1 FROM GLGAccTxans G WHERE G.CO = T.CO AND G.GLTrace = T.GLTrace AND NOT "
     "EXISTS (SELECT 1 FROM CRDTxans C WHERE C.CO = G.CO AND C.GLTrace = G.GLTrace AND C.TxTp = G.TxTp AND C.DocNo = G.DocNo))"},
    // An account sale or return posts its document's total without VAT to
    // sales, an income account ("I"), on the side opposite its control line.
    {"account sales and returns whose trace does not post their document's total without VAT to sales",
     "SELECT T.TxTp, T.DocNo FROM DEBTxan T INNER JOIN DOCHeader H ON H.CO = T.CO AND H.Branch = T.Branch AND H.TxTp = T.TxTp "
     "AND H.DocNo = T.DocNo WHERE T.TxTp IN ('POSASL', 'POSART') AND ABS(H.TotalExcl - " DEMO_OWN_LINES(
         DEMO_AGAINST_T, " AND G.GLAccNo IN (SELECT A.GLAccNo FROM GLGAccMaster A WHERE A.CO = T.CO AND A.AccType = 'I')") ") > 0.005"},
    // The VAT a debtor or creditor transaction carries is on its trace, on
    // the side opposite its control line, in the company's output VAT
    // account ("GLG" 2) for debtors and its input VAT account ("GLG" 1) for
    // creditors; a transaction without VAT has no VAT line.
    {"transactions whose trace does not post the VAT they carry",
     "SELECT 'DEB', T.TxTp, T.DocNo FROM DEBTxan T WHERE T.GLTrace > 0 AND ABS(T.VATAmount - " DEMO_POSTED_VAT("2") ") > 0.005 "
     "UNION ALL SELECT 'CRD', T.TxTp, T.DocNo FROM CRDTxans T WHERE T.GLTrace > 0 AND ABS(T.VATAmount - " DEMO_POSTED_VAT("1")
     ") > 0.005"},
};

// The rules find what they look for: the demo has these.
const DemoRule kPresent[] = {
    {"till slips with tenders", "SELECT DocNo FROM DOCHeader WHERE TxTp = 'POSCSH' AND Tendered > 0"},
    {"cash-ups with an over or under", "SELECT CashupNo FROM POSTillHistory WHERE OverUnder <> 0"},
    {"lines at two VAT rates", "SELECT CO FROM DOCDetails WHERE StockType <> 'H' GROUP BY CO HAVING COUNT(DISTINCT "
                               "VATRate) > 1"},
    {"postings", "SELECT GLTrace FROM GLGAccTxans"},
    {"debtor postings", "SELECT GLTrace FROM GLGAccTxans WHERE GLAccNo = '8000'"},
    {"debtor journals posted", "SELECT GLTrace FROM GLGAccTxans WHERE GLAccNo = '4900' AND TxTp LIKE 'DEBJ%'"},
    {"account sales and returns with their output VAT posted",
     "SELECT 1 FROM GLGAccTxans WHERE GLAccNo = '9510' AND TxTp IN ('POSASL', 'POSART') HAVING COUNT(DISTINCT DrCr) = 2"},
    {"creditor invoices and debit notes with their input VAT posted",
     "SELECT 1 FROM GLGAccTxans WHERE GLAccNo = '9500' AND TxTp IN ('CRDINV', 'CRDDBN') HAVING COUNT(DISTINCT DrCr) = 2"},
    {"debtor journals with their output VAT posted", "SELECT 1 FROM GLGAccTxans WHERE GLAccNo = '9510' AND TxTp LIKE 'DEBJ%'"},
};

// The first transaction of table meeting where, and the line of its trace
// in account that is its own.
#define DEMO_FIRST(table, where) "(SELECT MIN(RecID) FROM " table " WHERE " where ")"
#define DEMO_LINE_OF(table, where, account)                                                                              \
    "(SELECT MIN(G.RecID) FROM GLGAccTxans G INNER JOIN " table " T ON T.CO = G.CO AND T.GLTrace = G.GLTrace AND T.TxTp = " \
    "G.TxTp AND T.DocNo = G.DocNo WHERE T.RecID = " DEMO_FIRST(table, where) " AND G.GLAccNo = '" account "')"

// The columns of the first transaction of table meeting where.
QStringList firstOf(brt::db::Connection& conn, const char* columns, const char* table, const char* where) {
    return rowsOf(conn, QStringLiteral("SELECT %1 FROM %2 WHERE RecID = %3")
                            .arg(QLatin1String(columns), QLatin1String(table),
                                 QStringLiteral(DEMO_FIRST("%1", "%2")).arg(QLatin1String(table), QLatin1String(where))));
}

// The statement of the figures rule named what.
QLatin1String rule(const char* what) { return ruleOf(kFigures, what); }

}  // namespace

TEST(DemoFigures, AgreeAtScaleOne) {
    sharedDemo();
    expectRulesHold(sharedDemoDir(), kFigures);
    expectPresent(sharedDemoDir(), kPresent);
}

TEST(DemoFigures, AgreeAtALargerScale) {
    expectRulesHold(largerDemoDir(), kFigures);
    expectPresent(largerDemoDir(), kPresent);
}

// The debtors' ledger rules find what they look for: a transaction whose
// control line is gone, and open items that moved without a posting.
TEST(DemoFigures, TheDebtorLedgerRulesFindAMissingPostingAndOpenItemsOffTheControl) {
    sharedDemo();
    const QLatin1String unposted = rule("debtor transactions without their posting");
    const QLatin1String control = rule("companies whose debtors' control account is not their debtors' open items");
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(brt::demo::kRetailDB));
    ASSERT_TRUE(rowsOf(*conn, unposted).isEmpty());
    ASSERT_TRUE(rowsOf(*conn, control).isEmpty());

    conn->beginTransaction();
    conn->execute(QStringLiteral("DELETE FROM GLGAccTxans WHERE RecID = (SELECT MIN(G.RecID) FROM GLGAccTxans G INNER JOIN "
                                 "DEBTxan T ON T.CO = G.CO AND T.GLTrace = G.GLTrace WHERE G.GLAccNo = '8000' AND T.TxTp = "
                                 "'DEBJCR')"));
    EXPECT_EQ(rowsOf(*conn, unposted).size(), 1) << "a journal without its control line";
    EXPECT_EQ(rowsOf(*conn, control), QStringList{QStringLiteral("01")});
    conn->rollback();

    conn->beginTransaction();
    conn->execute(QStringLiteral("UPDATE DEBTxan SET Balance = Balance + 10 WHERE RecID = (SELECT MIN(RecID) FROM DEBTxan WHERE "
                                 "DrCr = 'D' AND Balance > 0)"));
    EXPECT_TRUE(rowsOf(*conn, unposted).isEmpty());
    EXPECT_EQ(rowsOf(*conn, control), QStringList{QStringLiteral("01")});
    conn->rollback();
}

TEST(DemoFigures, TheChartRulesFindAPostingOffTheChartAndASecondAccountOfOneName) {
    sharedDemo();
    const QLatin1String named = rule("ledger accounts named as another account of their company");
    const QLatin1String unknown = rule("postings on accounts their company's chart does not hold");
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(brt::demo::kRetailDB));
    ASSERT_TRUE(rowsOf(*conn, unknown).isEmpty()) << "another company's journal counts against its own chart only";
    conn->beginTransaction();
    conn->execute(QStringLiteral("DELETE FROM GLGAccMaster WHERE CO = '01' AND GLAccNo = '4950'"));
    const QStringList off = rowsOf(*conn, unknown);
    EXPECT_FALSE(off.isEmpty());
    for (const QString& r : off) EXPECT_TRUE(r.startsWith(QStringLiteral("01\t4950\tINT\t"))) << r.toStdString();
    conn->rollback();

    conn->beginTransaction();
    conn->execute(QStringLiteral("INSERT INTO GLGAccMaster (CO, GLAccNo, Description, AllowJnls, ControlAcc) VALUES ('01', '1200', "
                                 "'Debtors Control', 'N', 'Y'), ('01', '9600', 'VAT Output', 'N', 'N')"));
    EXPECT_EQ(rowsOf(*conn, named), (QStringList{QStringLiteral("01\t1200"), QStringLiteral("01\t8000"), QStringLiteral("01\t9510"),
                                                QStringLiteral("01\t9600")}));
    conn->rollback();
}

// The VAT rule finds each way a trace can fail the VAT of its transaction:
// the VAT line gone, on the wrong side or in the other ledger's VAT
// account, a transaction's VAT changed without its posting, and a VAT line
// on a payment, which carries none. Each fault is found on its transaction
// alone.
TEST(DemoFigures, TheVatRuleFindsATraceThatDoesNotPostItsTransactionsVat) {
    sharedDemo();
    const QLatin1String vat = rule("transactions whose trace does not post the VAT they carry");
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(brt::demo::kRetailDB));
    ASSERT_TRUE(rowsOf(*conn, vat).isEmpty());

    // The transaction each fault is planted on, and the fault.
    const struct {
        const char *fault, *table, *where, *plant;
    } cases[] = {
        {"an account sale's VAT line gone", "DEBTxan", "TxTp = 'POSASL' AND VATAmount <> 0",
         "DELETE FROM GLGAccTxans WHERE RecID = " DEMO_LINE_OF("DEBTxan", "TxTp = 'POSASL' AND VATAmount <> 0", "9510")},
        {"an account return's VAT line on the sale's side", "DEBTxan", "TxTp = 'POSART' AND VATAmount <> 0",
         "UPDATE GLGAccTxans SET Credit = Debit, Debit = 0, DrCr = 'C' WHERE RecID = "
         DEMO_LINE_OF("DEBTxan", "TxTp = 'POSART' AND VATAmount <> 0", "9510")},
        {"a creditor invoice's VAT in the output account", "CRDTxans", "TxTp = 'CRDINV' AND VATAmount <> 0",
         "UPDATE GLGAccTxans SET GLAccNo = '9510' WHERE RecID = "
         DEMO_LINE_OF("CRDTxans", "TxTp = 'CRDINV' AND VATAmount <> 0", "9500")},
        {"a debit note's VAT a cent short", "CRDTxans", "TxTp = 'CRDDBN' AND VATAmount <> 0",
         "UPDATE GLGAccTxans SET Credit = Credit - 0.01, Amount = Amount - 0.01 WHERE RecID = "
         DEMO_LINE_OF("CRDTxans", "TxTp = 'CRDDBN' AND VATAmount <> 0", "9500")},
        {"a debtor journal's VAT changed without its posting", "DEBTxan", "TxTp = 'DEBJDR' AND VATAmount <> 0",
         "UPDATE DEBTxan SET VATAmount = VATAmount + 1 WHERE RecID = " DEMO_FIRST("DEBTxan", "TxTp = 'DEBJDR' AND VATAmount <> 0")},
        {"a VAT line on a creditor payment", "CRDTxans", "TxTp = 'CRDPMT'",
         "INSERT INTO GLGAccTxans (CO, GLTrace, TxTp, DocNo, GLAccNo, Debit, Credit, DrCr, Amount) SELECT CO, GLTrace, TxTp, "
         "DocNo, '9500', 15, 0, 'D', 15 FROM CRDTxans WHERE RecID = " DEMO_FIRST("CRDTxans", "TxTp = 'CRDPMT'")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const QStringList planted = firstOf(*conn, "TxTp, DocNo", c.table, c.where);
        ASSERT_EQ(planted.size(), 1) << "the demo has no such transaction";
        conn->beginTransaction();
        conn->execute(QLatin1String(c.plant));
        const QString ledger = QLatin1String(c.table) == QLatin1String("DEBTxan") ? QStringLiteral("DEB") : QStringLiteral("CRD");
        EXPECT_EQ(rowsOf(*conn, vat), QStringList{ledger + QLatin1Char('\t') + planted.front()});
        conn->rollback();
    }
}

// The posting rules find a transaction that is not whole on its trace, by
// its trace and by the transaction: an account sale's sales line at the
// total with VAT (the posting before VAT was posted), an account return's
// VAT line gone, a receipt's bank line a cent short, a creditor invoice's
// purchases line at its total with VAT and a creditor payment's bank line on
// the control's side. The sales rule finds a sale whose sales line went to
// the bank, which leaves the trace whole.
TEST(DemoFigures, ThePostingRulesFindATransactionThatIsNotWholeOnItsTrace) {
    sharedDemo();
    const QLatin1String traces = rule("postings whose debits and credits differ");
    const QLatin1String own = rule("transactions whose lines on their trace do not net to zero");
    const QLatin1String sales =
        rule("account sales and returns whose trace does not post their document's total without VAT to sales");
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(brt::demo::kRetailDB));
    for (const QLatin1String& r : {traces, own, sales}) ASSERT_TRUE(rowsOf(*conn, r).isEmpty()) << r.data();

    // The transaction each fault is planted on, the fault, and whether it
    // unbalances the trace and whether it takes the sale off sales.
#define DEMO_POS_VAT "TxTp = 'POSASL' AND VATAmount <> 0"
#define DEMO_CRD_VAT "TxTp = 'CRDINV' AND VATAmount <> 0"
    const struct {
        const char *fault, *table, *where, *plant;
        bool unbalanced, offSales;
    } cases[] = {
        {"an account sale's sales line at its total with VAT", "DEBTxan", DEMO_POS_VAT,
         "UPDATE GLGAccTxans SET Credit = Credit + (SELECT VATAmount FROM DEBTxan WHERE RecID = " DEMO_FIRST("DEBTxan", DEMO_POS_VAT)
         "), Amount = Amount + (SELECT VATAmount FROM DEBTxan WHERE RecID = " DEMO_FIRST("DEBTxan", DEMO_POS_VAT) ") WHERE RecID = "
         DEMO_LINE_OF("DEBTxan", DEMO_POS_VAT, "4000"), true, true},
        {"an account return's VAT line gone", "DEBTxan", "TxTp = 'POSART' AND VATAmount <> 0",
         "DELETE FROM GLGAccTxans WHERE RecID = " DEMO_LINE_OF("DEBTxan", "TxTp = 'POSART' AND VATAmount <> 0", "9510"), true, false},
        {"a receipt's bank line a cent short", "DEBTxan", "TxTp = 'DEBPMT'",
         "UPDATE GLGAccTxans SET Debit = Debit - 0.01, Amount = Amount - 0.01 WHERE RecID = "
         DEMO_LINE_OF("DEBTxan", "TxTp = 'DEBPMT'", "8400"), true, false},
        {"a creditor invoice's purchases line at its total with VAT", "CRDTxans", DEMO_CRD_VAT,
         "UPDATE GLGAccTxans SET Debit = Debit + (SELECT VATAmount FROM CRDTxans WHERE RecID = " DEMO_FIRST("CRDTxans", DEMO_CRD_VAT)
         "), Amount = Amount + (SELECT VATAmount FROM CRDTxans WHERE RecID = " DEMO_FIRST("CRDTxans", DEMO_CRD_VAT) ") WHERE RecID = "
         DEMO_LINE_OF("CRDTxans", DEMO_CRD_VAT, "5000"), true, false},
        {"a creditor payment's bank line on the control's side", "CRDTxans", "TxTp = 'CRDPMT'",
         "UPDATE GLGAccTxans SET Debit = Credit, Credit = 0, DrCr = 'D' WHERE RecID = " DEMO_LINE_OF("CRDTxans", "TxTp = 'CRDPMT'", "8400"),
         true, false},
        {"an account sale's sales line in the bank", "DEBTxan", DEMO_POS_VAT,
         "UPDATE GLGAccTxans SET GLAccNo = '1000' WHERE RecID = " DEMO_LINE_OF("DEBTxan", DEMO_POS_VAT, "4000"), false, true},
    };
#undef DEMO_POS_VAT
#undef DEMO_CRD_VAT
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const QStringList planted = firstOf(*conn, "CO, GLTrace, TxTp, DocNo", c.table, c.where);
        ASSERT_EQ(planted.size(), 1) << "the demo has no such transaction";
        const QStringList t = planted.front().split(QLatin1Char('\t'));
        const QString ledger = QLatin1String(c.table) == QLatin1String("DEBTxan") ? QStringLiteral("DEB") : QStringLiteral("CRD");
        const auto found = [](bool yes, const QString& row) { return yes ? QStringList{row} : QStringList{}; };
        conn->beginTransaction();
        conn->execute(QLatin1String(c.plant));
        EXPECT_EQ(rowsOf(*conn, traces), found(c.unbalanced, t[0] + QLatin1Char('\t') + t[1]));
        EXPECT_EQ(rowsOf(*conn, own), found(c.unbalanced, QStringList{ledger, t[2], t[3]}.join(QLatin1Char('\t'))));
        EXPECT_EQ(rowsOf(*conn, sales), found(c.offSales, t[2] + QLatin1Char('\t') + t[3]));
        conn->rollback();
    }
}

// The trace rule finds a trace that holds two postings, which leaves every
// trace balanced: a journal numbered as an account sale's trace, and a
// receipt's lines numbered as a creditor payment's trace. Each is found on
// the transaction whose trace it joined.
TEST(DemoFigures, TheTraceRuleFindsATraceThatHoldsAnotherPosting) {
    sharedDemo();
    const QLatin1String shared = rule("transactions whose trace holds the lines of other postings");
    const QLatin1String traces = rule("postings whose debits and credits differ");
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(brt::demo::kRetailDB));
    ASSERT_TRUE(rowsOf(*conn, shared).isEmpty());

    const struct {
        const char *fault, *ledger, *table, *where, *plant;
    } cases[] = {
        {"a journal numbered as an account sale's trace", "DEB", "DEBTxan", "TxTp = 'POSASL'",
         "UPDATE GLGAccTxans SET GLTrace = (SELECT GLTrace FROM DEBTxan WHERE RecID = " DEMO_FIRST("DEBTxan", "TxTp = 'POSASL'")
         ") WHERE CO = '01' AND GLTrace = (SELECT MIN(GLTrace) FROM GLGAccTxans WHERE CO = '01' AND TxTp = 'GLGJNL')"},
        {"a receipt's lines numbered as a creditor payment's trace", "CRD", "CRDTxans", "TxTp = 'CRDPMT'",
         "UPDATE GLGAccTxans SET GLTrace = (SELECT GLTrace FROM CRDTxans WHERE RecID = " DEMO_FIRST("CRDTxans", "TxTp = 'CRDPMT'")
         ") WHERE CO = '01' AND GLTrace = (SELECT GLTrace FROM DEBTxan WHERE RecID = " DEMO_FIRST("DEBTxan", "TxTp = 'DEBPMT'") ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const QStringList joined = firstOf(*conn, "TxTp, DocNo", c.table, c.where);
        ASSERT_EQ(joined.size(), 1) << "the demo has no such transaction";
        conn->beginTransaction();
        conn->execute(QLatin1String(c.plant));
        EXPECT_TRUE(rowsOf(*conn, traces).isEmpty());
        EXPECT_EQ(rowsOf(*conn, shared), QStringList{QLatin1String(c.ledger) + QLatin1Char('\t') + joined.front()});
        conn->rollback();
    }
}

// The till rules find a slip rung up at no till, one left out of its
// cash-up, one in another day's cash-up and a payment on account at a till
// left out of it, and let a slip older than its till's cash-ups be; the
// open cash-up's takings differ from a changed slip of today's.
TEST(DemoFigures, TheTillRulesFindASlipOutsideItsTillsCashupOfItsDay) {
    sharedDemo();
    const QLatin1String till = rule("till documents without their till or cash-up");
    const QLatin1String open = rule("open cash-ups that hold other takings than today's slips of theirs");
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(brt::demo::kRetailDB));
    ASSERT_TRUE(rowsOf(*conn, till).isEmpty());
    ASSERT_TRUE(rowsOf(*conn, open).isEmpty());
    const QString slip = QStringLiteral("RecID = (SELECT MIN(RecID) FROM DOCHeader WHERE TxTp = %1 AND CashupNo <> '' AND %2)");
    const QString today = QStringLiteral("TranDate = (SELECT MAX(DTODate) FROM POSTillMaster)");
    const QString closed = QStringLiteral("TillNo <> '' AND NOT ") + today;
    const struct {
        const char* what;
        const char* set;
        const char* type;
        QString which;
        int inTill, inOpen;
    } cases[] = {
        {"a slip of no till", "TillNo = ''", "'POSCSH'", closed, 1, 0},
        {"a slip of no cash-up", "CashupNo = ''", "'POSCSH'", closed, 1, 0},
        {"a slip in the cash-up of the day before", "CashupNo = CAST(CAST(CashupNo AS int) - 1 AS nvarchar(20))", "'POSCSH'",
         closed + QStringLiteral(" AND CAST(CashupNo AS int) % 10000 > 1"), 1, 0},
        {"a slip of an unknown till", "TillNo = '09'", "'POSCSH'", closed, 1, 0},
        {"a slip older than its till's cash-ups, of none", "CashupNo = '', TranDate = '2000/01/03'", "'POSCSH'", closed, 0, 0},
        {"a payment on account at a till, of no cash-up", "CashupNo = ''", "'DEBPMT'", QStringLiteral("TillNo <> ''"), 1, 0},
        {"today's slip taking more cash", "Cash = Cash + 10", "'POSCSH'", today + QStringLiteral(" AND Cash > 0"), 0, 1},
        {"today's slip taking more by card", "CreditCards = CreditCards + 10", "'POSCSH'", today, 0, 1},
        {"a closed cash-up's slip taking more cash", "Cash = Cash + 10", "'POSCSH'", closed, 0, 0},
    };
    for (const auto& c : cases) {
        conn->beginTransaction();
        conn->execute(QStringLiteral("UPDATE DOCHeader SET %1 WHERE ").arg(QLatin1String(c.set)) +
                      slip.arg(QLatin1String(c.type), c.which));
        EXPECT_EQ(rowsOf(*conn, till).size(), c.inTill) << c.what;
        EXPECT_EQ(rowsOf(*conn, open).size(), c.inOpen) << c.what;
        conn->rollback();
    }
}

// A pick-up takes what its till held: the rule finds one that took more,
// open or closed, cash, cards or vouchers, and leaves the others.
TEST(DemoFigures, ThePickupRuleFindsAPickupOfMoreThanTheTillHeld) {
    sharedDemo();
    const QLatin1String more = rule("cash-ups whose pick-ups take more than the till held");
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(brt::demo::kRetailDB));
    ASSERT_TRUE(rowsOf(*conn, more).isEmpty());
    const QString today = QStringLiteral("PickUpDate = (SELECT MAX(DTODate) FROM POSTillMaster)");
    const struct {
        const char *what, *set;
        QString which;
    } cases[] = {
        {"today's cash beyond float and takings", "Cash = Cash + 100000", today},
        {"today's cards beyond the card takings", "CreditCards = CreditCards + 1", today},
        {"a closed cash-up's cash beyond float and takings", "Cash = Cash + 100000", QStringLiteral("NOT ") + today},
        {"a closed cash-up's vouchers beyond the vouchers taken", "Vouchers = Vouchers + 1", QStringLiteral("NOT ") + today},
    };
    for (const auto& c : cases) {
        conn->beginTransaction();
        conn->execute(QStringLiteral("UPDATE POSTillPickups SET %1 WHERE RecID = (SELECT MIN(RecID) FROM POSTillPickups WHERE %2)")
                          .arg(QLatin1String(c.set), c.which));
        EXPECT_EQ(rowsOf(*conn, more).size(), 1) << c.what;
        conn->rollback();
    }
}
