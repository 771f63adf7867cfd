// What the statements show, read without a window: the lines of a period
// range, the open items whatever their period and one type only, for a
// debtor and a creditor account of the demo, against plain queries; and the
// session's branch, not the log-in's globals, chooses the rows.
#include "support/AccountsFixture.h"

#include "tools/accounts/LedgerReads.h"

namespace {

// Checks the functions that read the debtor and creditor statements against plain SQL on the same
// ledger tables. The tests take the account with the most rows in the demo, build a session and a
// filter, and compare the RecID lists, the transaction types or the first period with what the
// query gives. The tables are only read, so the tests need no order among themselves.
class LedgerReads : public AccountsTest {
protected:
    // Gives the ids as strings in row order, the same shape query() returns, so one comparison
    // covers both which rows came and their order.
    static QStringList recIDs(const brt::db::ResultSet& rs) {
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) out << rs.value(r, QStringLiteral("RecID")).toString();
        return out;
    }
};

TEST_F(LedgerReads, StatementLinesByFilter) {
    const QString debtor = query("SELECT Account FROM DEBTxan WHERE CO = '01' AND Branch = '01' GROUP BY Account ORDER BY COUNT(*) DESC").value(0);
    const QString creditor = query("SELECT Account FROM CRDTxans WHERE CO = '01' AND Branch = 'HO' GROUP BY Account ORDER BY COUNT(*) DESC").value(0);
    ASSERT_FALSE(debtor.isEmpty());
    ASSERT_FALSE(creditor.isEmpty());
    // Every case runs on both ledgers, and its SQL condition must say the same as its filter. The
    // open-items case passes periods 112 to 112, but its condition names no period, so a reader
    // that still applied the range would lose open rows of other periods.
    const struct {
        const char* what;
        int fromAP, toAP;
        bool openItems;
        const char* txTp;
        const char* where;  // over the account's rows
    } cases[] = {
        {"the whole year", 101, 113, false, "", "AP BETWEEN 101 AND 113"},
        {"one period", 112, 112, false, "", "AP = 112"},
        {"no period", 120, 125, false, "", "1 = 0"},
        {"open items of any period", 112, 112, true, "", "ROUND(Balance, 2) <> 0"},
        {"one type", 101, 113, false, "POSASL", "AP BETWEEN 101 AND 113 AND TxTp = 'POSASL'"},
        {"one type of the creditor", 101, 113, false, "CRDINV", "AP BETWEEN 101 AND 113 AND TxTp = 'CRDINV'"},
    };
    const ToolSession s = acc_ToolSession();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StatementFilter f{"", c.fromAP, c.toAP, c.openItems, c.txTp};
        StatementFilter d = f, k = f;
        d.account = debtor;
        k.account = creditor;
        // The order counts too: rows of one date must follow their RecID.
        EXPECT_EQ(recIDs(deb105_ReadLines(s, d)),
                  query("SELECT RecID FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND Account = " + sg_Quoted(debtor) + " AND " + c.where +
                        " ORDER BY TranDate, RecID"));
        EXPECT_EQ(recIDs(crd103_ReadLines(s, k)),
                  query("SELECT RecID FROM CRDTxans WHERE CO = '01' AND Branch = 'HO' AND Account = " + sg_Quoted(creditor) + " AND " + c.where +
                        " ORDER BY TranDate, RecID"));
    }
    // The discriminating cases: each filter narrows the account's rows.
    const int all = int(number("SELECT COUNT(*) FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND Account = " + sg_Quoted(debtor)));
    // Strictly fewer rows are expected. If every row lay in period 112, a reader ignoring the
    // range would pass the loop above unnoticed.
    EXPECT_LT(deb105_ReadLines(s, {debtor, 112, 112, false, ""}).rowCount(), all);
    EXPECT_LT(deb105_ReadLines(s, {debtor, 101, 113, false, "POSASL"}).rowCount(), all);
    // The session's branch chooses: another branch's rows of the account.
    ToolSession other = s;
    // Only this copy of the session changes, so a reader that took the branch from the globals
    // would still find rows here.
    other.debtorBranch = "NONE";
    EXPECT_EQ(deb105_ReadLines(other, {debtor, 101, 113, false, ""}).rowCount(), 0);
}

TEST_F(LedgerReads, TheTypesOfARangeAndTheFirstPeriod) {
    const QString debtor = query("SELECT Account FROM DEBTxan WHERE CO = '01' AND Branch = '01' GROUP BY Account ORDER BY COUNT(*) DESC").value(0);
    const ToolSession s = acc_ToolSession();
    for (const auto& [from, to] : {std::pair{101, 113}, std::pair{112, 113}, std::pair{120, 121}}) {
        SCOPED_TRACE(std::to_string(from) + "-" + std::to_string(to));
        QStringList types = deb105_ReadTypes(s, debtor, from, to);
        // The reader's order is not under test, so it is sorted to match the ORDER BY. A repeated
        // type would still fail, because the query is DISTINCT.
        types.sort();
        EXPECT_EQ(types, query(QString("SELECT DISTINCT TxTp FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND Account = %1 AND AP BETWEEN %2 AND "
                                       "%3 ORDER BY TxTp")
                                   .arg(sg_Quoted(debtor))
                                   .arg(from)
                                   .arg(to)));
    }
    EXPECT_EQ(deb105_FirstPeriod(s, debtor),
              int(number("SELECT MIN(AP) FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND Account = " + sg_Quoted(debtor))));
    // An account without lines has no lowest period, and the reader answers 0 for it.
    EXPECT_EQ(deb105_FirstPeriod(s, "NO-SUCH"), 0);
}

}  // namespace
