// Move to Branch on the demo as it is built: the debtor kept by two
// branches has each of its account sales at branch 01 movable to 02, and
// the move takes the whole of it (the ledger row, its allocations, the
// document and its lines), so the source branch's ledger falls and the
// destination's rises by its amount, each branch's master balance and aged
// balance rows follow, and the account's ledger over both branches is what
// it was. A move whose destination master went meanwhile moves nothing.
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
    static double master(const QString& branch, const QString& account) {
        return cents(number("SELECT Balance FROM DEBMaster WHERE CO = '01' AND Branch = " + q(branch) + " AND Account = " + q(account)));
    }
    // The aged balance rows of a branch from period `from` on whose buckets
    // are not the branch's ledger up to their period, or that are missing
    // from the branch's first transaction on.
    static QStringList agedOffTheLedger(const QString& branch, const QString& account, int from) {
        return query("SELECT P.AP, B.DCurr + B.D030 + B.D060 + B.D090 + B.D120 + B.D150 + B.D180 + B.DOver, (SELECT SUM(CASE WHEN "
                     "X.DrCr = 'D' THEN X.Amount ELSE -X.Amount END) FROM DEBTxan X WHERE X.CO = P.CO AND X.Branch = " + q(branch) +
                     " AND X.Account = " + q(account) + " AND X.AP <= P.AP) AS Ledger FROM SysAP P LEFT JOIN DEBBalance B ON B.CO = P.CO "
                     "AND B.Branch = " + q(branch) + " AND B.Account = " + q(account) + " AND B.AP = P.AP WHERE P.CO = '01' AND P.AP >= " +
                     QString::number(from) + " AND P.AP <= 113 AND ((B.RecID IS NULL AND P.AP >= (SELECT MIN(F.AP) FROM DEBTxan F WHERE F.CO = P.CO AND F.Branch = " + q(branch) +
                     " AND F.Account = " + q(account) + ")) OR ABS(B.DCurr + B.D030 + B.D060 + B.D090 + B.D120 + "
                     "B.D150 + B.D180 + B.DOver - ISNULL((SELECT SUM(CASE WHEN X.DrCr = 'D' THEN X.Amount ELSE -X.Amount END) FROM DEBTxan X "
                     "WHERE X.CO = P.CO AND X.Branch = " + q(branch) + " AND X.Account = " + q(account) + " AND X.AP <= P.AP), 0)) > 0.005)");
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
    for (const char* branch : {"01", "02"}) ASSERT_DOUBLE_EQ(master(branch, account), ledger(branch, account)) << "the demo's master at " << branch;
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
        for (const char* branch : {"01", "02"}) {
            EXPECT_DOUBLE_EQ(master(branch, account), ledger(branch, account)) << "the master at " << branch << " is not its ledger";
            EXPECT_EQ(agedOffTheLedger(branch, account, line.ap), QStringList()) << "aged balance rows at " << branch << " (period|buckets|ledger)";
        }
        moved += line.debit;
    }
    EXPECT_DOUBLE_EQ(cents(ledger("01", account) + ledger("02", account)), total);
    EXPECT_DOUBLE_EQ(ledger("02", account), cents(moved));
}

// The move is one change: when the destination's master is gone by the time
// it is applied (another user deleted it after the check), nothing of the
// document, its ledger row or either master's balance has moved.
TEST_F(DemoMoveToBranch, AMoveWhoseDestinationMasterWentMovesNothing) {
    const QStringList sale = query("SELECT RecID, TxTp, DocNo, TranDate, SourceBranch, AP, Amount FROM DEBTxan WHERE CO = '01' AND Branch = "
                                   "'01' AND Account = 'OBR001' AND TxTp = 'POSASL' ORDER BY AP DESC, RecID");
    ASSERT_FALSE(sale.isEmpty());
    const QStringList f = sale.first().split('|');
    DebtorStatementLine line;
    line.recID = f[0].toInt(), line.txTp = f[1], line.docNo = f[2], line.tranDate = f[3], line.sourceBranch = f[4];
    line.ap = f[5].toInt(), line.debit = f[6].toDouble();
    const ToolSession session = acc_ToolSession();
    ASSERT_EQ(dsa_CheckToBranchDocument(session, "OBR001", "02", line.txTp, line.docNo), "");
    const LedgerPlan move = dsa_MoveToBranch(session, "OBR001", line, "02");
    ASSERT_FALSE(move.refused());
    gData.Brantel.Execute("DELETE FROM DEBMaster WHERE CO = '01' AND Branch = '02' AND Account = 'OBR001'");
    const auto state = [&] {
        return query("SELECT Branch, Balance FROM DEBMaster WHERE CO = '01' AND Account = 'OBR001' ORDER BY Branch") +
               query("SELECT Branch, Amount FROM DEBTxan WHERE CO = '01' AND Account = 'OBR001' AND DocNo = " + q(line.docNo)) +
               query("SELECT Branch, COUNT(*) FROM DOCDetails WHERE CO = '01' AND TxTp = 'POSASL' AND DocNo = " + q(line.docNo) +
                     " GROUP BY Branch") +
               query("SELECT Branch, AP, DCurr, D030, DOver FROM DEBBalance WHERE CO = '01' AND Account = 'OBR001' ORDER BY Branch, AP");
    };
    const QStringList before = state();
    const LedgerOutcome done = acc_ApplyLedgerChange(move.change);
    EXPECT_FALSE(done.applied());
    EXPECT_EQ(done.message, "Debtor Account: OBR001 Does NOT EXIST in Branch: 02");
    EXPECT_EQ(state(), before);
}

}  // namespace
