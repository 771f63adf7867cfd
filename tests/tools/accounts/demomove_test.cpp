// Move to Branch on the demo as it is built: the debtor kept by two
// branches has each of its account sales at branch 01 movable to 02, and
// the move takes the whole of it (the ledger row, its allocations, the
// document and its lines), so the source branch's ledger falls and the
// destination's rises by its amount, both aged balances follow, and the
// account's ledger over both branches is what it was.
#include "support/AccountsFixture.h"

#include "tools/accounts/DebtorStatementActions.h"

namespace {

class DemoMoveToBranch : public AccountsTest {
protected:
    static QString q(const QString& v) { return sg_Quoted(v); }
    static double ledger(const QString& branch, const QString& account) {
        return cents(number("SELECT SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE -Amount END) FROM DEBTxan WHERE CO = '01' AND Branch = " +
                            q(branch) + " AND Account = " + q(account)));
    }
    static double aged(const QString& branch, const QString& account) {
        return cents(number("SELECT DCurr + D030 + D060 + D090 + D120 + D150 + D180 + DOver FROM DEBBalance WHERE CO = '01' AND Branch = " +
                            q(branch) + " AND Account = " + q(account) + " AND AP = 113"));
    }
    // The rows of the document and of its ledger row in a branch.
    static int rowsIn(const QString& branch, const QString& account, const QString& txTp, const QString& docNo) {
        const QString doc = " WHERE CO = '01' AND Branch = " + q(branch) + " AND TxTp = " + q(txTp) + " AND DocNo = " + q(docNo);
        return int(number("SELECT COUNT(*) FROM DOCHeader" + doc) + number("SELECT COUNT(*) FROM DOCDetails" + doc) +
                   number("SELECT COUNT(*) FROM DEBTxan" + doc + " AND Account = " + q(account)) +
                   number("SELECT COUNT(*) FROM DEBTxanDetail WHERE CO = '01' AND Branch = " + q(branch) + " AND Account = " + q(account) +
                          " AND ((TxTp = " + q(txTp) + " AND DocNo = " + q(docNo) + ") OR (SourceTxTp = " + q(txTp) +
                          " AND SourceDocNo = " + q(docNo) + "))"));
    }
};

TEST_F(DemoMoveToBranch, AnAccountSaleOfADebtorOfTwoBranchesMovesWhole) {
    const QStringList both = query("SELECT M.Account FROM DEBMaster M WHERE M.CO = '01' AND M.Branch = '01' AND EXISTS (SELECT 1 FROM "
                                   "DEBMaster O WHERE O.CO = M.CO AND O.Account = M.Account AND O.Branch = '02')");
    ASSERT_FALSE(both.isEmpty()) << "the demo keeps a debtor at two branches";
    const QString account = both.first();
    // Its account sales at branch 01, the oldest (with the most to rebuild)
    // and the newest (of the current period).
    const QStringList sales = query("SELECT RecID, TxTp, DocNo, TranDate, SourceBranch, AP, Amount FROM DEBTxan WHERE CO = '01' AND Branch = "
                                    "'01' AND Account = " + q(account) + " AND TxTp = 'POSASL' ORDER BY AP, RecID");
    ASSERT_GE(sales.size(), 2);
    const double total = cents(ledger("01", account) + ledger("02", account));
    double moved = 0;
    for (const QString& sale : {sales.first(), sales.last()}) {
        const QStringList f = sale.split('|');
        SCOPED_TRACE((f[2] + " of period " + f[5]).toStdString());
        DebtorStatementLine line;
        line.recID = f[0].toInt(), line.txTp = f[1], line.docNo = f[2], line.tranDate = f[3], line.sourceBranch = f[4];
        line.ap = f[5].toInt(), line.debit = f[6].toDouble();
        const int documentRows = rowsIn("01", account, line.txTp, line.docNo);
        ASSERT_GE(documentRows, 3) << "header, lines and ledger row";
        const ToolSession session = acc_ToolSession();
        EXPECT_EQ(dsa_CheckToBranchDocument(session, account, "02", line.txTp, line.docNo), "");
        const double source = ledger("01", account), destination = ledger("02", account);
        const LedgerPlan move = dsa_MoveToBranch(session, account, line, "02");
        ASSERT_FALSE(move.refused()) << move.refusal.toStdString();
        const LedgerOutcome done = acc_ApplyLedgerChange(move.change);
        ASSERT_TRUE(done.applied()) << done.message.toStdString();
        EXPECT_EQ(rowsIn("01", account, line.txTp, line.docNo), 0) << "nothing of it stays behind";
        EXPECT_EQ(rowsIn("02", account, line.txTp, line.docNo), documentRows);
        EXPECT_DOUBLE_EQ(ledger("01", account), cents(source - line.debit));
        EXPECT_DOUBLE_EQ(ledger("02", account), cents(destination + line.debit));
        EXPECT_DOUBLE_EQ(aged("01", account), ledger("01", account)) << "the source branch's aged balance";
        EXPECT_DOUBLE_EQ(aged("02", account), ledger("02", account)) << "the destination's aged balance";
        moved += line.debit;
    }
    EXPECT_DOUBLE_EQ(cents(ledger("01", account) + ledger("02", account)), total);
    EXPECT_DOUBLE_EQ(ledger("02", account), cents(moved));
}

}  // namespace
